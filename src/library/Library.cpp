#include "library/Library.h"

#include "library/LibraryCache.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <QThread>
#include <QtConcurrent/QtConcurrentMap>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <atomic>
#include <utility>
#include <vector>

namespace {
// Bounded, and apart from Qt's global pool, which painting draws on: a run
// and its readers take one thread per core at most.
class ReadingPool : public QThreadPool
{
public:
    ReadingPool() { setMaxThreadCount(std::max(2, QThread::idealThreadCount())); }
};
}
Q_GLOBAL_STATIC(ReadingPool, s_readingPool)

QThreadPool &Library::pool()
{
    return *s_readingPool;
}

Library::Library(LibraryIndex::ReadPedigree read, QObject *parent)
    : QObject(parent), m_read(std::move(read)), m_snapshot(std::make_shared<Snapshot>())
{
    connect(&m_run, &QFutureWatcher<Snapshot>::resultReadyAt, this, &Library::publish);
    connect(&m_run, &QFutureWatcher<Snapshot>::finished, this, &Library::finished);
    connect(&m_run, &QFutureWatcher<Snapshot>::progressValueChanged, this,
            [this](int done) { emit progress(done, m_run.progressMaximum()); });
    m_settleTimer.setSingleShot(true);
    m_settleTimer.setInterval(300);
    connect(&m_settleTimer, &QTimer::timeout, this, &Library::folderChanged);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this](const QString &path) {
        // Above the folder, only the folder's going or coming back matters.
        const bool knownMissing = m_snapshot->missing && m_snapshot->folder == m_folder;
        if (path == m_above && !knownMissing && QFileInfo(m_folder).isDir())
            return;
        m_folderChanged = true;
        m_settleTimer.start();
    });
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &Library::fileChanged);
    m_lookTimer.setInterval(kLookAgainMs);
    connect(&m_lookTimer, &QTimer::timeout, this, [this] { startLook(false); });
    connect(&m_look, &QFutureWatcher<bool>::finished, this, &Library::lookedAgain);
}

Library::~Library()
{
    // Quitting does not wait for a whole folder to be read.
    stop();
    m_run.waitForFinished();
    m_look.waitForFinished();
}

void Library::stop()
{
    m_run.cancel();
}

void Library::setFolder(const QString &folder)
{
    const QString cleaned = folder.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (cleaned == m_folder)
        return;
    m_folder = cleaned;
    // A run for the folder left is of no use.
    stop();
    // Watched from now on, so that what changes while it is first read is
    // read again.
    watch(!m_folder.isEmpty() && QFileInfo(m_folder).isDir() ? QStringList{m_folder} : QStringList());
    watchFiles({});
    m_folderChanged = false;
    m_filesChanged.clear();
    refresh();
}

void Library::refresh()
{
    m_scan = true;
    if (m_run.isRunning()) {
        m_again = true;
        return;
    }
    start();
}

void Library::fileSaved(const QString &path)
{
    if (m_folder.isEmpty())
        return;
    const QString file = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (!file.startsWith(m_folder + QLatin1Char('/')))
        return;
    readAgain({file});
}

// These files of the folder are read again, without a scan of the folder.
void Library::readAgain(const QStringList &files)
{
    m_saved << files;
    if (m_run.isRunning())
        m_again = true;
    else
        start();
}

void Library::lookAgain()
{
    startLook(true);
}

void Library::setMostWatchedFiles(int most)
{
    m_mostWatched = std::max(0, most);
    if (m_snapshot->folder == m_folder && !m_snapshot->missing)
        watchFiles(m_snapshot->files);
}

// Looks whether the folder changed since the last run: its whole scan, or
// only the pedigrees not watched one by one. A run is started if so.
void Library::startLook(bool wholeFolder)
{
    if (m_folder.isEmpty())
        return;
    if (m_run.isRunning() || m_snapshot->folder != m_folder) {
        // The run going on may have passed the change: one more follows.
        if (wholeFolder)
            refresh();
        return;
    }
    if (m_look.isRunning())
        return;
    const std::shared_ptr<const Snapshot> snapshot = m_snapshot;
    const QList<LibraryIndex::FileStamp> unwatched = wholeFolder ? QList<LibraryIndex::FileStamp>() : m_unwatched;
    m_look.setFuture(QtConcurrent::run(&pool(), [snapshot, wholeFolder, unwatched] {
        if (snapshot->missing)
            return QFileInfo(snapshot->folder).isDir();
        if (!wholeFolder) {
            for (const LibraryIndex::FileStamp &was : unwatched) {
                LibraryIndex::FileStamp now;
                if (LibraryIndex::readStamp(was.path, now) != LibraryIndex::Found::File || !(now == was))
                    return true;
            }
            return false;
        }
        const LibraryIndex::Scan scan = LibraryIndex::scanFolder(snapshot->folder);
        if (scan.files.size() != snapshot->files.size() || scan.folders != snapshot->folders)
            return true;
        for (qsizetype i = 0; i < scan.files.size(); ++i)
            if (!(scan.files.at(i) == snapshot->files.at(i).stamp))
                return true;
        return false;
    }));
}

