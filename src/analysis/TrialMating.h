#pragma once
#include "analysis/AnalysisRecord.h"
#include "core/DogDetails.h"

#include <QString>

// The pedigree of a planned litter, started from the sire's and the dam's
// own pedigrees.
namespace TrialMating {

// Fills target as a five-generation pedigree headed "Trial mating: <sire> x
// <dam>", the two names as the parents, and each file's ancestors one
// generation further out on its side: the file's sire-side slot (g, i) goes
// to (g+1, i), its dam-side slot (g, i) to (g+1, 2^(g-1)+i). Only the
// generations in force in each file move; its last generation five falls off.
// Every other slot of target is emptied.
void fill(const PedigreeRecord &sireFile, const PedigreeRecord &damFile, const QString &sireName,
          const QString &damName, PedigreeRecord &target);

// A parent's pedigree file as read: its record and its details.
struct Parent {
    const PedigreeRecord &file;
    const PedigreeDetails &details;
};

// The details of the pedigree fill() makes: each file's own dog's facts on
// its parent's box (SireP1, DamP1), its ancestors' facts moved out with their
// boxes; the own dog named "<sire name> x <dam name>", its sex left empty.
PedigreeDetails details(const Parent &sire, const Parent &dam, const QString &sireName, const QString &damName);

}
