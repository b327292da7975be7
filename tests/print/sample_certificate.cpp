// Writes a sample five-generation pedigree certificate, with a kennel picture
// in the header, champions among the ancestors and some long names, for
// looking at. Usage: sample_certificate OUT.pdf [GENERATIONS]   (3, 4 or 5; 5 by default)
#include "platform/PathParts.h"
#include "print/CertificatePdf.h"

#include "SamplePedigree.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: sample_certificate OUT.pdf [GENERATIONS]\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QString folder = PathParts::directory(out);
    const QString pictureName = QStringLiteral("kennel #1.png");
    if (!writeKennelPicture(folder + pictureName)) {
        std::fprintf(stderr, "cannot write the picture beside %s\n", argv[1]);
        return 1;
    }

    MemoryPedigree record;
    const int generations = argc == 3 ? Slots::generationsFromText(QString::fromLocal8Bit(argv[2])) : 5;
    fillSampleCertificate(record, QStringLiteral("kennel %231.png"), generations);  // "#" written as in a tag

    // The foot carries a line of the kind the program's analysis gives, with
    // a made-up figure, to show where such a line sits.
    const QString footer = QStringLiteral("Inbreeding coefficient (Wright's COI, %1 generations): 1.95%").arg(generations);
    const FileResult result = writeCertificatePdf(certificateInputs(record, folder, footer), out);
    if (!result.ok()) {
        std::fprintf(stderr, "cannot write %s: %s\n", argv[1], qPrintable(result.message()));
        return 1;
    }
    return 0;
}
