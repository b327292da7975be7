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

    // Per fill: the dog whose parent it is.
    const QList<int> &childOfFill() const { return m_childOfFill; }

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
                m_childOfFill.append(dog);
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
    QList<int> m_childOfFill;
};

// The file whose parents count for each of the dogs: the file it is the
// own dog of, else the most recently modified file (the first of equals)
// that gives it exactly the parents the tree holds.
QHash<int, int> parentFiles(const Library::Snapshot &library, const QList<int> &dogs)
{
    const FamilyTree &tree = library.tree;
    QHash<int, int> found;
    QSet<QString> keys;
    QSet<int> wanted;
    for (int dog : dogs) {
        if (found.contains(dog) || wanted.contains(dog))
            continue;
        const FamilyTree::Dog &known = tree.dogs().at(dog);
        if (known.ownFile >= 0) {
            found.insert(dog, known.ownFile);
        } else {
            keys.insert(known.key);
            wanted.insert(dog);
        }
    }
    if (wanted.isEmpty())
        return found;
    LibraryIndex::Strings strings;
    QHash<int, qint64> newest;
    for (int f = 0; f < int(library.files.size()); ++f) {
        const LibraryIndex::FileEntry &file = library.files.at(f);
        if (!file.readable)
            continue;
        const auto dogOf = [&](int d) {
            if (d < 0)
                return -1;
            const LibraryIndex::FileDog &named = file.dogs.at(d);
            return tree.find(strings.key(named.name), named.registration);
        };
        for (int d = 0; d < int(file.dogs.size()); ++d) {
            const LibraryIndex::FileDog &named = file.dogs.at(d);
            if ((named.sire < 0 && named.dam < 0) || !keys.contains(strings.key(named.name)))
                continue;
            const int dog = dogOf(d);
            if (!wanted.contains(dog) || (found.contains(dog) && newest.value(dog) >= file.stamp.modified))
                continue;
            const std::array<int, 2> parents{{dogOf(named.sire), dogOf(named.dam)}};
            if (parents != tree.dogs().at(dog).parents)
                continue;
            found.insert(dog, f);
            newest.insert(dog, file.stamp.modified);
        }
    }
    return found;
}

}

Result fill(const PedigreeRecord &record, const PedigreeDetails &details, const Library::Snapshot &library,
            const SlotId &start, const QString &path)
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

    Walk walk(record, details, tree, result);
    walk.behind(start, dog);

    // Record order for the boxes, keeping each fill's source beside it.
    QList<int> order(result.fills.size());
    for (int i = 0; i < int(order.size()); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return result.fills.at(a).slot.position() < result.fills.at(b).slot.position();
    });
    QList<Box> sorted;
    const QHash<int, int> sources = parentFiles(library, walk.childOfFill());
    for (int i : order) {
        sorted.append(result.fills.at(i));
        const int file = sources.value(walk.childOfFill().at(i), -1);
        if (file >= 0 && !result.files.contains(library.files.at(file).stamp.path))
            result.files.append(library.files.at(file).stamp.path);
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
