#pragma once
#include "core/DogDetails.h"
#include "platform/FileResult.h"

#include <QByteArray>
#include <QDateTime>
#include <QLocale>
#include <QString>

class PedigreeRecord;

// The published HTML page of a pedigree: the header as a bold centred top
// text, a rule, and a family-tree table over the generation count in force.
// Works on any pedigree record; slot text goes into the page unescaped, so
// markup typed into a box (champion names, image tags) reaches the page.
namespace PedigreePage {

// "December 11, 2026 | 02:29 PM": the month names, time separator and AM/PM
// designators of the locale, English ones where the locale has none.
QString creationDate(const QDateTime &when, const QLocale &locale);

// The header as the page title: the champion anchors and line breaks are
// dropped (letter case ignored), everything else stays.
QString titleText(const QString &header);

// Every "<CHAMP>" and "</CHAMP>" (any letter case) becomes the red anchor.
QString convertChampions(const QString &page);

// The page text with "\n" line ends, champion markup already converted.
// Only the slots of the generations shown are read. With details, each
// dog's facts stand under its name and the own dog's under the top text,
// as plain text ("<" and "&" escaped); without any, the page is the same
// as one built without details.
QString build(const PedigreeRecord &record, const QDateTime &when, const QLocale &locale,
              const PedigreeDetails &details = PedigreeDetails());

// The bytes stored on disk: Windows-1252, characters outside it as numeric
// character references ("&#321;"), every line feed as CR LF.
QByteArray fileBytes(const QString &page);

// Builds the page for the current time and the user's locale and replaces
// the file at path in one step. On failure an existing file is left exactly
// as it was.
FileResult write(const PedigreeRecord &record, const QString &path,
                 const PedigreeDetails &details = PedigreeDetails());

}
