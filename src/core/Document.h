#pragma once
#include <QObject>
#include <QString>

// The pedigree being edited as a document: its file name and folder, whether
// it has unsaved changes, the guard that keeps loading from counting as
// editing, the count of untitled pedigrees, and whether a preference changed
// during the run. Window-free; the window turns the signals into its title
// and status panel. Per-document state belongs here too.
class Document : public QObject
{
    Q_OBJECT
public:
    explicit Document(QObject *parent = nullptr);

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

    // While set, box changes are the program's own (loading, clearing).
    bool loadingGuard() const { return m_loadingGuard; }
    void setLoadingGuard(bool on) { m_loadingGuard = on; }

    // A preference (generation count, fast export) changed during the run.
    bool settingsChanged() const { return m_settingsChanged; }
    void setSettingsChanged(bool changed) { m_settingsChanged = changed; }

    // Called by the editor on every change of a box's text (loading
    // included) and of the generation count; live followers of the pedigree
    // (analysis, highlighting) listen to contentChanged and nameChanged.
    void noteContentChanged() { emit contentChanged(); }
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
    void contentChanged();
    void hintShown(const QString &hint);

private:
    QString m_name;
    QString m_folder;
    int m_untitledCount = 0;
    bool m_modified = false;
    bool m_modifiedKnown = false;
    bool m_loadingGuard = false;
    bool m_settingsChanged = false;
};
