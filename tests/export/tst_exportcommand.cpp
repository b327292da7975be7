// Export As HTML and Use Fast Export: the dialog road through the entry
// window, the file rules on the Document without a window.
#include "EditorFixture.h"
#include "HintLog.h"
#include "TestFiles.h"
#include "WindowFixture.h"
#include "platform/Clock.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The exact texts, line breaks included, that the error boxes must show; the tests compare them
// whole.
const QString kExportText = QStringLiteral(
    "Error while exporting the pedigree.\n\nIf the export file already exists, check to make sure the read\n"
    "only attribute of the file is not set to read only, then try again.");
const QString kExportCaption = QStringLiteral("Error: Cannot export pedigree!");
const QString kSaveText = QStringLiteral(
    "Error while saving the pedigree.\n\nIf the save file already exists, check to make sure the read\n"
    "only attribute of the file is not set to read only, then try again.");
const QString kSaveCaption = QStringLiteral("Error: Cannot save pedigree!");

// Lists hidden entries too, sorted case-sensitively by name, so stray or hidden files also break a
// comparison with a literal list.
QStringList entries(const QTemporaryDir &dir)
{
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// The captions of the message boxes shown so far, oldest first.
QStringList captions()
{
    QStringList out;
    for (const MessageBox::Shown &box : MessageBox::shown())
        out << box.caption;
    return out;
}

// Makes the window's pedigree one that was opened from dir/name.
void takeFile(WindowFixture &w, const QTemporaryDir &dir, const QString &name)
{
    // The folder is passed with a trailing slash, separately from the file name.
    w.document().setFile(name, dir.path() + QLatin1Char('/'));
}

void tickFastExport(WindowFixture &w)
{
    // trigger() toggles the item, so this ticks it only when starting from an unticked state, as
    // each fixture here does.
    w.action("mnuPreferencesUseFastExport")->trigger();
    QVERIFY(w.action("mnuPreferencesUseFastExport")->isChecked());
}

// Ctrl+H pressed in the header box. Error boxes are answered ahead, so a
// wrong one shows up in the log instead of waiting for a click.
void pressExport(WindowFixture &w)
{
    // Two answers are queued, enough for a save error box followed by an export error box, as
    // fastExportAfterAFailedSave expects.
    MessageBox::setNextAnswer(MessageBox::Ok);
    MessageBox::setNextAnswer(MessageBox::Ok);
    // The shortcut is sent to the header box, as a user would press it while typing there.
    w.box(Slots::Header)->setFocus();
    w.key(Qt::Key_H, Qt::ControlModifier);
}

// The same on the Document without a window.
void takeFile(EditorFixture &f, const QTemporaryDir &dir, const QString &name)
{
    f.document().setFile(name, dir.path() + QLatin1Char('/'));
}

void tickFastExport(EditorFixture &f)
{
    // Same toggle as the menu item, checked through the preferences instead of the action.
    f.exporting().toggleFastExport();
    QVERIFY(f.preferences.fastExport());
}

void pressExport(EditorFixture &f)
{
    // Two answers are queued, as in the window variant.
    MessageBox::setNextAnswer(MessageBox::Ok);
    MessageBox::setNextAnswer(MessageBox::Ok);
    f.exporting().exportPage();
}

}

// init() fixes the clock before each test and cleanup() releases it. Tests with "_data" rows run
// once per row.
class TestExportCommand : public QObject
{
    Q_OBJECT
private slots:
    // A fixed time makes the page's creation-date comment predictable: 14:29 appears as hour "02"
    // in pageShowsTheWindowsPedigree.
    void init() { Clock::setFixed(QDateTime(QDate(2026, 12, 11), QTime(14, 29))); }
    // A null QDateTime ends the fixed time.
    void cleanup() { Clock::setFixed(QDateTime()); }

