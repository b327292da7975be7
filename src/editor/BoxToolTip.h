#pragma once
#include <QString>

class QLineEdit;

// A box's tooltip: its whole text as typed when it does not fit the box,
// then, when a tool has marked the box, a line break and the tool's note.
// Empty when there is nothing to add to what the box shows.
QString boxToolTip(const QLineEdit *box, const QString &note);
// Whether the box's whole text fits the width it shows text in.
bool boxTextFits(const QLineEdit *box);
