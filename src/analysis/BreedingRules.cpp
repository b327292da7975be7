/*
 * Judges a planned litter against a chosen set of breeding rules and returns one line per rule,
 * reading "OK", "Breaks" or "Not judged". Relation rules and the nearest-common-ancestor rule work
 * on a Family, which is built from the record's boxes and links each dog key to the parents its
 * boxes name. COI and ancestor-share rules work on the analysis Result, and figures are rounded
 * the way the window shows them. check() chooses the rules by rule set, and plainText() turns its
 * lines into the clipboard section. The *FromText parsers turn preference text into a Choice and
 * return 0 for any text they reject.
 */
#include "analysis/BreedingRules.h"
#include "core/Markup.h"

#include <QHash>
#include <QRegularExpression>
#include <functional>
#include <queue>
#include <utility>

namespace BreedingRules {

namespace {

// The dogs of a pedigree joined by key, each with every parent any of its
// boxes names, in the generations in force.
class Family
{
public:
    // Walks the sire's side and then the dam's side, generation by generation and box by box, so
    // add() numbers dogs in record order.
    explicit Family(const PedigreeRecord &record)
    {
        const int generations = PedigreeAnalysis::generationsInForce(record);
        for (const SlotId::Side side : {SlotId::Side::Sire, SlotId::Side::Dam})
            for (int g = 1; g <= generations; ++g)
                for (int i = 1; i <= Slots::slotsInGeneration(g); ++i) {
                    const SlotId child(side, g, i);
                    const QString key = add(record.slot(child.name()));
                    // An unnamed box adds no links. Boxes in the last generation in force still
                    // add their dog, but not its parents, because those lie beyond the generations
                    // in force.
                    if (key.isEmpty() || g == generations)
                        continue;
                    // Parents are added after their child: with the loop
                    // above that is record order.
                    const QList<SlotId> parents = child.parents();
                    // A dog named in several boxes collects the parents from each box, so its
                    // sires or dams list can hold more than one key when the boxes disagree.
                    // addOnce keeps each key only once.
                    addOnce(m_dogs[key].sires, add(record.slot(parents.at(0).name())));
                    addOnce(m_dogs[key].dams, add(record.slot(parents.at(1).name())));
                }
        // The keys are taken without add(), so name() finds the litter's parents only if a box in
        // the grid named them.
        const QList<SlotId> litterParents = SlotId().parents();
        m_sire = PedigreeAnalysis::boxKey(record.slot(litterParents.at(0).name()));
        m_dam = PedigreeAnalysis::boxKey(record.slot(litterParents.at(1).name()));
    }

    // The litter's sire and dam (keys); empty when unnamed.
    const QString &sire() const { return m_sire; }
    const QString &dam() const { return m_dam; }
    // Two different named dogs: a mating whose relation can be judged.
    bool mating() const { return !m_sire.isEmpty() && !m_dam.isEmpty() && m_sire != m_dam; }

    // An unknown or empty key gives an empty name.
    QString name(const QString &key) const { return m_dogs.value(key).name; }

    // "sire" or "dam" when parent stands in one of child's parent places,
    // else empty.
    QString role(const QString &parent, const QString &child) const
    {
        // Sires are checked before dams, so a key listed in both gives "sire".
        const Dog dog = m_dogs.value(child);
        if (dog.sires.contains(parent))
            return QStringLiteral("sire");
        if (dog.dams.contains(parent))
            return QStringLiteral("dam");
        return {};
    }

    QStringList parents(const QString &key) const
    {
        const Dog dog = m_dogs.value(key);
        return dog.sires + dog.dams;
    }

    // True when the two dogs share at least one sire and at least one dam. A dog with no recorded
    // parents never matches.
    bool sameParents(const QString &a, const QString &b) const
    {
        const Dog first = m_dogs.value(a);
        const Dog second = m_dogs.value(b);
        const auto shared = [](const QStringList &x, const QStringList &y) {
            for (const QString &key : x)
                if (y.contains(key))
                    return true;
            return false;
        };
        return shared(first.sires, second.sires) && shared(first.dams, second.dams);
    }

    // The nearest generation in which each ancestor of start stands, start
    // itself being generation 1 (a parent of the litter).
    QHash<QString, int> generationsAbove(const QString &start) const
    {
        // A breadth-first walk reaches every ancestor first by its shortest path, so the first
        // generation stored is the nearest one. For example, a dog reached at 3 through one parent
        // and at 4 through the other keeps 3. The contains check also stops the walk on loops.
        QHash<QString, int> nearest;
        if (start.isEmpty())
            return nearest;
        std::queue<QString> waiting;
        nearest.insert(start, 1);
        waiting.push(start);
        while (!waiting.empty()) {
            const QString key = waiting.front();
            waiting.pop();
            for (const QString &parent : parents(key))
                if (!nearest.contains(parent)) {
                    nearest.insert(parent, nearest.value(key) + 1);
                    waiting.push(parent);
                }
        }
        return nearest;
    }

