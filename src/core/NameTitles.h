#pragma once
#include <QString>
#include <QStringList>

// Show and working titles that breeders add to a dog's name and drop again
// ("Ch. Foxhollow Brigadier", "Foxhollow Brigadier CD"): the same dog with or
// without them. Words are compared without dots and hyphens, in any letter
// case except the titles after the name, which count only in capitals.
namespace NameTitles {

// Dropped where they lead the name, alone or in a run: CH, GCH, JW...
const QStringList &leadingTitles();
// Dropped only in a run directly before CH, or joined to it ("Int. Ch.",
// "IntCh", "Multi-Ch", "Sh Ch", "PL CH"): INT, MULTI, AM, ...
const QStringList &championQualifiers();
// Dropped at the end of the name when written in capitals: CD, UDX, ...
const QStringList &trailingTitles();

// The name (markup already removed, blanks collapsed) without its leading
// and trailing titles; a name that would become empty keeps its words.
QString withoutTitles(const QString &name);
// The titles that lead the name as written, with the blanks after them
// ("Ch. " of "Ch. ashf"); empty when none lead it or nothing follows them.
QString leadingTitlesText(const QString &name);
// The same words dropped wherever they stand, under the same conditions: how
// names to check catch a title written in the middle of a name.
QString withoutTitlesAnywhere(const QString &name);

}
