#include "editor/BoxTextValidator.h"
#include "editor/EditBoxText.h"

#include <QLineEdit>
#include <QTest>

// Letters from other languages reach a box folded, by every road text takes
// into it, and the caret stays where the user expects it.
class TestFoldedBoxText : public QObject
{
    Q_OBJECT
    QLineEdit m_box;

private slots:
    void init()
    {
        m_box.setValidator(new BoxTextValidator(&m_box));
        m_box.setText(QStringLiteral("Ch.  of Brindle"));
        m_box.setCursorPosition(4);
    }

    void arrives_data()
    {
        QTest::addColumn<int>("road");  // 0 typed, 1 the box's own insert, 2 the program's paste
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("caret");
        const QString polish = QStringLiteral("\u0141ucja \u015anie\u017cka");
        const QString folded = QStringLiteral("Ch. Lucja Sniezka of Brindle");
        const QString emoji = QStringLiteral("Rex\U0001F436\u0142");
        for (int road : {0, 1, 2}) {
            QTest::addRow("Polish name, road %d", road) << road << polish << folded << 17;
            QTest::addRow("emoji, road %d", road) << road << emoji << QStringLiteral("Ch. Rex?l of Brindle") << 9;
        }
        QTest::newRow("pasted lines, own insert") << 1 << QStringLiteral("\u0160\u00e1rka\r\n\u0110uro")
                                                  << QStringLiteral("Ch. \u0160\u00e1rka Duro of Brindle") << 14;
        QTest::newRow("pasted lines, program's paste") << 2 << QStringLiteral("\u0160\u00e1rka\r\n\u0110uro")
                                                       << QStringLiteral("Ch. \u0160\u00e1rka Duro of Brindle") << 14;
    }
    void arrives()
    {
        QFETCH(int, road);
        QFETCH(QString, text);
        QFETCH(QString, result);
        QFETCH(int, caret);

        switch (road) {
        case 0:
            // One key press per character, a surrogate pair in one event as an input method sends it.
            for (qsizetype i = 0; i < text.size(); ++i) {
                const qsizetype n = text.at(i).isHighSurrogate() ? 2 : 1;
                QTest::sendKeyEvent(QTest::Click, &m_box, Qt::Key_unknown, text.mid(i, n), Qt::NoModifier);
                i += n - 1;
            }
            break;
        case 1:
            m_box.insert(text);
            break;
        default:
            EditBoxText::replaceSelection(&m_box, text);
        }
        QCOMPARE(m_box.text(), result);
        QCOMPARE(m_box.cursorPosition(), caret);
    }
};

QTEST_MAIN(TestFoldedBoxText)
#include "tst_foldedboxtext.moc"
