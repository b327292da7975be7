#pragma once
#include "platform/FileResult.h"

#include <QString>
#include <functional>

class Document;
class EditorInterface;
class Preferences;

// Export As HTML and the fast-export preference.
class ExportCommands
{
public:
    // The File menu's Save, run before a fast export of a changed pedigree;
    // it reports its own failure.
    using Save = std::function<bool()>;

    ExportCommands(Document &document, Preferences &preferences, EditorInterface &editor, Save save);

    // Writes the editor's pedigree as an HTML page to path (on failure an
    // existing file is left as it was). The pedigree's own file is never
    // written over.
    FileResult writePage(const QString &path);

    // Export As HTML: beside the pedigree's file under fast export, else
    // where the save dialog says.
    void exportPage();
    void toggleFastExport();

private:
    void writePageOrReport(const QString &path);

    Document &m_document;
    Preferences &m_preferences;
    EditorInterface &m_editor;
    Save m_save;
};
