/*
 * Finds the settings file and help page from the program's folder. The program counts as installed
 * when sharedDataFolder() exists. settingsFiles() and helpPagePath() both test that folder and the
 * paths beside the program, and inFolder() joins a folder and a name with exactly one slash.
 */
#include "AppLocations.h"

#include "PathParts.h"
#include "SafeWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace AppLocations {

static QString inFolder(const QString &dir, const QString &name)
{
    // Avoids a doubled slash when dir already ends in '/'; "/" and "x" give "/x".
    return dir.endsWith(QLatin1Char('/')) ? dir + name : dir + QLatin1Char('/') + name;
}

QString configFolder()
{
    const QString set = QFile::decodeName(qgetenv("XDG_CONFIG_HOME"));
    return QDir::isAbsolutePath(set) ? QDir::cleanPath(set) : QDir::homePath() + QStringLiteral("/.config");
}

QString sharedDataFolder(const QString &programDir)
{
    return QDir::cleanPath(inFolder(programDir, QStringLiteral("../share/brindlewick")));
}

SettingsFiles settingsFiles(const QString &programDir, const QString &programFileName)
{
    const QString name = PathParts::changeExtension(programFileName, QStringLiteral("_settings.cfg"));
    const QString beside = inFolder(programDir, name);
    const QString own = inFolder(configFolder(), QStringLiteral("brindlewick/") + name);
    // The installed case is tested first, so once the shared data exists, a writable program
    // folder never wins over the configuration folder.
    if (QFileInfo(sharedDataFolder(programDir)).isDir())
        return {own, QFileInfo(beside).isFile() ? beside : QString()};
    // An existing file beside the program is kept even when the folder can no longer be written.
    if (QFileInfo::exists(beside) || SafeWrite::isWritableFolder(programDir))
        return {beside, QString()};
    return {own, QString()};
}

QString helpPagePath(const QString &programDir)
{
    const QString beside = inFolder(programDir, QStringLiteral("help/index.html"));
    if (QFileInfo(beside).isFile())
        return beside;
    const QString shared = inFolder(sharedDataFolder(programDir), QStringLiteral("help/index.html"));
    return QFileInfo(shared).isFile() ? shared : beside;
}

}
