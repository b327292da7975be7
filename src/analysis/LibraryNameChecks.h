#pragma once
#include "core/DogDetails.h"
#include "core/PedigreeRecord.h"
#include "library/Library.h"
#include "library/LibraryNames.h"

#include <QHash>
#include <QString>
#include <QStringList>

// Names to check that the library's names give: a name the library spells
// otherwise, and a dog whose sex the library knows standing in a box of the
// other sex.
namespace LibraryNameChecks {

// "Brackenhill Fenela: the library knows Brackenhill Fenella (5 files)": each
// name (own dog first, then the boxes in record order) that the library does
// not know as typed but knows alike after titles, case and accents, or
// within a slip of a few letters (LibraryNames::Spellings).
QStringList spellings(const PedigreeRecord &record, const QString &ownName, const Library::Snapshot &library,
                      const LibraryNames::Spellings &spellings);

// "Oakmoor Amber is a bitch (by her own file) and stands as a sire
// (SireGP1)": one line per dog, naming its boxes of the other sex. facts:
// the dogs' facts by slot (their registrations tell two dogs of one name
// apart).
QStringList sexes(const PedigreeRecord &record, const QHash<QString, DogFacts> &facts,
                  const Library::Snapshot &library, const QList<LibraryNames::DogSex> &sexes);

}
