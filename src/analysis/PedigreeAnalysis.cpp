#include "analysis/PedigreeAnalysis.h"
#include "core/Kinship.h"

#include "core/DogDetails.h"
#include "core/NameTitles.h"
#include "core/Markup.h"

#include <QSet>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace PedigreeAnalysis {

namespace {

constexpr double kTieTolerance = 1e-12;

// One box in use. Boxes are numbered in record order: the sire side
// generation by generation, then the dam side.
struct Box {
    QString slot;
    int side = 0;  // 0 sire, 1 dam
    int generation = 1;
    int index = 1;
    QString text;
    QString key;
    int namedAbove = 0;  // named boxes among its ancestors in use
    int node = -1;       // the dog it shows; -1 unknown
    QString caption;     // filled when a finding names the box
};

// A dog: named (one key) or nameless (an empty box with named ancestors).
struct Node {
    QString name;  // as first typed, markers removed; empty when nameless
    int firstBox = -1;
    QList<int> boxes;
    std::array<int, 2> parents{{-1, -1}};
    int chosenBox = -1;  // the occurrence whose parents count
    int order = -1;      // ancestors come before their descendants
};

struct Finding {
    int position;
    QString text;
};

// Palette indices of the keys that occur more than once, numbered in the
// order of their first occurrence: the highlights and the swatches share it.
QHash<QString, int> repeatedColours(const QStringList &keysInRecordOrder)
{
    QHash<QString, int> counts;
    for (const QString &key : keysInRecordOrder)
        if (!key.isEmpty())
            ++counts[key];
    QHash<QString, int> colours;
    for (const QString &key : keysInRecordOrder)
        if (counts.value(key) > 1 && !colours.contains(key))
            colours.insert(key, int(colours.size() % highlightPalette().size()));
    return colours;
}

// The boxes in use, in record order.
QStringList slotsInUse(const PedigreeRecord &record)
{
    const int generations = generationsInForce(record);
    return Slots::sideNames(SlotId::Side::Sire, generations) + Slots::sideNames(SlotId::Side::Dam, generations);
}

// Each box's dog as a key: its name key, told apart by a number when another
// dog of that name (another registration) came first. Empty for a nameless box.
QHash<QString, QString> dogKeys(const PedigreeRecord &record, const QHash<QString, DogFacts> &facts,
                                QStringList *checks = nullptr)
{
    QList<QPair<QString, QString>> boxes;
    for (const QString &slot : slotsInUse(record))
        boxes.append({slot, record.slot(slot)});
    QHash<QString, QString> keys;
    QHash<QString, int> dogsOfName;
    for (const DogDetails::Dog &dog : DogDetails::dogsOf(boxes, facts, checks)) {
        if (dog.key.isEmpty())
            continue;
        const int earlier = dogsOfName[dog.key]++;
        const QString key = earlier == 0 ? dog.key : dog.key + QChar(0x1F) + QString::number(earlier + 1);
        for (const QString &slot : dog.boxes)
            keys.insert(slot, key);
    }
    return keys;
}

class Analyser
{
public:
    // figuresOnly: the figures without the ancestor lists and names to check.
    Analyser(const PedigreeRecord &record, const QHash<QString, DogFacts> &facts, const QStringList &detailChecks,
             bool figuresOnly = false)
        : m_generations(generationsInForce(record)), m_figuresOnly(figuresOnly)
    {
        m_perSide = (1 << m_generations) - 1;
        const QHash<QString, QString> dogs = dogKeys(record, facts, figuresOnly ? nullptr : &m_detailChecks);
        for (const QString &line : detailChecks)
            if (!m_detailChecks.contains(line))
                m_detailChecks << line;
        for (int side = 0; side < 2; ++side) {
            const QStringList names = Slots::sideNames(side == 0 ? SlotId::Side::Sire : SlotId::Side::Dam, m_generations);
            int n = 0;
            for (int g = 1; g <= m_generations; ++g)
                for (int i = 1; i <= Slots::slotsInGeneration(g); ++i) {
                    Box box;
                    box.slot = names.at(n++);
                    box.side = side;
                    box.generation = g;
                    box.index = i;
                    box.text = record.text(SlotId(side == 0 ? SlotId::Side::Sire : SlotId::Side::Dam, g, i));
                    box.key = dogs.value(box.slot);
                    m_boxes.push_back(box);
                }
        }
    }

