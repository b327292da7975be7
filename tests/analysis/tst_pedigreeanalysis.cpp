// The breeding figures of a pedigree: COI, shares, ancestors, blood, names
// to check and highlighting, on pedigrees held in memory.
#include "AnalysisFixtures.h"
#include "analysis/PedigreeAnalysis.h"

#include <QSet>
#include <QTest>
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

// Wright's path rule counted afresh from the boxes: every chain of
// ancestors from the sire and from the dam to a common dog, the two chains
// sharing no other dog. A dog's parents are read from any of its boxes
// outside the last column in use (all agree in these pedigrees).
class PathCount
{
public:
    explicit PathCount(const PedigreeRecord &record)
    {
        const int generations = record.generations();
        for (const QString &side : {QStringLiteral("Sire"), QStringLiteral("Dam")})
            for (int g = 1; g < generations; ++g)
                for (int i = 1; i <= Slots::slotsInGeneration(g); ++i) {
                    const QString dog = boxKey(record.slot(Slots::name(side, g, i)));
                    if (dog.isEmpty())
                        continue;
                    m_parents[dog] = {boxKey(record.slot(Slots::name(side, g + 1, 2 * i - 1))),
                                      boxKey(record.slot(Slots::name(side, g + 1, 2 * i)))};
                }
        m_sire = boxKey(record.slot(QStringLiteral("SireP1")));
        m_dam = boxKey(record.slot(QStringLiteral("DamP1")));
    }

    // Wright's terms of the pedigree's dog, by common ancestor.
    QHash<QString, double> shares() { return terms(m_sire, m_dam); }
    // How many chains lead from the sire (the dam) up to each dog.
    QHash<QString, int> timesOnSide(bool sire) const
    {
        QList<QStringList> up;
        chains(sire ? m_sire : m_dam, {}, up);
        QHash<QString, int> times;
        for (const QStringList &chain : up)
            ++times[chain.last()];
        return times;
    }

private:
    void chains(const QString &dog, QStringList chain, QList<QStringList> &out) const
    {
        if (dog.isEmpty())
            return;
        chain << dog;
        out << chain;
        const auto parents = m_parents.value(dog);
        chains(parents.first, chain, out);
        chains(parents.second, chain, out);
    }

