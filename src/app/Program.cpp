#include "Program.h"

#include "platform/NamedLock.h"
#include "ui/MessageBox.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QSessionManager>

Program::Program(const QString &startupArgument, const QString &settingsPath)
    : m_window(m_document),
      m_commands(m_window, [this] { return &about(); }, settingsPath),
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

TfrmAbout &Program::about()
{
    if (!m_about)
        m_about = std::make_unique<TfrmAbout>(&m_window);
    return *m_about;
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
    } else if (files.OpenPedigree(m_startupArgument) == -1 && m_document.name().isEmpty()) {
        // A file that is there but cannot be read: say so, and start afresh
        // rather than leave the window without a pedigree.
        files.reportOpenFailure();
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
            m_window.triggerMenuItem(QStringLiteral("mnuFileSave"));
            // Closing after a save that did not happen would lose the work.
            if (m_document.isModified())
                return false;
            break;
        case MessageBox::No:
            break;
        default:
            return false;
        }
    }
    const SafeWrite::Result saved = m_commands.settings().SaveSettings();
    if (!saved.ok)
        MessageBox::error(&m_window, saved.error, m_document.applicationTitle());
    return true;
}
