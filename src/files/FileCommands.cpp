#include "editor/TfrmMain.h"
#include "ui_TfrmMain.h"
#include "files/PedigreeFile.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/PathParts.h"

#include <QLineEdit>

void TfrmMain::mnuFileNewClick()
{
    if (isModified()) {
        const QString text = QStringLiteral("The current pedigree (listed below) has unsaved changes.\n\nCurrent Pedigree: ")
                             + currentPedigreeName + QStringLiteral("\n\nStart a new pedigree anyway?");
        if (MessageBox::show(this, text, QStringLiteral("Start new pedigree?"), MessageBox::Question) != MessageBox::Yes)
            return;
    }
    NewPedigree();
    ui->txtHeader->setFocus(Qt::OtherFocusReason);
}

static const QString kPedFilter = QStringLiteral("PED Files (*.ped)|*.ped");
static const QString kPedExtension = QStringLiteral(".ped");

void TfrmMain::mnuFileOpenClick()
{
    if (isModified()) {
        const QString text = QStringLiteral("The current pedigree (listed below) has unsaved changes.\n\nCurrent Pedigree: ")
                             + currentPedigreeName + QStringLiteral("\n\nOpen a saved pedigree anyway?");
        if (MessageBox::show(this, text, QStringLiteral("Open saved pedigree?"), MessageBox::Question) != MessageBox::Yes)
            return;
    }
    const QString path = FileDialog::getOpenFileName(this, QStringLiteral("Opening a Saved Pedigree - Brindlewick"),
                                                     kPedFilter, kPedExtension, QString());
    // Only ".ped" exactly, letter case included; anything else is ignored.
    if (path.isEmpty() || PathParts::extension(path) != kPedExtension)
        return;
    if (OpenPedigree(path) == -1)
        reportOpenFailure(this);
}

void TfrmMain::mnuFileSaveClick()
{
    // A pedigree without a file asks where to save it.
    if (currentPedigreePath.isEmpty()) {
        ui->mnuFileSaveAs->trigger();
        return;
    }
    if (SavePedigree(currentPedigreePath + currentPedigreeName) == -1)
        reportSaveFailure(this);
}

void TfrmMain::mnuFileSaveAsClick()
{
    const QString path = FileDialog::getSaveFileName(this, QStringLiteral("Saving Pedigree As - Brindlewick"), kPedFilter,
                                                     kPedExtension,
                                                     PathParts::changeExtension(currentPedigreeName, kPedExtension));
    if (path.isEmpty())
        return;
    if (SavePedigree(path) == -1)
        reportSaveFailure(this);
}

void TfrmMain::mnuFileExitClick()
{
    close();
}
