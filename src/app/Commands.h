#pragma once
#include "about/HelpCommands.h"
#include "analysis/AnalysisCommands.h"
#include "app/Settings.h"
#include "export/ExportCommands.h"
#include "files/FileCommands.h"
#include "library/LibraryCommands.h"
#include "print/PrintCommands.h"
#include "ui/MenuItems.h"

class Document;
class EditorInterface;
class Preferences;
class AboutDialog;

// The command objects of the program for one Document, and the table of the
// menu items they answer. The window answers its own items (Edit,
// Generations, the markup tools); the program binds both tables once.
class Commands
{
public:
    // about may be empty (no window, no About box).
    Commands(Document &document, Preferences &preferences, EditorInterface &editor, HelpCommands::AboutBox about,
             const QString &settingsPath = settingsFilePath());

    FileCommands &files() { return m_files; }
    ExportCommands &exporting() { return m_export; }
    PrintCommands &printing() { return m_print; }
    HelpCommands &help() { return m_help; }
    SettingsCommands &settings() { return m_settings; }
    AnalysisCommands &analysis() { return m_analysis; }
    LibraryCommands &library() { return m_library; }

    // Each menu item of the commands with what its click runs. A new
    // command's item gets one line here.
    QList<MenuItems::Binding> menuBindings();

private:
    // What the analysis needs of the file commands.
    AnalysisCommands::PedigreeFiles analysisFiles();

    FileCommands m_files;
    LibraryCommands m_library;
    ExportCommands m_export;
    PrintCommands m_print;
    HelpCommands m_help;
    AnalysisCommands m_analysis;
    SettingsCommands m_settings;
};
