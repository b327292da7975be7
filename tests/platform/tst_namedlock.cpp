// The start-up lock in the shared temp folder, where other users can put
// anything at its path: nothing there may block the program or be used.
#include "platform/NamedLock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Each test row plants something at the lock's path and then lets a separate process try to take
// the lock, so a hang or a wrong answer shows in that process's exit status.
class TestNamedLock : public QObject
{
    Q_OBJECT

    QTemporaryDir m_temp;

private slots:
    void initTestCase()
    {
        QVERIFY(m_temp.isValid());
        // TMPDIR steers QDir::tempPath() to the scratch folder, so the expected path below and
        // every planted file live there, not in the real shared temp folder.
        qunsetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", QFile::encodeName(m_temp.path()));
    }

    void nameCarriesTheUserId()
    {
        // For a user id of 1000 the expected path is the temp folder followed by
        // "/Brindlewick4-1000.lock".
        QCOMPARE(NamedLock::lockPath(QStringLiteral("Brindlewick4")),
                 QDir::tempPath() + QStringLiteral("/Brindlewick4-") + QString::number(::getuid())
                     + QStringLiteral(".lock"));
    }

    void onlyTheUsersOwnRegularFile_data()
    {
        QTest::addColumn<QString>("planted");
        QTest::addColumn<bool>("held");
        // An empty value plants nothing, and the lock name becomes "lock-new".
        QTest::newRow("nothing there yet") << "" << true;
        QTest::newRow("the user's own lock file") << "file" << true;
        QTest::newRow("a pipe") << "fifo" << false;
        QTest::newRow("a link to a file") << "link" << false;
        QTest::newRow("a folder") << "folder" << false;
        QTest::newRow("another user's file") << "foreign" << false;
    }
    void onlyTheUsersOwnRegularFile()
    {
        QFETCH(QString, planted);
        QFETCH(bool, held);

        // Each row gets its own lock name, so what one row plants never sits at another row's
        // path.
        const QString name = QStringLiteral("lock-") + (planted.isEmpty() ? QStringLiteral("new") : planted);
        const QString path = NamedLock::lockPath(name);
        const QByteArray native = QFile::encodeName(path);
        if (planted == QLatin1String("file") || planted == QLatin1String("foreign")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else if (planted == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(native.constData(), 0666), 0);
        } else if (planted == QLatin1String("link")) {
            QFile target(m_temp.filePath(QStringLiteral("elsewhere")));
            QVERIFY(target.open(QIODevice::WriteOnly));
            // The link points at a real file, so only its being a link should make the lock refuse
            // it.
            QVERIFY(QFile::link(target.fileName(), path));
        } else if (planted == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(path));
        }
        if (planted == QLatin1String("foreign")) {
            // Giving the file to uid + 1 needs privilege; without it, the row is skipped rather
            // than failed.
            if (::chown(native.constData(), ::getuid() + 1, gid_t(-1)) != 0)
                QSKIP("the file cannot be given to another user here (not run as root)");
        }

        // A child takes the lock; a hang (the pipe's old fault) ends in an alarm.
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        // Only the forked child can block. The alarm's default action kills it after 10 s, and the
        // child exits with 0 only when hold() returns true.
        if (child == 0) {
            ::alarm(10);
            ::_exit(NamedLock::hold(name) ? 0 : 1);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        // A child killed by the alarm has not exited normally, so this check fails instead of the
        // test hanging.
        QVERIFY2(WIFEXITED(status), "taking the lock blocked");
        QCOMPARE(WEXITSTATUS(status), held ? 0 : 1);
        // The planted thing is left as it was: a link still names its file.
        if (planted == QLatin1String("link"))
            QVERIFY(QFileInfo(path).isSymLink());
    }
};

QTEST_GUILESS_MAIN(TestNamedLock)
#include "tst_namedlock.moc"
