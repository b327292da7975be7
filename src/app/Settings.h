#pragma once
#include <QString>

// The program settings file, beside the executable or in the user's
// configuration folder (AppLocations): the generation count and the
// fast-export preference.
QString settingsFilePath();
// Applies the saved preferences by clicking their menu items.
void LoadSettings();
// Writes both preferences when one was changed during the run; throws
// std::runtime_error("Unable to write to <path>") when the file cannot be written.
void SaveSettings();
