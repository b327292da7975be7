#pragma once
#include "platform/FileResult.h"

#include <QString>

// Which folder of pedigrees is the library: the open pedigree's folder (the
// default), a chosen folder, or none. Kept per user in
// <configuration folder>/brindlewick/library.conf.
class LibraryChoice
{
public:
    enum class Kind { OpenPedigreeFolder, ChosenFolder, NoLibrary };

    Kind kind = Kind::OpenPedigreeFolder;
    QString folder;  // the chosen folder; used with ChosenFolder only

    // The folder the library reads for a pedigree in openFolder (empty for
    // an untitled one); empty: no library.
    QString libraryFolder(const QString &openFolder) const;

    // The choice file; a missing or unreadable file, or one holding an
    // unknown choice, gives the default.
    static QString filePath();
    static LibraryChoice load(const QString &path = filePath());
    // Through the one safe writer; the folder is made when missing.
    FileResult save(const QString &path = filePath()) const;

    // The dialog's three captions.
    static QString caption(Kind kind);

    friend bool operator==(const LibraryChoice &a, const LibraryChoice &b)
    {
        return a.kind == b.kind && (a.kind != Kind::ChosenFolder || a.folder == b.folder);
    }
};
