/*
 * Checks PathParts' string splitting of a path into folder, file name and extension, and its
 * sameFile() test against real files. parts() runs each row through fileName, directory, extension
 * and changeExtension. It also requires directory plus fileName to rebuild the input exactly.
 * sameFile() builds a fresh scratch folder for each row and asks in both argument orders, so the
 * answer must not depend on order.
 */
#include "platform/PathParts.h"

#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

class TestPathParts : public QObject
{
    Q_OBJECT
private slots:
    void parts_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("directory");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("asPed");
        // directory() keeps its trailing separator and extension() keeps its dot.
        // changeExtension() replaces the extension whatever its case, so "/d/REX.PED" becomes
        // "/d/REX.ped", and a path with none gains ".ped".
        QTest::newRow("full path") << "/home/dogs/Rex.ped" << "Rex.ped" << "/home/dogs/" << ".ped" << "/home/dogs/Rex.ped";
        QTest::newRow("bare name") << "Rex.ped" << "Rex.ped" << "" << ".ped" << "Rex.ped";
        QTest::newRow("two dots") << "show.2007.ped" << "show.2007.ped" << "" << ".ped" << "show.2007.ped";
        QTest::newRow("no extension") << "New Pedigree 3" << "New Pedigree 3" << "" << "" << "New Pedigree 3.ped";
        // A dot in a folder name is no extension, so ".ped" is added after "Rex".
        QTest::newRow("dot in folder only") << "/a.b/Rex" << "Rex" << "/a.b/" << "" << "/a.b/Rex.ped";
        QTest::newRow("capital extension") << "/d/REX.PED" << "REX.PED" << "/d/" << ".PED" << "/d/REX.ped";
        QTest::newRow("root") << "/Rex.txt" << "Rex.txt" << "/" << ".txt" << "/Rex.ped";
        // With a trailing separator the file name is empty, and the new extension is appended to
        // the folder alone.
        QTest::newRow("trailing separator") << "/dogs/" << "" << "/dogs/" << "" << "/dogs/.ped";
        QTest::newRow("empty") << "" << "" << "" << "" << ".ped";
    }
    void parts()
    {
        QFETCH(QString, path);
        QFETCH(QString, fileName);
        QFETCH(QString, directory);
        QFETCH(QString, extension);
        QFETCH(QString, asPed);
        QCOMPARE(PathParts::fileName(path), fileName);
        QCOMPARE(PathParts::directory(path), directory);
        QCOMPARE(PathParts::extension(path), extension);
        QCOMPARE(PathParts::changeExtension(path, QStringLiteral(".ped")), asPed);
        // For each row the split loses nothing: "/dogs/" gives "/dogs/" and "", which join back to
        // the input.
        QCOMPARE(PathParts::directory(path) + PathParts::fileName(path), path);
    }

    // Paths relative to a scratch folder holding "Rex.ped", a link to it, a
    // second hard link of it, another file "Bella.ped" and a folder "sub".
    void sameFile_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("same");
        QTest::newRow("one path") << "Rex.ped" << "Rex.ped" << true;
        QTest::newRow("dot and dot-dot parts") << "sub/.././Rex.ped" << "Rex.ped" << true;
        QTest::newRow("symbolic link") << "link.ped" << "Rex.ped" << true;
        QTest::newRow("hard link") << "hard.ped" << "Rex.ped" << true;
        QTest::newRow("another file") << "Bella.ped" << "Rex.ped" << false;
        // A path where nothing exists yet never matches an existing file. Two spellings of the
        // same absent path match, and an empty path matches nothing, not even another empty one.
        QTest::newRow("nothing there yet") << "Rex.pdf" << "Rex.ped" << false;
        QTest::newRow("nothing there yet, one spelling") << "sub/../Rex.pdf" << "Rex.pdf" << true;
        QTest::newRow("empty") << "" << "Rex.ped" << false;
        QTest::newRow("both empty") << "" << "" << false;
    }
    void sameFile()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, same);
        const QTemporaryDir dir;
        const QString rex = dir.filePath(QStringLiteral("Rex.ped"));
        writeAll(rex, "[Other]\r\nHeader=Rex\r\n");
        writeAll(dir.filePath(QStringLiteral("Bella.ped")), "[Other]\r\nHeader=Bella\r\n");
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
        QVERIFY(QFile::link(rex, dir.filePath(QStringLiteral("link.ped"))));
        // ::link makes hard.ped a second name for Rex.ped's data, unlike the symbolic link above,
        // and returns 0 on success.
        QCOMPARE(::link(QFile::encodeName(rex).constData(),
                        QFile::encodeName(dir.filePath(QStringLiteral("hard.ped"))).constData()), 0);
        // An empty row value stays empty, so sameFile() receives an empty string and not a path
        // built inside the folder.
        auto at = [&dir](const QString &path) { return path.isEmpty() ? path : dir.filePath(path); };
        QCOMPARE(PathParts::sameFile(at(first), at(second)), same);
        QCOMPARE(PathParts::sameFile(at(second), at(first)), same);
    }
};


QTEST_APPLESS_MAIN(TestPathParts)
#include "tst_pathparts.moc"