void Library::lookedAgain()
{
    if (m_look.future().resultCount() > 0 && m_look.result())
        refresh();
}

// A watched pedigree was written to, cut short, replaced or removed. Its
// watch goes (a file replaced under its name keeps the old one's) and comes
// back after the run that reads it again.
void Library::fileChanged(const QString &path)
{
    if (m_watcher.files().contains(path))
        m_watcher.removePath(path);
    m_filesChanged << path;
    m_settleTimer.start();
}

// Watches the first pedigrees of these files one by one, up to the most;
// the others are looked at now and then. A file first watched now that
// changed since it was read is read again.
void Library::watchFiles(const QList<LibraryIndex::FileEntry> &files)
{
    const qsizetype most = std::min<qsizetype>(files.size(), m_mostWatched);
    QHash<QString, LibraryIndex::FileStamp> wanted;
    wanted.reserve(most);
    for (qsizetype i = 0; i < most; ++i)
        wanted.insert(files.at(i).stamp.path, files.at(i).stamp);
    const QStringList watched = m_watcher.files();
    QStringList left;
    for (const QString &file : watched)
        if (!wanted.contains(file))
            left << file;
    if (!left.isEmpty())
        m_watcher.removePaths(left);
    const QSet<QString> had(watched.begin(), watched.end());
    QStringList added;
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it)
        if (!had.contains(it.key()))
            added << it.key();
    const QStringList failed = added.isEmpty() ? QStringList() : m_watcher.addPaths(added);
    const QSet<QString> notAdded(failed.begin(), failed.end());
    m_unwatched.clear();
    for (qsizetype i = 0; i < files.size(); ++i)
        if (i >= most || notAdded.contains(files.at(i).stamp.path))
            m_unwatched << files.at(i).stamp;
    // Changed between its reading and its watch: nothing else would tell.
    bool late = false;
    for (const QString &file : added) {
        LibraryIndex::FileStamp now;
        if (!notAdded.contains(file)
            && (LibraryIndex::readStamp(file, now) != LibraryIndex::Found::File || !(now == wanted.value(file)))) {
            m_filesChanged << file;
            late = true;
        }
    }
    if (late)
        m_settleTimer.start();
    if (m_unwatched.isEmpty())
        m_lookTimer.stop();
    else if (!m_lookTimer.isActive())
        m_lookTimer.start();
}

void Library::start()
{
    m_again = false;
    // A run for another folder starts afresh from that folder's cache.
    const bool sameFolder = m_snapshot->folder == m_folder;
    const std::shared_ptr<const Snapshot> previous = sameFolder ? m_snapshot : std::make_shared<const Snapshot>();
    const QStringList changed = m_scan || !sameFolder ? QStringList() : m_saved;
    m_scan = false;
    m_saved.clear();
    m_run.setFuture(QtConcurrent::run(
        &pool(), [folder = m_folder, previous, changed, read = m_read](QPromise<Snapshot> &promise) {
            Snapshot snapshot = index(
                folder, previous->files, read,
                [&promise](int done, int total) {
                    promise.setProgressRange(0, total);
                    promise.setProgressValue(done);
                },
                changed, previous->skippedInScan, previous->stopped, previous->tree,
                [&promise] { return promise.isCanceled(); });
            // A run given up has files left unread: neither used nor cached.
            if (promise.isCanceled())
                return;
            // Only saved files were looked at: the folders are as they were.
            if (!snapshot.scanned && !snapshot.missing) {
                snapshot.folders = previous->folders;
                snapshot.unreadable = previous->unreadable;
            }
            // The tree is in use before the cache is written.
            promise.addResult(snapshot);
            writeCache(snapshot);
        }));
}

void Library::publish(int result)
{
    auto snapshot = std::make_shared<Snapshot>(m_run.resultAt(result));
    // A run for a folder left meanwhile is of no use.
    if (snapshot->folder != m_folder)
        return;
    m_snapshot = snapshot;
    if (m_snapshot->missing) {
        watch({});
        watchFiles({});
    } else {
        if (watch(m_snapshot->folders)) {
            m_folderChanged = true;
            m_settleTimer.start();  // a folder first watched now may have changed while it was read
        }
        watchFiles(m_snapshot->files);
    }
    emit ready();
}

