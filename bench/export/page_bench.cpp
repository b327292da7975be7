// Exporting a five-generation page (build, encode, atomic write) against
// reading the same number of bytes from a file. Prints microseconds per
// operation (median of several rounds) and the ratio.
#include "BenchCommon.h"
#include "export/PedigreePage.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

int main()
{
    // A full pedigree: every slot named, some champions, a picture in the header.
    MemoryPedigree record;
    fillFullPedigree(record, QStringLiteral("<IMG SRC=\"kennel.jpg\" WIDTH=\"240\" HEIGHT=\"80\"><BR>"
                                            "Pedigree of <CHAMP>Ch. Brindlewick Rex</CHAMP>"));

    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("page.html"));
    if (!PedigreePage::write(record, page).ok()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(page));
        return 1;
    }
    const qint64 size = QFile(page).size();

    const int rounds = 9;
    const int perRound = 50;
    qint64 sink = 0;
    const double buildOnly = medianMicros(rounds, perRound, [&] {
        sink += PedigreePage::fileBytes(PedigreePage::build(record, QDateTime::currentDateTime(), QLocale::system()))
                    .size();
    });
    const double exportPage = medianMicros(rounds, perRound, [&] { sink += PedigreePage::write(record, page).ok(); });
    const double readBytes = medianMicros(rounds, perRound, [&] {
        QFile file(page);
        if (file.open(QIODevice::ReadOnly))
            sink += file.readAll().size();
    });

    std::printf("five-generation page: %lld bytes\n", static_cast<long long>(size));
    std::printf("build and encode in memory:     %9.1f us\n", buildOnly);
    std::printf("export (build + atomic write):  %9.1f us\n", exportPage);
    std::printf("read the same bytes from file:  %9.1f us\n", readBytes);
    std::printf("ratio export / read:            %9.1f\n", exportPage / readBytes);
    std::printf("ratio build / read:             %9.1f\n", buildOnly / readBytes);
    return sink > 0 ? 0 : 1;
}
