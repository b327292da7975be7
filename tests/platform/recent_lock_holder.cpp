// Another process holding a lock file the way a copy of the program holds
// the recent list's: it takes the lock named by its argument, says "held"
// and keeps it until its standard input closes. On Linux it also says
// "tried" each time someone opens the lock file, as a copy waiting for the
// lock does at each try.
#include <QCoreApplication>
#include <QFile>
#include <QLockFile>

#include <cstdio>

#include <poll.h>
#include <unistd.h>
#ifdef Q_OS_LINUX
#include <sys/inotify.h>
#endif

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    QLockFile lock(path);
    if (!lock.tryLock(0))
        return 1;
    int watch = -1;
#ifdef Q_OS_LINUX
    watch = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (watch >= 0 && inotify_add_watch(watch, QFile::encodeName(path).constData(), IN_OPEN) < 0)
        watch = -1;
#endif
    std::fputs("held\n", stdout);
    std::fflush(stdout);
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {watch, POLLIN, 0}};
    for (;;) {
        if (::poll(fds, watch >= 0 ? 2 : 1, -1) < 0)
            return 3;
        if (fds[1].revents & POLLIN) {
            alignas(8) char events[4096];
            const ssize_t got = ::read(watch, events, sizeof events);
            for (ssize_t at = 0; at < got;) {
#ifdef Q_OS_LINUX
                const auto *event = reinterpret_cast<const inotify_event *>(events + at);
                at += ssize_t(sizeof(inotify_event) + event->len);
#endif
                std::fputs("tried\n", stdout);
            }
            std::fflush(stdout);
        }
        if (fds[0].revents & (POLLIN | POLLHUP)) {
            char buffer[64];
            if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
                return 0;  // the lock is given back as it goes
        }
    }
}
