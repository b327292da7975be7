#include "platform/AnsiText.h"

#include <QTest>

class TestAnsiText : public QObject
{
    Q_OBJECT
private slots:
    void everyByteRoundTrips()
    {
        QByteArray all(256, '\0');
        for (int b = 0; b < 256; ++b)
            all[b] = char(b);
        const QString text = AnsiText::decode(all);
        QCOMPARE(text.size(), 256);
        QCOMPARE(AnsiText::encode(text), all);
        QCOMPARE(text.at(0x80), QChar(0x20AC));  // the euro sign
        QCOMPARE(text.at(0xE9), QChar(0xE9));
    }
    void encodeFoldsWhatTheCodePageLacks()
    {
        QCOMPARE(AnsiText::encode(QStringLiteral("R\u00e9x \u2713")), QByteArray("R\xe9x ?"));
        QCOMPARE(AnsiText::encode(QStringLiteral("\u0141ucja \u015anie\u017cka \u017e")),
                 QByteArray("Lucja Sniezka \x9e"));
        QCOMPARE(AnsiText::encode(QStringLiteral("a\U0001F436b")), QByteArray("a?b"));
    }
    // Letters from other languages keep their plain letter; what the code page
    // carries stays as it is; the rest is "?".
    void fold_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("Polish name") << QStringLiteral("\u0141ucja \u015anie\u017cka") << "Lucja Sniezka";
        QTest::newRow("accent dropped") << QStringLiteral("\u015b \u017c \u010d \u0151 \u021b \u015f \u0107")
                                        << "s z c o t s c";
        QTest::newRow("stroke and bar letters")
                << QStringLiteral("\u0141\u0142\u0110\u0111\u0131\u0126\u0127\u0166\u0167") << "LlDdiHhTt";
        QTest::newRow("code page letters stay")
                << QStringLiteral("Zo\u00eb M\u00fcller \u0160\u00e1rka \u017di\u017eka \u00d8 \u0178 \u00d0")
                << QStringLiteral("Zo\u00eb M\u00fcller \u0160\u00e1rka \u017di\u017eka \u00d8 \u0178 \u00d0");
        // The nearest letter the code page carries: u with diaeresis and caron keeps its diaeresis.
        QTest::newRow("decomposes to a code page letter") << QStringLiteral("\u01d6 \u01fa") << "\u00fc \u00c5";
        QTest::newRow("two steps of decomposition") << QStringLiteral("\u1e69") << "s";
        QTest::newRow("letter beyond the BMP") << QStringLiteral("\U0001D400") << "A";
        QTest::newRow("ligature loses no letter") << QStringLiteral("O\ufb03ce") << "O?ce";
        QTest::newRow("decomposes to a digit") << QStringLiteral("\u2460") << "?";
        QTest::newRow("Cyrillic") << QStringLiteral("\u0420\u0435\u043a\u0441 \u0439") << "???? ?";
        QTest::newRow("CJK") << QStringLiteral("\u72ac") << "?";
        QTest::newRow("emoji is one character") << QStringLiteral("a\U0001F436b") << "a?b";
        QTest::newRow("lone surrogate") << QString(QChar(0xD83D)) << "?";
        QTest::newRow("combining accent alone") << QStringLiteral("e\u0301") << "e?";
    }
    void fold()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QCOMPARE(AnsiText::toCodePage(typed), kept);
        QCOMPARE(AnsiText::toBoxText(typed), kept);
    }
    void boxText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("plain") << "Ch. Rex of Brindle" << "Ch. Rex of Brindle";
        QTest::newRow("accents and euro") << QString::fromUtf8("Zo\u00eb \u20ac") << QString::fromUtf8("Zo\u00eb \u20ac");
        QTest::newRow("outside code page") << QString::fromUtf8("\u0420\u0435\u043a\u0441") << "????";
        QTest::newRow("emoji is one character") << QString::fromUtf8("a\U0001F436b") << "a?b";
        QTest::newRow("LF") << "Rex\nMax" << "Rex Max";
        QTest::newRow("CR LF is one break") << "Rex\r\nMax" << "Rex Max";
        QTest::newRow("CR") << "Rex\rMax" << "Rex Max";
        QTest::newRow("two breaks") << "a\n\nb" << "a  b";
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
