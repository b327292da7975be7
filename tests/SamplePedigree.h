#pragma once
// The sample pedigree behind the sample page and the sample certificate: a
// kennel picture in the header, dogs of Oak Hill and Elm Hill, some champions.
#include "core/PedigreeRecord.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

// A 240 × 80 kennel banner, as the header's picture.
inline bool writeKennelPicture(const QString &path)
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

// Fills five generations; pictureSrc is the tag's file name as written in it.
inline void fillSamplePedigree(PedigreeRecord &record, const QString &pictureSrc)
{
    static const char *const names[] = {
        "Duke", "Bella", "Max", "Daisy", "Rocky", "Molly", "Bear", "Sadie", "Tucker", "Maggie", "Jack", "Sophie",
        "Toby", "Chloe", "Buster", "Lucy", "Cody", "Bailey", "Zeus", "Roxy", "Bruno", "Ginger", "Rufus", "Penny",
        "Oscar", "Rosie", "Hank", "Stella", "Murphy", "Willow", "Finn"};
    record.setSlot(Slots::Header, QStringLiteral("<IMG SRC=\"") + pictureSrc
                                      + QStringLiteral("\" WIDTH=\"240\" HEIGHT=\"80\"><BR>"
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
    record.setGenerations(5);
}

// The sample certificate's pedigree: the sample, two long names with title
// words, and one unknown ancestor.
inline void fillSampleCertificate(PedigreeRecord &record, const QString &pictureSrc, int generations = 5)
{
    fillSamplePedigree(record, pictureSrc);
    record.setSlot(QStringLiteral("SireGGP3"),
                   QStringLiteral("<CHAMP>Int. Ch.</CHAMP> Brindlewick Highland Thunderstorm of Ravenscourt"));
    record.setSlot(QStringLiteral("DamGGGGP5"),
                   QStringLiteral("Multi Ch. Ravenscourt's Midsummer Night Dream at Elm Hill Kennels"));
    record.setSlot(QStringLiteral("DamGGGGP6"), QString());  // an unknown ancestor: an empty box
    record.setGenerations(generations);
}
