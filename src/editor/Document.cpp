/*
 * Keeps the application title in a static that callers can replace, and starts a new untitled
 * pedigree: every slot box is cleared, a name is taken from a running counter, and the sire side
 * is shown while the dam side is hidden and disabled.
 */
#include "TfrmMain.h"
#include "ui_TfrmMain.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabBar>

static QString &appTitle()
{
    // Built on the first call; setApplicationTitle writes through this same reference, so later
    // applicationTitle calls return the new title.
    static QString title = QStringLiteral("Brindlewick");
    return title;
}

QString applicationTitle()
{
    return appTitle();
}

void setApplicationTitle(const QString &title)
{
    appTitle() = title;
}

void TfrmMain::takeNextUntitledName()
{
    ++newPedigreeCounter;
    const QString name = QStringLiteral("New Pedigree ") + QString::number(newPedigreeCounter);
    setTitle(name);
    currentPedigreeName = name;
    currentPedigreePath.clear();
    currentPedigreeEncoding = FileEncoding::Encoding::Ansi;
}

void ClearPedigree()
{
    for (QLineEdit *box : frmMain->slotBoxes())
        box->clear();
    frmMain->setModifiedState(QStringLiteral("Not Modified"));
}

void NewPedigree()
{
    TfrmMain &w = *frmMain;
    // loadingGuard stays set across the clearing, the renaming and the tab switch, and is dropped
    // only at the end.
    w.loadingGuard = true;
    ClearPedigree();
    w.takeNextUntitledName();
    w.ui->tsSireDam->setCurrentIndex(0);
    w.ui->grpDam->setEnabled(false);
    w.ui->grpDam->setVisible(false);
    w.ui->grpSire->setEnabled(true);
    w.ui->grpSire->setVisible(true);
    w.loadingGuard = false;
}
