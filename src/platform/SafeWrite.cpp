#include "SafeWrite.h"

#include <QFileInfo>
#include <QSaveFile>

namespace SafeWrite {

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

Result writeFile(const QString &path, const QByteArray &content)
{
    const auto fail = Result::failure;
    if (path.isEmpty())
        return fail(QStringLiteral("No file name given"));
    const QString target = resolvedTarget(path);
    const QFileInfo info(target);
    if (info.exists() && !info.isFile())
        return fail(QStringLiteral("%1 is not a regular file").arg(target));
    if (isReadOnlyFile(target))
        return fail(QStringLiteral("%1 is read-only").arg(target));

    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    if (file.write(content) != content.size()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return fail(why);
    }
    if (!file.commit())
        return fail(file.errorString());
    return {};
}

}
