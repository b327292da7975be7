#include "Settings.h"

// To be built with the profile file.
QString settingsFilePath()
{
    return QString();
}

void LoadSettings() {}
void SaveSettings() {}
