#include "editor/TfrmMain.h"

#include <QLabel>

// Shows the long part of a hint ("short|long") in status panel 1.
void TfrmMain::ShowStatusHint(const QString &hint)
{
    const int bar = hint.indexOf(QLatin1Char('|'));
    statusPanel(1)->setText(bar < 0 ? hint : hint.mid(bar + 1));
}

// Help and About: to be built.
void TfrmMain::mnuHelpShowHelpClick() {}
void TfrmMain::mnuHelpAboutClick() {}