    void dialogRoad_data();
    void dialogRoad();
    void pageShowsTheWindowsPedigree();
    void cancelledDialogWritesNothing();
    void exportFailureIsReported_data();
    void exportFailureIsReported();
    void fastExportBesideThePedigreeFile();
    void fastExportSavesAModifiedPedigreeFirst();
    void fastExportAfterAFailedSave_data();
    void fastExportAfterAFailedSave();
    void useFastExportToggles_data();
    void useFastExportToggles();
    void neverExportsOntoThePedigree_data();
    void neverExportsOntoThePedigree();
};

void TestExportCommand::dialogRoad_data()
{
    QTest::addColumn<bool>("fastExport");
    QTest::addColumn<QString>("pedigreeName");  // empty: the window's own first untitled pedigree
    QTest::addColumn<bool>("hasFile");
    QTest::addColumn<QString>("proposed");

    // The proposed name replaces only the last suffix with .html ("show.2007.ped" gives
    // "show.2007.html"). An untitled pedigree gets .html appended. Fast export with no file still
    // asks through the dialog.
    QTest::newRow("first untitled") << false << "" << false << "New Pedigree 1.html";
    QTest::newRow("opened file") << false << "Rex.ped" << true << "Rex.html";
    QTest::newRow("two dots") << false << "show.2007.ped" << true << "show.2007.html";
    QTest::newRow("untitled 3") << false << "New Pedigree 3" << false << "New Pedigree 3.html";
    QTest::newRow("fast export, never saved") << true << "" << false << "New Pedigree 1.html";
}

void TestExportCommand::dialogRoad()
{
    QFETCH(bool, fastExport);
    QFETCH(QString, pedigreeName);
    QFETCH(bool, hasFile);
    QFETCH(QString, proposed);

    QTemporaryDir dir;
    QTemporaryDir pedigreeDir;
    WindowFixture w;
    // A name with an empty folder stays without a file; takeFile then adds a folder only in the
    // rows where hasFile is set.
    if (!pedigreeName.isEmpty())
        w.document().setFile(pedigreeName, QString());
    if (hasFile)
        takeFile(w, pedigreeDir, pedigreeName);
    if (fastExport)
        tickFastExport(w);
    // Typing marks the pedigree modified; export must leave it so.
    w.typeInto(QStringLiteral("SireP1"), QStringLiteral("Rex"));
    const QString title = w->windowTitle();
    const QString chosen = dir.filePath(QStringLiteral("chosen.html"));
    FileDialog::setNextFileName(chosen);

    pressExport(w);

    const FileDialog::Request &request = FileDialog::lastRequest();
    QVERIFY(request.save);
    QCOMPARE(request.title, QStringLiteral("Exporting Pedigree - Brindlewick"));
    QCOMPARE(request.filter, QStringLiteral("HTML Files (*.html)|*.html"));
    QCOMPARE(request.defaultExtension, QStringLiteral(".html"));
    QCOMPARE(request.fileName, proposed);
    // The page begins with <HTML> and uses CRLF line ends.
    QVERIFY(readAll(chosen).startsWith("<HTML>\r\n"));
    QCOMPARE(captions(), QStringList());
    // Nothing of the document changes, and nothing is written beside the pedigree.
    QCOMPARE(w.modifiedState(), QStringLiteral("Modified"));
    QCOMPARE(w->windowTitle(), title);
    // Even with fast export ticked, nothing may be written into the pedigree's folder.
    QCOMPARE(entries(pedigreeDir), QStringList());
}

