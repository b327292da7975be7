#pragma once
#include <QList>
#include <QString>

class QWidget;

// The program's modal message boxes. The buttons, icon and default button
// follow from the kind. Tests queue answers ahead of time; without a queued
// answer the real box is shown.
namespace MessageBox {

enum Answer { Ok, Yes, No, Cancel };

enum Kind {
    Error,        // OK, stop icon
    Question,     // Yes and No, question icon, No is the default
    CloseQuestion // Yes, No and Cancel, question icon, Cancel is the default
};

struct Shown {
    QString text;
    QString caption;
    Kind kind;
};

Answer show(QWidget *parent, const QString &text, const QString &caption, Kind kind);
inline void error(QWidget *parent, const QString &text, const QString &caption)
{
    show(parent, text, caption, Error);
}

// Test seams.
void setNextAnswer(Answer answer);
QList<Shown> &shown();            // every box asked for, oldest first
void reset();                     // forget queued answers and shown boxes
}
