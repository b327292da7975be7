// What the library tells about names: each dog's sex (its own file, else
// where the files place it), the sex a box asks for, the library's spelling
// of a name it does not know as typed, and the names to check made of both.
#include "LibraryFiles.h"

#include "analysis/LibraryNameChecks.h"
#include "analysis/MatingPlan.h"
#include "library/Library.h"
#include "library/LibraryNames.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A file of one dog: its parents, and its Dog.Sex when given.
QByteArray dogFile(const QString &dog, const QString &sire, const QString &dam, const QString &sex = QString())
{
    // Lines end in CRLF, with the header, five generations and one sire box and one dam box.
    QByteArray text = "[Other]\r\nHeader=" + dog.toUtf8() + "\r\nGenerations=5\r\n[Sire]\r\nSireP1=" + sire.toUtf8()
                      + "\r\n[Dam]\r\nDamP1=" + dam.toUtf8() + "\r\n";
    // Files without a sex get no Details section at all, not an empty Dog.Sex.
    if (!sex.isEmpty())
        text += "[Details]\r\nDog.Sex=" + sex.toUtf8() + "\r\n";
    // Puts the three bytes shown ahead of the text, so every file written here starts with them.
    return "\xEF\xBB\xBF" + text;
}

// The library of the breeder's kennel: Oakmoor Amber a bitch by her own
// file (though one file puts her as a sire), Rufus a dog only by where the
// files place him, Pip stated both ways, and Brackenhill Fenella, a dam in
// five files, with Brackenhill Fenwick once.
Library::Snapshot kennel(const QTemporaryDir &folder)
{
    // Amber's own file calls her a bitch and puts Fenella as her dam, the first of Fenella's five
    // files.
    writeAll(folder.filePath("Amber.ped"), dogFile("Oakmoor Amber", "Rufus", "Brackenhill Fenella", "Bitch"));
    // Places Amber as a sire, against her own file. This is her second file.
    writeAll(folder.filePath("Odd.ped"), dogFile("Odd Litter", "Oakmoor Amber", "Brackenhill Fenella"));
    // Pip's two own files state opposite sexes.
    writeAll(folder.filePath("Pip.ped"), dogFile("Pip", "", "", "Dog"));
    writeAll(folder.filePath("Pip2.ped"), dogFile("Pip", "", "", "Bitch"));
    // Three pups bring Rufus's sire places and Fenella's dam places to four and five files.
    for (int i = 1; i <= 3; ++i)
        writeAll(folder.filePath(QStringLiteral("Pup%1.ped").arg(i)),
                 dogFile(QStringLiteral("Pup %1").arg(i), "Rufus", "Brackenhill Fenella"));
    // A name a few letters away from Fenella, in its own file once.
    writeAll(folder.filePath("Wick.ped"), dogFile("Brackenhill Fenwick", "Rufus", ""));
    // Rex has no parents and no sex, so nothing tells his sex.
    writeAll(folder.filePath("Rex.ped"), dogFile("Rex", "", ""));
    return Library::index(folder.path(), {}, normalReader());
}

// Returns the index from find, or a negative value when the name is not in the tree.
int dogNamed(const Library::Snapshot &snapshot, const QString &name)
{
    return snapshot.tree.find(DogDetails::nameKey(name));
}

}

class TestLibraryNames : public QObject
{
    Q_OBJECT
private slots:
    // Runs once, before all test functions. The kennel is built once and shared by all of them.
    void initTestCase()
    {
        QVERIFY(usePrivateCache(m_cache));
        // m_folder must stay alive for as long as m_kennel is used.
        QVERIFY(m_folder.isValid());
        m_kennel = kennel(m_folder);
        // Nine files: Amber, Odd, Pip, Pip2, three pups, Wick and Rex.
        QCOMPARE(m_kennel.files.size(), 9);
    }

