#include "library/LibraryFill.h"

#include "core/Markup.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace LibraryFill {

namespace {

// The walk through the pedigree's boxes beside the library's dogs.
class Walk
{
public:
    Walk(const PedigreeRecord &record, const PedigreeDetails &details, const FamilyTree &tree, Result &result)
        : m_record(record), m_details(details), m_tree(tree), m_result(result),
          m_generations(Slots::generationsInForce(record.generations()))
    {
    }

    // Per fill: the library file its dog comes from (the file that gives
    // the parents of the dog behind which it stands); -1 none.
    const QList<int> &fileOfFill() const { return m_fileOfFill; }
    // Per fill: the library's dog.
    const QList<int> &dogOfFill() const { return m_dogOfFill; }

    void behind(const SlotId &slot, int dog)
    {
        const QList<SlotId> parents = slot.parents();
        for (int k = 0; k < int(parents.size()); ++k) {
            const SlotId &parentSlot = parents.at(k);
            if (parentSlot.generation() > m_generations)
                return;
            const int parent = m_tree.dogs().at(dog).parents[size_t(k)];
            if (parent < 0)
                continue;
            const QString typed = m_record.text(parentSlot);
            if (typed.trimmed().isEmpty()) {
                const FamilyTree::Dog &known = m_tree.dogs().at(parent);
                m_result.fills.append({parentSlot, known.name, known.facts});
                m_fileOfFill.append(m_tree.dogs().at(dog).parentsFile);
                m_dogOfFill.append(parent);
                behind(parentSlot, parent);
            } else if (sameDog(parentSlot, typed, parent)) {
                behind(parentSlot, parent);
            } else if (!DogDetails::nameKey(typed).isEmpty()) {
                m_result.differing.append(parentSlot);
            }
        }
    }

private:
    // Whether the box's dog is the library's: the library's own rule, or a
    // name that fits the dog where the registration leaves it open.
    bool sameDog(const SlotId &slot, const QString &typed, int dog) const
    {
        const QString key = DogDetails::nameKey(typed);
        if (key.isEmpty())
            return false;
        const QString registration = m_details.bySlot.value(slot.name()).registration;
        if (m_tree.find(key, registration) == dog)
            return true;
        const FamilyTree::Dog &known = m_tree.dogs().at(dog);
        return DogDetails::oneDog(key, registration, known.key, known.registration);
    }

    const PedigreeRecord &m_record;
    const PedigreeDetails &m_details;
    const FamilyTree &m_tree;
    Result &m_result;
    const int m_generations;
    QList<int> m_fileOfFill;
    QList<int> m_dogOfFill;
};

// The library file whose own dog the dog is: the newest that names its
// parents, else the newest headed by it; -1 none.
int ownFileOf(const Library::Snapshot &library, int dog)
{
    const int known = library.tree.dogs().at(dog).ownFile;
    if (known >= 0)
        return known;
    int found = -1;
    for (int f = 0; f < int(library.files.size()); ++f) {
        const LibraryIndex::FileEntry &file = library.files.at(f);
        if (!file.readable || file.dogs.isEmpty()
            || (found >= 0 && file.stamp.modified <= library.files.at(found).stamp.modified))
            continue;
        const LibraryIndex::FileDog &own = file.dogs.first();
        if (library.tree.find(DogDetails::nameKey(own.name), own.registration) == dog)
            found = f;
    }
    return found;
}

// The start box's dog as the library knows it: its own file's facts (read
// again for those the index leaves out), else the library's facts of it.
void takeDogFacts(const Library::Snapshot &library, int dog, const LibraryIndex::ReadPedigree &read, Result &result)
{
    const int file = ownFileOf(library, dog);
    if (file < 0) {
        result.dogFacts = library.tree.dogs().at(dog).facts;
        result.ownDog.facts = result.dogFacts;
        return;
    }
    const LibraryIndex::FileEntry &entry = library.files.at(file);
    result.ownDog.facts = entry.facts.value(0);
    result.ownDog.sex = entry.ownSex;
    MemoryPedigree record;
    PedigreeDetails details;
    if (read && read(entry.stamp.path, record, details).ok())
        result.ownDog = details.own;
    result.dogFacts = result.ownDog.facts;
}

// Each fill's name as the box of its source file writes it, marks and all:
// each file read once, its boxes matched to the library's dogs by the
// library's own rule. A file that cannot be read, or no longer names the
// dog, leaves the library's plain name.
void takeMarkedNames(const Library::Snapshot &library, const LibraryIndex::ReadPedigree &read,
                     const QList<int> &fileOfFill, const QList<int> &dogOfFill, QList<Box> &fills)
{
    QHash<int, QHash<int, QString>> textsByFile;  // file -> dog -> its first box's text
    for (int i = 0; i < int(fills.size()); ++i) {
        const int file = fileOfFill.at(i);
        if (file < 0)
            continue;
        auto texts = textsByFile.find(file);
        if (texts == textsByFile.end()) {
            texts = textsByFile.insert(file, {});
            MemoryPedigree record;
            PedigreeDetails details;
            const bool readable = read(library.filePath(file), record, details).ok();
            const int generations = Slots::generationsInForce(record.generations());
            for (const SlotId &slot : SlotId::all()) {
                const QString text = readable ? record.text(slot) : QString();
                if (slot.isHeader() || slot.generation() > generations || text.trimmed().isEmpty())
                    continue;
                const int dog =
                    library.tree.find(DogDetails::nameKey(text), details.bySlot.value(slot.name()).registration);
                if (dog >= 0 && !texts->contains(dog))
                    texts->insert(dog, text);
            }
        }
        const QString text = texts->value(dogOfFill.at(i));
        if (!text.isEmpty())
            fills[i].name = text;
    }
}

}

