#include "NamedLock.h"

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace NamedLock {

#ifdef Q_OS_WIN

bool hold(const QString &name)
{
    // A named mutex opened by every copy: the handle stays open on purpose,
    // and Windows closes it when the process ends.
    const std::wstring wide = name.toStdWString();
    return CreateMutexW(nullptr, FALSE, wide.c_str()) != nullptr;
}

#else

QString lockPath(const QString &name)
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(runtime).exists())
        return runtime + QLatin1Char('/') + name + QStringLiteral(".lock");
    // The shared temp folder is every user's: the user id keeps the names apart.
    return QDir::tempPath() + QLatin1Char('/') + name + QLatin1Char('-') + QString::number(::getuid())
           + QStringLiteral(".lock");
}

bool hold(const QString &name)
{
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
}

#endif

}
