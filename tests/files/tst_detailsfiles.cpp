// The [Details] section through the real Open and Save commands: a save
// changes only what the breeder changed. Keys the program does not use,
// facts written for another dog than the box holds and two values of one
// fact stay as they stood until the breeder changes them; a file the reader
// would refuse is never written.
#include "EditorFixture.h"
#include "HintLog.h"
#include "TestFiles.h"
#include "analysis/PedigreeAnalysis.h"
#include "platform/ProfileFile.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

const QByteArray kHead = "[Other]\r\nHeader=Rex\r\nGenerations=3\r\n[Sire]\r\nSireP1=Duke\r\nSireGP1=Max\r\n"
                         "[Dam]\r\nDamP1=Bella\r\nDamGP1=Max\r\n";
// Unknown keys, facts of another dog than the box's (Old Duke) and two
// colours of Max.
const QByteArray kDetails = "[Details]\r\nDog.Kennel=Oak Hill\r\nDog.Notes=Hip score 5/5\r\nSireP1.Titles=JW\r\n"
                            "SireP1.Name=Old Duke\r\nSireP1.Registration=KC123\r\nSireGP1.Colour=Red\r\n"
                            "DamGP1.Colour=Blue\r\n";

const SlotId kSireP1(SlotId::Side::Sire, 1, 1);
const SlotId kSireGP1(SlotId::Side::Sire, 2, 1);

// A pedigree file with the given content, opened by the real Open command.
struct OpenedFile {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Rex.ped"));
    EditorFixture f;

    explicit OpenedFile(const QByteArray &content) { writeAll(path, content); }
    bool open() { return f.files().openPedigree(path).ok(); }
};

// The section's lines from "[Details]" to the end of the file.
QByteArray detailsOf(const QByteArray &content)
{
    return content.mid(content.indexOf("[Details]"));
}

}

class TestDetailsFiles : public QObject
{
    Q_OBJECT
private slots:
    // Opened and saved without a change: every line as it was, while the
    // facts that could not be attached are named to check.
    void unchangedSaveKeepsEveryLine()
    {
        OpenedFile file(kHead + kDetails);
        QVERIFY(file.open());
        EditorFixture &f = file.f;
        const QString &path = file.path;
        Pedigree &pedigree = f.record();
        QVERIFY(pedigree.facts(kSireP1).isEmpty());
        QCOMPARE(pedigree.facts(kSireGP1).colour, QStringLiteral("Red"));
        const QStringList checks{QStringLiteral("Details of SireP1 are for Old Duke, the box holds Duke"),
                                 QStringLiteral("Colour of Max differs: Red / Blue")};
        QCOMPARE(pedigree.detailChecks(), checks);
        const PedigreeAnalysis::Result result =
            PedigreeAnalysis::analyse(pedigree, pedigree.details().bySlot, pedigree.detailChecks());
        QVERIFY(result.namesToCheck.contains(checks.first()));

        // The boxes' keys are written as always (the empty ones too); the
        // details are left as they stood.
        QVERIFY(f.files().savePedigree(path).ok());
        const QByteArray saved = readAll(path);
        QCOMPARE(detailsOf(saved), kDetails);
        QVERIFY(saved.startsWith("[Other]\r\nHeader=Rex\r\nGenerations=3\r\n[Sire]\r\nSireP1=Duke\r\nSireGP1=Max\r\n"));
        // A change elsewhere leaves the section alone too.
        pedigree.setText(SlotId(SlotId::Side::Dam, 1, 1), QStringLiteral("Bella II"));
        QVERIFY(f.files().savePedigree(path).ok());
        QCOMPARE(detailsOf(readAll(path)), kDetails);
    }

