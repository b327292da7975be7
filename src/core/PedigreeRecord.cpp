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
