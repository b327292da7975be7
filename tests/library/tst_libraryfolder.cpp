// Preferences > Library Folder without the main window: the dialog's three
// choices, its folder box and Browse, the check on OK, and the choice kept
// in library.conf and given to the library at once.
#include "DialogAnswer.h"
#include "HintLog.h"
#include "LibraryFiles.h"
#include "Named.h"
#include "TestFiles.h"

#include "core/Document.h"
#include "core/EditorInterface.h"
#include "library/LibraryCommands.h"
#include "library/LibraryFolderDialog.h"
#include "ui/FileDialog.h"
#include "ui/MessageBox.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// Lets QTest data columns and QFETCH carry a LibraryChoice and its Kind by value; the rows of
// choiceKeptAndApplied_data depend on it.
Q_DECLARE_METATYPE(LibraryChoice)
Q_DECLARE_METATYPE(LibraryChoice::Kind)

namespace {

// Object names of the dialog's three radio buttons, found through named<>; they double as the
// values checkedOption returns.
const QString kOpenOption = QStringLiteral("optLibraryOpenFolder");
const QString kThisOption = QStringLiteral("optLibraryThisFolder");
const QString kNoneOption = QStringLiteral("optLibraryNone");

// The folder defaults to empty, as it is for the kinds that keep no folder.
LibraryChoice choiceOf(LibraryChoice::Kind kind, const QString &folder = QString())
{
    LibraryChoice choice;
    choice.kind = kind;
    choice.folder = folder;
    return choice;
}

// Goes through the options in a fixed order and returns the name of the first checked one, or an
// empty string when none is checked.
QString checkedOption(const QDialog *dialog)
{
    for (const QString &option : {kOpenOption, kThisOption, kNoneOption})
        if (named<QRadioButton>(dialog, option)->isChecked())
            return option;
    return QString();
}

// Picks an option the way a keyboard user does: focus, then Space.
void pick(const QWidget *dialog, const QString &option)
{
    // Space on a focused radio button checks it through Qt's own toggling, so whatever the dialog
    // hangs on that toggle (such as enabling the folder box) runs as it would for a user.
    auto *button = named<QRadioButton>(dialog, option);
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Space);
}

// Empty when nothing was logged, since constLast on an empty list is undefined.
QString lastHint(const HintLog &log)
{
    return log.hints().isEmpty() ? QString() : log.hints().constLast();
}

// Returns the name of the dog at the first parent index of the dog with this key, or an empty
// string when either is missing; for Rex written with SireP1=Max, the key "rex" gives "Max".
QString sireOf(const Library &library, const QString &dogKey)
{
    const FamilyTree &tree = library.snapshot()->tree;
    const int dog = tree.find(dogKey);
    // find gives a negative index for an unknown key; the first parent index is negative when
    // there is no such parent.
    const int sire = dog < 0 ? -1 : tree.dogs().at(dog).parents[0];
    return sire < 0 ? QString() : tree.dogs().at(sire).name;
}

// The watcher's latency on a busy machine, with room to spare.
constexpr int kWaitMs = 10000;

// Clicks OK in the button box with the mouse, so the dialog's own check on OK runs before it
// closes.
void clickOk(QDialog *dialog)
{
    QTest::mouseClick(named<QDialogButtonBox>(dialog, QStringLiteral("btnLibraryFolder"))->button(QDialogButtonBox::Ok),
                      Qt::LeftButton);
}

}

// Drives the dialog through LibraryCommands with NoWindow in place of a main window, or uses
// LibraryFolderDialog on its own. The temporary folders live as long as the test object and are
// removed with it.
class TestLibraryFolder : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    // Passed to usePrivateCache so that library caches are written here for the whole run.
    QTemporaryDir m_cache;
    QTemporaryDir m_kennel;  // the open pedigree's folder
    QTemporaryDir m_other;   // a folder to choose