void TestExportCommand::pageShowsTheWindowsPedigree()
{
    QTemporaryDir dir;
    WindowFixture w;
    w.box(Slots::Header)->setFocus();
    // With three generations each side has 1 + 2 + 4 = 7 cells, giving the 14 <TD> counted below.
    w.key(Qt::Key_3, Qt::ControlModifier);  // three generations
    QCOMPARE(w.generationCount(), 3);
    w.typeInto(Slots::Header, QStringLiteral("Rex<BR>Kennel"));
    w.typeInto(QStringLiteral("SireP1"), QStringLiteral("<champ>Rex</champ>"));
    // The ampersand is expected in the page exactly as typed.
    w.box(QStringLiteral("DamGGP4"))->setText(QStringLiteral("Tom & Jerry"));
    // A box out of use keeps its text but does not reach the page.
    w.box(QStringLiteral("SireGGGP1"))->setText(QStringLiteral("Hidden"));
    w.document().setModified(false);
    const QString target = dir.filePath(QStringLiteral("page.html"));
    FileDialog::setNextFileName(target);

    pressExport(w);

    const QByteArray page = readAll(target);
    QVERIFY(page.contains("<!-- Pedigree Creation Date: "));
    QVERIFY(page.contains(" 11, 2026 | 02"));
    QVERIFY(page.contains("<TITLE>RexKennel</TITLE>\r\n"));
    QVERIFY(page.contains("<DIV CLASS=\"TOPTEXT\">Rex<BR>Kennel</DIV>\r\n"));
    // SireP1 spans ROWSPAN 4, the four rows of its grandparents' parents in a three-generation
    // page, and its champion tag becomes an anchor of class CHAMPION.
    QVERIFY(page.contains("<TR><TD WIDTH=\"33%\" ROWSPAN=\"4\"><A CLASS=\"CHAMPION\">Rex</A></TD>\r\n"));
    // DamGGP4 is the last cell, and the table closes right after its row.
    QVERIFY(page.contains("<TR><TD WIDTH=\"33%\">Tom & Jerry</TD></TR>\r\n</TABLE>\r\n"));
    QVERIFY(!page.contains("Hidden"));
    QCOMPARE(page.count("<TD"), 14);
    QCOMPARE(w.modifiedState(), QStringLiteral("Not Modified"));
}

void TestExportCommand::cancelledDialogWritesNothing()
{
    QTemporaryDir dir;
    WindowFixture w;
    takeFile(w, dir, QStringLiteral("Rex.ped"));
    // An empty name answers as a cancelled dialog.
    FileDialog::setNextFileName(QString());

    pressExport(w);

    QCOMPARE(FileDialog::lastRequest().fileName, QStringLiteral("Rex.html"));
    QCOMPARE(entries(dir), QStringList());
    QCOMPARE(captions(), QStringList());
}

void TestExportCommand::exportFailureIsReported_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<FileResult::Status>("status");
    QTest::newRow("missing folder") << "nofolder" << FileResult::Status::WriteFailed;
    QTest::newRow("read-only file") << "readonly" << FileResult::Status::ReadOnly;
}

// The box exactly, then the system's reason as the hint.
void TestExportCommand::exportFailureIsReported()
{
    QFETCH(QString, how);
    QFETCH(FileResult::Status, status);
    QTemporaryDir dir;
    QString target = dir.filePath(QStringLiteral("Rex.html"));
    // A failing check inside the helper returns only from the helper, so the test has to stop here
    // itself.
    makeUnwritable(target, how, "old page");
    if (QTest::currentTestFailed())
        return;
    EditorFixture f;
    FileDialog::setNextFileName(target);
    // Records the hints the document gives while it lives.
    const HintLog hints(f.document());

    pressExport(f);

    // A second direct write gets the status and system message for the same target, which the hint
    // must repeat word for word.
    const FileResult again = f.commands.exporting().writePage(target);
    QCOMPARE(again.status(), status);
    QVERIFY(!again.message().isEmpty());
    QCOMPARE(hints.hints(), QStringList{QStringLiteral("1 Not exported: ") + again.message()});
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().at(0).text, kExportText);
    QCOMPARE(MessageBox::shown().at(0).caption, kExportCaption);
    QCOMPARE(MessageBox::shown().at(0).kind, MessageBox::Error);
    // A read-only page keeps its old contents; with the folder missing, no file is made.
    if (how == QLatin1String("readonly"))
        QCOMPARE(readAll(target), QByteArray("old page"));
    else
        QVERIFY(!QFileInfo::exists(target));
}

