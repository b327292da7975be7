#pragma once
#include <QByteArray>
#include <QString>

// The Windows-1252 code page, in which settings, pedigrees that fit it and
// pages are stored, and the rule for text that reaches a box.
namespace AnsiText {
QString decode(const QByteArray &bytes);
// Each character the code page cannot carry becomes "?" (a surrogate pair
// is one character and gives one "?").
QByteArray encode(const QString &text);
bool canEncode(QChar c);
// True when every character of text is one the code page carries.
bool canEncode(const QString &text);
// What a single-line box makes of typed or pasted text: each line break (CR
// LF counting as one) and each tab becomes one blank, every other control
// character is dropped; letters of every script stay as they are.
QString toBoxText(const QString &text);
}
