// Deep ancestry: the library's family tree joined with a pedigree's boxes,
// checked against an independent count of Wright's paths, and against the
// pedigree analysis where there is no library.
#include "DeepPedigrees.h"
#include "LibraryFiles.h"

#include "analysis/PedigreeAnalysis.h"
#include "library/DeepAncestry.h"
#include "library/FamilyTree.h"
#include "library/Library.h"
#include "library/PairKinship.h"

#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <map>
#include <set>

namespace {

MemoryPedigree litter(const QString &sire, const QString &dam)
{
    MemoryPedigree record;
    record.setGenerations(5);
    record.setText(SlotId(SlotId::Side::Sire, 1, 1), sire);
    record.setText(SlotId(SlotId::Side::Dam, 1, 1), dam);
    return record;
}

}

class TestDeepAncestry : public QObject
{
    Q_OBJECT
private slots:
    void deepCoiIsWrightsPathCount_data()
    {
        QTest::addColumn<int>("layers");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("depth");
        QTest::addColumn<quint32>("seed");
        QTest::newRow("8 generations, 16 dogs a generation") << 12 << 16 << 8 << 1u;
        QTest::newRow("8 generations, 40 dogs a generation") << 12 << 40 << 8 << 2u;
        QTest::newRow("12 generations, 16 dogs a generation") << 14 << 16 << 12 << 3u;
        QTest::newRow("12 generations, 24 dogs, deeper than the library") << 10 << 24 << 12 << 4u;
        QTest::newRow("all known, 9 generations of 12 dogs") << 9 << 12 << int(DeepAncestry::kAllKnown) << 5u;
    }
    void deepCoiIsWrightsPathCount()
    {
        QFETCH(int, layers);
        QFETCH(int, width);
        QFETCH(int, depth);
        QFETCH(quint32, seed);
        const Population population = closedPopulation(layers, width, seed);
        const FamilyTree tree = treeFrom(population.triples);
        PathCount paths(population.triples);
        const int countDepth = depth == DeepAncestry::kAllKnown ? DeepAncestry::kMostGenerations : depth;
        int inbred = 0;
        for (int s = 0; s < 3; ++s)
            for (int d = 0; d < 3; ++d) {
                const QString sire = population.lastSires.at(s);
                const QString dam = population.lastDams.at(d);
                const DeepAncestry::Result result = DeepAncestry::analyse(litter(sire, dam), &tree, depth);
                const double expected = paths.coi(sire, dam, countDepth);
                QVERIFY2(std::abs(result.coi - expected) < 1e-12,
                         qPrintable(QStringLiteral("%1 x %2: %3 against %4").arg(sire, dam).arg(result.coi).arg(expected)));
                inbred += expected > 0 ? 1 : 0;
                const double planned = DeepAncestry::litterCoi(tree, tree.find(DogDetails::nameKey(sire)),
                                                                tree.find(DogDetails::nameKey(dam)), depth);
                QVERIFY(std::abs(planned - expected) < 1e-12);
                // Every place is known up to the founders, generation `layers`.
                QCOMPARE(result.completeGenerations, std::min(layers, countDepth));
                QCOMPARE(result.generations, depth == DeepAncestry::kAllKnown ? layers : depth);
                QVERIFY(result.loops.isEmpty());
            }
        QVERIFY(inbred > 0);  // a closed population is inbred: the comparison means something
    }

