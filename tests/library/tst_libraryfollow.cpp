// The library follows its folder while the program runs: files that vanish
// while they are read, changes made during the first reading, new
// subfolders, a folder that goes and comes back. And it reads on its own
// threads, never waiting for Qt's global pool nor holding it.
#include "LibraryFiles.h"

#include "library/Library.h"
#include "library/LibraryCache.h"

#include <QDir>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <atomic>

namespace {

// The watcher's latency on a busy machine, with room to spare.
constexpr int kWaitMs = 10000;

PedContent dog(const QString &name)
{
    return PedContent{name, {{"SireP1", name + QStringLiteral(" Senior")}}, {}, {}};
}

// The files a snapshot holds, relative to its folder.
QStringList indexed(const Library::Snapshot &snapshot)
{
    QStringList paths;
    for (const LibraryIndex::FileEntry &file : snapshot.files)
        paths << QDir(snapshot.folder).relativeFilePath(file.stamp.path);
    return paths;
}

bool knows(const Library &library, const QString &dogKey)
{
    return library.snapshot()->tree.find(dogKey) >= 0;
}

void writeDogs(const QString &folder, int count)
{
    for (int i = 0; i < count; ++i)
        writePed(folder + QStringLiteral("/dog%1.ped").arg(i, 3, 10, QLatin1Char('0')),
                 dog(QStringLiteral("Dog %1").arg(i)));
}

}

class TestLibraryFollow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_cache;

