/*
 * Runs text into a QLineEdit guarded by BoxTextValidator by three roads: simulated key presses,
 * QLineEdit::insert and EditBoxText::replaceSelection. Each row starts from init's fresh box,
 * feeds its text through arrive and compares the whole text and the caret. The second test first
 * loads text with setTextAsRead, then adds text beside it.
 */
#include "editor/BoxTextValidator.h"
#include "editor/EditBoxText.h"

#include <QLineEdit>
#include <QTest>
#include <memory>

// Letters of every script reach a box as they are, by every road text takes
// into it; line breaks and tabs become blanks and other control characters
// go, only in what arrives; the caret stays where the user expects it.
class TestBoxText : public QObject
{
    Q_OBJECT
    std::unique_ptr<QLineEdit> m_box;

    enum Road { Typed, OwnInsert, ProgramPaste };

    void arrive(int road, const QString &text)
    {
        switch (road) {
        case Typed:
            // One key press per character, a surrogate pair in one event as an input method sends it.
            for (qsizetype i = 0; i < text.size(); ++i) {
                // A high surrogate and the low one after it go as one two-unit event, so "Rex",
                // the emoji and "ł" take five events for six code units.
                const qsizetype n = text.at(i).isHighSurrogate() ? 2 : 1;
                QTest::sendKeyEvent(QTest::Click, m_box.get(), Qt::Key_unknown, text.mid(i, n), Qt::NoModifier);
                i += n - 1;
            }
            break;
        case OwnInsert:
            m_box->insert(text);
            break;
        default:
            EditBoxText::replaceSelection(m_box.get(), text);
        }
    }

private slots:
    void init()
    {
        // Each row gets a new box, so no text or caret carries over from the row before.
        m_box = std::make_unique<QLineEdit>();
        // Parented to the box, so the box deletes the validator along with itself.
        m_box->setValidator(new BoxTextValidator(m_box.get()));
        m_box->setText(QStringLiteral("Ch.  of Brindle"));
        // Caret at 4, between the two blanks: the 13 units of the Polish name give caret 17, the 5
        // Cyrillic letters give 9, and "Rex", the two-unit emoji and "ł" give 10.
        m_box->setCursorPosition(4);
    }

    void arrives_data()
    {
        QTest::addColumn<int>("road");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("caret");
        const QString polish = QStringLiteral("\u0141ucja \u015anie\u017cka");
        const QString cyrillic = QStringLiteral("\u0411\u0443\u0440\u0430\u043d");
        const QString emoji = QStringLiteral("Rex\U0001F436\u0142");
        for (int road : {Typed, OwnInsert, ProgramPaste}) {
            QTest::addRow("Polish name, road %d", road)
                    << road << polish << QStringLiteral("Ch. \u0141ucja \u015anie\u017cka of Brindle") << 17;
            QTest::addRow("Cyrillic name, road %d", road)
                    << road << cyrillic << QStringLiteral("Ch. \u0411\u0443\u0440\u0430\u043d of Brindle") << 9;
            QTest::addRow("emoji, road %d", road) << road << emoji << QStringLiteral("Ch. Rex\U0001F436\u0142 of Brindle")
                                                  << 10;
        }
        for (int road : {OwnInsert, ProgramPaste}) {
            // CR LF becomes a single blank, so the result is the same 13 units and caret 17 as the
            // typed Polish row.
            QTest::addRow("pasted lines, road %d", road)
                    << road << QStringLiteral("\u0141ucja\r\n\u015anie\u017cka")
                    << QStringLiteral("Ch. \u0141ucja \u015anie\u017cka of Brindle") << 17;
            QTest::addRow("tab and controls, road %d", road)
                    << road << QStringLiteral("\x01Rex\tof\x7f\u0085Elm\x1b")
                    << QStringLiteral("Ch. Rex of Elm of Brindle") << 14;
        }
    }
    void arrives()
    {
        QFETCH(int, road);
        QFETCH(QString, text);
        QFETCH(QString, result);
        QFETCH(int, caret);
        arrive(road, text);
        QCOMPARE(m_box->text(), result);
        QCOMPARE(m_box->cursorPosition(), caret);
    }

    // Text read from a file keeps its tab and control character while the
    // rest of the box is edited: only what arrives is put right.
    void readTextStaysAsItStands_data()
    {
        QTest::addColumn<int>("road");
        QTest::addColumn<int>("at");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("caret");
        for (int road : {OwnInsert, ProgramPaste}) {
            // The read text is 7 units. At 7, "\t!" arrives as " !", caret 9; at 4, the tab alone
            // arrives as one blank, caret 5; at 0, "a\r\n" arrives as "a ", caret 2.
            QTest::addRow("at the end, road %d", road) << road << 7 << QStringLiteral("\t!") << "Rex\tO\x01k !" << 9;
            QTest::addRow("between, road %d", road) << road << 4 << QStringLiteral("\t") << "Rex\t O\x01k" << 5;
            QTest::addRow("at the start, road %d", road) << road << 0 << QStringLiteral("a\r\n") << "a Rex\tO\x01k" << 2;
        }
        QTest::newRow("typed at the end") << int(Typed) << 7 << QStringLiteral("\u00df") << "Rex\tO\x01k\u00df" << 8;
    }
    void readTextStaysAsItStands()
    {
        QFETCH(int, road);
        QFETCH(int, at);
        QFETCH(QString, text);
        QFETCH(QString, result);
        QFETCH(int, caret);
        const QString read = QStringLiteral("Rex\tO\x01k");
        // The next line shows that this road lets the tab and \x01 in unchanged.
        BoxTextValidator::setTextAsRead(m_box.get(), read);
        QCOMPARE(m_box->text(), read);
        m_box->setCursorPosition(at);
        arrive(road, text);
        QCOMPARE(m_box->text(), result);
        QCOMPARE(m_box->cursorPosition(), caret);
    }
};

QTEST_MAIN(TestBoxText)
#include "tst_boxtext.moc"