    void sexes_data()
    {
        QTest::addColumn<QString>("dog");
        QTest::addColumn<DogDetails::Sex>("sex");
        QTest::addColumn<LibraryNames::SexSource>("source");
        // Odd.ped's sire place loses to Amber's own Dog.Sex.
        QTest::newRow("own file beats a sire's place") << "Oakmoor Amber" << DogDetails::Sex::Bitch
                                                       << LibraryNames::SexSource::OwnFile;
        // Rufus has no own file. Five sire places make him a dog by their positions.
        QTest::newRow("placed as a sire only") << "Rufus" << DogDetails::Sex::Dog << LibraryNames::SexSource::Positions;
        QTest::newRow("placed as a dam only")
            << "Brackenhill Fenella" << DogDetails::Sex::Bitch << LibraryNames::SexSource::Positions;
        // Two own files that disagree give Unknown, and the positions are not used instead.
        QTest::newRow("own files say both") << "Pip" << DogDetails::Sex::Unknown << LibraryNames::SexSource::None;
        QTest::newRow("nothing tells") << "Rex" << DogDetails::Sex::Unknown << LibraryNames::SexSource::None;
    }
    void sexes()
    {
        QFETCH(QString, dog);
        QFETCH(DogDetails::Sex, sex);
        QFETCH(LibraryNames::SexSource, source);
        const int found = dogNamed(m_kennel, dog);
        QVERIFY(found >= 0);
        // The list from sexes runs parallel to the tree's dogs, so the dog's tree index selects
        // its entry.
        const LibraryNames::DogSex known = LibraryNames::sexes(m_kennel).at(found);
        QCOMPARE(known.sex, sex);
        QCOMPARE(known.source, source);
    }

    // The planner lists each dog by the same sex.
    void plannerAgrees()
    {
        // The test checks that the planner's sire and dam lists follow the sexes worked out above.
        const MatingPlan::Candidates candidates = MatingPlan::candidates(m_kennel);
        const auto names = [](const QList<MatingPlan::Candidate> &list) {
            QStringList texts;
            for (const MatingPlan::Candidate &candidate : list)
                texts << candidate.text();
            return texts;
        };
        QVERIFY(!names(candidates.sires).contains("Oakmoor Amber"));
        QVERIFY(names(candidates.dams).contains("Oakmoor Amber"));
        QVERIFY(names(candidates.sires).contains("Rufus"));
        QVERIFY(!names(candidates.dams).contains("Rufus"));
        // A dog of unknown sex is offered on both sides, with " ?" added to its text.
        QVERIFY(names(candidates.sires).contains("Pip ?"));
        QVERIFY(names(candidates.dams).contains("Pip ?"));
    }

