// The breeding figures of a pedigree: COI, shares, ancestors, blood, names
// to check and highlighting, on pedigrees held in memory.
#include "AnalysisFixtures.h"
#include "analysis/PedigreeAnalysis.h"

#include <QSet>
#include <QTest>
#include <algorithm>
#include <cmath>

using namespace PedigreeAnalysis;

namespace {

const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

double shareSum(const Result &result)
{
    double sum = 0;
    for (const CommonAncestor &ancestor : result.common)
        sum += ancestor.share;
    return sum;
}

// Wright's term for each listed path, added up: (1/2)^(a+b-1) * (1 + F).
double pathShareSum(const CommonAncestor &ancestor)
{
    double sum = 0;
    for (const WrightPaths &paths : ancestor.paths)
        sum += double(paths.count) * std::pow(0.5, paths.sire + paths.dam - 1) * (1 + ancestor.inbreeding);
    return sum;
}

// An sRGB channel (0..1) as linear light.
double linear(double c)
{
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Relative luminance of an sRGB colour.
double luminance(const QColor &colour)
{
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

struct Lab {
    double l, a, b;
};

// CIELAB under D65, from sRGB.
Lab toLab(const QColor &colour)
{
    const double r = linear(colour.redF());
    const double g = linear(colour.greenF());
    const double b = linear(colour.blueF());
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    const auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// The CIEDE2000 colour difference, after Sharma, Wu and Dalal (2005).
double ciede2000(const Lab &one, const Lab &two)
{
    const double pi = std::acos(-1.0);
    const auto radians = [pi](double degrees) { return degrees * pi / 180; };
    const auto pow7 = [](double v) { return std::pow(v, 7); };
    const double meanC = (std::hypot(one.a, one.b) + std::hypot(two.a, two.b)) / 2;
    const double g = 0.5 * (1 - std::sqrt(pow7(meanC) / (pow7(meanC) + pow7(25))));
    const double a1 = (1 + g) * one.a;
    const double a2 = (1 + g) * two.a;
    const double c1 = std::hypot(a1, one.b);
    const double c2 = std::hypot(a2, two.b);
    const auto hue = [pi](double b, double a) {
        if (a == 0 && b == 0)
            return 0.0;
        const double h = std::atan2(b, a) * 180 / pi;
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(one.b, a1);
    const double h2 = hue(two.b, a2);
    double dh = 0;
    if (c1 * c2 != 0) {
        dh = h2 - h1;
        if (dh > 180)
            dh -= 360;
        else if (dh < -180)
            dh += 360;
    }
    const double dL = two.l - one.l;
    const double dC = c2 - c1;
    const double dH = 2 * std::sqrt(c1 * c2) * std::sin(radians(dh / 2));
    const double meanL = (one.l + two.l) / 2;
    const double meanCp = (c1 + c2) / 2;
    double meanH = h1 + h2;
    if (c1 * c2 != 0) {
        if (std::abs(h1 - h2) <= 180)
            meanH = (h1 + h2) / 2;
        else
            meanH = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(radians(meanH - 30)) + 0.24 * std::cos(radians(2 * meanH))
                     + 0.32 * std::cos(radians(3 * meanH + 6)) - 0.20 * std::cos(radians(4 * meanH - 63));
    const double dTheta = 30 * std::exp(-std::pow((meanH - 275) / 25, 2));
    const double rc = 2 * std::sqrt(pow7(meanCp) / (pow7(meanCp) + pow7(25)));
    const double sl = 1 + 0.015 * std::pow(meanL - 50, 2) / std::sqrt(20 + std::pow(meanL - 50, 2));
    const double sc = 1 + 0.045 * meanCp;
    const double sh = 1 + 0.015 * meanCp * t;
    const double rt = -std::sin(radians(2 * dTheta)) * rc;
    return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2)
                     + rt * (dC / sc) * (dH / sh));
}

// The figures-only analysis gives the figures the whole analysis gives.
void compareFigures(const Result &figuresOnly, const Result &whole)
{
    QCOMPARE(figuresOnly.generations, whole.generations);
    QCOMPARE(figuresOnly.coi, whole.coi);
    QCOMPARE(figuresOnly.coiRepeated, whole.coiRepeated);
    QCOMPARE(figuresOnly.different, whole.different);
    QCOMPARE(figuresOnly.filled, whole.filled);
    QCOMPARE(figuresOnly.places, whole.places);
    QCOMPARE(figuresOnly.completeGenerations, whole.completeGenerations);
    QCOMPARE(figuresOnly.knownPerGeneration, whole.knownPerGeneration);
}

// Wright's path rule counted afresh from the boxes: every chain of
// ancestors from the sire and from the dam to a common dog, the two chains
// sharing no other dog. A dog's parents are read from any of its boxes
// outside the last column in use that names one (all such boxes agree in
// these pedigrees), so a dog
// that stands again further out brings them along. Over N generations a
// chain reaches at most generation N (the parents are generation 1), and a
// common ancestor's own chains at most generation N counted from the nearest
// generation it stands in; without a limit every chain counts.
class PathCount
{
public:
    explicit PathCount(const PedigreeRecord &record, int most = 0) : m_most(most)
    {
        const int generations = record.generations();
        for (const QString &side : {QStringLiteral("Sire"), QStringLiteral("Dam")})
            for (int g = 1; g < generations; ++g)
                for (int i = 1; i <= Slots::slotsInGeneration(g); ++i) {
                    const QString dog = boxKey(record.slot(Slots::name(side, g, i)));
                    const QPair<QString, QString> parents{boxKey(record.slot(Slots::name(side, g + 1, 2 * i - 1))),
                                                          boxKey(record.slot(Slots::name(side, g + 1, 2 * i)))};
                    if (!dog.isEmpty() && (!parents.first.isEmpty() || !parents.second.isEmpty()))
                        m_parents[dog] = parents;
                }
        m_sire = boxKey(record.slot(QStringLiteral("SireP1")));
        m_dam = boxKey(record.slot(QStringLiteral("DamP1")));
        QList<QStringList> all;
        chains(m_sire, {}, all, 0);
        chains(m_dam, {}, all, 0);
        for (const QStringList &chain : all)
            if (!m_nearest.contains(chain.last()) || m_nearest.value(chain.last()) > chain.size())
                m_nearest[chain.last()] = int(chain.size());
    }

    // Wright's terms of the pedigree's dog, by common ancestor.
    QHash<QString, double> shares() { return terms(m_sire, m_dam, m_most, &m_lengths); }
    // After shares(): each common ancestor's paths as "a-b", the generations
    // it stands in on the sire's and the dam's side.
    const QHash<QString, QList<QPair<int, int>>> &pathLengths() const { return m_lengths; }
    // How many chains lead from the sire (the dam) up to each dog.
    QHash<QString, int> timesOnSide(bool sire) const
    {
        QList<QStringList> up;
        chains(sire ? m_sire : m_dam, {}, up, m_most);
        QHash<QString, int> times;
        for (const QStringList &chain : up)
            ++times[chain.last()];
        return times;
    }

private:
    // Chains of at most `most` dogs (0: any length).
    void chains(const QString &dog, QStringList chain, QList<QStringList> &out, int most) const
    {
        if (dog.isEmpty() || (most > 0 && chain.size() >= most))
            return;
        chain << dog;
        out << chain;
        const auto parents = m_parents.value(dog);
        chains(parents.first, chain, out, most);
        chains(parents.second, chain, out, most);
    }

    QHash<QString, double> terms(const QString &sire, const QString &dam, int most,
                                 QHash<QString, QList<QPair<int, int>>> *lengths = nullptr)
    {
        QHash<QString, double> byAncestor;
        if (most < 0)
            return byAncestor;
        QList<QStringList> up;
        QList<QStringList> down;
        chains(sire, {}, up, most);
        chains(dam, {}, down, most);
        for (const QStringList &a : up)
            for (const QStringList &b : down) {
                if (a.last() != b.last())
                    continue;
                const QSet<QString> shared = QSet<QString>(a.begin(), a.end()) & QSet<QString>(b.begin(), b.end());
                if (shared.size() != 1)
                    continue;
                const auto parents = m_parents.value(a.last());
                if (lengths)
                    (*lengths)[a.last()] << qMakePair(int(a.size()), int(b.size()));
                // Its parents' chains reach from the generation after its nearest.
                const int further = m_most == 0 ? 0 : m_most - m_nearest.value(a.last());
                const double f = m_most > 0 && further <= 0 ? 0 : sum(terms(parents.first, parents.second, further));
                byAncestor[a.last()] += std::pow(0.5, double(a.size() + b.size() - 1)) * (1 + f);
            }
        return byAncestor;
    }

public:
    static double sum(const QHash<QString, double> &parts)
    {
        double total = 0;
        for (double part : parts)
            total += part;
        return total;
    }

private:
    int m_most;  // the longest chain counted; 0 any
    QHash<QString, QPair<QString, QString>> m_parents;
    QHash<QString, int> m_nearest;  // each dog's nearest generation
    QHash<QString, QList<QPair<int, int>>> m_lengths;
    QString m_sire;
    QString m_dam;
};

// The same pedigree with every name typed another way: champion marks,
// other letter case, extra blanks, titles before and after the name.
MemoryPedigree retyped(const PedigreeRecord &record)
{
    MemoryPedigree copy;
    copy.setGenerations(record.generations());
    int n = 0;
    for (const QString &slot : Slots::recordOrder()) {
        QString text = record.slot(slot);
        if (!text.isEmpty() && slot != Slots::Header) {
            switch (n++ % 4) {
            case 0: text = QStringLiteral("<CHAMP>") + text.toUpper() + QStringLiteral("</champ>"); break;
            case 1:
                text = QStringLiteral("  ") + text.replace(QLatin1Char(' '), QStringLiteral("   ")) + QLatin1Char(' ');
                break;
            case 2: text = QStringLiteral("<b>") + text.toLower() + QStringLiteral("</b>"); break;
            default: text = QStringLiteral("Int. Ch. JW ") + text + QStringLiteral(" CD"); break;
            }
        }
        copy.setSlot(slot, text);
    }
    return copy;
}

MemoryPedigree swapped(const PedigreeRecord &record)
{
    MemoryPedigree copy;
    copy.setGenerations(record.generations());
    const QStringList sire = Slots::sideNames(QStringLiteral("Sire"));
    const QStringList dam = Slots::sideNames(QStringLiteral("Dam"));
    for (qsizetype i = 0; i < sire.size(); ++i) {
        copy.setSlot(sire.at(i), record.slot(dam.at(i)));
        copy.setSlot(dam.at(i), record.slot(sire.at(i)));
    }
    return copy;
}

MemoryPedigree withSlots(int generations, const QStringList &slotsAndNames)
{
    MemoryPedigree record;
    record.setGenerations(generations);
    for (qsizetype i = 0; i + 1 < slotsAndNames.size(); i += 2)
        record.setSlot(slotsAndNames.at(i), slotsAndNames.at(i + 1));
    return record;
}

}

class TestPedigreeAnalysis : public QObject
{
    Q_OBJECT

private slots:
    void publishedValues_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("sire");
        QTest::addColumn<QString>("dam");
        QTest::addColumn<int>("generations");
        QTest::addColumn<double>("coi");
        QTest::addColumn<QStringList>("commonOrder");

        QTest::newRow("full brother x sister") << "S=A/B;D=A/B" << "S" << "D" << 5 << 0.25 << QStringList{"A", "B"};
        QTest::newRow("half brother x sister") << "S=A/B;D=A/C" << "S" << "D" << 3 << 0.125 << QStringList{"A"};
        QTest::newRow("first cousins") << "S=X/Y;D=Z/W;X=A/B;Z=A/B" << "S" << "D" << 4 << 0.0625
                                       << QStringList{"A", "B"};
        QTest::newRow("unrelated") << "S=A/B;D=C/E;A=F/G;C=H/I" << "S" << "D" << 5 << 0.0 << QStringList{};
        QTest::newRow("father x daughter") << "D=S/B" << "S" << "D" << 3 << 0.25 << QStringList{"S"};
        // Half brother x sister through A, and A is himself a full brother x
        // sister mating (P and Q share M and N): F(A) = 1/4, so
        // COI = (1/2)^(1+1+1) * (1 + 1/4) = 0.125 * 1.25 = 0.15625.
        QTest::newRow("inbred common ancestor") << "S=A/B;D=A/C;A=P/Q;P=M/N;Q=M/N" << "S" << "D" << 4 << 0.15625
                                                << QStringList{"A"};
        // The same pedigree over three generations: M and N are beyond the
        // boxes in use, so A counts as not inbred.
        QTest::newRow("inbred ancestor cut off") << "S=A/B;D=A/C;A=P/Q;P=M/N;Q=M/N" << "S" << "D" << 3 << 0.125
                                                 << QStringList{"A"};
    }

    void publishedValues()
    {
        QFETCH(QString, family);
        QFETCH(QString, sire);
        QFETCH(QString, dam);
        QFETCH(int, generations);
        QFETCH(double, coi);
        QFETCH(QStringList, commonOrder);

        const MemoryPedigree record = pedigreeOf(parseFamily(family), sire, dam, generations);
        const Result result = analyse(record);
        QCOMPARE(result.generations, generations);
        QCOMPARE(result.coi, coi);
        QStringList common;
        for (const CommonAncestor &ancestor : result.common)
            common << ancestor.name;
        QCOMPARE(common, commonOrder);
        QVERIFY(std::abs(shareSum(result) - result.coi) < 1e-12);

        // Markers, letter case and blanks name the same dogs.
        const Result retypedResult = analyse(retyped(record));
        QCOMPARE(retypedResult.coi, result.coi);
        QCOMPARE(retypedResult.different, result.different);
        QCOMPARE(retypedResult.filled, result.filled);
        QCOMPARE(retypedResult.common.size(), result.common.size());
        for (qsizetype i = 0; i < result.common.size(); ++i)
            QCOMPARE(retypedResult.common.at(i).share, result.common.at(i).share);
        QCOMPARE(retypedResult.repeated.size(), result.repeated.size());
        for (qsizetype i = 0; i < result.repeated.size(); ++i)
            QCOMPARE(retypedResult.repeated.at(i).blood, result.repeated.at(i).blood);
    }

    // Names in every script: Unicode case folding in NFC decides which boxes
    // are one dog; letters that differ keep dogs apart.
    void unicodeNames_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<double>("coi");
        QTest::addColumn<int>("common");
        QTest::newRow("two Cyrillic names") << QStringLiteral("S=\u0411\u0443\u0440\u0430\u043d/B;D=\u0412\u044c\u044e\u0433\u0430/C")
                                            << 0.0 << 0;
        QTest::newRow("combining caron and acute") << QStringLiteral("S=\u010cern\u00e1/B;D=C\u030cerna\u0301/C") << 0.125
                                                   << 1;
        QTest::newRow("Greek letter case, final sigma") << QStringLiteral("S=\u0391\u03a1\u0393\u038f\u03a3/B;D=\u03b1\u03c1\u03b3\u03ce\u03c2/C")
                                                        << 0.125 << 1;
        QTest::newRow("Polish letter apart from its plain letter") << QStringLiteral("S=\u0141ucja/B;D=Lucja/C") << 0.0
                                                                   << 0;
    }
    void unicodeNames()
    {
        QFETCH(QString, family);
        QFETCH(double, coi);
        QFETCH(int, common);
        const Result result = analyse(pedigreeOf(parseFamily(family), QStringLiteral("S"), QStringLiteral("D"), 3));
        QCOMPARE(result.coi, coi);
        QCOMPARE(result.common.size(), common);
        QCOMPARE(result.different, 6 - common);
    }

    void sharesOfFullSiblings()
    {
        // Each grandparent gives half of the 25%, met once on each side.
        const Result result = analyse(pedigreeOf(parseFamily(QStringLiteral("S=A/B;D=A/B")), QStringLiteral("S"),
                                                 QStringLiteral("D"), 3));
        QCOMPARE(result.common.size(), 2);
        for (const CommonAncestor &ancestor : result.common) {
            QCOMPARE(ancestor.share, 0.125);
            QCOMPARE(ancestor.sireSide, 1);
            QCOMPARE(ancestor.damSide, 1);
        }
    }

    // Each common ancestor's paths as "a-b": the generations it stands in on
    // the sire's and the dam's side, shortest first.
    void paths_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("generations");
        QTest::addColumn<QStringList>("rows");  // name: paths: share in percent
        QTest::addColumn<double>("coi");

        QTest::newRow("half brother x sister") << "S=A/B;D=A/C" << 3 << QStringList{"A: 2-2: 12.5"} << 0.125;
        QTest::newRow("full brother x sister") << "S=A/B;D=A/B" << 3 << QStringList{"A: 2-2: 12.5", "B: 2-2: 12.5"}
                                               << 0.25;
        QTest::newRow("first cousins") << "S=X/Y;D=Z/W;X=A/B;Z=A/B" << 4
                                       << QStringList{"A: 3-3: 3.125", "B: 3-3: 3.125"} << 0.0625;
        QTest::newRow("sire's parent, dam's grandparent") << "S=A/B;D=C/E;C=A/F" << 3 << QStringList{"A: 2-3: 6.25"}
                                                          << 0.0625;
        QTest::newRow("father x daughter") << "D=S/B" << 3 << QStringList{"S: 1-2: 25"} << 0.25;
        // A on the sire's side twice (his sire, his dam's sire): two paths.
        QTest::newRow("two lengths") << "S=A/B;D=A/C;B=A/E" << 3 << QStringList{"A: 2-2, 3-2: 18.75"} << 0.1875;
        // X reached through two grandparents of the sire: the same length twice.
        QTest::newRow("the same length twice") << "S=A/B;D=C/E;A=X/Y;B=X/Z;C=X/W" << 4
                                               << QStringList{"X: 3-3, 3-3: 6.25"} << 0.0625;
        // A is himself inbred (F = 1/4): the path counts (1 + 1/4).
        QTest::newRow("inbred ancestor") << "S=A/B;D=A/C;A=P/Q;P=M/N;Q=M/N" << 4 << QStringList{"A: 2-2: 15.625"}
                                         << 0.15625;
    }
    void paths()
    {
        QFETCH(QString, family);
        QFETCH(int, generations);
        QFETCH(QStringList, rows);
        QFETCH(double, coi);
        const Result result = analyse(pedigreeOf(parseFamily(family), QStringLiteral("S"), QStringLiteral("D"),
                                                 generations));
        QCOMPARE(result.coi, coi);
        QStringList got;
        for (const CommonAncestor &ancestor : result.common) {
            got << QStringLiteral("%1: %2: %3").arg(ancestor.name, pathsText(ancestor)).arg(100 * ancestor.share);
            QVERIFY(std::abs(pathShareSum(ancestor) - ancestor.share) < 1e-15);
            QCOMPARE(commonRow(ancestor, kEnglish).at(3), pathsText(ancestor));
        }
        QCOMPARE(got, rows);
        QCOMPARE(commonHeadings(),
                 QStringList({"Ancestor", "Sire side", "Dam side", "Paths", "Share of COI"}));
    }

