#include "AppLocations.h"

#include "PathParts.h"
#include "SafeWrite.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace AppLocations {

static QString inFolder(const QString &dir, const QString &name)
{
    return dir.endsWith(QLatin1Char('/')) ? dir + name : dir + QLatin1Char('/') + name;
}

QString settingsFilePath(const QString &programDir, const QString &programFileName)
{
    const QString name = PathParts::changeExtension(programFileName, QStringLiteral("_settings.cfg"));
    const QString beside = inFolder(programDir, name);
    if (QFileInfo::exists(beside) || SafeWrite::isWritableFolder(programDir))
        return beside;
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return inFolder(config, QStringLiteral("brindlewick/") + name);
}

QString helpPagePath(const QString &programDir)
{
    const QString beside = inFolder(programDir, QStringLiteral("help/index.html"));
    if (QFileInfo(beside).isFile())
        return beside;
    const QString shared =
        QDir::cleanPath(inFolder(programDir, QStringLiteral("../share/brindlewick/help/index.html")));
    return QFileInfo(shared).isFile() ? shared : beside;
}

}
