/*
 * Opens picture files through RegularFile with the 64 MiB cap, then decodes them with Qt's image
 * reader.
 */
#include "PictureFile.h"

#include "RegularFile.h"

#include <QFile>
#include <QImageReader>

namespace PictureFile {

FileResult open(QFile &file, const QString &path, QIODevice::OpenMode extra)
{
    return RegularFile::open(file, path, kMaxBytes, extra);
}

Picture read(const QString &path)
{
    Picture picture;
    QFile file;
    picture.result = open(file, path);
    if (!picture.result.ok())
        return picture;
    QImageReader reader(&file);
    reader.setAutoTransform(true);
    picture.image = reader.read();
    // A reader that yields no image becomes NotAPicture, with Qt's reason.
    if (picture.image.isNull())
        picture.result = FileResult::failure(FileResult::Status::NotAPicture, reader.errorString());
    return picture;
}

}
