/*
 * Checks the AnsiText helpers against tables of expected results. Decode and encode must map each
 * of the 256 bytes to one character and back. Encode must write one "?" byte for each character
 * the code page lacks, and canEncode must report whether any was needed. toBoxText must keep every
 * printable character, turn line breaks and tabs into blanks and drop other controls. Each data
 * function's column names must match what its partner slot fetches.
 */
#include "platform/AnsiText.h"

#include <QTest>

class TestAnsiText : public QObject
{
    Q_OBJECT
private slots:
    void everyByteRoundTrips()
    {
        QByteArray all(256, '\0');
        // Byte b sits at index b, so the checks below at 0x80 and 0xE9 read what those two byte
        // values decode to.
        for (int b = 0; b < 256; ++b)
            all[b] = char(b);
        const QString text = AnsiText::decode(all);
        // One character per byte: a decode that dropped bytes or produced pairs of units would
        // change the size from 256.
        QCOMPARE(text.size(), 256);
        // Encoding the decoded text must give back every byte unchanged, so encode undoes decode
        // over the whole byte range.
        QCOMPARE(AnsiText::encode(text), all);
        QVERIFY(AnsiText::canEncode(text));
        QCOMPARE(text.at(0x80), QChar(0x20AC));  // the euro sign
        QCOMPARE(text.at(0xE9), QChar(0xE9));
    }

    // What the code page lacks is "?" in its bytes, one per character, and
    // makes the text one that does not fit.
    void encode_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("fits");
        QTest::newRow("code page letters") << QStringLiteral("Zo\u00eb \u0160\u00e1rka \u017di\u017eka \u20ac")
                                           << QByteArray("Zo\xeb \x8a\xe1rka \x8ei\x9eka \x80") << true;
        QTest::newRow("check mark") << QStringLiteral("R\u00e9x \u2713") << QByteArray("R\xe9x ?") << false;
        QTest::newRow("Polish letters") << QStringLiteral("\u0141ucja \u015anie\u017cka \u017e")
                                        << QByteArray("?ucja ?nie?ka \x9e") << false;
        QTest::newRow("Cyrillic") << QStringLiteral("\u0411\u0443\u0440\u0430\u043d") << QByteArray("?????") << false;
        // The dog emoji is two UTF-16 units in QString, yet it gives a single "?", so encode
        // counts whole code points, not units.
        QTest::newRow("emoji is one character") << QStringLiteral("a\U0001F436b") << QByteArray("a?b") << false;
        // A null QString encodes to empty bytes and counts as fitting.
        QTest::newRow("empty") << QString() << QByteArray() << true;
    }
    void encode()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, fits);
        QCOMPARE(AnsiText::encode(text), bytes);
        // Checked apart from the bytes because a "?" in the output cannot tell a replaced
        // character from a typed question mark.
        QCOMPARE(AnsiText::canEncode(text), fits);
    }

    // Typed or pasted text keeps every letter of every script; line breaks
    // and tabs become one blank each, other control characters go.
    void boxText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("plain") << "Ch. Rex of Brindle" << "Ch. Rex of Brindle";
        QTest::newRow("accents and euro") << QStringLiteral("Zo\u00eb \u20ac") << QStringLiteral("Zo\u00eb \u20ac");
        QTest::newRow("Polish name") << QStringLiteral("\u0141ucja \u015anie\u017cka")
                                     << QStringLiteral("\u0141ucja \u015anie\u017cka");
        QTest::newRow("Czech and Hungarian") << QStringLiteral("\u010cern\u00e1 Sz\u0151ke")
                                             << QStringLiteral("\u010cern\u00e1 Sz\u0151ke");
        QTest::newRow("Greek") << QStringLiteral("\u0391\u03c1\u03b3\u03ce") << QStringLiteral("\u0391\u03c1\u03b3\u03ce");
        QTest::newRow("Cyrillic") << QStringLiteral("\u0411\u0443\u0440\u0430\u043d")
                                  << QStringLiteral("\u0411\u0443\u0440\u0430\u043d");
        QTest::newRow("combining accent") << QStringLiteral("C\u030cerna") << QStringLiteral("C\u030cerna");
        QTest::newRow("emoji with joiner") << QStringLiteral("a\U0001F415\u200D\U0001F9BAb")
                                           << QStringLiteral("a\U0001F415\u200D\U0001F9BAb");
        QTest::newRow("LF") << "Rex\nMax" << "Rex Max";
        // CR LF counts as one break and gives one blank; the next row shows that LF CR counts as
        // two.
        QTest::newRow("CR LF is one break") << "Rex\r\nMax" << "Rex Max";
        QTest::newRow("CR") << "Rex\rMax" << "Rex Max";
        QTest::newRow("LF CR is two breaks") << "Rex\n\rMax" << "Rex  Max";
        QTest::newRow("two breaks") << "a\n\nb" << "a  b";
        // The string is split after \x0b and \x0c so the following letters are not read as further
        // hex digits of the escape.
        QTest::newRow("Unicode line breaks") << QStringLiteral("a\u2028b\u2029c\u0085d\x0b" "e\x0c" "f")
                                             << "a b c d e f";
        QTest::newRow("tab") << "Rex\tMax\t" << "Rex Max ";
        // Controls below 0x20, DEL and those from U+0080 to U+009F are removed with no blank left
        // behind.
        QTest::newRow("other controls dropped") << QStringLiteral("R\x01" "e\x1bx\x7f\u0080\u009f!") << "Rex!";
        // fromLatin1 with an explicit length of 3 puts the embedded NUL into the string; a plain
        // literal would end at it.
        QTest::newRow("NUL dropped") << QString::fromLatin1("a\0b", 3) << "ab";
        // Angle brackets are ordinary characters here, neither escaped nor stripped.
        QTest::newRow("markup untouched") << "<CHAMP>Rex</CHAMP>" << "<CHAMP>Rex</CHAMP>";
    }
    void boxText()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QCOMPARE(AnsiText::toBoxText(typed), kept);
    }
};

QTEST_APPLESS_MAIN(TestAnsiText)
#include "tst_ansitext.moc"
