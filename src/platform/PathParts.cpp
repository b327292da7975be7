#include "PathParts.h"

#include <QFileInfo>

namespace PathParts {

static int lastSeparator(const QString &path)
{
    return path.lastIndexOf(QLatin1Char('/'));
}

QString fileName(const QString &path)
{
    return path.mid(lastSeparator(path) + 1);
}

QString directory(const QString &path)
{
    return path.left(lastSeparator(path) + 1);
}

static int extensionStart(const QString &path)
{
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    return dot > lastSeparator(path) ? dot : -1;
}

QString extension(const QString &path)
{
    const int dot = extensionStart(path);
    return dot < 0 ? QString() : path.mid(dot);
}

QString changeExtension(const QString &path, const QString &newExt)
{
    const int dot = extensionStart(path);
    return (dot < 0 ? path : path.left(dot)) + newExt;
}

bool sameFile(const QString &a, const QString &b)
{
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    return !canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath();
}

}
