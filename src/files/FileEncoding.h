#pragma once
#include <QByteArray>
#include <QString>

// How a pedigree file's bytes hold its text. A file without a byte-order
// mark is Windows-1252; one that starts with a mark is in the encoding it
// names. The encoding of a save is chosen from its target (see forSave).
namespace FileEncoding {

enum class Encoding { Ansi, Utf8, Utf16LE, Utf16BE };

// The encoding named by the mark at the start of bytes; Ansi without one.
Encoding detect(const QByteArray &bytes);

// The file's whole text in the given encoding, without its mark.
QString decode(const QByteArray &fileBytes, Encoding encoding);

// text in the given encoding, with its mark.
QByteArray encode(const QString &text, Encoding encoding);

// The encoding of a save: a target with a mark keeps its encoding; a new
// target, or one without a mark, is Windows-1252 when the whole text fits
// the code page, otherwise UTF-16 little-endian (the Unicode form the
// Windows profile functions read and write).
Encoding forSave(Encoding target, const QString &text);

// True for bytes without a mark that are valid UTF-8 holding at least one
// multi-byte sequence: such a file may have been meant as UTF-8.
bool mayBeUtf8(const QByteArray &bytes);

}
