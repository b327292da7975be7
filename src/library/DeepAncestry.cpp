#include "library/DeepAncestry.h"

#include "core/DogDetails.h"
#include "core/Kinship.h"
#include "core/Markup.h"
#include "core/PedigreeRecord.h"
#include "library/FamilyTree.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace DeepAncestry {

namespace {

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
    Graph(const FamilyTree *tree, int depth) : m_tree(tree), m_depth(depth == kAllKnown ? kMostGenerations : depth) {}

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
    // dogs below the depth.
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
    }

    double kinship(int a, int b) { return m_kinship(a, b); }
    double inbreeding(int node) { return m_kinship.inbreeding(node); }

    double litterCoi() { return kinship(m_roots[0], m_roots[1]); }

    void fill(Result &result)
    {
        result.coi = litterCoi();
        result.loops = m_loops;
        for (const Node &node : m_nodes)
            if (node.depth > 0 && node.depth < m_depth && node.boxParents != node.parents && node.libraryDog >= 0
                && (node.parents[0] >= 0 || node.parents[1] >= 0))
                ++result.fromLibrary;
        // Lines from each parent up to every dog, generation by generation.
        std::array<QHash<int, qint64>, 2> lines;
        std::array<QHash<int, int>, 2> nearest;
        QList<qint64> known;
        for (int side = 0; side < 2; ++side) {
            QHash<int, qint64> level;
            if (m_roots[size_t(side)] >= 0)
                level.insert(m_roots[size_t(side)], 1);
            for (int g = 1; g <= m_depth && !level.isEmpty(); ++g) {
                QHash<int, qint64> next;
                for (auto it = level.constBegin(); it != level.constEnd(); ++it) {
                    const Node &node = m_nodes[size_t(it.key())];
                    if (!keyOf(node).isEmpty()) {
                        if (known.size() < g)
                            known.resize(g, 0);
                        known[g - 1] += it.value();
                        lines[size_t(side)][it.key()] += it.value();
                        if (!nearest[size_t(side)].contains(it.key()))
                            nearest[size_t(side)].insert(it.key(), g);
                    }
                    for (int p : node.parents)
                        if (p >= 0)
                            next[p] += it.value();
                }
                level.swap(next);
            }
        }
        result.generations = m_depth == kMostGenerations ? int(known.size()) : m_depth;
        known.resize(result.generations, 0);
        result.knownPerGeneration = known;
        while (result.completeGenerations < result.generations
               && known.at(result.completeGenerations) == (qint64(1) << (result.completeGenerations + 1)))
            ++result.completeGenerations;
        for (auto it = lines[0].constBegin(); it != lines[0].constEnd(); ++it) {
            const qint64 dam = lines[1].value(it.key());
            if (dam == 0)
                continue;
            result.common.append({nameOf(m_nodes[size_t(it.key())]), it.value(), dam,
                                  std::min(nearest[0].value(it.key()), nearest[1].value(it.key()))});
        }
        std::sort(result.common.begin(), result.common.end(), [](const CommonAncestor &x, const CommonAncestor &y) {
            const qint64 a = x.sireLines * x.damLines;
            const qint64 b = y.sireLines * y.damLines;
            return a != b ? a > b : x.name < y.name;
        });
    }

    int root(int side) const { return m_roots[size_t(side)]; }

private:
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

    const FamilyTree *m_tree;
    int m_depth;
    std::vector<Node> m_nodes;
    QHash<QString, int> m_byKey;   // the boxes' dogs
    std::vector<int> m_nodeOfDog;  // by library dog; -1 not yet a node
    std::array<int, 2> m_roots{{-1, -1}};
    Kinship<std::vector<Node>> m_kinship{m_nodes};
    QStringList m_loops;
};

}

Result analyse(const PedigreeRecord &record, const FamilyTree *tree, int depth)
{
    Graph graph(tree, depth);
    graph.addBoxes(record);
    graph.follow();
    Result result;
    graph.fill(result);
    return result;
}

double litterCoi(const FamilyTree &tree, int sire, int dam, int depth)
{
    Graph graph(&tree, depth);
    graph.setRoots(sire, dam);
    graph.follow();
    return graph.litterCoi();
}

double relationship(const FamilyTree &tree, int a, int b, int depth)
{
    // The two dogs as the parents of a litter: their kinship is the litter's
    // COI, and each one's own F lies within the same ancestry.
    return litterKin(tree, a, b, depth + 1).relationship();
}

double Kin::relationship() const
{
    return 2 * coi / std::sqrt((1 + sireF) * (1 + damF));
}

Kin litterKin(const FamilyTree &tree, int sire, int dam, int depth)
{
    Graph graph(&tree, depth);
    graph.setRoots(sire, dam);
    graph.follow();
    Kin kin;
    kin.sireF = graph.root(0) >= 0 ? graph.inbreeding(graph.root(0)) : 0;
    kin.damF = graph.root(1) >= 0 ? graph.inbreeding(graph.root(1)) : 0;
    kin.coi = graph.litterCoi();
    return kin;
}

QString completenessLine(const Result &result)
{
    QStringList parts;
    for (int g = 0; g < int(result.knownPerGeneration.size()); ++g)
        parts << QStringLiteral("%1/%2").arg(result.knownPerGeneration.at(g)).arg(qint64(1) << (g + 1));
    return QStringLiteral("Known ancestors per generation: ") + parts.join(QStringLiteral(", "));
}

}
