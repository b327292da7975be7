// Start-up and close of the entry window.
#include "app/Settings.h"
#include "editor/TfrmMain.h"
#include "files/PedigreeFile.h"
#include "platform/AppLocations.h"
#include "platform/MessageBox.h"
#include "platform/NamedLock.h"
#include "ui_TfrmMain.h"

#include <QAction>
#include <QApplication>

void TfrmMain::FormCreate()
{
    // The status bar hint handler is ShowStatusHint, reached through event().
    NamedLock::hold(QStringLiteral("Brindlewick4"));
}

void TfrmMain::FormShow()
{
    loadingGuard = true;
    helpPagePath = AppLocations::helpPagePath(QCoreApplication::applicationDirPath());
    LoadSettings();
    const QString argument = property("startupArgument").toString();
    if (argument.isEmpty()) {
        NewPedigree();
    } else if (OpenPedigree(argument) == -1 && currentPedigreeName.isEmpty()) {
        // A file that is there but cannot be read: say so, and start afresh
        // rather than leave the window without a pedigree.
        reportOpenFailure(this);
        NewPedigree();
    }
    loadingGuard = false;
}

bool TfrmMain::FormCloseQuery()
{
    if (isModified()) {
        const QString text = QStringLiteral("The pedigree \"") + currentPedigreeName
            + QStringLiteral("\" has unsaved changes.\n\nDo you want to save them before closing?\n\n"
                             "More Information:\n\nClick \"Yes\" to save the pedigree file.\n"
                             "Click \"No\" to close without saving.\nClick \"Cancel\" to return to the program.");
        switch (MessageBox::show(this, text, QStringLiteral("Notice: The file has unsaved changes."),
                                 MessageBox::CloseQuestion)) {
        case MessageBox::Yes:
            ui->mnuFileSave->trigger();
            // Closing after a save that did not happen would lose the work.
            if (isModified())
                return false;
            break;
        case MessageBox::No:
            break;
        default:
            return false;
        }
    }
    try {
        SaveSettings();
    } catch (const std::exception &error) {
        MessageBox::error(this, QString::fromLocal8Bit(error.what()), applicationTitle());
    }
    return true;
}
