// What the library adds to a pedigree's names to check: files that disagree
// about a dog of the pedigree, and typed parents that are not the library's.
#include "LibraryFiles.h"

#include "analysis/DeepFigures.h"
#include "library/Library.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

// One file of the library: its name, what it says, when it was modified.
struct LibraryFile {
    QString name;
    PedContent content;
    // Passed to writePed as the file's modification time; the rows use kOlder and kNewer, so only
    // which of two files is newer matters.
    qint64 modified = 0;
};
// Lets QList<LibraryFile> serve as a QTest data column, which addColumn and QFETCH need.
Q_DECLARE_METATYPE(QList<LibraryFile>)

namespace {

// Only the order of the two times matters: Litter.ped is written as newer than Rex.ped.
constexpr qint64 kOlder = 1600000000000;
constexpr qint64 kNewer = 1700000000000;

// Rex's own file: sire Ace, dam Bea, registration AB1.
LibraryFile rexFile()
{
    return {QStringLiteral("Rex.ped"),
            {QStringLiteral("Rex"), {{"SireP1", "Ace"}, {"DamP1", "Bea"}}, {{"Dog", "AB1"}}, QString()},
            kOlder};
}

// A newer litter's file naming Rex as the sire with other parents.
LibraryFile litterFile()
{
    // Its Rex has sire Cid and dam Bea, so the sire differs from Rex.ped's Ace while the dam
    // agrees.
    return {QStringLiteral("Litter.ped"),
            {QStringLiteral("Pup"), {{"SireP1", "Rex"}, {"SireGP1", "Cid"}, {"SireGP2", "Bea"}, {"DamP1", "Una"}}, {},
             QString()},
            kNewer};
}

}

class TestLibraryChecks : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Every row indexes a fresh folder; the test stops here if usePrivateCache fails for
        // m_cache, which lasts as long as the test object.
        QVERIFY(usePrivateCache(m_cache));
    }

    void checks_data()
    {
        QTest::addColumn<QList<LibraryFile>>("files");
        QTest::addColumn<QStringList>("boxes");  // slot=text
        // Given only for SireP1, the box most rows type Rex into.
        QTest::addColumn<QString>("sireRegistration");
        QTest::addColumn<QString>("ownName");
        // The messages in the order libraryChecks returns them; an empty list means no message at
        // all.
        QTest::addColumn<QStringList>("expected");
        const QString otherParents = QStringLiteral("\"Rex\": the library gives other parents (Rex.ped)");
        const QString disagreement = QStringLiteral("\"Rex\" has other parents in Litter.ped than in Rex.ped");
        // With nothing indexed there is nothing to compare against, so the typed Zed raises no
        // message.
        QTest::newRow("empty library") << QList<LibraryFile>{} << QStringList{"SireP1=Rex", "SireGP1=Zed"}
                                       << QString() << QString() << QStringList{};
        QTest::newRow("typed parents agree")
            << QList<LibraryFile>{rexFile()} << QStringList{"SireP1=Rex", "SireGP1=Ace", "SireGP2=Bea"} << QString()
            << QString() << QStringList{};
        QTest::newRow("a typed parent differs")
            << QList<LibraryFile>{rexFile()} << QStringList{"SireP1=Rex", "SireGP1=Zed", "SireGP2=Bea"} << QString()
            << QString() << QStringList{otherParents};
        // Rex stands at SireP1 and again at DamGP1 with Zed behind each, yet the message comes
        // once.
        QTest::newRow("named once for a dog in two boxes")
            << QList<LibraryFile>{rexFile()}
            << QStringList{"SireP1=Rex", "SireGP1=Zed", "DamP1=Una", "DamGP1=Rex", "DamGGP1=Zed"} << QString()
            << QString() << QStringList{otherParents};
        // SireGP1 is left empty and only typed parents are compared, so the matching Bea alone
        // leaves no message.
        QTest::newRow("untyped parents are not a difference")
            << QList<LibraryFile>{rexFile()} << QStringList{"SireP1=Rex", "SireGP2=Bea"} << QString() << QString()
            << QStringList{};
        // ownName makes Rex the pedigree's own dog, so the P1 boxes are his parents and Zed
        // differs from Ace.
        QTest::newRow("the own dog's typed parents")
            << QList<LibraryFile>{rexFile()} << QStringList{"SireP1=Zed", "DamP1=Bea"} << QString() << "Rex"
            << QStringList{otherParents};
        // XY9 is not Rex.ped's AB1, so the typed Rex is not the library's Rex and nothing is
        // compared.
        QTest::newRow("another registration is another dog")
            << QList<LibraryFile>{rexFile()} << QStringList{"SireP1=Rex", "SireGP1=Zed"} << "XY9" << QString()
            << QStringList{};
        // Rex's parent boxes stay empty; the message comes from Litter.ped and Rex.ped naming
        // different sires for him.
        QTest::newRow("files disagree about a dog of the pedigree")
            << QList<LibraryFile>{rexFile(), litterFile()} << QStringList{"DamGP1=Rex"} << QString() << QString()
            << QStringList{disagreement};
        // Cid matches Litter.ped, yet the otherParents message still names Rex.ped, and the files'
        // disagreement comes first.
        QTest::newRow("both: the files and the typed parents")
            << QList<LibraryFile>{rexFile(), litterFile()} << QStringList{"SireP1=Rex", "SireGP1=Cid"} << QString()
            << QString() << QStringList{disagreement, otherParents};
        // Rex is in no box, so the files' disagreement about him is not reported.
        QTest::newRow("files disagree about a dog not in the pedigree")
            << QList<LibraryFile>{rexFile(), litterFile()} << QStringList{"SireP1=Ace"} << QString() << QString()
            << QStringList{};
    }
    void checks()
    {
        QFETCH(QList<LibraryFile>, files);
        QFETCH(QStringList, boxes);
        QFETCH(QString, sireRegistration);
        QFETCH(QString, ownName);
        QFETCH(QStringList, expected);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        for (const LibraryFile &file : files)
            writePed(folder.filePath(file.name), file.content, file.modified);
        const Library::Snapshot library = Library::index(folder.path(), {}, normalReader());
        // Each written file must be indexed, or the expected messages would mean nothing.
        QCOMPARE(library.files.size(), files.size());
        MemoryPedigree record;
        record.setGenerations(5);
        for (const QString &box : boxes)
            record.setSlot(box.section(QLatin1Char('='), 0, 0), box.section(QLatin1Char('='), 1));
        QHash<QString, DogFacts> facts;
        if (!sireRegistration.isEmpty())
            facts[QStringLiteral("SireP1")].registration = sireRegistration;
        // The lists are compared whole, so order and repeats count.
        QCOMPARE(DeepFigures::libraryChecks(record, facts, ownName, QString(), library), expected);
    }

private:
    QTemporaryDir m_cache;
};

QTEST_GUILESS_MAIN(TestLibraryChecks)
#include "tst_librarychecks.moc"
