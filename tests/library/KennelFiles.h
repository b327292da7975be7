#pragma once
// A small kennel for Fill Ancestors: champion marks in the boxes, a dog with
// all its facts in its own file, headers that begin "Pedigree of".
#include "TestFiles.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace KennelFiles {

// A pedigree file as the program reads it: the header, the named boxes
// ("SireP1=...") and the [Details] lines ("Dog.Born=...").
inline QByteArray ped(const QString &header, const QStringList &boxes, const QStringList &details = {})
{
    QString text = QStringLiteral("[Other]\r\nHeader=") + header + QStringLiteral("\r\nGenerations=5\r\n[Sire]\r\n");
    for (const QString &box : boxes)
        if (box.startsWith(QLatin1String("Sire")))
            text += box + QStringLiteral("\r\n");
    text += QStringLiteral("[Dam]\r\n");
    for (const QString &box : boxes)
        if (box.startsWith(QLatin1String("Dam")))
            text += box + QStringLiteral("\r\n");
    if (!details.isEmpty())
        text += QStringLiteral("[Details]\r\n") + details.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    return "\xEF\xBB\xBF" + text.toUtf8();
}

// Brackenhill Kipling's own file, headed "Pedigree of", with every fact of
// his (his name among them); Oakmoor Arlo's own file, which gives Arlo's line further out.
inline void write(const QString &folder)
{
    writeAll(folder + QStringLiteral("/Kipling.ped"),
             ped(QStringLiteral("Pedigree of <CHAMP>Brackenhill Kipling</CHAMP>"),
                 {QStringLiteral("SireP1=<CHAMP>Int. Ch. Oakmoor Arlo</CHAMP>"),
                  QStringLiteral("SireGP1=<CHAMP>Ch. Ashford Lad</CHAMP>"), QStringLiteral("SireGP2=Oakmoor Amber"),
                  QStringLiteral("DamP1=Brackenhill Fenella"), QStringLiteral("DamGP1=<champ>Ch. Brackenhill Hector</champ>")},
                 {QStringLiteral("Dog.Name=Brackenhill Kipling"), QStringLiteral("Dog.Sex=Dog"),
                  QStringLiteral("Dog.Breed=Whippet"),
                  QStringLiteral("Dog.Registration=KC AB123"), QStringLiteral("Dog.Born=14.03.2022"),
                  QStringLiteral("Dog.Colour=brindle"), QStringLiteral("Dog.Health=HD A/A"),
                  QStringLiteral("Dog.Microchip=985112"), QStringLiteral("Dog.Breeder=Brackenhill Kennels"),
                  QStringLiteral("Dog.Owner=J. Smith"), QStringLiteral("DamP1.Born=2019")}));
    writeAll(folder + QStringLiteral("/Arlo.ped"),
             ped(QStringLiteral("<CHAMP>Int. Ch. Oakmoor Arlo</CHAMP>"),
                 {QStringLiteral("SireP1=<CHAMP>Ch. Ashford Lad</CHAMP>"), QStringLiteral("DamP1=Oakmoor Amber"),
                  QStringLiteral("SireGP1=<CHAMP>Ch.</CHAMP> Westgate Rex"), QStringLiteral("SireGP2=Westgate Bess")},
                 {QStringLiteral("Dog.Born=2018")}));
}

// Kipling's facts as a box carries them, and as the own dog.
inline const QStringList kKiplingFacts = {QStringLiteral("KC AB123"), QStringLiteral("14.03.2022"),
                                          QStringLiteral("brindle"), QStringLiteral("HD A/A")};

}
