#include "library/PairKinship.h"

#include "library/FamilyTree.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <mutex>

namespace {

// Dogs of one ancestry in rank order (ancestors first), each with its
// parents as positions in the list (-1: unknown or not followed), its
// inbreeding F and the part of its genes not shared with its parents by
// descent, D (1 for a founder; ½ − ¼(F_sire + F_dam) with both parents).
struct Ancestry {
    std::vector<int> dogs;
    std::vector<std::array<int, 2>> parents;
    std::vector<double> inbreeding;
    std::vector<double> mendelian;

    void resize(size_t size)
    {
        dogs.resize(size);
        parents.resize(size);
        inbreeding.resize(size);
        mendelian.resize(size);
    }
    size_t size() const { return dogs.size(); }

    double mendelianOf(int at) const
    {
        double d = 1;
        for (int p : parents[size_t(at)])
            if (p >= 0)
                d -= 0.25 * (1 + inbreeding[size_t(p)]);
        return d;
    }
};

}

// Working space of one thread: positions by library dog, marked with a
// stamp so that nothing is cleared between uses, and the shares of a walk.
struct PairKinship::Scratch {
    std::vector<int> position;
    std::vector<std::uint32_t> stamp;
    std::uint32_t current = 0;
    std::vector<double> share;
    std::vector<std::uint64_t> reached;
    std::vector<double> firstShare;
    DeepAncestry::GenerationsCount generations;  // the litter's boxes over a depth of generations

    void begin(size_t dogs)
    {
        if (position.size() < dogs) {
            position.assign(dogs, -1);
            stamp.assign(dogs, 0);
            current = 0;
        }
        if (++current == 0) {
            std::fill(stamp.begin(), stamp.end(), 0);
            current = 1;
        }
    }
    bool has(int dog) const { return stamp[size_t(dog)] == current; }
    int at(int dog) const { return has(dog) ? position[size_t(dog)] : -1; }
    void set(int dog, int at)
    {
        stamp[size_t(dog)] = current;
        position[size_t(dog)] = at;
    }

    // Every ancestor k of `start` within the ancestry (and start itself),
    // with T, the share of start's genes that come from k by descent:
    // visit(k, T). The ancestry is in rank order, so going down from start
    // meets every dog after all its descendants, with its share whole; a
    // bit a place marks the dogs reached, so that the walk skips the rest.
    template <class Visit>
    void walk(const Ancestry &ancestry, int start, Visit visit)
    {
        if (share.size() < ancestry.size()) {
            share.resize(ancestry.size(), 0);
            reached.resize((ancestry.size() + 63) / 64, 0);
        }
        share[size_t(start)] = 1;
        reached[size_t(start) / 64] |= std::uint64_t(1) << (start % 64);
        for (int word = start / 64; word >= 0; --word) {
            while (reached[size_t(word)] != 0) {
                const int bit = 63 - __builtin_clzll(reached[size_t(word)]);
                reached[size_t(word)] &= ~(std::uint64_t(1) << bit);
                const int k = word * 64 + bit;
                const double t = share[size_t(k)];
                share[size_t(k)] = 0;
                visit(k, t);
                for (int p : ancestry.parents[size_t(k)])
                    if (p >= 0) {
                        share[size_t(p)] += 0.5 * t;
                        reached[size_t(p) / 64] |= std::uint64_t(1) << (p % 64);
                    }
            }
        }
    }

    // F of the dog at `at` from its ancestors' D: the sum of T² D less one.
    double inbreeding(const Ancestry &ancestry, int at)
    {
        double sum = 0;
        walk(ancestry, at, [&](int k, double t) { sum += t * t * ancestry.mendelian[size_t(k)]; });
        return sum - 1;
    }

    // The kinship of two dogs: half the sum of T_a T_b D over their ancestors.
    double kinship(const Ancestry &ancestry, int a, int b)
    {
        if (firstShare.size() < ancestry.size())
            firstShare.resize(ancestry.size(), 0);
        std::vector<int> touched;
        walk(ancestry, a, [&](int k, double t) {
            firstShare[size_t(k)] = t;
            touched.push_back(k);
        });
        double sum = 0;
        walk(ancestry, b, [&](int k, double t) { sum += t * firstShare[size_t(k)] * ancestry.mendelian[size_t(k)]; });
        for (int k : touched)
            firstShare[size_t(k)] = 0;
        return 0.5 * sum;
    }
};

PairKinship::Workspace::Workspace() : m_scratch(std::make_unique<Scratch>()) {}

PairKinship::Workspace::~Workspace() = default;

