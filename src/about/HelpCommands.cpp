#include "about/TfrmAbout.h"
#include "editor/TfrmMain.h"
#include "platform/DesktopOpener.h"
#include "platform/MessageBox.h"
#include "platform/PathParts.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QUrl>

// Shows the long part of a hint ("short|long") in status panel 1.
void TfrmMain::ShowStatusHint(const QString &hint)
{
    const int bar = hint.indexOf(QLatin1Char('|'));
    statusPanel(1)->setText(bar < 0 ? hint : hint.mid(bar + 1));
}

// Hands the help page to the desktop's browser, or says what is missing.
void TfrmMain::mnuHelpShowHelpClick()
{
    if (QFileInfo(helpPagePath).isFile()) {
        DesktopOpener::open(QUrl::fromLocalFile(helpPagePath));
    } else if (QFileInfo(PathParts::directory(helpPagePath)).isDir()) {
        MessageBox::error(this,
                          QStringLiteral("The help file \"") + PathParts::fileName(helpPagePath)
                              + QStringLiteral("\" was not found in the applications help directory."),
                          QStringLiteral("Error: Help File Not Found!"));
    } else {
        MessageBox::error(this, QStringLiteral("The \"help\" directory was not found in the application directory."),
                          QStringLiteral("Error: Help Directory Not Found!"));
    }
}

// Shows the About box centred on this window, even where that is partly off
// the screen.
void TfrmMain::mnuHelpAboutClick()
{
    if (!frmAbout)
        return;
    const QRect main = frameGeometry();
    QSize about = frmAbout->frameGeometry().size();
    // Before its first showing the box's frame is not known yet; it gets the
    // same frame as this window.
    if (about == frmAbout->size())
        about += main.size() - size();
    frmAbout->move(main.left() + (main.width() - about.width()) / 2,
                   main.top() + (main.height() - about.height()) / 2);
    frmAbout->exec();
}
