#include "analysis/AnalysisCommands.h"

#include "analysis/PedigreeAnalysis.h"
#include "analysis/TfrmAnalysis.h"
#include "analysis/TfrmBreedingRules.h"
#include "analysis/TfrmTrialMating.h"
#include "analysis/TrialMating.h"
#include "core/Document.h"
#include "core/EditorInterface.h"
#include "platform/PathParts.h"
#include "ui/MessageBox.h"

#include <QtConcurrent/QtConcurrentRun>

static const QString kHighlight = QStringLiteral("mnuToolsHighlightRepeated");

// The menu keys that act from the analysis window too: what a breeder reading
// the figures reaches for. The Edit keys stay the window's own.
static const QStringList kSharedKeys = {
    QStringLiteral("mnuToolsAnalysis"), kHighlight,
    QStringLiteral("mnuFileSave"), QStringLiteral("mnuFilePrint"), QStringLiteral("mnuFileExportAsPDF"),
    QStringLiteral("mnuFileExit"), QStringLiteral("mnuHelpShowHelp")};

// The record as it stands, for the worker thread: the texts are shared, not copied.
static MemoryPedigree snapshot(const PedigreeRecord &record)
{
    MemoryPedigree copy;
    for (const QString &name : Slots::recordOrder())
        copy.setSlot(name, record.slot(name));
    copy.setGenerations(record.generations());
    return copy;
}

AnalysisCommands::AnalysisCommands(EditorInterface &editor, PedigreeFiles files)
    : m_editor(editor), m_files(std::move(files))
{
    m_followTimer.setSingleShot(true);
    m_followTimer.setInterval(0);
    QObject::connect(&m_followTimer, &QTimer::timeout, [this] { follow(); });
    QObject::connect(&m_run, &QFutureWatcherBase::finished, [this] { computed(); });
    Document &document = m_editor.document();
    QObject::connect(&document, &Document::contentChanged, &m_followTimer, qOverload<>(&QTimer::start));
    QObject::connect(&document, &Document::nameChanged, &m_followTimer, qOverload<>(&QTimer::start));
}

AnalysisCommands::~AnalysisCommands()
{
    delete m_window;
}

void AnalysisCommands::follow()
{
    m_followTimer.stop();
    const bool analysing = m_window && m_window->isVisible();
    const bool highlighting = m_editor.isMenuItemChecked(kHighlight);
    if (analysing)
        m_window->setPedigreeName(m_editor.document().name());
    if (!highlighting && m_highlighted) {
        m_editor.setSlotHighlights({});
        m_highlighted = false;
    }
    if (m_run.isRunning()) {
        m_stale = true;
        return;
    }
    if (!analysing && !highlighting)
        return;
    m_stale = false;
    m_run.setFuture(QtConcurrent::run([record = snapshot(m_editor.record()), rules = m_rules, analysing,
                                       highlighting] {
        Figures figures;
        figures.analysed = analysing;
        if (analysing) {
            figures.result = PedigreeAnalysis::analyse(record);
            figures.rules = BreedingRules::check(rules, record, figures.result);
        }
        figures.highlighted = highlighting;
        if (highlighting)
            figures.highlights = PedigreeAnalysis::repeatedHighlights(record);
        return figures;
    }));
}

void AnalysisCommands::computed()
{
    if (!m_run.isFinished())
        return;  // a run for newer text took over before this one was reported
    if (m_stale) {
        follow();  // the newest text replaces this run's figures
        return;
    }
    showFigures(m_run.result());
}

void AnalysisCommands::showFigures(const Figures &figures)
{
    if (figures.analysed && m_window && m_window->isVisible()) {
        m_window->showResult(figures.result);
        m_window->showRules(figures.rules);
    }
    if (!figures.highlighted || !m_editor.isMenuItemChecked(kHighlight))
        return;
    SlotHighlights highlights;
    for (auto it = figures.highlights.cbegin(); it != figures.highlights.cend(); ++it)
        highlights.insert(it.key(), {PedigreeAnalysis::highlightPalette().at(it->colour),
                                     PedigreeAnalysis::highlightTip(it->count)});
    m_editor.setSlotHighlights(highlights);
    m_highlighted = true;
}

void AnalysisCommands::mnuToolsAnalysisClick()
{
    if (!m_window) {
        m_window = new TfrmAnalysis(m_editor.dialogParent());
        m_editor.shareMenuKeys(m_window, kSharedKeys);
        QObject::connect(m_window, &TfrmAnalysis::framesRequested, m_window,
                         [this](const QStringList &slotNames) { m_editor.setSlotFrames(slotNames); });
    }
    if (!m_window->isVisible())
        m_window->placeBeside(m_editor.dialogParent());
    m_window->show();
    follow();
    m_window->raise();
    m_window->activateWindow();
}

void AnalysisCommands::mnuToolsHighlightRepeatedClick()
{
    m_editor.setMenuItemChecked(kHighlight, !m_editor.isMenuItemChecked(kHighlight));
    Document &document = m_editor.document();
    if (!document.loadingGuard())
        document.setSettingsChanged(true);
    follow();
}

void AnalysisCommands::mnuToolsTrialMatingClick()
{
    if (!m_files.goOnLikeNew())
        return;
    const QString sirePath = m_files.choose(QStringLiteral("Choose the Sire's Pedigree - Brindlewick"));
    if (sirePath.isEmpty())
        return;
    const QString damPath = m_files.choose(QStringLiteral("Choose the Dam's Pedigree - Brindlewick"));
    if (damPath.isEmpty())
        return;
    // One dog as sire and dam is seldom meant: ask before reading.
    if (PathParts::sameFile(sirePath, damPath)
        && MessageBox::show(m_editor.dialogParent(),
                            QStringLiteral("The sire's and the dam's pedigree are the same file. Build the trial "
                                           "mating anyway?"),
                            QStringLiteral("Warning: Same pedigree twice?"), MessageBox::Question)
               != MessageBox::Yes)
        return;
    MemoryPedigree sireFile;
    MemoryPedigree damFile;
    FileResult read = m_files.read(sirePath, sireFile);
    if (read.ok())
        read = m_files.read(damPath, damFile);
    if (!read.ok()) {
        m_files.reportOpenFailure(read);
        return;
    }

    TfrmTrialMating names(m_editor.dialogParent());
    names.setNames(TrialMating::nameFromHeader(sireFile.slot(Slots::Header)),
                   TrialMating::nameFromHeader(damFile.slot(Slots::Header)));
    if (names.exec() != QDialog::Accepted)
        return;

    // A new untitled pedigree, filled as the user's own typing and choice of
    // five generations would fill it.
    m_editor.newPedigree();
    TrialMating::fill(sireFile, damFile, names.sireName(), names.damName(), m_editor.record());
    m_editor.document().setModified(true);
    m_editor.focusHeader();
    mnuToolsAnalysisClick();
}

void AnalysisCommands::mnuPreferencesBreedingRulesClick()
{
    TfrmBreedingRules dialog(m_editor.dialogParent());
    dialog.setChoice(m_rules);
    if (dialog.exec() != QDialog::Accepted || dialog.choice() == m_rules)
        return;
    setBreedingRules(dialog.choice());
    Document &document = m_editor.document();
    if (!document.loadingGuard())
        document.setSettingsChanged(true);
}

void AnalysisCommands::setBreedingRules(const BreedingRules::Choice &rules)
{
    m_rules = rules;
    follow();
}
