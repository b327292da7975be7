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
};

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
