/*
 * Carries out the breeding-analysis commands of the Tools menu. follow() is the hub: change
 * signals from the document, the preferences, the library and the analysis window either restart a
 * zero-delay single-shot timer or call it directly. It starts one background run over values
 * captured from the pedigree, and that run's Figures come back to showFigures() for the window and
 * the box highlights. Trial mating picks two parents from files or the library, reads both, asks
 * for names, and only then replaces the document.
 */
#include "analysis/AnalysisCommands.h"

#include "analysis/PedigreeAnalysis.h"
#include "analysis/AnalysisWindow.h"
#include "analysis/BreedingRulesDialog.h"
#include "analysis/LibraryDogDialogs.h"
#include "analysis/LibraryNameChecks.h"
#include "analysis/TrialMatingDialog.h"
#include "analysis/TrialMating.h"
#include "core/Document.h"
#include "core/EditorInterface.h"
#include "core/Preferences.h"
#include "library/LibraryPedigree.h"
#include "platform/Background.h"
#include "platform/PathParts.h"
#include "ui/MenuIds.h"
#include "ui/MessageBox.h"


// The menu keys that act from the analysis window too: what a breeder reading
// the figures reaches for. The Edit keys stay the window's own.
static const QStringList kSharedKeys = {MenuIds::ToolsAnalysis, MenuIds::ToolsHighlightRepeated,
                                        MenuIds::FileSave,      MenuIds::FilePrint,
                                        MenuIds::FileExportAsPDF, MenuIds::FileExit,
                                        MenuIds::HelpShowHelp};

AnalysisCommands::AnalysisCommands(Document &document, Preferences &preferences, EditorInterface &editor,
                                   PedigreeFiles files, Library &library)
    : m_document(document), m_preferences(preferences), m_editor(editor), m_files(std::move(files)),
      m_library(library)
{
    // Zero delay: a burst of change signals in one pass of the event loop, such as a file loading,
    // keeps restarting this single-shot timer and ends in a single follow().
    m_followTimer.setSingleShot(true);
    m_followTimer.setInterval(0);
    m_workingTimer.setSingleShot(true);
    // The working notice waits 150 ms, so it appears only when a run has not delivered by then;
    // showFigures() stops it.
    m_workingTimer.setInterval(150);
    QObject::connect(&m_workingTimer, &QTimer::timeout, &m_workingTimer, [this] {
        if (m_window && m_window->isVisible())
            m_window->showWorking();
    });
    QObject::connect(&m_followTimer, &QTimer::timeout, &m_followTimer, [this] { follow(); });
    QObject::connect(&m_document, &Document::contentChanged, &m_followTimer, qOverload<>(&QTimer::start));
    QObject::connect(&m_document, &Document::nameChanged, &m_followTimer, qOverload<>(&QTimer::start));
    // Turning highlighting on or off refreshes at once rather than through the timer; follow()
    // stops the timer first, so a start still pending is absorbed.
    QObject::connect(&m_preferences, &Preferences::highlightRepeatedChanged, &m_followTimer, [this] { follow(); });
    QObject::connect(&m_preferences, &Preferences::breedingRulesChanged, &m_followTimer, [this] {
        follow();
        // An open planner gets the new rules too; a planner built later reads them when it is
        // created.
        if (m_planner)
            m_planner->setRules(m_preferences.breedingRules());
    });
    // A re-read library can change the deeper figures and the names to check, so it schedules a
    // refresh just as an edit does.
    QObject::connect(&m_library, &Library::ready, &m_followTimer, qOverload<>(&QTimer::start));
    // The timer as context: the connection ends with these commands.
    QObject::connect(&m_library, &Library::ready, &m_followTimer, [this] {
        // An open planner switches to the new snapshot; one built later takes whatever snapshot is
        // current then.
        if (m_planner)
            m_planner->setSnapshot(m_library.snapshot());
    });
}

AnalysisCommands::~AnalysisCommands()
{
    // Both windows are held as QPointers: if the editor's window, their parent, has already
    // destroyed them, they read as null here and delete does nothing.
    delete m_planner;
    delete m_window;
}

