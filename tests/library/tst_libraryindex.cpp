// The library's index: which files it reads, what each gives, and how the
// files join into one family tree.
#include "LibraryFiles.h"

#include "core/DogDetails.h"
#include "library/FamilyTree.h"
#include "library/Library.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using Files = QList<PedContent>;
// Declares PedContent to Qt's meta-type system, so a QTest data column can carry Files, a list of
// PedContent.
Q_DECLARE_METATYPE(PedContent)

namespace {

// The files written into a fresh folder as 1.ped, 2.ped ..., the n-th with
// modification time n hours after a fixed day.
FamilyTree treeOf(const QTemporaryDir &dir, const QList<PedContent> &files)
{
    // A fixed starting day keeps the modification times the same on every run, so "newer" always
    // follows the file number.
    const qint64 day = QDateTime(QDate(2024, 1, 1), QTime(0, 0)).toMSecsSinceEpoch();
    // Worked example: i = 0 writes 1.ped stamped one hour (3600000 ms) after the day, and i = 1
    // writes 2.ped two hours after. A higher number is therefore always a newer file.
    for (int i = 0; i < int(files.size()); ++i)
        writePed(dir.filePath(QString::number(i + 1) + QStringLiteral(".ped")), files.at(i), day + (i + 1) * 3600000);
    // Indexes with no earlier files and keeps only the joined tree. The caller owns dir, so the
    // files stay on disk until the caller's QTemporaryDir goes out of scope.
    return Library::index(dir.path(), {}, normalReader()).tree;
}

// Turns a parent index into a name for comparison.
QString nameOf(const FamilyTree &tree, int dog)
{
    // A negative index means the parent is unknown and gives an empty string. An empty string
    // compares equal to the "" in the data rows.
    return dog < 0 ? QString() : tree.dogs().at(dog).name;
}

}

