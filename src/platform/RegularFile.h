#pragma once
#include <QIODevice>
#include <QString>

class QFile;

// Opening a file the program reads but did not write (a pedigree, a picture):
// only a regular file is read. The check is made on the opened descriptor,
// opened without waiting, before any byte is read, so a pipe, a terminal or a
// device can never keep the program waiting, nor be swapped in after a check.
namespace RegularFile {

// Opens path into file for reading when it is a regular file of at most
// maxBytes. Returns why not in words (the system's message, "this is not a
// file" or "the file is larger than N MiB"); empty when file is open.
QString open(QFile &file, const QString &path, qint64 maxBytes, QIODevice::OpenMode extra = {});

// The whole file when open() allows it; otherwise empty bytes and the reason
// in *error (when given).
QByteArray read(const QString &path, qint64 maxBytes, QString *error = nullptr);

}
