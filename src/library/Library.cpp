#include "library/Library.h"

#include "library/LibraryCache.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QThread>
#include <QtConcurrent/QtConcurrentMap>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <atomic>

Library::Library(LibraryIndex::ReadPedigree read, QObject *parent)
    : QObject(parent), m_read(std::move(read)), m_snapshot(std::make_shared<Snapshot>())
{
    connect(&m_run, &QFutureWatcher<Snapshot>::resultReadyAt, this, &Library::publish);
    connect(&m_run, &QFutureWatcher<Snapshot>::finished, this, &Library::finished);
    connect(&m_run, &QFutureWatcher<Snapshot>::progressValueChanged, this,
            [this](int done) { emit progress(done, m_run.progressMaximum()); });
    m_settle.setSingleShot(true);
    m_settle.setInterval(300);
    connect(&m_settle, &QTimer::timeout, this, &Library::refresh);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] { m_settle.start(); });
}

Library::~Library()
{
    // Quitting does not wait for a whole folder to be read.
    stop();
    m_run.waitForFinished();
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
    if (!m_watcher.directories().isEmpty())
        m_watcher.removePaths(m_watcher.directories());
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
    m_saved << file;
    if (m_run.isRunning())
        m_again = true;
    else
        start();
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
        [folder = m_folder, previous, changed, read = m_read](QPromise<Snapshot> &promise) {
            const Snapshot snapshot = index(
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
            // The tree is in use before the cache is written.
            promise.addResult(snapshot);
            keep(snapshot);
        }));
}

void Library::publish(int result)
{
    auto snapshot = std::make_shared<Snapshot>(m_run.resultAt(result));
    // A run for a folder left meanwhile is of no use.
    if (snapshot->folder != m_folder)
        return;
    m_snapshot = snapshot;
    watch(*m_snapshot);
    emit ready();
}

void Library::finished()
{
    if (m_again || m_snapshot->folder != m_folder)
        start();
}

// The folder and its subfolders that hold files: a file written, renamed or
// removed changes its folder.
void Library::watch(const Snapshot &snapshot)
{
    if (snapshot.folder.isEmpty())
        return;
    QStringList folders{snapshot.folder};
    // Runs on the UI thread after every refresh: string views, no file
    // names parsed.
    for (const LibraryIndex::FileEntry &file : snapshot.files) {
        const QString &path = file.stamp.path;
        const QStringView dir = QStringView(path).left(path.lastIndexOf(QLatin1Char('/')));
        if (folders.last() != dir && !folders.contains(dir))
            folders << dir.toString();
    }
    const QStringList watched = m_watcher.directories();
    QStringList added;
    for (const QString &dir : folders)
        if (!watched.contains(dir))
            added << dir;
    if (!added.isEmpty())
        m_watcher.addPaths(added);
}

QString Library::statusText() const
{
    const Snapshot &s = *m_snapshot;
    if (s.folder.isEmpty())
        return QStringLiteral("No library");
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
    LibraryIndex::Strings strings;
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
        snapshot.skippedInScan = scan.skipped;
        snapshot.stopped = scan.stopped;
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
            const LibraryIndex::Found found = LibraryIndex::look(path, stamp);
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
    const auto readShare = [&](int share) {
        LibraryIndex::Strings names;
        for (int n = share; n < total; n += shares) {
            if (givenUp && givenUp())
                return;
            LibraryIndex::FileEntry &entry = entries[toRead.at(n)];
            entry = LibraryIndex::readEntry(entry.stamp, read, share == 0 ? strings : names);
            const int count = ++done;
            if (share == 0 && progress && n % 64 == 0)
                progress(count, total);
        }
    };
    // A saved file or two are read here, without waiting for the pool.
    if (shares == 1)
        readShare(0);
    else
        QtConcurrent::blockingMap(shareIds, readShare);
    if (givenUp && givenUp())
        return snapshot;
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

void Library::keep(const Snapshot &snapshot)
{
    // A cache that cannot be written only costs reading the files next time.
    if (!snapshot.folder.isEmpty() && !snapshot.cacheCurrent)
        (void)LibraryCache::save(snapshot.folder, snapshot.files);
}
