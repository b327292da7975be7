#include "LibraryCommands.h"

#include "core/Document.h"
#include "core/EditorInterface.h"
#include "library/LibraryFill.h"
#include "library/LibraryFolderDialog.h"
#include "platform/ProfileFile.h"
#include "ui/MessageBox.h"

#include <QGuiApplication>
#include <QLocale>

#include <utility>

static constexpr int kProgressIntervalMs = 250;

LibraryCommands::LibraryCommands(Document &document, EditorInterface &editor, LibraryIndex::ReadPedigree read)
    : m_document(document), m_editor(editor), m_read(std::move(read)), m_library(m_read)
{
    QObject::connect(&m_document, &Document::nameChanged, &m_library, [this] { followDocument(); });
    QObject::connect(&m_document, &Document::hintShown, &m_library, [this](const QString &hint) {
        if (hint != m_ownLine)
            m_otherHint = true;
    });
    QObject::connect(&m_library, &Library::progress, &m_library,
                     [this](int done, int total) { showProgress(done, total); });
    QObject::connect(&m_library, &Library::ready, &m_library, [this] { showReady(); });
    // Back from another program, which may have written the folder's files.
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, &m_library, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive && m_started)
            m_library.lookAgain();
    });
}

void LibraryCommands::startLibrary()
{
    if (m_document.hasFile())
        m_openFolder = m_document.folder();
    m_choice = LibraryChoice::load();
    applyChoice();
}

// A pedigree read from or written to a file makes its folder the open one.
void LibraryCommands::followDocument()
{
    if (!m_document.hasFile())
        return;
    m_openFolder = m_document.folder();
    if (m_started && applyChoice())
        forgetOtherHints();
}

bool LibraryCommands::applyChoice()
{
    m_started = true;
    const QString before = m_library.folder();
    m_library.setFolder(m_choice.libraryFolder(m_openFolder));
    return m_library.folder() != before;
}

// Another folder was asked for: its lines may show until another command's
// hint comes.
void LibraryCommands::forgetOtherHints()
{
    m_otherHint = false;
    m_lastProgress.invalidate();
}

void LibraryCommands::showProgress(int done, int total)
{
    if (total <= 0 || m_library.folder().isEmpty())
        return;
    if (m_lastProgress.isValid() && m_lastProgress.elapsed() < kProgressIntervalMs)
        return;
    m_lastProgress.start();
    const QLocale locale;
    showLine(QStringLiteral("Library: reading %1 of %2 pedigrees").arg(locale.toString(done), locale.toString(total)));
}

void LibraryCommands::showReady()
{
    m_lastProgress.invalidate();
    if (!m_library.snapshot()->folder.isEmpty())
        showLine(m_library.statusText());
    else if (!m_ownLine.isEmpty())
        showLine(QString());  // no library: its last line goes
}

void LibraryCommands::showLine(const QString &line)
{
    if (m_otherHint)
        return;
    m_ownLine = line;
    m_document.showHint(line);
}

void LibraryCommands::chooseFolder()
{
    const LibraryChoice kept = LibraryChoice::load();
    LibraryFolderDialog dialog(m_editor.dialogParent());
    dialog.setChoice(kept);
    dialog.setBrowseStart(m_openFolder);
    dialog.setInUse(m_library.inUseText());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const LibraryChoice chosen = dialog.choice();
    // The choice holds for this run even when it cannot be kept. The folder
    // in use chosen again is read again (it may have come back).
    m_choice = chosen;
    if (!applyChoice())
        m_library.refresh();
    forgetOtherHints();
    if (chosen == kept)
        return;
    const FileResult saved = chosen.save();
    if (!saved.ok()) {
        MessageBox::error(m_editor.dialogParent(), ProfileFile::writeFailureText(LibraryChoice::filePath()),
                          m_document.applicationTitle());
        m_document.showHint(saved.hint(QStringLiteral("Library folder not saved")));
    }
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
    // The typed name counts as typed: its box's editing is over, and its dog
    // may have facts in the pedigree already.
    pedigree.settle(*start);
    const LibraryFill::Result result =
        LibraryFill::fill(pedigree, pedigree.details(), *snapshot, *start,
                          m_document.hasFile() ? m_document.filePath() : QString(), m_read);
    // Edit > Undo takes the whole fill back while nothing else has changed.
    const Document::UndoableChange change(m_document);
    if (start->isHeader())
        bringOwnDog(result.ownDog);
    else if (pedigree.facts(*start).isEmpty() && !result.dogFacts.isEmpty())
        pedigree.setFacts(*start, result.dogFacts);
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

// The own dog's facts from its file, unless the pedigree gives it some
// already; a name typed for it stays.
void LibraryCommands::bringOwnDog(const OwnDogFacts &fromFile)
{
    Pedigree &pedigree = m_document.pedigree();
    OwnDogFacts own = pedigree.ownDog();
    const QString typedName = own.name;
    own.name.clear();
    if (!own.isEmpty() || fromFile.isEmpty())
        return;
    own = fromFile;
    if (!typedName.isEmpty())
        own.name = typedName;
    pedigree.setOwnDog(own);
}
