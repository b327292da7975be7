// The mating planner's figures, window-free: sires and dams from the
// library, and each mating's COI, relationship, different ancestors and
// verdict on small families worked out by hand.
#include "PlannerLibrary.h"
#include "library/DeepPedigrees.h"

#include "analysis/BreedingRules.h"
#include "analysis/MatingPlan.h"
#include "analysis/PedigreeAnalysis.h"
#include "analysis/TrialMating.h"
#include "library/DeepAncestry.h"
#include "library/PairKinship.h"


#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class TestMatingPlan : public QObject
{
    Q_OBJECT

    // Founders Abe (dog) and Bea (bitch) have Sam and Sue; Cid and Bea have
    // Hal. Zed heads two lines six steps long that meet in Lou x Liv's litter.
    static void writeFamily(const QString &folder)
    {
        writeDog(folder, QStringLiteral("Sam"), QStringLiteral("Abe"), QStringLiteral("Bea"), {"Dog.Sex=Dog"});
        writeDog(folder, QStringLiteral("Sue"), QStringLiteral("Abe"), QStringLiteral("Bea"), {"Dog.Sex=Bitch"});
        writeDog(folder, QStringLiteral("Hal"), QStringLiteral("Cid"), QStringLiteral("Bea"), {"Dog.Sex=Bitch"});
        writeDog(folder, QStringLiteral("Xia"), QString(), QString(), {"Dog.Sex=Bitch"});
        QString sireLine = QStringLiteral("Zed");
        QString damLine = QStringLiteral("Zed");
        for (int step = 1; step <= 5; ++step) {
            const QString male = QStringLiteral("Lm%1").arg(step);
            const QString female = QStringLiteral("Lf%1").arg(step);
            writeDog(folder, male, sireLine, QString());
            writeDog(folder, female, QString(), damLine);
            sireLine = male;
            damLine = female;
        }
        writeDog(folder, QStringLiteral("Lou"), sireLine, QString(), {"Dog.Sex=Dog"});
        writeDog(folder, QStringLiteral("Liv"), QString(), damLine, {"Dog.Sex=Bitch"});
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // Dog.Sex decides, else the place the dog stands in; a dog stated both
    // ways, standing both ways or neither is in both lists with "?".
    void siresAndDams()
    {
        QTemporaryDir dir;
        const QString folder = dir.path();
        writeDog(folder, QStringLiteral("Sam"), QStringLiteral("Abe"), QStringLiteral("Bea"), {"Dog.Sex=Dog"});
        writeDog(folder, QStringLiteral("Sue"), QStringLiteral("Odd"), QStringLiteral("Bea"), {"Dog.Sex=bitch"});
        writeDog(folder, QStringLiteral("Kim"), QStringLiteral("Abe"), QStringLiteral("Odd"));
        writeDog(folder, QStringLiteral("Con"), QStringLiteral("Abe"), QStringLiteral("Bea"), {"Dog.Sex=Bitch"});
        writeDog(folder, QStringLiteral("Pip"), QStringLiteral("Con"), QStringLiteral("Kim"));
        // Two files of one dog that disagree about its sex.
        writeDog(folder, QStringLiteral("Two"), QString(), QString(), {"Dog.Sex=Dog"});
        QVERIFY(QDir(folder).mkdir(QStringLiteral("sub")));
        writeAll(dir.filePath(QStringLiteral("sub/Two again.ped")),
                 "[Other]\r\nHeader=Two\r\n[Details]\r\nDog.Sex=Bitch\r\n");
        const auto snapshot = libraryOf(folder);
        const MatingPlan::Candidates split = MatingPlan::candidates(*snapshot);
        QStringList sires;
        QStringList dams;
        for (const MatingPlan::Candidate &c : split.sires)
            sires << c.text();
        for (const MatingPlan::Candidate &c : split.dams)
            dams << c.text();
        // Con is a bitch by its file though Pip's file has it as sire.
        QCOMPARE(sires, QStringList({"Abe", "Odd ?", "Pip ?", "Sam", "Two ?"}));
        QCOMPARE(dams, QStringList({"Bea", "Con", "Kim", "Odd ?", "Pip ?", "Sue", "Two ?"}));
    }

    void figures_data()
    {
        QTest::addColumn<QString>("sire");
        QTest::addColumn<QString>("dam");
        QTest::addColumn<int>("depth");
        QTest::addColumn<double>("coi");
        QTest::addColumn<double>("relationship");
        QTest::addColumn<int>("different");
        // Full sibs: F = 1/4, R = 1/2; half sibs 1/8 and 1/4.
        QTest::newRow("full brother x sister") << "Sam" << "Sue" << 5 << 0.25 << 0.5 << 4;
        QTest::newRow("half brother x sister") << "Sam" << "Hal" << 5 << 0.125 << 0.25 << 5;
        QTest::newRow("unrelated") << "Sam" << "Xia" << 5 << 0.0 << 0.0 << 4;
        QTest::newRow("at 12 generations") << "Sam" << "Sue" << 12 << 0.25 << 0.5 << 4;
        // Zed stands in generation 7 on both sides: (1/2)^13 from 7 on.
        QTest::newRow("distant common ancestor, 5 generations") << "Lou" << "Liv" << 5 << 0.0 << 0.0 << 10;
        QTest::newRow("distant common ancestor, 8 generations")
            << "Lou" << "Liv" << 8 << 1.0 / 8192 << 1.0 / 4096 << 10;
        QTest::newRow("distant common ancestor, all known")
            << "Lou" << "Liv" << int(DeepAncestry::kAllKnown) << 1.0 / 8192 << 1.0 / 4096 << 10;
    }
    void figures()
    {
        QFETCH(QString, sire);
        QFETCH(QString, dam);
        QFETCH(int, depth);
        QFETCH(double, coi);
        QFETCH(double, relationship);
        QFETCH(int, different);
        QTemporaryDir dir;
        writeFamily(dir.path());
        const auto snapshot = libraryOf(dir.path());
        const MatingPlan::Parent s = MatingPlan::parentOf(*snapshot, dogNamed(*snapshot, sire));
        const MatingPlan::Parent d = MatingPlan::parentOf(*snapshot, dogNamed(*snapshot, dam));
        const MatingPlan::Mating mating =
            MatingPlan::rateMating(s, d, PairKinship(snapshot->tree, depth).kin(s.dog, d.dog), BreedingRuleChoice());
        QCOMPARE(mating.sireName, sire);
        QCOMPARE(mating.damName, dam);
        QCOMPARE(mating.coi, coi);
        QCOMPARE(mating.relationship, relationship);
        QCOMPARE(mating.different, different);
        QCOMPARE(mating.verdict, QStringLiteral("No breeding rules chosen (Preferences > Breeding Rules)"));
    }

    // The planner's COI column counts only the paths within its generations,
    // as the analysis of the same trial litter does: X stands in generation 2
    // and again further out on the dam's side, and Old is common through that
    // join only (see dogAgainFurtherOut).
    void coiColumnOverTheGenerations_data()
    {
        QTest::addColumn<int>("depth");
        QTest::addColumn<int>("xOnTheDamSide");
        QTest::addColumn<bool>("differ");  // the figure counting every path is another
        QTest::newRow("5 generations, X in 2 and 5") << 5 << 5 << true;
        QTest::newRow("5 generations, X in 2 and 3") << 5 << 3 << false;
        QTest::newRow("8 generations, X in 2 and 5") << 8 << 5 << false;
        QTest::newRow("8 generations, X in 2 and 7") << 8 << 7 << true;
        QTest::newRow("8 generations, X in 2 and 8") << 8 << 8 << true;
    }
    void coiColumnOverTheGenerations()
    {
        QFETCH(int, depth);
        QFETCH(int, xOnTheDamSide);
        QFETCH(bool, differ);
        QTemporaryDir dir;
        const QList<QStringList> triples = dogAgainFurtherOut(xOnTheDamSide);
        for (const QStringList &dog : triples)
            writeDog(dir.path(), dog.at(0), dog.at(1), dog.at(2));
        const auto snapshot = libraryOf(dir.path());
        const int sire = dogNamed(*snapshot, "S");
        const int dam = dogNamed(*snapshot, "D");
        MatingPlan::Run run;
        QList<MatingPlan::Mating> found;
        connect(&run, &MatingPlan::Run::matings, this, [&](const QList<MatingPlan::Mating> &m) { found << m; });
        QSignalSpy finished(&run, &MatingPlan::Run::finished);
        run.start(snapshot, {{sire, dam}}, depth, BreedingRuleChoice());
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(found.size(), 1);
        MatingPlan::TableModel table;
        table.append(found);
        const QModelIndex cell = table.index(0, MatingPlan::TableModel::CoiColumn);

        LitterPaths within(triples, "S", "D", depth);
        const double expected = within.coi();
        QVERIFY(expected > 0);
        QVERIFY2(std::abs(found.first().coi - expected) < 1e-15,
                 qPrintable(QStringLiteral("%1 against %2").arg(found.first().coi).arg(expected)));
        QCOMPARE(table.data(cell, MatingPlan::TableModel::SortRole).toDouble(), found.first().coi);
        QCOMPARE(table.data(cell).toString(), PedigreeAnalysis::percent(100 * expected));
        LitterPaths every(triples, "S", "D", 0);
        QCOMPARE(std::abs(every.coi() - expected) > 1e-15, differ);

        // The trial litter of the two, analysed: the same COI over five
        // generations, and its repeated dogs' figure is the other.
        const MatingPlan::Parent s = MatingPlan::parentOf(*snapshot, sire);
        const MatingPlan::Parent d = MatingPlan::parentOf(*snapshot, dam);
        MemoryPedigree litter;
        TrialMating::fill(s.record, d.record, s.name, d.name, litter);
        const PedigreeAnalysis::Result analysed = PedigreeAnalysis::analyse(litter);
        if (depth == 5) {
            QCOMPARE(analysed.coi, found.first().coi);
            QCOMPARE(analysed.coiRepeated, every.coi());
        }
    }

    // The rules judge the litter's five generations as the analysis does.
    void verdicts_data()
    {
        QTest::addColumn<QString>("dam");
        QTest::addColumn<int>("ruleSet");
        QTest::addColumn<double>("coiLimit");
        QTest::addColumn<QString>("verdict");
        QTest::newRow("over the breeder's limit") << "Sue" << int(BreedingRules::Custom) << 10.0
                                                  << "Breaks: COI under 10.00% \u2014 the COI is 25.00% (boxes filled: 6 of 62)";
        QTest::newRow("under it") << "Xia" << int(BreedingRules::Custom) << 10.0 << "OK";
        QTest::newRow("Norway, unrelated") << "Xia" << int(BreedingRules::Norway) << 0.0 << "OK";
        QTest::newRow("Sweden, half sibs")
            << "Hal" << int(BreedingRules::Sweden) << 0.0
            << "Breaks: litter COI at most 6.25% over five generations \u2014 the COI is 12.50%, against the "
               "recommendation (boxes filled: 6 of 62)";
    }
    void verdicts()
    {
        QFETCH(QString, dam);
        QFETCH(int, ruleSet);
        QFETCH(double, coiLimit);
        QFETCH(QString, verdict);
        QTemporaryDir dir;
        writeFamily(dir.path());
        const auto snapshot = libraryOf(dir.path());
        BreedingRuleChoice rules;
        rules.ruleSet = ruleSet;
        rules.coiLimit = coiLimit;
        const MatingPlan::Parent sam = MatingPlan::parentOf(*snapshot, dogNamed(*snapshot, "Sam"));
        const MatingPlan::Parent other = MatingPlan::parentOf(*snapshot, dogNamed(*snapshot, dam));
        const MatingPlan::Mating mating =
            MatingPlan::rateMating(sam, other, PairKinship(snapshot->tree, 5).kin(sam.dog, other.dog), rules);
        QCOMPARE(mating.verdict, verdict);
        QVERIFY(!mating.rules.isEmpty());
    }

    // A library dog's pedigree: its ancestors in their boxes to five
    // generations, their facts moved with them.
    void libraryPedigree()
    {
        QTemporaryDir dir;
        writeFamily(dir.path());
        writeDog(dir.path(), QStringLiteral("Lm1"), QStringLiteral("Zed"), QString(),
                 {"SireP1.Name=Zed", "SireP1.Registration=Z-1", "Dog.Born=2015"});
        const auto snapshot = libraryOf(dir.path());
        const MatingPlan::Parent lou = MatingPlan::parentOf(*snapshot, dogNamed(*snapshot, QStringLiteral("Lou")));
        QCOMPARE(lou.record.text(SlotId()), QStringLiteral("Lou"));
        QCOMPARE(lou.record.slot(QStringLiteral("SireP1")), QStringLiteral("Lm5"));
        QCOMPARE(lou.record.slot(QStringLiteral("SireGGGGP1")), QStringLiteral("Lm1"));
        QCOMPARE(lou.details.bySlot.value(QStringLiteral("SireGGGGP1")).born, QStringLiteral("2015"));
        QCOMPARE(lou.record.slot(QStringLiteral("DamP1")), QString());
        QCOMPARE(lou.record.generations(), 5);
        int named = 0;
        for (const SlotId &slot : SlotId::all())
            named += lou.record.text(slot).isEmpty() ? 0 : 1;
        QCOMPARE(named, 6);  // Lou and five of his sire line; Zed is a sixth generation
        const MatingPlan::Parent lm1 = MatingPlan::parentOf(*snapshot, dogNamed(*snapshot, QStringLiteral("Lm1")));
        QCOMPARE(lm1.details.own.facts.born, QStringLiteral("2015"));
        QCOMPARE(lm1.details.bySlot.value(QStringLiteral("SireP1")).registration, QStringLiteral("Z-1"));
    }

    // A run's figures are each pair's worked out alone: the litter's COI,
    // the parents' relationship one generation less deep, and the rules on
    // the litter's own five-generation analysis. The population breeds across
    // generations, so dogs stand at different generations on the two sides
    // and the depth cuts their lines at different places.
    void runEqualsEachPairAlone_data()
    {
        QTest::addColumn<int>("depth");
        QTest::newRow("5 generations") << 5;
        QTest::newRow("8 generations") << 8;
        QTest::newRow("10 generations") << 10;
        QTest::newRow("12 generations") << 12;
        QTest::newRow("all known") << int(DeepAncestry::kAllKnown);
    }
    void runEqualsEachPairAlone()
    {
        QFETCH(int, depth);
        QTemporaryDir dir;
        constexpr int kLayers = 15;
        constexpr int kWidth = 10;
        const auto name = mixedName;
        for (const QStringList &dog : mixedPopulation(kLayers, kWidth, 23))
            writeDog(dir.path(), dog.at(0), dog.at(1), dog.at(2));
        const auto snapshot = libraryOf(dir.path());
        QList<int> sires;
        QList<int> dams;
        for (int i = 0; i < kWidth / 2; ++i) {
            sires << dogNamed(*snapshot, name(kLayers - 1 - i % 2, 2 * i));
            dams << dogNamed(*snapshot, name(kLayers - 1 - i % 3, 2 * i + 1));
        }
        QVERIFY(!sires.contains(-1) && !dams.contains(-1));
        BreedingRuleChoice rules;
        rules.ruleSet = BreedingRules::Custom;
        rules.coiLimit = 12.5;
        rules.avkFloor = 85;
        rules.closest = 3;

        MatingPlan::Run run;
        QList<MatingPlan::Mating> found;
        connect(&run, &MatingPlan::Run::matings, this, [&](const QList<MatingPlan::Mating> &m) { found << m; });
        QSignalSpy finished(&run, &MatingPlan::Run::finished);
        run.start(snapshot, MatingPlan::allPairs(sires, dams), depth, rules);
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(found.size(), sires.size() * dams.size());

        const int ownDepth = depth == DeepAncestry::kAllKnown ? DeepAncestry::kMostGenerations - 1 : depth - 1;
        QSet<QString> verdicts;
        double highest = 0;
        for (const MatingPlan::Mating &m : found) {
            const QString pair = m.sireName + QStringLiteral(" x ") + m.damName;
            const double coi = DeepAncestry::litterCoi(snapshot->tree, m.sire, m.dam, depth);
            const double r = DeepAncestry::relationship(snapshot->tree, m.sire, m.dam, ownDepth);
            QVERIFY2(m.coi == coi, qPrintable(pair + QStringLiteral(": COI %1 against %2").arg(m.coi).arg(coi)));
            QVERIFY2(m.relationship == r, qPrintable(pair + QStringLiteral(": R %1 against %2").arg(m.relationship).arg(r)));
            const MatingPlan::Parent s = MatingPlan::parentOf(*snapshot, m.sire);
            const MatingPlan::Parent d = MatingPlan::parentOf(*snapshot, m.dam);
            MemoryPedigree litter;
            TrialMating::fill(s.record, d.record, s.name, d.name, litter);
            const PedigreeDetails details =
                TrialMating::details({s.record, s.details}, {d.record, d.details}, s.name, d.name);
            const PedigreeAnalysis::Result analysed = PedigreeAnalysis::analyse(litter, details.bySlot);
            QCOMPARE(m.different, analysed.different);
            QCOMPARE(m.rules, BreedingRules::check(rules, litter, analysed));
            verdicts.insert(m.verdict);
            highest = std::max(highest, m.coi);
        }
        // Inbred litters, and rules both kept and broken: the comparison means something.
        QVERIFY(highest > 0);
        QVERIFY(verdicts.size() > 1);
    }

    // A run hands over every mating once; a new start drops the run before.
    void runs()
    {
        QTemporaryDir dir;
        writeFamily(dir.path());
        const auto snapshot = libraryOf(dir.path());
        const QList<int> sires = {dogNamed(*snapshot, "Sam"), dogNamed(*snapshot, "Lou")};
        const QList<int> dams = {dogNamed(*snapshot, "Sue"), dogNamed(*snapshot, "Hal"), dogNamed(*snapshot, "Liv")};
        using Pairs = QList<QPair<int, int>>;
        QCOMPARE(MatingPlan::allPairs({1, 2}, {2, 3}), Pairs({{1, 2}, {1, 3}, {2, 3}}));
        MatingPlan::Run run;
        QList<MatingPlan::Mating> found;
        connect(&run, &MatingPlan::Run::matings, this, [&](const QList<MatingPlan::Mating> &m) { found << m; });
        QSignalSpy progress(&run, &MatingPlan::Run::progress);
        QSignalSpy finished(&run, &MatingPlan::Run::finished);
        run.start(snapshot, MatingPlan::allPairs(sires, dams), 5, BreedingRuleChoice());
        run.start(snapshot, MatingPlan::allPairs(sires, dams), 8, BreedingRuleChoice());
        QTRY_COMPARE(finished.size(), 1);
        QVERIFY(!run.isRunning());
        QCOMPARE(found.size(), 6);
        QSet<QPair<int, int>> pairs;
        for (const MatingPlan::Mating &m : found) {
            pairs.insert({m.sire, m.dam});
            if (m.sireName == QLatin1String("Lou") && m.damName == QLatin1String("Liv"))
                QCOMPARE(m.coi, 1.0 / 8192);  // the second run's depth
        }
        QCOMPARE(pairs.size(), 6);
        QCOMPARE(progress.last(), QVariantList({6, 6}));

        // The table sorts numbers as numbers, and keeps Qt's model rules
        // while rows come in and go.
        MatingPlan::TableModel table;
        QAbstractItemModelTester tester(&table, QAbstractItemModelTester::FailureReportingMode::QtTest);
        table.append(found.mid(0, 2));
        table.append({});
        table.append(found.mid(2));
        QCOMPARE(table.rowCount(), 6);
        const QModelIndex coi = table.index(0, MatingPlan::TableModel::CoiColumn);
        QVERIFY(coi.data().toString().endsWith(QLatin1Char('%')));
        QCOMPARE(coi.data(MatingPlan::TableModel::SortRole).toDouble(), found.first().coi);
        QCOMPARE(table.headerData(MatingPlan::TableModel::DifferentColumn, Qt::Horizontal).toString(),
                 QStringLiteral("Different ancestors (5 gen.)"));
        table.clear();
        QCOMPARE(table.rowCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestMatingPlan)
#include "tst_matingplan.moc"
