#include "LibraryCommands.h"

#include "core/Document.h"
#include "core/EditorInterface.h"
#include "library/LibraryFill.h"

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
    const auto say = [this](const QString &line) { m_document.showHint(QStringLiteral("Fill Ancestors|") + line); };
    const std::shared_ptr<const Library::Snapshot> snapshot = m_library.snapshot();
    if (m_library.folder().isEmpty()) {
        say(QStringLiteral("No library"));
        return;
    }
    if (snapshot->folder != m_library.folder()) {
        say(QStringLiteral("The library is still being read"));
        return;
    }
    const std::optional<SlotId> start = m_editor.activeSlot();
    if (!start) {
        say(LibraryFill::summary({}));
        return;
    }
    Pedigree &pedigree = m_document.pedigree();
    const LibraryFill::Result result = LibraryFill::fill(pedigree, pedigree.details(), *snapshot, *start,
                                                         m_document.hasFile() ? m_document.filePath() : QString());
    // Written as typing writes: each box's text, then the dog's facts where
    // the pedigree has none for it yet.
    for (const LibraryFill::Box &box : result.fills) {
        pedigree.setText(box.slot, box.name);
        pedigree.settle(box.slot);
        if (pedigree.facts(box.slot).isEmpty() && !box.facts.isEmpty())
            pedigree.setFacts(box.slot, box.facts);
    }
    say(LibraryFill::summary(result));
}
