/*
 * Works out a pedigree record's figures: each box in use becomes a Box, boxes of one dog key share
 * one Node, and empty boxes with named ancestors become nameless Nodes, so a dog's ancestry joins
 * across every box it stands in. Analyser::run gives each dog the parents of its best-filled box,
 * drops links that would make a dog its own ancestor, and from that graph counts Wright's paths,
 * giving the COI within the generations in force, the common ancestors' shares, different and
 * repeated ancestors, completeness and the names to check. The figure over all joined links comes
 * from the Kinship helper. The free functions turn a Result into lines, table rows and a
 * plain-text report, and give box highlights numbered as the repeated ancestors' colours are.
 */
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

// Shares or blood within 1e-12 of each other count as equal, so rounding noise cannot reorder them
// and the stable sorts keep record order.
constexpr double kTieTolerance = 1e-12;

// One box in use. Boxes are numbered in record order: the sire side
// generation by generation, then the dam side.
struct Box {
    // The slot's name, as record.slot and the result's box lists use it.
    QString slot;
    int side = 0;  // 0 sire, 1 dam
    int generation = 1;
    // 1-based position within its generation on its side.
    int index = 1;
    QString text;
    // The dog key from dogKeys; empty when the box names no dog.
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
    // Indices into m_nodes of the sire and dam, -1 when unknown or dropped as a circle.
    std::array<int, 2> parents{{-1, -1}};
    int chosenBox = -1;  // the occurrence whose parents count
    // The finishing number dropCircles gives; pathParts steps up from whichever of two dogs has
    // the higher one.
    int order = -1;      // ancestors come before their descendants
};

struct Finding {
    // The box the finding belongs to; findings are sorted by it.
    int position;
    QString text;
};

// Palette indices of the keys that occur more than once, numbered in the
// order of their first occurrence: the highlights and the swatches share it.
QHash<QString, int> repeatedColours(const QStringList &keysInRecordOrder)
{
    // The first pass counts each non-empty key, so the second can tell which keys repeat.
    QHash<QString, int> counts;
    for (const QString &key : keysInRecordOrder)
        if (!key.isEmpty())
            ++counts[key];
    // Colours wrap around the palette: with its 31 colours, the 32nd repeated dog gets colour 0
    // again.
    QHash<QString, int> colours;
    for (const QString &key : keysInRecordOrder)
        if (counts.value(key) > 1 && !colours.contains(key))
            colours.insert(key, int(colours.size() % highlightPalette().size()));
    return colours;
}

