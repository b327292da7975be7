/*
 * Compares the pedigree's typed names with what the library knows. spellings reports each name the
 * library does not know as typed but for which LibraryNames::Spellings finds a likely dog; sexes
 * reports library dogs of known sex standing in a box of the other sex. Both walk boxesInUse, sire
 * side then dam side, generation by generation, so their lines follow record order.
 */
#include "analysis/LibraryNameChecks.h"

#include "core/Markup.h"

#include <QSet>

namespace LibraryNameChecks {

namespace {

// The boxes in use, in record order.
QList<SlotId> boxesInUse(const PedigreeRecord &record)
{
    QList<SlotId> boxes;
    const int generations = Slots::generationsInForce(record.generations());
    for (SlotId::Side side : {SlotId::Side::Sire, SlotId::Side::Dam})
        for (int g = 1; g <= generations; ++g)
            for (int i = 1; i <= Slots::slotsInGeneration(g); ++i)
                boxes << SlotId(side, g, i);
    return boxes;
}

QString filesText(int files)
{
    // Singular only for exactly one file.
    return files == 1 ? QStringLiteral("1 file") : QStringLiteral("%1 files").arg(files);
}

QString sexSourceText(const LibraryNames::DogSex &sex)
{
    const bool bitch = sex.sex == DogDetails::Sex::Bitch;
    // Wording depends on whether the sex came from the dog's own file or from where the library's
    // files place it.
    if (sex.source == LibraryNames::SexSource::OwnFile)
        return bitch ? QStringLiteral("by her own file") : QStringLiteral("by his own file");
    return bitch ? QStringLiteral("as the library's files place her") : QStringLiteral("as the library's files place him");
}

}

QStringList spellings(const PedigreeRecord &record, const QString &ownName, const Library::Snapshot &library,
                      const LibraryNames::Spellings &spellings)
{
    const FamilyTree &tree = library.tree;
    QStringList lines;
    QSet<QString> told;  // name keys already looked at
    auto check = [&](const QString &name) {
        // Each name key is judged once, so a dog typed in several boxes, or the own dog repeated
        // in a box, gives at most one line; untyped boxes give an empty key and are skipped.
        const QString key = DogDetails::nameKey(name);
        if (key.isEmpty() || told.contains(key))
            return;
        told.insert(key);
        // A name the library knows as typed (whatever the registration) is
        // its own, however alike others are.
        if (tree.find(key) >= 0)
            return;
        // A negative index means no name close enough, and no line.
        const int dog = spellings.likelyDog(name);
        if (dog < 0)
            return;
        const FamilyTree::Dog &known = tree.dogs().at(dog);
        lines << QStringLiteral("%1: the library knows %2 (%3)").arg(name, known.name, filesText(known.files));
    };
    // The own dog is checked first, so its line leads.
    check(Markup::withoutTags(ownName));
    for (const SlotId &slot : boxesInUse(record))
        check(Markup::withoutTags(record.text(slot)));
    return lines;
}

QStringList sexes(const PedigreeRecord &record, const QHash<QString, DogFacts> &facts,
                  const Library::Snapshot &library, const QList<LibraryNames::DogSex> &sexes)
{
    const FamilyTree &tree = library.tree;
    QList<int> order;                  // dogs in the order of their first wrong box
    QHash<int, QStringList> wrongBoxes;  // by dog
    QHash<int, QString> names;           // as first typed
    for (const SlotId &slot : boxesInUse(record)) {
        const QString text = record.text(slot);
        const QString key = DogDetails::nameKey(text);
        if (key.isEmpty())
            continue;
        // The box's registration helps the tree tell apart two dogs of one name; an index outside
        // the sexes list is skipped rather than read.
        const int dog = tree.find(key, facts.value(slot.name()).registration);
        if (dog < 0 || dog >= int(sexes.size()))
            continue;
        const DogDetails::Sex sex = sexes.at(dog).sex;
        // An unknown sex never counts as wrong.
        if (sex == DogDetails::Sex::Unknown || sex == LibraryNames::sexOfBox(slot))
            continue;
        // The first wrong box fixes the dog's place in the list and the name shown; later wrong
        // boxes only add their names, joined with ", ".
        if (!wrongBoxes.contains(dog)) {
            order << dog;
            names.insert(dog, Markup::withoutTags(text));
        }
        wrongBoxes[dog] << slot.name();
    }
    QStringList lines;
    for (int dog : order) {
        const LibraryNames::DogSex &sex = sexes.at(dog);
        const bool bitch = sex.sex == DogDetails::Sex::Bitch;
        // The box is of the other sex, so a bitch stands as a sire and a dog as a dam.
        lines << QStringLiteral("%1 is a %2 (%3) and stands as a %4 (%5)")
                     .arg(names.value(dog), bitch ? QStringLiteral("bitch") : QStringLiteral("dog"),
                          sexSourceText(sex), bitch ? QStringLiteral("sire") : QStringLiteral("dam"),
                          wrongBoxes.value(dog).join(QStringLiteral(", ")));
    }
    return lines;
}

}
