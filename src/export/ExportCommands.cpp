#include "ExportCommands.h"

#include "PedigreePage.h"
#include "core/Document.h"
#include "core/EditorInterface.h"
#include "platform/PathParts.h"
#include "ui/FileDialog.h"
#include "ui/MessageBox.h"

static const QString kFastExport = QStringLiteral("mnuPreferencesUseFastExport");

ExportCommands::ExportCommands(EditorInterface &editor) : m_editor(editor) {}

int ExportCommands::ExportPedigreeHtml(const QString &path)
{
    // The page never replaces the pedigree's own file (a ".html" pedigree
    // under fast export, or that file chosen in the dialog, links followed).
    const Document &document = m_editor.document();
    if (document.hasFile() && PathParts::sameFile(path, document.filePath()))
        return -1;
    return PedigreePage::write(m_editor.record(), path).ok ? 1 : -1;
}

void ExportCommands::showExportError()
{
    MessageBox::error(m_editor.dialogParent(),
                      QStringLiteral("Error while exporting the pedigree.\n\nIf the export file already exists, check "
                                     "to make sure the read\nonly attribute of the file is not set to read only, then "
                                     "try again."),
                      QStringLiteral("Error: Cannot export pedigree!"));
}

void ExportCommands::mnuFileExportAsHTMLClick()
{
    const Document &document = m_editor.document();
    const QString exportName = PathParts::changeExtension(document.name(), QStringLiteral(".html"));

    // Fast export: a pedigree with a file of its own gets its page beside it,
    // saved first when it has changes (File > Save does that, and reports).
    if (m_editor.isMenuItemChecked(kFastExport) && document.hasFile()) {
        if (document.isModified())
            m_editor.triggerMenuItem(QStringLiteral("mnuFileSave"));
        if (ExportPedigreeHtml(document.folder() + exportName) == -1)
            showExportError();
        return;
    }

    const QString target = FileDialog::getSaveFileName(m_editor.dialogParent(),
                                                       QStringLiteral("Exporting Pedigree - Brindlewick"),
                                                       QStringLiteral("HTML Files (*.html)|*.html"),
                                                       QStringLiteral(".html"), exportName,
                                                       m_editor.document().folder());
    if (target.isEmpty())
        return;
    if (ExportPedigreeHtml(target) == -1)
        showExportError();
}

void ExportCommands::mnuPreferencesUseFastExportClick()
{
    m_editor.setMenuItemChecked(kFastExport, !m_editor.isMenuItemChecked(kFastExport));
    Document &document = m_editor.document();
    if (!document.loadingGuard())
        document.setSettingsChanged(true);
}
