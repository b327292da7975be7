#pragma once
#include "platform/FileResult.h"

#include <QString>
#include <functional>

class EditorInterface;

// Export As HTML and the fast-export preference, on any editor.
class ExportCommands
{
public:
    // The File menu's Save, run before a fast export of a changed pedigree;
    // it reports its own failure.
    using Save = std::function<bool()>;

    ExportCommands(EditorInterface &editor, Save save);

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

    EditorInterface &m_editor;
    Save m_save;
};