    int boxId(int side, int generation, int index) const
    {
        return side * m_perSide + (1 << (generation - 1)) - 1 + index - 1;
    }

    // The two parent boxes of a box, or none in the last column.
    bool parentBoxes(int box, int &sire, int &dam) const
    {
        const Box &b = m_boxes[size_t(box)];
        if (b.generation >= m_generations)
            return false;
        sire = boxId(b.side, b.generation + 1, Slots::sireOf(b.index));
        dam = boxId(b.side, b.generation + 1, Slots::damOf(b.index));
        return true;
    }

    Result run()
    {
        countNamedAbove();
        buildNodes();
        chooseParents();
        if (!m_figuresOnly)
            findDisagreements();
        dropCircles();
        Result result;
        result.generations = m_generations;
        result.places = int(m_boxes.size());
        result.coi = kinship(m_rootParents[0], m_rootParents[1]);
        countDifferent(result);
        if (m_figuresOnly) {
            countKnown(result);
            return result;
        }
        countAncestors(result);
        findShares(result);
        countKnown(result);
        findSireAndDam();
        findLookAlikes();
        std::stable_sort(m_findings.begin(), m_findings.end(),
                         [](const Finding &a, const Finding &b) { return a.position < b.position; });
        for (const Finding &finding : m_findings)
            result.namesToCheck << finding.text;
        result.namesToCheck << m_detailChecks;
        return result;
    }

private:
    void countNamedAbove()
    {
        for (int b = int(m_boxes.size()) - 1; b >= 0; --b) {
            int sire = 0;
            int dam = 0;
            if (!parentBoxes(b, sire, dam))
                continue;
            for (int p : {sire, dam}) {
                const Box &parent = m_boxes[size_t(p)];
                m_boxes[size_t(b)].namedAbove += parent.namedAbove + (parent.key.isEmpty() ? 0 : 1);
            }
        }
    }

    void buildNodes()
    {
        QHash<QString, int> byKey;
        for (int b = 0; b < int(m_boxes.size()); ++b) {
            Box &box = m_boxes[size_t(b)];
            int node = -1;
            if (!box.key.isEmpty()) {
                auto it = byKey.find(box.key);
                if (it == byKey.end()) {
                    it = byKey.insert(box.key, int(m_nodes.size()));
                    m_nodes.push_back(Node());
                    m_nodes.back().firstBox = b;
                    if (!m_figuresOnly)  // names only serve the lists and the names to check
                        m_nodes.back().name = Markup::withoutTags(box.text);
                }
                node = *it;
            } else if (box.namedAbove > 0) {
                node = int(m_nodes.size());
                m_nodes.push_back(Node());
                m_nodes.back().firstBox = b;
            }
            box.node = node;
            if (node >= 0)
                m_nodes[size_t(node)].boxes << b;
        }
        m_rootParents = {{m_boxes[size_t(boxId(0, 1, 1))].node, m_boxes[size_t(boxId(1, 1, 1))].node}};
    }

    const QString &nameOf(int node) const { return m_nodes[size_t(node)].name; }

    // A name as a names-to-check line quotes it: a very long name is cut, so
    // that lines pairing many long look-alike names stay small.
    QString inLine(int node) const
    {
        constexpr qsizetype kMost = 120;
        const QString &name = nameOf(node);
        return name.size() <= kMost ? name : name.left(kMost) + QChar(0x2026);
    }
    QString quoted(int node) const { return QLatin1Char('"') + inLine(node) + QLatin1Char('"'); }

