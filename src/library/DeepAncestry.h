#pragma once
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <functional>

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
// boxes' own links always count, so without a library the COI is, at any
// depth, the analysis's figure counting the ancestors repeated dogs bring
// from their other boxes: every path the joins make counts, even one longer
// than the depth.
//
// Memory: a run holds a fixed handful of numbers for each dog it reaches (its
// links, its inbreeding, its lines from each parent, its row among the common
// ancestors: some 250 bytes a dog in all) and 4 bytes for each dog of the
// library, whatever the depth; nothing it keeps grows with pairs of dogs,
// with the number of lines or with generations. Time grows with the dogs
// reached times the ancestors of each.
//
// Each entry takes `stop`, asked every few thousand steps of the work: once
// it answers true the entry ends at once, with an empty result (Result and
// Kin say stopped). Without it the work runs to the end.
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
    double coi = 0;       // 0..1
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
struct Kin {
    double coi = 0;     // the litter's: the parents' kinship
    double sireF = 0;   // each parent's own inbreeding
    double damF = 0;
    bool stopped = false;  // stop answered true: the figures are 0
    double relationship() const;
};
// The same figures as litterCoi(tree, sire, dam, depth) and
// relationship(tree, sire, dam, depth - 1) (for kAllKnown, kMostGenerations - 1).
Kin litterKin(const FamilyTree &tree, int sire, int dam, int depth, const std::function<bool()> &stop = {});

// A count of lines or places: in full up to 2^53, beyond that to four
// figures ("1.607e+60").
QString countText(double count, const QLocale &locale = QLocale::c());

// "Known ancestors per generation: 2/2, 4/4, 7/8"
QString completenessLine(const Result &result);

}
