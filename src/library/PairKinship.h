#pragma once
#include "library/DeepAncestry.h"

#include <memory>
#include <vector>

class FamilyTree;

// The litter figures of many sire × dam pairs of one family tree at one
// depth, each the same as DeepAncestry::litterKin gives for the pair alone.
// Each dog's own ancestry to the depth, with the inbreeding of every dog in
// it, is worked out once and shared by all the dog's matings. A mating joins
// the two ancestries and works out again only the dogs whose ancestry the
// join makes longer: a dog at the edge of one parent's ancestry that stands
// nearer to the other parent has its own parents followed further.
//
// Kinship is taken as a sum over each dog's ancestors of its share of their
// genes (Meuwissen and Luo's reading of the tabular rule), so its cost grows
// with the ancestors of one dog rather than with pairs of them. Pairs of
// dogs whose ancestry has a loop go one pair at a time through litterKin,
// which cuts the loop as the analysis does.
//
// Over a depth of at most GenerationsCount::kMostGenerations, the COI counts
// only the paths within the depth (see DeepAncestry::GenerationsCount): each
// pair's boxes are unrolled from the library's parents, N generations deep,
// and nothing is shared between pairs. The shared ancestries serve "All
// known", where every path counts.
//
// kin() may be called from several threads at once, each with its own
// workspace.
class PairKinship
{
    struct Scratch;

public:
    // Working space for kin(): one thread's at a time, reused from pair to
    // pair; its memory goes with it.
    class Workspace
    {
    public:
        Workspace();
        ~Workspace();
        Workspace(const Workspace &) = delete;
        Workspace &operator=(const Workspace &) = delete;

    private:
        friend class PairKinship;
        std::unique_ptr<Scratch> m_scratch;
    };

    PairKinship(const FamilyTree &tree, int depth);
    ~PairKinship();
    PairKinship(const PairKinship &) = delete;
    PairKinship &operator=(const PairKinship &) = delete;

    // `stop` is asked while a pair in or below a loop is worked out alone;
    // once it answers true the result comes back marked stopped.
    DeepAncestry::LitterKinship kin(int sire, int dam, Workspace &space, const std::function<bool()> &stop = {}) const;
    // With a workspace of its own, for a pair alone.
    DeepAncestry::LitterKinship kin(int sire, int dam) const;

private:
    struct Side;
    struct Sides;

    const Side &side(int dog, Scratch &scratch) const;

    const FamilyTree &m_tree;
    int m_depth;                      // kMostGenerations for kAllKnown
    std::vector<int> m_rank;          // per dog: ancestors rank lower; -1 in or below a loop
    std::unique_ptr<Sides> m_sides;   // each dog's own ancestry, on first use
};