    // The occurrence with the most named ancestors gives a dog its parents.
    void chooseParents()
    {
        for (Node &node : m_nodes) {
            node.chosenBox = node.boxes.first();
            for (int b : node.boxes)
                if (m_boxes[size_t(b)].namedAbove > m_boxes[size_t(node.chosenBox)].namedAbove)
                    node.chosenBox = b;
            int sire = 0;
            int dam = 0;
            if (parentBoxes(node.chosenBox, sire, dam))
                node.parents = {{m_boxes[size_t(sire)].node, m_boxes[size_t(dam)].node}};
        }
    }

    // Occurrences of a dog naming other parents, for the names to check.
    void findDisagreements()
    {
        // Each box whose named parents disagree with an earlier box of the
        // same dog is reported once, with the first such box.
        for (int n = 0; n < int(m_nodes.size()); ++n) {
            const QList<int> &boxes = m_nodes[size_t(n)].boxes;
            for (qsizetype j = 1; j < boxes.size(); ++j) {
                int sire = 0;
                int dam = 0;
                if (!parentBoxes(boxes[j], sire, dam))
                    continue;
                for (qsizetype i = 0; i < j; ++i) {
                    int earlierSire = 0;
                    int earlierDam = 0;
                    if (!parentBoxes(boxes[i], earlierSire, earlierDam)
                        || (!differ(sire, earlierSire) && !differ(dam, earlierDam)))
                        continue;
                    m_findings.push_back({boxes[i], quoted(n) + QStringLiteral(" has different parents in ")
                                                        + caption(boxes[i]) + QStringLiteral(" and ")
                                                        + caption(boxes[j])});
                    break;
                }
            }
        }
    }

    bool differ(int boxA, int boxB) const
    {
        const QString &a = m_boxes[size_t(boxA)].key;
        const QString &b = m_boxes[size_t(boxB)].key;
        return !a.isEmpty() && !b.isEmpty() && a != b;
    }

    const QString &caption(int box)
    {
        QString &known = m_boxes[size_t(box)].caption;
        if (known.isEmpty())
            known = boxCaption(m_boxes[size_t(box)].slot);
        return known;
    }

    // Depth first from the pedigree's dog, sire before dam: a link to a dog
    // still being walked would make it its own ancestor and is dropped.
    // Finishing order puts every ancestor before its descendants.
    void dropCircles()
    {
        std::vector<int> state(m_nodes.size(), 0);
        int finished = 0;
        std::function<void(int)> visit = [&](int n) {
            state[size_t(n)] = 1;
            Node &node = m_nodes[size_t(n)];
            for (int k = 0; k < 2; ++k) {
                const int parent = node.parents[size_t(k)];
                if (parent < 0)
                    continue;
                if (state[size_t(parent)] == 1) {
                    node.parents[size_t(k)] = -1;
                    int sire = 0;
                    int dam = 0;
                    parentBoxes(node.chosenBox, sire, dam);
                    const int box = k == 0 ? sire : dam;
                    m_findings.push_back({box, quoted(parent) + QStringLiteral(" would be its own ancestor through ")
                                                   + caption(box) + QStringLiteral("; that link is left out")});
                } else if (state[size_t(parent)] == 0) {
                    visit(parent);
                }
            }
            state[size_t(n)] = 2;
            node.order = finished++;
            m_byAge.push_back(n);
        };
        for (int parent : m_rootParents)
            if (parent >= 0 && state[size_t(parent)] == 0)
                visit(parent);
    }

    double inbreeding(int node) { return m_kinship.inbreeding(node); }
    double kinship(int a, int b) { return m_kinship(a, b); }

    void countDifferent(Result &result) const
    {
        QSet<QString> keys;
        for (const Box &box : m_boxes)
            if (!box.key.isEmpty()) {
                ++result.filled;
                keys.insert(box.key);
            }
        result.different = int(keys.size());
    }

