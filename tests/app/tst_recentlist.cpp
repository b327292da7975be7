// The whole program and its recent list: start-up, Open and Save go on while
// another process holds the list's lock, and a list file that cannot be read
// is never replaced.
#include "HintLog.h"
#include "LockHolder.h"
#include "TestFiles.h"
#include "WindowFixture.h"
#include "platform/RecentFiles.h"

#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>

using namespace Qt::StringLiterals;

class TestRecentList : public QObject
{
    Q_OBJECT
    QTemporaryDir m_files;
    std::unique_ptr<QTemporaryDir> m_config;  // the user's $XDG_CONFIG_HOME, fresh for each test

    QString listFile() const { return m_config->filePath(u"brindlewick/recent.conf"_s); }
    QString pedigree(const QString &name)
    {
        const QString path = m_files.filePath(name);
        writeAll(path, "[Other]\r\nHeader=Kennel\r\n");
        return path;
    }
    static RecentList &recentOf(WindowFixture &w) { return w.program->commands().files().recentList(); }
    // The File menu about to open refreshes the submenu, as a click does.
    static void openFileMenu(WindowFixture &w) { emit w.widget<QMenu>(u"mnuFile"_s)->aboutToShow(); }
    QString itemText(const QString &name) const
    {
        return name + u" ("_s + QDir::toNativeSeparators(m_files.path()) + u')';
    }

private slots:
    void init()
    {
        m_config = std::make_unique<QTemporaryDir>();
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config->path()));
        QVERIFY(QDir().mkpath(m_config->filePath(u"brindlewick"_s)));
    }

    // Another process holds the list's lock from before start-up until after
    // a Save: the window starts with its pedigree, takes key presses and
    // saves, the submenu lists what it opened, the status bar says why the
    // file waits, and the file is written once the lock is given back.
    void lockHeldAtStartAndOnSave()
    {
        const QString older = pedigree(u"Older.ped"_s), rex = pedigree(u"Rex.ped"_s);
        QVERIFY(RecentFiles().add(older));
        const QByteArray before = readAll(listFile());
        LockHolder holder(listFile() + u".lock"_s);
        QVERIFY(holder.held());

        WindowFixture w(rex);
        QCOMPARE(w.document().name(), u"Rex.ped"_s);
        bool turned = false;
        QTimer::singleShot(0, w.window, [&turned] { turned = true; });
        QTRY_VERIFY(turned);
        QTRY_VERIFY(recentOf(w).isWaitingForLock());
        const HintLog hints(w.document());
        w.typeInto(u"SireP1"_s, u"Bo"_s);
        QCOMPARE(w.box(u"SireP1"_s)->text(), u"Bo"_s);
        w.key(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!w.document().isModified());
        QVERIFY(hints.hints().contains(u"0 "_s + RecentFiles::lockedHint()));

        openFileMenu(w);
        QCOMPARE(w.action(u"mnuFileRecent1"_s)->text(), u"&1 "_s + itemText(u"Rex.ped"_s));
        QVERIFY(holder.running());
        QCOMPARE(readAll(listFile()), before);

        holder.release();
        QTRY_COMPARE(RecentFiles().list(), QStringList({rex, older}));
        // The file's content, merged, is what the submenu shows.
        QTRY_VERIFY(recentOf(w).isSettled());
        QCOMPARE(recentOf(w).paths(), QStringList({rex, older}));
        openFileMenu(w);
        QTRY_COMPARE(w.action(u"mnuFileRecent2"_s)->text(), u"&2 "_s + itemText(u"Older.ped"_s));
    }

    // A list file that is there but cannot be read stays as it was, byte
    // for byte, when a pedigree is opened; the status bar says why.
    void unreadableListLeftAloneOnOpen_data()
    {
        QTest::addColumn<bool>("large");
        QTest::addColumn<QString>("reason");
        QTest::newRow("over the size limit") << true << u"the file is larger than 1 MiB"_s;
        QTest::newRow("a folder") << false << u"this is not a file"_s;
    }
    void unreadableListLeftAloneOnOpen()
    {
        QFETCH(bool, large);
        QFETCH(QString, reason);
        const QString rex = pedigree(u"Rex.ped"_s);
        QByteArray before;
        if (large) {
            before = "[Recent]\nFile1=" + pedigree(u"Older.ped"_s).toUtf8() + "\n";
            before += "; " + QByteArray(RecentFiles::kMaxBytes, 'x') + '\n';
            writeAll(listFile(), before);
        } else {
            QVERIFY(QDir().mkdir(listFile()));
        }
        WindowFixture w;
        QTRY_VERIFY(recentOf(w).isSettled());
        const HintLog hints(w.document());
        FileDialog::setNextFileName(rex);
        w.action(u"mnuFileOpen"_s)->trigger();
        QCOMPARE(w.document().name(), u"Rex.ped"_s);
        QTRY_VERIFY(recentOf(w).isSettled());
        QVERIFY2(hints.hints().contains(u"0 Recent list not changed: "_s + reason), qPrintable(hints.hints().join(u'|')));
        if (large)
            QCOMPARE(readAll(listFile()), before);
        else
            QVERIFY(QFileInfo(listFile()).isDir());
    }
};

QTEST_MAIN(TestRecentList)
#include "tst_recentlist.moc"
