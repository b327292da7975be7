#include "RegularFile.h"

#include <QFile>

#include <algorithm>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RegularFile {

static QString systemMessage(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Nothing at the path, or a folder on the way missing.
static FileResult openFailure(int error)
{
    const bool missing = error == ENOENT || error == ENOTDIR;
    return FileResult::failure(missing ? FileResult::Status::Missing : FileResult::Status::ReadFailed,
                               systemMessage(error));
}

static FileResult tooLarge(qint64 maxBytes)
{
    return FileResult::tooLarge(QStringLiteral("the file is larger than %1 MiB").arg(maxBytes / (1024 * 1024)));
}

FileResult open(QFile &file, const QString &path, qint64 maxBytes, QIODevice::OpenMode extra)
{
    if (path.isEmpty())
        return openFailure(ENOENT);
    // Non-blocking, so that opening a pipe with no writer or a terminal
    // returns at once; a controlling terminal is never taken on.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return openFailure(errno);
    struct stat st {};
    FileResult why;
    if (::fstat(fd, &st) != 0)
        why = FileResult::readFailed(systemMessage(errno));
    else if (!S_ISREG(st.st_mode))
        why = FileResult::notRegular(QStringLiteral("this is not a file"));
    else if (st.st_size > maxBytes)
        why = tooLarge(maxBytes);
    // A regular file is read as any other: reads wait for the disk.
    else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        why = FileResult::readFailed(systemMessage(errno));
    else if (!file.open(fd, QIODevice::ReadOnly | extra, QFileDevice::AutoCloseHandle))
        why = FileResult::readFailed(file.errorString());
    else
        return FileResult();
    ::close(fd);
    return why;
}

QByteArray read(const QString &path, qint64 maxBytes, FileResult *result)
{
    QFile file;
    FileResult why = open(file, path, maxBytes);
    QByteArray bytes;
    if (why.ok()) {
        // One byte more than allowed tells a file that grew since the check.
        // The buffer follows the file's size, not the limit: a read of the
        // limit would take (and clear) that much memory for every small file.
        const qint64 most = maxBytes + 1;
        bytes = file.read(std::min(file.size() + 1, most));
        while (file.error() == QFileDevice::NoError && bytes.size() < most && !file.atEnd()) {
            const QByteArray more = file.read(std::min<qint64>(most - bytes.size(), 1 << 20));
            if (more.isEmpty())
                break;
            bytes += more;
        }
        if (file.error() != QFileDevice::NoError)
            why = FileResult::readFailed(file.errorString());
        else if (bytes.size() > maxBytes)
            why = tooLarge(maxBytes);
        if (!why.ok())
            bytes.clear();
    }
    if (result)
        *result = why;
    return bytes;
}

}