    void countAncestors(Result &result)
    {
        QHash<QString, int> times;
        QHash<QString, double> blood;
        QStringList keysInOrder;
        for (int b = 0; b < int(m_boxes.size()); ++b) {
            const Box &box = m_boxes[size_t(b)];
            keysInOrder << box.key;
            if (box.key.isEmpty())
                continue;
            ++times[box.key];
            if (!heldBelow(b))
                blood[box.key] += 100.0 / double(1 << box.generation);
        }
        const QHash<QString, int> colours = repeatedColours(keysInOrder);
        QList<QPair<int, RepeatedAncestor>> repeated;
        for (const Node &node : m_nodes) {
            const Box &first = m_boxes[size_t(node.firstBox)];
            if (first.key.isEmpty() || times.value(first.key) < 2)
                continue;
            repeated.append({node.firstBox, {node.name, times.value(first.key), blood.value(first.key),
                                             colours.value(first.key), slotsOf(node)}});
        }
        std::stable_sort(repeated.begin(), repeated.end(), [](const auto &x, const auto &y) {
            return x.second.blood > y.second.blood + kTieTolerance;
        });
        for (const auto &entry : repeated)
            result.repeated << entry.second;
    }

    // Whether a box between this one and the litter holds the same dog: its
    // blood then already counts through that box (a circular pedigree).
    bool heldBelow(int box) const
    {
        const Box &b = m_boxes[size_t(box)];
        for (int g = b.generation - 1, i = (b.index + 1) / 2; g >= 1; --g, i = (i + 1) / 2)
            if (m_boxes[size_t(boxId(b.side, g, i))].key == b.key)
                return true;
        return false;
    }

    QStringList slotsOf(const Node &node) const
    {
        QStringList names;
        for (int b : node.boxes)
            names << m_boxes[size_t(b)].slot;
        return names;
    }

    // How many ways each dog is reached going up from `start`: the times it
    // appears in that parent's pedigree, ancestry joined from other boxes
    // included. Descendants are done before their ancestors.
    std::vector<qint64> pathCounts(int start) const
    {
        std::vector<qint64> counts(m_nodes.size(), 0);
        if (start < 0)
            return counts;
        counts[size_t(start)] = 1;
        for (auto it = m_byAge.rbegin(); it != m_byAge.rend(); ++it)
            if (counts[size_t(*it)] > 0)
                for (int parent : m_nodes[size_t(*it)].parents)
                    if (parent >= 0)
                        counts[size_t(parent)] += counts[size_t(*it)];
        return counts;
    }

    // The kinship of a and b split by the ancestor where the recursion ends.
    // Expanding the younger dog first, two lines of descent meet at the
    // first dog they share, so each part is exactly Wright's terms for that
    // ancestor: pairs of paths sharing no dog but it.
    QHash<int, double> kinshipParts(int a, int b)
    {
        if (a < 0 || b < 0)
            return {};
        if (a > b)
            std::swap(a, b);
        const quint64 memoKey = (quint64(quint32(a)) << 32) | quint32(b);
        const auto known = m_parts.constFind(memoKey);
        if (known != m_parts.constEnd())
            return *known;
        QHash<int, double> parts;
        if (a == b) {
            parts.insert(a, 0.5 * (1 + inbreeding(a)));
        } else {
            const int younger = m_nodes[size_t(a)].order > m_nodes[size_t(b)].order ? a : b;
            const int other = younger == a ? b : a;
            for (int parent : m_nodes[size_t(younger)].parents) {
                const QHash<int, double> half = kinshipParts(other, parent);
                for (auto it = half.cbegin(); it != half.cend(); ++it)
                    parts[it.key()] += 0.5 * it.value();
            }
        }
        m_parts.insert(memoKey, parts);
        return parts;
    }

