#include "TfrmMain.h"
#include "ui_TfrmMain.h"

#include "EditBoxText.h"
#include "platform/AnsiText.h"
#include "platform/MessageBox.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>


namespace EditBoxText {

void replaceSelection(QLineEdit *box, const QString &text)
{
    const bool selected = box->hasSelectedText();
    const int start = selected ? box->selectionStart() : box->cursorPosition();
    const int length = selected ? box->selectionLength() : 0;
    // What the box's validator would make of the text, so the caret lands right.
    const QString inserted = AnsiText::toBoxText(text);
    QString whole = box->text();
    whole.replace(start, length, inserted);
    // setText forgets the box's undo history: the replaced text is gone for good.
    box->setText(whole);
    box->setCursorPosition(start + int(inserted.size()));
}

void askOverSelection(QWidget *parent, QLineEdit *box, const QString &question, const QString &caption)
{
    if (!box->hasSelectedText())
        return;
    const int end = box->selectionStart() + box->selectionLength();
    if (MessageBox::show(parent, question, caption, MessageBox::Question) == MessageBox::No)
        box->setCursorPosition(end);
}

}

namespace {

bool clipboardHoldsText()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}

// The enabling rules, one for each group of items.
void applyPasteRule(Ui::TfrmMain *ui)
{
    ui->mnuEditPaste->setEnabled(clipboardHoldsText());
}

void applySelectionRule(Ui::TfrmMain *ui, const QLineEdit *box)
{
    const bool selected = box->hasSelectedText();
    ui->mnuEditCut->setEnabled(selected);
    ui->mnuEditCopy->setEnabled(selected);
    ui->mnuEditDelete->setEnabled(selected);
}

void applyUndoRule(Ui::TfrmMain *ui, const QLineEdit *box)
{
    ui->mnuEditUndo->setEnabled(box->isUndoAvailable());
}

void applySelectAllRule(Ui::TfrmMain *ui, const QLineEdit *box)
{
    ui->mnuEditSelectAll->setEnabled(!box->text().isEmpty());
}

}

// --- menu state --------------------------------------------------------------
// Each moment refreshes its own set of items; with no box being edited only
// Paste follows (its rule needs no box) and the others keep their states.

void TfrmMain::FormControlActivate()
{
    applyPasteRule(ui);
    QLineEdit *box = activeEditBox();
    if (!box)
        return;
    applySelectionRule(ui, box);
    applyUndoRule(ui, box);
    applySelectAllRule(ui, box);
    // The window's focus child: it holds the keyboard whenever the window is
    // active, and already while the window is being activated.
    ui->mnuToolsInsertImage->setEnabled(box == ui->txtHeader);
}

void TfrmMain::refreshEditItemsOnChange()
{
    applyPasteRule(ui);
    QLineEdit *box = activeEditBox();
    if (!box)
        return;
    applySelectionRule(ui, box);
    applyUndoRule(ui, box);
    applySelectAllRule(ui, box);
}

void TfrmMain::mnuEditClick()
{
    try {
        applyPasteRule(ui);
        if (QLineEdit *box = activeEditBox()) {
            applySelectionRule(ui, box);
            applyUndoRule(ui, box);
        }
    } catch (...) {
        // The items keep what was set before the failure; the menu still opens.
        MessageBox::error(this, QStringLiteral("Error with configuration of edit menu!"),
                          QStringLiteral("Error: Edit menu configuration."));
    }
}

// --- commands ----------------------------------------------------------------

void TfrmMain::mnuEditUndoClick()
{
    QLineEdit *box = activeEditBox();
    if (box && box->isUndoAvailable())
        box->undo();
}

void TfrmMain::mnuEditCutClick()
{
    QLineEdit *box = activeEditBox();
    if (box && box->hasSelectedText())
        box->cut();
}

void TfrmMain::mnuEditCopyClick()
{
    QLineEdit *box = activeEditBox();
    if (box && box->hasSelectedText())
        box->copy();
}

void TfrmMain::mnuEditPasteClick()
{
    QLineEdit *box = activeEditBox();
    if (!box)
        return;
    EditBoxText::askOverSelection(this, box, QStringLiteral("Paste over the current selection?"),
                                  QStringLiteral("Warning: Paste over selection?"));
    box->paste();
}

void TfrmMain::mnuEditDeleteClick()
{
    QLineEdit *box = activeEditBox();
    if (box && box->hasSelectedText())
        EditBoxText::replaceSelection(box, QString());
}

void TfrmMain::mnuEditSelectAllClick()
{
    if (QLineEdit *box = activeEditBox())
        box->selectAll();
}
