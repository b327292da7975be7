// Writing the five-generation certificate as PDF (layout, drawing, atomic
// write) next to exporting the same pedigree as the HTML page. Prints
// milliseconds per operation (median of several rounds) and the ratio.
#include "BenchCommon.h"
#include "export/PedigreePage.h"
#include "print/CertificatePdf.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    // A full pedigree: every slot named, some champions.
    MemoryPedigree record;
    fillFullPedigree(record, QStringLiteral("Pedigree of <CHAMP>Ch. Brindlewick Rex</CHAMP>"));

    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("page.html"));
    const QString pdf = dir.filePath(QStringLiteral("certificate.pdf"));
    const CertificateInputs inputs = certificateInputs(record, dir.path());
    const SafeWrite::Result first = writeCertificatePdf(inputs, pdf);
    if (!first.ok || !PedigreePage::write(record, page).ok) {
        std::fprintf(stderr, "cannot write into %s: %s\n", qPrintable(dir.path()), qPrintable(first.error));
        return 1;
    }

    const int rounds = 7;
    int failures = 0;
    const double html = medianMicros(rounds, 20, [&] { failures += !PedigreePage::write(record, page).ok; }) / 1000.0;
    const double certificate =
        medianMicros(rounds, 3, [&] { failures += !writeCertificatePdf(inputs, pdf).ok; }) / 1000.0;
    const double withRead = medianMicros(rounds, 3, [&] {
        failures += !writeCertificatePdf(certificateInputs(record, dir.path()), pdf).ok;
    }) / 1000.0;

    std::printf("five-generation PDF certificate: %lld bytes; HTML page: %lld bytes\n",
                static_cast<long long>(QFile(pdf).size()), static_cast<long long>(QFile(page).size()));
    std::printf("export HTML page (build + atomic write):        %8.2f ms\n", html);
    std::printf("write PDF certificate (layout, draw, write):    %8.2f ms\n", certificate);
    std::printf("  the same, reading the pedigree first:         %8.2f ms\n", withRead);
    std::printf("ratio PDF / HTML:                               %8.1f\n", certificate / html);
    return failures == 0 ? 0 : 1;
}
