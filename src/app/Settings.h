#pragma once
#include "platform/SafeWrite.h"

#include <QString>

class AnalysisCommands;
class EditorInterface;

// The program settings file, beside the executable or in the user's
// configuration folder (AppLocations): the generation count, the fast-export
// preference, the highlighting of repeated ancestors and the breeding rules.
QString settingsFilePath();

class SettingsCommands
{
public:
    SettingsCommands(EditorInterface &editor, AnalysisCommands &analysis, QString path = settingsFilePath());

    // Applies the saved preferences through the record and the menu items,
    // as the user's choices would be.
    void LoadSettings();
    // Writes the preferences when one was changed during the run; fails with
    // "Unable to write to <path>" when the file cannot be written.
    SafeWrite::Result SaveSettings();

private:
    EditorInterface &m_editor;
    AnalysisCommands &m_analysis;
    QString m_path;
};
