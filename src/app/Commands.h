#pragma once
#include "about/HelpCommands.h"
#include "analysis/AnalysisCommands.h"
#include "app/Settings.h"
#include "export/ExportCommands.h"
#include "files/FileCommands.h"
#include "print/PrintCommands.h"

class EditorInterface;
class TfrmAbout;

// The command objects of the program, for one editor, and the table that
// binds each menu item (by objectName) to its command. The window's own
// items (Edit, Generations, Tools) are bound by the window itself.
class Commands
{
public:
    // about may be empty (a window-free editor has no About box).
    Commands(EditorInterface &editor, HelpCommands::AboutBox about, const QString &settingsPath = settingsFilePath());

    FileCommands &files() { return m_files; }
    ExportCommands &exporting() { return m_export; }
    PrintCommands &printing() { return m_print; }
    HelpCommands &help() { return m_help; }
    SettingsCommands &settings() { return m_settings; }
    AnalysisCommands &analysis() { return m_analysis; }

private:
    void bindMenuItems(EditorInterface &editor);
    // What the analysis needs of the file commands.
    AnalysisCommands::PedigreeFiles analysisFiles();

    FileCommands m_files;
    ExportCommands m_export;
    PrintCommands m_print;
    HelpCommands m_help;
    // The analysis before the settings, which keep its breeding rules.
    AnalysisCommands m_analysis;
    SettingsCommands m_settings;
};
