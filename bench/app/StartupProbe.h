#pragma once
// Benchmark builds only: prints "idle" and ends the program the first time
// the event loop is about to wait with a window shown, so a launcher can time
// the start-up from process start to a shown, idle window.
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>
#include <cstdio>

inline void startupProbe()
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
