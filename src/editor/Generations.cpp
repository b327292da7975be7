/*
 * Handles the Generations menu: chooseGenerations passes a valid count to the pedigree, whose
 * generationsSet signal reaches showGenerations. That function lays a notice over the columns out
 * of use, checks the matching menu item and enables or disables each built box by its generation.
 */
#include "MainWindow.h"
#include "core/Document.h"
#include "core/PedigreeRecord.h"
#include "ui_MainWindow.h"

#include "ui/MessageBox.h"

#include <QLineEdit>

void MainWindow::chooseGenerations(int count)
{
    if (Slots::isGenerationCount(count)) {
        m_document.pedigree().setGenerations(count);
        return;
    }
    // The header takes the focus before the error appears, except while a document is loading.
    if (!m_document.isLoading())
        focusHeader();
    MessageBox::error(this, QStringLiteral("There was an error while changing generations. Please try again!"),
                      QStringLiteral("Error: Changing Generations!"));
    // On an invalid count the pedigree is left as it was, and only the error and this note follow.
    m_document.notePreferenceChosen();
}

void MainWindow::showGenerations(int count)
{
    if (!m_document.isLoading())
        focusHeader();

    // The notice covers the columns out of use, on either side.
    auto showNotice = [this](int left, int width, const QString &text) {
        m_ui->grpDisabled->setEnabled(true);
        m_ui->grpDisabled->setVisible(true);
        m_ui->grpDisabled->setGeometry(left, m_ui->grpDisabled->y(), width, m_ui->grpDisabled->height());
        m_ui->lblDisabled->setText(text);
        m_ui->grpDisabled->setAccessibleDescription(text);
    };

    switch (count) {
    case 3:
        // The notice's left edge and width: 352 and 206 for three generations, 458 and 100 for
        // four; both end at x 558.
        showNotice(352, 206, QStringLiteral("This pedigree has three generations. Click the menu \"Generations\" and "
                                            "select a generation or press Ctrl + 4 or Ctrl + 5 if needed."));
        break;
    case 4:
        showNotice(458, 100, QStringLiteral("This pedigree has four generations. Click the menu \"Generations\" and "
                                            "select a generation or press Ctrl + 3 or Ctrl + 5 if needed."));
        break;
    // Five generations, or any other count, hides the notice.
    default:
        m_ui->grpDisabled->setEnabled(false);
        m_ui->grpDisabled->setVisible(false);
        break;
    }
    m_ui->mnuGenerationsThree->setChecked(count == 3);
    m_ui->mnuGenerationsFour->setChecked(count == 4);
    m_ui->mnuGenerationsFive->setChecked(count == 5);
    // Only boxes already built are set here; a Dam side built later is set by buildSide with the
    // pedigree's count.
    for (const SlotId &slot : SlotId::all())
        if (QLineEdit *box = builtBox(slot))
            enableForGenerations(box, slot, count);
}

// The columns beyond the count are out of use; the first three always count.
void MainWindow::enableForGenerations(QLineEdit *box, const SlotId &slot, int count)
{
    // Generation 4 with a count of 3 gives false, so the box is disabled, while a count of 5
    // enables it; generations 1 to 3 stay enabled even when the count is 0.
    box->setEnabled(slot.generation() <= 3 || slot.generation() <= count);
}
