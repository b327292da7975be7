/*
 * Builds the pedigree of a planned litter from the sire's and the dam's pedigree files. fill
 * writes the names of each file's ancestors one generation further out on that parent's side, and
 * details does the same for their facts. Both go through forEachMove, so each name and its facts
 * land in the same target slot.
 */
#include "analysis/TrialMating.h"

#include "analysis/PedigreeAnalysis.h"

namespace TrialMating {

namespace {

// Each slot of the file whose box moves one generation out on the given side
// of the target, with the slot it goes to.
template <class Move>
void forEachMove(const PedigreeRecord &file, SlotId::Side side, const Move &move)
{
    const int generations = PedigreeAnalysis::generationsInForce(file);
    // The target's last generation has none beyond it, so a file's generations stop one short of
    // it. A file with three generations in force moves only generations 1 to 3, and the target's
    // later generations on that side stay as fill emptied them.
    for (int g = 1; g <= generations && g < Slots::kGenerations; ++g) {
        const int width = Slots::slotsInGeneration(g);
        for (int i = 1; i <= width; ++i) {
            move(SlotId(SlotId::Side::Sire, g, i), SlotId(side, g + 1, i));
            // In each generation, the file's dam-side boxes follow its sire-side boxes. With a
            // width of 2, the file's dam-side (2, 2) goes to (3, 4).
            move(SlotId(SlotId::Side::Dam, g, i), SlotId(side, g + 1, width + i));
        }
    }
}

void moveOut(const PedigreeRecord &file, SlotId::Side side, PedigreeRecord &target)
{
    forEachMove(file, side, [&](const SlotId &from, const SlotId &to) { target.setText(to, file.text(from)); });
}

void moveDetailsOut(const PedigreeRecord &file, const PedigreeDetails &details, SlotId::Side side,
                    PedigreeDetails &target)
{
    // The parent's own facts go on the parent's box: generation 1, place 1 of its side.
    if (!details.own.facts.isEmpty())
        target.bySlot.insert(SlotId(side, 1, 1).name(), details.own.facts);
    if (details.bySlot.isEmpty())
        return;
    forEachMove(file, side, [&](const SlotId &from, const SlotId &to) {
        const auto facts = details.bySlot.constFind(from.name());
        if (facts != details.bySlot.cend() && !facts->isEmpty())
            target.bySlot.insert(to.name(), *facts);
    });
}

}

void fill(const PedigreeRecord &sireFile, const PedigreeRecord &damFile, const QString &sireName,
          const QString &damName, PedigreeRecord &target)
{
    // Every slot is emptied first, so nothing of the target's earlier pedigree stays where a file
    // has fewer generations in force.
    for (const SlotId &slot : SlotId::all())
        target.setText(slot, QString());
    target.setGenerations(Slots::kGenerations);
    target.setSlot(Slots::Header, QStringLiteral("Trial mating: ") + sireName + QStringLiteral(" x ") + damName);
    target.setSlot(SlotId(SlotId::Side::Sire, 1, 1).name(), sireName);
    target.setSlot(SlotId(SlotId::Side::Dam, 1, 1).name(), damName);
    moveOut(sireFile, SlotId::Side::Sire, target);
    moveOut(damFile, SlotId::Side::Dam, target);
}

PedigreeDetails details(const Parent &sire, const Parent &dam, const QString &sireName, const QString &damName)
{
    PedigreeDetails result;
    result.own.name = sireName + QStringLiteral(" x ") + damName;
    moveDetailsOut(sire.file, sire.details, SlotId::Side::Sire, result);
    moveDetailsOut(dam.file, dam.details, SlotId::Side::Dam, result);
    return result;
}

}
