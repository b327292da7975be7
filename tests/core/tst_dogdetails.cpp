// A dog's facts as one-line free text, how Sex is read, when a fact set
// counts as empty, and when two boxes hold one dog.
#include "core/DogDetails.h"

#include <QTest>

using namespace DogDetails;

// Checks DogDetails' free functions and OwnDogFacts. The table-driven slots read their rows from
// the matching _data slot through QFETCH, while sexWritten compares its three values directly.
class TestDogDetails : public QObject
{
    Q_OBJECT

private slots:
    // The rows fix the rule: blanks are cut only at the two ends, each tab or line-break character
    // inside becomes one blank, and every other character stays as typed, symbols and non-Latin
    // letters included.
    void normalisedText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("plain") << "14.03.2024" << "14.03.2024";
        QTest::newRow("blanks at the ends") << "  brindle & white \t" << "brindle & white";
        QTest::newRow("inner blanks stay") << "HD A/A,  ED 0/0" << "HD A/A,  ED 0/0";
        QTest::newRow("tab inside") << "HD A/A\tED 0/0" << "HD A/A ED 0/0";
        // CR and LF each become a blank of their own, so one CR LF line end leaves two blanks, not
        // one.
        QTest::newRow("CR LF inside") << "HD A/A\r\nED 0/0" << "HD A/A  ED 0/0";
        // U+2028, U+2029 and U+0085 count as line breaks too, and each becomes a single blank.
        QTest::newRow("Unicode line breaks") << QStringLiteral("a\u2028b\u2029c\u0085d") << "a b c d";
        // A text of only breaks and tabs ends up empty once its ends are cut.
        QTest::newRow("only breaks") << "\r\n\t" << "";
        // The leading no-break space survives, so cutting the ends does not treat U+00A0 as a
        // blank.
        QTest::newRow("other letters and symbols kept")
            << QStringLiteral("\u00A0\u017Bó\u0142ty – \u9ED2 \U0001F436") << QStringLiteral("\u00A0\u017Bó\u0142ty – \u9ED2 \U0001F436");
        QTest::newRow("quotes and equals kept") << "\"AB=1\"" << "\"AB=1\"";
    }
    void normalisedText()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QCOMPARE(normalised(typed), kept);
    }

    // Only the whole words Dog and Bitch are read, in any case and with blanks around them. A
    // plural, a translation, an abbreviation or nothing at all gives Unknown.
    void sex_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Sex>("sex");
        QTest::newRow("Dog") << "Dog" << Sex::Dog;
        QTest::newRow("capitals") << "DOG" << Sex::Dog;
        QTest::newRow("small letters") << "bitch" << Sex::Bitch;
        QTest::newRow("mixed, blanks") << " bItCh " << Sex::Bitch;
        QTest::newRow("empty") << "" << Sex::Unknown;
        QTest::newRow("plural") << "Dogs" << Sex::Unknown;
        QTest::newRow("another language") << QStringLiteral("R\u00FCde") << Sex::Unknown;
        QTest::newRow("abbreviated") << "D" << Sex::Unknown;
    }
    // For Unknown, the round trip goes through the empty string that sexText writes, which
    // sexFromText reads back as Unknown.
    void sex()
    {
        QFETCH(QString, typed);
        QFETCH(Sex, sex);
        QCOMPARE(sexFromText(typed), sex);
        // What is written reads back as itself.
        QCOMPARE(sexFromText(sexText(sex)), sex);
    }
    // The own dog's name: Dog.Name, else the header less its markup and the
    // words a pedigree is headed with.
    void ownDogName_data()
    {
        // The heading words are dropped only at the very start, in any case, with any blanks
        // between them, and only as whole words. Markup is removed before they are looked for, and
        // runs of blanks shrink to one.
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("dogName");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain header") << "Westgate Rex" << "" << "Westgate Rex";
        QTest::newRow("Pedigree of") << "Pedigree of Brackenhill Kipling" << "" << "Brackenhill Kipling";
        QTest::newRow("PEDIGREE FOR") << "PEDIGREE FOR Brackenhill Kipling" << "" << "Brackenhill Kipling";
        QTest::newRow("mixed case, extra blanks") << "  pEdIgReE   oF \tKipling" << "" << "Kipling";
        QTest::newRow("markup around the name")
            << "Pedigree of <CHAMP>Int. Ch. Brackenhill Kipling</CHAMP>" << "" << "Int. Ch. Brackenhill Kipling";
        QTest::newRow("markup around the words") << "<CHAMP>Pedigree for</CHAMP> Bess" << "" << "Bess";
        QTest::newRow("picture and line break first")
            << "<IMG SRC=\"kennel.jpg\" WIDTH=\"240\" HEIGHT=\"80\"><BR>Pedigree of Bess" << "" << "Bess";
        // A lower-case opening mark, a double blank and a tab inside are all cleaned up, leaving
        // single blanks between the words.
        QTest::newRow("markers and blanks") << "  <champ>Ch. Westgate  Rex</CHAMP> of\tOrchard  " << ""
                                            << "Ch. Westgate Rex of Orchard";
        QTest::newRow("a name that begins alike") << "Pedigree Ofelia" << "" << "Pedigree Ofelia";
        QTest::newRow("the words further in") << "Bess, Pedigree of the Year" << "" << "Bess, Pedigree of the Year";
        // When nothing but the heading words is left, the name is empty rather than those words.
        QTest::newRow("the words alone") << "Pedigree of" << "" << "";
        QTest::newRow("another word between") << "Pedigree chart of Bess" << "" << "Pedigree chart of Bess";
        QTest::newRow("Dog.Name wins") << "Pedigree of Kipling" << "Brackenhill Kipling" << "Brackenhill Kipling";
        QTest::newRow("Dog.Name without markup") << "" << " <CHAMP>Ch. Kipling</CHAMP> " << "Ch. Kipling";
        // A Dog.Name made only of blanks counts as missing, so the header is used instead.
        QTest::newRow("Dog.Name of blanks") << "Pedigree for Bess" << "   " << "Bess";
        QTest::newRow("empty") << "" << "" << "";
    }
    void ownDogName()
    {
        QFETCH(QString, header);
        QFETCH(QString, dogName);
        OwnDogFacts own;
        own.name = dogName;
        QTEST(DogDetails::ownDogName(own, header), "name");
    }

    void sexWritten()
    {
        QCOMPARE(sexText(Sex::Dog), QStringLiteral("Dog"));
        QCOMPARE(sexText(Sex::Bitch), QStringLiteral("Bitch"));
        QCOMPARE(sexText(Sex::Unknown), QString());
    }

    // Any one fact makes the set non-empty; normalising leaves blank ones empty.
    void emptiness_data()
    {
        // Rows 0 to 7 each pick one of the eight text fields below; row 8 sets the sex instead.
        QTest::addColumn<int>("field");
        for (int field = 0; field < 9; ++field)
            QTest::newRow(qPrintable(QString::number(field))) << field;
    }
    void emptiness()
    {
        QFETCH(int, field);
        OwnDogFacts own;
        QVERIFY(own.isEmpty());
        // This order fixes what the row numbers mean: 0 is the name, 1 to 4 are the facts inside
        // own.facts, and 5 to 7 are the fields outside them.
        QString *texts[] = {&own.name, &own.facts.registration, &own.facts.born, &own.facts.colour,
                            &own.facts.health, &own.microchip, &own.breeder, &own.owner};
        if (field == 8) {
            own.sex = Sex::Bitch;
        } else {
            *texts[field] = QStringLiteral(" \t ");
            // Blanks alone make the raw set non-empty, yet normalising turns them back into
            // nothing.
            QVERIFY(!own.isEmpty());
            QVERIFY(own.normalised().isEmpty());
            *texts[field] = QStringLiteral("x");
        }
        QVERIFY(!own.isEmpty());
        QVERIFY(!own.normalised().isEmpty());
        // Only the fields at 1 to 4 belong to own.facts. For example, row 2 fills born, so facts
        // is non-empty, while row 6 fills breeder and facts stays empty.
        QCOMPARE(own.facts.isEmpty(), field == 0 || field >= 5);
    }

    // The rule the rows give: the name keys must match, and then the registrations must either be
    // missing on one side or be the same under sameRegistration. Two empty keys never count as one
    // dog.
    void oneDogRule_data()
    {
        QTest::addColumn<QString>("boxA");
        QTest::addColumn<QString>("registrationA");
        QTest::addColumn<QString>("boxB");
        QTest::addColumn<QString>("registrationB");
        QTest::addColumn<bool>("one");
        QTest::newRow("same name, no numbers") << "Max" << "" << "Max" << "" << true;
        QTest::newRow("same name, one number") << "Max" << "AB123" << "MAX" << "" << true;
        QTest::newRow("titles and marks dropped") << "<CHAMP>Ch. Max</CHAMP>" << "" << "Max CD" << "" << true;
        QTest::newRow("same number, blanks and case") << "Max" << "AB 123" << "Max" << "ab123" << true;
        QTest::newRow("numbers differ") << "Max" << "AB123" << "Max" << "AB124" << false;
        QTest::newRow("names differ, one number") << "Max" << "AB123" << "Rex" << "AB123" << false;
        QTest::newRow("both nameless") << "" << "" << "<CHAMP></CHAMP>" << "" << false;
    }
    void oneDogRule()
    {
        QFETCH(QString, boxA);
        QFETCH(QString, registrationA);
        QFETCH(QString, boxB);
        QFETCH(QString, registrationB);
        QFETCH(bool, one);
        const QString a = nameKey(boxA);
        const QString b = nameKey(boxB);
        QCOMPARE(oneDog(a, registrationA, b, registrationB), one);
        // Swapping the two boxes must give the same answer.
        QCOMPARE(oneDog(b, registrationB, a, registrationA), one);
    }

    // Blanks and letter case are ignored, including the case of non-Latin letters, but every other
    // character, such as a hyphen, must match.
    void registrations_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("equal") << "AB123" << "AB123" << true;
        QTest::newRow("blanks") << " AB 12 3" << "AB123" << true;
        QTest::newRow("case") << "kc ab01234502" << "KCAB01234502" << true;
        QTest::newRow("other letters' case") << QStringLiteral("\u00C9\u0141-7") << QStringLiteral("\u00E9\u0142-7")
                                             << true;
        QTest::newRow("a hyphen counts") << "AB-123" << "AB123" << false;
        QTest::newRow("differ") << "AB123" << "AB124" << false;
    }
    void registrations()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        QCOMPARE(sameRegistration(a, b), same);
    }
};

QTEST_GUILESS_MAIN(TestDogDetails)
#include "tst_dogdetails.moc"
