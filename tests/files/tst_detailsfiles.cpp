// The [Details] section through the real Open and Save commands: facts
// written for another dog than the box now holds stay off the box, are
// named for the analysis's names to check, and are gone after a save;
// facts without a name attach to their box and are saved again.
#include "EditorFixture.h"
#include "TestFiles.h"
#include "analysis/PedigreeAnalysis.h"

#include <QTemporaryDir>
#include <QTest>

class TestDetailsFiles : public QObject
{
    Q_OBJECT
private slots:
    void renamedBoxGetsNoDetails()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Rex.ped"));
        writeAll(path, "[Other]\r\nHeader=Rex\r\nGenerations=3\r\n[Sire]\r\nSireP1=Rex\r\n[Dam]\r\nDamP1=Bella\r\n"
                       "[Details]\r\nSireP1.Name=Max\r\nSireP1.Registration=AB1\r\nDamP1.Born=2019\r\n");
        EditorFixture f;
        QVERIFY(f.files().openPedigree(path).ok());
        const SlotId sire(SlotId::Side::Sire, 1, 1);
        const SlotId dam(SlotId::Side::Dam, 1, 1);
        Pedigree &pedigree = f.record();
        QVERIFY(pedigree.facts(sire).isEmpty());
        QCOMPARE(pedigree.facts(dam).born, QStringLiteral("2019"));
        QVERIFY(!f.document().isModified());
        const QString check = QStringLiteral("Details of SireP1 are for Max, the box holds Rex");
        QCOMPARE(pedigree.detailChecks(), QStringList{check});
        const PedigreeAnalysis::Result result =
            PedigreeAnalysis::analyse(pedigree, pedigree.details().bySlot, pedigree.detailChecks());
        QVERIFY(result.namesToCheck.contains(check));

        QVERIFY(f.files().savePedigree(path).ok());
        const QByteArray saved = readAll(path);
        QVERIFY2(!saved.contains("SireP1."), saved.constData());
        // The kept fact stays where it stood; the name to check it by is new.
        QVERIFY2(saved.endsWith("[Details]\r\nDamP1.Born=2019\r\nDamP1.Name=Bella\r\n"), saved.constData());
    }
};

QTEST_MAIN(TestDetailsFiles)
#include "tst_detailsfiles.moc"