    void findShares(Result &result)
    {
        const std::vector<qint64> fromSire = pathCounts(m_rootParents[0]);
        const std::vector<qint64> fromDam = pathCounts(m_rootParents[1]);
        const QHash<int, double> parts = kinshipParts(m_rootParents[0], m_rootParents[1]);
        QList<QPair<int, CommonAncestor>> common;
        for (auto it = parts.cbegin(); it != parts.cend(); ++it) {
            const int n = it.key();
            CommonAncestor ancestor;
            // Never a nameless dog: its one child lies on both lines.
            ancestor.name = nameOf(n);
            ancestor.sireSide = fromSire[size_t(n)];
            ancestor.damSide = fromDam[size_t(n)];
            ancestor.share = it.value();
            ancestor.inbreeding = inbreeding(n);
            ancestor.paths = pathsTo(n);
            ancestor.boxes = slotsOf(m_nodes[size_t(n)]);
            common.append({m_nodes[size_t(n)].firstBox, ancestor});
        }
        // Record order first, so that equal shares keep it.
        std::sort(common.begin(), common.end(), [](const auto &x, const auto &y) { return x.first < y.first; });
        std::stable_sort(common.begin(), common.end(), [](const auto &x, const auto &y) {
            return x.second.share > y.second.share + kTieTolerance;
        });
        for (const auto &entry : common)
            result.common << entry.second;
    }

    // Wright's paths from the sire (x) and the dam (y) up to each ancestor
    // where their lines meet, counted by the steps on each side; the same
    // recursion as kinshipParts, which keeps sire and dam apart.
    using PathCounts = QHash<quint64, qint64>;  // (ancestor, sire steps, dam steps) -> paths

    static quint64 pathKey(int ancestor, int sireSteps, int damSteps)
    {
        return (quint64(quint32(ancestor)) << 32) | (quint64(quint16(sireSteps)) << 16) | quint16(damSteps);
    }

    const PathCounts &pathParts(int x, int y)
    {
        const quint64 memoKey = (quint64(quint32(x)) << 32) | quint32(y);
        auto known = m_paths.constFind(memoKey);
        if (known != m_paths.constEnd())
            return *known;
        PathCounts counts;
        if (x == y) {
            counts.insert(pathKey(x, 0, 0), 1);
        } else {
            const bool sireYounger = m_nodes[size_t(x)].order > m_nodes[size_t(y)].order;
            const int younger = sireYounger ? x : y;
            for (int parent : m_nodes[size_t(younger)].parents) {
                if (parent < 0)
                    continue;
                const PathCounts further = sireYounger ? pathParts(parent, y) : pathParts(x, parent);
                for (auto it = further.cbegin(); it != further.cend(); ++it) {
                    const quint64 step = sireYounger ? quint64(1) << 16 : quint64(1);
                    counts[it.key() + step] += it.value();
                }
            }
        }
        return *m_paths.insert(memoKey, counts);
    }

    QList<WrightPaths> pathsTo(int ancestor)
    {
        QList<WrightPaths> paths;
        const PathCounts &counts = pathParts(m_rootParents[0], m_rootParents[1]);
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (int(it.key() >> 32) == ancestor)
                paths.append({int((it.key() >> 16) & 0xFFFF) + 1, int(it.key() & 0xFFFF) + 1, it.value()});
        std::sort(paths.begin(), paths.end(), [](const WrightPaths &a, const WrightPaths &b) {
            return std::make_pair(a.sire + a.dam, a.sire) < std::make_pair(b.sire + b.dam, b.sire);
        });
        return paths;
    }

    void countKnown(Result &result) const
    {
        for (int g = 1; g <= m_generations; ++g) {
            int known = 0;
            for (int side = 0; side < 2; ++side)
                for (int i = 1; i <= Slots::slotsInGeneration(g); ++i)
                    known += m_boxes[size_t(boxId(side, g, i))].key.isEmpty() ? 0 : 1;
            result.knownPerGeneration << known;
            if (known == 2 * Slots::slotsInGeneration(g) && result.completeGenerations == g - 1)
                result.completeGenerations = g;
        }
    }

