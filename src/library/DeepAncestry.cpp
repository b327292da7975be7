#include "library/DeepAncestry.h"

#include "core/DogDetails.h"
#include "core/Markup.h"
#include "core/PedigreeRecord.h"
#include "library/FamilyTree.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace DeepAncestry {

namespace {

// The caller's stop, asked once every few thousand steps of work; once it
// has answered true it stays true without asking again.
class Stop
{
public:
    explicit Stop(const std::function<bool()> &ask) : m_ask(ask) {}

    bool operator()(int steps = 1)
    {
        if (m_stopped || !m_ask)
            return m_stopped;
        m_steps += steps;
        if (m_steps < kEvery)
            return false;
        m_steps = 0;
        m_stopped = m_ask();
        return m_stopped;
    }
    bool stopped() const { return m_stopped; }

private:
    static constexpr int kEvery = 4096;
    const std::function<bool()> &m_ask;
    int m_steps = 0;
    bool m_stopped = false;
};

// x * y of two positive counts, compared exactly whatever their size: the
// product of the two mantissas as a high and a low part, and the power of two.
struct Product {
    int exponent = 0;
    double high = 0;
    double low = 0;
};

Product product(double x, double y)
{
    int ex = 0;
    int ey = 0;
    const double mx = std::frexp(x, &ex);
    const double my = std::frexp(y, &ey);
    const double high = mx * my;  // in [1/4, 1)
    return {ex + ey, high, std::fma(mx, my, -high)};
}

bool greater(const Product &x, const Product &y)
{
    // Each value lies in [2^(e-2), 2^e): two or more apart, the powers decide.
    if (x.exponent >= y.exponent + 2)
        return true;
    if (y.exponent >= x.exponent + 2)
        return false;
    const int shift = x.exponent - y.exponent;  // -1, 0 or 1: scaled exactly
    const double xh = std::ldexp(x.high, std::max(shift, 0));
    const double xl = std::ldexp(x.low, std::max(shift, 0));
    const double yh = std::ldexp(y.high, std::max(-shift, 0));
    const double yl = std::ldexp(y.low, std::max(-shift, 0));
    return xh != yh ? xh > yh : xl > yl;
}

// A dog of the joined ancestry.
struct Node {
    QString name;        // a box's; empty for a dog only the library gives (see nameOf)
    QString key;         // the same; also empty for a nameless box
    int libraryDog = -1;
    std::array<int, 2> boxParents{{-1, -1}};  // from the pedigree's boxes
    std::array<int, 2> parents{{-1, -1}};     // as followed, within the depth
    int depth = 0;       // smallest generation; 0 not reached
    int order = -1;      // ancestors before descendants
};

class Graph
{
public:
    Graph(const FamilyTree *tree, int depth, const std::function<bool()> &stop)
        : m_tree(tree),
          m_depth(depth == kAllKnown ? kMostGenerations : std::min(depth, kMostGenerations)),
          m_allKnown(depth == kAllKnown),
          m_stop(stop)
    {
    }

    bool stopped() const { return m_stop.stopped(); }

