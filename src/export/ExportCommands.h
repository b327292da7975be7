#pragma once
#include <QString>

#include <functional>

class Document;
class EditorInterface;
class Preferences;

// Export As HTML and the fast-export preference.
class ExportCommands
{
public:
    // save: File > Save, which fast export runs first on a changed pedigree.
    ExportCommands(Document &document, Preferences &preferences, EditorInterface &editor,
                   std::function<void()> save);

    // Writes the editor's pedigree as an HTML page to path; 1 or -1 (an
    // existing file is then left as it was). The pedigree's own file is
    // never written over: -1.
    int ExportPedigreeHtml(const QString &path);

    void mnuFileExportAsHTMLClick();
    void mnuPreferencesUseFastExportClick();

private:
    void showExportError();

    Document &m_document;
    Preferences &m_preferences;
    EditorInterface &m_editor;
    std::function<void()> m_save;
};
