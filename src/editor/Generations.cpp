#include "TfrmMain.h"
#include "ui_TfrmMain.h"

#include "platform/MessageBox.h"

#include <QLineEdit>

void TfrmMain::SetGenerations(int count)
{
    if (!loadingGuard)
        focusHeaderAtEnd();

    auto enableColumn = [this](int generation, bool enabled) {
        for (const QString &side : {QStringLiteral("Sire"), QStringLiteral("Dam")})
            for (int i = 1; i <= Slots::slotsInGeneration(generation); ++i)
                slotBox(Slots::name(side, generation, i))->setEnabled(enabled);
    };
    auto tick = [this](int ticked) {
        ui->mnuGenerationsThree->setChecked(ticked == 3);
        ui->mnuGenerationsFour->setChecked(ticked == 4);
        ui->mnuGenerationsFive->setChecked(ticked == 5);
    };

    switch (count) {
    case 3:
        ui->grpDisabled->setEnabled(true);
        ui->grpDisabled->setVisible(true);
        ui->grpDisabled->setGeometry(352, ui->grpDisabled->y(), 206, ui->grpDisabled->height());
        tick(3);
        ui->lblDisabled->setText(QStringLiteral(
            "This pedigree has three generations. Click the menu \"Generations\" and select a generation "
            "or press Ctrl + 4 or Ctrl + 5 if needed."));
        enableColumn(4, false);
        enableColumn(5, false);
        break;
    case 4:
        ui->grpDisabled->setEnabled(true);
        ui->grpDisabled->setVisible(true);
        ui->grpDisabled->setGeometry(458, ui->grpDisabled->y(), 100, ui->grpDisabled->height());
        tick(4);
        ui->lblDisabled->setText(QStringLiteral(
            "This pedigree has four generations. Click the menu \"Generations\" and select a generation "
            "or press Ctrl + 3 or Ctrl + 5 if needed."));
        enableColumn(4, true);
        enableColumn(5, false);
        break;
    case 5:
        ui->grpDisabled->setEnabled(false);
        ui->grpDisabled->setVisible(false);
        tick(5);
        enableColumn(4, true);
        enableColumn(5, true);
        break;
    default:
        MessageBox::error(this, QStringLiteral("There was an error while changing generations. Please try again!"),
                          QStringLiteral("Error: Changing Generations!"));
        break;
    }

    if (!loadingGuard)
        settingsChanged = 1;
}

void TfrmMain::mnuGenerationsThreeClick() { SetGenerations(3); }
void TfrmMain::mnuGenerationsFourClick() { SetGenerations(4); }
void TfrmMain::mnuGenerationsFiveClick() { SetGenerations(5); }
