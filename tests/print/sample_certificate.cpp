// Writes a sample five-generation pedigree certificate, with a kennel picture
// in the header, champions among the ancestors and some long names, for
// looking at. Usage: sample_certificate OUT.pdf [GENERATIONS]   (3, 4 or 5; 5 by default)
#include "platform/PathParts.h"
#include "print/CertificatePdf.h"

#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <cstdio>

static bool writePicture(const QString &path)
{
    QImage picture(240, 80, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient brindle(0, 0, 240, 0);
    brindle.setColorAt(0, QColor(120, 72, 32));
    brindle.setColorAt(1, QColor(214, 170, 110));
    painter.fillRect(picture.rect(), brindle);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(26);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("Brindlewick"));
    painter.end();
    return picture.save(path);
}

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
    if (!writePicture(folder + pictureName)) {
        std::fprintf(stderr, "cannot write the picture beside %s\n", argv[1]);
        return 1;
    }

    static const char *const names[] = {
        "Duke", "Bella", "Max", "Daisy", "Rocky", "Molly", "Bear", "Sadie", "Tucker", "Maggie", "Jack", "Sophie",
        "Toby", "Chloe", "Buster", "Lucy", "Cody", "Bailey", "Zeus", "Roxy", "Bruno", "Ginger", "Rufus", "Penny",
        "Oscar", "Rosie", "Hank", "Stella", "Murphy", "Willow", "Finn"};
    MemoryPedigree record;
    record.setSlot(Slots::Header, QStringLiteral("<IMG SRC=\"kennel %231.png\" WIDTH=\"240\" HEIGHT=\"80\"><BR>"
                                                 "Pedigree of <CHAMP>Ch. Brindlewick Rex</CHAMP>"));
    for (const QString &side : {QStringLiteral("Sire"), QStringLiteral("Dam")}) {
        const QStringList sideSlots = Slots::sideNames(side);
        for (int i = 0; i < sideSlots.size(); ++i)
            record.setSlot(sideSlots[i], QStringLiteral("%1 of %2 Hill")
                                             .arg(QLatin1String(names[i]),
                                                  side == QLatin1String("Sire") ? QStringLiteral("Oak")
                                                                                : QStringLiteral("Elm")));
    }
    record.setSlot(QStringLiteral("SireP1"), QStringLiteral("<CHAMP>Ch. Duke of Oak Hill</CHAMP>"));
    record.setSlot(QStringLiteral("DamGP2"), QStringLiteral("<champ>Ch. Max of Elm Hill</champ>"));
    record.setSlot(QStringLiteral("SireGGGGP9"), QStringLiteral("<Champ>Ch. Ace of Oak Hill</Champ>"));
    record.setSlot(QStringLiteral("SireGGP3"),
                   QStringLiteral("<CHAMP>Int. Ch.</CHAMP> Brindlewick Highland Thunderstorm of Ravenscourt"));
    record.setSlot(QStringLiteral("DamGGGGP5"),
                   QStringLiteral("Multi Ch. Ravenscourt's Midsummer Night Dream at Elm Hill Kennels"));
    record.setSlot(QStringLiteral("DamGGGGP6"), QString());  // an unknown ancestor: an empty box
    const int generations = argc == 3 ? Slots::generationsFromText(QString::fromLocal8Bit(argv[2])) : 5;
    record.setGenerations(generations);

    // The foot carries a line of the kind the program's analysis gives, with
    // a made-up figure, to show where such a line sits.
    const QString footer = QStringLiteral("Inbreeding coefficient (Wright's COI, %1 generations): 1.95%").arg(generations);
    const SafeWrite::Result result = writeCertificatePdf(certificateInputs(record, folder, footer), out);
    if (!result.ok) {
        std::fprintf(stderr, "cannot write %s: %s\n", argv[1], qPrintable(result.error));
        return 1;
    }
    return 0;
}
