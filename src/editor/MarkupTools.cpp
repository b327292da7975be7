#include "TfrmMain.h"
#include "ui_TfrmMain.h"

// Champion and image markup: to be built.
void TfrmMain::mnuToolsColorChampionNameRedClick() {}
void TfrmMain::mnuToolsInsertImageClick() {}
