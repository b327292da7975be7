#pragma once
// A window-free editor with the program's commands bound to its menu items,
// as the composition root binds them on the window: file, export and
// settings rules run on it without building the entry window.
#include "app/Commands.h"
#include "core/Document.h"
#include "core/MemoryEditor.h"
#include "core/PedigreeRecord.h"
#include "ui/FileDialog.h"
#include "ui/MessageBox.h"

struct EditorFixture {
    MemoryEditor editor;
    Commands commands;

    // A fresh untitled pedigree, as start-up leaves it.
    explicit EditorFixture(const QString &settingsPath = settingsFilePath())
        : commands(editor, nullptr, settingsPath)
    {
        MessageBox::reset();
        FileDialog::reset();
        editor.newPedigree();
    }

    Document &document() { return editor.document(); }
    PedigreeRecord &record() { return editor.record(); }
    FileCommands &files() { return commands.files(); }
    ExportCommands &exporting() { return commands.exporting(); }
    SettingsCommands &settings() { return commands.settings(); }
};