void Library::finished()
{
    if (m_again || m_snapshot->folder != m_folder)
        start();
}

// Something changed in a watched folder (the burst has settled).
void Library::folderChanged()
{
    // While the folder is missing, only its coming back matters.
    if (m_snapshot->missing && m_snapshot->folder == m_folder && !m_run.isRunning()) {
        watch({});
        if (!QFileInfo(m_folder).isDir())
            return;
    }
    const QStringList files = std::exchange(m_filesChanged, {});
    if (m_folderChanged || files.isEmpty()) {
        m_folderChanged = false;
        refresh();
    } else {
        readAgain(files);
    }
}

// Watches these folders and the one above them: a file written, renamed or
// removed changes its folder, a folder made or removed its parent, and the
// folder renamed or removed the one above it. True when one of the folders
// is watched that was not before.
bool Library::watch(const QStringList &folders)
{
    m_above = above();
    QSet<QString> wanted(folders.begin(), folders.end());
    if (!m_above.isEmpty())
        wanted.insert(m_above);
    const QStringList watched = m_watcher.directories();
    QStringList left;
    for (const QString &dir : watched)
        if (!wanted.contains(dir))
            left << dir;
    // Removed before any is added: a folder renamed keeps its watch, which
    // must not be shared by its old and new names.
    if (!left.isEmpty())
        m_watcher.removePaths(left);
    const QSet<QString> had(watched.begin(), watched.end());
    QStringList added;
    for (const QString &dir : folders)
        if (!had.contains(dir))
            added << dir;
    if (!m_above.isEmpty() && !had.contains(m_above) && !folders.contains(m_above))
        m_watcher.addPath(m_above);
    if (added.isEmpty())
        return false;
    return m_watcher.addPaths(added).size() < added.size();
}

// The nearest folder above the library's folder that exists; empty for none.
QString Library::above() const
{
    QString up = m_folder;
    while (!up.isEmpty()) {
        const QString parent = QFileInfo(up).path();
        up = parent == up ? QString() : parent;
        if (QFileInfo(up).isDir())
            return up;
    }
    return QString();
}

QString Library::statusText() const
{
    const Snapshot &s = *m_snapshot;
    if (s.folder.isEmpty())
        return QStringLiteral("No library");
    if (s.missing)
        return QStringLiteral("Library: the folder %1 is missing").arg(QDir::toNativeSeparators(s.folder));
    const QLocale locale;
    qlonglong pedigrees = 0;
    for (const LibraryIndex::FileEntry &file : s.files)
        pedigrees += file.readable ? 1 : 0;
    QString text = QStringLiteral("Library: %1 %2")
                       .arg(locale.toString(pedigrees), pedigrees == 1 ? QStringLiteral("pedigree") : QStringLiteral("pedigrees"));
    if (s.skipped > 0)
        text += QStringLiteral(" (%1 skipped)").arg(locale.toString(s.skipped));
    if (s.stopped)
        text += QStringLiteral("; stopped at %1 files").arg(locale.toString(LibraryIndex::kMostFiles));
    return text;
}

QString Library::inUseText() const
{
    if (m_folder.isEmpty())
        return QStringLiteral("No library");
    const QString folder = QDir::toNativeSeparators(m_folder);
    if (m_snapshot->folder != m_folder)
        return QStringLiteral("%1: being read").arg(folder);
    if (m_snapshot->missing)
        return QStringLiteral("%1: the folder is missing").arg(folder);
    // The status line's count, after its "Library: ".
    return folder + QStringLiteral(": ") + statusText().section(QStringLiteral(": "), 1);
}

