#pragma once
#include "library/LibraryIndex.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The index of a library folder kept between runs, one file per folder in
// <cache folder>/brindlewick/. A cache that is damaged, of another version or
// of another folder reads as none, so the index is rebuilt, never trusted.
namespace LibraryCache {

// $XDG_CACHE_HOME when it is an absolute path, else ~/.cache; then
// "/brindlewick".
QString folder();
// The cache file of a library folder.
QString fileFor(const QString &libraryFolder);

QByteArray encode(const QString &libraryFolder, const QList<LibraryIndex::FileEntry> &files);
// False (and files left empty) for anything but a whole, checked cache of
// this version for this folder.
bool decode(const QByteArray &bytes, const QString &libraryFolder, QList<LibraryIndex::FileEntry> &files,
            LibraryIndex::NameInterner &strings);

// A symbolic link at the cache file's name reads as no cache.
bool load(const QString &libraryFolder, QList<LibraryIndex::FileEntry> &files, LibraryIndex::NameInterner &strings);
// Through the one safe writer; a symbolic link at the cache file's name is
// refused, never followed.
FileResult save(const QString &libraryFolder, const QList<LibraryIndex::FileEntry> &files);

}
