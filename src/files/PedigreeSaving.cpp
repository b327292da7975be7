#include "files/PedigreeSaving.h"

#include "core/PedigreeRecord.h"
#include "files/DetailsFormat.h"
#include "files/PedigreeFormat.h"
#include "platform/ProfileFile.h"

namespace PedigreeSaving {

void writeInto(ProfileFile &file, const PedigreeRecord &record, const PedigreeDetails &details)
{
    // The details are compared with the boxes they were stored for.
    MemoryPedigree stored;
    PedigreeFormat::read(file, stored);
    PedigreeFormat::write(record, file);
    DetailsFormat::write(record, details, stored, file);
}

}
