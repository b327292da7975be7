#include "analysis/TrialMating.h"
#include "core/Markup.h"

#include "analysis/PedigreeAnalysis.h"

namespace TrialMating {

namespace {

void moveOut(const PedigreeRecord &file, const QString &side, PedigreeRecord &target)
{
    const int generations = PedigreeAnalysis::generationsInForce(file);
    const QString fileSides[] = {QStringLiteral("Sire"), QStringLiteral("Dam")};
    for (int g = 1; g <= generations && g < Slots::kGenerations; ++g) {
        const int width = Slots::slotsInGeneration(g);
        for (int i = 1; i <= width; ++i) {
            target.setSlot(Slots::name(side, g + 1, i), file.slot(Slots::name(fileSides[0], g, i)));
            target.setSlot(Slots::name(side, g + 1, width + i), file.slot(Slots::name(fileSides[1], g, i)));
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
    target.setSlot(Slots::name(QStringLiteral("Sire"), 1, 1), sireName);
    target.setSlot(Slots::name(QStringLiteral("Dam"), 1, 1), damName);
    moveOut(sireFile, QStringLiteral("Sire"), target);
    moveOut(damFile, QStringLiteral("Dam"), target);
}

}