void AnalysisCommands::follow()
{
    // follow() is also called directly, and a refresh still pending on the timer would only repeat
    // this work.
    m_followTimer.stop();
    const bool analysing = m_window && m_window->isVisible();
    const bool highlighting = m_preferences.highlightRepeated();
    const Pedigree &pedigree = m_document.pedigree();
    // The library's tree, when it knows any dog, for the deeper figures and
    // its names to check.
    std::shared_ptr<const Library::Snapshot> library = m_library.snapshot();
    // With no folder or an empty tree the snapshot is dropped, which turns off the deeper figures
    // and every library name check below.
    if (m_library.folder().isEmpty() || library->tree.dogs().isEmpty())
        library.reset();
    // The depth stays at this pedigree alone unless the window is showing, because highlighting
    // never uses the deeper figures.
    int depth = DeepFigures::kThisPedigree;
    if (analysing) {
        m_window->setPedigreeName(m_document.name());
        m_window->setOwnDog(PedigreeAnalysis::ownDogLine(pedigree.ownDog(), pedigree.text(SlotId())));
        m_window->setDeeperAvailable(library != nullptr);
        depth = m_window->depth();
    }
    // Highlights are cleared at once when turned off, not left to a run that may never start.
    if (!highlighting && m_highlighted) {
        m_editor.setSlotHighlights({});
        m_highlighted = false;
    }
    // The figures of older text, or of another depth, are of no more use.
    m_run.cancel();
    // The notice belonged to the cancelled run; it restarts below only for a run that feeds the
    // window.
    m_workingTimer.stop();
    if (!analysing && !highlighting)
        return;
    if (analysing)
        m_workingTimer.start();
    // The timer as context: the figures come back only while these commands live.
    m_run = Background::run(
        &m_followTimer,
        [record = pedigree.snapshot(), facts = pedigree.details().bySlot, checks = pedigree.detailChecks(),
         rules = m_preferences.breedingRules(), own = pedigree.ownDog(), library, depth, analysing,
         highlighting](const Background::StopCheck &stop) {
            // Everything below reads only the values captured when the run started, so edits made
            // meanwhile reach the figures only through the next follow().
            Figures figures;
            figures.analysed = analysing;
            if (analysing) {
                figures.result = PedigreeAnalysis::analyse(record, facts, checks);
                figures.rules = BreedingRules::check(rules, record, figures.result);
            }
            // stop() is checked before each library stage, so a run cancelled by a newer follow()
            // skips the costly work it has not begun.
            if (analysing && library && !stop()) {
                if (depth != DeepFigures::kThisPedigree) {
                    figures.deep = DeepFigures::analyse(record, library->tree, depth, stop);
                    // Loops found by the deeper figures join the names the window lists for
                    // checking.
                    figures.result.namesToCheck << figures.deep.result.loops;
                }
                const QString ownName = DogDetails::ownDogName(own, record.text(SlotId()));
                if (!stop())
                    figures.result.namesToCheck << DeepFigures::libraryChecks(record, facts, ownName,
                                                                              own.facts.registration, *library);
                if (!stop())
                    figures.result.namesToCheck
                        << LibraryNameChecks::spellings(record, ownName, *library,
                                                        *LibraryNames::spellingsOf(library))
                        << LibraryNameChecks::sexes(record, facts, *library, *LibraryNames::sexesOf(library));
            }
            figures.highlighted = highlighting;
            if (highlighting && !stop())
                figures.highlights = PedigreeAnalysis::repeatedHighlights(record, facts);
            return figures;
        },
        [this](const Figures &figures) { showFigures(figures); });
}

void AnalysisCommands::showFigures(const Figures &figures)
{
    m_workingTimer.stop();
    if (figures.analysed && m_window && m_window->isVisible()) {
        m_window->showResult(figures.result, figures.deep);
        m_window->showRules(figures.rules);
    }
    // The preference is read again because highlighting may have been turned off while the run was
    // going; follow() cleared the boxes at that point.
    if (!figures.highlighted || !m_preferences.highlightRepeated())
        return;
    SlotHighlights highlights;
    // Each repeated slot gets the palette colour at its colour index and a tip made from its
    // count. An empty result still reaches setSlotHighlights, which clears highlights left from
    // before.
    for (auto it = figures.highlights.cbegin(); it != figures.highlights.cend(); ++it)
        highlights.insert(it.key(), {PedigreeAnalysis::highlightPalette().at(it->colour),
                                     PedigreeAnalysis::highlightTip(it->count)});
    m_editor.setSlotHighlights(highlights);
    m_highlighted = true;
}

