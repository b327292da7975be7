#include "ExportCommands.h"

#include "PedigreePage.h"
#include "core/Document.h"
#include "core/EditorInterface.h"
#include "core/Preferences.h"
#include "platform/PathParts.h"
#include "ui/FileDialog.h"
#include "ui/MessageBox.h"

#include <utility>

ExportCommands::ExportCommands(Document &document, Preferences &preferences, EditorInterface &editor, Save save)
    : m_document(document), m_preferences(preferences), m_editor(editor), m_save(std::move(save))
{
}

FileResult ExportCommands::writePage(const QString &path)
{
    // The page never replaces the pedigree's own file (a ".html" pedigree
    // under fast export, or that file chosen in the dialog, links followed).
    const Document &document = m_document;
    if (document.hasFile() && PathParts::sameFile(path, document.filePath()))
        return FileResult::writeFailed(
            QStringLiteral("It is the open pedigree's own file, which a page never replaces."));
    return PedigreePage::write(m_document.pedigree(), path, m_document.pedigree().details());
}

void ExportCommands::writePageOrReport(const QString &path)
{
    const FileResult written = writePage(path);
    if (written.ok())
        return;
    MessageBox::error(m_editor.dialogParent(),
                      QStringLiteral("Error while exporting the pedigree.\n\nIf the export file already exists, check "
                                     "to make sure the read\nonly attribute of the file is not set to read only, then "
                                     "try again."),
                      QStringLiteral("Error: Cannot export pedigree!"));
    m_document.showHint(written.hint(QStringLiteral("Not exported")));
}

void ExportCommands::exportPage()
{
    const Document &document = m_document;
    const QString exportName = PathParts::changeExtension(document.name(), QStringLiteral(".html"));

    // Fast export: a pedigree with a file of its own gets its page beside it,
    // saved first when it has changes (File > Save does that, and reports);
    // the page is written whether that save worked or not.
    if (m_preferences.fastExport() && document.hasFile()) {
        if (document.isModified())
            m_save();
        writePageOrReport(document.folder() + exportName);
        return;
    }

    const QString target = FileDialog::getSaveFileName(m_editor.dialogParent(),
                                                       QStringLiteral("Exporting Pedigree - Brindlewick"),
                                                       QStringLiteral("HTML Files (*.html)|*.html"),
                                                       QStringLiteral(".html"), exportName,
                                                       m_document.folder());
    if (target.isEmpty())
        return;
    writePageOrReport(target);
}

void ExportCommands::toggleFastExport()
{
    m_preferences.setFastExport(!m_preferences.fastExport());
}
