/*
 * Converts between a box's SlotId fields, its position in record order and its design name, and
 * builds the labels and names shown for boxes. SlotId::all() fixes the order: the header, the sire
 * side, then the dam side. Slots::recordOrder() names that order by position, and parse() and
 * name() look up through it, so the three must agree. Each function-local table is built once, on
 * first use. MemoryPedigree stores its texts in an array indexed by position().
 */
#include "PedigreeRecord.h"

// The table pairs recordOrder() and all() index by index, so both must list the 63 slots in the
// same order.
std::optional<SlotId> SlotId::parse(const QString &name)
{
    // Only the names of the places themselves: other spellings of a number
    // ("01", "+1") are not places.
    static const QHash<QString, SlotId> byName = [] {
        QHash<QString, SlotId> places;
        const QStringList &names = Slots::recordOrder();
        for (qsizetype i = 0; i < names.size(); ++i)
            places.insert(names.at(i), all().at(i));
        return places;
    }();
    const auto found = byName.constFind(name);
    if (found == byName.cend())
        return std::nullopt;
    return *found;
}

QString SlotId::name() const
{
    if (isHeader())
        return Slots::Header;
    // A valid slot takes its name from record order. An invalid one (position -1) still gets a
    // name built from its fields: generation 6 gives "SireGGGGGP1".
    const int at = position();
    if (at > 0)
        return Slots::recordOrder().at(at);
    return Slots::name(sideName(m_side), m_generation, m_index);
}

bool SlotId::isValid() const
{
    return isHeader()
           || (m_generation >= 1 && m_generation <= Slots::kGenerations && m_index >= 1
               && m_index <= Slots::slotsInGeneration(m_generation));
}

int SlotId::position() const
{
    if (!isValid())
        return -1;
    if (isHeader())
        return 0;
    // Generations 1..g-1 of a side hold 2^(g-1)-1 places.
    const int onSide = Slots::slotsInGeneration(m_generation) - 1 + m_index;
    return m_side == Side::Sire ? onSide : onSide + (kCount - 1) / 2;
}

QList<SlotId> SlotId::parents() const
{
    if (isHeader())
        return {SlotId(Side::Sire, 1, 1), SlotId(Side::Dam, 1, 1)};
    // Generation 5 has no parent boxes, and no slot past it has any. Example: index 3 of
    // generation 2 has parents 5 and 6 of generation 3.
    if (m_generation >= Slots::kGenerations)
        return {};
    return {SlotId(m_side, m_generation + 1, Slots::sireOf(m_index)),
            SlotId(m_side, m_generation + 1, Slots::damOf(m_index))};
}

QString SlotId::sideName(Side side)
{
    return side == Side::Sire ? QStringLiteral("Sire") : QStringLiteral("Dam");
}

QList<SlotId> SlotId::sideSlots(Side side, int upTo)
{
    // An upTo past five yields slots that are not valid, and one below one yields an empty list.
    QList<SlotId> places;
    for (int g = 1; g <= upTo; ++g)
        for (int i = 1; i <= Slots::slotsInGeneration(g); ++i)
            places << SlotId(side, g, i);
    return places;
}

const QList<SlotId> &SlotId::all()
{
    static const QList<SlotId> order = QList<SlotId>{SlotId()} + sideSlots(Side::Sire, Slots::kGenerations)
                                       + sideSlots(Side::Dam, Slots::kGenerations);
    return order;
}


