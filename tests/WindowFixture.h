#pragma once
// The whole program for one test (the composition root, as main() builds
// it), its window shown on the offscreen platform. Widgets and menu items
// are found by objectName, as users' tools find them.
#include "Named.h"

#include "app/Program.h"
#include "core/Document.h"
#include "core/PedigreeRecord.h"
#include "ui/DesktopOpener.h"
#include "ui/FileDialog.h"
#include "ui/MessageBox.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <memory>

struct WindowFixture {
    std::unique_ptr<Program> program;
    MainWindow *window = nullptr;

    // startupArgument plays the first command-line argument; startupAnswers
    // answer the boxes that start-up itself may show.
    explicit WindowFixture(const QString &startupArgument = QString(),
                           const QList<MessageBox::Answer> &startupAnswers = {})
    {
        MessageBox::reset();
        FileDialog::reset();
        for (MessageBox::Answer answer : startupAnswers)
            MessageBox::setNextAnswer(answer);
        program = std::make_unique<Program>(startupArgument);
        window = &program->window();
        program->show();
        QApplication::setActiveWindow(window);
        (void)QTest::qWaitForWindowActive(window);
    }
    ~WindowFixture()
    {
        // Leave without questions or settings writes.
        document().setModified(false);
        document().setSettingsChanged(false);
        window->hide();
    }

    MainWindow *operator->() const { return window; }
    Document &document() const { return program->document(); }
    QLineEdit *box(const QString &name) const { return window->slotBox(name); }
    QAction *action(const QString &objectName) const { return named<QAction>(window, objectName); }
    template <class T = QWidget>
    T *widget(const QString &objectName) const { return named<T>(window, objectName); }
    // Status panel 0 ("Modified" / "Not Modified") and panel 1 (hints).
    QLabel *panel(int index) const { return widget<QLabel>(QStringLiteral("sbMainPanel%1").arg(index)); }
    QString modifiedState() const { return panel(0)->text(); }
    int generationCount() const { return window->generationCount(); }
    // Types into a box the way a user does: focus it, then key presses.
    void typeInto(const QString &name, const QString &text) const
    {
        QLineEdit *edit = box(name);
        edit->setFocus();
        QTest::keyClicks(edit, text);
    }
    // Sends a key to whatever holds the focus in the window.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
        QTest::keyClick(target, key, modifiers);
    }
    // Points the program's library at folder and waits for its run. Start-up
    // chooses the library's folder once the window is idle; a folder set
    // before that would be replaced, so this waits for it first.
    [[nodiscard]] bool useLibrary(const QString &folder, int timeoutMs = 30000) const
    {
        LibraryCommands &commands = program->commands().library();
        if (!QTest::qWaitFor([&] { return commands.hasStarted(); }, timeoutMs))
            return false;
        QSignalSpy ready(&commands.library(), &Library::ready);
        commands.library().setFolder(folder);
        return QTest::qWaitFor([&] { return !ready.isEmpty(); }, timeoutMs);
    }
};
