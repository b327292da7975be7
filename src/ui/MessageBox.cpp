/*
 * Shows modal Qt message boxes built from a Kind, and keeps two process-wide test seams: every
 * request is appended to shown(), and a queued answer, when there is one, is returned instead of
 * showing the box.
 */
#include "MessageBox.h"

#include <QMessageBox>
#include <QQueue>

namespace MessageBox {

static QQueue<Answer> &queued()
{
    static QQueue<Answer> answers;
    return answers;
}

QList<Shown> &shown()
{
    static QList<Shown> boxes;
    return boxes;
}

void setNextAnswer(Answer answer)
{
    queued().enqueue(answer);
}

void reset()
{
    queued().clear();
    shown().clear();
}

static Answer fromButton(int button)
{
    switch (button) {
    case QMessageBox::Yes: return Yes;
    case QMessageBox::No: return No;
    case QMessageBox::Cancel: return Cancel;
    default: return Ok;
    }
}

Answer show(QWidget *parent, const QString &text, const QString &caption, Kind kind)
{
    // Appended before the queue check, so boxes answered from the queue are recorded as well.
    shown().append({text, caption, kind});
    if (!queued().isEmpty())
        return queued().dequeue();

    QMessageBox box(parent);
    box.setWindowTitle(caption);
    box.setText(text);
    // Plain text, so any angle brackets in the message show as written.
    box.setTextFormat(Qt::PlainText);
    switch (kind) {
    case Error:
        box.setIcon(QMessageBox::Critical);
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
        // The escape button gives the answer when the box is closed with Esc or by the window's
        // close button.
        box.setEscapeButton(QMessageBox::Ok);
        break;
    case Question:
        box.setIcon(QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
        break;
    case CloseQuestion:
        box.setIcon(QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    }
    return fromButton(box.exec());
}

}
