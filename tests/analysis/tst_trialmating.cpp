// Starting a planned litter's pedigree from the sire's and the dam's files.
#include "AnalysisFixtures.h"
#include "analysis/PedigreeAnalysis.h"
#include "analysis/TrialMating.h"
#include "TestFiles.h"
#include "files/FileCommands.h"

#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

// Each test builds two parent pedigrees, joins them with TrialMating::fill into a target pedigree,
// and checks where every name lands, what the analysis makes of the result, and how the parents'
// facts move with the names.
class TestTrialMating : public QObject
{
    Q_OBJECT

private slots:
    // The "four and three" row gives each file fewer than five generations, so the target's outer
    // boxes must come out empty rather than copied.
    void ancestorsMoveOneGenerationOut_data()
    {
        QTest::addColumn<int>("sireFileGenerations");
        QTest::addColumn<int>("damFileGenerations");
        QTest::newRow("five and five") << 5 << 5;
        QTest::newRow("four and three") << 4 << 3;
    }

    void ancestorsMoveOneGenerationOut()
    {
        QFETCH(int, sireFileGenerations);
        QFETCH(int, damFileGenerations);
        // Every slot of each file holds its own name and the file it is from,
        // the boxes beyond its generation count included.
        MemoryPedigree sireFile;
        MemoryPedigree damFile;
        // Each value is prefixed with "s:" or "d:" and the box it sits in, so any target box shows
        // which file and which box it was copied from.
        for (const QString &slot : Slots::recordOrder()) {
            sireFile.setSlot(slot, QStringLiteral("s:") + slot);
            damFile.setSlot(slot, QStringLiteral("d:") + slot);
        }
        sireFile.setGenerations(sireFileGenerations);
        damFile.setGenerations(damFileGenerations);
        // The target starts at three generations with "old" in every box, so the checks show that
        // fill sets the generation count and overwrites or clears every box.
        MemoryPedigree target;
        target.setGenerations(3);
        for (const QString &slot : Slots::recordOrder())
            target.setSlot(slot, QStringLiteral("old"));

        TrialMating::fill(sireFile, damFile, QStringLiteral("Rex"), QStringLiteral("Bess"), target);

        // Five generations are expected whatever counts the two files have.
        QCOMPARE(target.generations(), 5);
        QCOMPARE(target.slot(Slots::Header), QStringLiteral("Trial mating: Rex x Bess"));
        QCOMPARE(target.slot(QStringLiteral("SireP1")), QStringLiteral("Rex"));
        QCOMPARE(target.slot(QStringLiteral("DamP1")), QStringLiteral("Bess"));
        // Where each target box comes from, written out from the rule: the
        // file's sire-side (g, i) to (g+1, i), its dam side to (g+1, 2^(g-1)+i).
        QHash<QString, QString> expected;
        // For each parent file: the side of the target it fills, the prefix its values carry, and
        // how many of its generations may be copied.
        const struct {
            QString side;
            QString prefix;
            int generations;
        } files[] = {{QStringLiteral("Sire"), QStringLiteral("s:"), sireFileGenerations},
                     {QStringLiteral("Dam"), QStringLiteral("d:"), damFileGenerations}};
        // Only four generations are copied from each file, because its fifth would be the target's
        // sixth. For example, g=4 and i=8 send the file's SireGGGP8 to target (5, 8) and its
        // DamGGGP8 to (5, 8+8=16).
        for (const auto &file : files)
            for (int g = 1; g <= std::min(file.generations, 4); ++g)
                for (int i = 1; i <= (1 << (g - 1)); ++i) {
                    expected.insert(Slots::name(file.side, g + 1, i),
                                    file.prefix + Slots::name(QStringLiteral("Sire"), g, i));
                    expected.insert(Slots::name(file.side, g + 1, (1 << (g - 1)) + i),
                                    file.prefix + Slots::name(QStringLiteral("Dam"), g, i));
                }
        // Slots missing from `expected` compare against an empty string. Boxes beyond a file's
        // count must therefore be empty, even though the file holds names in them.
        for (const QString &slot : Slots::recordOrder()) {
            if (slot == Slots::Header || slot == QStringLiteral("SireP1") || slot == QStringLiteral("DamP1"))
                continue;
            QCOMPARE(target.slot(slot), expected.value(slot));
        }
        // Spot checks: the last box of each side, the file's fifth generation gone.
        QCOMPARE(target.slot(QStringLiteral("SireGGGGP16")), QStringLiteral("s:DamGGGP8"));
        // With three dam-file generations nothing reaches the dam side's fifth generation. With
        // five, this box holds "d:DamGGGP8".
        QCOMPARE(target.slot(QStringLiteral("DamGGGGP16")).isEmpty(), damFileGenerations < 4);
        // The dam file's DamGP2 is at g=2, i=2, so it goes to (3, 2+2=4).
        QCOMPARE(target.slot(QStringLiteral("DamGGP4")), QStringLiteral("d:DamGP2"));
    }

