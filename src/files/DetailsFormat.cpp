#include "DetailsFormat.h"

#include "core/Markup.h"
#include "core/PedigreeRecord.h"
#include "platform/ProfileFile.h"

#include <QSet>

#include <algorithm>
#include <array>

namespace DetailsFormat {

namespace {

const QString kSection = QStringLiteral("Details");
const QString kOwnDog = QStringLiteral("Dog");
const QString kName = QStringLiteral("Name");

using Field = DogDetails::FactField;
const QList<Field> &factFields()
{
    return DogDetails::factFields();
}

QString keyOf(const QString &owner, const QString &fact)
{
    return owner + QLatin1Char('.') + fact;
}

// The own dog's keys after "Dog.": Name, Breed, Sex, the facts, Microchip, Breeder, Owner.
QStringList ownDogFacts()
{
    QStringList names{kName, QStringLiteral("Breed"), QStringLiteral("Sex")};
    for (const Field &field : factFields())
        names << field.key;
    names << QStringLiteral("Microchip") << QStringLiteral("Breeder") << QStringLiteral("Owner");
    return names;
}

QStringList ownDogValues(const OwnDogFacts &own)
{
    QStringList values{own.name, own.breed, DogDetails::sexText(own.sex)};
    for (const Field &field : factFields())
        values << own.facts.*(field.member);
    values << own.microchip << own.breeder << own.owner;
    return values;
}

// The own dog from its values in the order of ownDogFacts().
OwnDogFacts ownDogFrom(const QStringList &values)
{
    OwnDogFacts own;
    qsizetype at = 0;
    own.name = values.at(at++);
    own.breed = values.at(at++);
    own.sex = DogDetails::sexFromText(values.at(at++));
    for (const Field &field : factFields())
        own.facts.*(field.member) = values.at(at++);
    own.microchip = values.at(at++);
    own.breeder = values.at(at++);
    own.owner = values.at(at++);
    return own;
}

// The ancestor boxes within the record's count, in record order, with their texts.
QList<QPair<QString, QString>> boxesInCount(const PedigreeRecord &record)
{
    QList<QPair<QString, QString>> boxes;
    const int generations = Slots::generationsInForce(record.generations());
    for (const SlotId::Side side : {SlotId::Side::Sire, SlotId::Side::Dam})
        for (const QString &slot : Slots::sideNames(side, generations))
            boxes.append({slot, record.slot(slot)});
    return boxes;
}

// The keys a read looks up: the own dog's, then each box's name and facts,
// for the boxes of a generation count (1 to 5); made once a count.
const QStringList &keysFor(int generations)
{
    static const std::array<QStringList, Slots::kGenerations> lists = [] {
        std::array<QStringList, Slots::kGenerations> made;
        for (int count = 1; count <= Slots::kGenerations; ++count) {
            QStringList &keys = made[size_t(count - 1)];
            for (const QString &fact : ownDogFacts())
                keys << keyOf(kOwnDog, fact);
            for (const SlotId::Side side : {SlotId::Side::Sire, SlotId::Side::Dam})
                for (const QString &slot : Slots::sideNames(side, count)) {
                    keys << keyOf(slot, kName);
                    for (const Field &field : factFields())
                        keys << keyOf(slot, field.key);
                }
        }
        return made;
    }();
    return lists[size_t(Slots::generationsInForce(generations) - 1)];
}

}

Read read(const ProfileFile &file, const PedigreeRecord &record)
{
    Read result;
    const QStringList ownKeys = ownDogFacts();
    const QList<QPair<QString, QString>> boxes = boxesInCount(record);
    QStringList values = file.readStrings(kSection, keysFor(record.generations()), QString());
    for (QString &value : values)
        value = DogDetails::normalised(value);

    result.details.own = ownDogFrom(values.mid(0, ownKeys.size()));

    QHash<QString, DogFacts> attached;
    qsizetype at = ownKeys.size();
    for (const auto &[slot, text] : boxes) {
        const QString storedName = values.at(at++);
        DogFacts facts;
        for (const Field &field : factFields())
            facts.*(field.member) = values.at(at++);
        if (facts.isEmpty())
            continue;
        if (!storedName.isEmpty() && DogDetails::nameKey(storedName) != DogDetails::nameKey(text)) {
            // The box was renamed where the details were not kept up.
            const QString holds = Markup::withoutTags(text);
            result.checks << QStringLiteral("Details of %1 are for %2, %3")
                                 .arg(slot, Markup::withoutTags(storedName),
                                      holds.isEmpty() ? QStringLiteral("the box is empty")
                                                      : QStringLiteral("the box holds ") + holds);
            continue;
        }
        attached.insert(slot, facts);
    }

    // Without facts the dogs have nothing to share or to disagree on.
    if (attached.isEmpty())
        return result;
    for (const DogDetails::Dog &dog : DogDetails::dogsOf(boxes, attached, &result.checks)) {
        if (dog.facts.isEmpty())
            continue;
        for (const QString &slot : dog.boxes) {
            result.details.bySlot.insert(slot, dog.facts);
            const DogFacts given = attached.value(slot);
            DogFacts other;
            for (const Field &field : factFields())
                if (!(given.*(field.member)).isEmpty()
                    && !DogDetails::sameFact(field.member, given.*(field.member), dog.facts.*(field.member)))
                    other.*(field.member) = given.*(field.member);
            if (!other.isEmpty())
                result.details.differing.insert(slot, other);
        }
    }
    return result;
}

namespace {

// A box as the stored file has it: its text, its ".Name" and its facts.
struct StoredBox {
    QString text;
    QString name;
    DogFacts facts;
    bool attached = false;  // a read of the stored file gives these facts to the box's dog
};

}

void write(const PedigreeRecord &record, const PedigreeDetails &details, const PedigreeRecord &stored,
           ProfileFile &file)
{
    const QList<QPair<QString, QString>> boxes = boxesInCount(record);
    QStringList values = file.readStrings(kSection, keysFor(record.generations()), QString());
    for (QString &value : values)
        value = DogDetails::normalised(value);

    QList<ProfileFile::Entry> entries;
    QSet<QString> dropped;  // keys, letter case folded
    const auto drop = [&dropped](const QString &key) { dropped.insert(key.toLower()); };

    // The own dog: a value other than the stored one is written, or its key
    // dropped when the value was cleared.
    const QStringList ownKeys = ownDogFacts();
    const QStringList storedOwn = ownDogValues(ownDogFrom(values.mid(0, ownKeys.size())));
    const QStringList ownNow = ownDogValues(details.own.normalised());
    for (qsizetype i = 0; i < ownKeys.size(); ++i) {
        if (ownNow.at(i) == storedOwn.at(i))
            continue;
        if (ownNow.at(i).isEmpty())
            drop(keyOf(kOwnDog, ownKeys.at(i)));
        else
            entries.append({keyOf(kOwnDog, ownKeys.at(i)), ownNow.at(i)});
    }

    const int storedCount = Slots::generationsInForce(stored.generations());
    QHash<QString, StoredBox> storedBoxes;
    QHash<QString, QString> texts;
    qsizetype at = ownKeys.size();
    for (const auto &[slot, text] : boxes) {
        StoredBox box;
        box.text = stored.slot(slot);
        box.name = values.at(at++);
        for (const Field &field : factFields())
            box.facts.*(field.member) = values.at(at++);
        const std::optional<SlotId> id = SlotId::parse(slot);
        box.attached = !box.facts.isEmpty() && id && id->generation() <= storedCount
                       && (box.name.isEmpty() || DogDetails::nameKey(box.name) == DogDetails::nameKey(box.text));
        storedBoxes.insert(slot, box);
        texts.insert(slot, text);
    }
    // The stored facts of a box are its dog's still: the box holds the dog
    // they were read for.
    const auto holdsStoredDog = [&storedBoxes, &texts](const QString &slot) {
        const StoredBox &box = storedBoxes[slot];
        return box.attached && DogDetails::nameKey(box.text) == DogDetails::nameKey(texts.value(slot));
    };
    const auto dropFacts = [&drop](const QString &slot, const DogFacts &facts) {
        for (const Field &field : factFields())
            if (!(facts.*(field.member)).isEmpty())
                drop(keyOf(slot, field.key));
    };

    // A box that now holds another dog than its stored facts were read for:
    // those facts went with their dog.
    for (const auto &[slot, text] : boxes)
        if (storedBoxes[slot].attached && !holdsStoredDog(slot)) {
            drop(keyOf(slot, kName));
            dropFacts(slot, storedBoxes[slot].facts);
        }

    QHash<QString, DogFacts> facts;
    for (auto it = details.bySlot.cbegin(); it != details.bySlot.cend(); ++it)
        facts.insert(it.key(), it.value().normalised());
    for (const DogDetails::Dog &dog : DogDetails::dogsOf(boxes, facts)) {
        const QString &first = dog.boxes.constFirst();
        QList<ProfileFile::Entry> written;
        for (const Field &field : factFields()) {
            const QString &value = dog.facts.*(field.member);
            // The boxes of the dog that give this fact in the stored file.
            QStringList givers;
            QString storedValue;
            bool agree = true;
            for (const QString &slot : dog.boxes) {
                const QString &given = storedBoxes[slot].facts.*(field.member);
                if (given.isEmpty() || !holdsStoredDog(slot))
                    continue;
                if (givers.isEmpty())
                    storedValue = given;
                else if (!DogDetails::sameFact(field.member, given, storedValue))
                    agree = false;
                givers << slot;
            }
            if (value == storedValue) {
                if (agree)
                    continue;
                // Two values of the fact stay until the breeder settles it.
                const bool unsettled = std::any_of(dog.boxes.cbegin(), dog.boxes.cend(), [&](const QString &slot) {
                    return !(details.differing.value(slot).*(field.member)).isEmpty();
                });
                if (unsettled)
                    continue;
            }
            // The fact as it now stands, once, on the dog's first box.
            for (const QString &slot : std::as_const(givers))
                if (slot != first || value.isEmpty())
                    drop(keyOf(slot, field.key));
            if (!value.isEmpty()
                && !(holdsStoredDog(first) && storedBoxes[first].facts.*(field.member) == value))
                written.append({keyOf(first, field.key), value});
        }
        if (written.isEmpty())
            continue;
        const StoredBox &box = storedBoxes[first];
        // Another dog's lines on the first box would pass for this dog's
        // once its name stands above them.
        if (!holdsStoredDog(first))
            dropFacts(first, box.facts);
        const QString name = texts.value(first).trimmed();
        if (!name.isEmpty() && box.name != name)
            written.prepend({keyOf(first, kName), name});
        entries.append(written);
    }

    QSet<QString> writtenKeys;
    for (const ProfileFile::Entry &entry : std::as_const(entries))
        writtenKeys.insert(entry.first.toLower());
    // A box left without any fact loses its ".Name" line too.
    for (const auto &[slot, text] : boxes) {
        const StoredBox &box = storedBoxes[slot];
        const QString nameKey = keyOf(slot, kName).toLower();
        if (box.facts.isEmpty() || box.name.isEmpty() || writtenKeys.contains(nameKey))
            continue;
        bool left = false;
        for (const Field &field : factFields()) {
            const QString key = keyOf(slot, field.key).toLower();
            if (writtenKeys.contains(key) || (!(box.facts.*(field.member)).isEmpty() && !dropped.contains(key)))
                left = true;
        }
        if (!left)
            dropped.insert(nameKey);
    }
    if (!entries.isEmpty())
        file.writeStrings(kSection, entries);
    if (dropped.isEmpty())
        return;
    file.removeKeys(kSection, [&dropped, &writtenKeys](const QString &key) {
        const QString folded = key.toLower();
        return dropped.contains(folded) && !writtenKeys.contains(folded);
    });
    file.removeSectionIfEmpty(kSection);
}

}
