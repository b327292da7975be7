#include "RecentFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {
const QString kFileKey = QStringLiteral("Recent/File%1");
const QString kFolderKey = QStringLiteral("Folders/Last");

QString normalised(const QString &path)
{
    return path.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

void write(const QString &fileName, const QStringList &paths)
{
    QSettings settings(fileName, QSettings::IniFormat);
    for (int i = 0; i < RecentFiles::kMaximum; ++i) {
        if (i < paths.size())
            settings.setValue(kFileKey.arg(i + 1), paths.at(i));
        else
            settings.remove(kFileKey.arg(i + 1));
    }
}

QString escapedForMenu(QString text)
{
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}
}

RecentFiles::RecentFiles() : m_fileName(defaultFileName()) {}

RecentFiles::RecentFiles(const QString &fileName) : m_fileName(fileName) {}

QString RecentFiles::defaultFileName()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
            + QStringLiteral("/brindlewick/recent.conf");
}

QStringList RecentFiles::list() const
{
    const QSettings settings(m_fileName, QSettings::IniFormat);
    QStringList paths;
    for (int i = 1; i <= kMaximum; ++i) {
        const QString path = settings.value(kFileKey.arg(i)).toString();
        if (!path.isEmpty() && !paths.contains(path))
            paths << path;
    }
    return paths;
}

void RecentFiles::add(const QString &path)
{
    const QString entry = normalised(path);
    if (entry.isEmpty())
        return;
    QStringList paths = list();
    paths.removeAll(entry);
    paths.prepend(entry);
    write(m_fileName, paths.mid(0, kMaximum));
}

void RecentFiles::remove(const QString &path)
{
    QStringList paths = list();
    if (paths.removeAll(path) + paths.removeAll(normalised(path)) > 0)
        write(m_fileName, paths);
}

void RecentFiles::clear()
{
    write(m_fileName, QStringList());
}

QString RecentFiles::lastFolder() const
{
    return QSettings(m_fileName, QSettings::IniFormat).value(kFolderKey).toString();
}

void RecentFiles::setLastFolder(const QString &folder)
{
    const QString entry = normalised(folder);
    if (!entry.isEmpty())
        QSettings(m_fileName, QSettings::IniFormat).setValue(kFolderKey, entry);
}

QString RecentFiles::startFolder(const QString &pedigreeFolder) const
{
    if (!pedigreeFolder.isEmpty())
        return pedigreeFolder;
    const QString last = lastFolder();
    return !last.isEmpty() && QFileInfo(last).isDir() ? last : QString();
}

QStringList RecentFiles::menuLabels(const QStringList &paths)
{
    const QString home = QDir::homePath();
    QStringList labels;
    for (int i = 0; i < paths.size() && i < kMaximum; ++i) {
        const QFileInfo file(paths.at(i));
        QString folder = file.absolutePath();
        if (folder == home)
            folder = QStringLiteral("~");
        else if (folder.startsWith(home + QLatin1Char('/')))
            folder = QLatin1Char('~') + folder.mid(home.size());
        labels << QStringLiteral("&%1 %2 (%3)")
                          .arg(i + 1)
                          .arg(escapedForMenu(file.fileName()), escapedForMenu(QDir::toNativeSeparators(folder)));
    }
    return labels;
}
