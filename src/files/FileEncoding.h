#pragma once
#include "core/Document.h"

#include <QByteArray>

// How a pedigree file's bytes are stored. A file without a byte-order mark is
// Windows-1252; one that starts with a mark is in the encoding it names, and
// is written back the same way, mark included.
namespace FileEncoding {

// The document keeps the encoding of its file.
using Encoding = Document::Encoding;

// The encoding named by the mark at the start of bytes; Ansi without one.
Encoding detect(const QByteArray &bytes);

// The file's bytes as Windows-1252, without the mark. Every character the
// code page lacks becomes what a box makes of it when typed ("?"); the line
// breaks stay as they are.
QByteArray toAnsi(const QByteArray &fileBytes, Encoding encoding);

// Windows-1252 bytes in the given encoding, with its mark (Ansi: unchanged).
QByteArray fromAnsi(const QByteArray &ansi, Encoding encoding);

}
