#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class FamilyTree;
class PedigreeRecord;

// A litter's ancestry beyond the pedigree's boxes: the boxes joined with the
// library's family tree, to a chosen number of generations, and what it says
// about inbreeding. The conventions are the pedigree analysis's: boxes with
// equal name keys are one dog, a dog's parents come from its box with the
// most named ancestors (the library fills in parents the boxes leave
// unknown, for dogs short of the depth), a link that would make a dog its own
// ancestor is cut, and COI is Wright's coefficient by the tabular rule. The
// boxes' own links always count, so without a library the figures are the
// analysis's at any depth.
namespace DeepAncestry {

// Depth meaning every generation the library knows (up to kMostGenerations).
constexpr int kAllKnown = 0;
constexpr int kMostGenerations = 62;

struct CommonAncestor {
    QString name;
    qint64 sireLines = 0;  // lines from the sire up to it within the depth
    qint64 damLines = 0;   // the same from the dam
    int nearest = 0;       // the smallest generation it stands in, on either side
};

struct Result {
    int generations = 0;  // the depth used (for kAllKnown: the deepest generation reached)
    double coi = 0;       // 0..1
    // Places known per generation 1..generations (of 2, 4, 8, ... places).
    QList<qint64> knownPerGeneration;
    int completeGenerations = 0;   // generations 1..C have every place known
    QList<CommonAncestor> common;  // most lines first
    QStringList loops;             // one line per link cut
    int fromLibrary = 0;           // dogs whose parents the library gave
};

// depth: generations from the parents (1) outwards, or kAllKnown. tree may be
// null (no library).
Result analyse(const PedigreeRecord &record, const FamilyTree *tree, int depth);

// The inbreeding coefficient of a litter of two library dogs, over depth
// generations from the parents.
double litterCoi(const FamilyTree &tree, int sire, int dam, int depth);
// Wright's coefficient of relationship of two library dogs, each dog's
// ancestry followed to depth generations:
// R = 2 f(a,b) / sqrt((1 + F(a)) (1 + F(b))).
double relationship(const FamilyTree &tree, int a, int b, int depth);

// A litter's COI and its parents' relationship from one ancestry: the
// parents' own ancestry reaches one generation less far than the litter's,
// so both figures lie within the litter's graph.
struct Kin {
    double coi = 0;     // the litter's: the parents' kinship
    double sireF = 0;   // each parent's own inbreeding
    double damF = 0;
    double relationship() const;
};
// The same figures as litterCoi(tree, sire, dam, depth) and
// relationship(tree, sire, dam, depth - 1) (for kAllKnown, kMostGenerations - 1).
Kin litterKin(const FamilyTree &tree, int sire, int dam, int depth);

// "Known ancestors per generation: 2/2, 4/4, 7/8"
QString completenessLine(const Result &result);

}
