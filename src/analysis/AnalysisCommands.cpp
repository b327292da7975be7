#include "analysis/AnalysisCommands.h"

#include "analysis/PedigreeAnalysis.h"
#include "analysis/TfrmAnalysis.h"
#include "analysis/TfrmTrialMating.h"
#include "analysis/TrialMating.h"
#include "core/Document.h"
#include "core/EditorInterface.h"

static const QString kHighlight = QStringLiteral("mnuToolsHighlightRepeated");

AnalysisCommands::AnalysisCommands(EditorInterface &editor, PedigreeFiles files)
    : m_editor(editor), m_files(std::move(files))
{
    m_followTimer.setSingleShot(true);
    m_followTimer.setInterval(0);
    QObject::connect(&m_followTimer, &QTimer::timeout, [this] { follow(); });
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
    const PedigreeRecord &record = m_editor.record();
    if (m_window && m_window->isVisible()) {
        m_window->setPedigreeName(m_editor.document().name());
        m_window->showResult(PedigreeAnalysis::analyse(record));
    }
    const bool highlight = m_editor.isMenuItemChecked(kHighlight);
    if (!highlight && !m_highlighted)
        return;
    SlotHighlights highlights;
    if (highlight) {
        const QHash<QString, PedigreeAnalysis::Highlight> repeated = PedigreeAnalysis::repeatedHighlights(record);
        for (auto it = repeated.cbegin(); it != repeated.cend(); ++it)
            highlights.insert(it.key(), {PedigreeAnalysis::highlightPalette().at(it->colour),
                                         PedigreeAnalysis::highlightTip(it->count)});
    }
    m_editor.setSlotHighlights(highlights);
    m_highlighted = highlight;
}

void AnalysisCommands::mnuToolsAnalysisClick()
{
    if (!m_window) {
        m_window = new TfrmAnalysis(m_editor.dialogParent());
        QObject::connect(m_window, &TfrmAnalysis::framesRequested, m_window,
                         [this](const QStringList &slotNames) { m_editor.setSlotFrames(slotNames); });
    }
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
    MemoryPedigree sireFile;
    MemoryPedigree damFile;
    if (!m_files.read(sirePath, sireFile) || !m_files.read(damPath, damFile)) {
        m_files.reportOpenFailure();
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