    // The pedigree's boxes as the analysis makes them into dogs.
    void addBoxes(const PedigreeRecord &record)
    {
        const int generations = Slots::generationsInForce(record.generations());
        const int perSide = (1 << generations) - 1;
        struct Box {
            QString text;
            QString key;
            int namedAbove = 0;
            int node = -1;
            int generation = 0;
        };
        std::vector<Box> boxes(size_t(2 * perSide));
        auto id = [perSide](int side, int g, int i) { return side * perSide + (1 << (g - 1)) - 1 + i - 1; };
        for (int side = 0; side < 2; ++side)
            for (int g = 1; g <= generations; ++g)
                for (int i = 1; i <= Slots::slotsInGeneration(g); ++i) {
                    Box &box = boxes[size_t(id(side, g, i))];
                    box.text = record.text(SlotId(side == 0 ? SlotId::Side::Sire : SlotId::Side::Dam, g, i));
                    box.key = DogDetails::nameKey(box.text);
                    box.generation = g;
                }
        auto parentBoxes = [&](int b, int &sire, int &dam) {
            const int side = b / perSide;
            const int within = b % perSide;
            int g = 1;
            while ((1 << g) - 1 <= within)
                ++g;
            if (g >= generations)
                return false;
            const int i = within - ((1 << (g - 1)) - 1) + 1;
            sire = id(side, g + 1, Slots::sireOf(i));
            dam = id(side, g + 1, Slots::damOf(i));
            return true;
        };
        for (int b = int(boxes.size()) - 1; b >= 0; --b) {
            int sire = 0;
            int dam = 0;
            if (parentBoxes(b, sire, dam))
                for (int p : {sire, dam})
                    boxes[size_t(b)].namedAbove += boxes[size_t(p)].namedAbove + (boxes[size_t(p)].key.isEmpty() ? 0 : 1);
        }
        std::vector<int> chosen;  // per node: its box with the most named ancestors
        for (int b = 0; b < int(boxes.size()); ++b) {
            Box &box = boxes[size_t(b)];
            if (!box.key.isEmpty()) {
                box.node = nodeForKey(box.key, Markup::withoutTags(box.text));
            } else if (box.namedAbove > 0) {
                box.node = int(m_nodes.size());
                m_nodes.push_back(Node());
            }
            if (box.node < 0)
                continue;
            chosen.resize(m_nodes.size(), -1);
            int &best = chosen[size_t(box.node)];
            if (best < 0 || box.namedAbove > boxes[size_t(best)].namedAbove)
                best = b;
        }
        for (int n = 0; n < int(chosen.size()); ++n) {
            int sire = 0;
            int dam = 0;
            if (chosen[size_t(n)] >= 0 && parentBoxes(chosen[size_t(n)], sire, dam))
                m_nodes[size_t(n)].boxParents = {{boxes[size_t(sire)].node, boxes[size_t(dam)].node}};
        }
        m_roots = {{boxes[size_t(id(0, 1, 1))].node, boxes[size_t(id(1, 1, 1))].node}};
    }

    void setRoots(int sireDog, int damDog) { m_roots = {{nodeForDog(sireDog), nodeForDog(damDog)}}; }

    // Generation by generation from the parents: each dog keeps the smallest
    // generation it stands in. The boxes' links always count (the pedigree's
    // own figures join them as they stand); the library's are followed for
    // dogs below the depth. Then the inbreeding of every dog reached.
    void follow()
    {
        std::vector<int> level;
        for (int root : m_roots)
            if (root >= 0 && m_nodes[size_t(root)].depth == 0) {
                m_nodes[size_t(root)].depth = 1;
                level.push_back(root);
            }
        for (int g = 1; !level.empty(); ++g) {
            std::vector<int> next;
            for (int n : level) {
                if (m_stop())
                    return;
                const std::array<int, 2> parents = g < m_depth ? parentsOf(n) : m_nodes[size_t(n)].boxParents;
                m_nodes[size_t(n)].parents = parents;
                for (int p : parents)
                    if (p >= 0 && m_nodes[size_t(p)].depth == 0) {
                        m_nodes[size_t(p)].depth = g + 1;
                        next.push_back(p);
                    }
            }
            level.swap(next);
        }
        cutLoops();
        if (!m_stop.stopped())
            inbreedAll();
    }

    double inbreeding(int node) const { return m_inbreeding[size_t(m_nodes[size_t(node)].order)]; }

    // Kinship as half the sum, over the ancestors k common to a and b, of
    // T_a(k) T_b(k) D(k) (see walk).
    double kinship(int a, int b)
    {
        if (a < 0 || b < 0)
            return 0;
        const int at = m_nodes[size_t(a)].order;
        const int bt = m_nodes[size_t(b)].order;
        std::vector<double> first(m_inbreeding.size(), 0);
        walk(at, [&](int k, double t) { first[size_t(k)] = t; });
        double sum = 0;
        walk(bt, [&](int k, double t) { sum += t * first[size_t(k)] * m_mendelian[size_t(k)]; });
        return 0.5 * sum;
    }

