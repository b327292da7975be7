#pragma once
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class FamilyTree;
class PedigreeRecord;

// A litter's ancestry beyond the pedigree's boxes: the boxes joined with the
// library's family tree, to a chosen number of generations, and what it says
// about inbreeding. The conventions are the pedigree analysis's: boxes with
// equal name keys are one dog, a dog's parents come from its box with the
// most named ancestors (the library fills in parents the boxes leave
// unknown, for dogs short of the depth), a link that would make a dog its own
// ancestor is cut, and COI is Wright's coefficient (the tabular rule's
// figure, worked out from each dog's shares of its ancestors' genes). The
// boxes' own links always count.
//
// Over N generations the COI counts, as the pedigree analysis does, only the
// paths on which the common ancestor stands within generation N on both
// sides, and a common ancestor's own inbreeding only over its ancestors
// within generation N of the litter, counted from the nearest generation it
// stands in (see GenerationsCount). The figure counting every path the
// joined ancestry makes, even one longer than the depth, is kept beside it
// (coiRepeated); without a library it is the analysis's figure counting the
// ancestors repeated dogs bring from their other boxes. "All known" counts
// every path, and so does a finite depth past
// GenerationsCount::kMostGenerations (nothing offers one): there the two are
// one.
//
// Memory: a run holds a fixed handful of numbers for each dog it reaches (its
// links, its inbreeding, its lines from each parent, its row among the common
// ancestors: some 250 bytes a dog in all) and 4 bytes for each dog of the
// library, whatever the depth; nothing it keeps grows with pairs of dogs,
// with the number of lines or with generations. Time grows with the dogs
// reached times the ancestors of each. A finite depth adds the count over
// its generations on the litter's boxes, bounded by the depth (see
// GenerationsCount: 720 KiB and a few milliseconds at 12 generations).
//
// Each entry takes `stop`, asked every few thousand steps of the work: once
// it answers true the entry ends at once, with an empty result (Result and
// LitterKinship say stopped). Without it the work runs to the end.
namespace DeepAncestry {

// Depth meaning every generation the library knows, up to kMostGenerations:
// the counts of places and lines double with each generation, and past a
// thousand generations they no longer fit the numbers they are kept in.
constexpr int kAllKnown = 0;
constexpr int kMostGenerations = 1000;

struct CommonAncestor {
    QString name;
    // Lines from the sire up to it within the depth, and the same from the
    // dam: whole numbers, exact up to 2^53 (see countText).
    double sireLines = 0;
    double damLines = 0;
    int nearest = 0;  // the smallest generation it stands in, on either side
};

struct Result {
    int generations = 0;  // the depth used (for kAllKnown: the deepest generation reached)
    double coi = 0;       // 0..1, over the depth's generations
    double coiRepeated = 0;  // 0..1, every path the joined ancestry makes
    // Places known per generation 1..generations (of 2, 4, 8, ... places),
    // whole numbers exact up to 2^53.
    QList<double> knownPerGeneration;
    int completeGenerations = 0;   // generations 1..C have every place known
    QList<CommonAncestor> common;  // most lines (sire side times dam side) first
    QStringList loops;             // one line per link cut
    int fromLibrary = 0;           // dogs whose parents the library gave
    // kAllKnown only: the library knows ancestors past kMostGenerations,
    // which the figures leave out.
    bool beyondMost = false;
    bool stopped = false;  // stop answered true: the rest is empty
};

// depth: generations from the parents (1) outwards, or kAllKnown. tree may be
// null (no library).
Result analyse(const PedigreeRecord &record, const FamilyTree *tree, int depth,
               const std::function<bool()> &stop = {});

// The COI over N generations of a litter, and each parent's own inbreeding
// within generation N of the litter, on an ancestry given dog by dog
// (parentsOf(dog): its sire and dam, -1 unknown; no dog its own ancestor).
// The ancestry is unrolled into the litter's boxes, N generations deep, and
// Wright's paths counted box by box: a sire-side and a dam-side box of one
// dog whose lines down to the parents share no other dog.
//
// Memory: 2^(N+1) boxes of 90 bytes (N = 12: 8190 boxes, 720 KiB) and a few
// numbers for each dog of the ancestry (`dogs`: the largest dog number + 1,
// 12 bytes each, kept between litters). Time: the boxes, plus for each dog
// standing on both sides its sire-side boxes times its dam-side boxes, each
// pair checked over its two lines (at most N - 1 dogs each); once more for
// each inbred common ancestor within its own boxes. It does not ask a stop:
// its worst case, a few dogs filling all 8190 boxes of 12 generations, is
// some 4095 × 4095 pairs; a library's litters take a few milliseconds.
class GenerationsCount
{
public:
    // The most generations unrolled: 2^17 boxes.
    static constexpr int kMostGenerations = 16;

