#include "MainWindow.h"
#include "ui_MainWindow.h"

#include "EditBoxText.h"
#include "core/Document.h"
#include "platform/AnsiText.h"
#include "ui/MessageBox.h"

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
void applyPasteRule(Ui::MainWindow *form)
{
    form->mnuEditPaste->setEnabled(clipboardHoldsText());
}

void applySelectionRule(Ui::MainWindow *form, const QLineEdit *box)
{
    const bool selected = box->hasSelectedText();
    form->mnuEditCut->setEnabled(selected);
    form->mnuEditCopy->setEnabled(selected);
    form->mnuEditDelete->setEnabled(selected);
}

// The box's own last change, or a command's change of many boxes that the
// document can take back whole.
void applyUndoRule(Ui::MainWindow *form, const QLineEdit *box, const Document &document)
{
    form->mnuEditUndo->setEnabled(box->isUndoAvailable() || document.canUndoChange());
}

void applySelectAllRule(Ui::MainWindow *form, const QLineEdit *box)
{
    form->mnuEditSelectAll->setEnabled(!box->text().isEmpty());
}

}

// --- menu state --------------------------------------------------------------
// Each moment refreshes its own set of items; with no box being edited only
// Paste follows (its rule needs no box) and the others keep their states.

void MainWindow::refreshOnActivation()
{
    applyPasteRule(m_ui.get());
    QLineEdit *box = activeEditBox();
    if (!box)
        return;
    applySelectionRule(m_ui.get(), box);
    applyUndoRule(m_ui.get(), box, m_document);
    applySelectAllRule(m_ui.get(), box);
    // The window's focus child: it holds the keyboard whenever the window is
    // active, and already while the window is being activated.
    m_ui->mnuToolsInsertImage->setEnabled(box == m_ui->txtHeader);
}

void MainWindow::refreshEditItemsOnChange()
{
    applyPasteRule(m_ui.get());
    QLineEdit *box = activeEditBox();
    if (!box)
        return;
    applySelectionRule(m_ui.get(), box);
    applyUndoRule(m_ui.get(), box, m_document);
    applySelectAllRule(m_ui.get(), box);
}

void MainWindow::refreshUndoItem()
{
    if (QLineEdit *box = activeEditBox())
        applyUndoRule(m_ui.get(), box, m_document);
}

void MainWindow::refreshEditItems()
{
    applyPasteRule(m_ui.get());
    if (QLineEdit *box = activeEditBox()) {
        applySelectionRule(m_ui.get(), box);
        applyUndoRule(m_ui.get(), box, m_document);
    }
}

// --- commands ----------------------------------------------------------------

void MainWindow::undo()
{
    QLineEdit *box = activeEditBox();
    if (!box)
        return;
    // Right after Fill Ancestors, before any other change, the fill goes back whole.
    if (m_document.canUndoChange())
        m_document.undoChange();
    else if (box->isUndoAvailable())
        box->undo();
}

void MainWindow::cut()
{
    QLineEdit *box = activeEditBox();
    if (box && box->hasSelectedText())
        box->cut();
}

void MainWindow::copy()
{
    QLineEdit *box = activeEditBox();
    if (box && box->hasSelectedText())
        box->copy();
}

void MainWindow::paste()
{
    QLineEdit *box = activeEditBox();
    if (!box)
        return;
    EditBoxText::askOverSelection(this, box, QStringLiteral("Paste over the current selection?"),
                                  QStringLiteral("Warning: Paste over selection?"));
    box->paste();
}

void MainWindow::deleteSelection()
{
    QLineEdit *box = activeEditBox();
    if (box && box->hasSelectedText())
        EditBoxText::replaceSelection(box, QString());
}

void MainWindow::selectAll()
{
    if (QLineEdit *box = activeEditBox())
        box->selectAll();
}
