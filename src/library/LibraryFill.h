#pragma once
#include "core/DogDetails.h"
#include "core/PedigreeRecord.h"
#include "library/Library.h"

#include <QList>
#include <QString>
#include <QStringList>

// Fill Ancestors, window-free: the library's ancestors of one dog of a
// pedigree, for the empty boxes behind it within the generation count. A
// typed name is never replaced; a typed dog that is not the library's is
// left, with the boxes behind it.
namespace LibraryFill {

// One box to fill: the library's name of the dog and its facts.
struct Box {
    SlotId slot;
    QString name;
    DogFacts facts;
};

struct Result {
    enum class Outcome {
        NoDog,         // the start box names no dog
        NotInLibrary,  // the library does not know the dog
        Found,         // the dog was found (fills may still be none)
    };
    Outcome outcome = Outcome::NoDog;
    QString dog;              // the start box's dog as named there
    QList<Box> fills;         // in record order
    QStringList files;        // paths of the files the fills came from, in order of first use
    QList<SlotId> differing;  // typed boxes holding another dog than the library's, record order

    int boxes() const { return int(fills.size()); }
};

// The fills behind `start` (an ancestor box, or the header for the own dog:
// its Dog.Name detail, else the header without tags; `path` is the
// pedigree's file, whose name stands in for a nameless own dog).
Result fill(const PedigreeRecord &record, const PedigreeDetails &details, const Library::Snapshot &library,
            const SlotId &start, const QString &path = QString());

// The status line for a result: "Filled 6 boxes from Rex.ped, Bella.ped",
// "No empty boxes to fill behind Rex", "Rex is not in the library".
QString summary(const Result &result);

}