    // Position gives sex: the sire and the first of each pair of parents are
    // sires, the dam and the second of each pair dams.
    void findSireAndDam()
    {
        for (int n = 0; n < int(m_nodes.size()); ++n) {
            const Node &node = m_nodes[size_t(n)];
            bool sire = false;
            bool dam = false;
            for (int b : node.boxes) {
                const Box &box = m_boxes[size_t(b)];
                const bool asSire = box.generation == 1 ? box.side == 0 : box.index % 2 == 1;
                (asSire ? sire : dam) = true;
            }
            if (sire && dam)
                m_findings.push_back({node.firstBox, inLine(n) + QStringLiteral(" stands as a sire and as a dam")});
        }
    }

    void findLookAlikes()
    {
        struct Named {
            int node;
            int box;
            QString key;
            QSet<QString> forms;
            int letters;
        };
        std::vector<Named> named;
        for (int n = 0; n < int(m_nodes.size()); ++n) {
            const Box &first = m_boxes[size_t(m_nodes[size_t(n)].firstBox)];
            if (first.key.isEmpty())
                continue;
            const QString key = boxKey(first.text);
            QString withoutPunctuation;
            int letters = 0;
            for (const QChar c : key) {
                if (!c.isPunct())
                    withoutPunctuation += c;
                if (c.isLetter())
                    ++letters;
            }
            // "'s" ending a word, with a straight or a typographic apostrophe.
            QString withoutPossessive;
            for (qsizetype i = 0; i < key.size(); ++i) {
                const bool possessive = (key[i] == QLatin1Char('\'') || key[i] == QChar(0x2019)) && i + 1 < key.size()
                                        && key[i + 1] == QLatin1Char('s')
                                        && (i + 2 == key.size() || !key[i + 2].isLetterOrNumber());
                if (possessive)
                    ++i;
                else
                    withoutPossessive += key[i];
            }
            named.push_back({n, m_nodes[size_t(n)].firstBox, key,
                             {key, withoutPossessive.simplified(), withoutPunctuation.simplified(),
                              NameTitles::withoutTitlesAnywhere(nameOf(n)).toCaseFolded()},
                             letters});
        }
        for (size_t i = 0; i < named.size(); ++i)
            for (size_t j = i + 1; j < named.size(); ++j) {
                const Named &a = named[i];
                const Named &b = named[j];
                // One name, two registrations: two dogs, told apart already.
                if (a.key == b.key)
                    continue;
                const bool sameForm = a.forms.intersects(b.forms);
                const bool oneSlip = a.letters >= 8 && b.letters >= 8 && oneEditApart(a.key, b.key);
                if (!sameForm && !oneSlip)
                    continue;
                m_findings.push_back({a.box, quoted(a.node) + QStringLiteral(" (") + caption(a.box)
                                                 + QStringLiteral(") and ") + quoted(b.node) + QStringLiteral(" (")
                                                 + caption(b.box) + QStringLiteral(") may be the same dog")});
            }
    }

    // One letter inserted, removed or changed turns one into the other.
    static bool oneEditApart(const QString &a, const QString &b)
    {
        const QString &shorter = a.size() <= b.size() ? a : b;
        const QString &longer = a.size() <= b.size() ? b : a;
        if (longer.size() - shorter.size() > 1)
            return false;
        qsizetype i = 0;
        while (i < shorter.size() && shorter[i] == longer[i])
            ++i;
        if (shorter.size() == longer.size())
            return QStringView(shorter).mid(i + 1) == QStringView(longer).mid(i + 1);
        return QStringView(shorter).mid(i) == QStringView(longer).mid(i + 1);
    }

    int m_generations;
    bool m_figuresOnly;
    int m_perSide = 0;
    std::vector<Box> m_boxes;
    std::vector<Node> m_nodes;
    std::array<int, 2> m_rootParents{{-1, -1}};
    Kinship<std::vector<Node>> m_kinship{m_nodes};
    QHash<quint64, QHash<int, double>> m_parts;
    QHash<quint64, PathCounts> m_paths;
    std::vector<int> m_byAge;  // reachable dogs, ancestors first
    std::vector<Finding> m_findings;
    QStringList m_detailChecks;  // after the findings
};

}

