#include "editor/TfrmMain.h"
#include "ui_TfrmMain.h"

// Export As HTML and Use Fast Export: to be built.
void TfrmMain::mnuFileExportAsHTMLClick() {}
void TfrmMain::mnuPreferencesUseFastExportClick() {}
