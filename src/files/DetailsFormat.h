#pragma once
#include "core/DogDetails.h"

#include <QStringList>

class PedigreeRecord;
class ProfileFile;

// The pedigree file's "Details" section: the own dog's facts as "Dog.Name",
// "Dog.Breed" ... "Dog.Owner", then each dog's facts on its first box in record order as
// "<slot>.Name" (the box's text, to check them against) and
// "<slot>.Registration", ".Born", ".Colour", ".Health". Only values that are
// not empty are written; a pedigree without details writes no section.
namespace DetailsFormat {

struct Read {
    PedigreeDetails details;  // every box of a dog with facts carries them
    QStringList checks;       // lines for names to check, in record order
};

// The details of the file for the boxes the record holds within its count
// (its texts are read already). Facts whose ".Name" is another dog than the
// box's are not attached, and said so in checks; a box's fact that differs
// from its dog's is kept in details.differing.
Read read(const ProfileFile &file, const PedigreeRecord &record);

// Writes the details of the record's dogs into the file, which holds the
// stored file's details for the stored record. Only what changed is
// written: a fact that differs from the stored one goes on its dog's first
// box (and leaves the dog's other boxes), a cleared fact and the facts of a
// box that now holds another dog go. Every other line stays as it stood:
// keys the program does not use, facts that were not attached to a box's
// dog, two values of one fact the breeder has not settled, and the keys of
// slots outside the count. A section left empty is removed.
void write(const PedigreeRecord &record, const PedigreeDetails &details, const PedigreeRecord &stored,
           ProfileFile &file);

}
