#pragma once
#include <QString>

class EditorInterface;

// Export As HTML and the fast-export preference, on any editor.
class ExportCommands
{
public:
    explicit ExportCommands(EditorInterface &editor);

    // Writes the editor's pedigree as an HTML page to path; 1 or -1 (an
    // existing file is then left as it was). The pedigree's own file is
    // never written over: -1.
    int ExportPedigreeHtml(const QString &path);

    void mnuFileExportAsHTMLClick();
    void mnuPreferencesUseFastExportClick();

private:
    void showExportError();

    EditorInterface &m_editor;
};