// One dog's own ancestry: generation 1 for the dog, each dog's parents
// followed below the depth.
struct PairKinship::Side {
    Ancestry ancestry;
    std::vector<int> generation;
};

struct PairKinship::Sides {
    explicit Sides(size_t dogs) : once(dogs), sides(dogs) {}
    std::vector<std::once_flag> once;
    std::vector<Side> sides;
};

PairKinship::PairKinship(const FamilyTree &tree, int depth)
    : m_tree(tree),
      m_depth(depth == DeepAncestry::kAllKnown ? DeepAncestry::kMostGenerations : depth),
      m_rank(size_t(tree.dogs().size()), -1),
      m_sides(std::make_unique<Sides>(size_t(tree.dogs().size())))
{
    // Ancestors before descendants, oldest first; a dog in a loop, or below
    // one, is never ready and keeps -1.
    const QList<FamilyTree::Dog> &dogs = tree.dogs();
    const size_t count = size_t(dogs.size());
    std::vector<int> waiting(count, 0);
    std::vector<int> firstChild(count + 1, 0);
    for (const FamilyTree::Dog &dog : dogs)
        for (int p : dog.parents)
            if (p >= 0)
                ++firstChild[size_t(p) + 1];
    for (size_t i = 0; i < count; ++i)
        firstChild[i + 1] += firstChild[i];
    std::vector<int> children(static_cast<size_t>(firstChild[count]));
    std::vector<int> filled(firstChild.begin(), firstChild.end() - 1);
    for (size_t d = 0; d < count; ++d)
        for (int p : dogs.at(qsizetype(d)).parents)
            if (p >= 0) {
                children[size_t(filled[size_t(p)]++)] = int(d);
                ++waiting[d];
            }
    std::vector<int> ready;
    for (size_t d = 0; d < count; ++d)
        if (waiting[d] == 0)
            ready.push_back(int(d));
    int next = 0;
    for (size_t i = 0; i < ready.size(); ++i) {
        const int dog = ready[i];
        m_rank[size_t(dog)] = next++;
        for (int c = firstChild[size_t(dog)]; c < firstChild[size_t(dog) + 1]; ++c)
            if (--waiting[size_t(children[size_t(c)])] == 0)
                ready.push_back(children[size_t(c)]);
    }
}

PairKinship::~PairKinship() = default;

