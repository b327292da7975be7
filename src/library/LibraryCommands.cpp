#include "LibraryCommands.h"

#include "core/Document.h"
#include "core/EditorInterface.h"

#include <utility>

LibraryCommands::LibraryCommands(Document &document, EditorInterface &editor, LibraryIndex::ReadPedigree read)
    : m_document(document), m_editor(editor), m_library(std::move(read))
{
}

void LibraryCommands::chooseFolder()
{
}

void LibraryCommands::fillAncestors()
{
}