// The boxes in use, in record order.
QStringList slotsInUse(const PedigreeRecord &record)
{
    // Both sides, each generation by generation, in the order the Analyser numbers its boxes.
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
    // Each dog DogDetails finds carries its key and every box it stands in; a dog without a key is
    // skipped, so its boxes stay nameless.
    for (const DogDetails::Dog &dog : DogDetails::dogsOf(boxes, facts, checks)) {
        if (dog.key.isEmpty())
            continue;
        const int earlier = dogsOfName[dog.key]++;
        // The first dog of a name key keeps it bare; the second gets the key, a U+001F separator
        // and "2", the third "3", so dogs of one name but different registrations never share a
        // key.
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
        // Boxes per side: 2^generations − 1, e.g. 31 for five generations, so 62 boxes in all.
        m_perSide = (1 << m_generations) - 1;
        // Lines from grouping the dogs come first, then the caller's lines not already among them;
        // figuresOnly skips gathering the first kind.
        const QHash<QString, QString> dogs = dogKeys(record, facts, figuresOnly ? nullptr : &m_detailChecks);
        for (const QString &line : detailChecks)
            if (!m_detailChecks.contains(line))
                m_detailChecks << line;
        // Boxes are pushed side, then generation, then index: the order boxId computes.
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
        // Side offset, then the boxes of earlier generations (2^(g−1) − 1), then the index: with
        // five generations, dam side generation 3 box 2 is 31 + 3 + 1 = 35.
        return side * m_perSide + (1 << (generation - 1)) - 1 + index - 1;
    }

    // The two parent boxes of a box, or none in the last column.
    bool parentBoxes(int box, int &sire, int &dam) const
    {
        const Box &b = m_boxes[size_t(box)];
        // A box of the last generation in force has no parent boxes.
        if (b.generation >= m_generations)
            return false;
        sire = boxId(b.side, b.generation + 1, Slots::sireOf(b.index));
        dam = boxId(b.side, b.generation + 1, Slots::damOf(b.index));
        return true;
    }

    Result run()
    {
        // The order matters: nameless nodes need namedAbove, dropCircles needs the chosen parents,
        // and the kinship figures need the finishing order dropCircles leaves.
        countNamedAbove();
        buildNodes();
        chooseParents();
        if (!m_figuresOnly)
            findDisagreements();
        dropCircles();
        Result result;
        result.generations = m_generations;
        result.places = int(m_boxes.size());
        // The figure from the Kinship helper over the joined links, reported as coiRepeated beside
        // the within-generations COI.
        result.coiRepeated = kinship(m_rootParents[0], m_rootParents[1]);
        // Must come before coiWithin: it sets the nearest generations and resets the
        // inbreedingWithin memo.
        findNearest();
        result.coi = coiWithin();
        countDifferent(result);
        // figuresOnly stops here, with the COI, counts and completeness but no lists or findings.
        if (m_figuresOnly) {
            countKnown(result);
            return result;
        }
        countAncestors(result);
        findShares(result);
        countKnown(result);
        findSireAndDam();
        findLookAlikes();
        // Findings sort by box; stable, so those of one box keep the order they were found in.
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
        // From the last box back: parent boxes always lie later in record order than their child,
        // so their counts are final when added.
        for (int b = int(m_boxes.size()) - 1; b >= 0; --b) {
            int sire = 0;
            int dam = 0;
            if (!parentBoxes(b, sire, dam))
                continue;
            for (int p : {sire, dam}) {
                const Box &parent = m_boxes[size_t(p)];
                // Each named parent counts one, plus all the named boxes above it.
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
            // Named boxes share one node per key, created at the key's first box, so nodes come in
            // order of their first box.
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
                // A nameless box with named ancestors gets its own node, never shared, so those
                // ancestors still join the pedigree; an empty box with nothing named above stays
                // -1.
                node = int(m_nodes.size());
                m_nodes.push_back(Node());
                m_nodes.back().firstBox = b;
            }
            box.node = node;
            if (node >= 0)
                m_nodes[size_t(node)].boxes << b;
        }
        // The litter's parents: the first box of each side.
        m_rootParents = {{m_boxes[size_t(boxId(0, 1, 1))].node, m_boxes[size_t(boxId(1, 1, 1))].node}};
    }

    const QString &nameOf(int node) const { return m_nodes[size_t(node)].name; }

    // A name as a names-to-check line quotes it: a very long name is cut, so
    // that lines pairing many long look-alike names stay small.
    QString inLine(int node) const
    {
        // E.g. a 130-character name becomes its first 120 characters and an ellipsis.
        constexpr qsizetype kMost = 120;
        const QString &name = nameOf(node);
        return name.size() <= kMost ? name : name.left(kMost) + QChar(0x2026);
    }
    QString quoted(int node) const { return QLatin1Char('"') + inLine(node) + QLatin1Char('"'); }

    // The occurrence with the most named ancestors gives a dog its parents.
    void chooseParents()
    {
        for (Node &node : m_nodes) {
            // Strictly greater: on a tie the earliest occurrence keeps the choice.
            node.chosenBox = node.boxes.first();
            for (int b : node.boxes)
                if (m_boxes[size_t(b)].namedAbove > m_boxes[size_t(node.chosenBox)].namedAbove)
                    node.chosenBox = b;
            int sire = 0;
            int dam = 0;
            // A chosen box in the last generation leaves the dog with no parents.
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
                // A box in the last generation shows no parents, so it cannot disagree.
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
                    // One line per later box, against the first earlier box it disagrees with; the
                    // line sorts with that earlier box.
                    break;
                }
            }
        }
    }

    bool differ(int boxA, int boxB) const
    {
        const QString &a = m_boxes[size_t(boxA)].key;
        const QString &b = m_boxes[size_t(boxB)].key;
        // Only two named boxes holding different dogs disagree; an empty parent box agrees with
        // anything.
        return !a.isEmpty() && !b.isEmpty() && a != b;
    }

    const QString &caption(int box)
    {
        // Worked out once per box and kept, since findings may name one box many times.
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
        // 0 not yet seen, 1 on the walk, 2 finished.
        std::vector<int> state(m_nodes.size(), 0);
        int finished = 0;
        std::function<void(int)> visit = [&](int n) {
            state[size_t(n)] = 1;
            Node &node = m_nodes[size_t(n)];
            for (int k = 0; k < 2; ++k) {
                const int parent = node.parents[size_t(k)];
                if (parent < 0)
                    continue;
                // A parent still on the walk is also a descendant of this dog, so the link would
                // close a circle.
                if (state[size_t(parent)] == 1) {
                    node.parents[size_t(k)] = -1;
                    int sire = 0;
                    int dam = 0;
                    // The dropped link came from the chosen box, which therefore has parent boxes;
                    // the one on side k names the finding's place.
                    parentBoxes(node.chosenBox, sire, dam);
                    const int box = k == 0 ? sire : dam;
                    m_findings.push_back({box, quoted(parent) + QStringLiteral(" would be its own ancestor through ")
                                                   + caption(box) + QStringLiteral("; that link is left out")});
                } else if (state[size_t(parent)] == 0) {
                    visit(parent);
                }
            }
            state[size_t(n)] = 2;
            // A dog finishes after all its ancestors, so ancestors get the lower numbers.
            node.order = finished++;
            m_byAge.push_back(n);
        };
        // Only dogs reachable from the litter's parents get a number and a place in m_byAge.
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
                // filled counts boxes and different counts dogs: a dog in three boxes adds 3 to
                // the first and 1 to the second.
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
            // A box holds 100 / 2^generation percent, 50 in generation 1 and 12.5 in generation 3;
            // a box whose dog is already held below adds nothing.
            if (!heldBelow(b))
                blood[box.key] += 100.0 / double(1 << box.generation);
        }
        const QHash<QString, int> colours = repeatedColours(keysInOrder);
        QList<QPair<int, RepeatedAncestor>> repeated;
        for (const Node &node : m_nodes) {
            const Box &first = m_boxes[size_t(node.firstBox)];
            // Only named dogs in at least two boxes; nodes run in first-box order, which the
            // stable sort keeps for equal blood.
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
        // Steps down to the child box each generation with index (i+1)/2: generation 4 box 7 goes
        // to 3/4, then 2/2, then 1/1, all on its own side.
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
        // Counts run over m_byAge from descendants to ancestors, so each dog's count is complete
        // before it is passed to its parents.
        std::vector<qint64> counts(m_nodes.size(), 0);
        if (start < 0)
            return counts;
        // The start is reached one way, as itself.
        counts[size_t(start)] = 1;
        for (auto it = m_byAge.rbegin(); it != m_byAge.rend(); ++it)
            if (counts[size_t(*it)] > 0)
                for (int parent : m_nodes[size_t(*it)].parents)
                    if (parent >= 0)
                        counts[size_t(parent)] += counts[size_t(*it)];
        return counts;
    }

    // Lines from `start` up to each dog within the generations in force
    // (start is generation 1).
    std::vector<qint64> linesWithin(int start) const
    {
        std::vector<qint64> lines(m_nodes.size(), 0);
        if (start < 0)
            return lines;
        // Breadth first by generation: reaching holds the lines arriving at each dog of the
        // current generation.
        std::vector<qint64> reaching(m_nodes.size(), 0);
        std::vector<int> level{start};
        reaching[size_t(start)] = 1;
        for (int g = 1; g <= m_generations && !level.empty(); ++g) {
            std::vector<int> next;
            std::vector<qint64> further(m_nodes.size(), 0);
            for (int n : level) {
                // A dog reached in several generations adds its lines from each, e.g. 2 in
                // generation 3 and 1 in generation 4 give 3.
                lines[size_t(n)] += reaching[size_t(n)];
                // Nothing above the last generation in force counts.
                if (g == m_generations)
                    continue;
                for (int parent : m_nodes[size_t(n)].parents)
                    if (parent >= 0) {
                        // A parent is queued once per generation however many children lead to it.
                        if (further[size_t(parent)] == 0)
                            next.push_back(parent);
                        further[size_t(parent)] += reaching[size_t(n)];
                    }
            }
            level.swap(next);
            reaching.swap(further);
        }
        return lines;
    }

    // The generation each dog stands in nearest the litter, over the joined
    // links (the parents are generation 1).
    void findNearest()
    {
        m_nearest.assign(m_nodes.size(), 0);
        std::vector<int> level;
        // A dog that is both parents is marked once; both parents stand in generation 1.
        for (int root : m_rootParents)
            if (root >= 0 && m_nearest[size_t(root)] == 0) {
                m_nearest[size_t(root)] = 1;
                level.push_back(root);
            }
        for (int g = 1; !level.empty(); ++g) {
            std::vector<int> next;
            for (int n : level)
                for (int parent : m_nodes[size_t(n)].parents)
                    if (parent >= 0 && m_nearest[size_t(parent)] == 0) {
                        // Breadth first, so the first generation a dog is reached in is its
                        // nearest.
                        m_nearest[size_t(parent)] = g + 1;
                        next.push_back(parent);
                    }
            level.swap(next);
        }
        // Clears the inbreedingWithin memo, which depends on these generations.
        m_withinF.assign(m_nodes.size(), -1);
    }

    // pathKey's layout: ancestor in the high 32 bits, sire steps in bits 16 to 31, dam steps in
    // the low 16.
    static int sireSteps(quint64 key) { return int((key >> 16) & 0xFFFF); }
    static int damSteps(quint64 key) { return int(key & 0xFFFF); }
    static int ancestorOf(quint64 key) { return int(key >> 32); }

    // Kinship of x and y over Wright's paths of at most `room` steps up from
    // each, the common ancestors' inbreeding counted within the generations.
    double kinshipWithin(int x, int y, int room)
    {
        // No dog on one side, or no steps left, gives no kinship.
        if (x < 0 || y < 0 || room < 0)
            return 0;
        const PathCounts counts = pathParts(x, y);  // a copy: the recursion below adds to the memo
        double sum = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
            const int s = sireSteps(it.key());
            const int d = damSteps(it.key());
            // Each path adds (1/2)^(s+d+1) × (1+F): a sire shared one step up from each parent, as
            // with half siblings, gives 1/8 = 12.5%.
            if (s <= room && d <= room)
                sum += double(it.value()) * std::ldexp(1.0, -(s + d + 1)) * (1 + inbreedingWithin(ancestorOf(it.key())));
        }
        return sum;
    }

    // A dog's F over its ancestors within the generations in force, counted
    // from the nearest generation it stands in.
    double inbreedingWithin(int node)
    {
        double &known = m_withinF[size_t(node)];
        // E.g. five generations and a dog nearest in generation 2: its parents stand in 3 and may
        // go up 2 steps, to generation 5.
        if (known < 0) {
            const Node &dog = m_nodes[size_t(node)];
            // Its parents stand one generation further out than the dog.
            known = kinshipWithin(dog.parents[0], dog.parents[1], m_generations - m_nearest[size_t(node)] - 1);
        }
        return known;
    }

    // The parents stand in generation 1, so m_generations − 1 steps reach the last column.
    double coiWithin() { return kinshipWithin(m_rootParents[0], m_rootParents[1], m_generations - 1); }

    // Each common ancestor's paths and share: those within the generations in
    // force make the COI, those beyond are listed apart with their share of
    // the repeated figure.
    void findShares(Result &result)
    {
        // With a parent unknown there are no common ancestors.
        if (m_rootParents[0] < 0 || m_rootParents[1] < 0)
            return;
        // Both parents' line counts fill the Sire side and Dam side columns.
        const std::array<std::vector<qint64>, 2> within{{linesWithin(m_rootParents[0]), linesWithin(m_rootParents[1])}};
        const std::array<std::vector<qint64>, 2> all{{pathCounts(m_rootParents[0]), pathCounts(m_rootParents[1])}};
        const PathCounts counts = pathParts(m_rootParents[0], m_rootParents[1]);
        std::array<QHash<int, CommonAncestor>, 2> found;  // within, beyond
        for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
            const int n = ancestorOf(it.key());
            // Steps from a parent become the generation the ancestor stands in, the parent itself
            // being 1.
            const int a = sireSteps(it.key()) + 1;
            const int b = damSteps(it.key()) + 1;
            const bool inside = a <= m_generations && b <= m_generations;
            CommonAncestor &ancestor = found[inside ? 0 : 1][n];
            ancestor.paths.append({a, b, it.value()});
            // Inside, the ancestor's F counts only within the generations, as coiWithin does;
            // beyond, the Kinship helper's F is used.
            ancestor.inbreeding = inside ? inbreedingWithin(n) : inbreeding(n);
            // The same term as kinshipWithin, since a + b − 1 = s + d + 1, so the inside shares
            // add up to the COI.
            ancestor.share += double(it.value()) * std::ldexp(1.0, -(a + b - 1)) * (1 + ancestor.inbreeding);
        }
        for (int part = 0; part < 2; ++part) {
            // Inside rows count lines within the generations; beyond rows count every way up
            // through the joined links.
            const std::array<std::vector<qint64>, 2> &lines = part == 0 ? within : all;
            QList<QPair<int, CommonAncestor>> rows;
            for (auto it = found[size_t(part)].begin(); it != found[size_t(part)].end(); ++it) {
                const int n = it.key();
                CommonAncestor &ancestor = it.value();
                // Never a nameless dog: its one child lies on both lines.
                ancestor.name = nameOf(n);
                ancestor.sireSide = lines[0][size_t(n)];
                ancestor.damSide = lines[1][size_t(n)];
                ancestor.boxes = slotsOf(m_nodes[size_t(n)]);
                // Shortest paths first, then those with fewer sire-side generations.
                std::sort(ancestor.paths.begin(), ancestor.paths.end(), [](const WrightPaths &x, const WrightPaths &y) {
                    return std::make_pair(x.sire + x.dam, x.sire) < std::make_pair(y.sire + y.dam, y.sire);
                });
                rows.append({m_nodes[size_t(n)].firstBox, ancestor});
            }
            // Record order first, so that equal shares keep it.
            std::sort(rows.begin(), rows.end(), [](const auto &x, const auto &y) { return x.first < y.first; });
            std::stable_sort(rows.begin(), rows.end(), [](const auto &x, const auto &y) {
                return x.second.share > y.second.share + kTieTolerance;
            });
            for (const auto &entry : rows)
                (part == 0 ? result.common : result.beyond) << entry.second;
        }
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
        // The memo keys the ordered pair; (x, y) and (y, x) are kept apart since their sire and
        // dam steps differ.
        const quint64 memoKey = (quint64(quint32(x)) << 32) | quint32(y);
        auto known = m_paths.constFind(memoKey);
        if (known != m_paths.constEnd())
            return *known;
        PathCounts counts;
        // The lines meet: the dog is the common ancestor, reached in no further steps.
        if (x == y) {
            counts.insert(pathKey(x, 0, 0), 1);
        } else {
            // Stepping from the dog that finished later never passes a common ancestor, since an
            // ancestor always finishes before its descendants.
            const bool sireYounger = m_nodes[size_t(x)].order > m_nodes[size_t(y)].order;
            const int younger = sireYounger ? x : y;
            for (int parent : m_nodes[size_t(younger)].parents) {
                if (parent < 0)
                    continue;
                const PathCounts further = sireYounger ? pathParts(parent, y) : pathParts(x, parent);
                for (auto it = further.cbegin(); it != further.cend(); ++it) {
                    // Adding 1 << 16 or 1 to a key lengthens the sire or the dam side by one step.
                    const quint64 step = sireYounger ? quint64(1) << 16 : quint64(1);
                    counts[it.key() + step] += it.value();
                }
            }
        }
        // Returns a reference into m_paths, which later insertions may move; callers that go on
        // computing take a copy.
        return *m_paths.insert(memoKey, counts);
    }

    void countKnown(Result &result) const
    {
        for (int g = 1; g <= m_generations; ++g) {
            // Named boxes of generation g on both sides, out of 2 × 2^(g−1).
            int known = 0;
            for (int side = 0; side < 2; ++side)
                for (int i = 1; i <= Slots::slotsInGeneration(g); ++i)
                    known += m_boxes[size_t(boxId(side, g, i))].key.isEmpty() ? 0 : 1;
            result.knownPerGeneration << known;
            // A generation counts as complete only while every one before it is: known 2, 4, 8,
            // 14, 32 gives 3.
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
                // Beyond generation 1 an odd index is a sire's place and an even one a dam's.
                const bool asSire = box.generation == 1 ? box.side == 0 : box.index % 2 == 1;
                (asSire ? sire : dam) = true;
            }
            // One line per dog, placed at its first box.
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
                // Drops the apostrophe and the s: "x's y" gives "x y".
                if (possessive)
                    ++i;
                else
                    withoutPossessive += key[i];
            }
            // Two dogs look alike when any of these forms match: the key, the key without
            // possessives, the key without punctuation, or the name without title words anywhere,
            // case-folded.
            named.push_back({n, m_nodes[size_t(n)].firstBox, key,
                             {key, withoutPossessive.simplified(), withoutPunctuation.simplified(),
                              NameTitles::withoutTitlesAnywhere(nameOf(n)).toCaseFolded()},
                             letters});
        }
        // Every pair once; each finding is placed at the earlier dog's first box.
        for (size_t i = 0; i < named.size(); ++i)
            for (size_t j = i + 1; j < named.size(); ++j) {
                const Named &a = named[i];
                const Named &b = named[j];
                // One name, two registrations: two dogs, told apart already.
                if (a.key == b.key)
                    continue;
                const bool sameForm = a.forms.intersects(b.forms);
                // Only names of at least 8 letters each, so short names a letter apart are not
                // reported.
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
        // Skips the common start; after it, one change or one insertion must account for the whole
        // rest.
        qsizetype i = 0;
        while (i < shorter.size() && shorter[i] == longer[i])
            ++i;
        if (shorter.size() == longer.size())
            return QStringView(shorter).mid(i + 1) == QStringView(longer).mid(i + 1);
        // One longer: it has one extra character at i, e.g. "Kingsley" and "Kingsly" agree up to
        // "Kingsl", then "y" matches "y".
        return QStringView(shorter).mid(i) == QStringView(longer).mid(i + 1);
    }

    int m_generations;
    bool m_figuresOnly;
    int m_perSide = 0;
    std::vector<Box> m_boxes;
    std::vector<Node> m_nodes;
    std::array<int, 2> m_rootParents{{-1, -1}};
    // Declared after m_nodes, so it is constructed after that vector.
    Kinship<std::vector<Node>> m_kinship{m_nodes};
    std::vector<int> m_nearest;     // by dog: its generation nearest the litter
    std::vector<double> m_withinF;  // by dog: inbreedingWithin, -1 not yet known
    // pathParts' memo, by (x, y) pair.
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
    // Two decimals: a COI of 0.0625, times 100, shows as "6.25%" in an English locale.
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

