// Writing the five-generation certificate as PDF (layout, drawing, atomic
// write) next to exporting the same pedigree as the HTML page. Prints
// milliseconds per operation (median of several rounds) and the ratio.
#include "core/PedigreeRecord.h"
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

static double medianMillis(int rounds, int perRound, const std::function<void()> &work)
{
    std::vector<double> samples;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < perRound; ++i)
            work();
        samples.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6 / perRound);
    }
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    // A full pedigree: every slot named, some champions.
    MemoryPedigree record;
    record.setSlot(Slots::Header, QStringLiteral("Pedigree of <CHAMP>Ch. Brindlewick Rex</CHAMP>"));
    int n = 0;
    for (const QString &name : Slots::recordOrder()) {
        if (name == Slots::Header)
            continue;
        const QString dog = QStringLiteral("Brindlewick Kennel's Dog Number %1").arg(++n);
        record.setSlot(name, n % 5 == 0 ? QStringLiteral("<CHAMP>Ch. ") + dog + QStringLiteral("</CHAMP>") : dog);
    }
    record.setGenerations(5);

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
    const double html = medianMillis(rounds, 20, [&] { failures += !PedigreePage::write(record, page).ok; });
    const double certificate = medianMillis(rounds, 3, [&] { failures += !writeCertificatePdf(inputs, pdf).ok; });
    const double withRead = medianMillis(rounds, 3, [&] {
        failures += !writeCertificatePdf(certificateInputs(record, dir.path()), pdf).ok;
    });

    std::printf("five-generation PDF certificate: %lld bytes; HTML page: %lld bytes\n",
                static_cast<long long>(QFile(pdf).size()), static_cast<long long>(QFile(page).size()));
    std::printf("export HTML page (build + atomic write):        %8.2f ms\n", html);
    std::printf("write PDF certificate (layout, draw, write):    %8.2f ms\n", certificate);
    std::printf("  the same, reading the pedigree first:         %8.2f ms\n", withRead);
    std::printf("ratio PDF / HTML:                               %8.1f\n", certificate / html);
    return failures == 0 ? 0 : 1;
}
