#include "SafeWrite.h"

#include <QFileInfo>
#include <QSaveFile>

#include <utility>

namespace SafeWrite {

static std::function<void(const QString &)> beforeCommit;

void setBeforeCommitForTesting(std::function<void(const QString &target)> hook)
{
    beforeCommit = std::move(hook);
}

// The permission bits themselves: WriteUser says whether the running user may
// write, which is always true for root.
static constexpr QFileDevice::Permissions kAnyWrite =
    QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;

bool isReadOnlyFile(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && info.isFile() && !(info.permissions() & kAnyWrite);
}

bool isWritableFolder(const QString &path)
{
    const QFileInfo info(path);
    return info.isDir() && info.isWritable() && (info.permissions() & kAnyWrite);
}

static QString resolvedTarget(const QString &path)
{
    QFileInfo info(path);
    // Follow a chain of links to the file they name, so the link itself stays.
    for (int hops = 0; info.isSymLink() && hops < 32; ++hops)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? path : info.filePath();
}

// Writes all of content. The system reports a write that stops short (a full
// disk, a size cap) only when asked to go on from there, so the rest is
// written again until it is all there or the system says why not.
static bool writeAll(QSaveFile &file, const QByteArray &content)
{
    for (qint64 done = 0; done < content.size();) {
        const qint64 written = file.write(content.constData() + done, content.size() - done);
        if (written <= 0)
            return false;
        done += written;
    }
    return file.error() == QFileDevice::NoError;
}

static FileResult linkRefused(const QString &path)
{
    return FileResult::notRegular(QStringLiteral("%1 is a symbolic link").arg(path));
}

static FileResult write(const QString &path, const QByteArray &content, bool followLink)
{
    const auto fail = FileResult::writeFailed;
    if (path.isEmpty())
        return FileResult::missing(QStringLiteral("No file name given"));
    if (!followLink && QFileInfo(path).isSymLink())
        return linkRefused(path);
    const QString target = followLink ? resolvedTarget(path) : path;
    const QFileInfo info(target);
    if (info.exists() && !info.isFile())
        return FileResult::notRegular(QStringLiteral("%1 is not a regular file").arg(target));
    if (isReadOnlyFile(target))
        return FileResult::readOnly(QStringLiteral("%1 is read-only").arg(target));

    QSaveFile file(target);
    // Unbuffered: every write goes straight to the temporary file, so a full
    // disk or a size cap shows in write()'s result and not inside commit(),
    // whose final flush may fail unreported.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(file.errorString());
    // QSaveFile settles on the file a link names when it opens: a link made
    // since the first look is refused too. One made after this is replaced
    // by the rename, its target untouched.
    if (!followLink && QFileInfo(path).isSymLink()) {
        file.cancelWriting();
        return linkRefused(path);
    }
    if (!writeAll(file, content)) {
        const QString why = file.error() == QFileDevice::NoError
                                ? QStringLiteral("Not all of %1 could be written").arg(target)
                                : file.errorString();
        file.cancelWriting();  // removes the temporary file; the old file stays
        return fail(why);
    }
    if (beforeCommit)
        beforeCommit(target);
    if (!file.commit())
        return fail(file.errorString());
    return {};
}

FileResult writeFile(const QString &path, const QByteArray &content)
{
    return write(path, content, true);
}

FileResult writeFileRefusingLink(const QString &path, const QByteArray &content)
{
    return write(path, content, false);
}

}
