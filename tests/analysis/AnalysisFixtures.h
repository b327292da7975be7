#pragma once
// Pedigrees for the analysis tests, built from a family: each dog's sire and
// dam, filled into the boxes the way a breeder would type them.
#include "analysis/AnalysisRecord.h"

#include <QHash>
#include <QPair>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

using Family = QHash<QString, QPair<QString, QString>>;

// "S=A/B;D=A/C": S has sire A and dam B; an empty name is unknown.
inline Family parseFamily(const QString &text)
{
    Family family;
    for (const QString &entry : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList dogAndParents = entry.split(QLatin1Char('='));
        const QStringList parents = dogAndParents.at(1).split(QLatin1Char('/'));
        family.insert(dogAndParents.at(0), {parents.at(0), parents.at(1)});
    }
    return family;
}

inline void placeDog(PedigreeRecord &record, const Family &family, const QString &side, int generation, int index,
                     const QString &dog)
{
    if (generation > record.generations() || dog.isEmpty())
        return;
    record.setSlot(Slots::name(side, generation, index), dog);
    const auto parents = family.value(dog);
    placeDog(record, family, side, generation + 1, 2 * index - 1, parents.first);
    placeDog(record, family, side, generation + 1, 2 * index, parents.second);
}

inline MemoryPedigree pedigreeOf(const Family &family, const QString &sire, const QString &dam, int generations)
{
    MemoryPedigree record;
    record.setGenerations(generations);
    record.setSlot(Slots::Header, QStringLiteral("Litter"));
    placeDog(record, family, QStringLiteral("Sire"), 1, 1, sire);
    placeDog(record, family, QStringLiteral("Dam"), 1, 1, dam);
    return record;
}

// A small random family without circles: each new dog takes its parents
// from the dogs before it (sometimes unknown), so few names fill many boxes
// and dogs repeat on both sides and within one. Even-numbered dogs are
// males, the others females, and a sire is always a male, a dam a female.
// Returns the last male and the last female as the mating.
inline Family randomFamily(quint32 seed, QString &sire, QString &dam)
{
    QRandomGenerator random(seed);
    Family family;
    QStringList bySex[2];  // males, females
    const int founders = 2 + int(random.bounded(3));
    const int total = founders + 4 + int(random.bounded(8));
    for (int d = 0; d < total; ++d) {
        const QString dog = QStringLiteral("Dog %1").arg(d);
        if (d >= founders) {
            const auto pick = [&](const QStringList &dogs) {
                return random.bounded(8) == 0 ? QString() : dogs.at(int(random.bounded(int(dogs.size()))));
            };
            const QString father = pick(bySex[0]);
            family.insert(dog, {father, pick(bySex[1])});
        }
        bySex[d % 2] << dog;
    }
    sire = bySex[0].constLast();
    dam = bySex[1].constLast();
    return family;
}

// The same pedigree with every empty box in use named by a dog of its own,
// so that it is complete and no new dog is common to two boxes.
inline MemoryPedigree filledIn(const PedigreeRecord &record)
{
    MemoryPedigree copy;
    copy.setGenerations(record.generations());
    for (const QString &slot : Slots::recordOrder())
        copy.setSlot(slot, record.slot(slot));
    for (const QString &side : {QStringLiteral("Sire"), QStringLiteral("Dam")})
        for (int g = 1; g <= record.generations(); ++g)
            for (int i = 1; i <= Slots::slotsInGeneration(g); ++i) {
                const QString slot = Slots::name(side, g, i);
                if (copy.slot(slot).isEmpty())
                    copy.setSlot(slot, QStringLiteral("Filler ") + slot);
            }
    return copy;
}

// Five generations in which Xan stands as the sire's sire and again in the
// dam's fifth generation, where his box has no parents: joined with his
// first box he brings Pip and Queen into a sixth generation. Queen is also
// the dam of the sire's dam Bea, so she is common only through that join,
// beyond generation 5. Over five generations the COI is Xan's 2-5, 1.5625%;
// with Queen's 3-6 it is 1.953125%.
inline MemoryPedigree repeatedDogBringsAncestry(int xanOnTheDamSide = 5)
{
    MemoryPedigree record;
    record.setGenerations(5);
    record.setSlot(Slots::Header, QStringLiteral("Rex x Bess"));
    const QStringList boxes = {"SireP1", "Rex", "SireGP1", "Xan", "SireGP2", "Bea", "SireGGP1", "Pip",
                               "SireGGP2", "Queen", "SireGGP4", "Queen", "DamP1", "Bess", "DamGP1", "Ed",
                               "DamGGP1", "Fay", "DamGGGP1", "Gus"};
    for (qsizetype i = 0; i < boxes.size(); i += 2)
        record.setSlot(boxes.at(i), boxes.at(i + 1));
    // Xan's place on the dam's side: the first box of the generation asked.
    for (int g = 2; g < xanOnTheDamSide; ++g)
        if (record.slot(Slots::name(QStringLiteral("Dam"), g, 1)).isEmpty())
            record.setSlot(Slots::name(QStringLiteral("Dam"), g, 1), QStringLiteral("Link %1").arg(g));
    record.setSlot(Slots::name(QStringLiteral("Dam"), xanOnTheDamSide, 1), QStringLiteral("Xan"));
    for (int g = xanOnTheDamSide + 1; g <= 5; ++g)
        record.setSlot(Slots::name(QStringLiteral("Dam"), g, 1), QString());
    return record;
}
