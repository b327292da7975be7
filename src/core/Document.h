#pragma once
#include "core/Pedigree.h"

#include <QObject>
#include <QString>

#include <optional>

// The pedigree being edited as a document: the Pedigree itself, its file name
// and folder, whether it has unsaved changes, the guard that keeps loading
// from counting as editing, the count of untitled pedigrees, and whether a
// preference changed during the run. Window-free; the window mirrors the
// Pedigree in its boxes and turns the signals into its title and status
// panel. The rules that tie these together are decided here:
// - a change of a text or of the details makes the document modified,
//   except while loading;
// - a generation count chosen (by the user or a file) and a preference
//   chosen mark the settings changed, except while loading.
class Document : public QObject
{
    Q_OBJECT
public:
    explicit Document(QObject *parent = nullptr);

    Pedigree &pedigree() { return m_pedigree; }
    const Pedigree &pedigree() const { return m_pedigree; }

    // Empties every slot; the document becomes unmodified.
    void clear();
    // Clears and takes the next untitled name, all while loading, then tells
    // the views a new pedigree started (newPedigreeStarted).
    void startNew();

    // The file name ("Litter.ped" or "New Pedigree 2") and the folder it is
    // in, with its trailing "/"; an empty folder means no file yet.
    const QString &name() const { return m_name; }
    const QString &folder() const { return m_folder; }
    QString filePath() const { return m_folder + m_name; }
    bool hasFile() const { return !m_folder.isEmpty(); }
    // Names the document after a file it was read from or written to.
    void setFile(const QString &name, const QString &folder);
    // Counts one more untitled pedigree and makes it the document:
    // "New Pedigree N", no file.
    void takeNextUntitledName();
    int untitledCount() const { return m_untitledCount; }

    bool isModified() const { return m_modified; }
    void setModified(bool modified);

    // While one lives, changes are the program's own (start-up, loading a
    // file, starting anew): they mark nothing modified or changed. Guards
    // nest; loading ends with the outermost.
    class LoadingGuard
    {
    public:
        explicit LoadingGuard(Document &document) : m_document(document) { ++m_document.m_loading; }
        ~LoadingGuard() { --m_document.m_loading; }
        LoadingGuard(const LoadingGuard &) = delete;
        LoadingGuard &operator=(const LoadingGuard &) = delete;

    private:
        Document &m_document;
    };
    bool isLoading() const { return m_loading > 0; }

    // A command's change of many boxes at once (Fill Ancestors) that Edit >
    // Undo takes back whole while no other change has come since. While one
    // lives, the pedigree's changes are the command's; if it ends having
    // changed anything, that change is the one to take back.
    class UndoableChange
    {
    public:
        explicit UndoableChange(Document &document);
        ~UndoableChange();
        UndoableChange(const UndoableChange &) = delete;
        UndoableChange &operator=(const UndoableChange &) = delete;

    private:
        Document &m_document;
        Pedigree::Saved m_before;
        bool m_modifiedBefore;
        int m_editsBefore;
    };
    bool canUndoChange() const { return m_undo.has_value(); }
    // Puts the pedigree back as it was before that change, and the modified
    // state too (modified, when the change has been saved since).
    void undoChange();

    // A preference (generation count, fast export, highlighting, breeding
    // rules) was chosen during the run: the settings file is written at close.
    bool settingsChanged() const { return m_settingsChanged; }
    // The user's choice of a preference: marks the settings changed unless
    // loading.
    void notePreferenceChosen();
    // Forgets the choices made so far (nothing to write at close).
    void setSettingsChanged(bool changed) { m_settingsChanged = changed; }
    // A note on what a command did, for the status panel, where it stays
    // until the next hint replaces it.
    void showHint(const QString &hint) { emit hintShown(hint); }

    // "Brindlewick v4.0 - [name]".
    QString title() const;
    // "Brindlewick" until the document has a name, then its title: the
    // caption of the program's error boxes.
    QString applicationTitle() const;

signals:
    void nameChanged(const QString &name);
    // Sent when the state changes, and on the first setting, which the
    // status panel shows however it reads.
    void modifiedChanged(bool modified);
    // Any change of a text, the details or the count; live followers of the pedigree
    // (analysis, highlighting) listen to it and to nameChanged.
    void contentChanged();
    void hintShown(const QString &hint);
    void newPedigreeStarted();
    // A change can now be taken back, or no longer.
    void undoableChangeChanged();

private:
    void noteEdit();
    void forgetUndo();

    // What the last command's change replaced.
    struct Undo {
        Pedigree::Saved pedigree;
        bool modified = false;
    };

    QString m_name;
    QString m_folder;
    int m_untitledCount = 0;
    bool m_modified = false;
    bool m_modifiedKnown = false;
    Pedigree m_pedigree;
    int m_loading = 0;
    bool m_settingsChanged = false;
    std::optional<Undo> m_undo;
    int m_edits = 0;           // changes of a text or the details so far
    bool m_inChange = false;   // an UndoableChange lives
    bool m_undoing = false;
};
