// The pedigree file format on an in-memory pedigree: exact bytes of new
// files, saves over older files, reading rules and round trips.
#include "core/PedigreeRecord.h"
#include "files/PedigreeFormat.h"
#include "platform/AnsiText.h"
#include "platform/ProfileFile.h"

#include <QRandomGenerator>
#include <QTest>

// The slot names of one side written out independently of the program:
// generation by generation, index rising.
static QStringList sideKeys(const char *side, int generations)
{
    static const char *const labels[] = {"P", "GP", "GGP", "GGGP", "GGGGP"};
    QStringList keys;
    for (int g = 0; g < generations; ++g)
        for (int i = 1; i <= (1 << g); ++i)
            keys << QStringLiteral("%1%2%3").arg(QLatin1String(side), QLatin1String(labels[g])).arg(i);
    // Each side gets 2^generations − 1 keys: 7 for three generations, 15 for four and 31 for five.
    return keys;
}

// Each slot holds its own name in lower case, so a misplaced key shows.
static MemoryPedigree namedPedigree(int generations)
{
    MemoryPedigree pedigree;
    pedigree.setGenerations(generations);
    // The header holds markup with quotes and equals signs, so the exact-bytes tests show it is
    // written unaltered.
    pedigree.setSlot(Slots::Header, QStringLiteral("Kennel <IMG SRC=\"a.jpg\" WIDTH=\"1\" HEIGHT=\"2\">"));
    // mid(1) skips the header, which recordOrder lists first and which is set apart above.
    for (const QString &name : Slots::recordOrder().mid(1))
        pedigree.setSlot(name, name.toLower());
    // An emptied slot still gets its key line, with nothing after the equals sign.
    pedigree.setSlot(QStringLiteral("SireGP2"), QString());
    return pedigree;
}

// Writes the pedigree into a profile parsed from the earlier bytes and returns the result; with no
// earlier bytes it is a new file.
static QByteArray saved(const PedigreeRecord &pedigree, const QByteArray &before = QByteArray())
{
    ProfileFile file = ProfileFile::fromBytes(before);
    PedigreeFormat::write(pedigree, file);
    return file.content();
}

class TestPedigreeFormat : public QObject
{
    Q_OBJECT
private slots:
    void threeGenerationFile()
    {
        // Sections and keys come out in a fixed order, each line ends in CR LF and no blank line
        // separates sections.
        QCOMPARE(saved(namedPedigree(3)),
                 QByteArray("[Other]\r\n"
                            "Header=Kennel <IMG SRC=\"a.jpg\" WIDTH=\"1\" HEIGHT=\"2\">\r\n"
                            "Generations=3\r\n"
                            "[Sire]\r\n"
                            "SireP1=sirep1\r\nSireGP1=siregp1\r\nSireGP2=\r\n"
                            "SireGGP1=sireggp1\r\nSireGGP2=sireggp2\r\nSireGGP3=sireggp3\r\nSireGGP4=sireggp4\r\n"
                            "[Dam]\r\n"
                            "DamP1=damp1\r\nDamGP1=damgp1\r\nDamGP2=damgp2\r\n"
                            "DamGGP1=damggp1\r\nDamGGP2=damggp2\r\nDamGGP3=damggp3\r\nDamGGP4=damggp4\r\n"));
    }

    void newFileForEachCount_data()
    {
        QTest::addColumn<int>("generations");
        QTest::addColumn<int>("lines");
        // Three generations give 19 lines: the [Other] line, the header and the count make 3, the
        // two section lines make 5, and then come 2 × 7 keys.
        QTest::newRow("three") << 3 << 19;
        QTest::newRow("four") << 4 << 35;
        // Five generations give 3 + 2 + 2 × 31 = 67 lines.
        QTest::newRow("five") << 5 << 67;
    }
    void newFileForEachCount()
    {
        QFETCH(int, generations);
        QFETCH(int, lines);
        QByteArray expected = "[Other]\r\nHeader=Kennel <IMG SRC=\"a.jpg\" WIDTH=\"1\" HEIGHT=\"2\">\r\nGenerations="
                              + QByteArray::number(generations) + "\r\n";
        for (const char *side : {"Sire", "Dam"}) {
            expected += QByteArray("[") + side + "]\r\n";
            for (const QString &key : sideKeys(side, generations)) {
                // namedPedigree emptied SireGP2, so its line has no value.
                const QByteArray text = key == QLatin1String("SireGP2") ? QByteArray() : key.toLower().toLatin1();
                expected += key.toLatin1() + '=' + text + "\r\n";
            }
        }
        const QByteArray file = saved(namedPedigree(generations));
        QCOMPARE(file, expected);
        QCOMPARE(file.count("\r\n"), lines);
        // Two CR LFs in a row would be a blank line, which the format never writes.
        QVERIFY(!file.contains("\r\n\r\n"));
    }

