#include "platform/RecentFiles.h"
#include "platform/RecentList.h"
#include "LockHolder.h"
#include "TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <optional>

#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;

class TestRecentFiles : public QObject
{
    Q_OBJECT
    QTemporaryDir m_config;  // stands in for the user's $XDG_CONFIG_HOME
    QTemporaryDir m_work;

    QString file() const { return m_config.path() + u"/brindlewick/recent.conf"_s; }
    QString ped(int n) const { return m_work.path() + u"/Dog %1.ped"_s.arg(n); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_config.isValid());
        QVERIFY(m_work.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
    }
    void init()
    {
        QFile::remove(file());
        QVERIFY(QDir().mkpath(m_config.path() + u"/brindlewick"_s));
    }
    void cleanup()
    {
        // A row may leave a folder or a pipe in the file's place.
        if (QFileInfo(file()).isDir())
            QVERIFY(QDir().rmdir(file()));
    }

    void keptInTheUsersConfigFolder()
    {
        QCOMPARE(RecentFiles::defaultFileName(), file());
        RecentFiles().add(ped(1));
        RecentFiles().setLastFolder(m_work.path());
        QVERIFY(QFile::exists(file()));
        const QSettings written(file(), QSettings::IniFormat);
        QCOMPARE(written.value(u"Recent/File1"_s).toString(), ped(1));
        QCOMPARE(written.value(u"Folders/Last"_s).toString(), m_work.path());
    }

    void mostRecentFirstAndAtMostEight()
    {
        RecentFiles recent;
        QVERIFY(recent.list().isEmpty());
        for (int n = 1; n <= 10; ++n)
            recent.add(ped(n));
        QCOMPARE(recent.list(), QStringList({ped(10), ped(9), ped(8), ped(7), ped(6), ped(5), ped(4), ped(3)}));

        // Opening one again moves it to the front, once.
        recent.add(ped(5));
        QCOMPARE(recent.list(), QStringList({ped(5), ped(10), ped(9), ped(8), ped(7), ped(6), ped(4), ped(3)}));
        // The same file by another spelling is the same entry.
        recent.add(m_work.path() + u"/sub/../Dog 3.ped"_s);
        QCOMPARE(recent.list().constFirst(), ped(3));
        QCOMPARE(recent.list().size(), 8);
        // A relative name is stored as the full path.
        QDir::setCurrent(m_work.path());
        recent.add(u"Dog 4.ped"_s);
        QCOMPARE(recent.list().constFirst(), ped(4));
        recent.add(QString());
        QCOMPARE(recent.list().constFirst(), ped(4));

        recent.remove(ped(10));
        QCOMPARE(recent.list(), QStringList({ped(4), ped(3), ped(5), ped(9), ped(8), ped(7), ped(6)}));
        recent.remove(ped(42));
        QCOMPARE(recent.list().size(), 7);

        // Another copy of the program sees the same list.
        QCOMPARE(RecentFiles().list(), recent.list());

        recent.setLastFolder(m_work.path());
        recent.clear();
        QVERIFY(recent.list().isEmpty());
        QCOMPARE(recent.lastFolder(), m_work.path());  // the list goes, the folder stays
    }

