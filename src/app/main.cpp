#include "app/Program.h"
#include "platform/CommandLine.h"

#include <QApplication>
#include <QGuiApplication>

#include <cstdio>

// Only X11 and Wayland sessions can lack a display; other systems always have one.
static bool haveDisplay()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb") && !platform.startsWith("wayland"))
        return true;
    return !qgetenv("DISPLAY").isEmpty() || !qgetenv("WAYLAND_DISPLAY").isEmpty();
#else
    return true;
#endif
}

int main(int argc, char *argv[])
{
    // --help and --version answer without a display.
    const QString printed = CommandLine::printedText(CommandLine::parse(CommandLine::fromArgv(argc, argv)));
    if (!printed.isEmpty()) {
        std::fputs(printed.toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (!haveDisplay()) {
        std::fprintf(stderr,
                     "Brindlewick needs a graphical desktop, and none was found (DISPLAY and WAYLAND_DISPLAY are "
                     "not set).\nRun it from your desktop session, or without a screen with:\n"
                     "  xvfb-run ./build/brindlewick [file.ped]\n");
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brindlewick"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.brindlewick.Brindlewick"));  // ties the windows to the menu entry

    // Read again once Qt has taken its own options (such as -platform) out.
    Program program(CommandLine::parse(QCoreApplication::arguments()).path);
    program.show();
    return app.exec();
}