Result fill(const PedigreeRecord &record, const PedigreeDetails &details, const Library::Snapshot &library,
            const SlotId &start, const QString &path, const LibraryIndex::ReadPedigree &read)
{
    Result result;
    const FamilyTree &tree = library.tree;
    QString registration;
    if (start.isHeader()) {
        result.dog = LibraryIndex::ownDogName(path, record.text(start), details.own);
        registration = details.own.facts.registration;
    } else {
        result.dog = Markup::withoutTags(record.text(start));
        registration = details.bySlot.value(start.name()).registration;
    }
    const QString key = DogDetails::nameKey(result.dog);
    if (key.isEmpty() || start.position() < 0)
        return result;
    const int dog = tree.find(key, registration);
    if (dog < 0) {
        result.outcome = Result::Outcome::NotInLibrary;
        return result;
    }
    result.outcome = Result::Outcome::Found;
    takeDogFacts(library, dog, read, result);

    Walk walk(record, details, tree, result);
    walk.behind(start, dog);
    if (read)
        takeMarkedNames(library, read, walk.fileOfFill(), walk.dogOfFill(), result.fills);

    // Record order for the boxes, keeping each fill's source beside it.
    QList<int> order(result.fills.size());
    for (int i = 0; i < int(order.size()); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return result.fills.at(a).slot.position() < result.fills.at(b).slot.position();
    });
    QList<Box> sorted;
    for (int i : order) {
        sorted.append(result.fills.at(i));
        const QString file = library.filePath(walk.fileOfFill().at(i));
        if (!file.isEmpty() && !result.files.contains(file))
            result.files.append(file);
    }
    result.fills = sorted;
    std::sort(result.differing.begin(), result.differing.end(),
              [](const SlotId &a, const SlotId &b) { return a.position() < b.position(); });
    return result;
}

QString summary(const Result &result)
{
    switch (result.outcome) {
    case Result::Outcome::NoDog:
        return QStringLiteral("No dog in the active box");
    case Result::Outcome::NotInLibrary:
        return QStringLiteral("%1 is not in the library").arg(result.dog);
    case Result::Outcome::Found:
        break;
    }
    QString text;
    if (result.fills.isEmpty()) {
        text = QStringLiteral("No empty boxes to fill behind %1").arg(result.dog);
    } else {
        QStringList names;
        for (const QString &file : result.files)
            names << QFileInfo(file).fileName();
        text = QStringLiteral("Filled %1 %2 from %3")
                   .arg(result.boxes())
                   .arg(result.boxes() == 1 ? QStringLiteral("box") : QStringLiteral("boxes"),
                        names.join(QStringLiteral(", ")));
    }
    const int differing = int(result.differing.size());
    if (differing > 0)
        text += QStringLiteral("; %1 typed %2 the library's").arg(differing).arg(
            differing == 1 ? QStringLiteral("name differs from") : QStringLiteral("names differ from"));
    return text;
}

}