    // Two files whose dogs share a sire, typed differently in each file.
    void halfSiblingsGiveTwelveAndAHalf_data()
    {
        QTest::addColumn<QString>("inSireFile");
        QTest::addColumn<QString>("inDamFile");
        QTest::newRow("champion mark, letter case") << "Champ" << "<CHAMP>champ</CHAMP>";
        QTest::newRow("title before the name") << "Ch. Foxhollow Brigadier" << "Foxhollow Brigadier";
        QTest::newRow("titles at both ends") << "Int. Ch. Foxhollow Brigadier JW" << "Foxhollow Brigadier CD";
    }
    // The two parents share a sire, so by path counting the coefficient is (1/2)^(1+1+1) = 0.125.
    // That value is reached only if the analysis treats each row's two spellings as one dog.
    void halfSiblingsGiveTwelveAndAHalf()
    {
        QFETCH(QString, inSireFile);
        QFETCH(QString, inDamFile);
        MemoryPedigree sireFile = pedigreeOf(Family(), inSireFile, QStringLiteral("Anna"), 4);
        MemoryPedigree damFile = pedigreeOf(Family(), inDamFile, QStringLiteral("Bella"), 3);
        MemoryPedigree target;
        TrialMating::fill(sireFile, damFile, QStringLiteral("Rex"), QStringLiteral("Bess"), target);
        QCOMPARE(PedigreeAnalysis::analyse(target).coi, 0.125);
    }

    // Files in UTF-16 and UTF-8 with Cyrillic names come in letter for
    // letter: two different sires' names are two dogs.
    void cyrillicFiles_data()
    {
        QTest::addColumn<QString>("damsSire");
        QTest::addColumn<double>("coi");
        // The first row's name is spelled exactly as the sire file's SireP1, so the parents share
        // a sire. The second row's name differs from it.
        QTest::newRow("the same sire") << QStringLiteral("\u0413\u0440\u043e\u043c") << 0.125;
        QTest::newRow("another sire") << QStringLiteral("\u0413\u0440\u043e\u0437\u0430") << 0.0;
    }
    void cyrillicFiles()
    {
        QFETCH(QString, damsSire);
        QFETCH(double, coi);
        QTemporaryDir dir;
        const QString sirePath = dir.filePath(QStringLiteral("Buran.ped"));
        const QString damPath = dir.filePath(QStringLiteral("Vyuga.ped"));
        // One file is UTF-16LE and the other UTF-8, and each starts with a byte-order mark, so
        // each path of the reader has to keep the letters intact.
        QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
        QStringEncoder utf8(QStringConverter::Utf8, QStringConverter::Flag::WriteBom);
        writeAll(sirePath, utf16.encode(QStringLiteral("[Other]\r\nHeader=\u0411\u0443\u0440\u0430\u043d\r\n"
                                                        "Generations=3\r\n[Sire]\r\nSireP1=\u0413\u0440\u043e\u043c\r\n")));
        writeAll(damPath, utf8.encode(QStringLiteral("[Other]\r\nHeader=\u0412\u044c\u044e\u0433\u0430\r\n"
                                                      "Generations=3\r\n[Sire]\r\nSireP1=") + damsSire + QStringLiteral("\r\n")));
        MemoryPedigree sireFile;
        MemoryPedigree damFile;
        QVERIFY(FileCommands::readPedigreeFile(sirePath, sireFile).ok());
        QVERIFY(FileCommands::readPedigreeFile(damPath, damFile).ok());
        // The parents' names come from each file's header, through ownDogName, and are then handed
        // to fill.
        const QString sire = DogDetails::ownDogName(OwnDogFacts(), sireFile.slot(Slots::Header));
        const QString dam = DogDetails::ownDogName(OwnDogFacts(), damFile.slot(Slots::Header));
        QCOMPARE(sire, QStringLiteral("\u0411\u0443\u0440\u0430\u043d"));
        QCOMPARE(dam, QStringLiteral("\u0412\u044c\u044e\u0433\u0430"));
        MemoryPedigree target;
        TrialMating::fill(sireFile, damFile, sire, dam, target);
        QCOMPARE(target.slot(QStringLiteral("SireP1")), sire);
        // The dam file's SireP1 moves out one generation to the target's DamGP1.
        QCOMPARE(target.slot(QStringLiteral("DamGP1")), damsSire);
        // The expected value is 0.125 when the names match and 0.0 when they differ, since
        // different names count as different dogs.
        QCOMPARE(PedigreeAnalysis::analyse(target).coi, coi);
    }

