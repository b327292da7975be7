#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace Slots {
inline const QString Header = QStringLiteral("txtHeader");
constexpr int kGenerations = 5;

// "P", "GP", ... for generation 1..5.
QString generationLabel(int generation);
// Slots of one side in generation g: 2^(g-1).
constexpr int slotsInGeneration(int generation) { return 1 << (generation - 1); }
// The parents of place i of a generation: places sireOf(i) and damOf(i) of
// the next generation on the same side.
constexpr int sireOf(int index) { return 2 * index - 1; }
constexpr int damOf(int index) { return 2 * index; }
}

// A box of the pedigree: the header, or an ancestor by side, generation
// (1 = the parents ... 5) and place from the top (1 ... 2^(generation-1)).
// The one place that reads and writes the design names ("txtHeader",
// "SireP1" ... "DamGGGGP16").
class SlotId
{
public:
    enum class Side { Sire, Dam };

    // The header.
    SlotId() = default;
    SlotId(Side side, int generation, int index) : m_side(side), m_generation(generation), m_index(index) {}

    // The slot a design name names, letter for letter (names are objectNames
    // and record keys; the file's letter case is handled where it is read);
    // nothing for any other text.
    static std::optional<SlotId> parse(const QString &name);
    QString name() const;

    bool isHeader() const { return m_generation == 0; }
    // Within five generations and the generation's places.
    bool isValid() const;
    Side side() const { return m_side; }
    int generation() const { return m_generation; }
    int index() const { return m_index; }
    bool isOn(Side side) const { return !isHeader() && m_side == side; }
    // Where the slot stands in record order: 0 for the header, 1-31 the sire
    // side, 32-62 the dam side; -1 for an invalid slot.
    int position() const;
    static constexpr int kCount = 63;

    // The two boxes that hold this dog's parents: places 2i-1 and 2i of the
    // next generation on the same side; the header's are the sire and the
    // dam. Empty in the last generation.
    QList<SlotId> parents() const;

    // "Sire" or "Dam": the start of a side's names and its file section.
    static QString sideName(Side side);
    // One side's slots generation by generation, places rising, up to and
    // including generation `upTo`.
    static QList<SlotId> sideSlots(Side side, int upTo);
    // All 63 in record order: the header, the sire side, then the dam side.
    static const QList<SlotId> &all();

    friend bool operator==(const SlotId &a, const SlotId &b)
    {
        return a.m_generation == b.m_generation && (a.isHeader() || (a.m_side == b.m_side && a.m_index == b.m_index));
    }
    friend bool operator!=(const SlotId &a, const SlotId &b) { return !(a == b); }

private:
    Side m_side = Side::Sire;
    int m_generation = 0;
    int m_index = 0;
};

// A pedigree: the header and 31 ancestors on each side, over five generations,
// addressed by SlotId, together with the generation count (3, 4 or 5).
//
// The parents of slot i of generation g are slots 2i-1 and 2i of generation g+1.
class PedigreeRecord
{
public:
    virtual ~PedigreeRecord() = default;
    virtual QString text(const SlotId &slot) const = 0;
    virtual void setText(const SlotId &slot, const QString &text) = 0;
    // 3, 4 or 5; 0 when the holder has no count in force.
    virtual int generations() const = 0;
    virtual void setGenerations(int count) = 0;

    // The same by design name ("txtHeader", "SireP1" ...): empty for, and
    // nothing written to, any other name.
    QString slot(const QString &name) const;
    void setSlot(const QString &name, const QString &text);
};

namespace Slots {
// The heading of a generation's column on the page and the certificate
// (1..5): "Parents" ... "G-G-G-GParents".
QString columnHeading(int generation);
// The entry window's heading of generation 1..5: "Parent", "Grand Parents", ...
QString windowHeading(int generation);
// e.g. name("Sire", 3, 2) == "SireGGP2"
QString name(const QString &side, int generation, int index);
// The 31 names of one side, generation by generation, index rising, up to
// and including generation `upTo`.
QStringList sideNames(const QString &side, int upTo = kGenerations);
QStringList sideNames(SlotId::Side side, int upTo = kGenerations);
// Record order: the header, the sire side, then the dam side.
const QStringList &recordOrder();
bool isSlotName(const QString &name);
// What a screen reader calls a box: "Header", or the side, the column heading
// the window shows and the index ("Sire side, Grand Parents 2"); any other
// name comes back unchanged.
QString placeName(const QString &slotName);
// Whose parent an ancestor box holds, from the litter outwards: "the sire"
// (generation 1), "the sire's dam" (2), "the sire's dam's sire" (3) and so
// on; empty for the header and unknown names.
QString lineage(const QString &slotName);
// A generation count as stored in a file: exactly "3" or "4" (letter for
// letter), and five for anything else, an empty or missing value included.
int generationsFromText(const QString &stored);
// A generation count the program keeps: 3, 4 or 5.
constexpr bool isGenerationCount(int count) { return count >= 3 && count <= kGenerations; }
// The count in force: 3, 4 or 5 as given, five for any other count.
constexpr int generationsInForce(int count) { return isGenerationCount(count) ? count : kGenerations; }
}

// A pedigree held in memory: 63 texts and a count, with no window and no
// rules (any count is kept as given); a copy for a worker thread, a file read
// on the side.
class MemoryPedigree : public PedigreeRecord
{
public:
    QString text(const SlotId &slot) const override;
    void setText(const SlotId &slot, const QString &text) override;
    int generations() const override { return m_generations; }
    void setGenerations(int count) override { m_generations = count; }

    // The texts and count of another record.
    static MemoryPedigree copyOf(const PedigreeRecord &record);

private:
    std::array<QString, SlotId::kCount> m_texts;
    int m_generations = 5;
};
