// Linked into the benchmark builds only: prints "idle" and ends the program
// the first time the event loop is about to wait with a window shown, so a
// launcher can time the start-up from process start to a shown, idle window.
// It installs itself when the application object is made, so the program's
// own main() builds unchanged.
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

#include <algorithm>
#include <cstdio>

namespace {

void watchForIdle()
{
    auto *dispatcher = QAbstractEventDispatcher::instance();
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher, [] {
        static bool done = false;
        const QWindowList windows = QGuiApplication::topLevelWindows();
        const bool shown = std::any_of(windows.begin(), windows.end(), [](QWindow *w) { return w->isExposed(); });
        if (done || !shown)
            return;
        done = true;
        std::printf("idle\n");
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
}

// The event dispatcher may not exist yet while the application is being
// made: watch from the event loop's first turn.
void startupProbe()
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), &watchForIdle, Qt::QueuedConnection);
}

}

Q_COREAPP_STARTUP_FUNCTION(startupProbe)
