/*
 * Splits path text at its last "/" into a directory part and a file-name part, treats a dot as an
 * extension only when it lies after that "/", and tests whether two paths name one file.
 * lastSeparator and extensionStart feed every text helper. sameFile first compares resolved paths
 * and then, off Windows, compares device and inode numbers.
 */
#include "PathParts.h"

#include <QFile>
#include <QFileInfo>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace PathParts {

static int lastSeparator(const QString &path)
{
    return path.lastIndexOf(QLatin1Char('/'));
}

QString fileName(const QString &path)
{
    // With no "/", lastSeparator gives -1 and mid(0) returns the whole path; "a/b.txt" gives
    // "b.txt".
    return path.mid(lastSeparator(path) + 1);
}

QString directory(const QString &path)
{
    // With no "/", this is left(0), an empty directory; "a/b.txt" gives "a/".
    return path.left(lastSeparator(path) + 1);
}

static int extensionStart(const QString &path)
{
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    // A dot before the last "/" belongs to a folder, so "x.d/file" has no extension.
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
    // "a/b.txt" with ".pdf" gives "a/b.pdf", and "a/b" gives "a/b.pdf".
    return (dot < 0 ? path : path.left(dot)) + newExt;
}

bool sameFile(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    // Links followed and "." and ".." resolved; a path not there yet as
    // written, made absolute.
    auto resolved = [](const QString &path) {
        const QFileInfo info(path);
        const QString canonical = info.canonicalFilePath();
        // canonicalFilePath is empty for a path that does not exist.
        return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
    };
    if (resolved(a) == resolved(b))
        return true;
#ifndef Q_OS_WIN
    // Another hard link of the same file, or the same file reached through a mount.
    struct stat first {};
    struct stat second {};
    // stat follows links, and both paths must exist for this test to succeed.
    return ::stat(QFile::encodeName(a).constData(), &first) == 0
        && ::stat(QFile::encodeName(b).constData(), &second) == 0 && first.st_dev == second.st_dev
        && first.st_ino == second.st_ino;
#else
    return false;
#endif
}

}