    void toleratesABadFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("garbage") << QByteArray("\x00\xff[[[=\n==\n\x01", 10) << QStringList();
        QTest::newRow("gaps and duplicates")
                << QByteArray("[Recent]\nFile2=/a.ped\nFile3=\nFile5=/b.ped\nFile6=/a.ped\nFile9=/c.ped\n")
                << QStringList({u"/a.ped"_s, u"/b.ped"_s});
        QTest::newRow("other sections kept apart") << QByteArray("[Other]\nFile1=/x.ped\n") << QStringList();
    }
    void toleratesABadFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, expected);
        writeAll(file(), content);
        RecentFiles recent;
        QCOMPARE(recent.list(), expected);
        recent.add(ped(1));
        QCOMPARE(recent.list(), QStringList{ped(1)} + expected);
    }

    void unusableFileReadsEmpty()
    {
        // A folder stands where the file should be: nothing to read, and writing
        // fails quietly (this run of the program still remembers what it added).
        QVERIFY(QDir().mkpath(file()));
        RecentFiles recent;
        QVERIFY(recent.list().isEmpty());
        QVERIFY(recent.lastFolder().isEmpty());
        recent.add(ped(1));
        QVERIFY(recent.list().size() <= 1);
        QVERIFY(QFileInfo(file()).isDir());
        QVERIFY(QDir().rmdir(file()));
    }

    // The file stays what Qt's settings classes read and write, whatever a
    // path holds: both ways round, and back again.
    void sameFileAsQtSettings_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("plain") << u"/srv/Dogs/Rex.ped"_s;
        QTest::newRow("comma, semicolon, equals") << u"/srv/a,b;c=d.ped"_s;
        QTest::newRow("quotes and backslashes") << u"/srv/\"Rex\" \\ 1.ped"_s;
        QTest::newRow("blank at the end") << u"/srv/Rex.ped "_s;
        QTest::newRow("letters beyond ASCII") << u"/srv/M\u00fcller/R\u00fcde \u20ac \U0001F415.ped"_s;
        QTest::newRow("control characters before hex digits") << u"/srv/a\tb\nc\u007f1.ped"_s;
        QTest::newRow("at sign") << u"/srv/@Rex.ped"_s;
    }
    void sameFileAsQtSettings()
    {
        QFETCH(QString, path);
        const QString ours = m_config.filePath(u"format/ours-"_s + QString::fromUtf8(QTest::currentDataTag()));
        const QString theirs = m_config.filePath(u"format/theirs-"_s + QString::fromUtf8(QTest::currentDataTag()));
        QVERIFY(RecentFiles(ours).add(path));
        QVERIFY(RecentFiles(ours).setLastFolder(path));
        QCOMPARE(QSettings(ours, QSettings::IniFormat).value(u"Recent/File1"_s).toString(), path);
        QCOMPARE(QSettings(ours, QSettings::IniFormat).value(u"Folders/Last"_s).toString(), path);
        QCOMPARE(RecentFiles(ours).list(), QStringList{path});
        {
            QSettings written(theirs, QSettings::IniFormat);
            written.setValue(u"Recent/File1"_s, path);
            written.setValue(u"Folders/Last"_s, path);
        }
        QCOMPARE(RecentFiles(theirs).list(), QStringList{path});
        QCOMPARE(RecentFiles(theirs).lastFolder(), path);
    }

    // A lock that cannot be taken (a folder stands at "recent.conf.lock"):
    // each call gives up after its wait, says so, and writes nothing.
    void lockThatCannotBeTaken()
    {
        RecentFiles recent;
        QVERIFY(recent.add(ped(1)));
        QVERIFY(recent.setLastFolder(m_work.path()));
        const QByteArray before = readAll(file());
        const QString lock = file() + u".lock"_s;
        QVERIFY(QDir().mkdir(lock));
        QVERIFY(!recent.read().has_value());
        QVERIFY(!recent.add(ped(2)));
        QVERIFY(!recent.clear());
        QCOMPARE(readAll(file()), before);
        QVERIFY(QFileInfo(lock).isDir());

        QVERIFY(QDir().rmdir(lock));
        QCOMPARE(recent.read(), std::optional<QStringList>(QStringList{ped(1)}));
        QCOMPARE(recent.lastFolder(), m_work.path());
        QVERIFY(!QFile::exists(lock));  // a lock taken is given back
    }

    // A file that is there but cannot be read whole is never written: not
    // by a call, not by the list in memory, which says why.
    void unreadableFileLeftAlone_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("reason");
        QTest::newRow("over the size limit") << u"large"_s << u"the file is larger than 1 MiB"_s;
        QTest::newRow("a folder") << u"folder"_s << u"this is not a file"_s;
#ifdef Q_OS_UNIX
        QTest::newRow("a pipe") << u"pipe"_s << u"this is not a file"_s;