    // The same population written as one pedigree file a dog, each with its
    // five generations, and indexed by the program's Library: the litter's
    // boxes filled as a breeder would, the COI over the depth is the count.
    void libraryOfFilesGivesThePathCount_data()
    {
        QTest::addColumn<int>("layers");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("depth");
        QTest::addColumn<quint32>("seed");
        QTest::newRow("8 generations") << 11 << 20 << 8 << 11u;
        QTest::newRow("12 generations") << 14 << 14 << 12 << 12u;
    }
    void libraryOfFilesGivesThePathCount()
    {
        QFETCH(int, layers);
        QFETCH(int, width);
        QFETCH(int, depth);
        QFETCH(quint32, seed);
        QTemporaryDir cache;
        QTemporaryDir folder;
        QVERIFY(cache.isValid() && folder.isValid());
        const QByteArray oldCache = qgetenv("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
        const auto restore = qScopeGuard([&] { qputenv("XDG_CACHE_HOME", oldCache); });
        const Population population = closedPopulation(layers, width, seed);
        writePopulation(folder.path(), population.triples);
        Library library(normalReader());
        QSignalSpy ready(&library, &Library::ready);
        library.setFolder(folder.path());
        QTRY_VERIFY_WITH_TIMEOUT(!ready.isEmpty(), 30000);
        QCOMPARE(library.snapshot()->files.size(), population.triples.size());
        PathCount paths(population.triples);
        int inbred = 0;
        for (int s = 0; s < 3; ++s) {
            const QString sire = population.lastSires.at(s);
            const QString dam = population.lastDams.at(2 - s);
            MemoryPedigree record;
            record.setGenerations(5);
            for (const auto &box : paths.grid(sire, dam))
                record.setSlot(box.first, box.second);
            const DeepAncestry::Result result = DeepAncestry::analyse(record, &library.snapshot()->tree, depth);
            const double expected = paths.coi(sire, dam, depth);
            QVERIFY2(std::abs(result.coi - expected) < 1e-12,
                     qPrintable(QStringLiteral("%1 x %2: %3 against %4").arg(sire, dam).arg(result.coi).arg(expected)));
            // Deeper than the boxes: more is known than five generations hold.
            QVERIFY(result.fromLibrary > 0);
            inbred += expected > PedigreeAnalysis::analyse(record).coi ? 1 : 0;
        }
        QVERIFY(inbred > 0);  // the depth added something the boxes alone miss
    }

    // Without a library, whatever the depth, the figures are the analysis's.
    void noLibraryIsTodaysAnalysis_data()
    {
        QTest::addColumn<int>("pool");
        QTest::addColumn<int>("generations");
        QTest::addColumn<quint32>("seed");
        for (int pool : {2, 5, 12, 31})
            for (int generations : {3, 4, 5})
                QTest::addRow("pool of %d names, %d generations", pool, generations)
                    << pool << generations << quint32(pool * 10 + generations);
    }
    void noLibraryIsTodaysAnalysis()
    {
        QFETCH(int, pool);
        QFETCH(int, generations);
        QFETCH(quint32, seed);
        QRandomGenerator random(seed);
        for (int round = 0; round < 40; ++round) {
            MemoryPedigree record;
            record.setGenerations(generations);
            for (const SlotId &slot : SlotId::all()) {
                if (slot.isHeader())
                    continue;
                // Some boxes empty, some with a title or another letter case.
                const int pick = int(random.bounded(pool + 2));
                if (pick >= pool)
                    continue;
                record.setText(slot, (pick % 3 == 0 ? QStringLiteral("Ch. DOG ") : QStringLiteral("Dog "))
                                         + QString::number(pick));
            }
            const PedigreeAnalysis::Result today = PedigreeAnalysis::analyse(record);
            for (int depth : {generations, 8, 12, int(DeepAncestry::kAllKnown)}) {
                const DeepAncestry::Result deep = DeepAncestry::analyse(record, nullptr, depth);
                QVERIFY2(std::abs(deep.coi - today.coi) < 1e-12,
                         qPrintable(QStringLiteral("round %1, depth %2: %3 against %4")
                                        .arg(round).arg(depth).arg(deep.coi).arg(today.coi)));
                QCOMPARE(deep.fromLibrary, 0);
            }
        }
    }

    // A pedigree whose boxes stop: the library carries on where they are
    // empty, and never over a name the boxes give.
    void boxesJoinTheLibrary()
    {
        // Max's sire in the library is Zeus, whose parents are full siblings.
        const FamilyTree tree = treeFrom({{"Max", "Zeus", "Hera"},
                                          {"Zeus", "Kronos", "Rhea"},
                                          {"Kronos", "Uranus", "Gaia"},
                                          {"Rhea", "Uranus", "Gaia"},
                                          {"Bella", "Zeus", "Leto"}});
        MemoryPedigree record = litter(QStringLiteral("Max"), QStringLiteral("Bella"));
        const DeepAncestry::Result five = DeepAncestry::analyse(record, nullptr, 5);
        QCOMPARE(five.coi, 0.0);
        const DeepAncestry::Result deep = DeepAncestry::analyse(record, &tree, 8);
        // Max and Bella are half siblings through Zeus (F = 1/4): 1/8 * 5/4.
        QCOMPARE(deep.coi, 0.125 * 1.25);
        QCOMPARE(deep.fromLibrary, 5);
        QCOMPARE(deep.common.size(), 5);  // Zeus, Kronos, Rhea, Uranus, Gaia
        QCOMPARE(deep.common.first().name, QStringLiteral("Gaia"));
        QCOMPARE(deep.knownPerGeneration, (QList<qint64>{2, 4, 4, 8, 0, 0, 0, 0}));
        QCOMPARE(deep.completeGenerations, 2);
        QCOMPARE(DeepAncestry::completenessLine(deep),
                 QStringLiteral("Known ancestors per generation: 2/2, 4/4, 4/8, 8/16, 0/32, 0/64, 0/128, 0/256"));
        // A typed sire for Max wins over the library's.
        record.setText(SlotId(SlotId::Side::Sire, 2, 1), QStringLiteral("Ares"));
        QCOMPARE(DeepAncestry::analyse(record, &tree, 8).coi, 0.0);
        // At depth 2 the library's grandparents count, but not beyond.
        record.setText(SlotId(SlotId::Side::Sire, 2, 1), QString());
        QCOMPARE(DeepAncestry::analyse(record, &tree, 2).coi, 0.125);
    }

    // A library where a dog is its own ancestor: the link is cut and named,
    // and the figures stay finite.
    void loopsAreCutAndNamed()
    {
        const FamilyTree tree = treeFrom({{"Max", "Odin", "Frigg"}, {"Odin", "Max", "Frigg"}, {"Bella", "Odin", "Sif"}});
        const DeepAncestry::Result result =
            DeepAncestry::analyse(litter(QStringLiteral("Max"), QStringLiteral("Bella")), &tree, DeepAncestry::kAllKnown);
        QCOMPARE(result.loops,
                 QStringList{"\"Max\" would be its own ancestor as the sire of \"Odin\"; that link is left out"});
        QVERIFY(std::isfinite(result.coi));
        // Max is Odin's son and Bella Odin's daughter, both also through Frigg.
        QVERIFY(result.coi > 0);
        QVERIFY(std::isfinite(DeepAncestry::relationship(tree, tree.find("max"), tree.find("odin"), 12)));
    }

    void relationship_data()
    {
        QTest::addColumn<QList<QStringList>>("library");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<double>("expected");
        const QList<QStringList> family{{"A", "P", "Q"}, {"B", "P", "Q"}, {"C", "P", "X"}, {"K", "A", "Y"},
                                        {"I1", "A", "B"}, {"I2", "A", "B"}};
        QTest::newRow("full siblings") << family << "A" << "B" << 0.5;
        QTest::newRow("half siblings") << family << "A" << "C" << 0.25;
        QTest::newRow("parent and offspring") << family << "A" << "K" << 0.5;
        QTest::newRow("grandparent") << family << "P" << "K" << 0.25;
        QTest::newRow("a dog with itself") << family << "A" << "A" << 1.0;
        QTest::newRow("unrelated") << family << "P" << "Q" << 0.0;
        // Offspring of full siblings (F = 1/4 each): 2 * 3/8 / (5/4).
        QTest::newRow("inbred full siblings") << family << "I1" << "I2" << 0.6;
    }
    void relationship()
    {
        QFETCH(QList<QStringList>, library);
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(double, expected);
        const FamilyTree tree = treeFrom(library);
        const double r = DeepAncestry::relationship(tree, tree.find(DogDetails::nameKey(a)),
                                                    tree.find(DogDetails::nameKey(b)), 10);
        QVERIFY2(std::abs(r - expected) < 1e-12, qPrintable(QString::number(r)));
    }

    // Many matings sharing each dog's ancestry give what each pair gives
    // alone. Parents come from any of the three generations before, so one
    // parent's ancestry often stops at a dog the other follows further; a
    // loop in the library sends its dogs' pairs the slow way.
    void pairKinshipEqualsEachPairAlone_data()
    {
        QTest::addColumn<int>("depth");
        for (int depth : {1, 2, 5, 8, 10, 12})
            QTest::addRow("%d generations", depth) << depth;
        QTest::newRow("all known") << int(DeepAncestry::kAllKnown);
    }
    void pairKinshipEqualsEachPairAlone()
    {
        QFETCH(int, depth);
        constexpr int kLayers = 14;
        constexpr int kWidth = 8;
        const auto name = mixedName;
        QList<QStringList> triples = mixedPopulation(kLayers, kWidth, 7);
        // Loop A and Loop B are each other's sire; Below descends from them
        // and from the population.
        triples << QStringList{"Loop A", "Loop B", name(3, 1)} << QStringList{"Loop B", "Loop A", ""}
                << QStringList{"Below", "Loop A", name(10, 3)};
        const FamilyTree tree = treeFrom(triples);
        QList<int> dogs;
        for (int layer = kLayers - 5; layer < kLayers; ++layer)
            for (int i = 0; i < kWidth; ++i)
                dogs << tree.find(DogDetails::nameKey(name(layer, i)));
        dogs << tree.find("below") << tree.find("loop b");
        QVERIFY(!dogs.contains(-1));

        const PairKinship many(tree, depth);
        double highest = 0;
        for (int a : dogs)
            for (int b : dogs) {
                const DeepAncestry::Kin shared = many.kin(a, b);
                const DeepAncestry::Kin alone = DeepAncestry::litterKin(tree, a, b, depth);
                const QString pair = tree.dogs().at(a).name + QStringLiteral(" x ") + tree.dogs().at(b).name;
                QVERIFY2(std::abs(shared.coi - alone.coi) < 1e-12 && std::abs(shared.sireF - alone.sireF) < 1e-12
                             && std::abs(shared.damF - alone.damF) < 1e-12,
                         qPrintable(pair + QStringLiteral(": %1 %2 %3 against %4 %5 %6")
                                               .arg(shared.coi).arg(shared.sireF).arg(shared.damF)
                                               .arg(alone.coi).arg(alone.sireF).arg(alone.damF)));
                highest = std::max(highest, shared.coi);
            }
        // Inbred pairs at any depth beyond the parents: the comparison means something.
        QVERIFY(depth == 1 || highest > 0.1);
    }
};

QTEST_GUILESS_MAIN(TestDeepAncestry)
#include "tst_deepancestry.moc"
