#pragma once
#include "platform/FileResult.h"

#include <QImage>
#include <QIODevice>
#include <QString>

class QFile;

// The one way the program reads a picture file it is pointed at (the header
// picture of the certificate, the picture chosen in Insert Image): a regular
// file of at most 64 MiB, checked before any byte is read.
namespace PictureFile {

constexpr qint64 kMaxBytes = 64 * 1024 * 1024;

// Opens path into file for reading, or says why not (RegularFile::open).
FileResult open(QFile &file, const QString &path, QIODevice::OpenMode extra = {});

struct Picture {
    QImage image;       // null when the picture cannot be read
    FileResult result;  // then why not: the file's failure, or NotAPicture
};

// The whole picture, turned as its EXIF orientation says.
Picture read(const QString &path);

}
