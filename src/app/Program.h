#pragma once
#include "about/AboutDialog.h"
#include "app/Commands.h"
#include "core/Document.h"
#include "core/Preferences.h"
#include "editor/MainWindow.h"

#include <QString>
#include <memory>

// The composition root: builds the Document, the preferences, the entry
// window and the commands, binds every menu item once, and runs the start-up
// and close sequences. The About box is built the first time it is asked for.
class Program
{
public:
    // startupArgument: the first command-line argument (a pedigree to open).
    explicit Program(const QString &startupArgument, const QString &settingsPath = settingsFilePath());
    // Stops the work in the background, waiting for it a moment at most.
    ~Program();

    Document &document() { return m_document; }
    Preferences &preferences() { return m_preferences; }
    MainWindow &window() { return m_window; }
    AboutDialog &about();
    Commands &commands() { return m_commands; }

    // Shows the window, centred on the screen holding the pointer; the first
    // showing runs start().
    void show()
    {
        m_window.placeOnPointerScreen();
        m_window.show();
    }

    // Reads the settings, then opens the start-up file or starts a new
    // pedigree, all while loading; the kennel library starts once the window
    // is shown and idle.
    void start();
    // Asks about unsaved changes and writes the settings; false keeps the
    // window open.
    bool confirmClose();

private:
    void bindMenuItems();
    void startLibraryWhenIdle();

    Document m_document;
    Preferences m_preferences;
    MainWindow m_window;
    std::unique_ptr<AboutDialog> m_about;  // built on first use, then kept
    Commands m_commands;
    QString m_startupArgument;
};
