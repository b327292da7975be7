#pragma once
// A fresh entry window for one test, shown on the offscreen platform.
#include "editor/TfrmMain.h"
#include "platform/DesktopOpener.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "ui_TfrmMain.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <memory>

struct WindowFixture {
    std::unique_ptr<TfrmMain> window;

    // startupArgument plays the first command-line argument; startupAnswers
    // answer the boxes that start-up itself may show.
    explicit WindowFixture(const QString &startupArgument = QString(),
                           const QList<MessageBox::Answer> &startupAnswers = {})
    {
        MessageBox::reset();
        FileDialog::reset();
        for (MessageBox::Answer answer : startupAnswers)
            MessageBox::setNextAnswer(answer);
        window = std::make_unique<TfrmMain>();
        window->setProperty("startupArgument", startupArgument);
        window->show();
        QApplication::setActiveWindow(window.get());
        (void)QTest::qWaitForWindowActive(window.get());
    }
    ~WindowFixture()
    {
        // Leave without questions or settings writes.
        window->setModifiedState(QStringLiteral("Not Modified"));
        window->settingsChanged = 0;
        window->hide();
    }

    TfrmMain *operator->() const { return window.get(); }
    QLineEdit *box(const QString &name) const { return window->slotBox(name); }
    Ui::TfrmMain *ui() const { return window->ui; }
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
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
        QTest::keyClick(target, key, modifiers);
    }
};