    double litterCoi() { return kinship(m_roots[0], m_roots[1]); }

    // The litter's COI over the depth and each parent's inbreeding within it.
    // "All known" counts every path, and so does a finite depth past
    // GenerationsCount::kMostGenerations, which nothing offers.
    GenerationsCount::Figures withinDepth()
    {
        if (m_allKnown || m_depth > GenerationsCount::kMostGenerations) {
            GenerationsCount::Figures all;
            all.coi = litterCoi();
            all.sireF = m_roots[0] >= 0 ? inbreeding(m_roots[0]) : 0;
            all.damF = m_roots[1] >= 0 ? inbreeding(m_roots[1]) : 0;
            return all;
        }
        GenerationsCount count;
        return count.count(m_roots[0], m_roots[1], m_depth, m_nodes.size(),
                           [this](int n) { return m_nodes[size_t(n)].parents; });
    }

    void fill(Result &result)
    {
        result.coiRepeated = litterCoi();
        result.coi = m_allKnown || m_depth > GenerationsCount::kMostGenerations ? result.coiRepeated : withinDepth().coi;
        result.loops = m_loops;
        for (const Node &node : m_nodes)
            if (node.depth > 0 && node.depth < m_depth && node.boxParents != node.parents && node.libraryDog >= 0
                && (node.parents[0] >= 0 || node.parents[1] >= 0))
                ++result.fromLibrary;
        // Lines from each parent up to every dog, generation by generation:
        // the dogs standing in one generation with the lines that reach each.
        const size_t count = m_nodes.size();
        std::array<std::vector<double>, 2> lines{{std::vector<double>(count, 0), std::vector<double>(count, 0)}};
        std::array<std::vector<int>, 2> nearest{{std::vector<int>(count, 0), std::vector<int>(count, 0)}};
        std::vector<double> reaching(count, 0);
        std::vector<double> reachingNext(count, 0);
        QList<double> known;
        for (int side = 0; side < 2; ++side) {
            std::vector<int> level;
            if (m_roots[size_t(side)] >= 0) {
                level.push_back(m_roots[size_t(side)]);
                reaching[size_t(level.front())] = 1;
            }
            std::vector<int> next;
            for (int g = 1; g <= m_depth && !level.empty(); ++g) {
                for (int n : level) {
                    if (m_stop())
                        return;
                    const double here = reaching[size_t(n)];
                    reaching[size_t(n)] = 0;
                    const Node &node = m_nodes[size_t(n)];
                    if (!keyOf(node).isEmpty()) {
                        if (known.size() < g)
                            known.resize(g, 0);
                        known[g - 1] += here;
                        lines[size_t(side)][size_t(n)] += here;
                        if (nearest[size_t(side)][size_t(n)] == 0)
                            nearest[size_t(side)][size_t(n)] = g;
                    }
                    if (g == m_depth) {
                        result.beyondMost = result.beyondMost || hasParents(node);
                        continue;
                    }
                    for (int p : node.parents)
                        if (p >= 0) {
                            if (reachingNext[size_t(p)] == 0)
                                next.push_back(p);
                            reachingNext[size_t(p)] += here;
                        }
                }
                level.swap(next);
                next.clear();
                reaching.swap(reachingNext);
            }
        }
        result.generations = m_allKnown ? int(known.size()) : m_depth;
        result.beyondMost = result.beyondMost && m_allKnown;
        known.resize(result.generations, 0);
        result.knownPerGeneration = known;
        while (result.completeGenerations < result.generations
               && known.at(result.completeGenerations) == std::ldexp(1.0, result.completeGenerations + 1))
            ++result.completeGenerations;
        std::vector<Product> most;
        for (size_t n = 0; n < count; ++n) {
            if (lines[0][n] == 0 || lines[1][n] == 0)
                continue;
            result.common.append({nameOf(m_nodes[n]), lines[0][n], lines[1][n], std::min(nearest[0][n], nearest[1][n])});
            most.push_back(product(lines[0][n], lines[1][n]));
        }
        std::vector<int> order(most.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = int(i);
        std::sort(order.begin(), order.end(), [&](int x, int y) {
            if (greater(most[size_t(x)], most[size_t(y)]))
                return true;
            if (greater(most[size_t(y)], most[size_t(x)]))
                return false;
            return result.common.at(x).name < result.common.at(y).name;
        });
        QList<CommonAncestor> sorted;
        sorted.reserve(result.common.size());
        for (int i : order)
            sorted.append(result.common.at(i));
        result.common.swap(sorted);
    }

    int root(int side) const { return m_roots[size_t(side)]; }

private:
    // Whether the boxes or the library know a parent of the dog.
    bool hasParents(const Node &node) const
    {
        for (int k = 0; k < 2; ++k)
            if (node.parents[size_t(k)] >= 0 || node.boxParents[size_t(k)] >= 0
                || (node.libraryDog >= 0 && m_tree->dogs().at(node.libraryDog).parents[size_t(k)] >= 0))
                return true;
        return false;
    }

    const QString &nameOf(const Node &node) const
    {
        return node.key.isEmpty() && node.libraryDog >= 0 ? m_tree->dogs().at(node.libraryDog).name : node.name;
    }
    const QString &keyOf(const Node &node) const
    {
        return node.key.isEmpty() && node.libraryDog >= 0 ? m_tree->dogs().at(node.libraryDog).key : node.key;
    }

    int &nodeOfDog(int dog)
    {
        if (m_nodeOfDog.empty())
            m_nodeOfDog.assign(size_t(m_tree->dogs().size()), -1);
        return m_nodeOfDog[size_t(dog)];
    }

    int nodeForKey(const QString &key, const QString &name)
    {
        auto it = m_byKey.constFind(key);
        if (it != m_byKey.constEnd())
            return *it;
        const int n = int(m_nodes.size());
        m_nodes.push_back(Node());
        m_nodes.back().name = name;
        m_nodes.back().key = key;
        m_nodes.back().libraryDog = m_tree ? m_tree->find(key) : -1;
        m_byKey.insert(key, n);
        if (m_nodes.back().libraryDog >= 0)
            nodeOfDog(m_nodes.back().libraryDog) = n;
        return n;
    }

    // A library dog's node: the box dog of its key where the boxes name it.
    int nodeForDog(int dog)
    {
        if (dog < 0 || !m_tree)
            return -1;
        // A box of the dog has made it a node already.
        int &known = nodeOfDog(dog);
        if (known >= 0)
            return known;
        const int n = int(m_nodes.size());
        m_nodes.push_back(Node());
        m_nodes.back().libraryDog = dog;
        known = n;
        return n;
    }

    // The boxes' parents, each unknown one filled in from the library.
    std::array<int, 2> parentsOf(int n)
    {
        std::array<int, 2> parents = m_nodes[size_t(n)].boxParents;
        const int dog = m_nodes[size_t(n)].libraryDog;
        if (dog >= 0)
            for (int k = 0; k < 2; ++k)
                if (parents[size_t(k)] < 0)
                    parents[size_t(k)] = nodeForDog(m_tree->dogs().at(dog).parents[size_t(k)]);
        return parents;
    }

    // Depth first from the parents, sire before dam: a link to a dog still
    // being walked would make it its own ancestor and is cut. Finishing order
    // puts every ancestor before its descendants.
    void cutLoops()
    {
        std::vector<char> state(m_nodes.size(), 0);
        int finished = 0;
        struct Frame {
            int node;
            int next;
        };
        for (int root : m_roots) {
            if (root < 0 || state[size_t(root)] != 0)
                continue;
            std::vector<Frame> stack{{root, 0}};
            state[size_t(root)] = 1;
            while (!stack.empty()) {
                if (m_stop())
                    return;
                Frame &top = stack.back();
                Node &node = m_nodes[size_t(top.node)];
                if (top.next == 2) {
                    state[size_t(top.node)] = 2;
                    node.order = finished++;
                    stack.pop_back();
                    continue;
                }
                const int k = top.next++;
                const int parent = node.parents[size_t(k)];
                if (parent < 0)
                    continue;
                if (state[size_t(parent)] == 1) {
                    node.parents[size_t(k)] = -1;
                    m_loops << QStringLiteral("\"%1\" would be its own ancestor as the %2 of \"%3\"; that link is left out")
                                   .arg(nameOf(m_nodes[size_t(parent)]),
                                        k == 0 ? QStringLiteral("sire") : QStringLiteral("dam"), nameOf(node));
                } else if (state[size_t(parent)] == 0) {
                    state[size_t(parent)] = 1;
                    stack.push_back({parent, 0});
                }
            }
        }
    }

    // The dogs reached in ancestors-first order, each with its parents as
    // places in that order, and then every dog's inbreeding F and the part
    // of its genes not shared with its parents by descent, D: 1 for a
    // founder, 1/2 - 1/4 (F_sire + F_dam) with both parents known.
    void inbreedAll()
    {
        std::vector<int> placed;
        for (const Node &node : m_nodes)
            if (node.order >= 0)
                placed.push_back(node.order);
        const size_t count = placed.size();
        m_placeParents.assign(count, {{-1, -1}});
        for (const Node &node : m_nodes)
            if (node.order >= 0)
                for (int k = 0; k < 2; ++k)
                    if (node.parents[size_t(k)] >= 0)
                        m_placeParents[size_t(node.order)][size_t(k)] = m_nodes[size_t(node.parents[size_t(k)])].order;
        m_inbreeding.assign(count, 0);
        m_mendelian.assign(count, 1);
        m_share.assign(count, 0);
        m_reached.assign((count + 63) / 64, 0);
        for (size_t at = 0; at < count; ++at) {
            for (int p : m_placeParents[at])
                if (p >= 0)
                    m_mendelian[at] -= 0.25 * (1 + m_inbreeding[size_t(p)]);
            double sum = 0;
            const int steps = walk(int(at), [&](int k, double t) { sum += t * t * m_mendelian[size_t(k)]; });
            m_inbreeding[at] = sum - 1;
            if (m_stop(steps))
                return;
        }
    }

    // Every ancestor k of the dog at place `start` (and the dog itself) with
    // T, the share of the dog's genes that come from k by descent:
    // visit(k, T). Places go ancestors first, so going down from start meets
    // every dog after all its descendants, its share whole; a bit a place
    // marks the dogs reached. Gives the number of dogs visited.
    template <class Visit>
    int walk(int start, Visit visit)
    {
        int visited = 0;
        m_share[size_t(start)] = 1;
        m_reached[size_t(start) / 64] |= std::uint64_t(1) << (start % 64);
        for (int word = start / 64; word >= 0; --word) {
            while (m_reached[size_t(word)] != 0) {
                const int bit = 63 - __builtin_clzll(m_reached[size_t(word)]);
                m_reached[size_t(word)] &= ~(std::uint64_t(1) << bit);
                const int k = word * 64 + bit;
                const double t = m_share[size_t(k)];
                m_share[size_t(k)] = 0;
                visit(k, t);
                ++visited;
                for (int p : m_placeParents[size_t(k)])
                    if (p >= 0) {
                        m_share[size_t(p)] += 0.5 * t;
                        m_reached[size_t(p) / 64] |= std::uint64_t(1) << (p % 64);
                    }
            }
        }
        return visited + start / 64;
    }

    const FamilyTree *m_tree;
    int m_depth;
    bool m_allKnown;
    Stop m_stop;
    std::vector<Node> m_nodes;
    QHash<QString, int> m_byKey;   // the boxes' dogs
    std::vector<int> m_nodeOfDog;  // by library dog; -1 not yet a node
    std::array<int, 2> m_roots{{-1, -1}};
    QStringList m_loops;
    // By place in ancestors-first order (a node's order), for the inbreeding.
    std::vector<std::array<int, 2>> m_placeParents;
    std::vector<double> m_inbreeding;
    std::vector<double> m_mendelian;
    std::vector<double> m_share;         // a walk's shares, 0 between walks
    std::vector<std::uint64_t> m_reached;  // a walk's dogs still to visit
};

}

Result analyse(const PedigreeRecord &record, const FamilyTree *tree, int depth, const std::function<bool()> &stop)
{
    Graph graph(tree, depth, stop);
    graph.addBoxes(record);
    graph.follow();
    Result result;
    if (!graph.stopped())
        graph.fill(result);
    if (graph.stopped()) {
        result = Result();
        result.stopped = true;
    }
    return result;
}

double litterCoi(const FamilyTree &tree, int sire, int dam, int depth, const std::function<bool()> &stop)
{
    Graph graph(&tree, depth, stop);
    graph.setRoots(sire, dam);
    graph.follow();
    return graph.stopped() ? 0 : graph.withinDepth().coi;
}

double relationship(const FamilyTree &tree, int a, int b, int depth, const std::function<bool()> &stop)
{
    // The two dogs as the parents of a litter: their kinship is the litter's
    // COI, and each one's own F lies within the same ancestry.
    const LitterKinship kin = litterKin(tree, a, b, depth == kAllKnown ? kAllKnown : depth + 1, stop);
    return kin.stopped ? 0 : kin.relationship();
}

double LitterKinship::relationship() const
{
    return 2 * coi / std::sqrt((1 + sireF) * (1 + damF));
}

LitterKinship litterKin(const FamilyTree &tree, int sire, int dam, int depth, const std::function<bool()> &stop)
{
    Graph graph(&tree, depth, stop);
    graph.setRoots(sire, dam);
    graph.follow();
    LitterKinship kin;
    if (graph.stopped()) {
        kin.stopped = true;
        return kin;
    }
    const GenerationsCount::Figures within = graph.withinDepth();
    kin.coi = within.coi;
    kin.sireF = within.sireF;
    kin.damF = within.damF;
    return kin;
}

GenerationsCount::Figures GenerationsCount::count(int sire, int dam, int generations, size_t dogs,
                                                  const std::function<std::array<int, 2>(int)> &parentsOf)
{
    m_perSide = 1 << std::clamp(generations, 1, kMostGenerations);
    const int perSide = m_perSide;
    m_box.assign(size_t(2 * perSide), -1);
    m_line.resize(m_box.size());
    m_lineLength.resize(m_box.size());
    m_lineDogs.resize(m_box.size() * kMostGenerations);
    m_next.resize(m_box.size());
    if (m_stamp.size() < dogs) {
        m_stamp.assign(dogs, 0);
        m_local.resize(dogs);
        m_current = 0;
    }
    if (++m_current == 0) {
        std::fill(m_stamp.begin(), m_stamp.end(), 0);
        m_current = 1;
    }
    m_localDog.clear();
    m_nearest.clear();
    m_inbreeding.clear();
    const auto localOf = [this](int dog) {
        if (m_stamp[size_t(dog)] != m_current) {
            m_stamp[size_t(dog)] = m_current;
            m_local[size_t(dog)] = int(m_localDog.size());
            m_localDog.push_back(dog);
            m_nearest.push_back(-1);
            m_inbreeding.push_back(-1);
        }
        return m_local[size_t(dog)];
    };
    // The boxes generation by generation, both sides, so that each dog's
    // first box is its nearest.
    const std::array<int, 2> roots{{sire, dam}};
    for (int side = 0; side < 2; ++side)
        if (roots[size_t(side)] >= 0)
            m_box[size_t(side * perSide + 1)] = localOf(roots[size_t(side)]);
    for (int first = 1; first < perSide; first *= 2)
        for (int side = 0; side < 2; ++side)
            for (int i = first; i < 2 * first; ++i) {
                const int box = side * perSide + i;
                const int dog = m_box[size_t(box)];
                if (dog < 0)
                    continue;
                if (m_nearest[size_t(dog)] < 0)
                    m_nearest[size_t(dog)] = box;
                if (2 * i >= perSide)
                    continue;
                const std::array<int, 2> parents = parentsOf(m_localDog[size_t(dog)]);
                for (int k = 0; k < 2; ++k)
                    if (parents[size_t(k)] >= 0)
                        m_box[size_t(box + i + k)] = localOf(parents[size_t(k)]);
            }
    if (m_first.size() < m_localDog.size()) {
        m_first.resize(m_localDog.size());
        m_firstStamp.resize(m_localDog.size(), 0);
        m_inA.resize(m_localDog.size(), 0);
        m_common.resize(m_localDog.size(), 0);
    }
    Figures figures;
    if (sire >= 0 && dam >= 0)
        figures.coi = kinship(1, perSide + 1);
    if (sire >= 0)
        figures.sireF = inbreeding(m_box[1]);
    if (dam >= 0)
        figures.damF = inbreeding(m_box[size_t(perSide + 1)]);
    return figures;
}

// The boxes of the subtree at `root`, nearest first.
void GenerationsCount::subtree(int root, std::vector<int> &into)
{
    into.clear();
    into.push_back(root);
    const int mask = m_perSide - 1;
    for (size_t k = 0; k < into.size(); ++k) {
        const int box = into[k];
        const int i = box & mask;
        if (2 * i >= m_perSide)
            continue;
        for (int parent : {box + i, box + i + 1})
            if (m_box[size_t(parent)] >= 0)
                into.push_back(parent);
    }
}

// Marks each box of `boxes` (a subtree, nearest first) with the dogs common
// to both subtrees that stand on its line down to the root (the root's own
// dog included, the box's own left out): as a mark of a few bits, and as a
// list, the dog nearest the box last.
void GenerationsCount::markLines(const std::vector<int> &boxes, int stamp)
{
    const int mask = m_perSide - 1;
    m_line[size_t(boxes.front())] = 0;
    m_lineLength[size_t(boxes.front())] = 0;
    for (size_t k = 1; k < boxes.size(); ++k) {
        const int box = boxes[k];
        const int i = box & mask;
        const int child = box - i + i / 2;
        const int dog = m_box[size_t(child)];
        const bool common = m_common[size_t(dog)] == stamp;
        m_line[size_t(box)] = m_line[size_t(child)]
                              | (common ? std::uint64_t(1) << ((std::uint64_t(dog + 1) * 0x9E3779B97F4A7C15ull) >> 58)
                                        : 0);
        const int length = m_lineLength[size_t(child)];
        const int *from = &m_lineDogs[size_t(child) * kMostGenerations];
        int *to = &m_lineDogs[size_t(box) * kMostGenerations];
        std::copy(from, from + length, to);
        if (common)
            to[length] = dog;
        m_lineLength[size_t(box)] = std::uint8_t(length + (common ? 1 : 0));
    }
}

// Whether the lines of boxes u and v down to their subtrees' roots share a
// dog: most often the one nearest both, looked at first.
bool GenerationsCount::linesMeet(int u, int v) const
{
    const int lengthU = m_lineLength[size_t(u)];
    const int lengthV = m_lineLength[size_t(v)];
    if (lengthU == 0 || lengthV == 0)
        return false;
    const int *lineU = &m_lineDogs[size_t(u) * kMostGenerations];
    const int *lineV = &m_lineDogs[size_t(v) * kMostGenerations];
    for (int x = lengthU - 1; x >= 0; --x)
        for (int y = lengthV - 1; y >= 0; --y)
            if (lineU[x] == lineV[y])
                return true;
    return false;
}

// Wright's sum over the boxes of one dog above a and above b whose lines
// share no other dog: (1/2)^(steps + 1) (1 + F of the dog) each. Only dogs
// standing in both subtrees can meet, so only theirs are marked on the lines.
double GenerationsCount::kinship(int a, int b)
{
    subtree(a, m_a);
    subtree(b, m_b);
    const int stamp = ++m_kinshipStamp;
    for (int u : m_a)
        m_inA[size_t(m_box[size_t(u)])] = stamp;
    for (int v : m_b)
        if (m_inA[size_t(m_box[size_t(v)])] == stamp)
            m_common[size_t(m_box[size_t(v)])] = stamp;
    markLines(m_a, stamp);
    markLines(m_b, stamp);
    for (auto it = m_a.rbegin(); it != m_a.rend(); ++it) {
        const int dog = m_box[size_t(*it)];
        if (m_common[size_t(dog)] != stamp)
            continue;
        if (m_firstStamp[size_t(dog)] != stamp) {
            m_firstStamp[size_t(dog)] = stamp;
            m_first[size_t(dog)] = -1;
        }
        m_next[size_t(*it)] = m_first[size_t(dog)];
        m_first[size_t(dog)] = *it;
    }
    const int mask = m_perSide - 1;
    const auto generation = [mask](int box) { return 32 - __builtin_clz(unsigned(box & mask)); };
    const int ga = generation(a);
    const int gb = generation(b);
    // The pairs' weights by dog, above `base`; their dogs' inbreeding after,
    // which reuses the marks.
    const size_t base = m_terms.size();
    for (int v : m_b) {
        const int dog = m_box[size_t(v)];
        if (m_common[size_t(dog)] != stamp)
            continue;
        for (int u = m_first[size_t(dog)]; u >= 0; u = m_next[size_t(u)]) {
            if ((m_line[size_t(u)] & m_line[size_t(v)]) != 0 && linesMeet(u, v))
                continue;
            const double weight = std::ldexp(1.0, -(generation(u) - ga + generation(v) - gb + 1));
            if (m_terms.size() > base && m_terms.back().dog == dog)
                m_terms.back().weight += weight;
            else
                m_terms.push_back({dog, weight});
        }
    }
    double sum = 0;
    const size_t end = m_terms.size();
    for (size_t t = base; t < end; ++t)
        sum += m_terms[t].weight * (1 + inbreeding(m_terms[t].dog));
    m_terms.resize(base);
    return sum;
}

// A dog's F over its ancestors within the generations, from the nearest box
// it stands in.
double GenerationsCount::inbreeding(int local)
{
    double &known = m_inbreeding[size_t(local)];
    if (known < 0) {
        const int box = m_nearest[size_t(local)];
        const int i = box & (m_perSide - 1);
        const int sire = box + i;
        known = 2 * i < m_perSide && m_box[size_t(sire)] >= 0 && m_box[size_t(sire + 1)] >= 0 ? kinship(sire, sire + 1)
                                                                                             : 0;
    }
    return known;
}

QString countText(double count, const QLocale &locale)
{
    if (count < 9007199254740992.0)  // 2^53
        return locale.toString(qint64(count));
    return locale.toString(count, 'g', 4);
}

QString completenessLine(const Result &result)
{
    QStringList parts;
    for (int g = 0; g < int(result.knownPerGeneration.size()); ++g)
        parts << countText(result.knownPerGeneration.at(g)) + QLatin1Char('/') + countText(std::ldexp(1.0, g + 1));
    return QStringLiteral("Known ancestors per generation: ") + parts.join(QStringLiteral(", "));
}

}