private slots:
    void init()
    {
        QVERIFY(usePrivateCache(m_cache));
    }

    // A file removed while it is read is no pedigree of the folder: not
    // indexed (no dog named after the file), not counted as skipped. The
    // reader may fail on it or, having looked just before, find it empty.
    void vanishedWhileRead_data()
    {
        QTest::addColumn<bool>("readAsEmpty");
        QTest::addColumn<int>("others");
        QTest::newRow("the reader fails") << false << 0;
        QTest::newRow("read as empty") << true << 0;
        QTest::newRow("read as empty, among many") << true << 200;
    }
    void vanishedWhileRead()
    {
        QFETCH(bool, readAsEmpty);
        QFETCH(int, others);
        QTemporaryDir dir;
        writeDogs(dir.path(), others);
        writePed(dir.filePath(QStringLiteral("a.ped")), dog(QStringLiteral("Asta")));
        const QString vanishing = dir.filePath(QStringLiteral("b.ped"));
        writePed(vanishing, dog(QStringLiteral("Bruno")));
        writePed(dir.filePath(QStringLiteral("c.ped")), dog(QStringLiteral("Cara")));
        const auto read = [&](const QString &path, MemoryPedigree &record, PedigreeDetails &details) {
            if (path != vanishing)
                return PedigreeReading::readWithDetails(path, record, details);
            QFile::remove(path);
            return readAsEmpty ? FileResult() : PedigreeReading::readWithDetails(path, record, details);
        };
        const Library::Snapshot snapshot = Library::index(dir.path(), {}, read);
        QCOMPARE(snapshot.files.size(), others + 2);
        QVERIFY(!indexed(snapshot).contains(QStringLiteral("b.ped")));
        QCOMPARE(snapshot.skipped, 0);
        QCOMPARE(snapshot.tree.find(QStringLiteral("b")), -1);
        QCOMPARE(snapshot.tree.find(QStringLiteral("bruno")), -1);
        QVERIFY(snapshot.tree.find(QStringLiteral("cara senior")) >= 0);
    }

    // Files removed, renamed or added while the folder is first read, after
    // the reading passed them, are followed: in the folder, and in a
    // subfolder that was not yet watched.
    void changesDuringFirstReading_data()
    {
        QTest::addColumn<bool>("inSubfolder");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("in the folder") << false << QStringList{"a-sub/x.ped", "c.ped", "e.ped", "f.ped"};
        QTest::newRow("in a subfolder only") << true << QStringList{"b.ped", "c.ped", "d.ped"};
    }
    void changesDuringFirstReading()
    {
        QFETCH(bool, inSubfolder);
        QFETCH(QStringList, expected);
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("a-sub"))));
        writePed(dir.filePath(QStringLiteral("a-sub/x.ped")), dog(QStringLiteral("Xena")));
        for (const char *name : {"b", "c", "d"})
            writePed(dir.filePath(QString::fromLatin1(name) + QStringLiteral(".ped")), dog(QString::fromLatin1(name)));
        // The files are read one by one in path order: the reading waits at
        // c.ped, with a-sub/x.ped and b.ped read whole.
        QSemaphore reading;
        QSemaphore goOn;
        std::atomic<bool> held{false};
        const QString gate = dir.filePath(QStringLiteral("c.ped"));
        Library library([&](const QString &path, MemoryPedigree &record, PedigreeDetails &details) {
            if (path == gate && !held.exchange(true)) {
                reading.release();
                goOn.acquire();
            }
            return PedigreeReading::readWithDetails(path, record, details);
        });
        const auto letGo = qScopeGuard([&] { goOn.release(); });
        library.setFolder(dir.path());
        QVERIFY(reading.tryAcquire(1, kWaitMs));
        if (inSubfolder) {
            QVERIFY(QFile::remove(dir.filePath(QStringLiteral("a-sub/x.ped"))));
        } else {
            QVERIFY(QFile::remove(dir.filePath(QStringLiteral("b.ped"))));
            QVERIFY(QFile::rename(dir.filePath(QStringLiteral("d.ped")), dir.filePath(QStringLiteral("e.ped"))));
            writePed(dir.filePath(QStringLiteral("f.ped")), dog(QStringLiteral("Fido")));
        }
        goOn.release();
        QTRY_COMPARE_WITH_TIMEOUT(indexed(*library.snapshot()), expected, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!library.isBusy(), kWaitMs);
        QCOMPARE(library.statusText(), QStringLiteral("Library: %1 pedigrees").arg(expected.size()));
        QCOMPARE(knows(library, QStringLiteral("xena")), !inSubfolder);
        QCOMPARE(knows(library, QStringLiteral("fido")), !inSubfolder);
    }

    // A subfolder made after the folder was read is watched: pedigrees
    // written into it later, and into folders made inside it, are read; a
    // renamed or removed subfolder is followed too.
    void newSubfoldersAreFollowed()
    {
        QTemporaryDir dir;
        writePed(dir.filePath(QStringLiteral("a.ped")), dog(QStringLiteral("Asta")));
        Library library(normalReader());
        library.setFolder(dir.path());
        QTRY_COMPARE_WITH_TIMEOUT(library.statusText(), QStringLiteral("Library: 1 pedigree"), kWaitMs);

        // The new folder holds no pedigree when the folder is read again.
        QSignalSpy ready(&library, &Library::ready);
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("litter"))));
        writeAll(dir.filePath(QStringLiteral("litter/notes.txt")), "puppies due");
        QTRY_VERIFY_WITH_TIMEOUT(!ready.isEmpty(), kWaitMs);
        writePed(dir.filePath(QStringLiteral("litter/pup.ped")), dog(QStringLiteral("Pup")));
        QTRY_VERIFY_WITH_TIMEOUT(knows(library, QStringLiteral("pup")), kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(library.statusText(), QStringLiteral("Library: 2 pedigrees"), kWaitMs);

        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("litter/second/third"))));
        writePed(dir.filePath(QStringLiteral("litter/second/third/far.ped")), dog(QStringLiteral("Far")));
        QTRY_COMPARE_WITH_TIMEOUT(library.statusText(), QStringLiteral("Library: 3 pedigrees"), kWaitMs);

        QVERIFY(QDir(dir.path()).rename(QStringLiteral("litter"), QStringLiteral("kept")));
        const QStringList renamed{"a.ped", "kept/pup.ped", "kept/second/third/far.ped"};
        QTRY_COMPARE_WITH_TIMEOUT(indexed(*library.snapshot()), renamed, kWaitMs);
        // Still watched under its new name.
        writePed(dir.filePath(QStringLiteral("kept/second/late.ped")), dog(QStringLiteral("Late")));
        QTRY_VERIFY_WITH_TIMEOUT(knows(library, QStringLiteral("late")), kWaitMs);

        QVERIFY(QDir(dir.filePath(QStringLiteral("kept"))).removeRecursively());
        QTRY_COMPARE_WITH_TIMEOUT(indexed(*library.snapshot()), QStringList{"a.ped"}, kWaitMs);
        QCOMPARE(library.statusText(), QStringLiteral("Library: 1 pedigree"));
    }

    // A pedigree another program writes in place (the same file, no new
    // name) is read again: rewritten at the same size with another time,
    // appended to, cut short. Watched one by one, or past the most watched
    // and looked at now and then; either way another file stays as read.
    void changesInPlaceAreRead_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("mostWatched");
        for (const char *change : {"same size", "appended", "cut short"}) {
            QTest::addRow("%s, watched", change) << QString::fromLatin1(change) << int(Library::kMostWatchedFiles);
            QTest::addRow("%s, past the most watched", change) << QString::fromLatin1(change) << 1;
        }
    }
    void changesInPlaceAreRead()
    {
        QFETCH(QString, change);
        QFETCH(int, mostWatched);
        QTemporaryDir dir;
        // b.ped sorts after a.ped: it is the one past a single watch.
        writePed(dir.filePath(QStringLiteral("a.ped")), dog(QStringLiteral("Asta")));
        const QString changing = dir.filePath(QStringLiteral("b.ped"));
        const qint64 before = QDateTime::currentMSecsSinceEpoch() - 60000;
        writePed(changing, PedContent{QStringLiteral("Bruno"), {{"SireP1", "Alpha Senior"}, {"DamP1", "Cut Dam"}}, {}, {}},
                 before);
        Library library(normalReader());
        library.setMostWatchedFiles(mostWatched);
        library.setFolder(dir.path());
        QTRY_VERIFY_WITH_TIMEOUT(knows(library, QStringLiteral("cut dam")), kWaitMs);
        QCOMPARE(library.watchedFiles(), std::min(2, mostWatched));

        QFile file(changing);
        const QByteArray was = pedText(PedContent{QStringLiteral("Bruno"), {{"SireP1", "Alpha Senior"}, {"DamP1", "Cut Dam"}}, {}, {}});
        QString gone;
        QString comes;
        if (change == QLatin1String("same size")) {
            QVERIFY(file.open(QIODevice::ReadWrite));
            QByteArray now = was;
            now.replace("Alpha Senior", "Omega Senior");
            QCOMPARE(file.write(now), qint64(was.size()));
            QVERIFY(file.setFileTime(QDateTime::fromMSecsSinceEpoch(before + 10000), QFileDevice::FileModificationTime));
            gone = QStringLiteral("alpha senior");
            comes = QStringLiteral("omega senior");
        } else if (change == QLatin1String("appended")) {
            QVERIFY(file.open(QIODevice::Append));
            QVERIFY(file.write("[Details]\r\nDog.Name=Bruno the Second\r\n") > 0);
            gone = QStringLiteral("bruno");
            comes = QStringLiteral("bruno the second");
        } else {
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.resize(was.indexOf("DamP1=")));
            gone = QStringLiteral("cut dam");
            comes = QStringLiteral("alpha senior");
        }
        file.close();
        QTRY_VERIFY_WITH_TIMEOUT(!knows(library, gone), kWaitMs);
        QVERIFY(knows(library, comes));
        QVERIFY(knows(library, QStringLiteral("asta senior")));
        QCOMPARE(library.statusText(), QStringLiteral("Library: 2 pedigrees"));
        // Still watched after it was read again (its watch came back).
        QCOMPARE(library.watchedFiles(), std::min(2, mostWatched));
    }

    // A folder that goes says so, keeps its cache, and is read again when
    // it comes back, however it went.
    void missingFolderComesBack_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("after");
        QTest::addColumn<bool>("asItWas");  // read from the cache alone
        QTest::newRow("removed, made again") << "removed" << 2 << false;
        QTest::newRow("removed with the folder above") << "above" << 2 << false;
        QTest::newRow("renamed away and back") << "renamed" << 1 << true;
    }
    void missingFolderComesBack()
    {
        QFETCH(QString, how);
        QFETCH(int, after);
        QFETCH(bool, asItWas);
        QTemporaryDir dir;
        const QString kennel = dir.filePath(QStringLiteral("kennel"));
        const QString folder = kennel + QStringLiteral("/dogs");
        QVERIFY(QDir().mkpath(folder));
        writePed(folder + QStringLiteral("/rex.ped"), dog(QStringLiteral("Rex")));
        Library library(normalReader());
        library.setFolder(folder);
        QTRY_COMPARE_WITH_TIMEOUT(library.statusText(), QStringLiteral("Library: 1 pedigree"), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(LibraryCache::fileFor(folder)), kWaitMs);

        const QString away = kennel + QStringLiteral("/away");
        if (how == QLatin1String("removed"))
            QVERIFY(QDir(folder).removeRecursively());
        else if (how == QLatin1String("above"))
            QVERIFY(QDir(kennel).removeRecursively());
        else
            QVERIFY(QFile::rename(folder, away));
        const QString missing =
            QStringLiteral("Library: the folder %1 is missing").arg(QDir::toNativeSeparators(folder));
        QTRY_COMPARE_WITH_TIMEOUT(library.statusText(), missing, kWaitMs);
        QVERIFY(library.snapshot()->files.isEmpty());
        QVERIFY(!knows(library, QStringLiteral("rex")));
        QList<LibraryIndex::FileEntry> cached;
        LibraryIndex::NameInterner strings;
        QVERIFY(LibraryCache::load(folder, cached, strings));
        QCOMPARE(cached.size(), 1);

        if (how == QLatin1String("renamed")) {
            QVERIFY(QFile::rename(away, folder));
        } else {
            QVERIFY(QDir().mkpath(folder));
            writePed(folder + QStringLiteral("/rex.ped"), dog(QStringLiteral("Rex")));
            writePed(folder + QStringLiteral("/bella.ped"), dog(QStringLiteral("Bella")));
        }
        const QString back = QStringLiteral("Library: %1 %2").arg(after).arg(after == 1 ? "pedigree" : "pedigrees");
        QTRY_COMPARE_WITH_TIMEOUT(library.statusText(), back, kWaitMs);
        QVERIFY(knows(library, QStringLiteral("rex senior")));
        if (asItWas)
            QCOMPARE(library.snapshot()->read, 0);
        // Watched again once back.
        writePed(folder + QStringLiteral("/late.ped"), dog(QStringLiteral("Late")));
        QTRY_VERIFY_WITH_TIMEOUT(knows(library, QStringLiteral("late")), kWaitMs);
    }

    // The library neither waits for Qt's global pool (which painting draws
    // on) nor holds its threads while it reads.
    void readsApartFromTheGlobalPool()
    {
        QTemporaryDir dir;
        writeDogs(dir.path(), 200);  // enough for the reading to be shared out
        QSemaphore gate;
        std::atomic<bool> gated{false};
        std::atomic<int> reads{0};
        Library library([&](const QString &path, MemoryPedigree &record, PedigreeDetails &details) {
            ++reads;
            if (gated) {
                gate.acquire();
                gate.release();
            }
            return PedigreeReading::readWithDetails(path, record, details);
        });
        QThreadPool *global = QThreadPool::globalInstance();
        const int threads = global->maxThreadCount();
        QSemaphore hold;
        std::atomic<int> holding{0};
        std::atomic<int> ran{0};
        for (int i = 0; i < threads; ++i)
            global->start([&] {
                ++holding;
                hold.acquire();
            });
        // Declared after the library, so its threads are let go first.
        const auto release = qScopeGuard([&] {
            hold.release(threads);
            gate.release();
            global->waitForDone();
        });
        QTRY_COMPARE(holding.load(), threads);

        // Every thread of the global pool busy: the library is read all the same.
        library.setFolder(dir.path());
        QTRY_COMPARE_WITH_TIMEOUT(library.statusText(), QStringLiteral("Library: 200 pedigrees"), kWaitMs);
        hold.release(threads);
        global->waitForDone();

        // Every reader of the library held: the global pool runs all the same.
        gated = true;
        reads = 0;
        writePed(dir.filePath(QStringLiteral("dog000.ped")), dog(QStringLiteral("Changed")),
                 QDateTime::currentMSecsSinceEpoch() + 60000);
        library.setFolder(QString());
        QTRY_VERIFY(!library.isBusy());
        QVERIFY(QFile::remove(LibraryCache::fileFor(dir.path())));
        library.setFolder(dir.path());
        QTRY_VERIFY_WITH_TIMEOUT(reads > 0, kWaitMs);
        for (int i = 0; i < threads; ++i)
            global->start([&] { ++ran; });
        QTRY_COMPARE_WITH_TIMEOUT(ran.load(), threads, kWaitMs);
        QVERIFY(library.isBusy());
        gate.release();
        QTRY_VERIFY_WITH_TIMEOUT(knows(library, QStringLiteral("changed")), kWaitMs);
    }
};

QTEST_GUILESS_MAIN(TestLibraryFollow)
#include "tst_libraryfollow.moc"