#endif
    }
    void unreadableFileLeftAlone()
    {
        QFETCH(QString, what);
        QFETCH(QString, reason);
        QByteArray before;
        if (what == u"large"_s) {
            // A list a little over the limit, as the program would read it were it smaller.
            before = "[Recent]\nFile1=" + ped(1).toUtf8() + "\n[Padding]\n";
            while (before.size() <= RecentFiles::kMaxBytes)
                before += "; " + QByteArray(78, 'x') + '\n';
            writeAll(file(), before);
        } else if (what == u"folder"_s) {
            QVERIFY(QDir().mkdir(file()));
        } else {
            QCOMPARE(::mkfifo(QFile::encodeName(file()).constData(), 0600), 0);
        }
        auto unchanged = [&] {
            if (what == u"large"_s)
                return readAll(file()) == before;
            const QFileInfo info(file());
            return what == u"folder"_s ? info.isDir() : !info.isFile() && info.exists();
        };

        QVERIFY(RecentFiles().add(ped(2)));
        QVERIFY(RecentFiles().setLastFolder(m_work.path()));
        QVERIFY(unchanged());
        const RecentFiles::Outcome outcome = RecentFiles().apply(RecentFiles::adding(ped(2)));
        QCOMPARE(outcome.status, RecentFiles::Outcome::Status::LeftAlone);
        QCOMPARE(outcome.why.message(), reason);

        RecentList list(file());
        QSignalSpy notices(&list, &RecentList::notice);
        list.add(ped(3));
        QTRY_VERIFY(list.isSettled());
        QVERIFY(unchanged());
        QCOMPARE(notices.size(), 1);
        QCOMPARE(notices.constFirst().constFirst().toString(), u"Recent list not changed: "_s + reason);
        // This run still lists what it opened.
        QCOMPARE(list.paths(), QStringList{ped(3)});
    }

    // Another process holds the lock: the calls return at once and the list
    // in memory shows them; the event loop goes on turning; the file is
    // written, in the order asked and merged with what it holds, once the
    // lock is free.
    void listWaitsForTheLockInTheBackground()
    {
        QVERIFY(RecentFiles().add(ped(1)));
        const QByteArray before = readAll(file());
        LockHolder holder(file() + u".lock"_s);
        QVERIFY(holder.held());

        RecentList list(file());
        QSignalSpy notices(&list, &RecentList::notice);
        QSignalSpy changes(&list, &RecentList::changed);
        list.add(ped(2));
        list.add(ped(3));
        list.remove(ped(2));
        list.setLastFolder(m_work.path());
        QCOMPARE(list.paths(), QStringList{ped(3)});
        QCOMPARE(list.lastFolder(), m_work.path());
        QVERIFY(changes.size() >= 1);

        bool turned = false;
        QTimer::singleShot(0, &list, [&turned] { turned = true; });
        QTRY_VERIFY(turned);
        QTRY_COMPARE(notices.size(), 1);
        QCOMPARE(notices.constFirst().constFirst().toString(), RecentFiles::lockedHint());
#ifdef Q_OS_LINUX
        // Many tries later, as many as a handful of calls each giving up
        // after a short wait would never make, the calls still wait.
        QVERIFY(holder.sawTries(40));
#endif
        QVERIFY(holder.running());
        QVERIFY(!list.isSettled());
        QCOMPARE(readAll(file()), before);

        holder.release();
        QTRY_VERIFY(list.isSettled());
        const QStringList merged{ped(3), ped(1)};
        QCOMPARE(RecentFiles(file()).list(), merged);
        QCOMPARE(RecentFiles(file()).lastFolder(), m_work.path());
        QCOMPARE(list.paths(), merged);
        QCOMPARE(notices.size(), 1);
    }

    // What another copy of the program wrote shows after a refresh; a
    // refresh while a call is on its way is the call's read.
    void refreshSeesOtherCopies()
    {
        QVERIFY(RecentFiles().add(ped(1)));
        RecentList list(file());
        QTRY_COMPARE(list.paths(), QStringList{ped(1)});
        QVERIFY(RecentFiles().add(ped(2)));
        QCOMPARE(list.paths(), QStringList{ped(1)});
        list.refresh();
        QTRY_COMPARE(list.paths(), QStringList({ped(2), ped(1)}));
        QVERIFY(list.isSettled());
    }

    // At quit, calls finish when the lock is free and are dropped, without
    // waiting for it, when another process keeps it.
    void quitFinishesOrDropsCalls_data()
    {
        QTest::addColumn<bool>("locked");
        QTest::newRow("lock free: written") << false;
        QTest::newRow("lock held: dropped") << true;
    }
    void quitFinishesOrDropsCalls()
    {
        QFETCH(bool, locked);
        QVERIFY(RecentFiles().add(ped(1)));
        const QByteArray before = readAll(file());
        std::optional<LockHolder> holder;
        if (locked) {
            holder.emplace(file() + u".lock"_s);
            QVERIFY(holder->held());
        }
        {
            RecentList list(file());
            list.add(ped(2));
            list.setLastFolder(m_work.path());
        }
        if (locked) {
            QVERIFY(holder->running());  // quit did not wait for the lock to be given back
            holder->release();
            QCOMPARE(readAll(file()), before);
        } else {
            QCOMPARE(RecentFiles(file()).list(), QStringList({ped(2), ped(1)}));
            QCOMPARE(RecentFiles(file()).lastFolder(), m_work.path());
        }
    }

    // A relative $XDG_CONFIG_HOME is ignored, as the base directory rules
    // say: the list is in ~/.config.
    void relativeConfigHomeIgnored()
    {
        const QByteArray home = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(m_work.path()));
        qputenv("XDG_CONFIG_HOME", "config");
        const QString name = RecentFiles::defaultFileName();
        qputenv("HOME", home);
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
        QCOMPARE(name, m_work.path() + u"/.config/brindlewick/recent.conf"_s);
    }

    void startFolder()
    {
        RecentFiles recent;
        QCOMPARE(recent.startFolder(QString()), QString());
        recent.setLastFolder(m_work.path() + u"/"_s);
        QCOMPARE(recent.lastFolder(), m_work.path());
        QCOMPARE(recent.startFolder(QString()), m_work.path());
        QCOMPARE(recent.startFolder(u"/srv/kennel"_s), u"/srv/kennel"_s);
        recent.setLastFolder(m_work.path() + u"/gone"_s);
        QCOMPARE(recent.startFolder(QString()), QString());
    }

    // Paths and names in every script come back and are listed as written.
    void lettersOfEveryScript()
    {
        const QString folder = m_work.path() + u"/\u0141\u0105ka \u0391\u03c1\u03b3\u03ce"_s;
        const QString path = folder + u"/\u0411\u0443\u0440\u0430\u043d \U0001F415.ped"_s;
        RecentFiles().add(path);
        RecentFiles().add(ped(1));
        QCOMPARE(RecentFiles().list(), QStringList({ped(1), path}));
        QCOMPARE(RecentFiles::menuLabels({path}),
                 QStringList({u"&1 \u0411\u0443\u0440\u0430\u043d \U0001F415.ped ("_s + QDir::toNativeSeparators(folder)
                              + u')'}));
    }

    void menuLabels()
    {
        const QString home = QDir::homePath();
        const QStringList labels = RecentFiles::menuLabels(
                {home + u"/Pedigrees/Rex.ped"_s, u"/srv/B&B Kennel/Tom & Jerry.ped"_s, home + u"/Max.ped"_s});
        QCOMPARE(labels, QStringList({u"&1 Rex.ped (~/Pedigrees)"_s, u"&2 Tom && Jerry.ped (/srv/B&&B Kennel)"_s,
                                      u"&3 Max.ped (~)"_s}));
        QStringList nine;
        for (int n = 1; n <= 9; ++n)
            nine << ped(n);
        const QStringList eight = RecentFiles::menuLabels(nine);
        QCOMPARE(eight.size(), 8);
        QVERIFY(eight.constLast().startsWith(u"&8 Dog 8.ped ("_s));
    }
};

QTEST_GUILESS_MAIN(TestRecentFiles)
#include "tst_recentfiles.moc"
