#pragma once
#include <QString>

class PedigreeRecord;
class ProfileFile;

// The pedigree file: section "Other" holds "Header" and "Generations"; the
// sections "Sire" and "Dam" hold one key per slot of the count, named after
// the slot ("SireP1" ... "DamGGGGP16").
namespace PedigreeFormat {

// 3 or 4 when "Generations" reads exactly so; 5 for anything else.
int storedGenerations(const ProfileFile &file);

// Puts the header, then the count (record.setGenerations), then the slots of
// that count into the record. Slots outside the count are not touched.
void read(const ProfileFile &file, PedigreeRecord &record);

// Writes the header and, when the record has a count, the count and the slots
// of that count. Other keys and lines of the file stay as they are.
void write(const PedigreeRecord &record, ProfileFile &file);

}
