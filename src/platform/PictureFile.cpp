#include "PictureFile.h"

#include "RegularFile.h"

#include <QFile>
#include <QImageReader>

namespace PictureFile {

QString open(QFile &file, const QString &path, QIODevice::OpenMode extra)
{
    return RegularFile::open(file, path, kMaxBytes, extra);
}

Picture read(const QString &path)
{
    Picture picture;
    QFile file;
    picture.error = open(file, path);
    if (!picture.error.isEmpty())
        return picture;
    QImageReader reader(&file);
    reader.setAutoTransform(true);
    picture.image = reader.read();
    if (picture.image.isNull())
        picture.error = reader.errorString();
    return picture;
}

}
