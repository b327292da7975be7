#include "TfrmMain.h"
#include "ui_TfrmMain.h"

// Edit menu state and commands: to be built.
void TfrmMain::FormControlActivate() {}
void TfrmMain::refreshEditItemsOnChange() {}
void TfrmMain::mnuEditClick() {}
void TfrmMain::mnuEditUndoClick() {}
void TfrmMain::mnuEditCutClick() {}
void TfrmMain::mnuEditCopyClick() {}
void TfrmMain::mnuEditPasteClick() {}
void TfrmMain::mnuEditDeleteClick() {}
void TfrmMain::mnuEditSelectAllClick() {}
