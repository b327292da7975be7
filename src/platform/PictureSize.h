#pragma once
#include <QSize>
#include <QString>

// The pixel size of a picture file, learnt from its header without decoding
// the picture: JPEG files through libjpeg, other kinds through Qt's image
// reader.
namespace PictureSize {

struct Measure {
    QSize size;             // valid when the picture could be measured
    QString error;          // otherwise why not, in words for the user
    qint64 bytesRead = 0;   // bytes taken from a JPEG file to learn its size
    bool ok() const { return error.isEmpty(); }
};

Measure measure(const QString &path);

// Whether the file name marks a JPEG file (".jpg", ".jpeg", ".jpe", ".jfif").
bool isJpegName(const QString &path);
}