int generationsInForce(const PedigreeRecord &record)
{
    return Slots::generationsInForce(record.generations());
}

QString boxKey(const QString &text)
{
    return DogDetails::nameKey(text);
}

QString boxCaption(const QString &slotName)
{
    return Slots::placeName(slotName);
}

Result analyse(const PedigreeRecord &record, const QHash<QString, DogFacts> &facts, const QStringList &detailChecks)
{
    return Analyser(record, facts, detailChecks).run();
}

Result figures(const PedigreeRecord &record, const QHash<QString, DogFacts> &facts)
{
    return Analyser(record, facts, {}, true).run();
}

QString percent(double value, const QLocale &locale)
{
    return locale.toString(value, 'f', 2) + QLatin1Char('%');
}

QString coiLine(const Result &result, const QLocale &locale)
{
    return QStringLiteral("Inbreeding coefficient (Wright's COI, %1 generations): %2")
        .arg(result.generations)
        .arg(percent(100 * result.coi, locale));
}

QString coiLine(const PedigreeRecord &record, const QLocale &locale)
{
    return coiLine(analyse(record), locale);
}

QString ancestorsLine(const Result &result, const QLocale &locale)
{
    const double share = result.places > 0 ? 100.0 * result.different / result.places : 0;
    return QStringLiteral("Different ancestors: %1 of %2 (%3%); boxes filled: %4 of %2")
        .arg(result.different)
        .arg(result.places)
        .arg(locale.toString(share, 'f', 1))
        .arg(result.filled);
}

QString completenessLine(const Result &result, const QLocale &locale)
{
    QStringList known;
    for (qsizetype g = 0; g < result.knownPerGeneration.size(); ++g)
        known << locale.toString(result.knownPerGeneration.at(g)) + QLatin1Char('/') + locale.toString(2 << g);
    return QStringLiteral("Complete generations: %1 of %2; known ancestors per generation: %3")
        .arg(locale.toString(result.completeGenerations), locale.toString(result.generations),
             known.join(QStringLiteral(", ")));
}

QString scaleLine()
{
    return QStringLiteral("For scale: 6.25% = first cousins, 12.5% = half siblings or grandparent \u00D7 grandchild, "
                          "25% = full siblings or parent \u00D7 offspring");
}

QString pathsText(const CommonAncestor &ancestor)
{
    QStringList paths;
    for (const WrightPaths &length : ancestor.paths)
        for (qint64 k = 0; k < length.count; ++k)
            paths << QString::number(length.sire) + QLatin1Char('-') + QString::number(length.dam);
    return paths.join(QStringLiteral(", "));
}

QStringList commonHeadings()
{
    return {QStringLiteral("Ancestor"), QStringLiteral("Sire side"), QStringLiteral("Dam side"), QStringLiteral("Paths"),
            QStringLiteral("Share of COI")};
}

QStringList commonRow(const CommonAncestor &ancestor, const QLocale &locale)
{
    return {ancestor.name, locale.toString(ancestor.sireSide), locale.toString(ancestor.damSide),
            pathsText(ancestor), percent(100 * ancestor.share, locale)};
}

QStringList repeatedHeadings()
{
    return {QStringLiteral("Ancestor"), QStringLiteral("Times"), QStringLiteral("Blood")};
}

QStringList repeatedRow(const RepeatedAncestor &ancestor, const QLocale &locale)
{
    return {ancestor.name, locale.toString(ancestor.times), percent(ancestor.blood, locale)};
}

QStringList warningLines(const Result &result)
{
    if (result.namesToCheck.isEmpty())
        return {QStringLiteral("No names to check.")};
    return result.namesToCheck;
}