// Each private slot runs as a test function. A slot ending in _data supplies the rows for the slot
// of the same name.
class TestLibraryIndex : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every test function, not once for the class.
    void init()
    {
        // The test function fails at once if usePrivateCache rejects m_cache. m_cache lives as
        // long as the test object.
        QVERIFY(usePrivateCache(m_cache));
    }

    // Each row gives two files and two lookups, by name and registration. oneDog states whether
    // both lookups must land on the same entry of the tree.
    void identity_data()
    {
        QTest::addColumn<Files>("files");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("registration");
        QTest::addColumn<QString>("otherName");
        QTest::addColumn<QString>("otherRegistration");
        QTest::addColumn<bool>("oneDog");

        // Builds a file whose own dog is header and whose SireP1 box holds sire. A registration is
        // stored for that box only when reg is not empty, so "" rows carry no registrations at
        // all.
        const auto sireIn = [](const QString &header, const QString &sire, const QString &reg) {
            PedContent file{header, {{QStringLiteral("SireP1"), sire}}, {}, {}};
            if (!reg.isEmpty())
                file.registrations = {{QStringLiteral("SireP1"), reg}};
            return file;
        };
        // Names that differ only in letter case, with no registrations, join into one dog.
        QTest::newRow("equal names, no registrations")
            << Files{sireIn("Rex", "Max", ""), sireIn("Bella", "MAX", "")} << "Max" << "" << "MAX" << "" << true;
        // A registration on each side that differs keeps two dogs apart, even though the names are
        // equal.
        QTest::newRow("equal names, different registrations")
            << Files{sireIn("Rex", "Max", "AB 1"), sireIn("Bella", "Max", "AB 2")} << "Max" << "AB 1" << "Max"
            << "AB 2" << false;
        // A registration on only one side does not split an equal name.
        QTest::newRow("equal names, one registration")
            << Files{sireIn("Rex", "Max", "AB 1"), sireIn("Bella", "Max", "")} << "Max" << "AB 1" << "Max" << ""
            << true;
        // The same case as the row before with the files swapped, so the result must not depend on
        // file order.
        QTest::newRow("equal names, one registration, the unregistered file first")
            << Files{sireIn("Bella", "Max", ""), sireIn("Rex", "Max", "AB 1")} << "Max" << "" << "Max" << "AB 1"
            << true;
        // "AB 1" and "ab1" join two quite different names. The registrations are compared without
        // regard to case or spacing.
        QTest::newRow("equal registrations, different names")
            << Files{sireIn("Rex", "Max", "AB 1"), sireIn("Bella", "Maximilian of Brindle", "ab1")} << "Max"
            << "AB 1" << "Maximilian of Brindle" << "ab1" << true;
        // The name keys match once the champion tags and the "Ch." title are set aside.
        QTest::newRow("titles and champion marks ignored")
            << Files{sireIn("Rex", "<CHAMP>Ch. Max</CHAMP>", ""), sireIn("Bella", "Max", "")} << "Max" << ""
            << "Ch. Max" << "" << true;
        // The third PedContent field holds registrations. Here "Dog" registers the file's own dog,
        // which then joins the sire of the other file.
        QTest::newRow("a registration in the own dog's details")
            << Files{PedContent{"Max", {}, {{"Dog", "AB 1"}}, {}}, sireIn("Bella", "Maxi", "AB1")} << "Max" << "AB 1"
            << "Maxi" << "AB1" << true;
        // With no registrations, different names remain two dogs.
        QTest::newRow("different names without registrations")
            << Files{sireIn("Rex", "Max", ""), sireIn("Bella", "Moritz", "")} << "Max" << "" << "Moritz" << ""
            << false;
    }
    // Both lookups must succeed before their indices are compared. A failed lookup therefore fails
    // the row instead of counting as "not one dog".
    void identity()
    {
        QFETCH(Files, files);
        QFETCH(QString, name);
        QFETCH(QString, registration);
        QFETCH(QString, otherName);
        QFETCH(QString, otherRegistration);
        QFETCH(bool, oneDog);
        QTemporaryDir dir;
        const FamilyTree tree = treeOf(dir, files);
        // The name goes through nameKey first, the same key the tree is built with.
        const int a = tree.find(DogDetails::nameKey(name), registration);
        const int b = tree.find(DogDetails::nameKey(otherName), otherRegistration);
        QVERIFY(a >= 0);
        QVERIFY(b >= 0);
        QCOMPARE(a == b, oneDog);
    }

    // Each row lists files, the sire and dam that Max must end up with, and the exact disagreement
    // lines that are expected.
    void parents_data()
    {
        QTest::addColumn<Files>("files");
        QTest::addColumn<QString>("sire");
        QTest::addColumn<QString>("dam");
        QTest::addColumn<QStringList>("checks");

        // Files are numbered by age: 2.ped is newer than 1.ped.
        const PedContent own{"Max", {{"SireP1", "Zeus"}, {"DamP1", "Hera"}}, {}, {}};
        // Rex's file places Max at SireP1, so SireGP1 and SireGP2 in that file are Max's sire and
        // dam.
        const auto inGrid = [](const QString &sire, const QString &dam) {
            return PedContent{"Rex", {{"SireP1", "Max"}, {"SireGP1", sire}, {"SireGP2", dam}}, {}, {}};
        };
        // In every disagreement line, the first file named is the one whose parents lost. The
        // second is the one whose parents were kept.
        QTest::newRow("own file wins over a newer one")
            << Files{own, inGrid("Ares", "Hera")} << "Zeus" << "Hera"
            << QStringList{"\"Max\" has other parents in 2.ped than in 1.ped"};
        // The own file wins even when it is the newer one, so age does not decide while an own
        // file exists.
        QTest::newRow("own file wins over an older one")
            << Files{inGrid("Ares", "Hera"), own} << "Zeus" << "Hera"
            << QStringList{"\"Max\" has other parents in 1.ped than in 2.ped"};
        // With no own file, 2.ped wins because its timestamp is later. The older 1.ped is
        // reported.
        QTest::newRow("the newest file wins without an own file")
            << Files{inGrid("Zeus", "Hera"), inGrid("Ares", "Hera")} << "Ares" << "Hera"
            << QStringList{"\"Max\" has other parents in 1.ped than in 2.ped"};
        QTest::newRow("files that agree")
            << Files{own, inGrid("Zeus", "Hera")} << "Zeus" << "Hera" << QStringList();
        // An empty sire box in 2.ped adds no disagreement.
        QTest::newRow("a file that knows only one parent does not disagree")
            << Files{own, inGrid("", "Hera")} << "Zeus" << "Hera" << QStringList();
        // Dog.Name, passed as the fourth field, makes Max the own dog even though the header names
        // something else.
        QTest::newRow("the own dog named by Dog.Name")
            << Files{PedContent{"<CHAMP>Best in Show</CHAMP>", {{"SireP1", "Zeus"}, {"DamP1", "Hera"}}, {}, "Max"}}
            << "Zeus" << "Hera" << QStringList();
        // Max stands in the last column of 1.ped, where no parents can follow. The parents come
        // from 2.ped without any disagreement.
        QTest::newRow("parents from the grid's last columns")
            << Files{PedContent{"Rex", {{"SireGGGGP1", "Max"}}, {}, {}}, inGrid("Zeus", "Hera")} << "Zeus" << "Hera"
            << QStringList();
    }
    // Looks Max up by the lowercase key.
    void parents()
    {
        QFETCH(Files, files);
        QFETCH(QString, sire);
        QFETCH(QString, dam);
        QFETCH(QStringList, checks);
        QTemporaryDir dir;
        const FamilyTree tree = treeOf(dir, files);
        // Looks Max up by the lowercase key.
        const int max = tree.find(QStringLiteral("max"));
        QVERIFY(max >= 0);
        // parents[0] is the sire's index and parents[1] the dam's. Either may be negative.
        QCOMPARE(nameOf(tree, tree.dogs().at(max).parents[0]), sire);
        QCOMPARE(nameOf(tree, tree.dogs().at(max).parents[1]), dam);
        // Compares the whole list, so both the order and the wording of the lines count.
        QCOMPARE(tree.disagreementLines(), checks);
    }

    // The own dog: Dog.Name, else the header without tags and heading words,
    // else the file name.
    void ownDog_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("dogName");
        QTest::addColumn<QString>("expected");
        // Dog.Name wins, so the rest of the header and its image tag do not matter.
        QTest::newRow("Dog.Name") << "Rex of Brindle <IMG SRC=\"rex.jpg\" WIDTH=\"1\" HEIGHT=\"1\">" << "Rex"
                                  << "Rex";
        // Worked example: the tags are dropped and the doubled spaces fold to one, giving "Rex of
        // Brindle".
        QTest::newRow("header without tags") << "<CHAMP>Rex</CHAMP>  of  Brindle<BR>" << "" << "Rex of Brindle";
        // A header made only of a tag leaves nothing, so the file name is used.
        QTest::newRow("file name") << "<IMG SRC=\"rex.jpg\" WIDTH=\"1\" HEIGHT=\"1\">" << "" << "Litter 2024.ped";
        QTest::newRow("Pedigree of") << "Pedigree of Brackenhill Kipling" << "" << "Brackenhill Kipling";
        // The heading words match in capitals too. The "Int. Ch." titles stay in the shown name.
        QTest::newRow("PEDIGREE FOR, champion")
            << "PEDIGREE FOR <CHAMP>Int. Ch. Brackenhill Kipling</CHAMP>" << "" << "Int. Ch. Brackenhill Kipling";
        // Once the heading words are removed nothing is left, so the file name is used.
        QTest::newRow("heading words alone") << "Pedigree of " << "" << "Litter 2024.ped";
    }
    void ownDog()
    {
        QFETCH(QString, header);
        QFETCH(QString, dogName);
        QFETCH(QString, expected);
        // The row gives the file name with ".ped", but the dog's name is expected without it. For
        // example, "Litter 2024.ped" becomes "Litter 2024".
        expected.chop(expected.endsWith(QLatin1String(".ped")) ? 4 : 0);
        QTemporaryDir dir;
        // The file name contains a space, so the fallback name keeps it.
        writePed(dir.filePath(QStringLiteral("Litter 2024.ped")), PedContent{header, {}, {}, dogName});
        const Library::Snapshot snapshot = Library::index(dir.path(), {}, normalReader());
        QCOMPARE(snapshot.files.size(), 1);
        // The file's first dog is its own dog.
        QCOMPARE(snapshot.files.first().dogs.first().name, expected);
    }

    // Binary bytes, a pipe, a file over the reader's limit, links to folders
    // and a link to nothing: the rest is indexed, the rest counted as skipped,
    // and nothing waits on the pipe.
    void hostileFolder()
    {
        QTemporaryDir dir;
        // A second folder outside the root, reached only through the links below. "Far" must never
        // enter the tree.
        QTemporaryDir outside;
        const QString root = dir.path();
        writePed(root + QStringLiteral("/good.ped"), PedContent{"Rex", {{"SireP1", "Max"}}, {}, {}});
        QVERIFY(QDir().mkpath(root + QStringLiteral("/sub/deeper")));
        writePed(root + QStringLiteral("/sub/deeper/also good.ped"), PedContent{"Bella", {{"DamP1", "Lady"}}, {}, {}});
        QByteArray binary;
        // 4096 bytes of a repeating pattern that do not form a pedigree. The expected list below
        // still indexes binary.ped.
        for (int i = 0; i < 4096; ++i)
            binary += char((i * 7919) % 256);
        writeAll(root + QStringLiteral("/binary.ped"), binary);
        // Opening a named pipe for reading can block until a writer appears. The index must pass
        // over it, counting it as skipped.
        QCOMPARE(mkfifo(QFile::encodeName(root + QStringLiteral("/pipe.ped")).constData(), 0600), 0);
        QFile big(root + QStringLiteral("/big.ped"));
        QVERIFY(big.open(QIODevice::WriteOnly));
        // Extends the file to 20 MiB. This is expected to be over the reader's limit, so the file
        // is counted as skipped.
        QVERIFY(big.resize(20 * 1024 * 1024));
        big.close();
        writePed(outside.filePath(QStringLiteral("elsewhere.ped")), PedContent{"Far", {}, {}, {}});
        // A link to a folder whose name lacks ".ped". It is neither followed ("far" is not found)
        // nor counted among the four skipped entries.
        QVERIFY(QFile::link(outside.path(), root + QStringLiteral("/linked folder")));
        // A link back to the root. It is not followed, so there are no repeated entries and the
        // scan ends.
        QVERIFY(QFile::link(root, root + QStringLiteral("/sub/loop")));
        // A folder link named like a pedigree. It is counted as skipped, not read.
        QVERIFY(QFile::link(outside.path(), root + QStringLiteral("/folder link.ped")));
        // A link to a path that does not exist. It is counted as skipped.
        QVERIFY(QFile::link(root + QStringLiteral("/nothing"), root + QStringLiteral("/dangling.ped")));
        // Names that do not end exactly in ".ped".
        writePed(root + QStringLiteral("/UPPER.PED"), PedContent{"Upper", {}, {}, {}});
        // The suffix must come last, so this backup is not indexed.
        writePed(root + QStringLiteral("/good.ped.bak"), PedContent{"Backup", {}, {}, {}});
        // A folder whose name ends in .ped is a folder.
        QVERIFY(QDir().mkpath(root + QStringLiteral("/folder.ped")));
        // The scan goes into the folder named "folder.ped" and indexes inside.ped.
        writePed(root + QStringLiteral("/folder.ped/inside.ped"), PedContent{"Inside", {}, {}, {}});

        const Library::Snapshot snapshot = Library::index(root, {}, normalReader());
        QStringList indexed;
        for (const LibraryIndex::FileEntry &file : snapshot.files)
            indexed << QDir(root).relativeFilePath(file.stamp.path);
        // The entries are in sorted path order. UPPER.PED, good.ped.bak and everything behind the
        // links are absent.
        QCOMPARE(indexed, (QStringList{"binary.ped", "folder.ped/inside.ped", "good.ped", "sub/deeper/also good.ped"}));
        QCOMPARE(snapshot.skipped, 4);  // pipe, big, folder link, dangling link
        // No file limit was reached.
        QVERIFY(!snapshot.stopped);
        QVERIFY(snapshot.tree.find(QStringLiteral("max")) >= 0);
        QVERIFY(snapshot.tree.find(QStringLiteral("lady")) >= 0);
        // -1 shows that nothing behind the outside links was read.
        QCOMPARE(snapshot.tree.find(QStringLiteral("far")), -1);
    }

    // A subfolder the scan cannot list counts as skipped, with the reason,
    // and the rest is read. Root may open any folder, so the folder here is
    // one whose name is not UTF-8 (copied from an old system): no path the
    // program can give names it. A pedigree named so is skipped too.
    void unlistableFolderIsSkipped()
    {
        QTemporaryDir dir;
        // These are raw bytes, because the names below cannot be held as text.
        const QByteArray root = QFile::encodeName(dir.path());
        // The folder's name contains a byte that is not UTF-8. Both mkdir and open must therefore
        // work on byte paths, not QString paths.
        QCOMPARE(::mkdir((root + "/H\xfcndin").constData(), 0755), 0);
        // Creates an empty file. Only the name matters here.
        QVERIFY(::close(::open((root + "/H\xfcndin/Lady.ped").constData(), O_CREAT | O_WRONLY, 0644)) == 0);
        // The literal is split in two so that the hex escape does not take in the "de" that
        // follows it.
        QVERIFY(::close(::open((root + "/R\xfc" "de.ped").constData(), O_CREAT | O_WRONLY, 0644)) == 0);
        // QTemporaryDir cannot name them either.
        const auto cleanUp = qScopeGuard([&] {
            ::unlink((root + "/H\xfcndin/Lady.ped").constData());
            ::rmdir((root + "/H\xfcndin").constData());
            ::unlink((root + "/R\xfc" "de.ped").constData());
        });
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("sub"))));
        // A readable subfolder, so the test can show the scan goes on after the bad folder.
        writePed(dir.filePath(QStringLiteral("sub/good.ped")), PedContent{"Rex", {{"SireP1", "Max"}}, {}, {}});

        const Library::Snapshot snapshot = Library::index(dir.path(), {}, normalReader());
        QCOMPARE(snapshot.files.size(), 1);
        QCOMPARE(snapshot.files.first().stamp.path, dir.filePath(QStringLiteral("sub/good.ped")));
        // Two skipped: the unlistable folder and the pedigree in the root whose name is not UTF-8.
        QCOMPARE(snapshot.skipped, 2);
        // Only the folder is reported with a reason. The skipped file is counted but not listed
        // here.
        QCOMPARE(snapshot.unreadable.size(), 1);
        // The expected path is built the same way the scan would decode it.
        QCOMPARE(snapshot.unreadable.first().path, QFile::decodeName(root + "/H\xfcndin"));
        QCOMPARE(snapshot.unreadable.first().reason, QStringLiteral("Its name is not UTF-8"));
        // Only the folders that were listed appear, root first. The unlistable folder is absent.
        QCOMPARE(snapshot.folders, (QStringList{dir.path(), dir.filePath(QStringLiteral("sub"))}));
    }

    // The cut falls in sorted path order and is reported.
    void stopsAtTheMostFiles()
    {
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("a"))));
        // Written out of order, so only the scan's sorting can produce the order checked below.
        for (const char *name : {"d.ped", "a/b.ped", "c.ped", "a.ped"})
            writePed(dir.filePath(name), PedContent{"X", {}, {}, {}});
        // A limit equal to the file count takes all four and does not count as stopped.
        const LibraryIndex::Scan all = LibraryIndex::scanFolder(dir.path(), 4);
        QCOMPARE(all.files.size(), 4);
        QVERIFY(!all.stopped);
        // One file below the count, so the scan stops and reports it.
        const LibraryIndex::Scan cut = LibraryIndex::scanFolder(dir.path(), 3);
        QVERIFY(cut.stopped);
        QStringList names;
        for (const LibraryIndex::FileStamp &file : cut.files)
            names << QDir(dir.path()).relativeFilePath(file.path);
        // Sorted by full path: "." sorts before "/", so a.ped comes before a/b.ped. d.ped, the
        // last, is cut.
        QCOMPARE(names, (QStringList{"a.ped", "a/b.ped", "c.ped"}));
    }

    // A save looks again at its path only: added in sorted place, replaced,
    // dropped when gone, skipped when no longer a regular file; the other
    // files are not read again.
    void changedPathsOnly()
    {
        QTemporaryDir dir;
        // The gaps at a and c leave room for a file added between existing ones.
        for (const char *name : {"b.ped", "d.ped", "e.ped", "f.ped"})
            writePed(dir.filePath(name), PedContent{"X", {}, {}, {}});
        const Library::Snapshot before = Library::index(dir.path(), {}, normalReader());
        // c.ped is new and belongs between b.ped and d.ped.
        writePed(dir.filePath("c.ped"), PedContent{"New", {}, {}, {}});
        // A longer header changes d.ped's size, so its stamp differs from the earlier one.
        writePed(dir.filePath("d.ped"), PedContent{"Longer than before", {}, {}, {}});
        QVERIFY(QFile::remove(dir.filePath("e.ped")));
        QVERIFY(QFile::remove(dir.filePath("f.ped")));
        // f.ped comes back as a pipe at the same path. It is no longer a regular file.
        QCOMPARE(mkfifo(QFile::encodeName(dir.filePath("f.ped")).constData(), 0600), 0);
        // The earlier files, counts and tree are passed in together with the changed paths, which
        // are deliberately unsorted. The call must place them itself.
        const Library::Snapshot after = Library::index(
            dir.path(), before.files, normalReader(), {},
            {dir.filePath("f.ped"), dir.filePath("d.ped"), dir.filePath("e.ped"), dir.filePath("c.ped")},
            before.skippedInScan, before.stopped, before.tree);
        QList<LibraryIndex::FileStamp> stamps;
        for (const LibraryIndex::FileEntry &file : after.files)
            stamps << file.stamp;
        // The result must match a fresh full scan: c inserted in order, d re-stamped, e and f
        // gone.
        QCOMPARE(stamps, LibraryIndex::scanFolder(dir.path()).files);
        // Only the pipe at f.ped is skipped.
        QCOMPARE(after.skipped, 1);
        // Only c.ped and d.ped are read. b.ped is carried over.
        QCOMPARE(after.read, 2);
        QVERIFY(after.tree.find(QStringLiteral("new")) >= 0);
        QVERIFY(after.tree.find(QStringLiteral("longer than before")) >= 0);
        // "x" still comes from b.ped, which was not read again, so the earlier tree's dogs
        // survive.
        QVERIFY(after.tree.find(QStringLiteral("x")) >= 0);
    }

private:
    // Lives as long as the test object, so every test function uses the same folder.
    QTemporaryDir m_cache;
};

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestLibraryIndex)
#include "tst_libraryindex.moc"
