/*
 * Fills a pedigree record and its details from the family tree for one dog. build clears every box
 * and the details, then writes the dog into the header. place then recurses through each slot's
 * parent boxes, copying names and any facts.
 */
#include "library/LibraryPedigree.h"

#include "library/FamilyTree.h"

namespace LibraryPedigree {

namespace {

// Puts `dog` into `slot` and its parents into the slot's parent boxes,
// generation by generation to the last one.
void place(const FamilyTree &tree, int dog, const SlotId &slot, PedigreeRecord &record, PedigreeDetails &details)
{
    // An unknown parent leaves its box, and every box above it, as build cleared them.
    if (dog < 0)
        return;
    const FamilyTree::Dog &known = tree.dogs().at(dog);
    record.setText(slot, known.name);
    if (!known.facts.isEmpty())
        details.bySlot.insert(slot.name(), known.facts);
    // The recursion ends where a slot has no parent boxes.
    const QList<SlotId> parents = slot.parents();
    for (int k = 0; k < int(parents.size()); ++k)
        place(tree, known.parents[size_t(k)], parents.at(k), record, details);
}

}

void build(const FamilyTree &tree, int dog, PedigreeRecord &record, PedigreeDetails &details)
{
    // Every box is cleared first, so the boxes of absent ancestors keep no earlier text.
    for (const SlotId &slot : SlotId::all())
        record.setText(slot, QString());
    record.setGenerations(Slots::kGenerations);
    details = PedigreeDetails();
    // A dog index out of range leaves the cleared record at Slots::kGenerations.
    if (dog < 0 || dog >= int(tree.dogs().size()))
        return;
    const FamilyTree::Dog &own = tree.dogs().at(dog);
    record.setText(SlotId(), own.name);
    details.own.name = own.name;
    details.own.facts = own.facts;
    const QList<SlotId> parents = SlotId().parents();
    for (int k = 0; k < 2; ++k)
        place(tree, own.parents[size_t(k)], parents.at(k), record, details);
}

}
