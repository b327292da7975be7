// Writes that cannot finish: a full file system, a file-size cap and a final
// rename that fails. Every one is reported as the command's error, the old
// file stays exactly as it was and no temporary file is left behind.
#include "EditorFixture.h"
#include "SmallTmpfs.h"
#include "TestFiles.h"
#include "core/PedigreeRecord.h"
#include "export/PedigreePage.h"
#include "platform/Clock.h"
#include "platform/ProfileFile.h"
#include "platform/SafeWrite.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString kSaveCaption = QStringLiteral("Error: Cannot save pedigree!");
const QString kExportCaption = QStringLiteral("Error: Cannot export pedigree!");

// More than QSaveFile's 16 KiB buffer: such a write used to fail in write(),
// a smaller one only inside commit(), where the failure went unreported.
// Both are more than the one page a nearly full file system has left.
constexpr int kLarge = 20000;
constexpr int kSmall = 6000;

QStringList entries(const QString &dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

QStringList captions()
{
    QStringList out;
    for (const MessageBox::Shown &box : MessageBox::shown())
        out << box.caption;
    return out;
}

// Lines of another program, kept by every save: they make a file large.
QByteArray foreignLines(int bytes)
{
    QByteArray out("[Notes]\r\n");
    for (int i = 0; out.size() < bytes; ++i)
        out += "Line" + QByteArray::number(i) + "=" + QByteArray(60, 'n') + "\r\n";
    return out;
}

const QByteArray kRex = "[Other]\r\nHeader=Rex of Elm\r\nGenerations=3\r\n[Sire]\r\nSireP1=Max\r\n[Dam]\r\nDamP1=Lady\r\n";

}

class TestShortWrite : public QObject
{
    Q_OBJECT

    SmallTmpfs m_tmpfs;

private slots:
    void cleanup()
    {
        SafeWrite::setBeforeCommitForTesting({});
        m_tmpfs.unmount();
    }

