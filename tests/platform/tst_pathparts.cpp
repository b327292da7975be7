#include "platform/PathParts.h"

#include <QTest>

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
        QTest::newRow("full path") << "/home/dogs/Rex.ped" << "Rex.ped" << "/home/dogs/" << ".ped" << "/home/dogs/Rex.ped";
        QTest::newRow("bare name") << "Rex.ped" << "Rex.ped" << "" << ".ped" << "Rex.ped";
        QTest::newRow("two dots") << "show.2007.ped" << "show.2007.ped" << "" << ".ped" << "show.2007.ped";
        QTest::newRow("no extension") << "New Pedigree 3" << "New Pedigree 3" << "" << "" << "New Pedigree 3.ped";
        QTest::newRow("dot in folder only") << "/a.b/Rex" << "Rex" << "/a.b/" << "" << "/a.b/Rex.ped";
        QTest::newRow("capital extension") << "/d/REX.PED" << "REX.PED" << "/d/" << ".PED" << "/d/REX.ped";
        QTest::newRow("root") << "/Rex.txt" << "Rex.txt" << "/" << ".txt" << "/Rex.ped";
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
        QCOMPARE(PathParts::directory(path) + PathParts::fileName(path), path);
    }
};

QTEST_APPLESS_MAIN(TestPathParts)
#include "tst_pathparts.moc"
