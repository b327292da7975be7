#pragma once
#include "analysis/BreedingRules.h"
#include "analysis/TfrmAnalysis.h"

#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>

class EditorInterface;
class PedigreeRecord;

// The Tools menu's breeding-analysis commands: the live analysis window, the
// highlighting of repeated ancestors and trial mating. They follow the
// pedigree through the Document's change signals. Reading pedigree files
// belongs to another folder, so it comes in as functions from the program.
class AnalysisCommands
{
public:
    struct PedigreeFiles {
        // With unsaved changes, asks as New does; true to go on.
        std::function<bool()> goOnLikeNew;
        // The open dialog with the given title; "" when cancelled.
        std::function<QString(const QString &title)> choose;
        // Reads the file at path into the record; false when it cannot.
        std::function<bool(const QString &path, PedigreeRecord &into)> read;
        // The open error box.
        std::function<void()> reportOpenFailure;
    };

    AnalysisCommands(EditorInterface &editor, PedigreeFiles files);
    ~AnalysisCommands();

    void mnuToolsAnalysisClick();
    void mnuToolsHighlightRepeatedClick();
    void mnuToolsTrialMatingClick();
    // Preferences > Breeding Rules: the dialog; OK with a changed choice
    // marks the settings changed.
    void mnuPreferencesBreedingRulesClick();

    // The rules the analysis checks; setting them (as the settings file
    // does at start) marks nothing changed.
    const BreedingRules::Choice &breedingRules() const { return m_rules; }
    void setBreedingRules(const BreedingRules::Choice &rules);

    // The analysis window once it was asked for, else nullptr.
    TfrmAnalysis *analysisWindow() const { return m_window; }

private:
    // Brings the window and the highlights up to date with the pedigree.
    void follow();

    EditorInterface &m_editor;
    PedigreeFiles m_files;
    // Parented to the editor's window, which may go first.
    QPointer<TfrmAnalysis> m_window;
    bool m_highlighted = false;  // highlights are on the boxes
    BreedingRules::Choice m_rules;
    QTimer m_followTimer;        // one refresh for a burst of changes (a file loading)
};
