#pragma once
#include "core/DogDetails.h"

class PedigreeRecord;
class ProfileFile;

// What a save writes, without a document: for Save and for checking that a
// save keeps the lines it does not change.
namespace PedigreeSaving {

// Writes the pedigree and its details into a file that holds the stored
// file's text (nothing for a new file): the record's sections as always,
// and of the details only what differs from the stored ones; every other
// line stays as it stood.
void writeInto(ProfileFile &file, const PedigreeRecord &record, const PedigreeDetails &details);

}
