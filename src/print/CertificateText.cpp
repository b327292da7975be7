/*
 * Turns a header's image tag into a file path for the certificate's picture.
 */
#include "CertificateText.h"
#include "core/Markup.h"

#include <QDir>
#include <QFileInfo>

namespace CertificateText {

QString picturePath(const QString &header, const QString &pedigreeFolder)
{
    const QString source = Markup::imageSource(header);
    if (source.isEmpty())
        return QString();
    // With no folder given, a relative name is returned as it stands.
    if (QFileInfo(source).isAbsolute() || pedigreeFolder.isEmpty())
        return source;
    return QDir(pedigreeFolder).filePath(source);
}

}
