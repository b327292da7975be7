#pragma once
#include "platform/FileResult.h"

#include <QString>

class Document;
class Preferences;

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
    SettingsCommands(Document &document, Preferences &preferences, QString path = settingsFilePath(),
                     QString carryOver = settingsCarryOverPath());

    // Applies the saved generation count to the pedigree and the saved
    // preferences, as the user's choices would (start-up reads them while
    // loading, so they mark nothing changed). While nothing stands at the settings
    // file's path, the carry-over file is read instead.
    void load();
    // Writes the preferences when one was changed during the run; the result
    // says why the file could not be written (reported as "Unable to write to
    // <path>", ProfileFile::writeFailureText). Only the settings file is
    // written: a carried-over file's lines go into it, and the carried-over
    // file stays as it is.
    FileResult save();
    const QString &path() const { return m_path; }

private:
    QString sourcePath() const;

    Document &m_document;
    Preferences &m_preferences;
    QString m_path;
    QString m_carryOver;
};
