/*
 * Writes the main window's record through PedigreePage; no window gives -1.
 */
#include "PedigreeExport.h"

#include "PedigreePage.h"
#include "editor/TfrmMain.h"

int ExportPedigreeHtml(const QString &path)
{
    if (!frmMain)
        return -1;
    return PedigreePage::write(frmMain->record(), path);
}
