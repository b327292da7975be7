/*
 * Reads and writes the pedigree's boxes in a profile file: the header and generation count sit in
 * "Other", and each side's slots sit in a section named after that side. read takes the count
 * before the sides because the count decides which slot keys exist.
 */
#include "PedigreeFormat.h"

#include "core/PedigreeRecord.h"
#include "platform/ProfileFile.h"

namespace PedigreeFormat {

static const QString kOther = QStringLiteral("Other");
static const QString kHeader = QStringLiteral("Header");
static const QString kGenerations = QStringLiteral("Generations");

// Each side's section is named like its slots' start.
static QStringList sides()
{
    return {SlotId::sideName(SlotId::Side::Sire), SlotId::sideName(SlotId::Side::Dam)};
}

int storedGenerations(const ProfileFile &file)
{
    // A missing key reads as "5".
    return Slots::generationsFromText(file.readString(kOther, kGenerations, QStringLiteral("5")));
}

void read(const ProfileFile &file, PedigreeRecord &record)
{
    record.setSlot(Slots::Header, file.readString(kOther, kHeader, QString()));
    const int generations = storedGenerations(file);
    record.setGenerations(generations);
    for (const QString &side : sides()) {
        const QStringList names = Slots::sideNames(side, generations);
        const QStringList values = file.readStrings(side, names, QString());
        // values.at(i) is taken for every name, so values is used as one value per name, in the
        // same order.
        for (qsizetype i = 0; i < names.size(); ++i)
            record.setSlot(names.at(i), values.at(i));
    }
}

void write(const PedigreeRecord &record, ProfileFile &file)
{
    const int generations = record.generations();
    QList<ProfileFile::Entry> other{{kHeader, record.slot(Slots::Header)}};
    if (Slots::isGenerationCount(generations))
        other.append({kGenerations, QString::number(generations)});
    file.writeStrings(kOther, other);
    // If the count failed isGenerationCount, only the header is written, and the side sections'
    // stored lines stay untouched.
    if (other.size() == 1)
        return;
    for (const QString &side : sides()) {
        QList<ProfileFile::Entry> entries;
        // These are the same key names that read asks for, so a save reads back under the same
        // keys.
        for (const QString &name : Slots::sideNames(side, generations))
            entries.append({name, record.slot(name)});
        file.writeStrings(side, entries);
    }
}

}
