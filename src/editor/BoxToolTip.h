#pragma once
#include <QString>
#include <QStringList>

class QLineEdit;

// A box's tooltip: its whole text as typed when it does not fit the box or
// when its dog's facts follow, then those facts' lines, then, when a tool has
// marked the box, the tool's note; a line each. Empty when there is nothing
// to add to what the box shows.
QString boxToolTip(const QLineEdit *box, const QStringList &facts, const QString &note);
// Whether the box's whole text fits the width it shows text in.
bool boxTextFits(const QLineEdit *box);
