#include "HelpCommands.h"

#include "AboutDialog.h"
#include "core/EditorInterface.h"
#include "platform/AppLocations.h"
#include "platform/PathParts.h"
#include "ui/DesktopOpener.h"
#include "ui/MessageBox.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QUrl>
#include <QWidget>
#include <utility>

HelpCommands::HelpCommands(EditorInterface &editor, AboutBox about) : m_editor(editor), m_about(std::move(about)) {}

QString HelpCommands::defaultHelpPagePath()
{
    return AppLocations::helpPagePath(QCoreApplication::applicationDirPath());
}

// Hands the help page to the desktop's browser, or says what is missing.
void HelpCommands::showHelp()
{
    if (QFileInfo(m_helpPagePath).isFile()) {
        DesktopOpener::open(QUrl::fromLocalFile(m_helpPagePath));
    } else if (QFileInfo(PathParts::directory(m_helpPagePath)).isDir()) {
        MessageBox::error(m_editor.dialogParent(),
                          QStringLiteral("The help file \"") + PathParts::fileName(m_helpPagePath)
                              + QStringLiteral("\" was not found in the applications help directory."),
                          QStringLiteral("Error: Help File Not Found!"));
    } else {
        MessageBox::error(m_editor.dialogParent(),
                          QStringLiteral("The \"help\" directory was not found in the application directory."),
                          QStringLiteral("Error: Help Directory Not Found!"));
    }
}

// Shows the About box centred on the editor's window, even where that is
// partly off the screen.
void HelpCommands::showAbout()
{
    QWidget *window = m_editor.dialogParent();
    AboutDialog *box = m_about && window ? m_about() : nullptr;
    if (!box)
        return;
    const QRect main = window->frameGeometry();
    QSize about = box->frameGeometry().size();
    // Before its first showing the box's frame is not known yet; it gets the
    // same frame as the window.
    if (about == box->size())
        about += main.size() - window->size();
    box->move(main.left() + (main.width() - about.width()) / 2, main.top() + (main.height() - about.height()) / 2);
    box->exec();
}
