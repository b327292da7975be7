// Writes a sample five-generation pedigree page, with a kennel picture in the
// header and champions among the ancestors, for looking at in a browser.
// Usage: sample_page OUT.html
#include "core/PedigreeRecord.h"
#include "export/PedigreePage.h"
#include "platform/PathParts.h"

#include "SamplePedigree.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: sample_page OUT.html\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QString pictureName = QStringLiteral("kennel.png");
    if (!writeKennelPicture(PathParts::directory(out) + pictureName)) {
        std::fprintf(stderr, "cannot write the picture beside %s\n", argv[1]);
        return 1;
    }

    MemoryPedigree record;
    fillSamplePedigree(record, pictureName);

    if (!PedigreePage::write(record, out).ok()) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