QString repeatedLine(const Result &result, const QLocale &locale)
{
    const QString repeated = percent(100 * result.coiRepeated, locale);
    // Left out when the two figures print alike to two decimals.
    if (repeated == percent(100 * result.coi, locale))
        return QString();
    return QStringLiteral("Counting the ancestors repeated dogs bring from their other boxes: ") + repeated;
}

QString ancestorsLine(const Result &result, const QLocale &locale)
{
    // E.g. 40 different dogs in 62 places is 64.5%; no places gives 0.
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
    // 2 << g is the number of boxes of generation g + 1 over both sides: 2, 4, 8 and so on.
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
    // A length found twice is written twice: "2-3, 2-3".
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

QStringList beyondRow(const CommonAncestor &ancestor, int generations, const QLocale &locale)
{
    QStringList row = commonRow(ancestor, locale);
    // Beyond rows name their limit, e.g. "X (paths beyond generation 5)".
    row[0] = QStringLiteral("%1 (paths beyond generation %2)").arg(ancestor.name).arg(generations);
    return row;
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
    // "Reg. " starts the line when there is no name, else follows it after a comma.
    if (!own.facts.registration.isEmpty())
        line += (line.isEmpty() ? QStringLiteral("Reg. ") : QStringLiteral(", Reg. ")) + own.facts.registration;
    return line;
}

Page page(const Result &result, const QLocale &locale)
{
    // The report's fixed lines; rows for common ancestors within the generations come first, then
    // those beyond.
    Page page{coiLine(result, locale), repeatedLine(result, locale), completenessLine(result, locale),
              commonHeadings(), {}};
    for (const CommonAncestor &ancestor : result.common)
        page.commonRows << commonRow(ancestor, locale);
    for (const CommonAncestor &ancestor : result.beyond)
        page.commonRows << beyondRow(ancestor, result.generations, locale);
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
          << page.coi;
    if (!page.coiRepeated.isEmpty())
        lines << page.coiRepeated;
    lines << ancestorsLine(result, locale) << page.completeness << scaleLine() << QString()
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
    // Keys and colour numbering come from the same dogKeys and repeatedColours the analysis uses,
    // so a box's highlight matches its swatch; no names to check are gathered.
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
        // Only keys in more than one box have a colour, and an empty key never has one.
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
