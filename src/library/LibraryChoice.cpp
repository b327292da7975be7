/*
 * Keeps the user's library choice in a UTF-8 profile file under the config folder: a Choice word
 * and, for a chosen folder, its path. load maps the stored word back without regard to case, and
 * any other word leaves the kind a default LibraryChoice has. save writes both keys, with Folder
 * emptied for the kinds that are not a chosen folder. libraryFolder turns the choice into the
 * folder to index, given the open pedigree's folder.
 */
#include "library/LibraryChoice.h"

#include "platform/AppLocations.h"
#include "platform/ProfileFile.h"

#include <QDir>
#include <QFileInfo>

static const QString kSection = QStringLiteral("Library");
static const QString kChoiceKey = QStringLiteral("Choice");
static const QString kFolderKey = QStringLiteral("Folder");

// The file holds UTF-8, so that a folder keeps every letter of its name.
static ProfileFile choiceFile(const QString &path)
{
    ProfileFile file(path);
    // Setting the content again with Utf8 makes later reads and the save treat the file as UTF-8.
    file.setContent(file.content(), ProfileFile::Text::Utf8);
    return file;
}

// The stored words for each choice.
static QString stored(LibraryChoice::Kind kind)
{
    switch (kind) {
    case LibraryChoice::Kind::ChosenFolder:
        return QStringLiteral("Folder");
    case LibraryChoice::Kind::NoLibrary:
        return QStringLiteral("None");
    case LibraryChoice::Kind::OpenPedigreeFolder:
        // OpenPedigreeFolder, and any value outside the three, leaves the switch and gets the word
        // below.
        break;
    }
    return QStringLiteral("OpenPedigreeFolder");
}

QString LibraryChoice::libraryFolder(const QString &openFolder) const
{
    switch (kind) {
    case Kind::ChosenFolder:
        return folder;
    case Kind::NoLibrary:
        return QString();
    case Kind::OpenPedigreeFolder:
        break;
    }
    return openFolder;
}

QString LibraryChoice::filePath()
{
    return AppLocations::configFolder() + QStringLiteral("/brindlewick/library.conf");
}

LibraryChoice LibraryChoice::load(const QString &path)
{
    const ProfileFile file = choiceFile(path);
    const QString choice = file.readString(kSection, kChoiceKey, QString());
    LibraryChoice loaded;
    // OpenPedigreeFolder is not tried here: "none" matches NoLibrary, while "Folders" matches
    // nothing and keeps the default.
    for (Kind kind : {Kind::ChosenFolder, Kind::NoLibrary})
        if (choice.compare(stored(kind), Qt::CaseInsensitive) == 0)
            loaded.kind = kind;
    loaded.folder = file.readString(kSection, kFolderKey, QString());
    // A chosen folder must be an absolute path to mean anything.
    if (loaded.kind == Kind::ChosenFolder && !QDir::isAbsolutePath(loaded.folder))
        loaded = LibraryChoice();
    return loaded;
}

FileResult LibraryChoice::save(const QString &path) const
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    ProfileFile file = choiceFile(path);
    // A file that cannot be read is not written over; its read result is returned instead.
    if (!file.readable())
        return file.readResult();
    // Folder is written empty for every kind except ChosenFolder.
    file.writeStrings(kSection, {{kChoiceKey, stored(kind)}, {kFolderKey, kind == Kind::ChosenFolder ? folder : QString()}});
    return file.save();
}

QString LibraryChoice::caption(Kind kind)
{
    switch (kind) {
    case Kind::ChosenFolder:
        return QStringLiteral("This folder:");
    case Kind::NoLibrary:
        return QStringLiteral("No library");
    case Kind::OpenPedigreeFolder:
        break;
    }
    return QStringLiteral("The open pedigree's folder");
}
