// The pedigree reader on any file content: no crash, a count of 3, 4 or 5,
// and no slot outside that count is touched.
#include "core/PedigreeRecord.h"
#include "files/PedigreeFormat.h"
#include "platform/ProfileFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const ProfileFile file = ProfileFile::fromBytes(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    MemoryPedigree record;
    const QString untouched = QStringLiteral("\x01untouched");
    for (const QString &name : Slots::recordOrder())
        record.setSlot(name, untouched);
    record.setGenerations(0);
    PedigreeFormat::read(file, record);

    const int count = record.generations();
    if (count < 3 || count > 5)
        std::abort();
    for (const QString &side : {QStringLiteral("Sire"), QStringLiteral("Dam")}) {
        const QStringList names = Slots::sideNames(side);
        const QStringList read = Slots::sideNames(side, count);
        for (const QString &name : names)
            if ((record.slot(name) == untouched) == read.contains(name))
                std::abort();
    }
    return 0;
}
