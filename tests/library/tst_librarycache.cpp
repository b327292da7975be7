// The library's cache and its runs: a damaged or foreign cache is rebuilt,
// unchanged files come from the cache, a save during indexing is not lost.
#include "LibraryFiles.h"

#include "library/Library.h"
#include "library/LibraryCache.h"
#include "platform/SafeWrite.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>

namespace {

void writeLibrary(const QString &folder, int files)
{
    for (int i = 0; i < files; ++i)
        writePed(folder + QStringLiteral("/dog%1.ped").arg(i, 3, 10, QLatin1Char('0')),
                 PedContent{QStringLiteral("Dog %1").arg(i),
                         {{"SireP1", QStringLiteral("Sire %1").arg(i % 5)}, {"DamP1", QStringLiteral("Dam %1").arg(i % 7)}},
                         {{"SireP1", QStringLiteral("REG-%1").arg(i % 5)}},
                         {}});
}

QString sireName(const Library::Snapshot &snapshot, const QString &dogKey)
{
    const int dog = snapshot.tree.find(dogKey);
    if (dog < 0 || snapshot.tree.dogs().at(dog).parents[0] < 0)
        return QString();
    return snapshot.tree.dogs().at(snapshot.tree.dogs().at(dog).parents[0]).name;
}

// A run as the worker makes it: the index, then the cache kept.
Library::Snapshot run(const QString &folder, const QList<LibraryIndex::FileEntry> &previous,
                      const LibraryIndex::ReadPedigree &read)
{
    Library::Snapshot snapshot = Library::index(folder, previous, read);
    Library::writeCache(snapshot);
    return snapshot;
}

// A run's entries, comparable as a whole.
QByteArray contentOf(const QString &folder, const Library::Snapshot &snapshot)
{
    return LibraryCache::encode(folder, snapshot.files);
}

}