    QHash<QString, double> terms(const QString &sire, const QString &dam)
    {
        QList<QStringList> up;
        QList<QStringList> down;
        chains(sire, {}, up);
        chains(dam, {}, down);
        QHash<QString, double> byAncestor;
        for (const QStringList &a : up)
            for (const QStringList &b : down) {
                if (a.last() != b.last())
                    continue;
                const QSet<QString> shared = QSet<QString>(a.begin(), a.end()) & QSet<QString>(b.begin(), b.end());
                if (shared.size() != 1)
                    continue;
                const auto parents = m_parents.value(a.last());
                byAncestor[a.last()] += std::pow(0.5, double(a.size() + b.size() - 1))
                                        * (1 + sum(terms(parents.first, parents.second)));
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
    QHash<QString, QPair<QString, QString>> m_parents;
    QString m_sire;
    QString m_dam;
};

// The same pedigree with every name typed another way: champion marks,
// other letter case, extra blanks.
MemoryPedigree retyped(const PedigreeRecord &record)
{
    MemoryPedigree copy;
    copy.setGenerations(record.generations());
    int n = 0;
    for (const QString &slot : Slots::recordOrder()) {
        QString text = record.slot(slot);
        if (!text.isEmpty() && slot != Slots::Header) {
            switch (n++ % 3) {
            case 0: text = QStringLiteral("<CHAMP>") + text.toUpper() + QStringLiteral("</champ>"); break;
            case 1:
                text = QStringLiteral("  ") + text.replace(QLatin1Char(' '), QStringLiteral("   ")) + QLatin1Char(' ');
                break;
            default: text = QStringLiteral("<b>") + text.toLower() + QStringLiteral("</b>"); break;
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

        PathCount paths(record);
        const QHash<QString, double> shares = paths.shares();
        QVERIFY2(std::abs(result.coi - PathCount::sum(shares)) < 1e-12,
                 qPrintable(QStringLiteral("%1 against %2").arg(result.coi).arg(PathCount::sum(shares))));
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
        }
        QVERIFY(std::abs(analyse(swapped(record)).coi - result.coi) < 1e-12);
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
            const double now = analyse(partial).coi;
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

    void namesToCheck_data()
    {
        QTest::addColumn<int>("generations");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("lines");

        QTest::newRow("possessive and punctuation")
            << 5 << QStringList{"SireGGP3", "Westgate's Rex", "DamP1", "Westgates Rex", "DamGP1", "Am. Ch. Bo",
                                "DamGP2", "Am Ch Bo"}
            << QStringList{"\"Westgate's Rex\" (Sire side, GG Parents 3) and \"Westgates Rex\" (Dam side, Parent 1) "
                           "may be the same dog",
                           "\"Am. Ch. Bo\" (Dam side, Grand Parents 1) and \"Am Ch Bo\" (Dam side, Grand Parents 2) "
                           "may be the same dog"};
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
            << QStringList{"\"Rex\" has different parents in Dam side, Grand Parents 1 and Dam side, Grand Parents 2"};
        QTest::newRow("own ancestor")
            << 3 << QStringList{"SireP1", "Rex", "SireGP1", "Max", "SireGGP1", "Rex"}
            << QStringList{"\"Rex\" would be its own ancestor through Sire side, GG Parents 1; that link is left out"};
        // Bess's dam Ann has Bess for her dam: the dam's link is the one cut.
        QTest::newRow("own ancestor through a dam")
            << 3 << QStringList{"DamP1", "Bess", "DamGP2", "Ann", "DamGGP4", "Bess"}
            << QStringList{"\"Bess\" would be its own ancestor through Dam side, GG Parents 4; that link is left out"};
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
        QCOMPARE(text.section(QLatin1Char('\n'), 0, 2),
                 QStringLiteral("Pedigree Analysis - Litter\n"
                                "Inbreeding coefficient (Wright's COI, 3 generations): 12.50%\n"
                                "Different ancestors: 5 of 14 (35.7%); boxes filled: 6 of 14"));
        QVERIFY(text.contains(QStringLiteral("Ancestor\tSire side\tDam side\tShare of COI\nA\t1\t1\t12.50%\n")));
        QVERIFY(text.contains(QStringLiteral("Ancestor\tTimes\tBlood\nA\t2\t50.00%\n")));
        QVERIFY(text.contains(QStringLiteral("Names to check\n\"Westgates Rex\" (Sire side, Grand Parents 2) and "
                                             "\"Westgate's Rex\" (Dam side, Grand Parents 2) may be the same dog\n")));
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

    void paletteIsLightAndDistinct()
    {
        const QList<QColor> &palette = highlightPalette();
        QVERIFY(palette.size() >= 8);
        QSet<QRgb> seen;
        for (const QColor &colour : palette) {
            seen.insert(colour.rgb());
            // Contrast of black text on the colour, by relative luminance.
            const auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
            const double luminance = 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF())
                                     + 0.0722 * linear(colour.blueF());
            QVERIFY2((luminance + 0.05) / 0.05 >= 12, qPrintable(colour.name()));
        }
        QCOMPARE(seen.size(), palette.size());
    }

    void boxCaptions()
    {
        QCOMPARE(boxCaption(QStringLiteral("SireP1")), QStringLiteral("Sire side, Parent 1"));
        QCOMPARE(boxCaption(QStringLiteral("DamGGGGP16")), QStringLiteral("Dam side, GGGG Parents 16"));
    }
};

QTEST_GUILESS_MAIN(TestPedigreeAnalysis)
#include "tst_pedigreeanalysis.moc"
