#include "RegularFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RegularFile {

QString open(QFile &file, const QString &path, qint64 maxBytes, QIODevice::OpenMode extra)
{
    if (path.isEmpty())
        return QString::fromLocal8Bit(std::strerror(ENOENT));
    // Non-blocking, so that opening a pipe with no writer or a terminal
    // returns at once; a controlling terminal is never taken on.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    struct stat st {};
    QString why;
    if (::fstat(fd, &st) != 0)
        why = QString::fromLocal8Bit(std::strerror(errno));
    else if (!S_ISREG(st.st_mode))
        why = QStringLiteral("this is not a file");
    else if (st.st_size > maxBytes)
        why = QStringLiteral("the file is larger than %1 MiB").arg(maxBytes / (1024 * 1024));
    // A regular file is read as any other: reads wait for the disk.
    else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        why = QString::fromLocal8Bit(std::strerror(errno));
    else if (!file.open(fd, QIODevice::ReadOnly | extra, QFileDevice::AutoCloseHandle))
        why = file.errorString();
    else
        return QString();
    ::close(fd);
    return why;
}

QByteArray read(const QString &path, qint64 maxBytes, QString *error)
{
    QFile file;
    QString why = open(file, path, maxBytes);
    QByteArray bytes;
    if (why.isEmpty()) {
        // One byte more than allowed tells a file that grew since the check.
        bytes = file.read(maxBytes + 1);
        if (file.error() != QFileDevice::NoError)
            why = file.errorString();
        else if (bytes.size() > maxBytes)
            why = QStringLiteral("the file is larger than %1 MiB").arg(maxBytes / (1024 * 1024));
        if (!why.isEmpty())
            bytes.clear();
    }
    if (error)
        *error = why;
    return bytes;
}

}
