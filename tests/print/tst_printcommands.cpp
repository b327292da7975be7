// Export As PDF, Print Preview and Print driven through the real window:
// the menu items and their keys, the dialog road, the written certificate,
// the failures and the printer seam. The footer line on the window-free
// editor.
#include "HintLog.h"
#include "PdfTools.h"
#include "SmallTmpfs.h"
#include "TestFiles.h"
#include "WindowFixture.h"
#include "core/Document.h"
#include "core/EditorInterface.h"
#include "platform/Clock.h"
#include "print/CertificatePrint.h"
#include "print/PrintCommands.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

namespace {

const QString kCaption = QStringLiteral("Error: Cannot export pedigree!");

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// A few names typed into the window's boxes on both sides (Ctrl+Tab shows
// the dam's), a champion among them.
void typeNames(WindowFixture &w)
{
    w.typeInto(Slots::Header, QStringLiteral("Pedigree of <CHAMP>Ch. Brindlewick Rex</CHAMP>"));
    w.typeInto(QStringLiteral("SireP1"), QStringLiteral("Oakhill Thunder"));
    w.key(Qt::Key_Tab, Qt::ControlModifier);
    w.typeInto(QStringLiteral("DamP1"), QStringLiteral("<CHAMP>Ch. Ravenscourt Bella</CHAMP>"));
    w.typeInto(QStringLiteral("DamGGGGP16"), QStringLiteral("Elmwood Last Of The Line"));
    w.key(Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(w.box(QStringLiteral("DamGGGGP16"))->text(), QStringLiteral("Elmwood Last Of The Line"));
}

// Whether a library of that name is mapped into this process.
bool mapped(const QByteArray &library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

const QStringList kTypedNames = {QStringLiteral("Pedigree of Ch. Brindlewick Rex"),
                                 QStringLiteral("Oakhill Thunder"), QStringLiteral("Ch. Ravenscourt Bella"),
                                 QStringLiteral("Elmwood Last Of The Line")};

// Ctrl+Shift+P pressed in a name box, the way a user asks for the PDF. An
// error box is answered ahead, so a wrong one shows in the log instead of
// waiting for a click.
void pressExportPdf(WindowFixture &w)
{
    MessageBox::setNextAnswer(MessageBox::Ok);
    w.box(QStringLiteral("SireP1"))->setFocus();
    w.key(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
}

}

// The one error box of a failed certificate write: its caption, and the
// path with the reason; then the reason alone as the hint.
static void checkErrorBox(const QString &target, const QString &reason, const HintLog &hints)
{
    QCOMPARE(MessageBox::shown().size(), 1);
    const MessageBox::Shown &box = MessageBox::shown().first();
    QCOMPARE(box.caption, kCaption);
    QCOMPARE(box.kind, MessageBox::Error);
    const QString lead = QStringLiteral("The certificate could not be written to ") + target + QStringLiteral(".\n\n");
    QVERIFY2(box.text.startsWith(lead), qPrintable(box.text));
    QVERIFY2(box.text.size() > lead.size() && box.text.contains(reason), qPrintable(box.text));
    QCOMPARE(hints.hints(), QStringList{QStringLiteral("1 Not exported: ") + box.text.mid(lead.size())});
}

class TestPrintCommands : public QObject
{
    Q_OBJECT
private slots:
    void init() { Clock::setFixed(QDateTime(QDate(2026, 12, 13), QTime(9, 15))); }
    void cleanup()
    {
        Clock::setFixed(QDateTime());
        QLocale::setDefault(QLocale::system());
        PrintDialog::reset();
    }

    // First: it looks at a process where nothing has printed yet.
    void printSupportLoadsOnFirstPrint();
    void menuItems();
    void exportAsPdf_data();
    void exportAsPdf();
    void certificateHoldsTheDocumentsDetails();
    void exportFailureIsReported_data();
    void exportFailureIsReported();
    void cancelledDialogWritesNothing();
    void printAndPreviewThroughTheSeam_data();
    void printAndPreviewThroughTheSeam();
    void printToFileIsSafe_data();
    void printToFileIsSafe();
    void unreadablePictureHint_data();
    void unreadablePictureHint();
    void footerLine_data();
    void footerLine();
};

// The three items sit between Export As HTML and the separator before Exit,
// with their captions, keys, hints and pictures.
void TestPrintCommands::menuItems()
{
    WindowFixture w;
    QStringList order;
    for (QAction *item : w.widget<QMenu>(QStringLiteral("mnuFile"))->actions())
        order << (item->isSeparator() ? QStringLiteral("-") : item->menu() ? item->menu()->objectName() : item->objectName());
    QCOMPARE(order, QStringList({"mnuFileNew", "mnuFileOpen", "mnuFileRecent", "mnuFileSave", "mnuFileSaveAs", "-",
                                 "mnuFileExportAsHTML", "mnuFileExportAsPDF", "-", "mnuFilePrintPreview",
                                 "mnuFilePrint", "-", "mnuFileExit"}));
    const struct {
        const char *name;
        const char *text;
        const char *shortcut;
        const char *tip;
        const char *status;
    } items[] = {
        {"mnuFileExportAsPDF", "Export As P&DF...", "Ctrl+Shift+P", "Export Pedigree As PDF",
         "Saves the current pedigree as a printable one-page certificate."},
        {"mnuFilePrintPreview", "Print Pre&view...", "", "Print Preview", "Shows the certificate as it will be printed."},
        {"mnuFilePrint", "&Print...", "Ctrl+P", "Print", "Prints the current pedigree as a one-page certificate."},
    };
    for (const auto &item : items) {
        QAction *action = w.action(QLatin1String(item.name));
        QCOMPARE(action->text(), QLatin1String(item.text));
        QCOMPARE(action->shortcut(), QKeySequence(QLatin1String(item.shortcut)));
        QCOMPARE(action->toolTip(), QLatin1String(item.tip));
        QCOMPARE(action->statusTip(), QLatin1String(item.status));
        QVERIFY2(!action->icon().isNull(), item.name);
        // The menu owns a key: the item's own shortcut never fires by itself.
        if (!action->shortcut().isEmpty())
            QCOMPARE(action->shortcutContext(), Qt::WidgetShortcut);
    }
}

void TestPrintCommands::exportAsPdf_data()
{
    QTest::addColumn<bool>("hasFile");
    QTest::addColumn<QString>("proposedName");
    QTest::newRow("untitled") << false << "New Pedigree 1.pdf";
    QTest::newRow("opened file") << true << "Rex.pdf";
}

// Ctrl+Shift+P asks where to save, proposing the pedigree's name in its
// folder, and writes one landscape page holding the typed names; the
// pedigree's modified state and title stay.
void TestPrintCommands::exportAsPdf()
{
    REQUIRE_POPPLER();
    QFETCH(bool, hasFile);
    QFETCH(QString, proposedName);
    QLocale::setDefault(QLocale(QStringLiteral("en_GB")));
    QTemporaryDir pedigreeDir;
    QTemporaryDir dir;
    const QString folder = hasFile ? pedigreeDir.path() + QLatin1Char('/') : QString();
    WindowFixture w;
    if (hasFile)
        w.document().setFile(QStringLiteral("Rex.ped"), folder);
    typeNames(w);
    const QString title = w->windowTitle();
    const QString target = dir.filePath(QStringLiteral("Rex certificate.pdf"));
    FileDialog::setNextFileName(target);

    pressExportPdf(w);

    const FileDialog::Request &request = FileDialog::lastRequest();
    QVERIFY(request.save);
    QCOMPARE(request.title, QStringLiteral("Export Pedigree As PDF - Brindlewick"));
    QCOMPARE(request.filter, QStringLiteral("PDF Files (*.pdf)|*.pdf"));
    QCOMPARE(request.defaultExtension, QStringLiteral(".pdf"));
    QCOMPARE(request.fileName, folder + proposedName);
    QCOMPARE(MessageBox::shown().size(), 0);
    QCOMPARE(info(target, QStringLiteral("Pages")), QStringLiteral("1"));
    QCOMPARE(pageSize(target), QStringLiteral("842 x 595 A4"));
    QCOMPARE(info(target, QStringLiteral("Title")), kTypedNames.first());
    const QString text = withoutBlanks(pdfText(target));
    for (const QString &name : kTypedNames)
        QVERIFY2(text.contains(withoutBlanks(name)), qPrintable(name + QStringLiteral(" in ") + text));
    QVERIFY(!text.contains(QStringLiteral("CHAMP")));
    // The program hands the certificate the analysis's COI line for its foot.
    QVERIFY2(text.contains(withoutBlanks(QStringLiteral("Inbreeding coefficient (Wright's COI, 5 generations): "))),
             qPrintable(text));
    QCOMPARE(w.modifiedState(), QStringLiteral("Modified"));
    QCOMPARE(w->windowTitle(), title);
    QCOMPARE(entries(pedigreeDir.path()), QStringList());
}

// The facts given in the document reach the certificate: a box's facts
// under its name, the own dog's block and the signature line.
void TestPrintCommands::certificateHoldsTheDocumentsDetails()
{
    REQUIRE_POPPLER();
    QLocale::setDefault(QLocale(QStringLiteral("en_GB")));
    QTemporaryDir dir;
    WindowFixture w;
    typeNames(w);
    Pedigree &pedigree = w.document().pedigree();
    pedigree.setFacts(SlotId(SlotId::Side::Sire, 1, 1),
                      DogFacts{QStringLiteral("AB123"), QStringLiteral("14.03.2024"), QStringLiteral("brindle"),
                               QStringLiteral("HD A/A")});
    OwnDogFacts own;
    own.sex = DogDetails::Sex::Bitch;
    own.breeder = QStringLiteral("Zoë Ångström");
    pedigree.setOwnDog(own);
    const QString target = dir.filePath(QStringLiteral("Rex.pdf"));
    FileDialog::setNextFileName(target);

    pressExportPdf(w);

    QCOMPARE(info(target, QStringLiteral("Pages")), QStringLiteral("1"));
    const QString text = withoutBlanks(pdfText(target));
    for (const QString &shown :
         {QStringLiteral("Sex: Bitch"), QStringLiteral("Breeder: Zoë Ångström"), QStringLiteral("Signed")})
        QVERIFY2(text.contains(withoutBlanks(shown)), qPrintable(shown + QStringLiteral(" in ") + text));
    // The sire's box has room for all his facts: each whole, in order.
    qsizetype at = text.indexOf(QStringLiteral("Reg.AB123"));
    QVERIFY2(at >= 0, qPrintable(text));
    for (const QString &fact : {QStringLiteral("b.14.03.2024"), QStringLiteral("brindle"), QStringLiteral("HDA/A")}) {
        const qsizetype found = text.indexOf(fact, at);
        QVERIFY2(found > at, qPrintable(fact + QStringLiteral(" in ") + text));
        at = found;
    }
}

void TestPrintCommands::exportFailureIsReported_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("reason");  // a part of the reason shown
    QTest::newRow("missing folder") << "nofolder" << "";
    QTest::newRow("read-only file") << "readonly" << "read-only";
    QTest::newRow("folder in the way") << "directory" << "not a regular file";
    QTest::newRow("the pedigree's own file") << "ownfile" << "own file";
}

// The error box names the file and the reason; nothing is written and an old
// file stays as it was.
void TestPrintCommands::exportFailureIsReported()
{
    QFETCH(QString, how);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QByteArray old("[Header]\r\nText=Rex\r\n");
    WindowFixture w;
    w.document().setFile(QStringLiteral("Rex.ped"), dir.path() + QLatin1Char('/'));
    typeNames(w);
    QString target = dir.filePath(how == QLatin1String("ownfile") ? QStringLiteral("Rex.ped")
                                                                  : QStringLiteral("Rex.pdf"));
    if (how == QLatin1String("ownfile"))
        writeAll(target, old);
    else
        makeUnwritable(target, how, old);
    FileDialog::setNextFileName(target);
    const HintLog hints(w.document());

    pressExportPdf(w);

    checkErrorBox(target, reason, hints);
    if (QTest::currentTestFailed())
        return;
    if (how == QLatin1String("ownfile") || how == QLatin1String("readonly"))
        QCOMPARE(readAll(target), old);
    else
        QVERIFY(!QFileInfo(target).isFile());
    QCOMPARE(w.modifiedState(), QStringLiteral("Modified"));
    // No temporary file is left beside it.
    QStringList left = entries(dir.path());
    left.removeAll(QFileInfo(target).fileName());
    left.removeAll(QStringLiteral("Rex.ped"));
    QCOMPARE(left, QStringList());
}

void TestPrintCommands::cancelledDialogWritesNothing()
{
    QTemporaryDir dir;
    WindowFixture w;
    w.document().setFile(QStringLiteral("Rex.ped"), dir.path() + QLatin1Char('/'));
    typeNames(w);
    FileDialog::setNextFileName(QString());

    pressExportPdf(w);

    QCOMPARE(FileDialog::lastRequest().fileName, dir.path() + QStringLiteral("/Rex.pdf"));
    QCOMPARE(entries(dir.path()), QStringList());
    QCOMPARE(MessageBox::shown().size(), 0);
    QCOMPARE(w.modifiedState(), QStringLiteral("Modified"));
}

void TestPrintCommands::printAndPreviewThroughTheSeam_data()
{
    QTest::addColumn<bool>("preview");
    QTest::newRow("Print, Ctrl+P") << false;
    QTest::newRow("Print Preview, from the menu") << true;
}

// Print and Print Preview hand the window's pedigree to the printer; here
// one writing a PDF file in place of the dialogs. Three generations in
// force: the boxes beyond them do not reach the page.
void TestPrintCommands::printAndPreviewThroughTheSeam()
{
    REQUIRE_POPPLER();
    QFETCH(bool, preview);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
    WindowFixture w;
    typeNames(w);
    w.box(Slots::Header)->setFocus();
    w.key(Qt::Key_3, Qt::ControlModifier);
    QCOMPARE(w.generationCount(), 3);
    PrintDialog::setNextPrinterOutput(pdf);

    if (preview) {
        w.action("mnuFilePrintPreview")->trigger();
    } else {
        w.box(QStringLiteral("SireP1"))->setFocus();
        w.key(Qt::Key_P, Qt::ControlModifier);
    }

    QCOMPARE(info(pdf, QStringLiteral("Pages")), QStringLiteral("1"));
    const QString text = withoutBlanks(pdfText(pdf));
    for (const QString &name : kTypedNames.mid(0, 3))
        QVERIFY2(text.contains(withoutBlanks(name)), qPrintable(name));
    QVERIFY(!text.contains(QStringLiteral("Elmwood")));
    QCOMPARE(MessageBox::shown().size(), 0);
    QCOMPARE(w.modifiedState(), QStringLiteral("Modified"));
}

// Qt's print support is not in the program until the user prints: the window
// comes up without it, and the first Print loads the module, which draws.
void TestPrintCommands::printSupportLoadsOnFirstPrint()
{
#ifndef Q_OS_LINUX
    QSKIP("reads the process's mappings from /proc");
#endif
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
    WindowFixture w;
    QVERIFY(mapped("libQt6Widgets"));
    QVERIFY(!mapped("libQt6PrintSupport"));
    QVERIFY(!PrintDialog::moduleLoaded());

    PrintDialog::setNextPrinterOutput(pdf);
    w.box(QStringLiteral("SireP1"))->setFocus();
    w.key(Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(MessageBox::shown().size(), 0);
    QVERIFY(PrintDialog::moduleLoaded());
    QVERIFY(mapped("libQt6PrintSupport"));
    QVERIFY(QFile(pdf).size() > 0);
}

void TestPrintCommands::printToFileIsSafe_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<QString>("reason");  // a part of the reason shown
    QTest::newRow("full file system, Print") << "full" << false << "";
    QTest::newRow("full file system, Print Preview") << "full" << true << "";
    QTest::newRow("the pedigree itself, Print") << "ownfile" << false << "own file";
    QTest::newRow("the pedigree itself, Print Preview") << "ownfile" << true << "own file";
    QTest::newRow("read-only file, Print") << "readonly" << false << "read-only";
}

// Print to File writes the way Export As PDF does: into a full file system,
// onto the open pedigree or a read-only file nothing is replaced, Export As
// PDF's error box says why and no temporary file is left. The name offered
// is the pedigree's file name with ".pdf", whatever the header holds.
void TestPrintCommands::printToFileIsSafe()
{
    QFETCH(QString, how);
    QFETCH(bool, preview);
    QFETCH(QString, reason);
    SmallTmpfs tmpfs;
    QTemporaryDir scratch;
    QString folder = scratch.path();
    if (how == QLatin1String("full")) {
        if (const QString why = tmpfs.mount(); !why.isEmpty())
            QSKIP(qPrintable(QStringLiteral("a small tmpfs cannot be mounted here (%1); the pedigree's own file "
                                            "and the read-only rows cover the same road")
                                 .arg(why)));
        folder = tmpfs.path();
    }
    const QByteArray old = how == QLatin1String("ownfile") ? QByteArray("[Header]\r\nText=Rex\r\n")
                                                          : QByteArray("%PDF-1.4 an older certificate");
    WindowFixture w;
    w.document().setFile(QStringLiteral("Rex.ped"), folder + QLatin1Char('/'));
    typeNames(w);
    w.typeInto(Slots::Header, QStringLiteral(" / Bella"));
    QString target = folder + (how == QLatin1String("ownfile") ? QStringLiteral("/Rex.ped") : QStringLiteral("/Rex.pdf"));
    if (how == QLatin1String("readonly"))
        makeUnwritable(target, how, old);
    else
        writeAll(target, old);
    if (how == QLatin1String("full"))
        SmallTmpfs::fill(folder, false);
    PrintDialog::setNextPrinterOutput(target);
    MessageBox::setNextAnswer(MessageBox::Ok);
    const HintLog hints(w.document());

    if (preview) {
        w.action("mnuFilePrintPreview")->trigger();
    } else {
        w.box(QStringLiteral("SireP1"))->setFocus();
        w.key(Qt::Key_P, Qt::ControlModifier);
    }

    QCOMPARE(PrintDialog::lastProposedOutput(), folder + QStringLiteral("/Rex.pdf"));
    checkErrorBox(target, reason, hints);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(readAll(target), old);
    QStringList left = entries(folder);
    left.removeAll(QStringLiteral("fill"));
    QCOMPARE(left, QStringList{QFileInfo(target).fileName()});
    QCOMPARE(w.modifiedState(), QStringLiteral("Modified"));
}

void TestPrintCommands::unreadablePictureHint_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("picture");  // made a folder when it ends in "/"
    QTest::addColumn<QString>("reason");
    QTest::newRow("Export As PDF, a folder") << "mnuFileExportAsPDF" << "kennel.png/" << "this is not a file";
    QTest::newRow("Print Preview, a folder") << "mnuFilePrintPreview" << "kennel.png/" << "this is not a file";
    QTest::newRow("Print, no such file") << "mnuFilePrint" << "missing.png" << "No such file or directory";
}

// The certificate is made without the picture, and the status bar's hint
// says why.
void TestPrintCommands::unreadablePictureHint()
{
    REQUIRE_POPPLER();
    QFETCH(QString, command);
    QFETCH(QString, picture);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    if (picture.endsWith(QLatin1Char('/')))
        QVERIFY(QDir(dir.path()).mkpath(picture));
    WindowFixture w;
    w.document().setFile(QStringLiteral("Rex.ped"), dir.path() + QLatin1Char('/'));
    w.typeInto(Slots::Header, QStringLiteral("<IMG SRC=\"%1\" WIDTH=\"9\" HEIGHT=\"9\">Rex of Elm Hill")
                                  .arg(picture.chopped(picture.endsWith(QLatin1Char('/')) ? 1 : 0)));
    const QString pdf = dir.filePath(QStringLiteral("certificate.pdf"));
    FileDialog::setNextFileName(pdf);
    PrintDialog::setNextPrinterOutput(pdf);

    w.action(command)->trigger();

    QCOMPARE(w.panel(1)->text(), QStringLiteral("The header picture could not be read: ") + reason);
    QCOMPARE(MessageBox::shown().size(), 0);
    QVERIFY2(withoutBlanks(pdfText(pdf)).contains(QStringLiteral("RexofElmHill")), qPrintable(pdfText(pdf)));
}

void TestPrintCommands::footerLine_data()
{
    QTest::addColumn<bool>("given");
    QTest::newRow("given") << true;
    QTest::newRow("none") << false;
}

// The footer line comes from the function given to the command, asked
// about the pedigree being written.
void TestPrintCommands::footerLine()
{
    REQUIRE_POPPLER();
    QFETCH(bool, given);
    QTemporaryDir dir;
    Document document;
    NoWindow noWindow;
    document.startNew();
    document.pedigree().setSlot(QStringLiteral("SireP1"), QStringLiteral("Oakhill Thunder"));
    PrintCommands::FooterLine footer;
    if (given)
        footer = [](const PedigreeRecord &record) {
            return QStringLiteral("Line for ") + record.slot(QStringLiteral("SireP1"));
        };
    PrintCommands printing(document, noWindow, footer);
    const QString pdf = dir.filePath(QStringLiteral("footer.pdf"));

    const FileResult result = printing.writePdf(pdf);

    QVERIFY2(result.ok(), qPrintable(result.message()));
    const QString text = pdfText(pdf);
    QCOMPARE(text.contains(QStringLiteral("Line for Oakhill Thunder")), given);
    QVERIFY(text.contains(QStringLiteral("Brindlewick")));
}

QTEST_MAIN(TestPrintCommands)
#include "tst_printcommands.moc"
