#pragma once
#include "library/FamilyTree.h"
#include "library/LibraryIndex.h"

#include <QFileSystemWatcher>
#include <QFutureWatcher>
#include <QObject>
#include <QStringList>
#include <QThreadPool>
#include <QTimer>

#include <memory>

// The kennel library: the folder's pedigrees as one family tree, indexed on
// the library's own threads (from the cache where files are unchanged) and
// refreshed when the folder or any subfolder changes, when a pedigree in it
// is written in place, appended to or cut short, when the program saves a
// file in it, or when asked. A folder that is missing is watched for from
// the nearest folder above it that exists, and read when it comes back.
// The first kMostWatchedFiles pedigrees are watched one by one; the others
// are looked at (size and time) every few seconds instead.
// The tree in use is replaced whole when a run ends, so readers never wait.
class Library : public QObject
{
    Q_OBJECT
public:
    // What one run found.
    struct Snapshot {
        QString folder;
        QList<LibraryIndex::FileEntry> files;  // in sorted path order
        FamilyTree tree;
        int skipped = 0;       // too large, not a regular file, refused by the reader, or an unreadable folder
        int skippedInScan = 0;  // of those, the ones the scan left out
        bool stopped = false;  // more files than LibraryIndex::kMostFiles
        bool missing = false;  // the folder was not there (nothing else is set)
        bool scanned = false;  // the folder was scanned whole (not only saved files looked at)
        QStringList folders;   // the folder and its subfolders listed, in sorted order
        QList<LibraryIndex::Unreadable> unreadable;  // subfolders that could not be listed
        int read = 0;          // files read in this run (not taken from the cache)
        bool fromCache = false;  // the cache was whole and used
        bool cacheCurrent = false;  // the cache on disk holds exactly these files

        // The path of a file by its place in `files`; empty for none (-1).
        QString filePath(int file) const
        {
            return file >= 0 && file < int(files.size()) ? files.at(file).stamp.path : QString();
        }
    };

    // Pedigrees watched one by one, besides the folders.
    static constexpr int kMostWatchedFiles = 2000;
    // How often the pedigrees past that number are looked at.
    static constexpr int kLookAgainMs = 3000;

    explicit Library(LibraryIndex::ReadPedigree read, QObject *parent = nullptr);
    ~Library() override;

    // The folder to index; empty for no library. The cache is loaded and the
    // folder refreshed on the worker thread.
    void setFolder(const QString &folder);
    // The threads the library reads on, apart from Qt's global pool.
    static QThreadPool &pool();
    const QString &folder() const { return m_folder; }
    // Reads again the files that changed since the last run.
    void refresh();
    // The program saved the file at path: refreshed when it lies in the folder.
    void fileSaved(const QString &path);
    // Looks at the folder's files (names, sizes and times) on a worker
    // thread and reads again what changed, if anything: for when the
    // program's window becomes active again.
    void lookAgain();

    // How many pedigrees are watched one by one, at most `most` (tests use
    // a small number).
    int watchedFiles() const { return int(m_watcher.files().size()); }
    void setMostWatchedFiles(int most);

    bool isBusy() const { return m_run.isRunning(); }
    // Gives up the run going on, if any: it stops between two files and
    // leaves the snapshot in use and the cache as they were.
    void stop();
    // The last finished run (never null; empty before the first).
    std::shared_ptr<const Snapshot> snapshot() const { return m_snapshot; }
    // "Library: 1,204 pedigrees (3 skipped)", and where it stopped; or
    // "Library: the folder /path is missing".
    QString statusText() const;
    // The folder in use and what it holds, for the Library Folder dialog:
    // "/path: 1,204 pedigrees (3 skipped)", "/path: being read",
    // "/path: the folder is missing", or "No library".
    QString inUseText() const;

    // The whole run, on the calling thread: cache, scan, reading, tree. The
    // worker runs this; benchmarks and tests may call it directly.
    // With `changed` given (and previous files), only those paths are looked
    // at again, without scanning the folder. `previousTree`, the tree of the
    // previous files, lets the new tree reuse what it worked out for the
    // files that did not change.
    static Snapshot index(const QString &folder, const QList<LibraryIndex::FileEntry> &previous,
                          const LibraryIndex::ReadPedigree &read,
                          const std::function<void(int done, int total)> &progress = {},
                          const QStringList &changed = {}, int skippedBefore = 0, bool stoppedBefore = false,
                          const FamilyTree &previousTree = FamilyTree(),
                          const std::function<bool()> &givenUp = {});
    // Writes the run's files to the cache unless it holds them already.
    static void writeCache(const Snapshot &snapshot);

signals:
    // Files read so far of those to read in the current run.
    void progress(int done, int total);
    // A run ended and snapshot() holds its result.
    void ready();

private:
    void start();
    void publish(int result);
    void finished();
    void folderChanged();
    bool watch(const QStringList &folders);
    void watchFiles(const QList<LibraryIndex::FileEntry> &files);
    void fileChanged(const QString &path);
    void readAgain(const QStringList &files);
    void startLook(bool wholeFolder);
    void lookedAgain();
    QString above() const;

    LibraryIndex::ReadPedigree m_read;
    QString m_folder;
    std::shared_ptr<const Snapshot> m_snapshot;
    QFutureWatcher<Snapshot> m_run;
    bool m_again = false;  // asked for while a run was going on
    bool m_scan = true;    // the next run scans the folder
    QStringList m_saved;   // else: the files saved since the last run
    QFileSystemWatcher m_watcher;
    QString m_above;  // watched for the folder's going or coming back
    QTimer m_settleTimer;  // one refresh for a burst of folder changes
    bool m_folderChanged = false;  // a folder changed in the burst: the next refresh scans
    QStringList m_filesChanged;    // else: the watched files that changed in it
    int m_mostWatched = kMostWatchedFiles;
    QList<LibraryIndex::FileStamp> m_unwatched;  // pedigrees of the snapshot not watched one by one
    QTimer m_lookTimer;       // looks at them now and then
    QFutureWatcher<bool> m_look;  // true: something changed since the snapshot
};
