#pragma once
#include "core/DogDetails.h"
#include "platform/FileResult.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class MemoryPedigree;

// The folder of pedigrees, file by file: what each .ped file says about its
// own dog and the dogs of its grid. Window-free; built on a worker thread.
namespace LibraryIndex {

// The most files one library reads.
constexpr int kMostFiles = 20000;

// Reads one pedigree file with the program's normal reader (size limit,
// regular files only, encodings): the record and its details.
using ReadPedigree = std::function<FileResult(const QString &path, MemoryPedigree &record, PedigreeDetails &details)>;

// A file as found on disk.
struct FileStamp {
    QString path;
    qint64 size = 0;
    qint64 modified = 0;  // ms since the epoch
    friend bool operator==(const FileStamp &a, const FileStamp &b)
    {
        return a.path == b.path && a.size == b.size && a.modified == b.modified;
    }
};

// A folder the scan could not list, and the system's word for why.
struct Unreadable {
    QString path;
    QString reason;
    friend bool operator==(const Unreadable &a, const Unreadable &b)
    {
        return a.path == b.path && a.reason == b.reason;
    }
};

// The .ped files of a folder and its subfolders, in sorted path order; links
// to folders are not followed.
struct Scan {
    QList<FileStamp> files;  // regular files within the reader's limit, at most kMostFiles
    int skipped = 0;         // too large, not a regular file, or a folder that cannot be listed
    bool stopped = false;    // more than kMostFiles were found
    QStringList folders;     // the folder and every subfolder listed, in sorted order
    QList<Unreadable> unreadable;  // the folders that could not be listed (each one skipped)
};
Scan scanFolder(const QString &folder, int mostFiles = kMostFiles);
// What a changed path (a saved file) is now: a file to index (`stamp` set),
// a file skipped (too large, or not a regular file), or nothing (gone, or
// not a .ped name).
enum class Found { File, Skipped, Nothing };
Found readStamp(const QString &path, FileStamp &stamp);

// A dog as one file names it.
struct FileDog {
    QString name;          // without markup (its key is worked out where needed)
    QString registration;  // as written
    int sire = -1;         // index into the file's dogs; -1 unknown
    int dam = -1;
    bool champion = false;  // the file marks the name as a champion's
};

// What one file gives: its own dog first (index 0), then one dog per named
// box in record order, each with its parents within the grid.
struct FileEntry {
    FileStamp stamp;
    QList<FileDog> dogs;
    QHash<int, DogFacts> facts;  // by dog index, only dogs with facts
    bool readable = true;        // false: the reader refused it (it is skipped)
    DogDetails::Sex ownSex = DogDetails::Sex::Unknown;  // the own dog's Dog.Sex
};

// Names and keys repeat across a library; one copy of each is kept.
class NameInterner
{
public:
    QString name(const QString &text);
    // The name key of a name, computed once per distinct name.
    QString key(const QString &name);

private:
    QHash<QString, QString> m_names;
    QHash<QString, QString> m_keys;
};

// The own dog's name as DogDetails::ownDogName gives it, else the file name
// without ".ped".
QString ownDogName(const QString &path, const QString &header, const OwnDogFacts &own);

FileEntry readEntry(const FileStamp &stamp, const ReadPedigree &read, NameInterner &strings);

}
