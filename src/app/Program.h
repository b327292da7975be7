#pragma once
#include "about/TfrmAbout.h"
#include "app/Commands.h"
#include "core/Document.h"
#include "editor/TfrmMain.h"

#include <QString>
#include <memory>

// The composition root: builds the Document, the entry window and the
// commands, and runs the start-up and close sequences. The About box is built
// the first time it is asked for.
class Program
{
public:
    // startupArgument: the first command-line argument (a pedigree to open).
    explicit Program(const QString &startupArgument, const QString &settingsPath = settingsFilePath());

    Document &document() { return m_document; }
    TfrmMain &window() { return m_window; }
    TfrmAbout &about();
    Commands &commands() { return m_commands; }

    // Shows the window, centred on the screen holding the pointer; the first
    // showing runs FormShow.
    void show()
    {
        m_window.placeOnPointerScreen();
        m_window.show();
    }

    void FormCreate();
    // Reads the settings, then opens the start-up file or starts a new pedigree.
    void FormShow();
    // Asks about unsaved changes and writes the settings; false keeps the
    // window open.
    bool FormCloseQuery();

private:
    Document m_document;
    TfrmMain m_window;
    std::unique_ptr<TfrmAbout> m_about;  // built on first use, then kept
    Commands m_commands;
    QString m_startupArgument;
};
