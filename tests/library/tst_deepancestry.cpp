// Deep ancestry: the library's family tree joined with a pedigree's boxes,
// checked against an independent count of Wright's paths, and against the
// pedigree analysis where there is no library.
#include "LibraryFiles.h"

#include "analysis/PedigreeAnalysis.h"
#include "library/DeepAncestry.h"
#include "library/FamilyTree.h"

#include <QRandomGenerator>
#include <QTest>

#include <cmath>
#include <map>
#include <set>

namespace {

// A library given as (dog, sire, dam) triples, one file a dog naming its
// parents; "" is unknown.
FamilyTree treeFrom(const QList<QStringList> &triples)
{
    QList<LibraryIndex::FileEntry> files;
    for (const QStringList &t : triples) {
        LibraryIndex::FileEntry file;
        file.stamp.path = QStringLiteral("/lib/") + t.at(0) + QStringLiteral(".ped");
        file.dogs.append({t.at(0), {}, -1, -1});
        for (int k = 1; k <= 2; ++k)
            if (!t.at(k).isEmpty()) {
                (k == 1 ? file.dogs[0].sire : file.dogs[0].dam) = int(file.dogs.size());
                file.dogs.append({t.at(k), {}, -1, -1});
            }
        files << file;
    }
    return FamilyTree(files);
}

// A closed population bred in discrete generations: `layers` generations of
// `width` dogs (half sires, half dams), founders first; every other dog has a
// random sire and dam of the generation before.
struct Population {
    QList<QStringList> triples;
    QStringList lastSires;
    QStringList lastDams;
};
Population closedPopulation(int layers, int width, quint32 seed)
{
    QRandomGenerator random(seed);
    Population population;
    QStringList previous;
    for (int layer = 0; layer < layers; ++layer) {
        QStringList current;
        for (int i = 0; i < width; ++i) {
            const QString name = QStringLiteral("G%1 D%2").arg(layer).arg(i);
            QString sire;
            QString dam;
            if (layer > 0) {
                sire = previous.at(2 * int(random.bounded(width / 2)));
                dam = previous.at(2 * int(random.bounded(width / 2)) + 1);
            }
            population.triples << QStringList{name, sire, dam};
            current << name;
        }
        previous = current;
    }
    for (int i = 0; i < width; i += 2) {
        population.lastSires << previous.at(i);
        population.lastDams << previous.at(i + 1);
    }
    return population;
}

// Wright's formula, path by path: over every common ancestor A and every
// pair of lines from the sire and from the dam up to A that share no dog but
// A, within `depth` generations (the parents are generation 1),
// (1/2)^(n1 + n2 + 1) (1 + F_A), with n1, n2 the steps of the two lines and
// F_A counted the same way over A's own ancestry within what is left.
class PathCount
{
public:
    explicit PathCount(const QList<QStringList> &triples)
    {
        for (const QStringList &t : triples)
            m_parents[t.at(0)] = {t.at(1), t.at(2)};
    }

    double coi(const QString &sire, const QString &dam, int depth)
    {
        if (sire.isEmpty() || dam.isEmpty() || depth < 1)
            return 0;
        const auto key = std::make_tuple(sire, dam, depth);
        const auto known = m_memo.find(key);
        if (known != m_memo.end())
            return known->second;
        std::map<QString, std::vector<std::vector<QString>>> fromSire;
        std::map<QString, std::vector<std::vector<QString>>> fromDam;
        std::vector<QString> line;
        lines(sire, depth, line, fromSire);
        lines(dam, depth, line, fromDam);
        double sum = 0;
        for (const auto &[ancestor, sireLines] : fromSire) {
            const auto damLines = fromDam.find(ancestor);
            if (damLines == fromDam.end())
                continue;
            for (const auto &a : sireLines)
                for (const auto &b : damLines->second) {
                    if (!disjoint(a, b))
                        continue;
                    const int n1 = int(a.size()) - 1;
                    const int n2 = int(b.size()) - 1;
                    // A stands in generation n1 + 1; its parents in n1 + 2.
                    const int left = depth - std::max(n1, n2) - 1;
                    const auto &p = m_parents[ancestor];
                    sum += std::pow(0.5, n1 + n2 + 1) * (1 + coi(p.first, p.second, left));
                }
        }
        m_memo[key] = sum;
        return sum;
    }

private:
    // Every line from dog upwards within depth generations, by the dog it ends at.
    void lines(const QString &dog, int depth, std::vector<QString> &line,
               std::map<QString, std::vector<std::vector<QString>>> &into)
    {
        if (dog.isEmpty() || depth < 1)
            return;
        line.push_back(dog);
        into[dog].push_back(line);
        const auto parents = m_parents.find(dog);
        if (parents != m_parents.end()) {
            lines(parents->second.first, depth - 1, line, into);
            lines(parents->second.second, depth - 1, line, into);
        }
        line.pop_back();
    }

    static bool disjoint(const std::vector<QString> &a, const std::vector<QString> &b)
    {
        const std::set<QString> inA(a.begin(), a.end() - 1);
        for (size_t i = 0; i + 1 < b.size(); ++i)
            if (inA.count(b[i]))
                return false;
        return true;
    }

    std::map<QString, std::pair<QString, QString>> m_parents;
    std::map<std::tuple<QString, QString, int>, double> m_memo;
};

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
};

QTEST_GUILESS_MAIN(TestDeepAncestry)
#include "tst_deepancestry.moc"
