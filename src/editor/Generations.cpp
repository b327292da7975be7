#include "TfrmMain.h"
#include "core/Document.h"
#include "core/PedigreeRecord.h"
#include "ui_TfrmMain.h"

#include "ui/MessageBox.h"

#include <QLineEdit>

void TfrmMain::SetGenerations(int count)
{
    if (!m_document.loadingGuard())
        focusHeader();

    auto enableColumn = [this](int generation, bool enabled) {
        for (const SlotId::Side side : {SlotId::Side::Sire, SlotId::Side::Dam})
            for (int i = 1; i <= Slots::slotsInGeneration(generation); ++i)
                slotBox(SlotId(side, generation, i).name())->setEnabled(enabled);
    };
    auto tick = [this](int ticked) {
        m_ui->mnuGenerationsThree->setChecked(ticked == 3);
        m_ui->mnuGenerationsFour->setChecked(ticked == 4);
        m_ui->mnuGenerationsFive->setChecked(ticked == 5);
    };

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
        showNotice(352, 206, QStringLiteral("This pedigree has three generations. Click the menu \"Generations\" and "
                                            "select a generation or press Ctrl + 4 or Ctrl + 5 if needed."));
        tick(3);
        enableColumn(4, false);
        enableColumn(5, false);
        break;
    case 4:
        showNotice(458, 100, QStringLiteral("This pedigree has four generations. Click the menu \"Generations\" and "
                                            "select a generation or press Ctrl + 3 or Ctrl + 5 if needed."));
        tick(4);
        enableColumn(4, true);
        enableColumn(5, false);
        break;
    case 5:
        m_ui->grpDisabled->setEnabled(false);
        m_ui->grpDisabled->setVisible(false);
        tick(5);
        enableColumn(4, true);
        enableColumn(5, true);
        break;
    default:
        MessageBox::error(this, QStringLiteral("There was an error while changing generations. Please try again!"),
                          QStringLiteral("Error: Changing Generations!"));
        break;
    }

    if (!m_document.loadingGuard())
        m_document.setSettingsChanged(true);
    m_document.noteContentChanged();
}

void TfrmMain::mnuGenerationsThreeClick() { SetGenerations(3); }
void TfrmMain::mnuGenerationsFourClick() { SetGenerations(4); }
void TfrmMain::mnuGenerationsFiveClick() { SetGenerations(5); }
