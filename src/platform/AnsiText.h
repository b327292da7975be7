#pragma once
#include <QByteArray>
#include <QString>

// Pedigrees, settings and pages are stored in the Windows-1252 code page.
namespace AnsiText {
QString decode(const QByteArray &bytes);
// Characters the code page cannot carry are folded as toCodePage does.
QByteArray encode(const QString &text);
bool canEncode(QChar c);
// The text with every character the code page cannot carry replaced by its
// plain letter (an accented letter loses its accent: "ś" → "s", "Ł" → "L"),
// or by "?" where there is none. A character outside the Basic Multilingual
// Plane (a surrogate pair) is one character and gives one "?".
QString toCodePage(const QString &text);
// What a single-line box may hold: each line break becomes one space and the
// rest is folded as toCodePage does.
QString toBoxText(const QString &text);
}