class TestLibraryCache : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_cache.reset(new QTemporaryDir);
        QVERIFY(m_cache->isValid());
        qputenv("XDG_CACHE_HOME", m_cache->path().toUtf8());
    }

    void cacheFolderFollowsXdg_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("absolute") << QByteArray("/tmp/some cache") << "/tmp/some cache/brindlewick";
        QTest::newRow("relative is ignored") << QByteArray("relative/cache") << QDir::homePath() + "/.cache/brindlewick";
        QTest::newRow("empty is ignored") << QByteArray() << QDir::homePath() + "/.cache/brindlewick";
    }
    void cacheFolderFollowsXdg()
    {
        QFETCH(QByteArray, value);
        QFETCH(QString, expected);
        qputenv("XDG_CACHE_HOME", value);
        QCOMPARE(LibraryCache::folder(), expected);
        QVERIFY(LibraryCache::fileFor(QStringLiteral("/dogs")).startsWith(expected + QLatin1Char('/')));
        QVERIFY(LibraryCache::fileFor(QStringLiteral("/dogs")) != LibraryCache::fileFor(QStringLiteral("/cats")));
    }

    // Unchanged files come from the cache; a changed, added or removed file
    // is all that is read again.
    void unchangedFilesComeFromTheCache()
    {
        QTemporaryDir dir;
        writeLibrary(dir.path(), 20);
        const Library::Snapshot first = run(dir.path(), {}, normalReader());
        QVERIFY(!first.fromCache);
        QCOMPARE(first.read, 20);
        QVERIFY(QFileInfo::exists(LibraryCache::fileFor(dir.path())));

        const Library::Snapshot again = run(dir.path(), {}, normalReader());
        QVERIFY(again.fromCache);
        QCOMPARE(again.read, 0);
        QCOMPARE(contentOf(dir.path(), again), contentOf(dir.path(), first));

        writePed(dir.filePath(QStringLiteral("dog003.ped")), PedContent{"Dog 3", {{"SireP1", "Someone New"}}, {}, {}},
                 QDateTime::currentMSecsSinceEpoch() + 60000);
        QVERIFY(QFile::remove(dir.filePath(QStringLiteral("dog004.ped"))));
        const Library::Snapshot changed = run(dir.path(), again.files, normalReader());
        QCOMPARE(changed.read, 1);
        QCOMPARE(changed.files.size(), 19);
        QCOMPARE(sireName(changed, QStringLiteral("dog 3")), QStringLiteral("Someone New"));
        // The cache followed: a fresh start reads nothing and knows the change.
        const Library::Snapshot restarted = run(dir.path(), {}, normalReader());
        QVERIFY(restarted.fromCache);
        QCOMPARE(restarted.read, 0);
        QCOMPARE(sireName(restarted, QStringLiteral("dog 3")), QStringLiteral("Someone New"));
    }

    // A name a file marks as a champion's stays marked in the tree, whether
    // read from the file or from the cache.
    void championMarkKept()
    {
        QTemporaryDir dir;
        writePed(dir.filePath(QStringLiteral("Rex.ped")),
                 PedContent{"Rex", {{"SireP1", "<CHAMP>Ch. Ace</CHAMP>"}, {"DamP1", "Bea"}}, {}, {}});
        writePed(dir.filePath(QStringLiteral("Pup.ped")), PedContent{"<CHAMP>Pup</CHAMP>", {{"SireP1", "Ace"}}, {}, {}});
        const Library::Snapshot first = run(dir.path(), {}, normalReader());
        const Library::Snapshot again = run(dir.path(), {}, normalReader());
        QVERIFY(again.fromCache);
        for (const Library::Snapshot *snapshot : {&first, &again}) {
            const FamilyTree &tree = snapshot->tree;
            const auto champion = [&tree](const char *key) {
                const int dog = tree.find(QString::fromLatin1(key));
                return dog >= 0 && tree.dogs().at(dog).champion;
            };
            QVERIFY(champion("ace"));  // marked in one file of two
            QVERIFY(champion("pup"));  // the own dog's header
            QVERIFY(!champion("bea"));
            QVERIFY(!champion("rex"));
        }
    }

    // A symbolic link at the cache file's name is never followed: what it
    // names keeps its bytes (or stays absent) and is not taken for the
    // cache, even when it holds one; a link made just before the rename is
    // replaced, not followed.
    void cacheLinkIsNotFollowed_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("written");
        QTest::newRow("link to a file") << "file" << false;
        QTest::newRow("link to nothing") << "nothing" << false;
        QTest::newRow("link to a whole cache") << "cache" << false;
        QTest::newRow("link made before the rename") << "late" << true;
    }
    void cacheLinkIsNotFollowed()
    {
        QFETCH(QString, how);
        QFETCH(bool, written);
        QTemporaryDir dir;
        QTemporaryDir elsewhere;
        writeLibrary(dir.path(), 3);
        const QString cache = LibraryCache::fileFor(dir.path());
        QVERIFY(QDir().mkpath(LibraryCache::folder()));
        const QString target = elsewhere.filePath(QStringLiteral("precious"));
        QByteArray precious = "precious bytes";
        if (how == QLatin1String("file"))
            writeAll(target, precious);
        if (how == QLatin1String("cache")) {
            (void)run(dir.path(), {}, normalReader());
            QVERIFY(QFile::rename(cache, target));
            precious = readAll(target);
        }
        if (how == QLatin1String("late")) {
            writeAll(target, precious);
            SafeWrite::setBeforeCommitForTesting([&](const QString &) { QVERIFY(QFile::link(target, cache)); });
        } else {
            QVERIFY(QFile::link(target, cache));
        }
        const auto noHook = qScopeGuard([] { SafeWrite::setBeforeCommitForTesting({}); });

        const Library::Snapshot snapshot = Library::index(dir.path(), {}, normalReader());
        QVERIFY(!snapshot.fromCache);
        QCOMPARE(snapshot.read, 3);
        const FileResult saved = LibraryCache::save(dir.path(), snapshot.files);
        QCOMPARE(saved.ok(), written);
        if (!written) {
            QCOMPARE(saved.status(), FileResult::Status::NotRegular);
            QVERIFY(QFileInfo(cache).isSymLink());
        }
        // Written or not, the next start reads a whole library (and tries
        // the cache again).
        const Library::Snapshot restarted = run(dir.path(), {}, normalReader());
        QCOMPARE(restarted.fromCache, written);
        QCOMPARE(restarted.files.size(), 3);
        if (how == QLatin1String("nothing"))
            QVERIFY(!QFileInfo::exists(target));
        else
            QCOMPARE(readAll(target), precious);
        // No temporary file is left beside it.
        const QDir cacheFolder(LibraryCache::folder());
        QCOMPARE(cacheFolder.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QFileInfo(cache).fileName()});
    }

    // A damaged or foreign cache is never trusted: every file is read again
    // and the cache rewritten.
    void damagedCacheIsRebuilt_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("empty") << "empty";
        QTest::newRow("truncated in the header") << "header";
        QTest::newRow("truncated in the payload") << "payload";
        QTest::newRow("one byte changed") << "flip";
        QTest::newRow("garbage") << "garbage";
        QTest::newRow("another version") << "version";
        QTest::newRow("another folder's cache") << "foreign";
        QTest::newRow("a folder in its place") << "folder";
    }
    void damagedCacheIsRebuilt()
    {
        QFETCH(QString, damage);
        QTemporaryDir dir;
        writeLibrary(dir.path(), 12);
        const Library::Snapshot first = run(dir.path(), {}, normalReader());
        const QString cache = LibraryCache::fileFor(dir.path());
        QByteArray bytes = readAll(cache);
        QVERIFY(bytes.size() > 100);
        if (damage == QLatin1String("empty"))
            bytes.clear();
        else if (damage == QLatin1String("header"))
            bytes.truncate(10);
        else if (damage == QLatin1String("payload"))
            bytes.truncate(bytes.size() / 2);
        else if (damage == QLatin1String("flip"))
            bytes[bytes.size() / 2] = char(bytes.at(bytes.size() / 2) ^ 0x20);
        else if (damage == QLatin1String("garbage"))
            bytes = QByteArray(bytes.size(), '\x5a');
        else if (damage == QLatin1String("version"))
            bytes[int(qstrlen("BrindlewickLibraryIndex")) + 3] = char(0x7f);
        if (damage == QLatin1String("foreign")) {
            QTemporaryDir other;
            writeLibrary(other.path(), 3);
            (void)run(other.path(), {}, normalReader());
            QVERIFY(QFile::remove(cache));
            QVERIFY(QFile::copy(LibraryCache::fileFor(other.path()), cache));
        } else if (damage == QLatin1String("folder")) {
            QVERIFY(QFile::remove(cache));
            QVERIFY(QDir().mkpath(cache));
        } else {
            writeAll(cache, bytes);
        }

        const Library::Snapshot rebuilt = run(dir.path(), {}, normalReader());
        QVERIFY(!rebuilt.fromCache);
        QCOMPARE(rebuilt.read, 12);
        QCOMPARE(contentOf(dir.path(), rebuilt), contentOf(dir.path(), first));
        if (damage != QLatin1String("folder")) {
            const Library::Snapshot next = run(dir.path(), {}, normalReader());
            QVERIFY(next.fromCache);
            QCOMPARE(next.read, 0);
        }
    }

    // Every cut of a cache, and payloads changed behind a correct checksum,
    // are refused or read into entries whose links stay within their file.
    void decodeSurvivesHostileBytes()
    {
        QList<LibraryIndex::FileEntry> files;
        for (int f = 0; f < 3; ++f) {
            LibraryIndex::FileEntry entry;
            entry.stamp = {QStringLiteral("/lib/%1.ped").arg(f), 100 + f, 1000 + f};
            entry.dogs = {{"Own", "R1", 1, 2}, {"Sire", "", -1, -1}, {"Dam", "", -1, -1}};
            entry.facts.insert(1, DogFacts{"R2", "2020", "red", ""});
            entry.ownSex = DogDetails::Sex(f);
            files << entry;
        }
        const QByteArray valid = LibraryCache::encode(QStringLiteral("/lib"), files);
        LibraryIndex::NameInterner strings;
        QList<LibraryIndex::FileEntry> decoded;
        QVERIFY(LibraryCache::decode(valid, QStringLiteral("/lib"), decoded, strings));
        QCOMPARE(decoded.size(), 3);
        for (int f = 0; f < 3; ++f)
            QCOMPARE(decoded.at(f).ownSex, DogDetails::Sex(f));
        QCOMPARE(LibraryCache::encode(QStringLiteral("/lib"), decoded), valid);
        for (int cut = 0; cut < valid.size(); ++cut)
            QVERIFY2(!LibraryCache::decode(valid.left(cut), QStringLiteral("/lib"), decoded, strings),
                     qPrintable(QString::number(cut)));
        QVERIFY(decoded.isEmpty());

        // Change payload bytes and put the right checksum behind them: the
        // structure checks alone must hold.
        const int head = int(qstrlen("BrindlewickLibraryIndex")) + 4 + 8;
        const int payloadSize = int(valid.size()) - head - 32;
        QRandomGenerator random(23);
        for (int round = 0; round < 3000; ++round) {
            QByteArray payload = valid.mid(head, payloadSize);
            const int changes = 1 + int(random.bounded(4));
            for (int c = 0; c < changes; ++c)
                payload[int(random.bounded(payloadSize))] = char(random.bounded(256));
            const QByteArray forged =
                valid.left(head) + payload + QCryptographicHash::hash(payload, QCryptographicHash::Sha256);
            if (!LibraryCache::decode(forged, QStringLiteral("/lib"), decoded, strings))
                continue;
            for (const LibraryIndex::FileEntry &entry : decoded)
                for (const LibraryIndex::FileDog &dog : entry.dogs) {
                    QVERIFY(dog.sire >= -1 && dog.sire < entry.dogs.size());
                    QVERIFY(dog.dam >= -1 && dog.dam < entry.dogs.size());
                }
        }
    }

    // A file saved while the library is being read is read again once the
    // run ends: the last word is the saved file's.
    void saveDuringIndexing()
    {
        QTemporaryDir dir;
        writeLibrary(dir.path(), 30);
        QSemaphore reading;
        QSemaphore goOn;
        const QString first = dir.filePath(QStringLiteral("dog000.ped"));
        std::atomic<bool> held{false};
        Library library([&](const QString &path, MemoryPedigree &record, PedigreeDetails &details) {
            const FileResult read = PedigreeReading::readWithDetails(path, record, details);
            if (path == first && !held.exchange(true)) {
                reading.release();
                goOn.acquire();
            }
            return read;
        });
        QSignalSpy ready(&library, &Library::ready);
        QSignalSpy progress(&library, &Library::progress);
        library.setFolder(dir.path());
        reading.acquire();
        QVERIFY(library.isBusy());
        writePed(first, PedContent{"Dog 0", {{"SireP1", "Saved Meanwhile"}}, {}, {}},
                 QDateTime::currentMSecsSinceEpoch() + 60000);
        library.fileSaved(first);
        library.fileSaved(QDir::tempPath() + QStringLiteral("/elsewhere.ped"));  // not in the folder
        goOn.release();
        QTRY_COMPARE(ready.size(), 2);
        QTRY_VERIFY(!library.isBusy());
        QCOMPARE(sireName(*library.snapshot(), QStringLiteral("dog 0")), QStringLiteral("Saved Meanwhile"));
        QCOMPARE(library.snapshot()->files.size(), 30);
        QVERIFY(!progress.isEmpty());
        QCOMPARE(progress.last().at(0).toInt(), progress.last().at(1).toInt());
        QCOMPARE(library.statusText(), QStringLiteral("Library: 30 pedigrees"));
        // And the cache holds it too.
        const Library::Snapshot restarted = run(dir.path(), {}, normalReader());
        QCOMPARE(restarted.read, 0);
        QCOMPARE(sireName(restarted, QStringLiteral("dog 0")), QStringLiteral("Saved Meanwhile"));
    }

    // A run given up (for another folder, or when the program quits) stops
    // between two files; what it half read is neither used nor cached.
    void givenUpRunLeavesNothingHalfRead()
    {
        QTemporaryDir left;
        QTemporaryDir chosen;
        writeLibrary(left.path(), 200);
        writeLibrary(chosen.path(), 3);
        QSemaphore reading;
        QSemaphore gate;  // every reader of the folder left waits here until it opens
        std::atomic<int> leftReads{0};
        Library library([&](const QString &path, MemoryPedigree &record, PedigreeDetails &details) {
            if (path.startsWith(left.path())) {
                ++leftReads;
                reading.release();
                gate.acquire();
                gate.release();
            }
            return PedigreeReading::readWithDetails(path, record, details);
        });
        QSignalSpy ready(&library, &Library::ready);
        library.setFolder(left.path());
        reading.acquire();
        library.setFolder(chosen.path());
        gate.release();
        QTRY_COMPARE(ready.size(), 1);
        QTRY_VERIFY(!library.isBusy());
        QCOMPARE(library.snapshot()->folder, QDir::cleanPath(chosen.path()));
        QCOMPARE(library.snapshot()->files.size(), 3);
        // Each reading thread finished the file it was at, and no more.
        QVERIFY2(leftReads <= std::max(1, QThread::idealThreadCount()), qPrintable(QString::number(leftReads)));
        const Library::Snapshot again = Library::index(left.path(), {}, normalReader());
        QVERIFY(!again.fromCache);
        QCOMPARE(again.read, 200);
    }

    // A file added to the folder by another program is found without being
    // asked for.
    void folderChangesAreFollowed()
    {
        QTemporaryDir dir;
        writeLibrary(dir.path(), 3);
        Library library(normalReader());
        QSignalSpy ready(&library, &Library::ready);
        library.setFolder(dir.path());
        QTRY_COMPARE(ready.size(), 1);
        QCOMPARE(library.snapshot()->tree.find(QStringLiteral("newcomer")), -1);
        writePed(dir.filePath(QStringLiteral("newcomer.ped")), PedContent{"Newcomer", {{"SireP1", "Zeus"}}, {}, {}});
        QTRY_VERIFY(library.snapshot()->tree.find(QStringLiteral("newcomer")) >= 0);
        QCOMPARE(sireName(*library.snapshot(), QStringLiteral("newcomer")), QStringLiteral("Zeus"));

        // No library: nothing is read, nothing is known.
        library.setFolder(QString());
        QTRY_VERIFY(!library.isBusy() && library.snapshot()->folder.isEmpty());
        QVERIFY(library.snapshot()->tree.dogs().isEmpty());
        QCOMPARE(library.statusText(), QStringLiteral("No library"));
    }

private:
    std::unique_ptr<QTemporaryDir> m_cache;
};

QTEST_GUILESS_MAIN(TestLibraryCache)
#include "tst_librarycache.moc"
