#pragma once
#include "core/DogDetails.h"

#include <QStringList>

class PedigreeRecord;
class ProfileFile;

// The pedigree file's "Details" section: the own dog's facts as "Dog.Name"
// ... "Dog.Owner", then each dog's facts on its first box in record order as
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
// box's are not attached, and said so in checks.
Read read(const ProfileFile &file, const PedigreeRecord &record);

// Writes the details of the record's dogs into the file. Afterwards the
// section's "Dog." keys and the keys of the slots within the count are
// exactly those written (keys of slots outside the count stay); a section
// left empty is removed.
void write(const PedigreeRecord &record, const PedigreeDetails &details, ProfileFile &file);

}
