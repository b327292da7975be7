#include "PedigreeRecord.h"

namespace Slots {

QString generationLabel(int generation)
{
    return QString(generation - 1, QLatin1Char('G')) + QLatin1Char('P');
}

QString columnHeading(int generation)
{
    static const char *const labels[] = {"Parents", "GrandParents", "G-GrandParents", "G-G-GParents",
                                         "G-G-G-GParents"};
    return QLatin1String(labels[generation - 1]);
}

QString windowHeading(int generation)
{
    static const QStringList headings = {QStringLiteral("Parent"), QStringLiteral("Grand Parents"),
                                         QStringLiteral("GG Parents"), QStringLiteral("GGG Parents"),
                                         QStringLiteral("GGGG Parents")};
    return headings.value(generation - 1);
}

QString name(const QString &side, int generation, int index)
{
    return side + generationLabel(generation) + QString::number(index);
}

QStringList sideNames(const QString &side, int upTo)
{
    QStringList names;
    for (int g = 1; g <= upTo; ++g)
        for (int i = 1; i <= slotsInGeneration(g); ++i)
            names << name(side, g, i);
    return names;
}

const QStringList &recordOrder()
{
    static const QStringList order = QStringList{Header} + sideNames(QStringLiteral("Sire"))
                                     + sideNames(QStringLiteral("Dam"));
    return order;
}

bool isSlotName(const QString &name)
{
    return recordOrder().contains(name);
}

namespace {

struct Place {
    bool sire = true;
    int generation = 0;
    int index = 0;
};

// The place of an ancestor slot name; generation 0 for any other name.
Place placeOf(const QString &slotName)
{
    for (const bool sire : {true, false}) {
        const QString side = sire ? QStringLiteral("Sire") : QStringLiteral("Dam");
        if (!slotName.startsWith(side))
            continue;
        const qsizetype p = slotName.indexOf(QLatin1Char('P'), side.size());
        const int generation = int(p - side.size()) + 1;
        bool number = false;
        const int index = slotName.mid(p + 1).toInt(&number);
        if (p < 0 || generation > kGenerations || !number || index < 1 || index > slotsInGeneration(generation)
            || name(side, generation, index) != slotName)
            return Place();
        return Place{sire, generation, index};
    }
    return Place();
}

}

QString placeName(const QString &slotName)
{
    if (slotName == Header)
        return QStringLiteral("Header");
    const Place place = placeOf(slotName);
    if (place.generation == 0)
        return slotName;
    return (place.sire ? QStringLiteral("Sire") : QStringLiteral("Dam")) + QStringLiteral(" side, ")
           + windowHeading(place.generation) + QLatin1Char(' ') + QString::number(place.index);
}

QString lineage(const QString &slotName)
{
    const Place place = placeOf(slotName);
    if (place.generation == 0)
        return QString();
    // Walk from the box down to the parent of the litter: each place is the
    // sire (odd index) or the dam (even index) of the place it came from.
    QStringList steps;
    for (int index = place.index, generation = place.generation; generation > 1; --generation, index = (index + 1) / 2)
        steps.prepend(index % 2 == 1 ? QStringLiteral("sire") : QStringLiteral("dam"));
    steps.prepend(place.sire ? QStringLiteral("the sire") : QStringLiteral("the dam"));
    return steps.join(QStringLiteral("'s "));
}

int generationsFromText(const QString &stored)
{
    if (stored == QLatin1String("3"))
        return 3;
    if (stored == QLatin1String("4"))
        return 4;
    return 5;
}

}

MemoryPedigree::MemoryPedigree()
{
    for (const QString &name : Slots::recordOrder())
        m_texts.insert(name, QString());
}

QString MemoryPedigree::slot(const QString &name) const
{
    return m_texts.value(name);
}

void MemoryPedigree::setSlot(const QString &name, const QString &text)
{
    auto it = m_texts.find(name);
    if (it != m_texts.end())
        *it = text;
}
