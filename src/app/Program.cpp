#include "Program.h"

#include "platform/NamedLock.h"
#include "platform/ProfileFile.h"
#include "ui/MessageBox.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QSessionManager>

Program::Program(const QString &startupArgument, const QString &settingsPath)
    : m_window(m_document),
      m_about(&m_window),
      m_commands(m_window, &m_about, settingsPath),
      m_startupArgument(QDir::fromNativeSeparators(startupArgument))
{
    m_window.setFirstShowHandler([this] { FormShow(); });
    m_window.setCloseQuery([this] { return FormCloseQuery(); });
    m_window.setOpenDroppedHandler([this](const QString &path) { m_commands.files().openPath(path); });
    // Menus, message boxes and dialogs take the window's font.
    QApplication::setFont(m_window.font());
    // A log-off or shut-down asks the same question as closing the window.
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, &m_window, [this](QSessionManager &manager) {
        if (manager.allowsInteraction() && !FormCloseQuery())
            manager.cancel();
    });
    FormCreate();
}

void Program::FormCreate()
{
    // Held or not, the program runs: nothing depends on the lock.
    NamedLock::hold(QStringLiteral("Brindlewick4"));
}

void Program::FormShow()
{
    m_document.setLoadingGuard(true);
    m_commands.help().setHelpPagePath(HelpCommands::defaultHelpPagePath());
    m_commands.settings().LoadSettings();
    FileCommands &files = m_commands.files();
    if (m_startupArgument.isEmpty()) {
        m_window.newPedigree();
    } else if (const FileResult opened = files.openPedigree(m_startupArgument);
               !opened.ok() && opened.status() != FileResult::Status::Missing) {
        // A file that is there but cannot be read: say so, and start afresh
        // rather than leave the window without a pedigree. A missing file has
        // been reported and left an untitled pedigree already.
        files.reportOpenFailure(opened);
        m_window.newPedigree();
    }
    m_document.setLoadingGuard(false);
}

bool Program::FormCloseQuery()
{
    if (m_document.isModified()) {
        const QString text = QStringLiteral("The pedigree \"") + m_document.name()
            + QStringLiteral("\" has unsaved changes.\n\nDo you want to save them before closing?\n\n"
                             "More Information:\n\nClick \"Yes\" to save the pedigree file.\n"
                             "Click \"No\" to close without saving.\nClick \"Cancel\" to return to the program.");
        switch (MessageBox::show(&m_window, text, QStringLiteral("Notice: The file has unsaved changes."),
                                 MessageBox::CloseQuestion)) {
        case MessageBox::Yes:
            // Closing after a save that did not happen would lose the work.
            if (!m_commands.files().save())
                return false;
            break;
        case MessageBox::No:
            break;
        default:
            return false;
        }
    }
    SettingsCommands &settings = m_commands.settings();
    const FileResult saved = settings.SaveSettings();
    if (!saved.ok()) {
        MessageBox::error(&m_window, ProfileFile::writeFailureText(settings.path()), m_document.applicationTitle());
        m_document.showHint(saved.hint(QStringLiteral("Settings not saved")));
    }
    return true;
}