const PairKinship::Side &PairKinship::side(int dog, Scratch &scratch) const
{
    Side &side = m_sides->sides[size_t(dog)];
    std::call_once(m_sides->once[size_t(dog)], [&] {
        const QList<FamilyTree::Dog> &dogs = m_tree.dogs();
        scratch.begin(size_t(dogs.size()));
        // Generation by generation from the dog.
        std::vector<int> found{dog};
        std::vector<int> generation{1};
        scratch.set(dog, 0);
        for (size_t i = 0; i < found.size(); ++i) {
            if (generation[i] >= m_depth)
                continue;
            for (int p : dogs.at(found[i]).parents)
                if (p >= 0 && !scratch.has(p)) {
                    scratch.set(p, 0);
                    found.push_back(p);
                    generation.push_back(generation[i] + 1);
                }
        }
        std::vector<size_t> order(found.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::sort(order.begin(), order.end(),
                  [&](size_t a, size_t b) { return m_rank[size_t(found[a])] < m_rank[size_t(found[b])]; });
        Ancestry &ancestry = side.ancestry;
        ancestry.resize(found.size());
        side.generation.resize(found.size());
        for (size_t at = 0; at < order.size(); ++at) {
            ancestry.dogs[at] = found[order[at]];
            side.generation[at] = generation[order[at]];
            scratch.set(ancestry.dogs[at], int(at));
        }
        for (size_t at = 0; at < order.size(); ++at) {
            const bool followed = side.generation[at] < m_depth;
            for (int k = 0; k < 2; ++k) {
                const int p = dogs.at(ancestry.dogs[at]).parents[size_t(k)];
                ancestry.parents[at][size_t(k)] = followed && p >= 0 ? scratch.at(p) : -1;
            }
            ancestry.mendelian[at] = ancestry.mendelianOf(int(at));
            ancestry.inbreeding[at] = scratch.inbreeding(ancestry, int(at));
        }
    });
    return side;
}

DeepAncestry::LitterKinship PairKinship::kin(int sire, int dam) const
{
    Workspace space;
    return kin(sire, dam, space);
}

DeepAncestry::LitterKinship PairKinship::kin(int sire, int dam, Workspace &space, const std::function<bool()> &stop) const
{
    if (sire < 0 || dam < 0 || sire == dam || m_rank[size_t(sire)] < 0 || m_rank[size_t(dam)] < 0)
        return DeepAncestry::litterKin(m_tree, sire, dam,
                                       m_depth == DeepAncestry::kMostGenerations ? DeepAncestry::kAllKnown : m_depth,
                                       stop);
    Scratch &scratch = *space.m_scratch;
    if (m_depth <= DeepAncestry::GenerationsCount::kMostGenerations) {
        // Over N generations, the paths within them, the litter's boxes
        // unrolled from the library's parents.
        const QList<FamilyTree::Dog> &dogs = m_tree.dogs();
        const DeepAncestry::GenerationsCount::Figures within = scratch.generations.count(
            sire, dam, m_depth, size_t(dogs.size()), [&dogs](int dog) { return dogs.at(dog).parents; });
        DeepAncestry::LitterKinship kin;
        kin.coi = within.coi;
        kin.sireF = within.sireF;
        kin.damF = within.damF;
        return kin;
    }
    const Side &first = side(sire, scratch);
    const Side &second = side(dam, scratch);
    const std::array<const Side *, 2> sides{{&first, &second}};

    // The litter's ancestry: both dogs' ancestries merged in rank order;
    // each dog stands in the nearer of its two generations.
    struct Place {
        int dog;
        std::array<int, 2> at;  // its position in each side's ancestry, -1 none
        int generation;
    };
    std::vector<Place> places;
    places.reserve(first.ancestry.size() + second.ancestry.size());
    {
        size_t i = 0;
        size_t j = 0;
        const auto &a = first.ancestry.dogs;
        const auto &b = second.ancestry.dogs;
        while (i < a.size() || j < b.size()) {
            const int rankA = i < a.size() ? m_rank[size_t(a[i])] : INT32_MAX;
            const int rankB = j < b.size() ? m_rank[size_t(b[j])] : INT32_MAX;
            if (rankA == rankB) {
                places.push_back({a[i], {{int(i), int(j)}}, std::min(first.generation[i], second.generation[j])});
                ++i;
                ++j;
            } else if (rankA < rankB) {
                places.push_back({a[i], {{int(i), -1}}, first.generation[i]});
                ++i;
            } else {
                places.push_back({b[j], {{-1, int(j)}}, second.generation[j]});
                ++j;
            }
        }
    }

    scratch.begin(size_t(m_tree.dogs().size()));
    for (size_t at = 0; at < places.size(); ++at)
        scratch.set(places[at].dog, int(at));

    // A side's figures hold for a dog unless the join follows further some
    // dog of its ancestry that the side left at its edge.
    Ancestry litter;
    litter.resize(places.size());
    std::array<std::vector<char>, 2> changed{{std::vector<char>(places.size(), 0), std::vector<char>(places.size(), 0)}};
    for (size_t at = 0; at < places.size(); ++at) {
        const Place &place = places[at];
        litter.dogs[at] = place.dog;
        const bool followed = place.generation < m_depth;
        for (int k = 0; k < 2; ++k) {
            const int p = m_tree.dogs().at(place.dog).parents[size_t(k)];
            litter.parents[at][size_t(k)] = followed && p >= 0 ? scratch.at(p) : -1;
        }
        int source = -1;
        for (int s = 0; s < 2; ++s) {
            const int own = place.at[size_t(s)];
            if (own < 0)
                continue;
            const bool followedBySide = sides[size_t(s)]->generation[size_t(own)] < m_depth;
            bool moved = followed && !followedBySide;
            if (followedBySide)
                for (int p : litter.parents[at])
                    moved = moved || (p >= 0 && changed[size_t(s)][size_t(p)]);
            changed[size_t(s)][at] = moved;
            if (!moved && source < 0)
                source = s;
        }
        if (source >= 0) {
            const Ancestry &own = sides[size_t(source)]->ancestry;
            litter.inbreeding[at] = own.inbreeding[size_t(place.at[size_t(source)])];
            litter.mendelian[at] = own.mendelian[size_t(place.at[size_t(source)])];
        } else {
            litter.mendelian[at] = litter.mendelianOf(int(at));
            litter.inbreeding[at] = scratch.inbreeding(litter, int(at));
        }
    }

    DeepAncestry::LitterKinship kin;
    const int s = scratch.at(sire);
    const int d = scratch.at(dam);
    kin.sireF = litter.inbreeding[size_t(s)];
    kin.damF = litter.inbreeding[size_t(d)];
    kin.coi = scratch.kinship(litter, s, d);
    return kin;
}
