#pragma once
#include <QString>

class QLineEdit;
class QWidget;

// Text changes shared by the Edit commands and the markup tools.
namespace EditBoxText {

// Puts text in place of the selection (or at the caret when nothing is
// selected) so that the box's undo cannot bring the old text back; the caret
// ends after the new text with nothing selected.
void replaceSelection(QLineEdit *box, const QString &text);

// Before new text goes in over a selection: asks the question, and on No moves
// the caret behind the selection, which then stays as it is.
void askOverSelection(QWidget *parent, QLineEdit *box, const QString &question, const QString &caption);
}
