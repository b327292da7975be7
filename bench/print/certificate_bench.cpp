// Writing the five-generation certificate as PDF (layout, drawing, atomic
// write) next to exporting the same pedigree as the HTML page; and building
// certificates of hostile lengths (62 names of 2,047 characters, one name of
// 250,000) next to the sample certificate, each to stay within 3 times its
// time. Prints milliseconds per operation (median of several rounds) and the
// ratios.
#include "BenchCommon.h"
#include "SamplePedigree.h"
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

namespace {

// A name of exactly this many characters: words, or one word without a blank.
QString hostileName(int length, bool blanks, int n)
{
    QString name = QStringLiteral("%1 ").arg(n);
    while (name.size() < length)
        name += blanks ? QStringLiteral("Brindlewick Highland Thunderstorm ") : QStringLiteral("Ravenscourt");
    return name.left(length);
}

}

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
    const FileResult first = writeCertificatePdf(inputs, pdf);
    if (!first.ok() || !PedigreePage::write(record, page).ok()
        || !writeKennelPicture(dir.filePath(QStringLiteral("kennel.png")))) {
        std::fprintf(stderr, "cannot write into %s: %s\n", qPrintable(dir.path()), qPrintable(first.message()));
        return 1;
    }

    const int rounds = 7;
    int failures = 0;
    const double html = medianMicros(rounds, 20, [&] { failures += !PedigreePage::write(record, page).ok(); }) / 1000.0;
    const double certificate =
        medianMicros(rounds, 3, [&] { failures += !writeCertificatePdf(inputs, pdf).ok(); }) / 1000.0;
    const double withRead = medianMicros(rounds, 3, [&] {
        failures += !writeCertificatePdf(certificateInputs(record, dir.path()), pdf).ok();
    }) / 1000.0;

    std::printf("five-generation PDF certificate: %lld bytes; HTML page: %lld bytes\n",
                static_cast<long long>(QFile(pdf).size()), static_cast<long long>(QFile(page).size()));
    std::printf("export HTML page (build + atomic write):        %8.2f ms\n", html);
    std::printf("write PDF certificate (layout, draw, write):    %8.2f ms\n", certificate);
    std::printf("  the same, reading the pedigree first:         %8.2f ms\n", withRead);
    std::printf("ratio PDF / HTML:                               %8.1f\n", certificate / html);

    // Building the certificate in memory: the sample, then hostile names.
    MemoryPedigree sample;
    fillSampleCertificate(sample, QStringLiteral("kennel.png"));
    MemoryPedigree longNames;
    fillSampleCertificate(longNames, QStringLiteral("kennel.png"));
    int n = 0;
    for (const QString &slot : Slots::recordOrder())
        if (slot != Slots::Header) {
            ++n;
            longNames.setSlot(slot, hostileName(2047, n % 2 == 0, n));
        }
    MemoryPedigree oneHuge;
    fillSampleCertificate(oneHuge, QStringLiteral("kennel.png"));
    oneHuge.setSlot(QStringLiteral("DamGGGGP7"), hostileName(250000, false, 0));

    auto build = [&](const PedigreeRecord &from) {
        return medianMicros(5, 1, [&] { failures += certificatePdf(certificateInputs(from, dir.path())).isEmpty(); })
               / 1000.0;
    };
    const double sampleMs = build(sample);
    const double longMs = build(longNames);
    const double hugeMs = build(oneHuge);
    std::printf("build the sample certificate in memory:         %8.2f ms\n", sampleMs);
    std::printf("  62 names of 2,047 characters:                 %8.2f ms  (%.2f x the sample; bound 3)\n", longMs,
                longMs / sampleMs);
    std::printf("  one name of 250,000 characters:               %8.2f ms  (%.2f x the sample; bound 3)\n", hugeMs,
                hugeMs / sampleMs);
    const bool within = longMs <= 3 * sampleMs && hugeMs <= 3 * sampleMs;
    std::printf("%s\n", within ? "within the bound" : "OVER THE BOUND");
    return failures == 0 && within ? 0 : 1;
}
