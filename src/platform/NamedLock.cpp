#include "NamedLock.h"

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace NamedLock {

#ifdef Q_OS_WIN

void hold(const QString &name)
{
    // A named mutex opened by every copy: the handle stays open on purpose,
    // and Windows closes it when the process ends.
    const std::wstring wide = name.toStdWString();
    CreateMutexW(nullptr, FALSE, wide.c_str());
}

#else

void hold(const QString &name)
{
    QString dir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (dir.isEmpty() || !QDir(dir).exists())
        dir = QDir::tempPath();
    const QByteArray path = QFile::encodeName(dir + QLatin1Char('/') + name + QStringLiteral(".lock"));
    const int fd = ::open(path.constData(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return;  // nothing depends on the lock: a failure changes nothing
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0)
        ::close(fd);
    // The descriptor stays open on purpose: the lock lives as long as the process.
}

#endif

}
