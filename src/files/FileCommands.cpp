#include "FileCommands.h"

#include "DetailsFormat.h"
#include "FileEncoding.h"
#include "PedigreeFormat.h"
#include "PedigreeSaving.h"
#include "core/Document.h"
#include "core/EditorInterface.h"
#include "platform/PathParts.h"
#include "platform/ProfileFile.h"
#include "ui/FileDialog.h"
#include "ui/MessageBox.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>

static const QString kPedFilter = QStringLiteral("PED Files (*.ped)|*.ped");
static const QString kPedExtension = QStringLiteral(".ped");

FileCommands::FileCommands(Document &document, EditorInterface &editor) : m_document(document), m_editor(editor)
{
    // A lock held elsewhere or a file that cannot be read is said in the status bar.
    QObject::connect(&m_recent, &RecentList::notice, &m_document, &Document::showHint);
}

static const QString kSavedAsUnicode = QStringLiteral("Saved as Unicode (UTF-16) to keep every letter");
static const QString kMayBeUtf8 = QStringLiteral("This file may be UTF-8 without a mark: letters may look wrong");

namespace {

// How a pedigree file was read.
struct ReadText {
    FileEncoding::Encoding encoding = FileEncoding::Encoding::Ansi;
    bool mayBeUtf8 = false;  // no mark, yet it looks like UTF-8
};

}

// The file is read whole in the encoding its mark names (Windows-1252
// without one); file then holds its text as UTF-8, every character kept.
static ReadText readAsText(ProfileFile &file)
{
    ReadText read;
    read.encoding = FileEncoding::detect(file.content());
    read.mayBeUtf8 = read.encoding == FileEncoding::Encoding::Ansi && FileEncoding::mayBeUtf8(file.content());
    file.setContent(FileEncoding::decode(file.content(), read.encoding).toUtf8(), ProfileFile::Text::Utf8);
    return read;
}

// What stands at a path that holds no file to read, in the system's words
// where it has them.
static FileResult noFileAt(const QString &path)
{
    return FileResult::missing(QFileInfo::exists(path) ? QStringLiteral("this is not a file")
                                                       : QString::fromLocal8Bit(std::strerror(ENOENT)));
}

// After a successful open or save the file at path is the pedigree's file.
void FileCommands::takeFileAsDocument(const QString &path)
{
    Document &document = m_document;
    document.setFile(PathParts::fileName(path), PathParts::directory(path));
    document.setModified(false);
    m_recent.add(path);
}

FileResult FileCommands::openPedigree(const QString &path)
{
    Document &document = m_document;
    if (!QFileInfo(path).isFile()) {
        // Nothing at the path: say so and carry on as a new, unsaved
        // pedigree, with the boxes left as they are.
        MessageBox::error(m_editor.dialogParent(),
                          QStringLiteral("The pedigree file \"") + PathParts::fileName(path)
                              + QStringLiteral("\" does not exist!"),
                          QStringLiteral("Error: Pedigree file does not exist."));
        document.takeNextUntitledName();
        document.setModified(false);
        return noFileAt(path);
    }
    ProfileFile file(path);
    if (!file.readable())
        return file.readResult();  // too large or unreadable: the pedigree stays as it was
    const ReadText read = readAsText(file);
    // At start-up the editor is fresh; from the menu the old pedigree goes.
    if (!document.isLoading())
        m_document.clear();
    Pedigree &pedigree = m_document.pedigree();
    PedigreeFormat::read(file, pedigree);
    {
        // The details are the file's, as its texts are: reading them is no edit.
        const Document::LoadingGuard loading(document);
        const DetailsFormat::Read details = DetailsFormat::read(file, pedigree);
        pedigree.setDetails(details.details);
        pedigree.setDetailChecks(details.checks);
    }
    m_editor.focusHeader();
    takeFileAsDocument(path);
    if (read.mayBeUtf8)
        document.showHint(kMayBeUtf8);
    return {};
}

FileResult FileCommands::readPedigreeFile(const QString &path, PedigreeRecord &into, PedigreeDetails *details)
{
    if (!QFileInfo(path).isFile())
        return noFileAt(path);
    ProfileFile file(path);
    if (!file.readable())
        return file.readResult();
    readAsText(file);
    PedigreeFormat::read(file, into);
    if (details)
        *details = DetailsFormat::read(file, into).details;
    return {};
}

