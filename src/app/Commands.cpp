/*
 * Builds the command objects for one Document and ties them together. The analysis reaches the
 * file commands through callbacks that analysisFiles makes, exporting saves through the file
 * commands, printing gets the COI line for a record, and each save tells the library. menuBindings
 * then maps each menu id to the command its click runs.
 */
#include "Commands.h"

#include "analysis/PedigreeAnalysis.h"
#include "core/Document.h"
#include "core/EditorInterface.h"
#include "core/Preferences.h"
#include "files/PedigreeReading.h"
#include "ui/MenuIds.h"

#include <utility>

// Members are built in their declaration order, not in this list's order. m_files and m_library
// come before m_analysis, which takes the library at once; the export and analysis callbacks reach
// m_files only when they are called.
Commands::Commands(Document &document, Preferences &preferences, EditorInterface &editor, HelpCommands::AboutBox about,
                   const QString &settingsPath)
    : m_files(document, editor),
      m_library(document, editor, &PedigreeReading::readWithDetails),
      m_export(document, preferences, editor, [this] { return m_files.save(); }),
      m_print(document, editor, [](const PedigreeRecord &record) { return PedigreeAnalysis::coiLine(record); }),
      m_help(editor, std::move(about)),
      m_analysis(document, preferences, editor, analysisFiles(), m_library.library()),
      m_settings(document, preferences, settingsPath)
{
    // The library reads again every pedigree the program writes.
    m_files.setSavedHandler([this](const QString &path) { m_library.library().fileSaved(path); });
    // A preference chosen by the user is written at close.
    QObject::connect(&preferences, &Preferences::chosen, &document, &Document::notePreferenceChosen);
}

AnalysisCommands::PedigreeFiles Commands::analysisFiles()
{
    AnalysisCommands::PedigreeFiles files;
    // Each callback captures this and reaches m_files only when the analysis runs it.
    files.goOnLikeNew = [this] { return m_files.goOnLikeNew(); };
    files.choose = [this](const QString &title) { return m_files.choosePedigree(title); };
    files.read = &FileCommands::readPedigreeFile;
    files.reportOpenFailure = [this](const FileResult &why) { m_files.reportOpenFailure(why); };
    return files;
}

QList<MenuItems::Binding> Commands::menuBindings()
{
    // Each entry captures this, so the bindings can run only while this Commands lives.
    QList<MenuItems::Binding> table = {
        {MenuIds::FileNew, [this] { m_files.newFile(); }},
        {MenuIds::FileOpen, [this] { m_files.open(); }},
        {MenuIds::FileRecentClear, [this] { m_files.clearRecent(); }},
        {MenuIds::FileSave, [this] { m_files.save(); }},
        {MenuIds::FileSaveAs, [this] { m_files.saveAs(); }},
        {MenuIds::FileExportAsHTML, [this] { m_export.exportPage(); }},
        {MenuIds::FileExportAsPDF, [this] { m_print.exportPdf(); }},
        {MenuIds::FilePrintPreview, [this] { m_print.printPreview(); }},
        {MenuIds::FilePrint, [this] { m_print.print(); }},
        {MenuIds::FileExit, [this] { m_files.exit(); }},
        {MenuIds::PreferencesUseFastExport, [this] { m_export.toggleFastExport(); }},
        {MenuIds::PreferencesBreedingRules, [this] { m_analysis.chooseBreedingRules(); }},
        {MenuIds::HelpShowHelp, [this] { m_help.showHelp(); }},
        {MenuIds::HelpAbout, [this] { m_help.showAbout(); }},
        {MenuIds::ToolsAnalysis, [this] { m_analysis.showAnalysis(); }},
        {MenuIds::ToolsHighlightRepeated, [this] { m_analysis.toggleHighlightRepeated(); }},
        {MenuIds::ToolsTrialMating, [this] { m_analysis.buildTrialMating(); }},
        {MenuIds::ToolsFillAncestors, [this] { m_library.fillAncestors(); }},
        {MenuIds::ToolsMatingPlanner, [this] { m_analysis.showMatingPlanner(); }},
        {MenuIds::PreferencesLibraryFolder, [this] { m_library.chooseFolder(); }},
    };
    // Recent items 1 to kRecentItems each keep their own number: the third one runs openRecent(3).
    for (int number = 1; number <= MenuIds::kRecentItems; ++number)
        table.append({MenuIds::fileRecent(number), [this, number] { m_files.openRecent(number); }});
    return table;
}
