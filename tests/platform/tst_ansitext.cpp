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
    void encodeReplacesWhatTheCodePageLacks()
    {
        QCOMPARE(AnsiText::encode(QStringLiteral("R\u00e9x \u2713")), QByteArray("R\xe9x ?"));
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
