#pragma once
// Answering a modal dialog that a command opens and waits on.
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>

// Answers the modal dialog of that objectName once it is the active window:
// `answer` may look at it first and sends real key presses into it. A
// dialog that never becomes active is cancelled after a while, so that the
// test fails on what it then sees instead of waiting for ever.
inline void answerDialog(const QString &objectName, const std::function<void(QDialog *)> &answer)
{
    auto *poll = new QTimer;
    QElapsedTimer waited;
    waited.start();
    QObject::connect(poll, &QTimer::timeout, poll, [=] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != objectName)
            return;
        if (!dialog->isActiveWindow() && waited.elapsed() < 20000)
            return;
        poll->deleteLater();
        if (dialog->isActiveWindow())
            answer(dialog);
        else
            dialog->reject();
    });
    poll->start(10);
}
