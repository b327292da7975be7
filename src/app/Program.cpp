#include "Program.h"

#include "platform/Background.h"
#include "platform/NamedLock.h"
#include "platform/ProfileFile.h"
#include "ui/FileDialog.h"
#include "ui/MenuIds.h"
#include "ui/MessageBox.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QSessionManager>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <utility>

Program::Program(const QString &startupArgument, const QString &settingsPath)
    : m_window(m_document),
      m_commands(m_document, m_preferences, m_window, [this] { return &about(); }, settingsPath),
      m_startupArgument(QDir::fromNativeSeparators(startupArgument))
{
    bindMenuItems();
    m_window.setFirstShowHandler([this] { start(); });
    m_window.setCloseQuery([this] { return confirmClose(); });
    m_window.setOpenDroppedHandler([this](const QString &path) { m_commands.files().openPath(path); });
    m_window.setNameSource(&m_commands.library().library());
    // The recent list is read in the background from now on; the submenu and
    // the file dialogs use what it holds in memory.
    RecentList &recent = m_commands.files().recentList();
    m_window.setRecentList(&recent);
    FileDialog::setRecentList(&recent);
    // A log-off or shut-down asks the same question as closing the window.
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, &m_window, [this](QSessionManager &manager) {
        if (manager.allowsInteraction() && !confirmClose())
            manager.cancel();
    });
    // Held or not, the program runs: nothing depends on the lock.
    NamedLock::hold(QStringLiteral("Brindlewick4"));
}

Program::~Program()
{
    // Figures of a closed program are of no use: the runs are told to stop,
    // and given a moment to end before the program goes on closing.
    constexpr int kMostWaitMs = 200;
    Background::stopAll(kMostWaitMs);
}

AboutDialog &Program::about()
{
    if (!m_about)
        m_about = std::make_unique<AboutDialog>(&m_window);
    return *m_about;
}

void Program::bindMenuItems()
{
    for (const QList<MenuItems::Binding> &table : {m_window.ownMenuBindings(), m_commands.menuBindings()})
        for (const MenuItems::Binding &binding : table)
            m_window.bindMenuItem(binding);
    // The marks show the preferences, however they were chosen.
    QObject::connect(&m_preferences, &Preferences::fastExportChanged, &m_window, [this](bool on) {
        m_window.setMenuItemChecked(MenuIds::PreferencesUseFastExport, on);
    });
    QObject::connect(&m_preferences, &Preferences::highlightRepeatedChanged, &m_window, [this](bool on) {
        m_window.setMenuItemChecked(MenuIds::ToolsHighlightRepeated, on);
    });
}

void Program::start()
{
    const Document::LoadingGuard loading(m_document);
    m_commands.help().setHelpPagePath(HelpCommands::defaultHelpPagePath());
    m_commands.settings().load();
    FileCommands &files = m_commands.files();
    if (m_startupArgument.isEmpty()) {
        m_document.startNew();
    } else if (const FileResult opened = files.openPedigree(m_startupArgument);
               !opened.ok() && opened.status() != FileResult::Status::Missing) {
        // A file that is there but cannot be read: say so, and start afresh
        // rather than leave the window without a pedigree. A missing file has
        // been reported and left an untitled pedigree already.
        files.reportOpenFailure(opened);
        m_document.startNew();
    }
    startLibraryWhenIdle();
}

namespace {

// Runs `then` once, on the first idle turn of the event loop after the
// window is on screen (exposed, and so painted).
class AfterExposed : public QObject
{
public:
    AfterExposed(QWindow *window, std::function<void()> then) : QObject(window), m_then(std::move(then))
    {
        if (window->isExposed())
            idleThen();
        else
            window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            idleThen();
        }
        return false;
    }

private:
    void idleThen()
    {
        QTimer::singleShot(0, this, [this] {
            m_then();
            deleteLater();
        });
    }

    std::function<void()> m_then;
};

}

// Reading the library's cache and folder never delays the window, however
// large the library: it starts once the window is shown and idle.
void Program::startLibraryWhenIdle()
{
    QWindow *window = m_window.windowHandle();
    if (!window) {
        m_commands.library().startLibrary();
        return;
    }
    new AfterExposed(window, [this] { m_commands.library().startLibrary(); });
}

bool Program::confirmClose()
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
    const FileResult saved = settings.save();
    if (!saved.ok()) {
        MessageBox::error(&m_window, ProfileFile::writeFailureText(settings.path()), m_document.applicationTitle());
        m_document.showHint(saved.hint(QStringLiteral("Settings not saved")));
    }
    return true;
}
