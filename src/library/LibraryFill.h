#pragma once
#include "core/DogDetails.h"
#include "core/PedigreeRecord.h"
#include "library/Library.h"

#include <QList>
#include <QString>
#include <QStringList>

// Fill Ancestors, window-free: the library's ancestors of one dog of a
// pedigree, for the empty boxes behind it within the generation count, and
// the dog's own facts. A typed name is never replaced; a typed dog that is
// not the library's is left, with the boxes behind it.
namespace LibraryFill {

// One box to fill: the dog's name as its source file writes it (champion
// marks and all) and its facts.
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
    // The start box's dog as the library knows it: the facts its own file
    // gives it (else the library's facts of it), and for the header the own
    // dog's whole facts from that file.
    DogFacts dogFacts;
    OwnDogFacts ownDog;

    int boxes() const { return int(fills.size()); }
};

// The fills behind `start` (an ancestor box, or the header for the own dog,
// named as LibraryIndex::ownDogName names it; `path` is the pedigree's file,
// whose name stands in for a nameless own dog). With `read`, the files the
// fills come from are read again for their boxes' texts with the marks the
// index leaves out, and the dog's own file for the facts the index does not
// keep; without it, names are the library's plain ones.
Result fill(const PedigreeRecord &record, const PedigreeDetails &details, const Library::Snapshot &library,
            const SlotId &start, const QString &path = QString(),
            const LibraryIndex::ReadPedigree &read = LibraryIndex::ReadPedigree());

// The status line for a result: "Filled 6 boxes from Rex.ped, Bella.ped",
// "No empty boxes to fill behind Rex", "Rex is not in the library".
QString summary(const Result &result);

}