FileResult FileCommands::savePedigree(const QString &path)
{
    ProfileFile file(path);
    const FileEncoding::Encoding target = readAsText(file).encoding;
    PedigreeSaving::writeInto(file, m_document.pedigree(), m_document.pedigree().details());
    // The encoding is the target's: its own where it has a mark, else the
    // code page, or UTF-16 where that would lose letters. The whole file goes
    // out in it, its other lines too, in one atomic replacement: a failed
    // save leaves the old file whole.
    const QString text = QString::fromUtf8(file.content());
    const FileEncoding::Encoding encoding = FileEncoding::forSave(target, text);
    const FileResult saved = file.save(FileEncoding::encode(text, encoding));
    if (!saved.ok())
        return saved;
    takeFileAsDocument(path);
    if (encoding != target)
        m_document.showHint(kSavedAsUnicode);
    if (m_saved)
        m_saved(path);
    return saved;
}

void FileCommands::reportOpenFailure(const FileResult &result)
{
    MessageBox::error(m_editor.dialogParent(),
                      QStringLiteral("Error while opening the pedigree.\n\nMake sure that the file exists, then try again."),
                      QStringLiteral("Error: Cannot open pedigree!"));
    m_document.showHint(result.hint(QStringLiteral("Not opened")));
}

void FileCommands::reportSaveFailure(const FileResult &result)
{
    MessageBox::error(m_editor.dialogParent(),
                      QStringLiteral("Error while saving the pedigree.\n\nIf the save file already exists, check to "
                                     "make sure the read\nonly attribute of the file is not set to read only, then "
                                     "try again."),
                      QStringLiteral("Error: Cannot save pedigree!"));
    m_document.showHint(result.hint(QStringLiteral("Not saved")));
}

void FileCommands::openOrReport(const QString &path)
{
    const FileResult opened = openPedigree(path);
    if (!opened.ok())
        reportOpenFailure(opened);
}

bool FileCommands::saveOrReport(const QString &path)
{
    const FileResult saved = savePedigree(path);
    if (!saved.ok())
        reportSaveFailure(saved);
    return saved.ok();
}

bool FileCommands::goOnDespiteChanges(const QString &action, const QString &caption)
{
    const Document &document = m_document;
    if (!document.isModified())
        return true;
    const QString text = QStringLiteral("The current pedigree (listed below) has unsaved changes.\n\nCurrent Pedigree: ")
                         + document.name() + QStringLiteral("\n\n") + action;
    return MessageBox::show(m_editor.dialogParent(), text, caption, MessageBox::Question) == MessageBox::Yes;
}

bool FileCommands::goOnLikeNew()
{
    return goOnDespiteChanges(QStringLiteral("Start a new pedigree anyway?"), QStringLiteral("Start new pedigree?"));
}

QString FileCommands::choosePedigree(const QString &title)
{
    const QString path = FileDialog::getOpenFileName(m_editor.dialogParent(), title, kPedFilter, kPedExtension,
                                                     QString(), m_document.folder());
    // Only ".ped" exactly, letter case included; anything else is ignored.
    return PathParts::extension(path) == kPedExtension ? path : QString();
}

void FileCommands::newFile()
{
    if (!goOnLikeNew())
        return;
    m_document.startNew();
    m_editor.focusHeader();
}

void FileCommands::open()
{
    if (!goOnDespiteChanges(QStringLiteral("Open a saved pedigree anyway?"), QStringLiteral("Open saved pedigree?")))
        return;
    const QString path = choosePedigree(QStringLiteral("Opening a Saved Pedigree - Brindlewick"));
    if (path.isEmpty())
        return;
    openOrReport(path);
}

bool FileCommands::save()
{
    // A pedigree without a file asks where to save it.
    const Document &document = m_document;
    if (!document.hasFile())
        return saveAs();
    return saveOrReport(document.filePath());
}

bool FileCommands::saveAs()
{
    const QString path = FileDialog::getSaveFileName(
        m_editor.dialogParent(), QStringLiteral("Saving Pedigree As - Brindlewick"), kPedFilter, kPedExtension,
        PathParts::changeExtension(m_document.name(), kPedExtension), m_document.folder());
    if (path.isEmpty())
        return false;
    return saveOrReport(path);
}

void FileCommands::openPath(const QString &path)
{
    if (!goOnDespiteChanges(QStringLiteral("Open a saved pedigree anyway?"), QStringLiteral("Open saved pedigree?")))
        return;
    // A file gone since it was listed: the error box, and it leaves the list.
    if (!QFileInfo(path).isFile()) {
        reportOpenFailure(noFileAt(path));
        m_recent.remove(path);
        return;
    }
    openOrReport(path);
}

void FileCommands::openRecent(int number)
{
    // The item chosen is the one the menu showed, from the list in memory.
    const QString path = m_recent.paths().value(number - 1);
    if (!path.isEmpty())
        openPath(path);
}

void FileCommands::clearRecent()
{
    m_recent.clear();
}

void FileCommands::exit()
{
    m_editor.closeEditor();
}
