// The smallest Qt Widgets program of the same kind: one main window with a
// menu bar and a status bar. The start-up benchmark measures it beside ours.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit"));
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    window.resize(574, 540);
    window.show();
    return app.exec();
}
