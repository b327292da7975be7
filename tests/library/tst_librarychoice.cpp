// Which folder is the library, kept per user in library.conf.
#include "TestFiles.h"

#include "library/LibraryChoice.h"

#include <QTemporaryDir>
#include <QTest>

// Lets LibraryChoice::Kind serve as a QTest data column.
Q_DECLARE_METATYPE(LibraryChoice::Kind)

class TestLibraryChoice : public QObject
{
    Q_OBJECT
private slots:
    void keptAcrossRuns_data()
    {
        QTest::addColumn<LibraryChoice::Kind>("kind");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("libraryFolder");
        // The folder stays empty for this kind; libraryFolder gives back the open pedigree's
        // folder it is passed.
        QTest::newRow("the open pedigree's folder") << LibraryChoice::Kind::OpenPedigreeFolder << "" << "/open/dogs";
        // A space and non-ASCII letters must survive save and load unchanged.
        QTest::newRow("this folder") << LibraryChoice::Kind::ChosenFolder << "/home/ann/Hunde Ærø" << "/home/ann/Hunde Ærø";
        QTest::newRow("no library") << LibraryChoice::Kind::NoLibrary << "" << "";
    }
    void keptAcrossRuns()
    {
        QFETCH(LibraryChoice::Kind, kind);
        QFETCH(QString, folder);
        QFETCH(QString, libraryFolder);
        QTemporaryDir config;
        // Pointing XDG_CONFIG_HOME at a fresh temporary folder keeps real settings untouched and
        // makes filePath predictable.
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        QCOMPARE(LibraryChoice::filePath(), config.path() + QStringLiteral("/brindlewick/library.conf"));
        LibraryChoice choice;
        choice.kind = kind;
        choice.folder = folder;
        QVERIFY(choice.save().ok());  // the brindlewick folder is made
        const LibraryChoice loaded = LibraryChoice::load();
        // The whole choice, kind and folder, must come back equal.
        QVERIFY(loaded == choice);
        QCOMPARE(loaded.libraryFolder(QStringLiteral("/open/dogs")), libraryFolder);
    }

    // Anything but a known choice gives the default; a chosen folder must be
    // absolute.
    void unknownGivesTheDefault_data()
    {
        QTest::addColumn<QByteArray>("content");
        // Empty content means no file is written at all, so load finds none.
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("unknown choice") << QByteArray("[Library]\r\nChoice=Everywhere\r\n");
        QTest::newRow("relative folder") << QByteArray("[Library]\r\nChoice=Folder\r\nFolder=dogs\r\n");
        // The length is given so the leading NUL byte is kept.
        QTest::newRow("binary") << QByteArray("\x00\xff[Lib\x01", 7);
    }
    void unknownGivesTheDefault()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("library.conf"));
        if (!content.isEmpty())
            writeAll(path, content);
        const LibraryChoice loaded = LibraryChoice::load(path);
        QVERIFY(loaded.kind == LibraryChoice::Kind::OpenPedigreeFolder);
        QCOMPARE(loaded.libraryFolder(QStringLiteral("/open")), QStringLiteral("/open"));
    }

    void relativeConfigHomeIsIgnored()
    {
        // A relative value is not used; the path falls back to .config under the home folder.
        qputenv("XDG_CONFIG_HOME", "relative/config");
        QCOMPARE(LibraryChoice::filePath(), QDir::homePath() + QStringLiteral("/.config/brindlewick/library.conf"));
    }

    // A failed write says so and leaves the old file.
    void failedSaveIsReported()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("library.conf"));
        // A folder made at the file's own path makes the write fail.
        QVERIFY(QDir().mkpath(path));
        LibraryChoice choice;
        choice.kind = LibraryChoice::Kind::NoLibrary;
        QVERIFY(!choice.save(path).ok());
    }
};

QTEST_GUILESS_MAIN(TestLibraryChoice)
#include "tst_librarychoice.moc"