void AnalysisCommands::showAnalysis()
{
    // The window is built on first use and parented to the editor's window, so its connections are
    // made only once, with the window as context.
    if (!m_window) {
        m_window = new AnalysisWindow(m_editor.dialogParent());
        m_editor.shareMenuKeys(m_window, kSharedKeys);
        QObject::connect(m_window, &AnalysisWindow::framesRequested, m_window,
                         [this](const QStringList &slotNames) { m_editor.setSlotFrames(slotNames); });
        QObject::connect(m_window, &AnalysisWindow::depthChanged, &m_followTimer, qOverload<>(&QTimer::start));
        // A closed window's figures are no longer worked out.
        QObject::connect(m_window, &AnalysisWindow::hidden, &m_followTimer, qOverload<>(&QTimer::start));
    }
    // It is placed beside the editor only when it appears, so a window already showing stays where
    // the user put it.
    if (!m_window->isVisible())
        m_window->placeBeside(m_editor.dialogParent());
    m_window->show();
    // This must come after show(): follow() tests isVisible() to decide whether to analyse, so an
    // earlier call would work out the highlights only.
    follow();
    m_window->raise();
    m_window->activateWindow();
}

void AnalysisCommands::toggleHighlightRepeated()
{
    m_preferences.setHighlightRepeated(!m_preferences.highlightRepeated());
}

void AnalysisCommands::showMatingPlanner()
{
    // The rules and snapshot are set once here; the constructor's connections keep them current
    // afterwards.
    if (!m_planner) {
        m_planner = new MatingPlannerWindow(m_editor.dialogParent());
        m_planner->setRules(m_preferences.breedingRules());
        m_planner->setSnapshot(m_library.snapshot());
        QObject::connect(m_planner, &MatingPlannerWindow::trialMatingRequested, m_planner,
                         [this](const std::shared_ptr<const Library::Snapshot> &snapshot, int sire, int dam) {
                             // The planner passes its own snapshot, so the dog indices are checked
                             // against the list it showed, not against a library re-read since.
                             buildTrialMating(snapshot, sire, dam);
                         });
    }
    m_planner->show();
    m_planner->raise();
    m_planner->activateWindow();
}

void AnalysisCommands::buildTrialMating(const std::shared_ptr<const Library::Snapshot> &snapshot, int sire, int dam)
{
    // The indices are checked before the unsaved-changes question, so a stale request asks
    // nothing; if either parent cannot be read, the document stays as it was.
    if (!snapshot || !isLibraryDog(*snapshot, sire) || !isLibraryDog(*snapshot, dam) || !m_files.goOnLikeNew())
        return;
    TrialParent sireParent;
    TrialParent damParent;
    if (!libraryParent(*snapshot, sire, sireParent) || !libraryParent(*snapshot, dam, damParent))
        return;
    finishTrialMating(sireParent, damParent);
}

bool AnalysisCommands::isLibraryDog(const Library::Snapshot &snapshot, int dog)
{
    // For a tree of 3 dogs, indices 0 to 2 pass, while -1 and 3 are refused.
    return dog >= 0 && dog < int(snapshot.tree.dogs().size());
}

bool AnalysisCommands::libraryParent(const Library::Snapshot &snapshot, int dog, TrialParent &into)
{
    const QString ownFile = snapshot.filePath(snapshot.tree.dogs().at(dog).ownFile);
    // With no own file, the pedigree is built from the library's tree and counts as read.
    if (ownFile.isEmpty()) {
        LibraryPedigree::build(snapshot.tree, dog, into.record, into.details);
        return true;
    }
    return readFile(ownFile, into);
}

bool AnalysisCommands::readFile(const QString &path, TrialParent &into)
{
    const FileResult read = m_files.read(path, into.record, &into.details);
    if (!read.ok())
        m_files.reportOpenFailure(read);
    return read.ok();
}

