#pragma once
#include "core/DogDetails.h"
#include "platform/FileResult.h"

#include <QString>

class PedigreeRecord;

// Reading a pedigree file together with its details, without a document: for
// the files of the kennel library. The same reader as Open (regular files of
// at most ProfileFile::kMaxBytes, the encoding the file's mark names).
namespace PedigreeReading {
FileResult readWithDetails(const QString &path, PedigreeRecord &record, PedigreeDetails &details);
}
