#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

// A pedigree: the header and 31 ancestors on each side, over five generations,
// addressed by slot name, together with the generation count (3, 4 or 5).
//
// Slot names: "txtHeader", then side ("Sire"/"Dam") + generation label
// ("P", "GP", "GGP", "GGGP", "GGGGP") + 1-based index. The parents of slot i
// of generation g are slots 2i-1 and 2i of generation g+1.
class PedigreeRecord
{
public:
    virtual ~PedigreeRecord() = default;
    virtual QString slot(const QString &name) const = 0;
    virtual void setSlot(const QString &name, const QString &text) = 0;
    // 3, 4 or 5; 0 when the holder has no count in force.
    virtual int generations() const = 0;
    virtual void setGenerations(int count) = 0;
};

namespace Slots {
inline const QString Header = QStringLiteral("txtHeader");
constexpr int kGenerations = 5;

// "P", "GP", ... for generation 1..5.
QString generationLabel(int generation);
// The heading of a generation's column on the page and the certificate
// (1..5): "Parents" ... "G-G-G-GParents".
QString columnHeading(int generation);
// Slots of one side in generation g: 2^(g-1).
constexpr int slotsInGeneration(int generation) { return 1 << (generation - 1); }
// The parents of place i of a generation: places sireOf(i) and damOf(i) of
// the next generation on the same side.
constexpr int sireOf(int index) { return 2 * index - 1; }
constexpr int damOf(int index) { return 2 * index; }
// The entry window's heading of generation 1..5: "Parent", "Grand Parents", ...
QString windowHeading(int generation);
// e.g. name("Sire", 3, 2) == "SireGGP2"
QString name(const QString &side, int generation, int index);
// The 31 names of one side, generation by generation, index rising, up to
// and including generation `upTo`.
QStringList sideNames(const QString &side, int upTo = kGenerations);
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
}

// A pedigree held in memory: 63 texts and a count, with no window.
class MemoryPedigree : public PedigreeRecord
{
public:
    MemoryPedigree();
    QString slot(const QString &name) const override;
    void setSlot(const QString &name, const QString &text) override;
    int generations() const override { return m_generations; }
    void setGenerations(int count) override { m_generations = count; }

private:
    QHash<QString, QString> m_texts;
    int m_generations = 5;
};