void TestExportCommand::fastExportBesideThePedigreeFile()
{
    QTemporaryDir dir;
    QTemporaryDir decoyDir;
    EditorFixture f;
    f.record().setSlot(QStringLiteral("SireGGP2"), QStringLiteral("Bella"));
    takeFile(f, dir, QStringLiteral("Rex.ped"));
    f.document().setModified(false);
    // A longer old page: no "zzz" left afterwards shows the file was replaced whole, not
    // overwritten in place.
    writeAll(dir.filePath(QStringLiteral("Rex.html")), QByteArray(5000, 'z'));
    tickFastExport(f);
    // Were a dialog asked, it would answer with this file.
    const QString decoy = decoyDir.filePath(QStringLiteral("decoy.html"));
    FileDialog::setNextFileName(decoy);

    pressExport(f);

    const QByteArray page = readAll(dir.filePath(QStringLiteral("Rex.html")));
    QVERIFY(page.startsWith("<HTML>\r\n"));
    QVERIFY(page.contains(">Bella</TD>"));
    QVERIFY(!page.contains("zzz"));
    // An empty title is taken as the dialog never having been asked.
    QVERIFY(FileDialog::lastRequest().title.isEmpty());
    QVERIFY(!QFileInfo::exists(decoy));
    // Not modified: the pedigree file is not written.
    QCOMPARE(entries(dir), QStringList{QStringLiteral("Rex.html")});
    QCOMPARE(captions(), QStringList());
}

void TestExportCommand::fastExportSavesAModifiedPedigreeFirst()
{
    QTemporaryDir dir;
    EditorFixture f;
    takeFile(f, dir, QStringLiteral("show.2007.ped"));
    tickFastExport(f);
    f.record().setSlot(QStringLiteral("SireGP2"), QStringLiteral("Duke"));
    QVERIFY(f.document().isModified());

    pressExport(f);

    QCOMPARE(captions(), QStringList());
    // Fast export saves the pedigree, then writes the page beside it, named with the last suffix
    // replaced.
    QCOMPARE(entries(dir), (QStringList{QStringLiteral("show.2007.html"), QStringLiteral("show.2007.ped")}));
    QVERIFY(readAll(dir.filePath(QStringLiteral("show.2007.ped"))).contains("Duke"));
    QVERIFY(readAll(dir.filePath(QStringLiteral("show.2007.html"))).contains(">Duke"));
    // The successful save clears the modified flag.
    QVERIFY(!f.document().isModified());
}

void TestExportCommand::fastExportAfterAFailedSave_data()
{
    QTest::addColumn<bool>("exportFails");
    QTest::addColumn<QStringList>("expectedCaptions");
    // The save error box comes first; the export is still attempted after the save fails.
    QTest::newRow("export succeeds") << false << QStringList{kSaveCaption};
    QTest::newRow("export fails too") << true << QStringList{kSaveCaption, kExportCaption};
}

