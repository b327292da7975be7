#pragma once
#include "platform/FileResult.h"

#include <QSize>
#include <QString>

// The pixel size of a picture file, learnt from its header without decoding
// the picture: JPEG files through libjpeg, other kinds through Qt's image
// reader.
namespace PictureSize {

struct Measure {
    QSize size;             // valid when the picture could be measured
    // Otherwise why not: the file's failure, or NotAPicture; its message in
    // words for the user, naming the file.
    FileResult result;
    qint64 bytesRead = 0;   // bytes taken from a JPEG file to learn its size
    // A JPEG file's coding: progressive pictures are decoded whole into memory
    // (about width × height × components × 2 bytes, whatever size is shown).
    bool progressive = false;
    int components = 0;     // colour components of a JPEG file (3 for RGB, 4 for CMYK)
    bool ok() const { return result.ok(); }
};

Measure measure(const QString &path);
// The same through libjpeg, whatever the file's name: for a file whose
// content is JPEG under another name.
Measure measureJpeg(const QString &path);

// Whether the file name marks a JPEG file (".jpg", ".jpeg", ".jpe", ".jfif").
bool isJpegName(const QString &path);
}
