#pragma once
#include "platform/FileResult.h"

#include <QString>

class AnalysisCommands;
class EditorInterface;

// The program settings file, beside the executable or in the user's
// configuration folder (AppLocations): the generation count, the fast-export
// preference, the highlighting of repeated ancestors and the breeding rules.
QString settingsFilePath();
// A file beside an installed program whose settings are read while the
// user's own file is missing; empty when there is none.
QString settingsCarryOverPath();

class SettingsCommands
{
public:
    SettingsCommands(EditorInterface &editor, AnalysisCommands &analysis, QString path = settingsFilePath(),
                     QString carryOver = settingsCarryOverPath());

    // Applies the saved preferences through the record and the menu items,
    // as the user's choices would be. While nothing stands at the settings
    // file's path, the carry-over file is read instead.
    void LoadSettings();
    // Writes the preferences when one was changed during the run; the result
    // says why the file could not be written (reported as "Unable to write to
    // <path>", ProfileFile::writeFailureText). Only the settings file is
    // written: a carried-over file's lines go into it, and the carried-over
    // file stays as it is.
    FileResult SaveSettings();
    const QString &path() const { return m_path; }

private:
    QString sourcePath() const;

    EditorInterface &m_editor;
    AnalysisCommands &m_analysis;
    QString m_path;
    QString m_carryOver;
};
