/*
 * Holds each menu item's objectName as one shared constant, with helpers that build or pick the
 * names of the numbered Recent and Generations items. Renaming a value here changes the name that
 * outside tools and saved settings look for.
 */
#pragma once
#include <QString>
#include <QStringList>

// The menu items' objectNames: the names users' tools and the settings know
// them by. Code names an item only through these.
namespace MenuIds {
// Declared inline, so every file that includes this header shares one string object per name.
inline const QString FileNew = QStringLiteral("mnuFileNew");
inline const QString FileOpen = QStringLiteral("mnuFileOpen");
// Recent Pedigrees 1 (the most recent) to 8.
inline QString fileRecent(int number) { return QStringLiteral("mnuFileRecent") + QString::number(number); }
// The count of Recent items, so fileRecent() serves numbers 1 to 8; e.g. fileRecent(3) gives
// "mnuFileRecent3".
constexpr int kRecentItems = 8;
inline const QString FileRecentClear = QStringLiteral("mnuFileRecentClear");
inline const QString FileSave = QStringLiteral("mnuFileSave");
inline const QString FileSaveAs = QStringLiteral("mnuFileSaveAs");
inline const QString FileExportAsHTML = QStringLiteral("mnuFileExportAsHTML");
inline const QString FileExportAsPDF = QStringLiteral("mnuFileExportAsPDF");
inline const QString FilePrintPreview = QStringLiteral("mnuFilePrintPreview");
inline const QString FilePrint = QStringLiteral("mnuFilePrint");
inline const QString FileExit = QStringLiteral("mnuFileExit");

inline const QString EditUndo = QStringLiteral("mnuEditUndo");
inline const QString EditCut = QStringLiteral("mnuEditCut");
inline const QString EditCopy = QStringLiteral("mnuEditCopy");
inline const QString EditPaste = QStringLiteral("mnuEditPaste");
inline const QString EditDelete = QStringLiteral("mnuEditDelete");
inline const QString EditSelectAll = QStringLiteral("mnuEditSelectAll");
inline const QString EditSwitchTabs = QStringLiteral("mnuEditSwitchTabs");

inline const QString GenerationsThree = QStringLiteral("mnuGenerationsThree");
inline const QString GenerationsFour = QStringLiteral("mnuGenerationsFour");
inline const QString GenerationsFive = QStringLiteral("mnuGenerationsFive");
// The Generations item of a count (3, 4 or 5).
inline const QString &generations(int count)
{
    // Any count other than 3 or 4 falls through to Five, so 6 or 0 also gives mnuGenerationsFive;
    // it returns a reference to the shared constant.
    return count == 3 ? GenerationsThree : count == 4 ? GenerationsFour : GenerationsFive;
}

// Each name is "mnu", then the menu's title, then the item's caption run together, as in the other
// groups.
inline const QString ToolsColorChampionNameRed = QStringLiteral("mnuToolsColorChampionNameRed");
inline const QString ToolsInsertImage = QStringLiteral("mnuToolsInsertImage");
inline const QString ToolsAnalysis = QStringLiteral("mnuToolsAnalysis");
inline const QString ToolsHighlightRepeated = QStringLiteral("mnuToolsHighlightRepeated");
inline const QString ToolsTrialMating = QStringLiteral("mnuToolsTrialMating");
inline const QString ToolsDogDetails = QStringLiteral("mnuToolsDogDetails");
inline const QString ToolsFillAncestors = QStringLiteral("mnuToolsFillAncestors");
inline const QString ToolsMatingPlanner = QStringLiteral("mnuToolsMatingPlanner");

inline const QString PreferencesUseFastExport = QStringLiteral("mnuPreferencesUseFastExport");
inline const QString PreferencesBreedingRules = QStringLiteral("mnuPreferencesBreedingRules");
inline const QString PreferencesLibraryFolder = QStringLiteral("mnuPreferencesLibraryFolder");

inline const QString HelpShowHelp = QStringLiteral("mnuHelpShowHelp");
inline const QString HelpAbout = QStringLiteral("mnuHelpAbout");
}
