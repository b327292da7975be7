#pragma once
#include "platform/FileResult.h"
#include "platform/RecentList.h"

#include <QString>

#include <functional>
#include <utility>

class Document;
class EditorInterface;
class PedigreeRecord;
struct PedigreeDetails;

// The File menu's commands and the two operations they rest on, working on
// any editor through the editor interface. The commands that may fail return
// whether they did their work, so that others can build on them (close asks
// Save, Save asks Save As).
class FileCommands
{
public:
    FileCommands(Document &document, EditorInterface &editor);

    // Fills the editor from the pedigree file at path. No file there
    // (Missing) is reported here and leaves an untitled pedigree; any other
    // failure leaves the pedigree as it was, for the caller to report.
    FileResult openPedigree(const QString &path);
    // Reads a pedigree file into a record (and its details, when asked), in
    // the encoding its mark names, without touching the document.
    static FileResult readPedigreeFile(const QString &path, PedigreeRecord &into, PedigreeDetails *details = nullptr);
    // Writes the editor's pedigree into the file at path; on success the file
    // becomes the document's.
    FileResult savePedigree(const QString &path);
    // Told the path of every pedigree file written (the kennel library reads
    // it again).
    void setSavedHandler(std::function<void(const QString &path)> handler) { m_saved = std::move(handler); }

    // The error boxes of the commands that open or save a pedigree; a
    // result's reason follows in the status hint.
    void reportOpenFailure(const FileResult &result);
    void reportSaveFailure(const FileResult &result);

    // New's question about unsaved changes; true to go on.
    bool goOnLikeNew();
    // Open's file dialog with the given title: a ".ped" path, or "" when
    // cancelled or another kind of file was chosen.
    QString choosePedigree(const QString &title);

    void newFile();
    void open();
    // Saves to the document's file, or without one asks where (saveAs()).
    // True when the pedigree was saved; a failure has been reported.
    bool save();
    // Asks where, then saves there; false when cancelled or failed.
    bool saveAs();
    void exit();

    // Open with a known path (a recent pedigree, a dropped file): the
    // unsaved-changes question first; a file no longer there gives the open
    // error box, leaves the recent list and changes nothing else.
    void openPath(const QString &path);
    // Recent Pedigrees: number 1 is the most recent.
    void openRecent(int number);
    void clearRecent();
    // The recent list the commands keep, as the File menu shows it.
    RecentList &recentList() { return m_recent; }

private:
    // With unsaved changes, asks whether to go on anyway; true to go on.
    bool goOnDespiteChanges(const QString &action, const QString &caption);
    void takeFileAsDocument(const QString &path);
    // Opens path, reporting a failure with the open error box.
    void openOrReport(const QString &path);
    // Saves to path, reporting a failure with the save error box.
    bool saveOrReport(const QString &path);

    Document &m_document;
    EditorInterface &m_editor;
    std::function<void(const QString &path)> m_saved;
    RecentList m_recent;
};