private slots:
    void initTestCase()
    {
        // Set before any test reads settings; on Linux QStandardPaths takes the config location
        // from XDG_CONFIG_HOME.
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
        QVERIFY(usePrivateCache(m_cache));
        // The kennel then holds exactly one pedigree, which is what "1 pedigree" counts.
        writePed(m_kennel.filePath(QStringLiteral("Rex.ped")), {QStringLiteral("Rex"), {}, {}, {}});
    }
    // Runs before every test function and every data row.
    void init()
    {
        // With no library.conf, LibraryChoice::load finds nothing kept unless the test saves a
        // choice itself.
        QFile::remove(LibraryChoice::filePath());
        // Clears queued answers and recorded boxes, so MessageBox::shown() holds only this test's
        // boxes.
        MessageBox::reset();
        FileDialog::reset();
    }

    // OK with another choice writes it to library.conf and points the
    // library at its folder; the dialog opens on what was kept, and Escape
    // changes nothing.
    void choiceKeptAndApplied_data()
    {
        // The choice saved before the library starts.
        QTest::addColumn<LibraryChoice>("before");
        QTest::addColumn<QString>("option");
        // Whether the other temporary folder is typed into the folder box after the pick.
        QTest::addColumn<bool>("typeFolder");
        QTest::addColumn<LibraryChoice::Kind>("kind");
        // Whether the library should end up on the open pedigree's folder.
        QTest::addColumn<bool>("indexesOpenFolder");
        // Starts from NoLibrary, so choosing the open pedigree's folder is a real change.
        QTest::newRow("the open pedigree's folder")
            << choiceOf(LibraryChoice::Kind::NoLibrary) << kOpenOption << false
            << LibraryChoice::Kind::OpenPedigreeFolder << true;
        QTest::newRow("this folder, typed") << LibraryChoice() << kThisOption << true
                                            << LibraryChoice::Kind::ChosenFolder << false;
        QTest::newRow("no library") << LibraryChoice() << kNoneOption << false << LibraryChoice::Kind::NoLibrary
                                    << false;
    }
    void choiceKeptAndApplied()
    {
        QFETCH(LibraryChoice, before);
        QFETCH(QString, option);
        QFETCH(bool, typeFolder);
        QFETCH(LibraryChoice::Kind, kind);
        QFETCH(bool, indexesOpenFolder);
        // Saved before startLibrary, which is what reads it.
        QVERIFY(before.save().ok());
        Document document;
        document.setFile(QStringLiteral("Rex.ped"), m_kennel.path() + QLatin1Char('/'));
        NoWindow noWindow;
        LibraryCommands commands(document, noWindow, normalReader());
        commands.startLibrary();
        // The library starts on whatever the kept choice resolves to, given the open pedigree's
        // folder.
        QCOMPARE(commands.library().folder(), before.libraryFolder(m_kennel.path()));

        QString openedOn;
        // Set up before chooseFolder shows the dialog; what the handler records is checked only
        // after chooseFolder returns.
        answerDialog(QStringLiteral("frmLibraryFolder"), [&](QDialog *dialog) {
            openedOn = checkedOption(dialog);
            pick(dialog, option);
            if (typeFolder)
                QTest::keyClicks(named<QLineEdit>(dialog, QStringLiteral("txtLibraryFolder")), m_other.path());
            // Return goes to the focused widget, so OK is reached from the keyboard rather than by
            // a click.
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
        });
        commands.chooseFolder();
        // The default choice opens on the open pedigree's folder, and NoLibrary opens on "No
        // library".
        QCOMPARE(openedOn, before.kind == LibraryChoice::Kind::NoLibrary ? kNoneOption : kOpenOption);
        // A folder is kept only when one was typed; for example, the typed row expects
        // ChosenFolder with the other folder's path.
        const LibraryChoice expected = choiceOf(kind, typeFolder ? m_other.path() : QString());
        QVERIFY(LibraryChoice::load() == expected);
        // Row by row: the kennel, then the typed folder, then none.
        const QString indexed = indexesOpenFolder ? m_kennel.path() : typeFolder ? m_other.path() : QString();
        QCOMPARE(commands.library().folder(), indexed);

        // Opened again: the kept choice; Escape leaves everything.
        QString folderShown;
        answerDialog(QStringLiteral("frmLibraryFolder"), [&](QDialog *dialog) {
            openedOn = checkedOption(dialog);
            folderShown = named<QLineEdit>(dialog, QStringLiteral("txtLibraryFolder"))->text();
            // Picks an option other than the kept one, so Escape has a change to throw away.
            pick(dialog, option == kNoneOption ? kOpenOption : kNoneOption);
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Escape);
        });
        commands.chooseFolder();
        QCOMPARE(openedOn, option);
        // The box shows the folder in native separators, while the kept choice holds it as given.
        QCOMPARE(folderShown, typeFolder ? QDir::toNativeSeparators(m_other.path()) : QString());
        QVERIFY(LibraryChoice::load() == expected);
        QCOMPARE(commands.library().folder(), indexed);
    }

    // The dialog says which folder is in use now and how many pedigrees it
    // holds, whatever the choice shown; with no library, that.
    void folderInUseShown()
    {
        QVERIFY(LibraryChoice().save().ok());
        Document document;
        document.setFile(QStringLiteral("Rex.ped"), m_kennel.path() + QLatin1Char('/'));
        NoWindow noWindow;
        LibraryCommands commands(document, noWindow, normalReader());
        commands.startLibrary();
        // Waits for the first reading to end on the kennel, so the label has a count to report.
        QTRY_COMPARE_WITH_TIMEOUT(commands.library().snapshot()->folder, m_kennel.path(), kWaitMs);
        QStringList shown;
        // Records the label before making the pick, so each entry shows the state at opening.
        const auto look = [&](const QString &option) {
            answerDialog(QStringLiteral("frmLibraryFolder"), [&, option](QDialog *dialog) {
                shown << named<QLabel>(dialog, QStringLiteral("lblFolderInUse"))->text();
                pick(dialog, option);
                QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
            });
            commands.chooseFolder();
        };
        look(kNoneOption);
        look(kOpenOption);
        // The label follows the folder in use when the dialog opened, not the option shown: the
        // first look still shows the kennel although it picks "No library", and the second shows
        // "No library" although it picks the open pedigree's folder.
        QCOMPARE(shown, (QStringList{QStringLiteral("In use now: %1: 1 pedigree").arg(QDir::toNativeSeparators(m_kennel.path())),
                                     QStringLiteral("In use now: No library")}));
    }

    // The folder's box and Browse are open only with "This folder:".
    void folderControlsFollowTheChoice()
    {
        LibraryFolderDialog dialog;
        // A chosen folder, so the box and Browse start out enabled.
        dialog.setChoice(choiceOf(LibraryChoice::Kind::ChosenFolder, m_other.path()));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *box = named<QLineEdit>(&dialog, QStringLiteral("txtLibraryFolder"));
        auto *browse = named<QPushButton>(&dialog, QStringLiteral("cmdLibraryBrowse"));
        QVERIFY(box->isEnabled() && browse->isEnabled());
        QCOMPARE(named<QRadioButton>(&dialog, kOpenOption)->text(), QStringLiteral("The open pedigree's folder"));
        QCOMPARE(named<QRadioButton>(&dialog, kThisOption)->text(), QStringLiteral("This folder:"));
        QCOMPARE(named<QRadioButton>(&dialog, kNoneOption)->text(), QStringLiteral("No library"));
        // Ends on "This folder:" a second time to check that both controls are enabled again.
        for (const QString &option : {kOpenOption, kThisOption, kNoneOption, kThisOption}) {
            pick(&dialog, option);
            QCOMPARE(checkedOption(&dialog), option);
            QCOMPARE(box->isEnabled(), option == kThisOption);
            QCOMPARE(browse->isEnabled(), option == kThisOption);
        }
        // A folder typed earlier is kept while another choice is made.
        QCOMPARE(dialog.choice().folder, m_other.path());
    }

    // Browse asks for a folder, starting in the box's folder or else the
    // open pedigree's; a cancelled Browse leaves the box.
    void browseFillsTheBox()
    {
        LibraryFolderDialog dialog;
        dialog.setChoice(choiceOf(LibraryChoice::Kind::ChosenFolder));
        // The folder Browse starts in while the box is empty.
        dialog.setBrowseStart(m_kennel.path());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *box = named<QLineEdit>(&dialog, QStringLiteral("txtLibraryFolder"));
        auto *browse = named<QPushButton>(&dialog, QStringLiteral("cmdLibraryBrowse"));

        // The fake file dialog answers the next request with this folder.
        FileDialog::setNextFileName(m_other.path());
        QTest::mouseClick(browse, Qt::LeftButton);
        QVERIFY(FileDialog::lastRequest().folderOnly);
        // With the box empty, Browse starts in the folder set by setBrowseStart.
        QCOMPARE(FileDialog::lastRequest().folder, m_kennel.path());
        QCOMPARE(box->text(), QDir::toNativeSeparators(m_other.path()));

        // An empty answer acts as a cancelled Browse.
        FileDialog::setNextFileName(QString());
        QTest::mouseClick(browse, Qt::LeftButton);
        // The box now holds a folder, so Browse starts there instead.
        QCOMPARE(FileDialog::lastRequest().folder, m_other.path());
        QCOMPARE(box->text(), QDir::toNativeSeparators(m_other.path()));
        // choice() gives the box's folder back with '/' separators, equal to the path that was
        // chosen.
        QVERIFY(dialog.choice() == choiceOf(LibraryChoice::Kind::ChosenFolder, m_other.path()));
    }

    // OK with "This folder:" needs a folder that exists; else the dialog
    // says so and stays open.
    void okNeedsAnExistingFolder_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        const QString missing = m_other.filePath(QStringLiteral("gone"));
        const QString file = m_kennel.filePath(QStringLiteral("Rex.ped"));
        // Spaces alone count as an empty box.
        QTest::newRow("empty") << "  " << "Type the library's folder, or choose it with Browse.";
        QTest::newRow("missing") << missing << QStringLiteral("The folder \"%1\" does not exist.").arg(missing);
        // A path that exists but is a file gets the same message as a missing folder.
        QTest::newRow("a file") << file << QStringLiteral("The folder \"%1\" does not exist.").arg(file);
        // "~" and a relative path are read from the home folder.
        const QString inHome = QDir::homePath() + QStringLiteral("/No Such Kennel 7f3a");
        QTest::newRow("missing under ~") << "~/No Such Kennel 7f3a"
                                         << QStringLiteral("The folder \"%1\" does not exist.").arg(inHome);
        QTest::newRow("missing, relative") << "No Such Kennel 7f3a"
                                           << QStringLiteral("The folder \"%1\" does not exist.").arg(inHome);
        QTest::newRow("existing") << m_other.path() << QString();
        // Accepted; the kept folder loses the trailing slash and compares equal to the plain path.
        QTest::newRow("with a trailing slash") << m_other.path() + QLatin1Char('/') << QString();
    }
    void okNeedsAnExistingFolder()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        LibraryFolderDialog dialog;
        dialog.setChoice(choiceOf(LibraryChoice::Kind::ChosenFolder));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::keyClicks(named<QLineEdit>(&dialog, QStringLiteral("txtLibraryFolder")), typed);
        // A queued answer, so the message box, if shown, returns at once.
        MessageBox::setNextAnswer(MessageBox::Ok);
        clickOk(&dialog);
        if (message.isEmpty()) {
            QVERIFY(MessageBox::shown().isEmpty());
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QVERIFY(!dialog.isVisible());
            QCOMPARE(dialog.choice().folder, m_other.path());
        } else {
            QCOMPARE(MessageBox::shown().size(), 1);
            QCOMPARE(MessageBox::shown().constFirst().text, message);
            QCOMPARE(MessageBox::shown().constFirst().caption, QStringLiteral("Library Folder"));
            QVERIFY(dialog.isVisible());
            // Focus goes back to the box so the folder can be corrected.
            QVERIFY(named<QLineEdit>(&dialog, QStringLiteral("txtLibraryFolder"))->hasFocus());
        }
    }

    // A chosen folder that is missing at start says so, and is read once
    // it is made.
    void missingChosenFolderAtStart()
    {
        const QString folder = m_other.filePath(QStringLiteral("Gone Kennel"));
        // Runs at scope exit even when a check fails early, so the folder made later does not
        // outlast the test.
        const auto removeFolder = qScopeGuard([&] { QDir(folder).removeRecursively(); });
        QVERIFY(choiceOf(LibraryChoice::Kind::ChosenFolder, folder).save().ok());
        Document document;
        NoWindow noWindow;
        // Made before startLibrary, so the first hint is caught.
        const HintLog log(document);
        LibraryCommands commands(document, noWindow, normalReader());
        commands.startLibrary();
        const QString missing =
            QStringLiteral("0 Library: the folder %1 is missing").arg(QDir::toNativeSeparators(folder));
        // Exactly one hint, the missing folder.
        QTRY_COMPARE_WITH_TIMEOUT(log.hints(), QStringList{missing}, kWaitMs);

        // Making the folder and then writing a pedigree leads to a new reading.
        QVERIFY(QDir().mkpath(folder));
        writePed(folder + QStringLiteral("/Bella.ped"), {QStringLiteral("Bella"), {}, {}, {}});
        QTRY_COMPARE_WITH_TIMEOUT(lastHint(log), QStringLiteral("0 Library: 1 pedigree"), kWaitMs);
    }

    // The folder in use chosen again is read again: here a pedigree another
    // program rewrote in place, which changes nothing the folder's watch
    // sees.
    void folderChosenAgainIsReadAgain()
    {
        QTemporaryDir chosen;
        const QString rex = chosen.filePath(QStringLiteral("Rex.ped"));
        writePed(rex, {QStringLiteral("Rex"), {{"SireP1", "Max"}}, {}, {}});
        QVERIFY(choiceOf(LibraryChoice::Kind::ChosenFolder, chosen.path()).save().ok());
        Document document;
        NoWindow noWindow;
        LibraryCommands commands(document, noWindow, normalReader());
        commands.startLibrary();
        QTRY_COMPARE_WITH_TIMEOUT(sireOf(commands.library(), QStringLiteral("rex")), QStringLiteral("Max"), kWaitMs);
        // Waits for the first reading to end, so the rewrite below cannot be caught by it.
        QTRY_VERIFY_WITH_TIMEOUT(!commands.library().isBusy(), kWaitMs);

        writeAll(rex, pedText({QStringLiteral("Rex"), {{"SireP1", "Maximilian"}}, {}, {}}));
        // Made only now, so it holds just the hints from choosing again.
        const HintLog log(document);
        // OK on the dialog as it opens keeps the same choice.
        answerDialog(QStringLiteral("frmLibraryFolder"), [](QDialog *dialog) { clickOk(dialog); });
        commands.chooseFolder();
        // The new sire's name shows that the file was read again.
        QTRY_COMPARE_WITH_TIMEOUT(sireOf(commands.library(), QStringLiteral("rex")), QStringLiteral("Maximilian"),
                                  kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(lastHint(log), QStringLiteral("0 Library: 1 pedigree"), kWaitMs);
    }

    // A choice that cannot be written says so (box, then the reason as the
    // hint) and still holds for this run.
    void failedSaveIsReported()
    {
        // A folder at library.conf's own path makes writing the file fail.
        QVERIFY(QDir().mkpath(LibraryChoice::filePath()));
        // Removed afterwards, so that the next init can delete library.conf.
        const auto removeFolder = qScopeGuard([] { QDir(LibraryChoice::filePath()).removeRecursively(); });
        Document document;
        document.setFile(QStringLiteral("Rex.ped"), m_kennel.path() + QLatin1Char('/'));
        NoWindow noWindow;
        LibraryCommands commands(document, noWindow, normalReader());
        commands.startLibrary();
        QTRY_COMPARE(commands.library().snapshot()->folder, m_kennel.path());
        const HintLog log(document);
        answerDialog(QStringLiteral("frmLibraryFolder"), [&](QDialog *dialog) {
            pick(dialog, kNoneOption);
            clickOk(dialog);
        });
        MessageBox::setNextAnswer(MessageBox::Ok);
        commands.chooseFolder();
        QCOMPARE(MessageBox::shown().size(), 1);
        // The box names the file that could not be written.
        QCOMPARE(MessageBox::shown().constFirst().text, QStringLiteral("Unable to write to ") + LibraryChoice::filePath());
        QCOMPARE(log.hints().size(), 1);
        // QVERIFY2 prints the hint on failure.
        QVERIFY2(log.hints().constFirst().startsWith(QStringLiteral("1 Library folder not saved: ")),
                 qPrintable(log.hints().constFirst()));
        // Nothing can be loaded from a folder, so the default choice comes back.
        QVERIFY(LibraryChoice::load() == LibraryChoice());
        // "No library" is applied all the same.
        QCOMPARE(commands.library().folder(), QString());
    }
};

// QTEST_MAIN builds the application object that the widget tests need before running the slots.
QTEST_MAIN(TestLibraryFolder)
#include "tst_libraryfolder.moc"