    // Over N generations a path counts only where the common ancestor stands
    // within generation N on both sides; the paths a repeated dog's join
    // makes beyond it are listed apart and make the other figure.
    void countedOverTheGenerations_data()
    {
        QTest::addColumn<int>("xanOnTheDamSide");
        QTest::addColumn<double>("coi");
        QTest::addColumn<double>("repeated");
        QTest::addColumn<QStringList>("common");  // name: paths: share in percent
        QTest::addColumn<QStringList>("beyond");
        QTest::addColumn<QString>("repeatedLine");
        QTest::newRow("Xan at 2 and 5, Queen common through the join only")
            << 5 << 0.015625 << 0.01953125 << QStringList{"Xan: 2-5: 1.5625"} << QStringList{"Queen: 3-6: 0.390625"}
            << "Counting the ancestors repeated dogs bring from their other boxes: 1.95%";
        // Queen's path through the join stays within five generations.
        QTest::newRow("Xan at 2 and 4, Queen through the join within five")
            << 4 << 0.0390625 << 0.0390625 << QStringList{"Xan: 2-4: 3.125", "Queen: 3-5: 0.78125"} << QStringList{}
            << QString();
    }
    void countedOverTheGenerations()
    {
        QFETCH(int, xanOnTheDamSide);
        QFETCH(double, coi);
        QFETCH(double, repeated);
        QFETCH(QStringList, common);
        QFETCH(QStringList, beyond);
        QFETCH(QString, repeatedLine);
        const MemoryPedigree record = repeatedDogBringsAncestry(xanOnTheDamSide);
        const Result result = analyse(record);
        QCOMPARE(result.coi, coi);
        QCOMPARE(result.coiRepeated, repeated);
        // The path-counting reference agrees on both figures.
        PathCount withinFive(record, 5);
        QCOMPARE(PathCount::sum(withinFive.shares()), coi);
        PathCount everyPath(record);
        QCOMPARE(PathCount::sum(everyPath.shares()), repeated);
        const auto rows = [](const QList<CommonAncestor> &ancestors) {
            QStringList got;
            for (const CommonAncestor &ancestor : ancestors)
                got << QStringLiteral("%1: %2: %3").arg(ancestor.name, pathsText(ancestor)).arg(100 * ancestor.share);
            return got;
        };
        QCOMPARE(rows(result.common), common);
        QCOMPARE(rows(result.beyond), beyond);
        QCOMPARE(PedigreeAnalysis::repeatedLine(result, kEnglish), repeatedLine);
        compareFigures(figures(record), result);
        // The page: the COI over five generations first, the other figure
        // under it, and the rows beyond generation 5 after the others.
        const Page shown = page(result, kEnglish);
        QCOMPARE(shown.coi, QStringLiteral("Inbreeding coefficient (Wright's COI, 5 generations): %1")
                                .arg(percent(100 * coi, kEnglish)));
        QCOMPARE(shown.coiRepeated, repeatedLine);
        QCOMPARE(shown.commonRows.size(), common.size() + beyond.size());
        for (qsizetype r = 0; r < beyond.size(); ++r)
            QCOMPARE(shown.commonRows.at(common.size() + r).at(0),
                     result.beyond.at(r).name + QStringLiteral(" (paths beyond generation 5)"));
        const QStringList text = plainText(result, QStringLiteral("Rex x Bess"), kEnglish).split(QLatin1Char('\n'));
        QCOMPARE(text.at(1), shown.coi);
        QCOMPARE(text.at(2) == repeatedLine, !repeatedLine.isEmpty());
        // The certificate's footer gives the five-generation figure.
        QCOMPARE(coiLine(record, kEnglish), shown.coi);
    }

