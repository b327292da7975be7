#pragma once
#include "analysis/PedigreeAnalysis.h"
#include "library/DeepAncestry.h"
#include "library/Library.h"

#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <functional>

// The analysis window's deeper figures: the depths it offers beyond the
// pedigree's own boxes, the page those figures fill from the library's family
// tree, and what the library says about the pedigree's dogs (names to check).
namespace DeepFigures {

// The pedigree's own figures over the generations in force.
constexpr int kThisPedigree = -1;
// The depths after the pedigree's own, in the order offered.
const QList<int> &deeperDepths();
// "This pedigree (5 generations)", "8 generations", "All known".
QString depthCaption(int depth, int generationsInForce);

struct Figures {
    int depth = kThisPedigree;
    DeepAncestry::Result result;     // over depth; empty for kThisPedigree
    QList<QStringList> commonBoxes;  // each common ancestor's boxes in this pedigree
};

// The figures over depth generations of the library's tree. stop is asked
// every few thousand steps; once it answers true the figures are empty and
// result.stopped is set.
Figures analyse(const PedigreeRecord &record, const FamilyTree &tree, int depth,
                const std::function<bool()> &stop = {});

// "Inbreeding coefficient (Wright's COI over 10 generations): 7.23%", the
// paths within the generations only (see DeepAncestry); for
// "All known", "over all 13 known generations", or where the library knows
// more than kMostGenerations, where the figures stop and why.
QString coiLine(const Figures &figures, const QLocale &locale = QLocale());
// "Counting the ancestors repeated dogs bring from their other boxes: 9.20%":
// the figure counting every path the joined ancestry makes, even past the
// depth; empty when it shows the same as the COI.
QString repeatedLine(const Figures &figures, const QLocale &locale = QLocale());
QStringList commonHeadings();
QStringList commonRow(const DeepAncestry::CommonAncestor &ancestor, const QLocale &locale = QLocale());
// The COI line, completeness and common ancestors over the figures' depth.
PedigreeAnalysis::Page page(const Figures &figures, const QLocale &locale = QLocale());

// Names to check from the library for the dogs of this pedigree: the files
// that disagree about a dog's parents, and dogs whose typed parents are not
// the library's. facts: the dogs' facts by slot; ownName: the own dog's name
// (its Dog.Name, else the header without markup).
QStringList libraryChecks(const PedigreeRecord &record, const QHash<QString, DogFacts> &facts,
                          const QString &ownName, const QString &ownRegistration, const Library::Snapshot &library);

}
