// Fill Ancestors without a window: which empty boxes behind a dog get the
// library's ancestors, which typed boxes stay, and from which files; the
// names as their source boxes write them, and the dog's own facts.
#include "KennelFiles.h"
#include "LibraryFiles.h"

#include "library/LibraryFill.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Splits "a, b" at each comma and space; empty text gives no items, where split would give one
// empty string.
QStringList pairs(const QString &text)
{
    return text.isEmpty() ? QStringList() : text.split(QStringLiteral(", "));
}

}

class TestLibraryFill : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(usePrivateCache(m_cache));
        // All three files go into m_folder once, and m_library indexes them for every fill row.
        QVERIFY(m_folder.isValid());
        // Rex's line: his own file names his parents and Max's; Duke and
        // Bella have files of their own, older than Rex's.
        const qint64 day = QDateTime(QDate(2024, 1, 1), QTime(0, 0)).toMSecsSinceEpoch();
        // Duke's own file: his parents Ace and Zoe and Ace's sire Alf, which land behind Rex at
        // SireGGP1, SireGGP2 and SireGGGP1.
        writePed(m_folder.filePath(QStringLiteral("Duke.ped")),
                 {QStringLiteral("Duke"),
                  {{"SireP1", "Ace"}, {"DamP1", "Zoe"}, {"SireGP1", "Alf"}},
                  {},
                  {}},
                 day);
        // Bella's header carries champion marks, yet the dam box filled from Rex.ped reads plain
        // Bella; her parents and grandparents land at DamGP1 to DamGGP3.
        writePed(m_folder.filePath(QStringLiteral("Bella.ped")),
                 {QStringLiteral("<CHAMP>Bella</CHAMP>"),
                  {{"SireP1", "Baron"}, {"DamP1", "Lady"}, {"SireGP1", "Otto"}, {"SireGP2", "Olga"},
                   {"DamGP1", "Quinn"}},
                  {},
                  {}},
                 day + 3600000);
        // Rex's file: sire Max with registration M-1, dam Bella, and Max's parents Duke and Daisy.
        writePed(m_folder.filePath(QStringLiteral("Rex.ped")),
                 {QStringLiteral("Rex"),
                  {{"SireP1", "Max"}, {"DamP1", "Bella"}, {"SireGP1", "Duke"}, {"SireGP2", "Daisy"}},
                  {{"SireP1", "M-1"}},
                  {}},
                 day + 7200000);
        m_library = Library::index(m_folder.path(), {}, normalReader());
        QCOMPARE(m_library.files.size(), 3);
    }

    void fill_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("generations");
        QTest::addColumn<QString>("typed");          // "Slot=text, ..."
        QTest::addColumn<QString>("registrations");  // "Slot=number, ..."; "Dog" for the own dog
        QTest::addColumn<QString>("ownName");        // the Dog.Name detail
        QTest::addColumn<QString>("fills");          // "Slot=name [registration], ..."
        // Slots whose typed dog is not the library's, joined by ", ".
        QTest::addColumn<QString>("differing");
        QTest::addColumn<QString>("summary");

        // Rex's whole line: four boxes from Rex.ped, three from Duke.ped and five from Bella.ped,
        // 12 in all; box k of a generation has its parents at 2k-1 and 2k of the next, so Lady at
        // DamGP2 has her sire Quinn at DamGGP3.
        const QString rexLine = QStringLiteral(
            "SireP1=Max [M-1], SireGP1=Duke, SireGP2=Daisy, SireGGP1=Ace, SireGGP2=Zoe, SireGGGP1=Alf, "
            "DamP1=Bella, DamGP1=Baron, DamGP2=Lady, DamGGP1=Otto, DamGGP2=Olga, DamGGP3=Quinn");
        // The champion marks around the header's Rex do not stop the dog being found.
        QTest::newRow("header: every empty box")
            << "txtHeader" << 5 << "txtHeader=<CHAMP>Rex</CHAMP>" << "" << "" << rexLine << ""
            << "Filled 12 boxes from Rex.ped, Duke.ped, Bella.ped";
        // The header text names no library dog, so the Dog.Name detail Rex is used instead.
        QTest::newRow("header: the own dog by its Dog.Name detail")
            << "txtHeader" << 5 << "txtHeader=Our first litter's sire" << "" << "Rex" << rexLine << ""
            << "Filled 12 boxes from Rex.ped, Duke.ped, Bella.ped";
        // With three generations in force SireGGGP1 lies beyond the pedigree, so Alf is dropped:
        // 11 boxes.
        QTest::newRow("three generations")
            << "txtHeader" << 3 << "txtHeader=Rex" << "" << ""
            << "SireP1=Max [M-1], SireGP1=Duke, SireGP2=Daisy, SireGGP1=Ace, SireGGP2=Zoe, "
               "DamP1=Bella, DamGP1=Baron, DamGP2=Lady, DamGGP1=Otto, DamGGP2=Olga, DamGGP3=Quinn"
            << "" << "Filled 11 boxes from Rex.ped, Duke.ped, Bella.ped";
        // Ch. MAX still counts as the library's Max and is kept; Bruno is not Baron, so DamGP1 is
        // reported and Baron's parents Otto and Olga are not filled; typed Zoe stays, leaving 7
        // fills.
        QTest::newRow("typed names kept, a differing dog stops its line")
            << "txtHeader" << 5 << "txtHeader=Rex, SireP1=Ch. MAX, DamGP1=Bruno, SireGGP2=Zoe" << "" << ""
            << "SireGP1=Duke, SireGP2=Daisy, SireGGP1=Ace, SireGGGP1=Alf, DamP1=Bella, DamGP2=Lady, DamGGP3=Quinn"
            << "DamGP1" << "Filled 7 boxes from Rex.ped, Duke.ped, Bella.ped; 1 typed name differs from the library's";
        // Only boxes behind the start are filled, and they keep their slots in the whole pedigree.
        QTest::newRow("from an ancestor box")
            << "SireP1" << 5 << "SireP1=<CHAMP>Max</CHAMP>" << "" << ""
            << "SireGP1=Duke, SireGP2=Daisy, SireGGP1=Ace, SireGGP2=Zoe, SireGGGP1=Alf" << ""
            << "Filled 5 boxes from Rex.ped, Duke.ped";
        // SireGGP1 is in the third and last generation, so nothing lies behind it.
        QTest::newRow("from a box in the last generation in force")
            << "SireGGP1" << 3 << "SireGGP1=Ace" << "" << "" << "" << "" << "No empty boxes to fill behind Ace";
        // Every box behind Duke that the library can fill is already typed.
        QTest::newRow("nothing left to fill")
            << "SireGP1" << 5 << "SireGP1=Duke, SireGGP1=Ace, SireGGP2=Zoe, SireGGGP1=Alf" << "" << "" << "" << ""
            << "No empty boxes to fill behind Duke";
        // The registration m -1 matches Rex.ped's M-1 despite case and space, and the typed name
        // is not compared.
        QTest::newRow("registration names the dog whatever the name")
            << "SireP1" << 5 << "SireP1=Max the Second" << "SireP1=m -1" << ""
            << "SireGP1=Duke, SireGP2=Daisy, SireGGP1=Ace, SireGGP2=Zoe, SireGGGP1=Alf" << ""
            << "Filled 5 boxes from Rex.ped, Duke.ped";
        // M-2 is not M-1, so the typed Max is taken for a dog the library lacks.
        QTest::newRow("another registration is another dog")
            << "SireP1" << 5 << "SireP1=Max" << "SireP1=M-2" << "" << "" << "" << "Max is not in the library";
        // The sire box's registration differs, so it is reported and the whole sire line stays
        // empty; only Bella's side is filled, 6 boxes.
        QTest::newRow("a typed dog with another registration differs")
            << "txtHeader" << 5 << "txtHeader=Rex, SireP1=Max" << "SireP1=M-2" << ""
            << "DamP1=Bella, DamGP1=Baron, DamGP2=Lady, DamGGP1=Otto, DamGGP2=Olga, DamGGP3=Quinn"
            << "SireP1" << "Filled 6 boxes from Rex.ped, Bella.ped; 1 typed name differs from the library's";
        QTest::newRow("dog unknown")
            << "DamP1" << 5 << "DamP1=Nobody" << "" << "" << "" << "" << "Nobody is not in the library";
        // The start box is empty even though another box is typed.
        QTest::newRow("empty box") << "DamP1" << 5 << "SireP1=Max" << "" << "" << "" << ""
                                   << "No dog in the active box";
    }

    void fill()
    {
        QFETCH(QString, start);
        QFETCH(int, generations);
        QFETCH(QString, typed);
        QFETCH(QString, registrations);
        QFETCH(QString, ownName);

        MemoryPedigree record;
        record.setGenerations(generations);
        for (const QString &pair : pairs(typed))
            record.setSlot(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
        PedigreeDetails details;
        details.own.name = ownName;
        for (const QString &pair : pairs(registrations)) {
            const QString slot = pair.section(QLatin1Char('='), 0, 0);
            const QString number = pair.section(QLatin1Char('='), 1);
            // The key Dog sets the own dog's registration; any other key names a slot.
            if (slot == QLatin1String("Dog"))
                details.own.facts.registration = number;
            else
                details.bySlot[slot].registration = number;
        }

        const LibraryFill::Result result =
            LibraryFill::fill(record, details, m_library, SlotId::parse(start).value());
        QStringList fills;
        // Each fill reads as Slot=name, with the registration in brackets only when the box
        // carries one.
        for (const LibraryFill::Box &box : result.fills)
            fills << box.slot.name() + QLatin1Char('=') + box.name
                         + (box.facts.registration.isEmpty() ? QString()
                                                             : QStringLiteral(" [%1]").arg(box.facts.registration));
        QStringList differing;
        for (const SlotId &slot : result.differing)
            differing << slot.name();
        // QTEST compares with the current row's column of that name.
        QTEST(fills.join(QStringLiteral(", ")), "fills");
        QTEST(differing.join(QStringLiteral(", ")), "differing");
        QTEST(LibraryFill::summary(result), "summary");
    }

    // A dog's parents count from the newest file that names them when it has
    // no file of its own; that file is the one the fill names.
    void newestFileCounts()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const qint64 day = QDateTime(QDate(2024, 1, 1), QTime(0, 0)).toMSecsSinceEpoch();
        // Max has no file of his own; New.ped, the newest naming him, gives sire Ace, Old.ped
        // gives Duke, and the oldest, Older.ped, agrees with New.ped under other slots.
        writePed(folder.filePath(QStringLiteral("Old.ped")),
                 {QStringLiteral("Old"), {{"SireP1", "Max"}, {"SireGP1", "Duke"}}, {}, {}}, day);
        writePed(folder.filePath(QStringLiteral("New.ped")),
                 {QStringLiteral("New"), {{"SireP1", "Max"}, {"SireGP1", "Ace"}}, {}, {}}, day + 3600000);
        writePed(folder.filePath(QStringLiteral("Older.ped")),
                 {QStringLiteral("Older"), {{"DamP1", "Max"}, {"DamGP1", "Ace"}}, {}, {}}, day - 3600000);
        const Library::Snapshot library = Library::index(folder.path(), {}, normalReader());
        MemoryPedigree record;
        record.setSlot(QStringLiteral("DamP1"), QStringLiteral("Max"));
        // Generation 1, box 1 on the dam side is DamP1, where Max is typed.
        const LibraryFill::Result result =
            LibraryFill::fill(record, {}, library, SlotId(SlotId::Side::Dam, 1, 1));
        // Only DamGP1 is filled; no file gives Max's dam.
        QCOMPARE(result.boxes(), 1);
        QCOMPARE(result.fills.first().name, QStringLiteral("Ace"));
        // New.ped is named, not Older.ped, though both give Ace.
        QCOMPARE(LibraryFill::summary(result), QStringLiteral("Filled 1 box from New.ped"));
    }

    // Of two files of the dog's own, the newer one's parents count, and the
    // fill names that file, whatever the order of the names.
    void newestOwnFileCounts()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const qint64 day = QDateTime(QDate(2024, 1, 1), QTime(0, 0)).toMSecsSinceEpoch();
        // Both files have the header Max; this one is an hour newer and says Ace, while Max.ped
        // says Duke.
        writePed(folder.filePath(QStringLiteral("Max 2024.ped")),
                 {QStringLiteral("Max"), {{"SireP1", "Ace"}}, {}, {}}, day + 3600000);
        writePed(folder.filePath(QStringLiteral("Max.ped")), {QStringLiteral("Max"), {{"SireP1", "Duke"}}, {}, {}}, day);
        const Library::Snapshot library = Library::index(folder.path(), {}, normalReader());
        MemoryPedigree record;
        record.setSlot(QStringLiteral("SireP1"), QStringLiteral("Max"));
        const LibraryFill::Result result =
            LibraryFill::fill(record, {}, library, SlotId(SlotId::Side::Sire, 1, 1));
        QCOMPARE(result.boxes(), 1);
        QCOMPARE(result.fills.first().name, QStringLiteral("Ace"));
        QCOMPARE(LibraryFill::summary(result), QStringLiteral("Filled 1 box from Max 2024.ped"));
        // Its own file, for a trial mating, is the newer one too.
        const int max = library.tree.find(QStringLiteral("max"));
        QVERIFY(max >= 0);
        const QString own = library.filePath(library.tree.dogs().at(max).ownFile);
        QVERIFY2(own.endsWith(QLatin1String("/Max 2024.ped")), qPrintable(own));
    }

    // Read again, each source box gives its text with its champion marks,
    // whichever file the fill takes it from; a file gone since the index
    // leaves the plain names.
    void namesKeepTheirSourceMarks()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // KennelFiles::write puts its fixed set of files into the folder before indexing.
        KennelFiles::write(folder.path());
        const Library::Snapshot library = Library::index(folder.path(), {}, normalReader());
        MemoryPedigree record;
        record.setSlot(QStringLiteral("SireP1"), QStringLiteral("Brackenhill Kipling"));
        const SlotId sire(SlotId::Side::Sire, 1, 1);

        const auto names = [](const LibraryFill::Result &result) {
            QStringList list;
            for (const LibraryFill::Box &box : result.fills)
                list << box.slot.name() + QLatin1Char('=') + box.name;
            return list;
        };
        // Given the reader, fill reads the source files again, so names keep their marks in
        // whatever case their box wrote them.
        const LibraryFill::Result marked = LibraryFill::fill(record, {}, library, sire, QString(), normalReader());
        QCOMPARE(names(marked), (QStringList{"SireGP1=<CHAMP>Int. Ch. Oakmoor Arlo</CHAMP>",
                                             "SireGP2=Brackenhill Fenella",
                                             "SireGGP1=<CHAMP>Ch. Ashford Lad</CHAMP>", "SireGGP2=Oakmoor Amber",
                                             "SireGGP3=<champ>Ch. Brackenhill Hector</champ>",
                                             "SireGGGP1=<CHAMP>Ch.</CHAMP> Westgate Rex",
                                             "SireGGGP2=Westgate Bess"}));
        QCOMPARE(LibraryFill::summary(marked), QStringLiteral("Filled 7 boxes from Kipling.ped, Arlo.ped"));

        // Arlo.ped is removed after the index was built, so the boxes taken from it can only give
        // their indexed, plain names.
        QVERIFY(QFile::remove(folder.filePath(QStringLiteral("Arlo.ped"))));
        const LibraryFill::Result plain = LibraryFill::fill(record, {}, library, sire, QString(), normalReader());
        // mid(2, 2) takes SireGGP1 and SireGGP2, which lose their marks along with Arlo.ped.
        QCOMPARE(names(plain).mid(2, 2), (QStringList{"SireGGP1=Ch. Ashford Lad", "SireGGP2=Oakmoor Amber"}));
        // SireGP1 keeps its marks because its source file is still there to read.
        QCOMPARE(names(plain).first(), QStringLiteral("SireGP1=<CHAMP>Int. Ch. Oakmoor Arlo</CHAMP>"));
    }

    // The dog filled from gets what its own file says of it: a box the facts
    // a box carries, the header the own dog's every fact. The header names
    // the dog without its "Pedigree of".
    void theDogsOwnFacts_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("withReader");
        QTest::addColumn<bool>("wholeOwnDog");  // microchip, breeder, owner, breed read from the file
        // An ancestor box typed with the title Ch. still finds the dog.
        QTest::newRow("ancestor box") << "DamGP2" << "Ch. Brackenhill Kipling" << true << true;
        // Upper-case PEDIGREE FOR and the marks are taken off to find the header's dog.
        QTest::newRow("header") << "txtHeader" << "PEDIGREE FOR <CHAMP>Brackenhill Kipling</CHAMP>" << true << true;
        // Without a reader only the index's facts are known, so the own dog's other details stay
        // empty.
        QTest::newRow("header, the index alone") << "txtHeader" << "Pedigree of Brackenhill Kipling" << false
                                                 << false;
    }
    void theDogsOwnFacts()
    {
        QFETCH(QString, start);
        QFETCH(QString, typed);
        QFETCH(bool, withReader);
        QFETCH(bool, wholeOwnDog);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        KennelFiles::write(folder.path());
        const Library::Snapshot library = Library::index(folder.path(), {}, normalReader());
        MemoryPedigree record;
        record.setSlot(start, typed);
        const LibraryFill::Result result =
            LibraryFill::fill(record, {}, library, SlotId::parse(start).value(), QString(),
                              withReader ? normalReader() : LibraryIndex::ReadPedigree());
        QCOMPARE(result.outcome, LibraryFill::Result::Outcome::Found);
        // The four facts in the order kKiplingFacts lists them.
        const QStringList facts{result.dogFacts.registration, result.dogFacts.born, result.dogFacts.colour,
                                result.dogFacts.health};
        QCOMPARE(facts, KennelFiles::kKiplingFacts);
        // In every row the own dog's facts equal dogFacts.
        QCOMPARE(result.ownDog.facts, result.dogFacts);
        QCOMPARE(result.ownDog.sex, DogDetails::Sex::Dog);
        QCOMPARE(result.ownDog.microchip, wholeOwnDog ? QStringLiteral("985112") : QString());
        QCOMPARE(result.ownDog.breeder, wholeOwnDog ? QStringLiteral("Brackenhill Kennels") : QString());
        QCOMPARE(result.ownDog.owner, wholeOwnDog ? QStringLiteral("J. Smith") : QString());
        QCOMPARE(result.ownDog.breed, wholeOwnDog ? QStringLiteral("Whippet") : QString());
        // The name too comes only from the file; in the header row it lacks PEDIGREE FOR and the
        // marks.
        QCOMPARE(result.ownDog.name, wholeOwnDog ? QStringLiteral("Brackenhill Kipling") : QString());
        QVERIFY(!result.fills.isEmpty());
    }

    // A dog with no file of its own gets the facts the library has of it.
    void aDogWithoutAFileOfItsOwn()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        KennelFiles::write(folder.path());
        const Library::Snapshot library = Library::index(folder.path(), {}, normalReader());
        MemoryPedigree record;
        // Fenella has no file of her own, yet her birth year and one parent box come from the
        // library; there is no microchip to give.
        record.setSlot(QStringLiteral("DamP1"), QStringLiteral("Brackenhill Fenella"));
        const LibraryFill::Result result =
            LibraryFill::fill(record, {}, library, SlotId(SlotId::Side::Dam, 1, 1), QString(), normalReader());
        QCOMPARE(result.outcome, LibraryFill::Result::Outcome::Found);
        QCOMPARE(result.dogFacts.born, QStringLiteral("2019"));
        QVERIFY(result.ownDog.microchip.isEmpty());
        QCOMPARE(result.boxes(), 1);
        // The dam's sire is filled with the lower-case marks its source box uses.
        QCOMPARE(result.fills.first().name, QStringLiteral("<champ>Ch. Brackenhill Hector</champ>"));
    }

private:
    QTemporaryDir m_cache;
    QTemporaryDir m_folder;
    // Built once in initTestCase and shared by every fill row.
    Library::Snapshot m_library;
};

// A test main without a GUI application.
QTEST_GUILESS_MAIN(TestLibraryFill)
#include "tst_libraryfill.moc"
