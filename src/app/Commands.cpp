#include "Commands.h"

#include "analysis/PedigreeAnalysis.h"
#include "core/EditorInterface.h"

#include <functional>
#include <utility>

Commands::Commands(EditorInterface &editor, HelpCommands::AboutBox about, const QString &settingsPath)
    : m_files(editor), m_export(editor),
      m_print(editor, [](const PedigreeRecord &record) { return PedigreeAnalysis::coiLine(record); }),
      m_help(editor, std::move(about)), m_analysis(editor, analysisFiles()), m_settings(editor, m_analysis, settingsPath)
{
    bindMenuItems(editor);
}

AnalysisCommands::PedigreeFiles Commands::analysisFiles()
{
    AnalysisCommands::PedigreeFiles files;
    files.goOnLikeNew = [this] { return m_files.goOnLikeNew(); };
    files.choose = [this](const QString &title) { return m_files.choosePedigree(title); };
    files.read = &FileCommands::readPedigreeFile;
    files.reportOpenFailure = [this] { m_files.reportOpenFailure(); };
    return files;
}

void Commands::bindMenuItems(EditorInterface &editor)
{
    // A new command's item gets one line here.
    const std::pair<const char16_t *, std::function<void()>> table[] = {
        {u"mnuFileNew", [this] { m_files.mnuFileNewClick(); }},
        {u"mnuFileOpen", [this] { m_files.mnuFileOpenClick(); }},
        {u"mnuFileRecent1", [this] { m_files.openRecent(1); }},
        {u"mnuFileRecent2", [this] { m_files.openRecent(2); }},
        {u"mnuFileRecent3", [this] { m_files.openRecent(3); }},
        {u"mnuFileRecent4", [this] { m_files.openRecent(4); }},
        {u"mnuFileRecent5", [this] { m_files.openRecent(5); }},
        {u"mnuFileRecent6", [this] { m_files.openRecent(6); }},
        {u"mnuFileRecent7", [this] { m_files.openRecent(7); }},
        {u"mnuFileRecent8", [this] { m_files.openRecent(8); }},
        {u"mnuFileRecentClear", [this] { m_files.clearRecent(); }},
        {u"mnuFileSave", [this] { m_files.mnuFileSaveClick(); }},
        {u"mnuFileSaveAs", [this] { m_files.mnuFileSaveAsClick(); }},
        {u"mnuFileExportAsHTML", [this] { m_export.mnuFileExportAsHTMLClick(); }},
        {u"mnuFileExportAsPDF", [this] { m_print.mnuFileExportAsPDFClick(); }},
        {u"mnuFilePrintPreview", [this] { m_print.mnuFilePrintPreviewClick(); }},
        {u"mnuFilePrint", [this] { m_print.mnuFilePrintClick(); }},
        {u"mnuFileExit", [this] { m_files.mnuFileExitClick(); }},
        {u"mnuPreferencesUseFastExport", [this] { m_export.mnuPreferencesUseFastExportClick(); }},
        {u"mnuPreferencesBreedingRules", [this] { m_analysis.mnuPreferencesBreedingRulesClick(); }},
        {u"mnuHelpShowHelp", [this] { m_help.mnuHelpShowHelpClick(); }},
        {u"mnuHelpAbout", [this] { m_help.mnuHelpAboutClick(); }},
        {u"mnuToolsAnalysis", [this] { m_analysis.mnuToolsAnalysisClick(); }},
        {u"mnuToolsHighlightRepeated", [this] { m_analysis.mnuToolsHighlightRepeatedClick(); }},
        {u"mnuToolsTrialMating", [this] { m_analysis.mnuToolsTrialMatingClick(); }},
    };
    for (const auto &[objectName, handler] : table)
        editor.bindMenuItem(QString::fromUtf16(objectName), handler);
}
