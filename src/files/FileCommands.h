#pragma once
#include <QString>

class Document;
class EditorInterface;

// The File menu's commands and the two operations they rest on, working on
// any editor through the editor interface.
class PedigreeRecord;

class FileCommands
{
public:
    FileCommands(Document &document, EditorInterface &editor);

    // Fills the editor from the pedigree file at path; 1 or -1. A missing
    // file is reported here and leaves an untitled pedigree; any other
    // failure leaves the pedigree as it was, for the caller to report.
    int OpenPedigree(const QString &path);
    // Reads a pedigree file into a record, in the encoding its mark names,
    // without touching the document (false: missing or unreadable).
    static bool readPedigreeFile(const QString &path, PedigreeRecord &into);
    // Writes the editor's pedigree into the file at path; 1 or -1.
    int SavePedigree(const QString &path);

    // The error boxes of the commands that open or save a pedigree.
    void reportOpenFailure();
    void reportSaveFailure();

    // New's question about unsaved changes; true to go on.
    bool goOnLikeNew();
    // Open's file dialog with the given title: a ".ped" path, or "" when
    // cancelled or another kind of file was chosen.
    QString choosePedigree(const QString &title);

    void mnuFileNewClick();
    void mnuFileOpenClick();
    void mnuFileSaveClick();
    void mnuFileSaveAsClick();
    void mnuFileExitClick();

    // Open with a known path (a recent pedigree, a dropped file): the
    // unsaved-changes question first; a file no longer there gives the open
    // error box, leaves the recent list and changes nothing else.
    void openPath(const QString &path);
    // Recent Pedigrees: number 1 is the most recent.
    void openRecent(int number);
    void clearRecent();

private:
    // With unsaved changes, asks whether to go on anyway; true to go on.
    bool goOnDespiteChanges(const QString &action, const QString &caption);
    void takeFileAsDocument(const QString &path);

    Document &m_document;
    EditorInterface &m_editor;
};