    // What a change of Max's facts does to his two colours and to the lines
    // around them.
    void changedFactsWrittenOnce_data()
    {
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("born");
        QTest::addColumn<QStringList>("settled");
        QTest::addColumn<QByteArray>("maxLines");
        const QByteArray unknown = "[Details]\r\nDog.Kennel=Oak Hill\r\nDog.Notes=Hip score 5/5\r\nSireP1.Titles=JW\r\n"
                                   "SireP1.Name=Old Duke\r\nSireP1.Registration=KC123\r\n";
        QTest::newRow("another fact: both colours stay")
            << "Red" << "2019" << QStringList()
            << unknown + "SireGP1.Colour=Red\r\nDamGP1.Colour=Blue\r\nSireGP1.Name=Max\r\nSireGP1.Born=2019\r\n";
        QTest::newRow("colour changed: once, on the first box")
            << "Green" << "" << QStringList() << unknown + "SireGP1.Colour=Green\r\nSireGP1.Name=Max\r\n";
        QTest::newRow("the other colour chosen") << "Blue" << "" << QStringList()
                                                 << unknown + "SireGP1.Colour=Blue\r\nSireGP1.Name=Max\r\n";
        QTest::newRow("the first colour kept alone") << "Red" << "" << QStringList{"Colour"}
                                                     << unknown + "SireGP1.Colour=Red\r\n";
        QTest::newRow("colour cleared") << "" << "" << QStringList() << unknown;
    }
    void changedFactsWrittenOnce()
    {
        QFETCH(QString, colour);
        QFETCH(QString, born);
        QFETCH(QStringList, settled);
        QFETCH(QByteArray, maxLines);
        OpenedFile file(kHead + kDetails);
        QVERIFY(file.open());
        EditorFixture &f = file.f;
        const QString &path = file.path;
        Pedigree &pedigree = f.record();
        QCOMPARE(pedigree.differingFacts(kSireGP1).size(), 1);
        DogFacts max = pedigree.facts(kSireGP1);
        max.colour = colour;
        max.born = born;
        pedigree.setFacts(kSireGP1, max, settled);
        QVERIFY(f.document().isModified());
        QCOMPARE(pedigree.differingFacts(kSireGP1).isEmpty(), born.isEmpty());

        QVERIFY(f.files().savePedigree(path).ok());
        const QByteArray saved = readAll(path);
        QCOMPARE(detailsOf(saved), maxLines);
        QVERIFY(f.files().openPedigree(path).ok());
        QCOMPARE(pedigree.facts(SlotId(SlotId::Side::Dam, 2, 1)).colour, colour);
        QCOMPARE(pedigree.facts(kSireGP1).born, born);
    }

    // Giving the box's dog facts takes the box's lines of another dog away,
    // so that they never pass for this dog's.
    void anotherDogsLinesMakeWay()
    {
        OpenedFile file(kHead + kDetails);
        QVERIFY(file.open());
        EditorFixture &f = file.f;
        const QString &path = file.path;
        f.record().setFacts(kSireP1, DogFacts{QString(), QStringLiteral("2018"), QString(), QString()});
        QVERIFY(f.files().savePedigree(path).ok());
        const QByteArray saved = readAll(path);
        QVERIFY2(saved.contains("SireP1.Titles=JW\r\nSireP1.Name=Duke\r\nSireGP1.Colour=Red"), saved.constData());
        QVERIFY2(!saved.contains("KC123"), saved.constData());
        QVERIFY2(saved.endsWith("SireP1.Born=2018\r\n"), saved.constData());
        QVERIFY(f.files().openPedigree(path).ok());
        QCOMPARE(f.record().facts(kSireP1), (DogFacts{QString(), QStringLiteral("2018"), QString(), QString()}));
    }

    // A save whose file the reader would refuse is not written: the error
    // box, the reason in the status line, and the old file as it was.
    void oversizedSaveRefused()
    {
        OpenedFile file(kHead);
        QVERIFY(file.open());
        EditorFixture &f = file.f;
        const QString &path = file.path;
        // 8.5 MB of name, once in its box and once as its facts' name.
        const QString name = QString(8'500'000, QLatin1Char('a'));
        f.record().setText(kSireP1, name);
        f.record().setFacts(kSireP1, DogFacts{QStringLiteral("KC1"), QString(), QString(), QString()});
        const FileResult saved = f.files().savePedigree(path);
        QCOMPARE(saved.status(), FileResult::Status::TooLarge);
        QCOMPARE(readAll(path), kHead);

        const HintLog log(f.document());
        MessageBox::setNextAnswer(MessageBox::Ok);
        QVERIFY(!f.files().save());
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().constFirst().caption, QStringLiteral("Error: Cannot save pedigree!"));
        QCOMPARE(log.hints(), QStringList{QStringLiteral("1 Not saved: the file would be larger than the 16 MiB "
                                                         "the program reads")});
        QVERIFY(f.document().isModified());
        QCOMPARE(readAll(path), kHead);
        // Half the name saves, and opens again.
        f.record().setText(kSireP1, name.left(4'000'000));
        QVERIFY(f.files().savePedigree(path).ok());
        QVERIFY(f.files().openPedigree(path).ok());
        QCOMPARE(f.record().text(kSireP1).size(), 4'000'000);
    }
};

QTEST_MAIN(TestDetailsFiles)
#include "tst_detailsfiles.moc"