Library::Snapshot Library::index(const QString &folder, const QList<LibraryIndex::FileEntry> &previous,
                                 const LibraryIndex::ReadPedigree &read,
                                 const std::function<void(int done, int total)> &progress,
                                 const QStringList &changed, int skippedBefore, bool stoppedBefore,
                                 const FamilyTree &previousTree, const std::function<bool()> &givenUp)
{
    Snapshot snapshot;
    snapshot.folder = folder;
    if (folder.isEmpty())
        return snapshot;
    if (!QFileInfo(folder).isDir()) {
        snapshot.missing = true;
        return snapshot;
    }
    LibraryIndex::NameInterner strings;
    QList<LibraryIndex::FileEntry> known = previous;
    if (known.isEmpty())
        snapshot.fromCache = LibraryCache::load(folder, known, strings);
    const bool whole = changed.isEmpty() || known.isEmpty();
    QList<int> toRead;
    if (whole) {
        QHash<QString, int> byPath;
        for (int i = 0; i < int(known.size()); ++i)
            byPath.insert(known.at(i).stamp.path, i);
        const LibraryIndex::Scan scan = LibraryIndex::scanFolder(folder);
        snapshot.scanned = true;
        snapshot.skippedInScan = scan.skipped;
        snapshot.stopped = scan.stopped;
        snapshot.folders = scan.folders;
        snapshot.unreadable = scan.unreadable;
        snapshot.files.reserve(scan.files.size());
        for (const LibraryIndex::FileStamp &stamp : scan.files) {
            const int was = byPath.value(stamp.path, -1);
            if (was >= 0 && known.at(was).stamp == stamp) {
                snapshot.files.append(known.at(was));
            } else {
                toRead << int(snapshot.files.size());
                snapshot.files.append(LibraryIndex::FileEntry{stamp, {}, {}, true});
            }
        }
    } else {
        // Only the changed paths are looked at again, in path order, so that
        // a place taken for reading is not moved by the next one.
        snapshot.files = known;
        snapshot.skippedInScan = skippedBefore;
        snapshot.stopped = stoppedBefore;
        QStringList paths = changed;
        paths.sort();
        paths.removeDuplicates();
        const auto byPath = [](const LibraryIndex::FileEntry &a, const QString &b) { return a.stamp.path < b; };
        for (const QString &path : paths) {
            auto at = std::lower_bound(snapshot.files.begin(), snapshot.files.end(), path, byPath);
            if (at != snapshot.files.end() && at->stamp.path == path)
                at = snapshot.files.erase(at);
            LibraryIndex::FileStamp stamp;
            const LibraryIndex::Found found = LibraryIndex::readStamp(path, stamp);
            if (found == LibraryIndex::Found::Nothing)
                continue;
            if (found == LibraryIndex::Found::Skipped || snapshot.files.size() >= LibraryIndex::kMostFiles) {
                ++snapshot.skippedInScan;
                continue;
            }
            toRead << int(at - snapshot.files.begin());
            snapshot.files.insert(at, LibraryIndex::FileEntry{stamp, {}, {}, true});
        }
    }
    snapshot.skipped = snapshot.skippedInScan;
    // The files are read on every core, each share of them with its own
    // names (a name is keyed once per share); the first share reports.
    const int total = int(toRead.size());
    const int shares = std::max(1, std::min(QThread::idealThreadCount(), total / 64));
    QList<int> shareIds;
    for (int c = 0; c < shares; ++c)
        shareIds << c;
    LibraryIndex::FileEntry *entries = snapshot.files.data();
    std::atomic<int> done{0};
    std::vector<char> gone(total, 0);  // by place in toRead; each written by one share
    const auto readShare = [&](int share) {
        LibraryIndex::NameInterner names;
        for (int n = share; n < total; n += shares) {
            if (givenUp && givenUp())
                return;
            LibraryIndex::FileEntry &entry = entries[toRead.at(n)];
            entry = LibraryIndex::readEntry(entry.stamp, read, share == 0 ? strings : names);
            // Removed while it was read: whatever the reader made of it is
            // no pedigree of the folder.
            if (!QFileInfo::exists(entry.stamp.path))
                gone[n] = 1;
            const int count = ++done;
            if (share == 0 && progress && n % 64 == 0)
                progress(count, total);
        }
    };
    // A saved file or two are read here, without waiting for the pool; the
    // calling thread reads a share too, so the pool's threads never wait on
    // one another.
    if (shares == 1)
        readShare(0);
    else
        QtConcurrent::blockingMap(&pool(), shareIds, readShare);
    if (givenUp && givenUp())
        return snapshot;
    // Places in toRead rise, so the later ones go first.
    for (int n = total - 1; n >= 0; --n)
        if (gone[n])
            snapshot.files.removeAt(toRead.at(n));
    if (progress)
        progress(total, total);
    snapshot.read = total;
    for (const LibraryIndex::FileEntry &file : snapshot.files)
        if (!file.readable)
            ++snapshot.skipped;
    snapshot.tree = FamilyTree(previousTree, snapshot.files);
    // The cache follows what was read; files gone since leave it too.
    snapshot.cacheCurrent =
        (snapshot.fromCache || !previous.isEmpty()) && total == 0 && known.size() == snapshot.files.size();
    return snapshot;
}

void Library::writeCache(const Snapshot &snapshot)
{
    // A cache that cannot be written only costs reading the files next time;
    // a folder missing for now keeps its cache for when it comes back.
    if (!snapshot.folder.isEmpty() && !snapshot.missing && !snapshot.cacheCurrent)
        (void)LibraryCache::save(snapshot.folder, snapshot.files);
}
