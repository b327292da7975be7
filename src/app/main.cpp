#include "about/TfrmAbout.h"
#include "editor/TfrmMain.h"

#include <QApplication>
#include <QGuiApplication>
#include <QSessionManager>

#include <cstdio>
#include <exception>

namespace {
// Reports an error that escaped a handler and lets the program go on.
class BrindlewickApplication : public QApplication
{
public:
    using QApplication::QApplication;
    bool notify(QObject *receiver, QEvent *event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception &error) {
            reportError(QString::fromLocal8Bit(error.what()));
        } catch (...) {
            reportError(QString());
        }
        return false;
    }

private:
    static void reportError(const QString &message);
};
}

#include "platform/MessageBox.h"

void BrindlewickApplication::reportError(const QString &message)
{
    MessageBox::error(activeWindow(), message, applicationTitle());
}

#ifdef BRINDLEWICK_STARTUP_PROBE
#include "StartupProbe.h"
#endif

static bool haveDisplay()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb") && !platform.startsWith("wayland"))
        return true;
    return !qgetenv("DISPLAY").isEmpty() || !qgetenv("WAYLAND_DISPLAY").isEmpty();
}

int main(int argc, char *argv[])
{
    if (!haveDisplay()) {
        std::fprintf(stderr,
                     "Brindlewick needs a graphical desktop, and none was found (DISPLAY and WAYLAND_DISPLAY are "
                     "not set).\nRun it from your desktop session, or without a screen with:\n"
                     "  xvfb-run ./build/brindlewick [file.ped]\n");
        return 1;
    }
    BrindlewickApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brindlewick"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.brindlewick.Brindlewick"));  // ties the windows to the menu entry
    setApplicationTitle(QStringLiteral("Brindlewick"));

    TfrmMain window;
    TfrmAbout about(&window);  // hidden until the About command shows it
    const QStringList args = QCoreApplication::arguments();
    window.setProperty("startupArgument", args.value(1));

    // A log-off or shut-down asks the same question as closing the window.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window, [&window](QSessionManager &manager) {
        if (manager.allowsInteraction() && !window.FormCloseQuery())
            manager.cancel();
    });

    window.show();
#ifdef BRINDLEWICK_STARTUP_PROBE
    startupProbe();
#endif
    return app.exec();
}
