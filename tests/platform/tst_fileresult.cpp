// What the readers and writers report for the failures users meet: the kind
// of failure, with the system's words for it, and nothing touched.
#include "TestFiles.h"
#include "platform/ProfileFile.h"
#include "platform/RegularFile.h"
#include "platform/SafeWrite.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestFileResult : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    QString path(const QString &name) const { return m_dir->filePath(name); }

private slots:
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }
    void cleanup() { m_dir.reset(); }

    void readFailures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<FileResult::Status>("status");
        QTest::newRow("missing file") << "missing" << FileResult::Status::Missing;
        QTest::newRow("a file where a folder belongs") << "notdir" << FileResult::Status::Missing;
        QTest::newRow("directory in place of the file") << "directory" << FileResult::Status::NotRegular;
        QTest::newRow("over the size limit") << "huge" << FileResult::Status::TooLarge;
        QTest::newRow("at the size limit") << "limit" << FileResult::Status::Ok;
    }
    // The one reader, and the profile file that rests on it.
    void readFailures()
    {
        QFETCH(QString, kind);
        QFETCH(FileResult::Status, status);
        QString target = path(QStringLiteral("a.ped"));
        if (kind == QLatin1String("notdir")) {
            writeAll(path(QStringLiteral("plain")), "a file, not a folder");
            target = path(QStringLiteral("plain/a.ped"));
        } else if (kind == QLatin1String("directory")) {
            QVERIFY(QDir().mkpath(target));
        } else if (kind != QLatin1String("missing")) {
            // Sparse: the size without the disk space.
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.resize(ProfileFile::kMaxBytes + (kind == QLatin1String("huge") ? 1 : 0)));
        }

        FileResult read;
        const QByteArray bytes = RegularFile::read(target, ProfileFile::kMaxBytes, &read);
        QCOMPARE(read.status(), status);
        QCOMPARE(read.ok(), status == FileResult::Status::Ok);
        QCOMPARE(read.message().isEmpty(), read.ok());
        QCOMPARE(bytes.size(), read.ok() ? ProfileFile::kMaxBytes : 0);

        // The profile file reads a missing file as empty; any other failure
        // is its read result, and keeps it from writing over what it lost.
        const ProfileFile profile(target);
        const bool missing = status == FileResult::Status::Missing;
        QCOMPARE(profile.readResult().status(), missing ? FileResult::Status::Ok : status);
        if (!missing && !read.ok()) {
            const FileResult saved = profile.save();
            QCOMPARE(saved.status(), status);
            QCOMPARE(saved.message(), read.message());
        }
    }

    void writeFailures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<FileResult::Status>("status");
        QTest::newRow("read-only file") << "readonly" << FileResult::Status::ReadOnly;
        QTest::newRow("missing folder") << "nofolder" << FileResult::Status::WriteFailed;
        QTest::newRow("directory in place of the file") << "directory" << FileResult::Status::NotRegular;
    }
    // The one safe writer (the profile file's save through it: tst_profilefile).
    void writeFailures()
    {
        QFETCH(QString, kind);
        QFETCH(FileResult::Status, status);
        const QByteArray old = "[S]\r\nk=old\r\n";
        QString target = path(QStringLiteral("a.cfg"));
        makeUnwritable(target, kind, old);
        if (QTest::currentTestFailed())
            return;
        const QByteArray before = readAll(target);

        const FileResult written = SafeWrite::writeFile(target, "new");
        QCOMPARE(written.status(), status);
        QVERIFY(!written.ok());
        QVERIFY(!written.message().isEmpty());
        QCOMPARE(readAll(target), before);
    }
};

QTEST_GUILESS_MAIN(TestFileResult)
#include "tst_fileresult.moc"