    void randomFamilies_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("generations");
        for (quint32 seed = 1; seed <= 60; ++seed)
            QTest::addRow("seed %u", seed) << seed << int(3 + seed % 3);
    }

    void randomFamilies()
    {
        QFETCH(quint32, seed);
        QFETCH(int, generations);
        QString sire;
        QString dam;
        const MemoryPedigree record = pedigreeOf(randomFamily(seed, sire, dam), sire, dam, generations);
        const Result result = analyse(record);

        // The COI over the generations in force, and the one with every path
        // the joined boxes make.
        PathCount paths(record, generations);
        const QHash<QString, double> shares = paths.shares();
        QVERIFY2(std::abs(result.coi - PathCount::sum(shares)) < 1e-12,
                 qPrintable(QStringLiteral("%1 against %2").arg(result.coi).arg(PathCount::sum(shares))));
        PathCount everyPath(record);
        const double repeated = PathCount::sum(everyPath.shares());
        QVERIFY2(std::abs(result.coiRepeated - repeated) < 1e-12,
                 qPrintable(QStringLiteral("%1 against %2").arg(result.coiRepeated).arg(repeated)));
        // The paths beyond the generations, listed apart, are the rest.
        QHash<QString, QStringList> beyond;
        for (auto it = everyPath.pathLengths().cbegin(); it != everyPath.pathLengths().cend(); ++it) {
            QList<QPair<int, int>> lengths = it.value();
            std::sort(lengths.begin(), lengths.end(), [](const auto &x, const auto &y) {
                return std::make_pair(x.first + x.second, x.first) < std::make_pair(y.first + y.second, y.first);
            });
            for (const auto &length : lengths)
                if (length.first > generations || length.second > generations)
                    beyond[it.key()] << QStringLiteral("%1-%2").arg(length.first).arg(length.second);
        }
        QCOMPARE(result.beyond.size(), beyond.size());
        for (const CommonAncestor &ancestor : result.beyond)
            QCOMPARE(pathsText(ancestor), beyond.value(boxKey(ancestor.name)).join(QStringLiteral(", ")));
        QVERIFY(std::abs(shareSum(result) - result.coi) < 1e-12);
        // Each common ancestor's share and times on each side, as counted
        // path by path.
        const QHash<QString, int> sireTimes = paths.timesOnSide(true);
        const QHash<QString, int> damTimes = paths.timesOnSide(false);
        QCOMPARE(result.common.size(), shares.size());
        for (const CommonAncestor &ancestor : result.common) {
            const QString key = boxKey(ancestor.name);
            QVERIFY2(std::abs(ancestor.share - shares.value(key)) < 1e-12, qPrintable(key));
            QCOMPARE(ancestor.sireSide, qint64(sireTimes.value(key)));
            QCOMPARE(ancestor.damSide, qint64(damTimes.value(key)));
            // Its paths, one by one, shortest first; their terms make its share.
            QList<QPair<int, int>> lengths = paths.pathLengths().value(key);
            std::sort(lengths.begin(), lengths.end(), [](const auto &x, const auto &y) {
                return std::make_pair(x.first + x.second, x.first) < std::make_pair(y.first + y.second, y.first);
            });
            QStringList expected;
            for (const auto &length : lengths)
                expected << QStringLiteral("%1-%2").arg(length.first).arg(length.second);
            QCOMPARE(pathsText(ancestor), expected.join(QStringLiteral(", ")));
            QVERIFY2(std::abs(pathShareSum(ancestor) - ancestor.share) < 1e-12, qPrintable(key));
        }
        QVERIFY(std::abs(analyse(swapped(record)).coi - result.coi) < 1e-12);
        compareFigures(figures(record), result);
        // A pedigree typed consistently has nothing to check.
        QCOMPARE(result.namesToCheck, QStringList());

        // Empty some boxes, then type the names back one by one: the COI
        // never falls on the way.
        QRandomGenerator random(seed * 7919);
        MemoryPedigree partial = record;
        QStringList emptied;
        for (const QString &slot : Slots::recordOrder())
            if (slot != Slots::Header && !record.slot(slot).isEmpty() && random.bounded(3) == 0) {
                partial.setSlot(slot, QString());
                emptied << slot;
            }
        double previous = analyse(partial).coi;
        for (const QString &slot : emptied) {
            partial.setSlot(slot, record.slot(slot));
            const Result full = analyse(partial);
            compareFigures(figures(partial), full);
            const double now = full.coi;
            QVERIFY2(now >= previous - 1e-12, qPrintable(QStringLiteral("filling %1: %2 fell to %3")
                                                              .arg(slot).arg(previous).arg(now)));
            previous = now;
        }
        QCOMPARE(previous, result.coi);
    }

    void namelessBoxLinksItsAncestors()
    {
        // The sire's and the dam's sires are left empty, but both have the
        // same dam and sire above them: the empty boxes are two unknown
        // dogs, each linking A and B to the parent below.
        const MemoryPedigree record = withSlots(
            3, {"SireP1", "S", "SireGGP1", "A", "SireGGP2", "B", "DamP1", "D", "DamGGP1", "A", "DamGGP2", "B"});
        QCOMPARE(analyse(record).coi, 0.0625);
    }

    void ancestorsAndBlood_data()
    {
        QTest::addColumn<int>("generations");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<int>("different");
        QTest::addColumn<int>("filled");
        QTest::addColumn<int>("places");
        QTest::addColumn<QStringList>("repeated");  // name:times:blood, most blood first

        QTest::newRow("empty") << 3 << QStringList{} << 0 << 0 << 14 << QStringList{};
        QTest::newRow("rex twice") << 4
                                   << QStringList{"SireGP1", "Rex", "DamGGP2", "<CHAMP>REX</CHAMP>", "DamP1", "Bess",
                                                  "SireGGGP8", "Zed", "DamGGGP1", " zed "}
                                   << 3 << 5 << 30 << QStringList{"Rex:2:37.5", "Zed:2:12.5"};
        // Equal blood keeps record order; a box beyond the generations in
        // force does not count.
        QTest::newRow("ties in record order")
            << 4
            << QStringList{"DamGP1", "Ann", "DamGP2", "Ann", "SireGGP1", "Bob", "SireGGP2", "Bob", "SireGGP3", "Bob",
                           "SireGGP4", "Bob", "SireGGGGP1", "Ann"}
            << 2 << 6 << 30 << QStringList{"Bob:4:50", "Ann:2:50"};
        // A circular pedigree: a box counts towards blood only when no box
        // between it and the litter holds the same dog.
        QTest::newRow("own ancestor all the way up")
            << 5
            << QStringList{"SireP1", "Rex", "SireGP1", "Rex", "SireGGP1", "Rex", "SireGGGP1", "Rex", "SireGGGGP1",
                           "Rex"}
            << 1 << 5 << 62 << QStringList{"Rex:5:50"};
        QTest::newRow("own ancestor through a side line")
            << 5
            << QStringList{"SireP1", "Rex", "SireGP2", "Max", "SireGGP3", "Rex", "SireGGGP6", "Rex", "DamGP1", "Rex",
                           "DamGGGP1", "rex", "DamGGGP8", "Rex"}
            << 2 << 7 << 62 << QStringList{"Rex:6:81.25"};
    }

    void ancestorsAndBlood()
    {
        QFETCH(int, generations);
        QFETCH(QStringList, boxes);
        QFETCH(int, different);
        QFETCH(int, filled);
        QFETCH(int, places);
        QFETCH(QStringList, repeated);

        const Result result = analyse(withSlots(generations, boxes));
        QCOMPARE(result.different, different);
        QCOMPARE(result.filled, filled);
        QCOMPARE(result.places, places);
        QStringList got;
        for (const RepeatedAncestor &ancestor : result.repeated)
            got << QStringLiteral("%1:%2:%3").arg(ancestor.name).arg(ancestor.times).arg(ancestor.blood);
        QCOMPARE(got, repeated);
    }

    // Names typed at random into the boxes make circles of every kind; no
    // dog's blood passes 100%, and every cut link is named.
    void bloodOfRandomCircles()
    {
        const QStringList all = Slots::sideNames(QStringLiteral("Sire")) + Slots::sideNames(QStringLiteral("Dam"));
        for (quint32 seed = 1; seed <= 200; ++seed) {
            QRandomGenerator random(seed);
            MemoryPedigree record;
            for (const QString &slot : all)
                if (random.bounded(4) != 0)
                    record.setSlot(slot, QStringLiteral("Dog %1").arg(random.bounded(3)));
            const Result result = analyse(record);
            for (const RepeatedAncestor &ancestor : result.repeated)
                QVERIFY2(ancestor.blood <= 100 + 1e-9,
                         qPrintable(QStringLiteral("seed %1: %2 has %3%").arg(seed).arg(ancestor.name).arg(ancestor.blood)));
            QVERIFY(result.coi >= 0 && result.coi < 1);
        }
    }

    void namesToCheck_data()
    {
        QTest::addColumn<int>("generations");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("lines");

        QTest::newRow("possessive and punctuation")
            << 5 << QStringList{"SireGGP3", "Westgate's Rex", "DamP1", "Westgates Rex", "DamGP1", "St. Bo",
                                "DamGGP3", "St Bo"}
            << QStringList{"\"Westgate's Rex\" (Sire side, GG Parents 3) and \"Westgates Rex\" (Dam side, Parent 1) "
                           "may be the same dog",
                           "\"St. Bo\" (Dam side, Grand Parents 1) and \"St Bo\" (Dam side, GG Parents 3) "
                           "may be the same dog"};
        // Titles that lead or end the name make no second dog; one written in
        // the middle is still caught.
        QTest::newRow("titles")
            << 5 << QStringList{"SireGP1", "Am. Ch. Bo", "DamGP1", "Am Ch Bo", "SireGGP3", "Bo CD", "DamP1",
                                "Foxhollow Ch. Brigadier", "SireGGGP1", "Foxhollow Brigadier JW"}
            << QStringList{"\"Foxhollow Brigadier JW\" (Sire side, GGG Parents 1) and \"Foxhollow Ch. Brigadier\" "
                           "(Dam side, Parent 1) may be the same dog"};
        QTest::newRow("a sire's and a dam's place")
            << 4 << QStringList{"SireGP1", "Max", "SireGP2", "Bess", "DamGGP4", "<CHAMP>Ch. max</CHAMP>",
                                "DamGGGP4", "Bess"}
            << QStringList{"Max stands as a sire and as a dam"};
        QTest::newRow("one dog as both parents")
            << 3 << QStringList{"SireP1", "Max", "DamP1", "MAX"}
            << QStringList{"Max stands as a sire and as a dam"};
        QTest::newRow("sires only, on both sides")
            << 5 << QStringList{"SireP1", "Max", "DamGP1", "Max", "DamGGP3", "Max", "SireGGP2", "Bess",
                                "DamGGP4", "Bess"}
            << QStringList{"No names to check."};
        // A typographic apostrophe; the apostrophe in "O'Shea" is no possessive,
        // and the same words in another order name another dog.
        QTest::newRow("typographic possessive")
            << 4 << QStringList{"SireP1", "Westgate\u2019s Rex", "DamP1", "Westgate Rex", "SireGP1", "O'Shea Blue",
                                "DamGP1", "Blue O'Shea"}
            << QStringList{"\"Westgate\u2019s Rex\" (Sire side, Parent 1) and \"Westgate Rex\" (Dam side, Parent 1) "
                           "may be the same dog"};
        QTest::newRow("one letter in a long name")
            << 3 << QStringList{"SireP1", "Brindlewick Bella", "DamGP2", "Brindlewick Bela", "DamP1", "Rex",
                                "SireGP1", "Rax"}
            << QStringList{"\"Brindlewick Bella\" (Sire side, Parent 1) and \"Brindlewick Bela\" (Dam side, Grand "
                           "Parents 2) may be the same dog"};
        QTest::newRow("different parents")
            << 3 << QStringList{"SireP1", "Rex", "SireGP1", "Abe", "SireGP2", "Bea", "DamGP1", "Rex", "DamGGP1", "Abe",
                                "DamGGP2", "Cora"}
            << QStringList{"\"Rex\" has different parents in Sire side, Parent 1 and Dam side, Grand Parents 1"};
        // Neither later box disagrees with the first, which names only a
        // sire, but they disagree with each other about the dam.
        QTest::newRow("different parents, not with the first")
            << 3 << QStringList{"SireGP1", "Rex", "SireGGP1", "Abe", "DamGP1", "Rex", "DamGGP2", "Bea", "DamGP2", "Rex",
                                "DamGGP4", "Cora"}
            << QStringList{"Rex stands as a sire and as a dam",
                           "\"Rex\" has different parents in Dam side, Grand Parents 1 and Dam side, Grand Parents 2"};
        QTest::newRow("own ancestor")
            << 3 << QStringList{"SireP1", "Rex", "SireGP1", "Max", "SireGGP1", "Rex"}
            << QStringList{"\"Rex\" would be its own ancestor through Sire side, GG Parents 1; that link is left out"};
        // Bess's dam Ann has Bess for her dam: the dam's link is the one cut.
        QTest::newRow("own ancestor through a dam")
            << 3 << QStringList{"DamP1", "Bess", "DamGP2", "Ann", "DamGGP4", "Bess"}
            << QStringList{"\"Bess\" would be its own ancestor through Dam side, GG Parents 4; that link is left out"};
        // A line quotes at most 120 characters of a name: many long look-alike
        // names must not fill the memory with whole names.
        const QString longName = QString(200, QLatin1Char('a')) + QStringLiteral(" Rex");
        const QString cut = QLatin1Char('"') + QString(120, QLatin1Char('a')) + QChar(0x2026) + QLatin1Char('"');
        QTest::newRow("long names cut")
            << 3 << QStringList{"SireP1", longName, "DamP1", longName.chopped(1) + QLatin1Char('z')}
            << QStringList{cut + QStringLiteral(" (Sire side, Parent 1) and ") + cut
                           + QStringLiteral(" (Dam side, Parent 1) may be the same dog")};
        QTest::newRow("none") << 5 << QStringList{"SireP1", "Rex", "DamP1", "Bess", "DamGP1", "rex"}
                              << QStringList{"No names to check."};
    }

    void namesToCheck()
    {
        QFETCH(int, generations);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, lines);
        const Result result = analyse(withSlots(generations, boxes));
        QCOMPARE(warningLines(result), lines);
        QVERIFY(result.coi >= 0 && result.coi < 1);
    }

    void completeness_data()
    {
        QTest::addColumn<int>("generations");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("line");
        QTest::newRow("empty") << 3 << QStringList{}
                               << "Complete generations: 0 of 3; known ancestors per generation: 0/2, 0/4, 0/8";
        // A box holding only tags is empty; a box beyond the generations in
        // force does not count.
        QTest::newRow("parents, a tag-only box")
            << 3 << QStringList{"SireP1", "S", "DamP1", "D", "SireGP1", "<CHAMP></CHAMP>", "DamGP2", "B",
                                "SireGGGP1", "Far"}
            << "Complete generations: 1 of 3; known ancestors per generation: 2/2, 1/4, 0/8";
        QTest::newRow("a parent missing")
            << 4 << QStringList{"SireP1", "S", "SireGP1", "A", "SireGP2", "B", "DamGP1", "C", "DamGP2", "E"}
            << "Complete generations: 0 of 4; known ancestors per generation: 1/2, 4/4, 0/8, 0/16";
        QStringList all;
        for (const QString &slot : Slots::sideNames(QStringLiteral("Sire")) + Slots::sideNames(QStringLiteral("Dam")))
            all << slot << QStringLiteral("Dog ") + slot;
        QTest::newRow("full") << 5 << all
                              << "Complete generations: 5 of 5; known ancestors per generation: 2/2, 4/4, 8/8, 16/16, "
                                 "32/32";
        all[all.indexOf(QStringLiteral("DamGGGGP16")) + 1] = QString();
        all[all.indexOf(QStringLiteral("SireGGP4")) + 1] = QStringLiteral("  ");
        QTest::newRow("two gaps") << 5 << all
                                  << "Complete generations: 2 of 5; known ancestors per generation: 2/2, 4/4, 7/8, "
                                     "16/16, 31/32";
    }
    void completeness()
    {
        QFETCH(int, generations);
        QFETCH(QStringList, boxes);
        QFETCH(QString, line);
        QCOMPARE(completenessLine(analyse(withSlots(generations, boxes)), kEnglish), line);
    }

    void figuresInTheLocale()
    {
        Result result;
        result.generations = 4;
        result.coi = 0.1234567;
        result.different = 20;
        result.filled = 28;
        result.places = 30;
        QCOMPARE(coiLine(result, kEnglish),
                 QStringLiteral("Inbreeding coefficient (Wright's COI, 4 generations): 12.35%"));
        QCOMPARE(ancestorsLine(result, QLocale(QLocale::German)),
                 QStringLiteral("Different ancestors: 20 of 30 (66,7%); boxes filled: 28 of 30"));
        // The one-call form for a record (the certificate's line): half brother x sister.
        const MemoryPedigree halfSiblings = withSlots(4, {"SireP1", "S", "SireGP1", "A", "DamP1", "D", "DamGP1", "a"});
        QCOMPARE(coiLine(halfSiblings, QLocale(QLocale::German)),
                 QStringLiteral("Inbreeding coefficient (Wright's COI, 4 generations): 12,50%"));
    }

    void plainTextHoldsEverything()
    {
        const MemoryPedigree record = withSlots(3, {"SireP1", "S", "SireGP1", "A", "DamP1", "D", "DamGP1", "A",
                                                    "DamGP2", "Westgate's Rex", "SireGP2", "Westgates Rex"});
        const QString text = plainText(analyse(record), QStringLiteral("Litter"), kEnglish);
        QCOMPARE(text.section(QLatin1Char('\n'), 0, 4),
                 QStringLiteral("Pedigree Analysis - Litter\n"
                                "Inbreeding coefficient (Wright's COI, 3 generations): 12.50%\n"
                                "Different ancestors: 5 of 14 (35.7%); boxes filled: 6 of 14\n"
                                "Complete generations: 2 of 3; known ancestors per generation: 2/2, 4/4, 0/8\n"
                                "For scale: 6.25% = first cousins, 12.5% = half siblings or grandparent \u00D7 "
                                "grandchild, 25% = full siblings or parent \u00D7 offspring"));
        QVERIFY(text.contains(
            QStringLiteral("Ancestor\tSire side\tDam side\tPaths\tShare of COI\nA\t1\t1\t2-2\t12.50%\n")));
        QVERIFY(text.contains(QStringLiteral("Ancestor\tTimes\tBlood\nA\t2\t50.00%\n")));
        QVERIFY(text.contains(QStringLiteral("Names to check\n\"Westgates Rex\" (Sire side, Grand Parents 2) and "
                                             "\"Westgate's Rex\" (Dam side, Grand Parents 2) may be the same dog\n")));
    }

    // Two "Max" are one dog unless both carry registrations that differ:
    // then they share no blood, are not highlighted or repeated, and names to
    // check says so once (lines from reading the details follow, without
    // repeats); the copy's first line names the own dog.
    void registrationsTellDogsApart_data()
    {
        QTest::addColumn<QString>("sireRegistration");
        QTest::addColumn<QString>("damRegistration");
        QTest::addColumn<bool>("oneDog");
        QTest::newRow("different numbers") << "AB123" << "AB124" << false;
        QTest::newRow("blanks and case aside") << "ab 123" << "AB123" << true;
        QTest::newRow("one number given") << "AB123" << "" << true;
    }
    void registrationsTellDogsApart()
    {
        QFETCH(QString, sireRegistration);
        QFETCH(QString, damRegistration);
        QFETCH(bool, oneDog);
        MemoryPedigree record;
        record.setGenerations(3);
        record.setSlot(QStringLiteral("SireGP1"), QStringLiteral("Max"));
        record.setSlot(QStringLiteral("DamGP1"), QStringLiteral("Ch. Max"));
        QHash<QString, DogFacts> facts;
        facts.insert(QStringLiteral("SireGP1"), DogFacts{sireRegistration, {}, {}, {}});
        facts.insert(QStringLiteral("DamGP1"), DogFacts{damRegistration, {}, {}, {}});
        const QString twoDogs = QStringLiteral("Two dogs named Max: AB123 / AB124");
        const QString fromFile = QStringLiteral("Born of Rex differs: 2019 / 2020");

        const Result result = analyse(record, facts, {twoDogs, fromFile});
        compareFigures(figures(record, facts), result);
        QCOMPARE(result.coi, oneDog ? 0.125 : 0.0);
        QCOMPARE(result.different, oneDog ? 1 : 2);
        QCOMPARE(result.repeated.size(), oneDog ? 1 : 0);
        QCOMPARE(repeatedHighlights(record, facts).size(), oneDog ? 2 : 0);
        QCOMPARE(result.namesToCheck.count(twoDogs), 1);
        QCOMPARE(result.namesToCheck.count(fromFile), 1);
        for (const QString &line : result.namesToCheck)
            QVERIFY2(!line.contains(QStringLiteral("may be the same dog")), qPrintable(line));
        if (!oneDog)
            QCOMPARE(analyse(record, facts).namesToCheck, QStringList{twoDogs});
    }

    void copyNamesTheOwnDog()
    {
        OwnDogFacts own;
        QCOMPARE(ownDogLine(own, QStringLiteral("Litter")), QString());
        own.facts.registration = QStringLiteral("KC AB01234502");
        QCOMPARE(ownDogLine(own, QStringLiteral("<CHAMP>Foxhollow Quartermaster</CHAMP>")),
                 QStringLiteral("Foxhollow Quartermaster, Reg. KC AB01234502"));
        own.name = QStringLiteral("Foxhollow Quartermaster II");
        const QString text = plainText(Result(), QStringLiteral("Litter.ped"), QLocale::c(),
                                       ownDogLine(own, QStringLiteral("Header")));
        QVERIFY(text.startsWith(
            QStringLiteral("Pedigree Analysis - Litter.ped - Foxhollow Quartermaster II, Reg. KC AB01234502\n")));
    }

    void highlightColours()
    {
        // Twelve repeated keys: numbered in record order of their first box,
        // the palette starting over when it runs out.
        MemoryPedigree record;
        const QStringList sire = Slots::sideNames(QStringLiteral("Sire"));
        const QStringList dam = Slots::sideNames(QStringLiteral("Dam"));
        for (int k = 0; k < 12; ++k) {
            record.setSlot(sire.at(k), QStringLiteral("Dog %1").arg(k));
            record.setSlot(dam.at(30 - k), QStringLiteral("<CHAMP>dog %1</CHAMP>").arg(k));
        }
        record.setSlot(sire.at(1), QStringLiteral("Dog 0"));  // Dog 0 three times, Dog 1 once
        record.setSlot(sire.at(20), QStringLiteral("Only once"));
        const QHash<QString, Highlight> highlights = repeatedHighlights(record);
        const int colours = int(highlightPalette().size());
        QCOMPARE(highlights.value(sire.at(0)).colour, 0);
        QCOMPARE(highlights.value(sire.at(0)).count, 3);
        QCOMPARE(highlights.value(sire.at(1)).colour, 0);
        QVERIFY(!highlights.contains(dam.at(29)));  // "dog 1" now occurs once
        QVERIFY(!highlights.contains(sire.at(20)));
        for (int k = 2; k < 12; ++k) {
            QCOMPARE(highlights.value(sire.at(k)).colour, (k - 1) % colours);
            QCOMPARE(highlights.value(dam.at(30 - k)).colour, (k - 1) % colours);
            QCOMPARE(highlights.value(sire.at(k)).count, 2);
        }
        QCOMPARE(highlights.size(), 3 + 2 * 10);
        // The repeated ancestors' swatches and boxes are the highlighting's.
        for (const RepeatedAncestor &ancestor : analyse(record).repeated) {
            QCOMPARE(ancestor.boxes.size(), ancestor.times);
            for (const QString &slot : ancestor.boxes)
                QCOMPARE(ancestor.colour, highlights.value(slot).colour);
        }

        // Over three generations only boxes of the first three columns count:
        // Dog 2's second box is then out of use.
        record.setGenerations(3);
        const QHash<QString, Highlight> threeGenerations = repeatedHighlights(record);
        QCOMPARE(threeGenerations.value(sire.at(0)).count, 2);
        QVERIFY(!threeGenerations.contains(dam.at(30)));
        QVERIFY(!threeGenerations.contains(sire.at(2)));
        QCOMPARE(threeGenerations.size(), 2);
        QCOMPARE(highlightTip(3), QStringLiteral("Appears 3 times"));
    }

    // The colour difference used below, against the published test pairs
    // (Sharma, Wu and Dalal), hue wrap-around cases included.
    void colourDifference_data()
    {
        QTest::addColumn<QList<double>>("pair");  // L, a, b of each colour
        QTest::addColumn<double>("difference");
        QTest::newRow("1") << QList<double>{50, 2.6772, -79.7751, 50, 0, -82.7485} << 2.0425;
        QTest::newRow("7") << QList<double>{50, 0, 0, 50, -1, 2} << 2.3669;
        QTest::newRow("13") << QList<double>{50, 2.49, -0.001, 50, -2.49, 0.0009} << 7.1792;
        QTest::newRow("15") << QList<double>{50, 2.49, -0.001, 50, -2.49, 0.0011} << 7.2195;
        QTest::newRow("17") << QList<double>{50, -0.001, 2.49, 50, 0.0009, -2.49} << 4.8045;
        QTest::newRow("19") << QList<double>{50, -0.001, 2.49, 50, 0.0011, -2.49} << 4.7461;
        QTest::newRow("21") << QList<double>{50, 2.5, 0, 73, 25, -18} << 27.1492;
        QTest::newRow("23") << QList<double>{50, 2.5, 0, 56, -27, -3} << 31.9030;
        QTest::newRow("29") << QList<double>{60.2574, -34.0099, 36.2677, 60.4626, -34.1751, 39.4387} << 1.2644;
        QTest::newRow("33") << QList<double>{22.7233, 20.0904, -46.694, 23.0331, 14.973, -42.5619} << 2.0373;
        QTest::newRow("35") << QList<double>{90.8027, -2.0831, 1.441, 91.1528, -1.6435, 0.0447} << 1.4441;
        QTest::newRow("38") << QList<double>{2.0776, 0.0795, -1.135, 0.9033, -0.0636, -0.5514} << 0.9082;
    }
    void colourDifference()
    {
        QFETCH(QList<double>, pair);
        QFETCH(double, difference);
        const Lab one{pair.at(0), pair.at(1), pair.at(2)};
        const Lab two{pair.at(3), pair.at(4), pair.at(5)};
        QVERIFY2(std::abs(ciede2000(one, two) - difference) < 5e-5, qPrintable(QString::number(ciede2000(one, two))));
        QVERIFY(std::abs(ciede2000(two, one) - difference) < 5e-5);
        // sRGB to CIELAB: white is L 100, a mid grey has no colour.
        const Lab white = toLab(Qt::white);
        QVERIFY(std::abs(white.l - 100) < 1e-3 && std::abs(white.a) < 1e-2 && std::abs(white.b) < 1e-2);
    }

    // Up to 31 repeated dogs each keep a colour of their own: any two at
    // least 6 apart in CIEDE2000, each light enough for black text.
    void paletteIsLightAndDistinct()
    {
        const QList<QColor> &palette = highlightPalette();
        QVERIFY(palette.size() >= 31);
        for (qsizetype i = 0; i < palette.size(); ++i) {
            QVERIFY2(luminance(palette.at(i)) >= 0.6, qPrintable(palette.at(i).name()));
            for (qsizetype j = i + 1; j < palette.size(); ++j)
                QVERIFY2(ciede2000(toLab(palette.at(i)), toLab(palette.at(j))) >= 6,
                         qPrintable(palette.at(i).name() + QLatin1Char(' ') + palette.at(j).name()));
        }
    }

    // 31 dogs, each on both sides: 31 colours, none shared; the repeated
    // ancestors' swatches and boxes match the highlighting.
    void thirtyOneRepeatedDogs()
    {
        MemoryPedigree record;
        const QStringList sire = Slots::sideNames(QStringLiteral("Sire"));
        const QStringList dam = Slots::sideNames(QStringLiteral("Dam"));
        for (int k = 0; k < 31; ++k) {
            record.setSlot(sire.at(k), QStringLiteral("Dog %1").arg(k));
            record.setSlot(dam.at(k), QStringLiteral("dog %1").arg(k));
        }
        const QHash<QString, Highlight> highlights = repeatedHighlights(record);
        QSet<QRgb> colours;
        for (const QString &slot : sire)
            colours.insert(highlightPalette().at(highlights.value(slot).colour).rgb());
        QCOMPARE(colours.size(), 31);
        const Result result = analyse(record);
        QCOMPARE(result.repeated.size(), 31);
        for (const RepeatedAncestor &ancestor : result.repeated) {
            QCOMPARE(ancestor.boxes.size(), 2);
            for (const QString &slot : ancestor.boxes)
                QCOMPARE(ancestor.colour, highlights.value(slot).colour);
        }
    }

    void boxCaptions()
    {
        QCOMPARE(boxCaption(QStringLiteral("SireP1")), QStringLiteral("Sire side, Parent 1"));
        QCOMPARE(boxCaption(QStringLiteral("DamGGGGP16")), QStringLiteral("Dam side, GGGG Parents 16"));
    }
};

QTEST_GUILESS_MAIN(TestPedigreeAnalysis)
#include "tst_pedigreeanalysis.moc"
