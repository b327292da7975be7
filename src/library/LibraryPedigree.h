#pragma once
#include "core/DogDetails.h"
#include "core/PedigreeRecord.h"

class FamilyTree;

// A library dog as a pedigree of its own: for a dog that has no file of its
// own (or whose file is not at hand), the pedigree its library ancestry gives.
namespace LibraryPedigree {

// The dog's pedigree over five generations: its name in the header, its
// parents and their ancestors in the boxes as the library links them, each
// dog's facts as its box's details and the dog's own as the own dog's.
void build(const FamilyTree &tree, int dog, PedigreeRecord &record, PedigreeDetails &details);

}