    struct Figures {
        double coi = 0;
        double sireF = 0;
        double damF = 0;
    };
    // generations: 1..kMostGenerations.
    Figures count(int sire, int dam, int generations, size_t dogs,
                  const std::function<std::array<int, 2>(int)> &parentsOf);

private:
    struct Term {
        int dog;
        double weight;
    };
    double kinship(int a, int b);
    double inbreeding(int local);
    void subtree(int root, std::vector<int> &into);
    void markLines(const std::vector<int> &boxes, int stamp);
    bool linesMeet(int u, int v) const;

    int m_perSide = 0;                 // 2^N: a side's boxes by heap number 1..2^N - 1
    std::vector<int> m_box;            // by box: its dog as a local number, -1 empty
    std::vector<std::uint64_t> m_line; // by box: a mark of the common dogs on its line down to the subtree's root
    std::vector<std::uint8_t> m_lineLength;  // by box: the common dogs on its line
    std::vector<int> m_lineDogs;       // by box, kMostGenerations places each: those dogs
    std::vector<int> m_local;          // by dog: its local number, valid where m_stamp is current
    std::vector<std::uint32_t> m_stamp;
    std::uint32_t m_current = 0;
    std::vector<int> m_localDog;       // by local number: the dog
    std::vector<int> m_nearest;        // by local number: its box nearest the litter
    std::vector<double> m_inbreeding;  // by local number: -1 not yet known
    std::vector<int> m_first;          // by local number: a kinship's first sire-side box, -1 none
    std::vector<int> m_firstStamp;
    std::vector<int> m_inA;            // by local number: stamped when in a kinship's first subtree
    std::vector<int> m_common;         // by local number: stamped when in both
    int m_kinshipStamp = 0;
    std::vector<Term> m_terms;         // the kinships under way, each above its own start
    std::vector<int> m_next;           // by box: the next sire-side box of the same dog
    std::vector<int> m_a;
    std::vector<int> m_b;
};

// The inbreeding coefficient of a litter of two library dogs, over depth
// generations from the parents (0 when stopped).
double litterCoi(const FamilyTree &tree, int sire, int dam, int depth, const std::function<bool()> &stop = {});
// Wright's coefficient of relationship of two library dogs, each dog's
// ancestry followed to depth generations (kAllKnown: as far as the library
// knows):
// R = 2 f(a,b) / sqrt((1 + F(a)) (1 + F(b))).
double relationship(const FamilyTree &tree, int a, int b, int depth, const std::function<bool()> &stop = {});

// A litter's COI and its parents' relationship from one ancestry: the
// parents' own ancestry reaches one generation less far than the litter's,
// so both figures lie within the litter's graph.
struct LitterKinship {
    double coi = 0;     // the litter's: the parents' kinship
    double sireF = 0;   // each parent's own inbreeding
    double damF = 0;
    bool stopped = false;  // stop answered true: the figures are 0
    double relationship() const;
};
// The same figures as litterCoi(tree, sire, dam, depth) and
// relationship(tree, sire, dam, depth - 1) (for kAllKnown, kMostGenerations - 1).
// Over a depth of N generations, each parent's inbreeding is counted within
// generation N of the litter.
LitterKinship litterKin(const FamilyTree &tree, int sire, int dam, int depth, const std::function<bool()> &stop = {});

// A count of lines or places: in full up to 2^53, beyond that to four
// figures ("1.607e+60").
QString countText(double count, const QLocale &locale = QLocale::c());

// "Known ancestors per generation: 2/2, 4/4, 7/8"
QString completenessLine(const Result &result);

}
