#pragma once
#include "library/Library.h"
#include "library/LibraryChoice.h"
#include "library/LibraryIndex.h"

#include <QElapsedTimer>
#include <QString>

class Document;
class EditorInterface;

// The kennel library's commands: Preferences > Library Folder and Tools >
// Fill Ancestors from Library. They own the Library the program completes
// names, fills in ancestors and deepens the analysis from, and point it at
// the folder the choice names: the open pedigree's folder (an untitled
// pedigree keeps the folder in use), a chosen folder, or none.
class LibraryCommands
{
public:
    LibraryCommands(Document &document, EditorInterface &editor, LibraryIndex::ReadPedigree read);

    Library &library() { return m_library; }

    // Reads the choice and starts indexing; from then on the library follows
    // the choice and the open pedigree's folder. The program calls it once
    // its window is shown and idle.
    void startLibrary();
    bool hasStarted() const { return m_started; }

    // Preferences > Library Folder: the dialog; OK keeps the choice and
    // indexes the folder it names.
    void chooseFolder();
    // Tools > Fill Ancestors from Library: the empty boxes behind the active
    // box's dog, from the library.
    void fillAncestors();

private:
    void followDocument();
    // Points the library at the folder the choice names; true when that is
    // another folder.
    bool applyChoice();
    void forgetOtherHints();
    void showProgress(int done, int total);
    void showReady();
    void showLine(const QString &line);
    void bringOwnDog(const OwnDogFacts &fromFile);

    Document &m_document;
    EditorInterface &m_editor;
    LibraryIndex::ReadPedigree m_read;
    Library m_library;
    LibraryChoice m_choice;
    QString m_openFolder;  // of the pedigree last opened or saved
    bool m_started = false;
    // The library's lines in the status bar never cover another command's
    // hint (one shown at start-up included): after one, they wait for the
    // next folder the user opens, saves into or chooses.
    bool m_otherHint = false;
    QString m_ownLine;
    QElapsedTimer m_lastProgress;  // a few progress lines a second
};