    // A smaller count rewrites its own keys and leaves the fifth generation
    // of the earlier save in the file, where reading ignores it.
    void fourOverFive()
    {
        const QByteArray five = saved(namedPedigree(5));
        MemoryPedigree four = namedPedigree(4);
        // DamGGGP8 is the last slot of the fourth generation, so the four-generation save rewrites
        // it in place.
        four.setSlot(QStringLiteral("DamGGGP8"), QStringLiteral("changed"));
        const QByteArray file = saved(four, five);
        // The saved bytes are parsed again so single keys can be looked up.
        const ProfileFile profile = ProfileFile::fromBytes(file);
        QCOMPARE(profile.readString(QStringLiteral("Other"), QStringLiteral("Generations"), QString()),
                 QStringLiteral("4"));
        QCOMPARE(profile.readString(QStringLiteral("Dam"), QStringLiteral("DamGGGP8"), QString()),
                 QStringLiteral("changed"));
        int kept = 0;
        for (const char *side : {"Sire", "Dam"}) {
            // mid(15) skips a side's first four generations (1 + 2 + 4 + 8 keys) and leaves its 16
            // fifth-generation keys; the two sides give 32.
            for (const QString &key : sideKeys(side, 5).mid(15)) {
                QCOMPARE(profile.readString(QLatin1String(side), key, QString()), key.toLower());
                ++kept;
            }
        }
        QCOMPARE(kept, 32);
        // Nothing but the count and that one value changed: no key was added twice.
        QCOMPARE(file, QByteArray(five)
                           .replace("Generations=5", "Generations=4")
                           .replace("DamGGGP8=damgggp8", "DamGGGP8=changed"));

        MemoryPedigree opened;
        // This slot lies beyond the stored count of four, and reading leaves it as it was.
        opened.setSlot(QStringLiteral("SireGGGGP3"), QStringLiteral("untouched"));
        PedigreeFormat::read(profile, opened);
        QCOMPARE(opened.generations(), 4);
        QCOMPARE(opened.slot(QStringLiteral("SireGGGGP3")), QStringLiteral("untouched"));
        QCOMPARE(opened.slot(QStringLiteral("DamGGGP8")), QStringLiteral("changed"));
    }

    void storedCount_data()
    {
        QTest::addColumn<QByteArray>("other");
        QTest::addColumn<int>("generations");
        QTest::newRow("3") << QByteArray("Generations=3") << 3;
        // Key names match without regard to case, and blanks around the key and the value are
        // dropped.
        QTest::newRow("4 with blanks") << QByteArray("generations = 4 ") << 4;
        // One pair of quotes around the value is removed before the count is read.
        QTest::newRow("quoted 3") << QByteArray("Generations=\"3\"") << 3;
        QTest::newRow("missing") << QByteArray() << 5;
        QTest::newRow("empty") << QByteArray("Generations=") << 5;
        // A count of 6, a leading zero and a word all fall back to five.
        QTest::newRow("6") << QByteArray("Generations=6") << 5;
        QTest::newRow("03") << QByteArray("Generations=03") << 5;
        QTest::newRow("three") << QByteArray("Generations=three") << 5;
    }
    // Any count but 3 and 4 opens five generations and reads all 62 slots.
    void storedCount()
    {
        QFETCH(QByteArray, other);
        QFETCH(int, generations);
        QByteArray content = "[Other]\r\nHeader=h\r\n" + other + "\r\n";
        for (const char *side : {"Sire", "Dam"}) {
            content += QByteArray("[") + side + "]\r\n";
            for (const QString &key : sideKeys(side, 5))
                content += key.toLatin1() + "=v" + key.toLatin1() + "\r\n";
        }
        MemoryPedigree pedigree;
        // The pedigree starts at zero, so the count asserted below can only come from the file.
        pedigree.setGenerations(0);
        PedigreeFormat::read(ProfileFile::fromBytes(content), pedigree);
        QCOMPARE(pedigree.generations(), generations);
        QCOMPARE(pedigree.slot(Slots::Header), QStringLiteral("h"));
        int filled = 0;
        for (const QString &name : Slots::recordOrder().mid(1))
            filled += pedigree.slot(name) == QLatin1Char('v') + name;
        // Reading fills 2 × (2^n − 1) slots from the sides: 62, 30 or 14. The header is checked on
        // its own above.
        QCOMPARE(filled, generations == 5 ? 62 : generations == 4 ? 30 : 14);
    }

    // A file without our keys opens as an empty five-generation pedigree.
    void foreignFile()
    {
        MemoryPedigree pedigree = namedPedigree(3);
        // The length is passed because the bytes hold NULs, which would end a plain C string
        // early: 1 + 3 + 2 + 6 = 12.
        PedigreeFormat::read(ProfileFile::fromBytes(QByteArray("\x7f" "ELF\0\0[x]\n=\n", 12)), pedigree);
        QCOMPARE(pedigree.generations(), 5);
        // Every slot that the three-generation pedigree had set comes back empty, so reading
        // replaces the values rather than merging them.
        for (const QString &name : Slots::recordOrder())
            QVERIFY2(pedigree.slot(name).isEmpty(), qPrintable(name));
    }

