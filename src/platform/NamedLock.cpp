#include "NamedLock.h"

#include <QDir>
#include <QFile>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace NamedLock {

QString lockPath(const QString &name)
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(runtime).exists())
        return runtime + QLatin1Char('/') + name + QStringLiteral(".lock");
#ifndef Q_OS_WIN
    // The shared temp folder is every user's: the user id keeps the names apart.
    return QDir::tempPath() + QLatin1Char('/') + name + QLatin1Char('-') + QString::number(::getuid())
           + QStringLiteral(".lock");
#else
    return QDir::tempPath() + QLatin1Char('/') + name + QStringLiteral(".lock");
#endif
}

bool hold(const QString &name)
{
#ifndef Q_OS_WIN
    const QByteArray path = QFile::encodeName(lockPath(name));
    // No link is followed and nothing blocks: another user may have put a
    // link or a pipe at the path.
    const int fd = ::open(path.constData(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0)
        return false;  // nothing depends on the lock: the program runs anyway
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid()
        || ::flock(fd, LOCK_SH | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    // The descriptor stays open on purpose: the lock lives as long as the process.
    return true;
#else
    Q_UNUSED(name);
    return false;
#endif
}

}