AnalysisCommands::ParentChoice AnalysisCommands::chooseParent(const QString &role, DogDetails::Sex sex,
                                                              const QString &fileTitle, const QString &libraryTitle)
{
    ParentChoice choice;
    const std::shared_ptr<const Library::Snapshot> snapshot = m_library.snapshot();
    // Without a library, or with one that knows no dog, the source question is skipped and the
    // file dialog is used.
    if (snapshot && !snapshot->tree.dogs().isEmpty()) {
        ParentSourceDialog source(role, m_editor.dialogParent());
        if (source.exec() != QDialog::Accepted)
            return choice;
        if (source.source() == ParentSourceDialog::FromLibrary) {
            LibraryDogDialog dogs(*snapshot, sex, libraryTitle, m_editor.dialogParent());
            // Cancelling either dialog returns the empty choice, whose chosen() is false; it does
            // not fall back to a file.
            if (dogs.exec() != QDialog::Accepted || dogs.dog() < 0)
                return choice;
            choice.snapshot = snapshot;
            choice.dog = dogs.dog();
            return choice;
        }
    }
    // This is reached for the file source and when there is no library; a cancelled dialog gives
    // an empty path, so chosen() stays false.
    choice.path = m_files.choose(fileTitle);
    return choice;
}

bool AnalysisCommands::readParent(const ParentChoice &choice, TrialParent &into)
{
    if (choice.snapshot)
        return libraryParent(*choice.snapshot, choice.dog, into);
    return readFile(choice.path, into);
}

void AnalysisCommands::buildTrialMating()
{
    if (!m_files.goOnLikeNew())
        return;
    const ParentChoice sire = chooseParent(QStringLiteral("sire"), DogDetails::Sex::Dog, QStringLiteral("Choose the Sire's Pedigree - Brindlewick"),
                                           QStringLiteral("Choose the Sire from the Library - Brindlewick"));
    if (!sire.chosen())
        return;
    const ParentChoice dam = chooseParent(QStringLiteral("dam"), DogDetails::Sex::Bitch, QStringLiteral("Choose the Dam's Pedigree - Brindlewick"),
                                          QStringLiteral("Choose the Dam from the Library - Brindlewick"));
    if (!dam.chosen())
        return;
    // One dog as sire and dam is seldom meant: ask before reading.
    const bool sameDog = sire.snapshot || dam.snapshot ? sire.snapshot && dam.snapshot && sire.dog == dam.dog
                                                       : PathParts::sameFile(sire.path, dam.path);
    // Two library dogs count as the same by index, two files by PathParts::sameFile, and a file
    // and a library dog never do. So sire and dam both set to library dog 4 raise the question,
    // but library dog 4 against a file does not.
    if (sameDog
        && MessageBox::show(m_editor.dialogParent(),
                            sire.snapshot ? QStringLiteral("The sire and the dam are the same dog. Build the trial "
                                                           "mating anyway?")
                                          : QStringLiteral("The sire's and the dam's pedigree are the same file. "
                                                           "Build the trial mating anyway?"),
                            QStringLiteral("Warning: Same pedigree twice?"), MessageBox::Question)
               != MessageBox::Yes)
        return;
    TrialParent sireParent;
    TrialParent damParent;
    // Both parents are read before anything changes, so a failure on the dam leaves the open
    // document untouched.
    if (!readParent(sire, sireParent) || !readParent(dam, damParent))
        return;
    finishTrialMating(sireParent, damParent);
}

void AnalysisCommands::finishTrialMating(const TrialParent &sire, const TrialParent &dam)
{
    TrialMatingDialog names(m_editor.dialogParent());
    names.setNames(DogDetails::ownDogName(sire.details.own, sire.record.slot(Slots::Header)),
                   DogDetails::ownDogName(dam.details.own, dam.record.slot(Slots::Header)));
    if (names.exec() != QDialog::Accepted)
        return;

    // A new untitled pedigree, filled as the user's own typing and choice of
    // five generations would fill it.
    m_document.startNew();
    // startNew() comes first because it starts the new document that the fill writes into.
    TrialMating::fill(sire.record, dam.record, names.sireName(), names.damName(), m_document.pedigree());
    m_document.pedigree().setDetails(TrialMating::details({sire.record, sire.details}, {dam.record, dam.details},
                                                          names.sireName(), names.damName()));
    // This is set after the fill, so the trial mating counts as unsaved work even though it has no
    // file yet.
    m_document.setModified(true);
    m_editor.focusHeader();
    showAnalysis();
}

void AnalysisCommands::chooseBreedingRules()
{
    BreedingRulesDialog dialog(m_editor.dialogParent());
    dialog.setChoice(m_preferences.breedingRules());
    // An unchanged choice is not written back, so nothing that follows the preference runs again
    // for no reason.
    if (dialog.exec() != QDialog::Accepted || dialog.choice() == m_preferences.breedingRules())
        return;
    m_preferences.setBreedingRules(dialog.choice());
}
