#pragma once
#include "library/Library.h"
#include "library/LibraryIndex.h"

class Document;
class EditorInterface;

// The kennel library's commands: Preferences > Library Folder and Tools >
// Fill Ancestors from Library. They own the Library the program completes
// names, fills in ancestors and deepens the analysis from.
class LibraryCommands
{
public:
    LibraryCommands(Document &document, EditorInterface &editor, LibraryIndex::ReadPedigree read);

    Library &library() { return m_library; }

    // Preferences > Library Folder: the dialog; OK keeps the choice and
    // indexes the folder it names.
    void chooseFolder();
    // Tools > Fill Ancestors from Library: the empty boxes behind the active
    // box's dog, from the library.
    void fillAncestors();

private:
    Document &m_document;
    EditorInterface &m_editor;
    Library m_library;
};
