#pragma once
#include "analysis/BreedingRules.h"
#include "analysis/DeepFigures.h"
#include "analysis/PedigreeAnalysis.h"
#include "analysis/AnalysisWindow.h"
#include "analysis/MatingPlannerWindow.h"
#include "library/Library.h"
#include "platform/Background.h"
#include "platform/FileResult.h"

#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>

class Document;
class EditorInterface;
class PedigreeRecord;
class Preferences;

// The Tools menu's breeding-analysis commands: the live analysis window, the
// highlighting of repeated ancestors and trial mating. They follow the
// pedigree through the Document's change signals, computing off the UI
// thread so that typing never waits for the figures. Reading pedigree files
// belongs to another folder, so it comes in as functions from the program.
class AnalysisCommands
{
public:
    struct PedigreeFiles {
        // With unsaved changes, asks as New does; true to go on.
        std::function<bool()> goOnLikeNew;
        // The open dialog with the given title; "" when cancelled.
        std::function<QString(const QString &title)> choose;
        // Reads the file at path into the record and its details.
        std::function<FileResult(const QString &path, PedigreeRecord &into, PedigreeDetails *details)> read;
        // The open error box, the reason in the status hint.
        std::function<void(const FileResult &why)> reportOpenFailure;
    };

    // library: the kennel library the planner, trial mating and the deeper
    // figures draw on (it may have no folder).
    AnalysisCommands(Document &document, Preferences &preferences, EditorInterface &editor, PedigreeFiles files,
                     Library &library);
    ~AnalysisCommands();

    void showAnalysis();
    void toggleHighlightRepeated();
    void buildTrialMating();
    // Tools > Mating Planner: the planner window over the library.
    void showMatingPlanner();
    // A trial-mating pedigree of two dogs of a library run (the planner's
    // choice): each parent's own file when it has one, else its ancestry in
    // the library.
    void buildTrialMating(const std::shared_ptr<const Library::Snapshot> &snapshot, int sire, int dam);
    // Preferences > Breeding Rules: the dialog; OK with a changed choice
    // sets the preference.
    void chooseBreedingRules();

    // The analysis window once it was asked for, else nullptr.
    AnalysisWindow *analysisWindow() const { return m_window; }
    // The planner window once it was asked for, else nullptr.
    MatingPlannerWindow *plannerWindow() const { return m_planner; }

    // What one run on the worker thread computes.
    struct Figures {
        bool analysed = false;  // the window was showing
        PedigreeAnalysis::Result result;
        DeepFigures::Figures deep;  // over the chosen depth, from the library
        QStringList rules;  // the breeding-rules lines
        bool highlighted = false;  // the highlighting was on
        QHash<QString, PedigreeAnalysis::Highlight> highlights;
    };

private:
    // A parent of a trial mating as read: its pedigree and details.
    struct TrialParent {
        MemoryPedigree record;
        PedigreeDetails details;
    };
    // Where the user chose a parent from: a file's path, or a library dog.
    struct ParentChoice {
        QString path;
        std::shared_ptr<const Library::Snapshot> snapshot;
        int dog = -1;
        bool chosen() const { return snapshot ? dog >= 0 : !path.isEmpty(); }
    };
    // With a library: asks whether the parent comes from a file or the
    // library, then for the one (the library's dogs of `sex` listed first);
    // without one the open dialog only.
    ParentChoice chooseParent(const QString &role, DogDetails::Sex sex, const QString &fileTitle,
                              const QString &libraryTitle);
    bool readParent(const ParentChoice &choice, TrialParent &into);
    // A library dog's pedigree: its own file when it has one, else its
    // ancestry in the library. False (and the error shown) when its file
    // cannot be read.
    bool libraryParent(const Library::Snapshot &snapshot, int dog, TrialParent &into);
    // A parent's pedigree file; false (and the error shown) when it cannot be read.
    bool readFile(const QString &path, TrialParent &into);
    static bool isLibraryDog(const Library::Snapshot &snapshot, int dog);
    // The names dialog, then the new pedigree and its analysis.
    void finishTrialMating(const TrialParent &sire, const TrialParent &dam);

    // Brings the window and the highlights up to date with the pedigree: a
    // run in the background on a copy of the record; a change during a run
    // cancels it and runs the newest text, the window saying meanwhile that
    // the figures are being worked out.
    void follow();
    void showFigures(const Figures &figures);

    Document &m_document;
    Preferences &m_preferences;
    EditorInterface &m_editor;
    PedigreeFiles m_files;
    Library &m_library;
    // Parented to the editor's window, which may go first.
    QPointer<AnalysisWindow> m_window;
    QPointer<MatingPlannerWindow> m_planner;
    bool m_highlighted = false;  // highlights are on the boxes
    QTimer m_followTimer;        // one refresh for a burst of changes (a file loading)
    Background::Run m_run;       // the figures being worked out
    // "Working out…" only for a run that takes long enough to be seen, so
    // that the figures do not blink at every key.
    QTimer m_workingTimer;
};