    // Each parent file's own dog's facts go to its parent box and its
    // ancestors' facts move out with them, as read from the files; the new
    // own dog is "<sire> x <dam>" with no sex, and a fifth generation's facts
    // fall off with its names.
    void detailsMoveOutWithTheDogs()
    {
        QTemporaryDir dir;
        const QString sirePath = dir.filePath(QStringLiteral("Rex.ped"));
        const QString damPath = dir.filePath(QStringLiteral("Bess.ped"));
        // Keys under [Details] take the form box.field, with "Dog" standing for the file's own
        // dog. SireGGGGP1 is a fifth-generation box.
        writeAll(sirePath, "[Other]\r\nHeader=Rex\r\nGenerations=5\r\n[Sire]\r\nSireP1=Max\r\n"
                           "SireGGGGP1=Old\r\n[Dam]\r\nDamGP2=Lady\r\n[Details]\r\nDog.Sex=Dog\r\n"
                           "Dog.Registration=R1\r\nDog.Owner=Someone\r\nSireP1.Name=Max\r\n"
                           "SireP1.Born=2019\r\nDamGP2.Colour=red\r\nSireGGGGP1.Health=clear\r\n");
        writeAll(damPath, "[Other]\r\nHeader=Bess\r\nGenerations=3\r\n[Sire]\r\nSireP1=Duke\r\n"
                          "[Details]\r\nDog.Sex=Bitch\r\nDog.Colour=brindle\r\nSireP1.Registration=D7\r\n");
        MemoryPedigree sireFile;
        MemoryPedigree damFile;
        PedigreeDetails sireDetails;
        PedigreeDetails damDetails;
        QVERIFY(FileCommands::readPedigreeFile(sirePath, sireFile, &sireDetails).ok());
        QVERIFY(FileCommands::readPedigreeFile(damPath, damFile, &damDetails).ok());
        MemoryPedigree target;
        TrialMating::fill(sireFile, damFile, QStringLiteral("Rex"), QStringLiteral("Bess"), target);
        // Each parent is given as its pedigree together with the details read from the same file.
        const PedigreeDetails details =
            TrialMating::details({sireFile, sireDetails}, {damFile, damDetails}, QStringLiteral("Rex"),
                                 QStringLiteral("Bess"));

        // Neither the sire file's own sex nor its owner reaches the new own dog.
        QCOMPARE(details.own.name, QStringLiteral("Rex x Bess"));
        QCOMPARE(details.own.sex, DogDetails::Sex::Unknown);
        QVERIFY(details.own.owner.isEmpty());
        QHash<QString, DogFacts> expected;
        // The sire file's own registration belongs to SireP1, and its SireP1's birth year belongs
        // to SireGP1. Its DamGP2 colour goes to (3, 2+2=4), that is SireGGP4.
        expected.insert(QStringLiteral("SireP1"), DogFacts{QStringLiteral("R1"), {}, {}, {}});
        expected.insert(QStringLiteral("SireGP1"), DogFacts{{}, QStringLiteral("2019"), {}, {}});
        expected.insert(QStringLiteral("SireGGP4"), DogFacts{{}, {}, QStringLiteral("red"), {}});
        expected.insert(QStringLiteral("DamP1"), DogFacts{{}, {}, QStringLiteral("brindle"), {}});
        expected.insert(QStringLiteral("DamGP1"), DogFacts{QStringLiteral("D7"), {}, {}, {}});
        // The hashes must match exactly. Any extra entry fails the comparison, including the
        // health of SireGGGGP1, which should have fallen off with its name.
        QCOMPARE(details.bySlot, expected);
        // The facts stand where the names went.
        QCOMPARE(target.slot(QStringLiteral("SireGP1")), QStringLiteral("Max"));
        QCOMPARE(target.slot(QStringLiteral("SireGGP4")), QStringLiteral("Lady"));
    }
};

// The tests create no widgets, so a GUI-less main is enough.
QTEST_GUILESS_MAIN(TestTrialMating)
#include "tst_trialmating.moc"
