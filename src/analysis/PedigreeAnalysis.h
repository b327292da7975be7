#pragma once
#include "analysis/AnalysisRecord.h"
#include "core/DogDetails.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

// What the names in a pedigree tell a breeder: Wright's inbreeding
// coefficient with the share of each common ancestor, how many different
// ancestors fill the boxes, the ancestors that repeat and their blood, and
// names that look like typing slips. Two boxes are the same dog when their
// keys (see boxKey) are equal, unless both carry registrations that differ;
// only the generations in force count.
namespace PedigreeAnalysis {

// The identity of a box's dog: its name key (DogDetails::nameKey). Empty =
// unknown.
QString boxKey(const QString &text);
// "Sire side, GG Parents 3": a box named by side, column heading and place
// from the top.
QString boxCaption(const QString &slotName);

// The record's generation count, five where it holds none in force.
int generationsInForce(const PedigreeRecord &record);

// The COI over N generations (the generations in force) counts, as the
// clubs do, only the paths on which the common ancestor stands within
// generation N on both sides, and a common ancestor's own inbreeding only
// over its ancestors within generation N of the litter, counted from the
// nearest generation it stands in. A dog standing in two boxes is one dog
// with the parents of its box with the most named ancestors; counting every
// path that this join makes, however long, gives the "repeated" figure.
//
// Wright's paths through one common ancestor that have the same length:
// the ancestor stands in generation `sire` on the sire's side and `dam` on
// the dam's (the parents are generation 1). Each path's share of the COI is
// (1/2)^(sire + dam - 1) * (1 + F of the ancestor).
struct WrightPaths {
    int sire = 1;
    int dam = 1;
    qint64 count = 0;
};

struct CommonAncestor {
    QString name;      // as first typed, markers removed
    qint64 sireSide = 0;  // times it appears in the sire's pedigree (lines up to it)
    qint64 damSide = 0;   // the same in the dam's
    double share = 0;  // its part of the COI (0..1); for a path beyond N, of coiRepeated
    double inbreeding = 0;     // its own F (0..1) within the pedigree, as the share counts it
    QList<WrightPaths> paths;  // by sire + dam, then sire
    QStringList boxes;         // its boxes in use, in record order
};

struct RepeatedAncestor {
    QString name;
    int times = 0;
    double blood = 0;  // percent
    int colour = 0;    // its highlight colour, an index into highlightPalette()
    QStringList boxes;  // its boxes in use, in record order
};

struct Result {
    int generations = 5;
    double coi = 0;          // 0..1, over the generations in force
    // 0..1: every path the joined boxes of repeated dogs make, however long.
    double coiRepeated = 0;
    int different = 0;       // distinct dogs among the filled boxes
    int filled = 0;          // boxes holding a name
    int places = 0;          // boxes in use: 14, 30 or 62
    QList<CommonAncestor> common;      // paths within the generations in force; largest share first
    // The ancestors with paths beyond the generations in force, with those
    // paths only; largest share of coiRepeated first.
    QList<CommonAncestor> beyond;
    QList<RepeatedAncestor> repeated;  // most blood first
    QStringList namesToCheck;          // one line each, in record order
    int completeGenerations = 0;       // generations 1..C have every box named
    QList<int> knownPerGeneration;     // named boxes of generation 1, 2, ...
};

// facts: the dogs' facts by slot name, whose registrations tell two dogs of
// one name apart (see DogDetails::oneDog). detailChecks: lines for names to
// check from reading the details, listed after the analysis's own.
Result analyse(const PedigreeRecord &record, const QHash<QString, DogFacts> &facts = {},
               const QStringList &detailChecks = {});
// Only the figures a mating is judged by (generations, both COIs, places,
// boxes filled, different ancestors, known per generation), as analyse gives them;
// the ancestor lists and the names to check stay empty.
Result figures(const PedigreeRecord &record, const QHash<QString, DogFacts> &facts = {});

// "Inbreeding coefficient (Wright's COI, 5 generations): 12.50%"
QString coiLine(const Result &result, const QLocale &locale = QLocale());
// The same line for a record in one call (the certificate's footer).
QString coiLine(const PedigreeRecord &record, const QLocale &locale = QLocale());
// "Counting the ancestors repeated dogs bring from their other boxes: 14.73%",
// or empty when that figure shows the same as the COI.
QString repeatedLine(const Result &result, const QLocale &locale = QLocale());
// "Different ancestors: 40 of 62 (64.5%); boxes filled: 62 of 62"
QString ancestorsLine(const Result &result, const QLocale &locale = QLocale());
// "Complete generations: 2 of 5; known ancestors per generation: 2/2, 4/4, 5/8, 3/16, 0/32"
QString completenessLine(const Result &result, const QLocale &locale = QLocale());
// What a COI compares with, shown under it.
QString scaleLine();
// "2-2, 3-3, 3-3": each path of the ancestor as its two generations.
QString pathsText(const CommonAncestor &ancestor);
// A percentage with two decimals in the locale and a percent sign: "12.50%".
QString percent(double value, const QLocale &locale = QLocale());
// The tables' column headings and the cells of one row, as the window and
// the plain text show them.
QStringList commonHeadings();
QStringList commonRow(const CommonAncestor &ancestor, const QLocale &locale = QLocale());
// A row of Result::beyond: "Name (paths beyond generation 5)" and the paths.
QStringList beyondRow(const CommonAncestor &ancestor, int generations, const QLocale &locale = QLocale());
QStringList repeatedHeadings();
QStringList repeatedRow(const RepeatedAncestor &ancestor, const QLocale &locale = QLocale());
// The names to check, or the single line "No names to check.".
QStringList warningLines(const Result &result);
// The parts of the page that deeper figures from the library replace: the
// COI line, the completeness line and the common ancestors' table (the rows
// within the generations, then those beyond).
struct Page {
    QString coi;
    QString coiRepeated;  // repeatedLine; empty when none is shown
    QString completeness;
    QStringList commonHeadings;
    QList<QStringList> commonRows;
};
// The page as this pedigree's own figures fill it.
Page page(const Result &result, const QLocale &locale = QLocale());
// The whole analysis as plain text, for the clipboard. The first line names
// the pedigree and, when given, its own dog ("Name, Reg. AB123").
QString plainText(const Result &result, const QString &pedigreeName, const QLocale &locale = QLocale(),
                  const QString &ownDog = QString());
// The same with the given page in place of the pedigree's own.
QString plainText(const Result &result, const Page &page, const QString &pedigreeName,
                  const QLocale &locale = QLocale(), const QString &ownDog = QString());
// The own dog as the copy's first line names it: its name (the header's
// without one typed) and ", Reg. " with its registration when it has one;
// empty while the own dog has no details.
QString ownDogLine(const OwnDogFacts &own, const QString &header);

// Highlighting: each slot in use whose key occurs more than once, with the
// colour of its key (repeated keys numbered in record order of their first
// box, the palette reused when exhausted) and how often the key occurs.
// The repeated ancestors' swatches use the same numbering.
struct Highlight {
    int colour = 0;  // index into highlightPalette()
    int count = 0;
};
QHash<QString, Highlight> repeatedHighlights(const PedigreeRecord &record, const QHash<QString, DogFacts> &facts = {});
// Light backgrounds that keep black text readable (relative luminance of
// 0.6 or more), any two at least 6 apart in CIEDE2000.
const QList<QColor> &highlightPalette();
// "Appears N times"
QString highlightTip(int count);

}
