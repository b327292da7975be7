// The status line's hint panel: a long library message loses whole words
// from its middle to fit, and shows the whole text as its tooltip.
#include "editor/HintLine.h"

#include <QApplication>
#include <QFontMetrics>
#include <QTest>

class TestHintLine : public QObject
{
    Q_OBJECT

private slots:
    // Cut at words: what is left begins with whole words of the text's
    // start and ends with whole words of its end, fits, and keeps as much
    // as fits. A single long word is cut in its middle all the same.
    void elidedAtWords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("widthInChars");  // the room, in widths of "x"
        QTest::addColumn<bool>("cutAtWords");
        QTest::newRow("fits") << "Library: 35 pedigrees" << 40 << true;
        QTest::newRow("missing folder")
            << "Library: the folder /home/breeder/Documents/Pedigrees/Borzoi/Old litters is missing" << 40 << true;
        QTest::newRow("reading")
            << "Library: reading 1,204 of 20,000 pedigrees in the folder of the kennel Brackenhill" << 30 << true;
        QTest::newRow("one long word") << QString(80, QLatin1Char('w')) << 30 << false;
    }
    void elidedAtWords()
    {
        QFETCH(QString, text);
        QFETCH(int, widthInChars);
        QFETCH(bool, cutAtWords);
        const QFontMetrics metrics(QApplication::font());
        const int width = metrics.horizontalAdvance(QString(widthInChars, QLatin1Char('x')));
        const QString shown = HintLine::elidedAtWords(text, metrics, width);
        QVERIFY(metrics.horizontalAdvance(shown) <= width);
        if (metrics.horizontalAdvance(text) <= width) {
            QCOMPARE(shown, text);
            return;
        }
        const QString mark = QStringLiteral(" \u2026 ");
        if (!cutAtWords) {
            QVERIFY(shown.contains(QChar(0x2026)));
            return;
        }
        const qsizetype at = shown.indexOf(mark);
        QVERIFY2(at > 0, qPrintable(shown));
        const QString head = shown.left(at);
        const QString tail = shown.mid(at + mark.size());
        QVERIFY(text.startsWith(head + QLatin1Char(' ')));
        QVERIFY(text.endsWith(QLatin1Char(' ') + tail));
        QVERIFY(!tail.isEmpty());
        // No whole word more would have fitted at either end.
        const QStringList words = text.split(QLatin1Char(' '));
        const qsizetype headWords = head.split(QLatin1Char(' ')).size();
        const qsizetype tailWords = tail.split(QLatin1Char(' ')).size();
        QVERIFY(headWords + tailWords < words.size());
        const QString oneMoreHead = QStringList(words.mid(0, headWords + 1)).join(QLatin1Char(' ')) + mark + tail;
        const QString oneMoreTail = head + mark + QStringList(words.mid(words.size() - tailWords - 1)).join(QLatin1Char(' '));
        QVERIFY(metrics.horizontalAdvance(oneMoreHead) > width);
        QVERIFY(metrics.horizontalAdvance(oneMoreTail) > width);
    }

    // The panel shows what fits its width, follows a resize, and keeps the
    // whole text as its tooltip.
    void panelFollowsItsWidth()
    {
        const QString text = QStringLiteral("Library: the folder /home/breeder/Documents/Pedigrees/Borzoi is missing");
        HintLine line;
        line.resize(line.fontMetrics().horizontalAdvance(text) + 20, 20);
        line.show();
        QVERIFY(QTest::qWaitForWindowExposed(&line));
        line.setHint(text);
        QCOMPARE(line.text(), text);
        QCOMPARE(line.toolTip(), text);
        line.resize(line.fontMetrics().horizontalAdvance(QStringLiteral("Library: the folder xxxxxxxx missing")), 20);
        QVERIFY(line.text() != text);
        QVERIFY(line.text().startsWith(QStringLiteral("Library: ")));
        QVERIFY(line.text().endsWith(QStringLiteral(" missing")));
        QCOMPARE(line.toolTip(), text);
        QCOMPARE(line.hint(), text);
        line.resize(line.fontMetrics().horizontalAdvance(text) + 20, 20);
        QCOMPARE(line.text(), text);
    }
};

QTEST_MAIN(TestHintLine)
#include "tst_hintline.moc"