    void valueRoundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reopened");
        QTest::newRow("equals signs") << "a=b = c=" << "a=b = c=";
        QTest::newRow("brackets and semicolon") << "[Dam]; x" << "[Dam]; x";
        QTest::newRow("champion markup") << "<CHAMP>Rex</CHAMP>" << "<CHAMP>Rex</CHAMP>";
        // Reading trims blanks at both ends and then one enclosing pair of double or single
        // quotes. Quotes inside the text stay.
        QTest::newRow("blanks at the ends") << "  Rex of Elm \t" << "Rex of Elm";
        QTest::newRow("double quotes") << "\"Rex\"" << "Rex";
        QTest::newRow("single quotes after blanks") << " 'Rex' " << "Rex";
        QTest::newRow("inner quotes") << "Rex \"the\" dog" << "Rex \"the\" dog";
        // A line break cannot make a key of its own.
        QTest::newRow("line breaks") << "Rex\r\nDamP1=forged\n[Other]" << "Rex  DamP1=forged [Other]";
    }
    void valueRoundTrip()
    {
        QFETCH(QString, text);
        QFETCH(QString, reopened);
        MemoryPedigree pedigree = namedPedigree(3);
        pedigree.setSlot(QStringLiteral("SireP1"), text);
        pedigree.setSlot(Slots::Header, text);
        MemoryPedigree back;
        PedigreeFormat::read(ProfileFile::fromBytes(saved(pedigree)), back);
        QCOMPARE(back.slot(QStringLiteral("SireP1")), reopened);
        QCOMPARE(back.slot(Slots::Header), reopened);
        // DamP1 keeps its own value, so the text with line breaks added no key.
        QCOMPARE(back.slot(QStringLiteral("DamP1")), QStringLiteral("damp1"));
        // The count written by saved survives the odd values in the slots before it.
        QCOMPARE(back.generations(), 3);
    }

    // Random code-page texts in all 63 slots come back unchanged.
    void randomRoundTrip()
    {
        QString alphabet;
        // Each code-page byte from space upward is decoded on its own. Only printable characters
        // that encode back again are kept.
        for (int b = 0x20; b < 0x100; ++b) {
            const QString c = AnsiText::decode(QByteArray(1, char(b)));
            if (c.size() == 1 && c.at(0).isPrint() && AnsiText::canEncode(c.at(0)))
                alphabet += c;
        }
        QVERIFY(alphabet.size() > 200);
        // These are the characters that reading strips from the ends of a value. They are cut off
        // below so each text can come back unchanged.
        auto edge = [](QChar c) { return c.isSpace() || c == QLatin1Char('"') || c == QLatin1Char('\''); };
        // A fixed seed makes every run draw the same texts.
        QRandomGenerator random(20240611);
        for (int round = 0; round < 50; ++round) {
            MemoryPedigree pedigree;
            for (const QString &name : Slots::recordOrder()) {
                QString text;
                // The first round draws lengths up to 2999 to test long values, and later rounds
                // draw lengths under 40. bounded excludes its limit.
                const int length = random.bounded(round == 0 ? 3000 : 40);
                for (int i = 0; i < length; ++i)
                    text += alphabet.at(random.bounded(int(alphabet.size())));
                while (!text.isEmpty() && edge(text.front()))
                    text.remove(0, 1);
                while (!text.isEmpty() && edge(text.back()))
                    text.chop(1);
                pedigree.setSlot(name, text);
            }
            MemoryPedigree back;
            // The pedigree starts at three, so the five checked below comes from the file.
            back.setGenerations(3);
            PedigreeFormat::read(ProfileFile::fromBytes(saved(pedigree)), back);
            QCOMPARE(back.generations(), 5);
            for (const QString &name : Slots::recordOrder())
                QCOMPARE(back.slot(name), pedigree.slot(name));
        }
    }

    // Without a count only the header is written.
    void noCountInForce()
    {
        MemoryPedigree pedigree = namedPedigree(5);
        // With a count of 0, the existing Generations=4 line is kept, the header is added after it
        // in [Other], and no side sections are written.
        pedigree.setGenerations(0);
        QCOMPARE(saved(pedigree, "[Other]\r\nGenerations=4\r\n"),
                 QByteArray("[Other]\r\nGenerations=4\r\nHeader=Kennel <IMG SRC=\"a.jpg\" WIDTH=\"1\" HEIGHT=\"2\">\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestPedigreeFormat)
#include "tst_pedigreeformat.moc"
