/*
 * Does Open's reading steps without a document: a regular file, read within ProfileFile's limits,
 * then decoded by its mark.
 */
#include "files/PedigreeReading.h"

#include "files/DetailsFormat.h"
#include "files/FileEncoding.h"
#include "files/PedigreeFormat.h"
#include "platform/ProfileFile.h"

#include <QFileInfo>

namespace PedigreeReading {

FileResult readWithDetails(const QString &path, PedigreeRecord &record, PedigreeDetails &details)
{
    if (!QFileInfo(path).isFile())
        return FileResult::missing(QStringLiteral("this is not a file"));
    ProfileFile file(path);
    if (!file.readable())
        return file.readResult();
    const QString text = FileEncoding::decode(file.content(), FileEncoding::detect(file.content()));
    // Stored as UTF-8, so the format readers see one encoding whatever the file used.
    file.setContent(text.toUtf8(), ProfileFile::Text::Utf8);
    PedigreeFormat::read(file, record);
    // The details are read after the record, because facts are matched to boxes whose texts are
    // already read.
    details = DetailsFormat::read(file, record).details;
    return {};
}

}