QString ownDogLine(const OwnDogFacts &own, const QString &header)
{
    if (own.isEmpty())
        return QString();
    QString line = DogDetails::ownDogName(own, header);
    if (!own.facts.registration.isEmpty())
        line += (line.isEmpty() ? QStringLiteral("Reg. ") : QStringLiteral(", Reg. ")) + own.facts.registration;
    return line;
}

Page page(const Result &result, const QLocale &locale)
{
    Page page{coiLine(result, locale), completenessLine(result, locale), commonHeadings(), {}};
    for (const CommonAncestor &ancestor : result.common)
        page.commonRows << commonRow(ancestor, locale);
    return page;
}

QString plainText(const Result &result, const QString &pedigreeName, const QLocale &locale, const QString &ownDog)
{
    return plainText(result, page(result, locale), pedigreeName, locale, ownDog);
}

QString plainText(const Result &result, const Page &page, const QString &pedigreeName, const QLocale &locale,
                  const QString &ownDog)
{
    QStringList lines;
    lines << QStringLiteral("Pedigree Analysis - ") + pedigreeName
                 + (ownDog.isEmpty() ? QString() : QStringLiteral(" - ") + ownDog)
          << page.coi << ancestorsLine(result, locale) << page.completeness << scaleLine() << QString()
          << QStringLiteral("Common ancestors") << page.commonHeadings.join(QLatin1Char('\t'));
    for (const QStringList &row : page.commonRows)
        lines << row.join(QLatin1Char('\t'));
    lines << QString() << QStringLiteral("Repeated ancestors") << repeatedHeadings().join(QLatin1Char('\t'));
    for (const RepeatedAncestor &ancestor : result.repeated)
        lines << repeatedRow(ancestor, locale).join(QLatin1Char('\t'));
    lines << QString() << QStringLiteral("Names to check") << warningLines(result);
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QHash<QString, Highlight> repeatedHighlights(const PedigreeRecord &record, const QHash<QString, DogFacts> &facts)
{
    const QStringList inUse = slotsInUse(record);
    const QHash<QString, QString> dogs = dogKeys(record, facts);
    QStringList keys;
    QHash<QString, int> counts;
    for (const QString &slot : inUse) {
        keys << dogs.value(slot);
        if (!keys.constLast().isEmpty())
            ++counts[keys.constLast()];
    }
    const QHash<QString, int> colours = repeatedColours(keys);
    QHash<QString, Highlight> highlights;
    for (qsizetype i = 0; i < inUse.size(); ++i) {
        const auto colour = colours.constFind(keys.at(i));
        if (colour != colours.cend())
            highlights.insert(inUse.at(i), {*colour, counts.value(keys.at(i))});
    }
    return highlights;
}

const QList<QColor> &highlightPalette()
{
    // Chosen far apart from each other and from white, the most distinct first.
    static const QList<QColor> palette = [] {
        const QRgb colours[] = {0xFFF2A8, 0xBDE7FF, 0xC8F0C0, 0xFFD1DC, 0xFFC39B, 0x78FFF5, 0xD2C8FF, 0x78FF78,
                                0xD2D2BE, 0xFFB9F5, 0xAFD7CD, 0xDCFF78, 0xFFCD78, 0x78FFC8, 0xE6D2C8, 0xD2CDDC,
                                0x7DE1F0, 0xEBFFF0, 0xC8D787, 0xFFE6C3, 0xB9D2FF, 0xCDD7DC, 0xC8FFFF, 0xFAFAD7,
                                0xFADCFF, 0xB9FFE6, 0x96E191, 0xFFEBF0, 0xFFC3B9, 0x78E1C8, 0xEBFFB4};
        QList<QColor> list;
        for (QRgb rgb : colours)
            list << QColor::fromRgb(rgb);
        return list;
    }();
    return palette;
}

QString highlightTip(int count)
{
    return QStringLiteral("Appears %1 times").arg(count);
}

}