    void sexOfBox_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<DogDetails::Sex>("sex");
        // A parent box takes its sex from its side: SireP1 asks for a dog, DamP1 for a bitch.
        QTest::newRow("sire") << "SireP1" << DogDetails::Sex::Dog;
        QTest::newRow("dam") << "DamP1" << DogDetails::Sex::Bitch;
        // From the grandparents on, the box number decides: odd asks for a dog and even for a
        // bitch, whatever the side.
        QTest::newRow("odd box, dam side") << "DamGP1" << DogDetails::Sex::Dog;
        QTest::newRow("even box, sire side") << "SireGP2" << DogDetails::Sex::Bitch;
        QTest::newRow("deep odd") << "SireGGGGP15" << DogDetails::Sex::Dog;
        QTest::newRow("deep even") << "DamGGGGP16" << DogDetails::Sex::Bitch;
        // txtHeader parses as a slot but is not a pedigree box, so it asks for no sex.
        QTest::newRow("header") << "txtHeader" << DogDetails::Sex::Unknown;
    }
    void sexOfBox()
    {
        QFETCH(QString, slot);
        QFETCH(DogDetails::Sex, sex);
        // Every row, txtHeader included, must parse.
        const std::optional<SlotId> parsed = SlotId::parse(slot);
        QVERIFY(parsed);
        QCOMPARE(LibraryNames::sexOfBox(*parsed), sex);
    }

    void editDistance_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        // The limit passed is 2. Any distance past it is reported as 3, one above the limit.
        QTest::addColumn<int>("distance");  // up to 2, 3 for further
        QTest::newRow("same") << "fenella" << "fenella" << 0;
        QTest::newRow("one dropped") << "fenella" << "fenela" << 1;
        QTest::newRow("one changed") << "fenella" << "fenelle" << 1;
        QTest::newRow("two") << "fenella" << "fennela" << 2;
        // fenella and fenwick differ in four letters. The distance is capped at 3.
        QTest::newRow("three") << "fenella" << "fenwick" << 3;
        // The lengths differ by four, so the distance can only be more than 2.
        QTest::newRow("lengths far apart") << "fen" << "fenella" << 3;
        // Two inserts, exactly at the limit.
        QTest::newRow("empty") << "" << "ab" << 2;
    }
    void editDistance()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, distance);
        // Called both ways round, so the distance must not depend on argument order.
        QCOMPARE(LibraryNames::editDistance(a, b, 2), distance);
        QCOMPARE(LibraryNames::editDistance(b, a, 2), distance);
    }

    // The quick distance agrees with the plain table on names alike and
    // apart, short and long (past 64 letters it is the table).
    void quickDistanceAgrees()
    {
        // A fixed seed gives the same strings on every run.
        QRandomGenerator random(7);
        // Includes an accented letter and a space, so characters outside ASCII are covered.
        const QString letters = QStringLiteral("abcdeé ");
        int alike = 0;
        for (int round = 0; round < 4000; ++round) {
            // bounded(n) returns a value from 0 to n - 1. Odd rounds give lengths of 1 to 70,
            // reaching past 64. Even rounds give 1 to 14.
            const int length = 1 + int(random.bounded(round % 2 ? 70 : 14));
            QString a;
            for (int i = 0; i < length; ++i)
                a += letters.at(int(random.bounded(int(letters.size()))));
            QString b = a;
            // Zero to three random edits, each a replacement, an insertion or a removal. The loop
            // stops early if b becomes empty.
            for (int edits = int(random.bounded(4)); edits > 0 && !b.isEmpty(); --edits) {
                const int at = int(random.bounded(int(b.size())));
                const QChar c = letters.at(int(random.bounded(int(letters.size()))));
                switch (random.bounded(3)) {
                case 0: b[at] = c; break;
                case 1: b.insert(at, c); break;
                default: b.remove(at, 1); break;
                }
            }
            // Checks both limits, because the capped result depends on most.
            for (int most : {1, 2}) {
                const int expected = LibraryNames::editDistance(a, b, most);
                QCOMPARE(LibraryNames::Distance(a).to(b, most), expected);
                // Counts the pairs that lie within the limit.
                alike += expected <= most;
            }
        }
        // More than 1000 of the 8000 comparisons must fall within the limit. This makes sure the
        // close case is exercised and not only the capped one.
        QVERIFY(alike > 1000);
    }

    void spellings_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("library");  // empty: none
        // One letter short is within reach.
        QTest::newRow("one letter short") << "Brackenhill Fenela" << "Brackenhill Fenella";
        QTest::newRow("two letters") << "Brakenhill Fenela" << "Brackenhill Fenella";
        QTest::newRow("accents") << "Bräckenhill Fénella" << "Brackenhill Fenella";
        QTest::newRow("letter case") << "BRACKENHILL fenella" << "Brackenhill Fenella";
        // A title in the middle of the name is ignored.
        QTest::newRow("title in the middle") << "Brackenhill Ch. Fenella" << "Brackenhill Fenella";
        // Three letters away is beyond reach, so there is no match.
        QTest::newRow("three letters") << "Brakenhil Fenela" << "";
        // Rax is one letter from Rex but is not matched. A short name needs its letters.
        QTest::newRow("short names need the letters") << "Rax" << "";
        // Fenwik is one letter from Fenwick, nearer than Fenella, so Fenwick is chosen.
        QTest::newRow("a closer name wins") << "Brackenhill Fenwik" << "Brackenhill Fenwick";
        QTest::newRow("nothing alike") << "Zebedee Zanzibar" << "";
    }
    void spellings()
    {
        QFETCH(QString, typed);
        QFETCH(QString, library);
        const LibraryNames::Spellings spellings(m_kennel.tree);
        // Returns a tree index, or a negative value when no spelling is found.
        const int dog = spellings.likelyDog(typed);
        // A negative result becomes an empty string, to compare with the empty "library" column.
        QCOMPARE(dog >= 0 ? m_kennel.tree.dogs().at(dog).name : QString(), library);
    }

    // A snapshot's spellings and sexes are worked out once while it is in use.
    void spellingsShared()
    {
        // A copy of the kennel held by a shared pointer, as the functions below take it.
        auto snapshot = std::make_shared<const Library::Snapshot>(m_kennel);
        const auto first = LibraryNames::spellingsOf(snapshot);
        // Asking again for the same snapshot gives back the same object, not one computed anew.
        QCOMPARE(LibraryNames::spellingsOf(snapshot), first);
        auto other = std::make_shared<const Library::Snapshot>(m_kennel);
        // A second snapshot with equal contents gets its own result. Results follow the snapshot
        // object, not its contents.
        QVERIFY(LibraryNames::spellingsOf(other) != first);
        const auto sexes = LibraryNames::sexesOf(other);
        QCOMPARE(LibraryNames::sexesOf(other), sexes);
        // One sex for each dog in the tree.
        QCOMPARE(sexes->size(), m_kennel.tree.dogs().size());
        QVERIFY(LibraryNames::sexesOf(snapshot) != sexes);
    }

    void namesToCheck_data()
    {
        // Each box is written as "slot=text".
        QTest::addColumn<QStringList>("boxes");  // slot=text
        QTest::addColumn<QString>("ownName");
        QTest::addColumn<QStringList>("expected");
        // The count shows how many files the library's spelling appears in, five for Fenella.
        QTest::newRow("a misspelt dam")
            << QStringList{"SireP1=Rufus", "DamP1=Brackenhill Fenela"} << QString()
            << QStringList{"Brackenhill Fenela: the library knows Brackenhill Fenella (5 files)"};
        // Tags, a title and letter case alone still name the library's dog, so there is no line.
        QTest::newRow("titles and case only: the library's dog")
            << QStringList{"DamP1=<CHAMP>Ch. BRACKENHILL Fenella</CHAMP>"} << QString() << QStringList{};
        // The line quotes the name without tags but keeps the title as it was typed.
        QTest::newRow("a title before a misspelt name")
            << QStringList{"DamP1=<CHAMP>Ch. brackenhill fénela</CHAMP>"} << QString()
            << QStringList{"Ch. brackenhill fénela: the library knows Brackenhill Fenella (5 files)"};
        QTest::newRow("accent only")
            << QStringList{"DamP1=Brackenhill Fénella"} << QString()
            << QStringList{"Brackenhill Fénella: the library knows Brackenhill Fenella (5 files)"};
        // The same misspelling in two boxes gives one line.
        QTest::newRow("named once, in two boxes")
            << QStringList{"DamP1=Brackenhill Fenela", "SireGP2=Brackenhill Fenela"} << QString()
            << QStringList{"Brackenhill Fenela: the library knows Brackenhill Fenella (5 files)"};
        // The own dog's name is checked too. Amber appears in two files.
        QTest::newRow("the own dog") << QStringList{} << "Oakmor Amber"
                                     << QStringList{"Oakmor Amber: the library knows Oakmoor Amber (2 files)"};
        QTest::newRow("known as typed") << QStringList{"SireP1=Rufus", "DamP1=Brackenhill Fenwick"} << QString()
                                        << QStringList{};
        // The line states where the sex came from and names the box.
        QTest::newRow("a bitch as the sire")
            << QStringList{"SireP1=Oakmoor Amber"} << QString()
            << QStringList{"Oakmoor Amber is a bitch (by her own file) and stands as a sire (SireP1)"};
        // SireGP1 is an odd box and asks for a dog, so it is left out. Only the two boxes that ask
        // for a bitch are named, in the order shown.
        QTest::newRow("a dog in two dam boxes")
            << QStringList{"DamP1=Rufus", "SireGP2=Rufus", "SireGP1=Rufus"} << QString()
            << QStringList{"Rufus is a dog (as the library's files place him) and stands as a dam (SireGP2, DamP1)"};
        // SireGGP4 is an even box and asks for a bitch, which Amber is, so there is no line.
        QTest::newRow("a bitch in an even box") << QStringList{"SireGGP4=Oakmoor Amber"} << QString() << QStringList{};
        // A dog of unknown sex is never reported as standing on the wrong side.
        QTest::newRow("unknown sex anywhere") << QStringList{"SireP1=Pip", "DamP1=Rex"} << QString() << QStringList{};
    }
    void namesToCheck()
    {
        QFETCH(QStringList, boxes);
        QFETCH(QString, ownName);
        QFETCH(QStringList, expected);
        MemoryPedigree record;
        record.setGenerations(5);
        for (const QString &box : boxes)
            record.setSlot(box.section(QLatin1Char('='), 0, 0), box.section(QLatin1Char('='), 1));
        const LibraryNames::Spellings spellings(m_kennel.tree);
        // The spelling lines come first, then the sex lines, so expected must list them in that
        // order.
        const QStringList lines = LibraryNameChecks::spellings(record, ownName, m_kennel, spellings)
                                  + LibraryNameChecks::sexes(record, {}, m_kennel, LibraryNames::sexes(m_kennel));
        QCOMPARE(lines, expected);
    }

private:
    // Lives as long as the test object, so the cache folder serves every test function.
    QTemporaryDir m_cache;
    QTemporaryDir m_folder;
    // Built once in initTestCase and read by all test functions.
    Library::Snapshot m_kennel;
};

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestLibraryNames)
#include "tst_librarynames.moc"
