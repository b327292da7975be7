// The page for any slot texts: its line count is the one the generation
// count fixes, and it ends with "</HTML>" and one line break.
#include "FuzzInput.h"
#include "core/PedigreeRecord.h"
#include "export/PedigreePage.h"
#include "platform/AnsiText.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput input(data, size);
    MemoryPedigree record;
    const int count = 3 + input.byte() % 3;
    record.setGenerations(count);
    for (const QString &name : Slots::recordOrder())
        record.setSlot(name, AnsiText::toBoxText(AnsiText::decode(input.take())));

    const QDateTime when(QDate(2026, 12, 11), QTime(14, 29));
    const QString page = PedigreePage::build(record, when, QLocale::c());
    const int cells = count == 3 ? 14 : count == 4 ? 30 : 62;
    // 19 fixed lines, each header cell with its empty line, one line a cell
    if (page.count(QLatin1Char('\n')) != 19 + 2 * count + cells)
        std::abort();
    if (!page.endsWith(QLatin1String("</HTML>\n")))
        std::abort();
    const QByteArray bytes = PedigreePage::fileBytes(page);
    if (bytes.count("\r\n") != bytes.count('\n'))
        std::abort();
    return 0;
}
