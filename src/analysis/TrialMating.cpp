#include "analysis/TrialMating.h"
#include "core/Markup.h"

#include "analysis/PedigreeAnalysis.h"

namespace TrialMating {

namespace {

void moveOut(const PedigreeRecord &file, SlotId::Side side, PedigreeRecord &target)
{
    const int generations = PedigreeAnalysis::generationsInForce(file);
    for (int g = 1; g <= generations && g < Slots::kGenerations; ++g) {
        const int width = Slots::slotsInGeneration(g);
        for (int i = 1; i <= width; ++i) {
            target.setSlot(SlotId(side, g + 1, i).name(), file.slot(SlotId(SlotId::Side::Sire, g, i).name()));
            target.setSlot(SlotId(side, g + 1, width + i).name(), file.slot(SlotId(SlotId::Side::Dam, g, i).name()));
        }
    }
}

}

QString nameFromHeader(const QString &header)
{
    return Markup::withoutTags(header);
}

void fill(const PedigreeRecord &sireFile, const PedigreeRecord &damFile, const QString &sireName,
          const QString &damName, PedigreeRecord &target)
{
    for (const QString &slot : Slots::recordOrder())
        target.setSlot(slot, QString());
    target.setGenerations(Slots::kGenerations);
    target.setSlot(Slots::Header, QStringLiteral("Trial mating: ") + sireName + QStringLiteral(" x ") + damName);
    target.setSlot(SlotId(SlotId::Side::Sire, 1, 1).name(), sireName);
    target.setSlot(SlotId(SlotId::Side::Dam, 1, 1).name(), damName);
    moveOut(sireFile, SlotId::Side::Sire, target);
    moveOut(damFile, SlotId::Side::Dam, target);
}

}
