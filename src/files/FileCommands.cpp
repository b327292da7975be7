#include "editor/TfrmMain.h"
#include "ui_TfrmMain.h"
#include "files/PedigreeFile.h"
#include "platform/MessageBox.h"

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

// Open, Save and Save As: to be built with the pedigree file format.
void TfrmMain::mnuFileOpenClick() {}
void TfrmMain::mnuFileSaveClick() {}
void TfrmMain::mnuFileSaveAsClick() {}

void TfrmMain::mnuFileExitClick()
{
    close();
}
