// Deep ancestry: the library's family tree joined with a pedigree's boxes,
// checked against an independent count of Wright's paths, and against the
// pedigree analysis where there is no library.
#include "DeepPedigrees.h"
#include "LibraryFiles.h"

#include "analysis/DeepFigures.h"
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

// A line bred brother to sister for `generations` generations: "Line A k" and
// "Line B k" are both children of "Line A k-1" and "Line B k-1"; "Line A 1"
// and "Line B 1" are the founders. A litter of "Line A n" and "Line B n" has
// every place of its n generations known: the two dogs of generation g from
// the litter each stand in 2^(g-1) of its 2^g places, 2^(g-2) on each side.
QList<QStringList> brotherSisterLine(int generations)
{
    QList<QStringList> triples;
    for (int k = 1; k <= generations; ++k)
        for (const char *side : {"A", "B"})
            triples << QStringList{QStringLiteral("Line %1 %2").arg(QLatin1String(side)).arg(k),
                                   k == 1 ? QString() : QStringLiteral("Line A %1").arg(k - 1),
                                   k == 1 ? QString() : QStringLiteral("Line B %1").arg(k - 1)};
    return triples;
}

// The COI of that litter over `generations` generations, by the rule for
// brother-sister mating, F_t = (1 + 2 F_(t-1) + F_(t-2)) / 4.
double brotherSisterCoi(int generations)
{
    double older = 0;  // the founders and their children are not inbred
    double parents = 0;
    for (int t = 3; t <= generations + 1; ++t) {
        const double f = (1 + 2 * parents + older) / 4;
        older = parents;
        parents = f;
    }
    return parents;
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

    // Without a library, over the pedigree's own generations the COI is the
    // analysis's over N generations; whatever the depth, the figure counting
    // every path is the analysis's counting the ancestors repeated dogs
    // bring, and deeper depths lie between the two.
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
        int differ = 0;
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
            double shallower = today.coi;
            for (int depth : {generations, 8, 12, int(DeepAncestry::kAllKnown)}) {
                const DeepAncestry::Result deep = DeepAncestry::analyse(record, nullptr, depth);
                const QString where = QStringLiteral("round %1, depth %2: %3 (%4) against %5 (%6)")
                                          .arg(round).arg(depth).arg(deep.coi).arg(deep.coiRepeated)
                                          .arg(today.coi).arg(today.coiRepeated);
                QVERIFY2(std::abs(deep.coiRepeated - today.coiRepeated) < 1e-12, qPrintable(where));
                if (depth == generations)
                    QVERIFY2(std::abs(deep.coi - today.coi) < 1e-12, qPrintable(where));
                else if (depth == DeepAncestry::kAllKnown)
                    QVERIFY2(std::abs(deep.coi - today.coiRepeated) < 1e-12, qPrintable(where));
                // More generations add paths and never take any away.
                QVERIFY2(deep.coi > shallower - 1e-12 && deep.coi < deep.coiRepeated + 1e-12, qPrintable(where));
                shallower = deep.coi;
                QCOMPARE(deep.fromLibrary, 0);
            }
            differ += today.coi != today.coiRepeated ? 1 : 0;
        }
        QVERIFY(differ > 0);  // pedigrees where the two figures differ were among them
    }

    // Over N generations only the paths within them count, however the
    // library joins a dog's ancestry to its boxes further out: X stands in
    // generation 2 and again further out on the dam's side, and Old is
    // common through that join only. The figure counting every path is kept
    // beside it, and the analysis window's page names it when it differs.
    void onlyPathsWithinTheDepth_data()
    {
        QTest::addColumn<int>("xOnTheDamSide");
        QTest::addColumn<double>("coi");       // over 8 generations, by hand
        QTest::addColumn<double>("repeated");  // every path
        // X: 2-5; Old: 3-7. All within eight generations.
        QTest::newRow("X in generations 2 and 5: both figures agree") << 5 << std::ldexp(1.0, -6) + std::ldexp(1.0, -9)
                                                                  << std::ldexp(1.0, -6) + std::ldexp(1.0, -9);
        // X: 2-7 within; Old: 3-9 beyond.
        QTest::newRow("X in generations 2 and 7") << 7 << std::ldexp(1.0, -8) << std::ldexp(1.0, -8) + std::ldexp(1.0, -11);
        // X: 2-8 within; Old: 3-10 beyond.
        QTest::newRow("X in generations 2 and 8") << 8 << std::ldexp(1.0, -9) << std::ldexp(1.0, -9) + std::ldexp(1.0, -12);
    }
    void onlyPathsWithinTheDepth()
    {
        QFETCH(int, xOnTheDamSide);
        QFETCH(double, coi);
        QFETCH(double, repeated);
        const QList<QStringList> triples = dogAgainFurtherOut(xOnTheDamSide);
        const FamilyTree tree = treeFrom(triples);
        LitterPaths within(triples, "S", "D", 8);
        LitterPaths every(triples, "S", "D", 0);
        QCOMPARE(within.coi(), coi);
        QCOMPARE(every.coi(), repeated);

        const DeepFigures::Figures figures = DeepFigures::analyse(litter("S", "D"), tree, 8);
        QCOMPARE(figures.result.coi, coi);
        QCOMPARE(figures.result.coiRepeated, repeated);
        const int sire = tree.find("s");
        const int dam = tree.find("d");
        QCOMPARE(DeepAncestry::litterCoi(tree, sire, dam, 8), coi);
        QCOMPARE(PairKinship(tree, 8).kin(sire, dam).coi, coi);
        // "All known" counts every path.
        QCOMPARE(DeepAncestry::analyse(litter("S", "D"), &tree, DeepAncestry::kAllKnown).coi, repeated);
        QCOMPARE(PairKinship(tree, DeepAncestry::kAllKnown).kin(sire, dam).coi, repeated);

        const QLocale english(QLocale::English, QLocale::UnitedStates);
        const PedigreeAnalysis::Page shown = DeepFigures::page(figures, english);
        QCOMPARE(shown.coi, QStringLiteral("Inbreeding coefficient (Wright's COI over 8 generations): %1")
                                .arg(PedigreeAnalysis::percent(100 * coi, english)));
        QCOMPARE(shown.coiRepeated,
                 coi == repeated ? QString()
                                 : QStringLiteral("Counting the ancestors repeated dogs bring from their other boxes: ")
                                       + PedigreeAnalysis::percent(100 * repeated, english));
    }

    // Litters of a population whose parents come from any of the three
    // generations before, so that dogs stand at several distances and are
    // inbred within and beyond the depth: the litter's COI and each
    // parent's inbreeding within the generations are the path count's, alone
    // and shared between matings.
    void withinTheDepthIsThePathCount_data()
    {
        QTest::addColumn<int>("depth");
        QTest::addColumn<quint32>("seed");
        QTest::newRow("5 generations") << 5 << 31u;
        QTest::newRow("8 generations") << 8 << 32u;
    }
    void withinTheDepthIsThePathCount()
    {
        QFETCH(int, depth);
        QFETCH(quint32, seed);
        constexpr int kLayers = 12;
        constexpr int kWidth = 8;
        const QList<QStringList> triples = mixedPopulation(kLayers, kWidth, seed);
        const FamilyTree tree = treeFrom(triples);
        const PairKinship shared(tree, depth);
        int differ = 0;
        for (int i = 0; i < 4; ++i) {
            const QString sire = mixedName(kLayers - 1 - i % 2, 2 * i);
            const QString dam = mixedName(kLayers - 1 - i / 2, 2 * i + 1);
            LitterPaths within(triples, sire, dam, depth);
            const double expected = within.coi();
            const int s = tree.find(DogDetails::nameKey(sire));
            const int d = tree.find(DogDetails::nameKey(dam));
            const DeepAncestry::LitterKinship alone = DeepAncestry::litterKin(tree, s, d, depth);
            const DeepAncestry::LitterKinship many = shared.kin(s, d);
            const QString pair = QStringLiteral("%1 x %2: %3 %4 against %5").arg(sire, dam).arg(alone.coi).arg(many.coi).arg(expected);
            QVERIFY2(std::abs(alone.coi - expected) < 1e-12 && std::abs(many.coi - expected) < 1e-12, qPrintable(pair));
            QVERIFY(std::abs(alone.sireF - within.inbreeding(sire)) < 1e-12);
            QVERIFY(std::abs(alone.damF - within.inbreeding(dam)) < 1e-12);
            QVERIFY(std::abs(many.sireF - alone.sireF) < 1e-12 && std::abs(many.damF - alone.damF) < 1e-12);
            const DeepAncestry::Result deep = DeepAncestry::analyse(litter(sire, dam), &tree, depth);
            QVERIFY(std::abs(deep.coi - expected) < 1e-12);
            differ += std::abs(deep.coiRepeated - expected) > 1e-9 ? 1 : 0;
        }
        QVERIFY(differ > 0);  // paths beyond the depth were left out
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
        QCOMPARE(deep.knownPerGeneration, (QList<double>{2, 4, 4, 8, 0, 0, 0, 0}));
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
                const DeepAncestry::LitterKinship shared = many.kin(a, b);
                const DeepAncestry::LitterKinship alone = DeepAncestry::litterKin(tree, a, b, depth);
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

    // Lines bred brother to sister for hundreds of generations: every
    // generation is reached, the counts of places and lines go far past
    // 2^63 and the common ancestors stay in order of their lines.
    void longLines_data()
    {
        QTest::addColumn<int>("bred");
        QTest::addColumn<int>("depth");
        QTest::addColumn<int>("reached");
        QTest::addColumn<QString>("mostLines");  // the first row's lines on each side, as English shows them
        QTest::newRow("12 generations, all known") << 12 << int(DeepAncestry::kAllKnown) << 12 << "1,024";
        QTest::newRow("40 generations, all known") << 40 << int(DeepAncestry::kAllKnown) << 40 << "274,877,906,944";
        QTest::newRow("40 generations, 36 of them") << 40 << 36 << 36 << "17,179,869,184";
        QTest::newRow("500 generations, all known") << 500 << int(DeepAncestry::kAllKnown) << 500 << "8.183E+149";
        QTest::newRow("1000 generations, all known")
            << 1000 << int(DeepAncestry::kAllKnown) << DeepAncestry::kMostGenerations << "2.679E+300";
        QTest::newRow("1010 generations, all known stops")
            << 1010 << int(DeepAncestry::kAllKnown) << DeepAncestry::kMostGenerations << "2.679E+300";
    }
    void longLines()
    {
        QFETCH(int, bred);
        QFETCH(int, depth);
        QFETCH(int, reached);
        QFETCH(QString, mostLines);
        const FamilyTree tree = treeFrom(brotherSisterLine(bred));
        const MemoryPedigree record =
            litter(QStringLiteral("Line A %1").arg(bred), QStringLiteral("Line B %1").arg(bred));
        const DeepFigures::Figures figures = DeepFigures::analyse(record, tree, depth);
        const DeepAncestry::Result &result = figures.result;
        QVERIFY(!result.stopped);
        QCOMPARE(result.generations, reached);
        QCOMPARE(result.completeGenerations, reached);
        QCOMPARE(result.knownPerGeneration.size(), reached);
        for (int g = 1; g <= reached; ++g)
            QCOMPARE(result.knownPerGeneration.at(g - 1), std::ldexp(1.0, g));
        QVERIFY2(std::abs(result.coi - brotherSisterCoi(reached)) < 1e-12,
                 qPrintable(QStringLiteral("%1 against %2").arg(result.coi).arg(brotherSisterCoi(reached))));

        // Generation g holds Line A and Line B of bred - g + 1, each with
        // 2^(g-2) lines from either parent: the deepest first, A before B.
        QCOMPARE(result.common.size(), 2 * (reached - 1));
        for (int i = 0; i < int(result.common.size()); ++i) {
            const DeepAncestry::CommonAncestor &ancestor = result.common.at(i);
            const int g = reached - i / 2;
            const QString name = QStringLiteral("Line %1 %2").arg(i % 2 == 0 ? "A" : "B").arg(bred - g + 1);
            QCOMPARE(ancestor.name, name);
            QCOMPARE(ancestor.sireLines, std::ldexp(1.0, g - 2));
            QCOMPARE(ancestor.damLines, std::ldexp(1.0, g - 2));
            QCOMPARE(ancestor.nearest, g);
        }

        const QString line = DeepFigures::coiLine(figures, QLocale::c());
        if (depth != DeepAncestry::kAllKnown)
            QVERIFY2(line.startsWith(QStringLiteral("Inbreeding coefficient (Wright's COI over %1 generations)")
                                         .arg(reached)),
                     qPrintable(line));
        else if (bred <= DeepAncestry::kMostGenerations)
            QVERIFY2(line.startsWith(QStringLiteral("Inbreeding coefficient (Wright's COI over all %1 known generations)")
                                         .arg(reached)),
                     qPrintable(line));
        else
            QVERIFY2(line.contains(QStringLiteral("the first %1 generations; the library knows more").arg(reached)),
                     qPrintable(line));
        QCOMPARE(result.beyondMost, bred > reached && depth == DeepAncestry::kAllKnown);
        // Counts past 2^53 shown to four figures, smaller ones in full.
        const QStringList known = DeepAncestry::completenessLine(result).split(QStringLiteral(", "));
        QCOMPARE(known.size(), reached);
        QCOMPARE(known.at(9), QStringLiteral("1024/1024"));
        if (reached >= 60)
            QCOMPARE(known.at(59), QStringLiteral("1.153e+18/1.153e+18"));
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        QCOMPARE(DeepFigures::commonRow(result.common.first(), english),
                 (QStringList{QStringLiteral("Line A %1").arg(bred - reached + 1), mostLines, mostLines,
                              english.toString(reached)}));
        QCOMPARE(DeepFigures::commonRow(result.common.last(), english),
                 (QStringList{QStringLiteral("Line B %1").arg(bred - 1), "1", "1", "2"}));
    }

    // A stop that answers true ends the work where it is asked, whichever
    // step that is, and is not asked again; one that never does changes
    // nothing, and is asked all through a long run.
    void stopEndsEarly_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("figures") << "figures";
        QTest::newRow("litter's figures") << "kin";
        QTest::newRow("litter's COI") << "coi";
    }
    void stopEndsEarly()
    {
        QFETCH(QString, entry);
        constexpr int kBred = 300;
        const FamilyTree tree = treeFrom(brotherSisterLine(kBred));
        const MemoryPedigree record =
            litter(QStringLiteral("Line A %1").arg(kBred), QStringLiteral("Line B %1").arg(kBred));
        const int sire = tree.find(QStringLiteral("line a %1").arg(kBred));
        const int dam = tree.find(QStringLiteral("line b %1").arg(kBred));
        QVERIFY(sire >= 0 && dam >= 0);
        // Runs the entry with a stop that answers true at its `at`th question
        // (never for 0): whether the result says stopped, and its COI.
        int asked = 0;
        struct Outcome {
            bool stopped = false;
            double coi = 0;
            bool empty = true;  // no generations, no common ancestors
        };
        auto run = [&](int at) {
            asked = 0;
            const std::function<bool()> stop = [&] { return ++asked == at; };
            Outcome outcome;
            if (entry == QLatin1String("figures")) {
                const DeepFigures::Figures figures = DeepFigures::analyse(record, tree, DeepAncestry::kAllKnown, stop);
                outcome.stopped = figures.result.stopped;
                outcome.coi = figures.result.coi;
                outcome.empty = figures.result.common.isEmpty() && figures.result.generations == 0;
            } else if (entry == QLatin1String("kin")) {
                const DeepAncestry::LitterKinship kin = DeepAncestry::litterKin(tree, sire, dam, DeepAncestry::kAllKnown, stop);
                outcome.stopped = kin.stopped;
                outcome.coi = kin.coi;
            } else {
                outcome.coi = DeepAncestry::litterCoi(tree, sire, dam, DeepAncestry::kAllKnown, stop);
                outcome.stopped = outcome.coi == 0;
            }
            return outcome;
        };
        const Outcome whole = run(0);
        QVERIFY(!whole.stopped);
        QVERIFY(std::abs(whole.coi - brotherSisterCoi(kBred)) < 1e-12);
        QVERIFY(entry != QLatin1String("figures") || !whole.empty);
        const int questions = asked;
        QVERIFY2(questions >= 20, qPrintable(QString::number(questions)));  // asked all through, not once
        for (int at : {1, 2, questions / 2, questions - 1, questions}) {
            const Outcome cut = run(at);
            QVERIFY2(cut.stopped, qPrintable(QString::number(at)));
            QCOMPARE(asked, at);
            QCOMPARE(cut.coi, 0.0);
            QVERIFY(cut.empty);
        }
    }
};

QTEST_GUILESS_MAIN(TestDeepAncestry)
#include "tst_deepancestry.moc"