    // Record order of first appearance.
    int order(const QString &key) const { return m_dogs.value(key).order; }

private:
    struct Dog {
        QString name;  // as first typed, markers removed
        QStringList sires;
        QStringList dams;
        int order = 0;
    };

    // A key seen for the first time gets order equal to the current count (0, 1, 2, …), which is
    // its rank in record order. Keys seen again keep their first name and order.
    QString add(const QString &text)
    {
        const QString key = PedigreeAnalysis::boxKey(text);
        if (!key.isEmpty() && !m_dogs.contains(key))
            m_dogs.insert(key, {Markup::withoutTags(text), {}, {}, int(m_dogs.size())});
        return key;
    }

    static void addOnce(QStringList &list, const QString &key)
    {
        if (!key.isEmpty() && !list.contains(key))
            list << key;
    }

    QHash<QString, Dog> m_dogs;
    QString m_sire;
    QString m_dam;
};

// For example "OK: no full siblings", or "Breaks: <rule> — <reason>" when a reason is given.
QString verdict(const QString &rule, const QString &reason)
{
    if (reason.isEmpty())
        return QStringLiteral("OK: ") + rule;
    return QStringLiteral("Breaks: ") + rule + QStringLiteral(" \u2014 ") + reason;
}

// A figure as the window shows it, so that a rule never contradicts it.
double shown(double percent, int decimals)
{
    // Rounds through text so rules judge the printed figure. For example, 6.254 at two decimals
    // becomes 6.25, which passes Sweden's "more than 6.25" test, just as the window shows 6.25.
    return QString::number(percent, 'f', decimals).toDouble();
}

QString parentReason(const Family &family)
{
    if (!family.mating())
        return {};
    // First asks whether the dam stands as a parent of the sire, then whether the sire stands as a
    // parent of the dam. The first hit gives the reason.
    for (const auto &[parent, child] : {std::pair(family.dam(), family.sire()), std::pair(family.sire(), family.dam())}) {
        const QString role = family.role(parent, child);
        if (!role.isEmpty())
            return QStringLiteral("%1 is the %2 of %3").arg(family.name(parent), role, family.name(child));
    }
    return {};
}

QString siblingsReason(const Family &family)
{
    if (!family.mating() || !family.sameParents(family.sire(), family.dam()))
        return {};
    return QStringLiteral("%1 and %2 have the same sire and dam").arg(family.name(family.sire()),
                                                                      family.name(family.dam()));
}

QString grandparentReason(const Family &family)
{
    if (!family.mating())
        return {};
    // The elder is a grandparent when it stands as a parent of any parent of the other mate. The
    // reason then names both links, for example "A is the sire of B, the dam of C".
    for (const auto &[elder, child] : {std::pair(family.dam(), family.sire()), std::pair(family.sire(), family.dam())})
        for (const QString &parent : family.parents(child)) {
            const QString role = family.role(elder, parent);
            if (!role.isEmpty())
                return QStringLiteral("%1 is the %2 of %3, the %4 of %5")
                    .arg(family.name(elder), role, family.name(parent), family.role(parent, child),
                         family.name(child));
        }
    return {};
}

void relations(QStringList &lines, const Family &family, bool grandparents)
{
    lines << verdict(QStringLiteral("no parent \u00d7 offspring"), parentReason(family))
          << verdict(QStringLiteral("no full siblings"), siblingsReason(family));
    if (grandparents)
        lines << verdict(QStringLiteral("no grandparent \u00d7 grandchild"), grandparentReason(family));
}

// A COI rule, judged on the COI over the generations in force. The line says
// how full the boxes are when fewer than 90% hold a name, and the verdict the figure
// with the ancestry repeated dogs bring would give where it is another.
QString coiVerdict(const PedigreeAnalysis::Result &result, const QString &rule,
                   const std::function<bool(double)> &breaksAt, const QString &reason)
{
    // Result holds the COI as a fraction, so 0.125 is tested as 12.5.
    const bool breaks = breaksAt(shown(100 * result.coi, 2));
    const bool breaksRepeated = breaksAt(shown(100 * result.coiRepeated, 2));
    QString line = verdict(rule, breaks ? reason : QString());
    // Integer form of "filled below 90%". For example, 55 of 62 gives 550 < 558, so the fill is
    // noted.
    if (10 * result.filled < 9 * result.places)
        line += QStringLiteral(" (boxes filled: %1 of %2)").arg(result.filled).arg(result.places);
    if (breaks != breaksRepeated)
        line += QStringLiteral(" \u2014 counting the ancestors repeated dogs bring: ")
                + (breaksRepeated ? QStringLiteral("breaks") : QStringLiteral("passes"));
    return line;
}

// A club's COI rule, counted over exactly five generations of the grid.
QString overFiveGenerations(const PedigreeAnalysis::Result &result, const QString &rule,
                            const std::function<bool(double)> &breaksAt, const QString &reason)
{
    // Any pedigree whose generation count differs from Slots::kGenerations gets a "Not judged"
    // line instead of a verdict.
    if (result.generations != Slots::kGenerations)
        return QStringLiteral("Not judged: this pedigree has %1 generations; the rule counts five")
            .arg(result.generations);
    return coiVerdict(result, rule, breaksAt, reason);
}

// A rule counted on the names in the boxes is not judged when fewer than 90%
// of the boxes it counts (those of generations 1 to `generations`) hold one;
// then the line saying so, else empty.
QString tooEmpty(const PedigreeAnalysis::Result &result, int generations, const QString &rule)
{
    int boxes = 0;
    int named = 0;
    // Each generation counts the boxes on both sides, 2 × slotsInGeneration(g). The loop stops
    // early if knownPerGeneration is shorter.
    for (int g = 1; g <= generations && g <= int(result.knownPerGeneration.size()); ++g) {
        boxes += 2 * Slots::slotsInGeneration(g);
        named += result.knownPerGeneration.at(g - 1);
    }
    // With no boxes counted, the rule is judged. Otherwise, for example, 50 named of 60 gives 500
    // < 540, so the rule is not judged.
    if (boxes == 0 || 10 * named >= 9 * boxes)
        return {};
    return QStringLiteral("Not judged: %1 of %2 boxes are empty (%3)").arg(boxes - named).arg(boxes).arg(rule);
}

// The common ancestor with the smallest a + b (a and b its nearest
// generations on the sire's and the dam's side), as "Name stands at a-b";
// empty when none has a + b below limit.
QString closestReason(const Family &family, int limit)
{
    // The sire and dam themselves stand at 1 on their own side. A dog present on both sides is
    // common. Any dog whose sum reaches limit is ignored, and ties go to the dog that came first
    // in record order.
    const QHash<QString, int> sireSide = family.generationsAbove(family.sire());
    const QHash<QString, int> damSide = family.generationsAbove(family.dam());
    QString best;
    for (auto it = sireSide.cbegin(); it != sireSide.cend(); ++it) {
        const auto other = damSide.constFind(it.key());
        if (other == damSide.cend())
            continue;
        const int sum = it.value() + other.value();
        if (sum >= limit)
            continue;
        if (best.isEmpty()) {
            best = it.key();
            continue;
        }
        const int bestSum = sireSide.value(best) + damSide.value(best);
        if (sum < bestSum || (sum == bestSum && family.order(it.key()) < family.order(best)))
            best = it.key();
    }
    if (best.isEmpty())
        return {};
    return QStringLiteral("%1 stands at %2-%3").arg(family.name(best)).arg(sireSide.value(best)).arg(damSide.value(best));
}

void custom(QStringList &lines, const Choice &choice, const PedigreeRecord &record,
            const PedigreeAnalysis::Result &result, const QLocale &locale)
{
    const QString coi = PedigreeAnalysis::percent(100 * result.coi, locale);
    // A limit of 0 means no COI rule. Otherwise the limit is rounded to two places, and a COI
    // equal to it breaks the rule.
    if (choice.coiLimit > 0) {
        const double limit = shown(choice.coiLimit, 2);
        lines << coiVerdict(result, QStringLiteral("COI under ") + PedigreeAnalysis::percent(choice.coiLimit, locale),
                            [limit](double percent) { return percent >= limit; }, QStringLiteral("the COI is ") + coi);
    }
    const QString avkRule = QStringLiteral("different ancestors at least %1%").arg(locale.toString(choice.avkFloor));
    const QString avkEmpty = tooEmpty(result, result.generations, avkRule);
    // Both lines need a floor above 0. When the boxes are too empty, the "Not judged" line takes
    // the verdict's place.
    if (choice.avkFloor > 0 && !avkEmpty.isEmpty()) {
        lines << avkEmpty;
    } else if (choice.avkFloor > 0) {
        // The share of different ancestors as the analysis shows it.
        const double share = result.places > 0 ? 100.0 * result.different / result.places : 0;
        const bool breaks = shown(share, 1) < choice.avkFloor;
        lines << verdict(avkRule,
                         breaks ? QStringLiteral("%1 of %2 are different (%3%)")
                                      .arg(result.different)
                                      .arg(result.places)
                                      .arg(locale.toString(share, 'f', 1))
                                : QString());
    }
    if (choice.closest > 0) {
        const QString rule = QStringLiteral("common ancestors no nearer than %1-%1 (a + b at least %2)")
                                 .arg(choice.closest)
                                 .arg(2 * choice.closest);
        // A common ancestor that breaks it stands within generation 2n - 2 on both sides.
        const QString empty = tooEmpty(result, 2 * choice.closest - 2, rule);
        lines << (empty.isEmpty() ? verdict(rule, closestReason(Family(record), 2 * choice.closest)) : empty);
    }
}

int wholeFromText(const QString &text, int highest)
{
    // Accepts 0 or one to three digits with no leading zero and no sign. "007", "-1" and anything
    // above highest all give 0, the same value as "0".
    static const QRegularExpression whole(QStringLiteral("^(0|[1-9][0-9]{0,2})$"));
    if (!whole.match(text).hasMatch())
        return 0;
    const int value = text.toInt();
    return value <= highest ? value : 0;
}

}

QStringList ruleSetNames()
{
    return {QStringLiteral("None"), QStringLiteral("United Kingdom (The Kennel Club)"),
            QStringLiteral("Netherlands (Raad van Beheer)"), QStringLiteral("Norway (Norsk Kennel Klub)"),
            QStringLiteral("Sweden (Svenska Kennelklubben)"), QStringLiteral("Custom")};
}


// Rejected text falls back to set 0, which is also what "0" gives.
int ruleSetFromText(const QString &text)
{
    return wholeFromText(text, kRuleSets - 1);
}

double coiLimitFromText(const QString &text)
{
    // Accepts up to three whole digits and at most two decimals. "12.5" gives 12.5, while "12.345"
    // and "101" give 0.
    static const QRegularExpression decimal(QStringLiteral("^(0|[1-9][0-9]{0,2})(\\.[0-9]{1,2})?$"));
    if (!decimal.match(text).hasMatch())
        return 0;
    const double value = text.toDouble();
    return value <= 100 ? value : 0;
}

int avkFloorFromText(const QString &text)
{
    return wholeFromText(text, 100);
}

int closestFromText(const QString &text)
{
    return wholeFromText(text, 5);
}

// Prints to two places and trims trailing zeros and a bare point. For example, 12.50 becomes
// "12.5" and 6.00 becomes "6".
QString coiLimitText(double limit)
{
    QString text = QString::number(limit, 'f', 2);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

QStringList check(const Choice &choice, const PedigreeRecord &record, const PedigreeAnalysis::Result &result,
                  const QLocale &locale)
{
    QStringList lines;
    const QString coi = PedigreeAnalysis::percent(100 * result.coi, locale);
    switch (choice.ruleSet) {
    case UnitedKingdom:
        relations(lines, Family(record), false);
        break;
    case Netherlands:
        relations(lines, Family(record), true);
        break;
    case Norway:
        lines << overFiveGenerations(result, QStringLiteral("litter COI under 12.5% over five generations"),
                                     [](double percent) { return percent >= 12.5; },
                                     QStringLiteral("the COI is %1; the puppies would get a breeding ban").arg(coi));
        break;
    case Sweden:
        lines << overFiveGenerations(result, QStringLiteral("litter COI at most 6.25% over five generations"),
                                     [](double percent) { return percent > 6.25; },
                                     QStringLiteral("the COI is %1, against the recommendation").arg(coi));
        break;
    case Custom:
        custom(lines, choice, record, result, locale);
        break;
    default:
        break;
    }
    // An unlisted rule set, or Custom with every rule at 0, leaves no lines, so the hint line
    // stands in their place.
    if (lines.isEmpty())
        lines << QStringLiteral("No breeding rules chosen (Preferences > Breeding Rules)");
    return lines;
}

QString plainText(const QStringList &lines)
{
    // The leading newline sets this section apart from the analysis text it follows.
    return QStringLiteral("\nBreeding rules\n") + lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

}

// Compares COI limits as their two-decimal text, so 12.5 and 12.499999 count as the same choice.
bool operator==(const BreedingRuleChoice &a, const BreedingRuleChoice &b)
{
    using BreedingRules::coiLimitText;
    return a.ruleSet == b.ruleSet && coiLimitText(a.coiLimit) == coiLimitText(b.coiLimit) && a.avkFloor == b.avkFloor
           && a.closest == b.closest;
}
