#pragma once
// The program's Document, preferences and commands without a window: file,
// export and settings rules run on the real Pedigree as the window's
// commands run them.
#include "app/Commands.h"
#include "core/Document.h"
#include "core/EditorInterface.h"
#include "core/Preferences.h"
#include "ui/FileDialog.h"
#include "ui/MessageBox.h"

struct EditorFixture {
    Document documentHeld;
    Preferences preferences;
    NoWindow noWindow;
    Commands commands;

    // A fresh untitled pedigree, as start-up leaves it.
    explicit EditorFixture(const QString &settingsPath = settingsFilePath())
        : commands(documentHeld, preferences, noWindow, nullptr, settingsPath)
    {
        MessageBox::reset();
        FileDialog::reset();
        documentHeld.startNew();
    }

    Document &document() { return documentHeld; }
    Pedigree &record() { return documentHeld.pedigree(); }
    FileCommands &files() { return commands.files(); }
    ExportCommands &exporting() { return commands.exporting(); }
    SettingsCommands &settings() { return commands.settings(); }
};
