#include "DetailsFormat.h"

#include "core/Markup.h"
#include "core/PedigreeRecord.h"
#include "platform/ProfileFile.h"

#include <QSet>

#include <array>

namespace DetailsFormat {

namespace {

const QString kSection = QStringLiteral("Details");
const QString kOwnDog = QStringLiteral("Dog");
const QString kName = QStringLiteral("Name");

// The facts of every dog, in the order they are written and read.
struct Field {
    QString key;
    QString DogFacts::*member;
};
const QList<Field> &factFields()
{
    static const QList<Field> fields{{QStringLiteral("Registration"), &DogFacts::registration},
                                     {QStringLiteral("Born"), &DogFacts::born},
                                     {QStringLiteral("Colour"), &DogFacts::colour},
                                     {QStringLiteral("Health"), &DogFacts::health}};
    return fields;
}

QString keyOf(const QString &owner, const QString &fact)
{
    return owner + QLatin1Char('.') + fact;
}

// The own dog's keys after "Dog.": Name, Sex, the facts, Microchip, Breeder, Owner.
QStringList ownDogFacts()
{
    QStringList names{kName, QStringLiteral("Sex")};
    for (const Field &field : factFields())
        names << field.key;
    names << QStringLiteral("Microchip") << QStringLiteral("Breeder") << QStringLiteral("Owner");
    return names;
}

QStringList ownDogValues(const OwnDogFacts &own)
{
    QStringList values{own.name, DogDetails::sexText(own.sex)};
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
    for (const DogDetails::Dog &dog : DogDetails::dogsOf(boxes, attached, &result.checks))
        if (!dog.facts.isEmpty())
            for (const QString &slot : dog.boxes)
                result.details.bySlot.insert(slot, dog.facts);
    return result;
}

void write(const PedigreeRecord &record, const PedigreeDetails &details, ProfileFile &file)
{
    QList<ProfileFile::Entry> entries;
    const OwnDogFacts own = details.own.normalised();
    const QStringList ownKeys = ownDogFacts();
    const QStringList ownValues = ownDogValues(own);
    for (qsizetype i = 0; i < ownKeys.size(); ++i)
        if (!ownValues.at(i).isEmpty())
            entries.append({keyOf(kOwnDog, ownKeys.at(i)), ownValues.at(i)});

    QHash<QString, DogFacts> facts;
    for (auto it = details.bySlot.cbegin(); it != details.bySlot.cend(); ++it)
        facts.insert(it.key(), it.value().normalised());
    const QList<QPair<QString, QString>> boxes = boxesInCount(record);
    QHash<QString, QString> texts;
    for (const auto &[slot, text] : boxes)
        texts.insert(slot, text);
    for (const DogDetails::Dog &dog : DogDetails::dogsOf(boxes, facts)) {
        if (dog.facts.isEmpty())
            continue;
        const QString &slot = dog.boxes.constFirst();
        const QString name = texts.value(slot).trimmed();
        if (!name.isEmpty())
            entries.append({keyOf(slot, kName), name});
        for (const Field &field : factFields())
            if (!(dog.facts.*(field.member)).isEmpty())
                entries.append({keyOf(slot, field.key), dog.facts.*(field.member)});
    }

    // The keys this save owns: the own dog's and those of the boxes in the
    // count. Those not written now go; the rest of the section stays.
    QSet<QString> owners{kOwnDog.toLower()};
    for (const auto &box : boxes)
        owners.insert(box.first.toLower());
    QSet<QString> written;
    for (const ProfileFile::Entry &entry : std::as_const(entries))
        written.insert(entry.first.toLower());
    file.removeKeys(kSection, [&owners, &written](const QString &key) {
        const qsizetype dot = key.indexOf(QLatin1Char('.'));
        return dot > 0 && owners.contains(key.left(dot).toLower()) && !written.contains(key.toLower());
    });
    file.writeStrings(kSection, entries);
    file.removeSectionIfEmpty(kSection);
}

}
