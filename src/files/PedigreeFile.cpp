#include "PedigreeFile.h"

#include "FileEncoding.h"
#include "PedigreeFormat.h"
#include "editor/TfrmMain.h"
#include "platform/MessageBox.h"
#include "platform/PathParts.h"
#include "platform/ProfileFile.h"

#include <QFileInfo>

// After a successful open or save the file at path is the pedigree's file.
static void takeFileAsDocument(TfrmMain &w, const QString &path)
{
    w.currentPedigreeName = PathParts::fileName(path);
    w.currentPedigreePath = PathParts::directory(path);
    w.setTitle(w.currentPedigreeName);
    w.setModifiedState(QStringLiteral("Not Modified"));
}

// A file that starts with a byte-order mark is read in the encoding it
// names; file then holds it in Windows-1252 like any other.
static FileEncoding::Encoding readInAnsi(ProfileFile &file)
{
    const FileEncoding::Encoding encoding = FileEncoding::detect(file.content());
    if (encoding != FileEncoding::Encoding::Ansi)
        file.setContent(FileEncoding::toAnsi(file.content(), encoding));
    return encoding;
}

// Nothing at the path: say so and carry on as a new, unsaved pedigree, with
// the boxes left as they are.
static int reportMissingFile(TfrmMain &w, const QString &path)
{
    MessageBox::error(&w, QStringLiteral("The pedigree file \"") + PathParts::fileName(path)
                              + QStringLiteral("\" does not exist!"),
                      QStringLiteral("Error: Pedigree file does not exist."));
    w.takeNextUntitledName();
    w.setModifiedState(QStringLiteral("Not Modified"));
    return -1;
}

int OpenPedigree(const QString &path)
{
    if (!frmMain)
        return -1;
    TfrmMain &w = *frmMain;
    if (!QFileInfo(path).isFile())
        return reportMissingFile(w, path);
    try {
        ProfileFile file(path);
        if (!file.readable())
            return -1;  // too large or unreadable: the pedigree stays as it was
        const FileEncoding::Encoding encoding = readInAnsi(file);
        // At start-up the window is fresh; from the menu the old pedigree goes.
        if (!w.loadingGuard)
            ClearPedigree();
        PedigreeFormat::read(file, w.record());
        w.focusHeaderAtEnd();
        takeFileAsDocument(w, path);
        w.currentPedigreeEncoding = encoding;
        return 1;
    } catch (...) {
        return -1;
    }
}

int SavePedigree(const QString &path)
{
    if (!frmMain)
        return -1;
    TfrmMain &w = *frmMain;
    try {
        ProfileFile file(path);
        readInAnsi(file);
        PedigreeFormat::write(w.record(), file);
        // One atomic replacement: a failed save leaves the old file whole.
        // The whole file goes out in the pedigree's encoding, its other lines too.
        file.save(FileEncoding::fromAnsi(file.content(), w.currentPedigreeEncoding));
    } catch (...) {
        return -1;
    }
    takeFileAsDocument(w, path);
    return 1;
}

void reportOpenFailure(QWidget *parent)
{
    MessageBox::error(parent,
                      QStringLiteral("Error while opening the pedigree.\n\nMake sure that the file exists, then try again."),
                      QStringLiteral("Error: Cannot open pedigree!"));
}

void reportSaveFailure(QWidget *parent)
{
    MessageBox::error(parent,
                      QStringLiteral("Error while saving the pedigree.\n\nIf the save file already exists, check to "
                                     "make sure the read\nonly attribute of the file is not set to read only, then "
                                     "try again."),
                      QStringLiteral("Error: Cannot save pedigree!"));
}
