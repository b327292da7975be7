// Whatever stands on the disk where a pedigree, page or settings file is
// expected: a clear message, no hang, nothing lost.
#include "HintLog.h"
#include "TestFiles.h"
#include "WindowFixture.h"
#include "app/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

static const QByteArray kPedigree = "[Other]\r\nHeader=Litter 7\r\nGenerations=3\r\n[Sire]\r\nSireP1=Max\r\n[Dam]\r\nDamP1=Lady\r\n";

class TestHostilePaths : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // Nothing that is not a regular file is opened; a pipe would block forever.
    void openWhatIsNoFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("pipe") << "pipe.ped";
        QTest::newRow("missing folder") << "no/such/folder/Rex.ped";
    }
    void openWhatIsNoFile()
    {
        QFETCH(QString, name);
        ::mkfifo(QFile::encodeName(path("pipe.ped")).constData(), 0600);
        WindowFixture w;
        w.typeInto("SireP1", "Kept");
        MessageBox::setNextAnswer(MessageBox::Yes);  // open anyway
        MessageBox::setNextAnswer(MessageBox::Ok);   // does not exist
        MessageBox::setNextAnswer(MessageBox::Ok);   // cannot open
        FileDialog::setNextFileName(path(name));
        w.key(Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(MessageBox::shown().size(), 3);
        QCOMPARE(MessageBox::shown().at(1).text,
                 QStringLiteral("The pedigree file \"%1\" does not exist!").arg(QFileInfo(name).fileName()));
        QCOMPARE(MessageBox::shown().at(2).caption, QStringLiteral("Error: Cannot open pedigree!"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Brindlewick v4.0 - [New Pedigree 2]"));
        QCOMPARE(w.box("SireP1")->text(), QStringLiteral("Kept"));
    }

    // A file larger than any pedigree is refused before it is read.
    void tooLargeFile()
    {
        const QString big = path("big.ped");
        writeAll(big, kPedigree);
        QVERIFY(QFile::resize(big, 16 * 1024 * 1024 + 1));
        {
            WindowFixture w;
            w.typeInto("SireP1", "Kept");
            MessageBox::setNextAnswer(MessageBox::Yes);
            MessageBox::setNextAnswer(MessageBox::Ok);
            FileDialog::setNextFileName(big);
            const HintLog hints(w.document());
            w.key(Qt::Key_O, Qt::ControlModifier);
            QCOMPARE(MessageBox::shown().size(), 2);
            QCOMPARE(MessageBox::shown().last().caption, QStringLiteral("Error: Cannot open pedigree!"));
            QCOMPARE(hints.hints(), QStringList{QStringLiteral("2 Not opened: the file is larger than 16 MiB")});
            QCOMPARE(w.box("SireP1")->text(), QStringLiteral("Kept"));
            QCOMPARE(w.modifiedState(), QStringLiteral("Modified"));
            QCOMPARE(w->windowTitle(), QStringLiteral("Brindlewick v4.0 - [New Pedigree 1]"));
        }
        // Named at start-up: the same box and hint, then a new pedigree.
        WindowFixture w(big, {MessageBox::Ok});
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().caption, QStringLiteral("Error: Cannot open pedigree!"));
        QCOMPARE(w.panel(1)->text(), QStringLiteral("Not opened: the file is larger than 16 MiB"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Brindlewick v4.0 - [New Pedigree 1]"));
        QCOMPARE(w.modifiedState(), QStringLiteral("Not Modified"));
        QCOMPARE(w.box("SireP1")->text(), QString());
    }

    // A link is followed on saving: the file it names changes, the link stays.
    void symbolicLinkIsFollowed()
    {
        const QString real = path("kennel/real.ped");
        QDir().mkpath(path("kennel"));
        writeAll(real, kPedigree);
        const QString link = path("link.ped");
        QVERIFY(QFile::link(real, link));
        WindowFixture w(link);
        QCOMPARE(w.box("SireP1")->text(), QStringLiteral("Max"));
        w.typeInto("SireGP1", "Bo");
        w.key(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(MessageBox::shown().isEmpty());
        QVERIFY(QFileInfo(link).isSymLink());
        QVERIFY(readAll(real).contains("SireGP1=Bo\r\n"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Brindlewick v4.0 - [link.ped]"));
    }

    // A name that is not UTF-8 cannot be spelt in the program: it is reported
    // as missing, and nothing else happens.
    void nameThatIsNotUtf8()
    {
        const QByteArray raw = QFile::encodeName(m_dir.path()) + "/Rex\xff.ped";
        const int fd = ::open(raw.constData(), O_WRONLY | O_CREAT, 0644);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, kPedigree.constData(), size_t(kPedigree.size())), ssize_t(kPedigree.size()));
        ::close(fd);
        WindowFixture w;
        MessageBox::setNextAnswer(MessageBox::Ok);
        QCOMPARE(w.program->commands().files().openPedigree(QFile::decodeName(raw)).status(),
                 FileResult::Status::Missing);
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY(MessageBox::shown().first().text.startsWith("The pedigree file \"Rex"));
        struct stat info {};
        QCOMPARE(::stat(raw.constData(), &info), 0);  // the real file is still there, whole
        QCOMPARE(qint64(info.st_size), qint64(kPedigree.size()));
    }

    void veryLongPath()
    {
        const QString longPath = path(QString(300, 'd') + "/" + QString(300, 'e') + "/" + QString(4000, 'f') + ".ped");
        WindowFixture w;
        w.typeInto("SireP1", "Max");
        MessageBox::setNextAnswer(MessageBox::Ok);
        FileDialog::setNextFileName(longPath);
        w.key(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().caption, QStringLiteral("Error: Cannot save pedigree!"));
        QCOMPARE(w.modifiedState(), QStringLiteral("Modified"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Brindlewick v4.0 - [New Pedigree 1]"));
        QVERIFY(w.document().folder().isEmpty());

        MessageBox::setNextAnswer(MessageBox::Ok);
        QCOMPARE(w.program->commands().files().openPedigree(longPath).status(), FileResult::Status::Missing);
        QCOMPARE(MessageBox::shown().last().caption, QStringLiteral("Error: Pedigree file does not exist."));
    }

    // A folder where the settings file belongs: nothing is applied at start,
    // and the failed write at close is reported before the window closes.
    void settingsFileIsAFolder()
    {
        const QString settings = settingsFilePath();
        QVERIFY(QDir().mkpath(settings));
        {
            WindowFixture w;
            QCOMPARE(w.generationCount(), 5);
            w.key(Qt::Key_3, Qt::ControlModifier);
            MessageBox::setNextAnswer(MessageBox::Ok);
            QVERIFY(w->close());
            QCOMPARE(MessageBox::shown().size(), 1);
            QCOMPARE(MessageBox::shown().first().text, QStringLiteral("Unable to write to %1").arg(settings));
        }
        QVERIFY(QFileInfo(settings).isDir());
        QVERIFY(QDir().rmdir(settings));
    }
};

QTEST_MAIN(TestHostilePaths)
#include "tst_hostilepaths.moc"