namespace Slots {

QString generationLabel(int generation)
{
    // Generation g gets g-1 G's before the P: 1 gives "P" and 3 gives "GGP".
    return QString(generation - 1, QLatin1Char('G')) + QLatin1Char('P');
}

QString columnHeading(int generation)
{
    static const char *const labels[] = {"Parents", "GrandParents", "G-GrandParents", "G-G-GParents",
                                         "G-G-G-GParents"};
    // Indexes the five labels directly, so generation must be 1..5.
    return QLatin1String(labels[generation - 1]);
}

QString windowHeading(int generation)
{
    static const QStringList headings = {QStringLiteral("Parent"), QStringLiteral("Grand Parents"),
                                         QStringLiteral("GG Parents"), QStringLiteral("GGG Parents"),
                                         QStringLiteral("GGGG Parents")};
    // QStringList::value gives an empty heading for a generation outside 1..5.
    return headings.value(generation - 1);
}

QString name(const QString &side, int generation, int index)
{
    return side + generationLabel(generation) + QString::number(index);
}

QStringList sideNames(const QString &side, int upTo)
{
    // A known side name goes to the SlotId overload, which reads record order. Any other prefix
    // still gets names spelled out generation by generation.
    for (const SlotId::Side known : {SlotId::Side::Sire, SlotId::Side::Dam})
        if (side == SlotId::sideName(known))
            return sideNames(known, upTo);
    QStringList names;
    for (int g = 1; g <= upTo; ++g)
        for (int i = 1; i <= slotsInGeneration(g); ++i)
            names << name(side, g, i);
    return names;
}

QStringList sideNames(SlotId::Side side, int upTo)
{
    // Outside 1..5 the names are built slot by slot (none below one). Within it they are a slice
    // of record order: upTo 3 gives 2^3-1 = 7 names, starting at position 1 for the sire and 32
    // for the dam.
    if (upTo < 1 || upTo > kGenerations) {
        QStringList names;
        for (const SlotId &slot : SlotId::sideSlots(side, upTo))
            names << slot.name();
        return names;
    }
    // A side's places are consecutive in record order, generation by generation.
    const int first = SlotId(side, 1, 1).position();
    return recordOrder().mid(first, (1 << upTo) - 1);
}

const QStringList &recordOrder()
{
    // By position (SlotId::position), which SlotId::name reads.
    static const QStringList order = [] {
        QStringList names;
        for (const SlotId &slot : SlotId::all())
            names << (slot.isHeader() ? Header : name(SlotId::sideName(slot.side()), slot.generation(), slot.index()));
        return names;
    }();
    return order;
}

bool isSlotName(const QString &name)
{
    return SlotId::parse(name).has_value();
}

QString placeName(const QString &slotName)
{
    const std::optional<SlotId> slot = SlotId::parse(slotName);
    if (!slot)
        return slotName;
    if (slot->isHeader())
        return QStringLiteral("Header");
    return SlotId::sideName(slot->side()) + QStringLiteral(" side, ") + windowHeading(slot->generation())
           + QLatin1Char(' ') + QString::number(slot->index());
}

QString lineage(const QString &slotName)
{
    const std::optional<SlotId> slot = SlotId::parse(slotName);
    if (!slot || slot->isHeader())
        return QString();
    // Walk from the box down to the parent of the litter: each place is the
    // sire (odd index) or the dam (even index) of the place it came from.
    QStringList steps;
    // Example: DamGGP3 gives "sire" (3 is odd), then index (3+1)/2 = 2 gives "dam", so the result
    // is "the dam's dam's sire".
    for (int index = slot->index(), generation = slot->generation(); generation > 1;
         --generation, index = (index + 1) / 2)
        steps.prepend(index % 2 == 1 ? QStringLiteral("sire") : QStringLiteral("dam"));
    steps.prepend(slot->side() == SlotId::Side::Sire ? QStringLiteral("the sire") : QStringLiteral("the dam"));
    return steps.join(QStringLiteral("'s "));
}

int generationsFromText(const QString &stored)
{
    // Only these exact texts count, so " 4" or "3.0" give five.
    if (stored == QLatin1String("3"))
        return 3;
    if (stored == QLatin1String("4"))
        return 4;
    return 5;
}

}

QString PedigreeRecord::slot(const QString &name) const
{
    const std::optional<SlotId> id = SlotId::parse(name);
    return id ? text(*id) : QString();
}

void PedigreeRecord::setSlot(const QString &name, const QString &text)
{
    if (const std::optional<SlotId> id = SlotId::parse(name))
        setText(*id, text);
}

QString MemoryPedigree::text(const SlotId &slot) const
{
    const int at = slot.position();
    // An invalid slot reads as empty, and setText below drops any write to it.
    return at < 0 ? QString() : m_texts[size_t(at)];
}

void MemoryPedigree::setText(const SlotId &slot, const QString &text)
{
    const int at = slot.position();
    if (at >= 0)
        m_texts[size_t(at)] = text;
}

MemoryPedigree MemoryPedigree::copyOf(const PedigreeRecord &record)
{
    // The record's count is taken as given, unchecked, since MemoryPedigree keeps any count.
    MemoryPedigree copy;
    for (const SlotId &slot : SlotId::all())
        copy.setText(slot, record.text(slot));
    copy.setGenerations(record.generations());
    return copy;
}
