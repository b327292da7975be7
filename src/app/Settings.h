#pragma once
#include <QString>

// The program settings file beside the executable.
QString settingsFilePath();
void LoadSettings();
void SaveSettings();
