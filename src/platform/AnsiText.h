#pragma once
#include <QByteArray>
#include <QString>

// Pedigrees, settings and pages are stored in the Windows-1252 code page.
namespace AnsiText {
QString decode(const QByteArray &bytes);
// Characters the code page cannot carry become "?".
QByteArray encode(const QString &text);
bool canEncode(QChar c);
// What a single-line box may hold: each line break becomes one space and every
// character outside the code page becomes "?".
QString toBoxText(const QString &text);
}
