#pragma once
#include "platform/FileResult.h"

#include <QIODevice>
#include <QString>

class QFile;

// Opening a file the program reads but did not write (a pedigree, a picture):
// only a regular file is read. The check is made on the opened descriptor,
// opened without waiting, before any byte is read, so a pipe, a terminal or a
// device can never keep the program waiting, nor be swapped in after a check.
namespace RegularFile {

// Opens path into file for reading when it is a regular file of at most
// maxBytes. Otherwise file stays closed and the result says why: Missing,
// NotRegular, TooLarge or ReadFailed, with the system's message (or "this is
// not a file", "the file is larger than N MiB").
FileResult open(QFile &file, const QString &path, qint64 maxBytes, QIODevice::OpenMode extra = {});

// The whole file when open() allows it; otherwise empty bytes and the reason
// in *result (when given).
QByteArray read(const QString &path, qint64 maxBytes, FileResult *result = nullptr);

}