void TestExportCommand::fastExportAfterAFailedSave()
{
    QFETCH(bool, exportFails);
    QFETCH(QStringList, expectedCaptions);

    QTemporaryDir dir;
    const QString pedigree = dir.filePath(QStringLiteral("Rex.ped"));
    const QString page = dir.filePath(QStringLiteral("Rex.html"));
    writeAll(pedigree, "[Other]\r\n");
    // A read-only pedigree file makes the save fail.
    QVERIFY(QFile::setPermissions(pedigree, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    if (exportFails)
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Rex.html")));
    EditorFixture f;
    takeFile(f, dir, QStringLiteral("Rex.ped"));
    tickFastExport(f);
    f.record().setSlot(QStringLiteral("SireP1"), QStringLiteral("Rex"));

    pressExport(f);

    QCOMPARE(captions(), expectedCaptions);
    QCOMPARE(MessageBox::shown().at(0).text, kSaveText);
    if (exportFails)
        QCOMPARE(MessageBox::shown().at(1).text, kExportText);
    else
        QVERIFY(readAll(page).contains(">Rex</TD>"));
    // The failed save leaves the file as it was and the pedigree still modified.
    QCOMPARE(readAll(pedigree), QByteArray("[Other]\r\n"));
    QVERIFY(f.document().isModified());
}

void TestExportCommand::useFastExportToggles_data()
{
    QTest::addColumn<bool>("loading");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<int>("settingsChanged");

    // Ticks follow the parity of clicks, while the settings flag is set once however many clicks
    // there are. Under a LoadingGuard the item still toggles but the settings are not marked
    // changed.
    QTest::newRow("one click") << false << 1 << true << 1;
    QTest::newRow("two clicks") << false << 2 << false << 1;
    QTest::newRow("three clicks") << false << 3 << true << 1;
    QTest::newRow("at start-up") << true << 1 << true << 0;
}

void TestExportCommand::useFastExportToggles()
{
    QFETCH(bool, loading);
    QFETCH(int, clicks);
    QFETCH(bool, ticked);
    QFETCH(int, settingsChanged);

    WindowFixture w;
    QAction *item = w.action("mnuPreferencesUseFastExport");
    QVERIFY(!item->isChecked());
    w.document().setSettingsChanged(false);
    {
        // The guard lives only inside this block, so loading has ended before the checks.
        std::optional<Document::LoadingGuard> guard;
        if (loading)
            guard.emplace(w.document());
        for (int i = 0; i < clicks; ++i)
            item->trigger();
    }

    QCOMPARE(item->isChecked(), ticked);
    QCOMPARE(int(w.document().settingsChanged()), settingsChanged);
    // Toggling the preference never marks the pedigree modified.
    QCOMPARE(w.modifiedState(), QStringLiteral("Not Modified"));
}

void TestExportCommand::neverExportsOntoThePedigree_data()
{
    QTest::addColumn<bool>("fastExport");
    QTest::addColumn<QString>("chosen");  // the dialog's answer, under the folder

    // Every way of reaching the pedigree file: fast export's own name, the file chosen directly, a
    // link to it, and the same name through a linked folder.
    QTest::newRow("fast export of Rex.html") << true << "";
    QTest::newRow("dialog, the pedigree file") << false << "Rex.html";
    QTest::newRow("dialog, a link to it") << false << "link.html";
    QTest::newRow("dialog, a link to its folder") << false << "folder/Rex.html";
}

// A pedigree saved as "Rex.html": the page would replace it.
void TestExportCommand::neverExportsOntoThePedigree()
{
    QFETCH(bool, fastExport);
    QFETCH(QString, chosen);

    QTemporaryDir dir;
    // A pedigree saved under a .html name, which is the page's proposed name.
    const QByteArray pedigree = "[Other]\r\nHeader=Rex\r\n";
    writeAll(dir.filePath(QStringLiteral("Rex.html")), pedigree);
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("Rex.html")), dir.filePath(QStringLiteral("link.html"))));
    // The folder links to the folder itself, so "folder/Rex.html" is the pedigree file again.
    QVERIFY(QFile::link(dir.path(), dir.filePath(QStringLiteral("folder"))));
    EditorFixture f;
    takeFile(f, dir, QStringLiteral("Rex.html"));
    if (fastExport)
        tickFastExport(f);
    else
        FileDialog::setNextFileName(dir.filePath(chosen));

    pressExport(f);

    // Only the export error box appears, the pedigree is unchanged, and no entry is added.
    // Case-sensitive sorting puts "Rex.html" before "folder".
    QCOMPARE(captions(), QStringList{kExportCaption});
    QCOMPARE(MessageBox::shown().constFirst().text, kExportText);
    QCOMPARE(readAll(dir.filePath(QStringLiteral("Rex.html"))), pedigree);
    QCOMPARE(entries(dir), (QStringList{QStringLiteral("Rex.html"), QStringLiteral("folder"), QStringLiteral("link.html")}));
}

// A full application is needed, since the dialog road goes through the window.
QTEST_MAIN(TestExportCommand)
#include "tst_exportcommand.moc"
