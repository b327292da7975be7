/*
 * Implements the main window's Export As HTML command and its fast-export menu toggle. With fast
 * export on and a pedigree that has its own folder, a changed pedigree is saved first and the page
 * goes into that folder under the pedigree's name with a .html extension. Otherwise a save dialog
 * picks the target. exportTo refuses the pedigree's own file and reports any failure in one error
 * box.
 */
#include "editor/TfrmMain.h"
#include "ui_TfrmMain.h"

#include "export/PedigreeExport.h"
#include "files/PedigreeFile.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/PathParts.h"

#include <QAction>

namespace {

void showExportError(QWidget *parent)
{
    MessageBox::error(parent,
                      QStringLiteral("Error while exporting the pedigree.\n\nIf the export file already exists, check "
                                     "to make sure the read\nonly attribute of the file is not set to read only, then "
                                     "try again."),
                      QStringLiteral("Error: Cannot export pedigree!"));
}

}

void TfrmMain::mnuFileExportAsHTMLClick()
{
    const QString exportName = PathParts::changeExtension(currentPedigreeName, QStringLiteral(".html"));

    // Fast export: a pedigree with a file of its own gets its page beside it.
    if (ui->mnuPreferencesUseFastExport->isChecked() && !currentPedigreePath.isEmpty()) {
        // A failed save is reported, but the export still goes ahead.
        if (isModified() && SavePedigree(currentPedigreePath + currentPedigreeName) == -1)
            reportSaveFailure(this);
        exportTo(currentPedigreePath + exportName);
        return;
    }

    const QString target = FileDialog::getSaveFileName(this, QStringLiteral("Exporting Pedigree - Brindlewick"),
                                                       QStringLiteral("HTML Files (*.html)|*.html"),
                                                       QStringLiteral(".html"), exportName);
    // An empty target from the dialog ends the command with no message.
    if (target.isEmpty())
        return;
    exportTo(target);
}

void TfrmMain::exportTo(const QString &target)
{
    // The page never replaces the pedigree's own file (a ".html" pedigree
    // under fast export, or that file chosen in the dialog).
    const bool ontoPedigree = !currentPedigreePath.isEmpty()
                              && PathParts::sameFile(target, currentPedigreePath + currentPedigreeName);
    if (ontoPedigree || ExportPedigreeHtml(target) == -1)
        showExportError(this);
}

void TfrmMain::mnuPreferencesUseFastExportClick()
{
    ui->mnuPreferencesUseFastExport->setChecked(!ui->mnuPreferencesUseFastExport->isChecked());
    // The settings are flagged for saving only while loadingGuard is clear.
    if (!loadingGuard)
        settingsChanged = 1;
}
