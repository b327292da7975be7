// A save without a change on any file the reader accepts: the details add,
// move and drop nothing (the file is what writing the boxes alone makes of
// it), and reading the saved file gives the same boxes and details.
#include "core/PedigreeRecord.h"
#include "files/DetailsFormat.h"
#include "files/FileEncoding.h"
#include "files/PedigreeFormat.h"
#include "files/PedigreeSaving.h"
#include "platform/ProfileFile.h"

#include <cstdlib>

// The file's text held as UTF-8, as Open and Save hold it.
static ProfileFile asText(const QByteArray &bytes)
{
    return ProfileFile::fromBytes(FileEncoding::decode(bytes, FileEncoding::detect(bytes)).toUtf8(),
                                  ProfileFile::Text::Utf8);
}

static bool sameDetails(const PedigreeDetails &a, const PedigreeDetails &b)
{
    return a.own == b.own && a.bySlot == b.bySlot && a.differing == b.differing;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    ProfileFile file = asText(bytes);
    MemoryPedigree record;
    PedigreeFormat::read(file, record);
    const DetailsFormat::Read read = DetailsFormat::read(file, record);

    ProfileFile boxesOnly = file;
    PedigreeFormat::write(record, boxesOnly);
    PedigreeSaving::writeInto(file, record, read.details);
    if (file.content() != boxesOnly.content())
        std::abort();

    MemoryPedigree again;
    PedigreeFormat::read(file, again);
    for (const QString &name : Slots::recordOrder())
        if (again.slot(name) != record.slot(name))
            std::abort();
    if (!sameDetails(DetailsFormat::read(file, again).details, read.details))
        std::abort();
    return 0;
}