    // Save, export and the settings write into a really full file system.
    void fullFileSystem_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("large");
        QTest::addColumn<bool>("onePageFree");
        for (const char *command : {"save", "export", "settings"}) {
            QTest::addRow("%s, small, one page free", command) << command << false << true;
            QTest::addRow("%s, small, nothing free", command) << command << false << false;
            QTest::addRow("%s, large, one page free", command) << command << true << true;
        }
    }
    void fullFileSystem()
    {
        QFETCH(QString, command);
        QFETCH(bool, large);
        QFETCH(bool, onePageFree);

        const QString dir = m_tmpfs.path();
        if (const QString why = m_tmpfs.mount(); !why.isEmpty())
            QSKIP(qPrintable(QStringLiteral("a small tmpfs cannot be mounted here (%1); the file-size cap test "
                                            "covers the same fault")
                                 .arg(why)));

        QString target;
        QByteArray old;
        if (command == QLatin1String("save")) {
            target = dir + QStringLiteral("/Rex.ped");
            old = kRex + foreignLines(large ? kLarge : kSmall);
        } else if (command == QLatin1String("export")) {
            target = dir + QStringLiteral("/Rex.html");
            old = "<HTML>an older page</HTML>\r\n";
        } else {
            target = dir + QStringLiteral("/settings.cfg");
            old = "[MAIN]\r\nMenu.Generations.Generation=4\r\n" + foreignLines(large ? kLarge : kSmall);
        }
        writeAll(target, old);
        EditorFixture f(command == QLatin1String("settings") ? target : settingsFilePath());
        if (command == QLatin1String("save")) {
            QVERIFY(f.files().openPedigree(target).ok());
            f.record().setSlot(QStringLiteral("SireP1"), QStringLiteral("Maxx"));
        } else if (command == QLatin1String("export")) {
            for (const QString &name : Slots::recordOrder())
                f.record().setSlot(name, QString(large ? 300 : 60, QLatin1Char('r')));
            const qsizetype pageSize =
                PedigreePage::fileBytes(PedigreePage::build(f.record(), Clock::now(), QLocale::system())).size();
            QVERIFY2(large ? pageSize > 16384 : pageSize > 4096 && pageSize < 16384,
                     qPrintable(QString::number(pageSize)));
            FileDialog::setNextFileName(target);
        } else {
            f.record().setGenerations(5);  // a choice to write
        }
        SmallTmpfs::fill(dir, onePageFree);
        MessageBox::setNextAnswer(MessageBox::Ok);

        if (command == QLatin1String("save")) {
            f.files().save();
            QCOMPARE(captions(), QStringList{kSaveCaption});
            QVERIFY(f.document().isModified());
        } else if (command == QLatin1String("export")) {
            f.exporting().exportPage();
            QCOMPARE(captions(), QStringList{kExportCaption});
        } else {
            const FileResult result = f.settings().save();
            QCOMPARE(result.status(), FileResult::Status::WriteFailed);
            QCOMPARE(result.message(), QString::fromLocal8Bit(std::strerror(ENOSPC)));
        }
        QCOMPARE(readAll(target), old);
        QStringList expected{QStringLiteral("fill"), QFileInfo(target).fileName()};
        expected.sort();
        QCOMPARE(entries(dir), expected);
    }

    // The same fault without a mount: a child process may write no more than
    // cap bytes to any file (SIGXFSZ ignored, so writes fail with EFBIG).
    void fileSizeCap_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<int>("cap");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("fits");
        for (const char *writer : {"file", "profile", "page"}) {
            QTest::addRow("%s, cap 1000, 3000 bytes", writer) << writer << 1000 << 3000 << false;
            QTest::addRow("%s, cap 0, 3000 bytes", writer) << writer << 0 << 3000 << false;
            QTest::addRow("%s, cap 1000, large", writer) << writer << 1000 << kLarge << false;
        }
        QTest::newRow("file, cap 1000, 900 bytes") << "file" << 1000 << 900 << true;
    }
    void fileSizeCap()
    {
        QFETCH(QString, writer);
        QFETCH(int, cap);
        QFETCH(int, size);
        QFETCH(bool, fits);

        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("target"));
        const QByteArray old = "the old content\r\n";
        writeAll(target, old);
        MemoryPedigree record;
        for (const QString &name : Slots::recordOrder())
            record.setSlot(name, QString(size / 120, QLatin1Char('r')));

        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{rlim_t(cap), rlim_t(cap)};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                ::_exit(3);
            bool written = false;
            if (writer == QLatin1String("file")) {
                written = SafeWrite::writeFile(target, QByteArray(size, 'b')).ok();
            } else if (writer == QLatin1String("profile")) {
                ProfileFile file(target);
                file.writeString(QStringLiteral("Notes"), QStringLiteral("Text"), QString(size, QLatin1Char('p')));
                written = file.save().ok();
            } else {
                written = PedigreePage::write(record, target).ok();
            }
            ::_exit(written ? 0 : 1);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), fits ? 0 : 1);
        if (fits)
            QCOMPARE(readAll(target), QByteArray(size, 'b'));
        else
            QCOMPARE(readAll(target), old);
        QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("target")});
    }

    // The content is written but the final rename fails (a folder has been
    // made where the file was): Save reports it and the pedigree stays unsaved.
    void failedRenameIsReported()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("Rex.ped"));
        writeAll(target, kRex);
        EditorFixture f;
        QVERIFY(f.files().openPedigree(target).ok());
        f.record().setSlot(QStringLiteral("SireP1"), QStringLiteral("Maxx"));
        // Only the pedigree's write: the recent list is written in the background meanwhile.
        SafeWrite::setBeforeCommitForTesting([target](const QString &path) {
            if (path != target)
                return;
            QFile::remove(path);
            QDir().mkpath(path + QStringLiteral("/inside"));
        });
        MessageBox::setNextAnswer(MessageBox::Ok);

        f.files().save();

        QCOMPARE(captions(), QStringList{kSaveCaption});
        QVERIFY(f.document().isModified());
        QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("Rex.ped")});
        QCOMPARE(entries(target), QStringList{QStringLiteral("inside")});
    }
};

QTEST_MAIN(TestShortWrite)
#include "tst_shortwrite.moc"
