// The breeding analysis in the running program: the Tools items and their
// keys, the live window, highlighting with its setting, trial mating, and
// the box tooltips.
#include "TestFiles.h"
#include "DialogAnswer.h"
#include "WindowFixture.h"
#include "analysis/PedigreeAnalysis.h"
#include "analysis/AnalysisWindow.h"
#include "app/Settings.h"

#include "print/CertificatePrint.h"
#include "platform/Clock.h"
#include "ui/DesktopOpener.h"

#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QScopeGuard>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <functional>

// The analysis window, once the command made it.
static QDialog *analysisWindow()
{
    // Looks through every top-level widget for the object name "frmAnalysis" and casts the first
    // match to QDialog. Before Ctrl+K has made the window this returns null, which lets checks
    // such as "!analysisWindow() || !isVisible()" accept both "never made" and "hidden".
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("frmAnalysis"))
            return qobject_cast<QDialog *>(top);
    return nullptr;
}

// Waits until `window` is the one that gets the keys. qWaitForWindowActive
// cannot tell the main window from the analysis window: Qt counts a window
// and its dialog as active while either of them has the focus.
static bool getsTheKeys(QWidget *window)
{
    // qWaitFor keeps processing events and re-asks the lambda until it is true or the default
    // timeout runs out. It then returns false, so each caller wraps it in QVERIFY.
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

// Passes analysisWindow() straight on, so call it only after the window has been made. Under
// QTRY_COMPARE it is read again on each retry until the figure arrives.
static QString coiText()
{
    return named<QLabel>(analysisWindow(), QStringLiteral("lblCoi"))->text();
}

// Answers the trial-mating names dialog once it shows: sets the names and
// presses OK, or Cancel when sire is empty.
static void answerNamesDialog(const QString &sire, const QString &dam, QStringList *prefilled = nullptr)
{
    // The timer must be started before the command runs, because trigger() blocks inside the
    // dialog's own event loop. Polling every 10 ms from within that loop is what lets the test
    // answer. The timer has no parent and removes itself once it has answered.
    auto *poll = new QTimer;
    // The lambda captures by value: the names, the prefilled pointer and poll. It stays valid
    // after this helper returns, but the caller's prefilled list must outlive the dialog. poll is
    // the context object, so the connection ends when poll is deleted.
    QObject::connect(poll, &QTimer::timeout, poll, [=] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // Ticks that come before the names dialog shows, or while another modal widget such as a
        // file dialog is active, do nothing and wait for the next tick.
        if (!dialog || dialog->objectName() != QLatin1String("frmTrialMating") || !dialog->isVisible())
            return;
        auto *sireBox = named<QLineEdit>(dialog, QStringLiteral("txtSireName"));
        auto *damBox = named<QLineEdit>(dialog, QStringLiteral("txtDamName"));
        // The texts are read before anything is typed, so the caller sees the names the dialog
        // suggested on its own.
        if (prefilled)
            *prefilled = {sireBox->text(), damBox->text()};
        // An empty sire is the signal to give up, which tests the cancelled path. The dam's name
        // is then ignored.
        if (sire.isEmpty()) {
            dialog->reject();
        } else {
            sireBox->setText(sire);
            damBox->setText(dam);
            dialog->accept();
        }
        // deleteLater rather than delete, because this code runs inside the timer's own timeout
        // handler.
        poll->deleteLater();
    });
    poll->start(10);
}

// Builds the exact bytes the settings file should hold, with CRLF line ends, because tests compare
// whole files. The default rules text starts with "0", which ends the BreedingRules= line, and is
// followed by three limits at zero. For example, settingsWith(1) gives
// "...HighlightRepeated=1\r\nMenu.Preferences.BreedingRules=0\r\nMenu.Preferences.CoiLimit=0\r\n..."
// and so on.
static QByteArray settingsWith(int highlight, const QByteArray &rules = "0\r\nMenu.Preferences.CoiLimit=0\r\n"
                                                                    "Menu.Preferences.AvkFloor=0\r\n"
                                                                    "Menu.Preferences.Closest=0\r\n")
{
    return "[MAIN]\r\nMenu.Generations.Generation=5\r\nMenu.Preferences.UseFastExport=0\r\n"
           "Menu.Tools.HighlightRepeated=" + QByteArray::number(highlight) + "\r\nMenu.Preferences.BreedingRules="
           + rules;
}

// Answers the breeding-rules dialog once it is the active window: keys
// sends real key presses into it and may look at it first.
static void answerRulesDialog(const std::function<void(QDialog *)> &keys)
{
    // Only fills in the rules dialog's object name for the shared answerDialog helper. The
    // callback gets the dialog and does all the key pressing.
    answerDialog(QStringLiteral("frmBreedingRules"), keys);
}

// Keys into whatever holds the focus in the dialog.
static void press(QDialog *dialog, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Falls back to the dialog itself when nothing inside it has the focus yet, so the key press
    // still lands in the dialog.
    QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, key, modifiers);
}

// Gives the items' texts in row order, so a whole rules list can be compared at once. An empty
// list gives an empty QStringList.
static QStringList lines(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Each private slot is one test. QTest calls init before each test and cleanup after it, so every
// test starts with no settings file and no analysis window left over from an earlier test.
class TestAnalysisWindow : public QObject
{
    Q_OBJECT

    static void removeSettings() { QFile::remove(settingsFilePath()); }

    // A full brother x sister mating put into the window's boxes: "Abe"
    // (typed two ways) and "Bea" on both sides.
    static void fillFullSiblings(WindowFixture &w)
    {
        // The list holds slot-name and text pairs, and the loop walks it two at a time, so the
        // list must keep an even length. Sam (sire) and Dot (dam) both have Abe and Bea as
        // parents. The dam's side writes "<CHAMP>abe</CHAMP>", and the tests expect this to count
        // as Abe: the COI is 25% and both boxes share the highlight.
        PedigreeRecord &record = w.document().pedigree();
        const QStringList boxes = {"SireP1", "Sam", "SireGP1", "Abe", "SireGP2", "Bea", "SireGGP1", "Cid",
                                   "DamP1", "Dot", "DamGP1", "<CHAMP>abe</CHAMP>", "DamGP2", "Bea"};
        for (qsizetype i = 0; i < boxes.size(); i += 2)
            record.setSlot(boxes.at(i), boxes.at(i + 1));
    }

private slots:
    // A fixed English (US) locale keeps the figures in texts such as "25.00%" and "35.7%" the same
    // on any machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void init() { removeSettings(); }
    void cleanup()
    {
        // Closing a window writes the settings file, and a leftover analysis window would be found
        // again by analysisWindow(), so both are cleared before the next test.
        removeSettings();
        if (QDialog *window = analysisWindow())
            delete window;
    }

    // The expected Tools layout is: one item, Insert Image, a separator, then the six
    // analysis-related items at indexes 3 to 8, nine entries in all.
    void itemsInTheToolsMenu()
    {
        WindowFixture w;
        const QList<QAction *> tools = w.widget<QMenu>(QStringLiteral("mnuTools"))->actions();
        QCOMPARE(tools.size(), 9);
        QCOMPARE(tools.at(1)->objectName(), QStringLiteral("mnuToolsInsertImage"));
        QVERIFY(tools.at(2)->isSeparator());
        const char *const names[] = {"mnuToolsAnalysis", "mnuToolsHighlightRepeated", "mnuToolsTrialMating",
                                     "mnuToolsDogDetails", "mnuToolsFillAncestors", "mnuToolsMatingPlanner"};
        // Each of the six items must have an icon and a status-bar text.
        for (int i = 0; i < 6; ++i) {
            QAction *item = tools.at(3 + i);
            QCOMPARE(item->objectName(), QLatin1String(names[i]));
            QVERIFY(!item->icon().isNull());
            QVERIFY(!item->statusTip().isEmpty());
        }
        // Ctrl+K opens the analysis and Ctrl+L toggles highlighting. Only the Ctrl+L item is
        // checked as checkable here.
        QCOMPARE(tools.at(3)->shortcut(), QKeySequence(QStringLiteral("Ctrl+K")));
        QCOMPARE(tools.at(4)->shortcut(), QKeySequence(QStringLiteral("Ctrl+L")));
        QVERIFY(tools.at(4)->isCheckable());
        QCOMPARE(tools.at(6)->text(), QStringLiteral("Dog &Details..."));
        QCOMPARE(tools.at(6)->shortcut(), QKeySequence(Qt::Key_F4));
        QCOMPARE(tools.at(6)->statusTip(), QStringLiteral("Shows and edits the registration, birth date, colour and "
                                                          "health of the dog in the active textbox."));
        // The boxes' column headings and the analysis's box captions are one.
        for (int g = 1; g <= Slots::kGenerations; ++g)
            QCOMPARE(w.widget<QLabel>(QStringLiteral("lblSire") + Slots::generationLabel(g))->text(),
                     Slots::windowHeading(g));
        // A worked caption: the slot name "DamGGP3" reads as "Dam side, GG Parents 3".
        QCOMPARE(PedigreeAnalysis::boxCaption(QStringLiteral("DamGGP3")), QStringLiteral("Dam side, GG Parents 3"));
    }

    // The keys belong to the menu, also in a box whose caret is not at the
    // end (a line edit on X11 takes Ctrl+K for deleting to the line's end).
    // Also run on the xcb platform under Xvfb.
    void shortcutsFromABox()
    {
        WindowFixture w;
        w.typeInto(QStringLiteral("SireP1"), QStringLiteral("Sam Spade"));
        QLineEdit *box = w.box(QStringLiteral("SireP1"));
        // Puts the caret inside "Sam Spade". A line edit that grabbed Ctrl+K would then delete "
        // Spade", which the text check afterwards would catch.
        box->setCursorPosition(3);
        w.key(Qt::Key_K, Qt::ControlModifier);
        QDialog *analysis = analysisWindow();
        QVERIFY(analysis);
        QVERIFY(getsTheKeys(analysis));
        QCOMPARE(box->text(), QStringLiteral("Sam Spade"));

        // Back to the box once the analysis window has taken the activation.
        w->activateWindow();
        // The test waits for the main window to be active again before setting the box's focus.
        // Otherwise the focus check could see the analysis window's focus.
        QVERIFY(getsTheKeys(w.window));
        box->setFocus();
        QCOMPARE(QApplication::focusWidget(), box);
        // Two presses of Ctrl+L: the first ticks the item and the second unticks it. The box's
        // text must survive each press.
        for (bool ticked : {true, false}) {
            w.key(Qt::Key_L, Qt::ControlModifier);
            QCOMPARE(w.action("mnuToolsHighlightRepeated")->isChecked(), ticked);
            QCOMPARE(box->text(), QStringLiteral("Sam Spade"));
        }

        // Chosen again: the same window, raised.
        analysis->hide();
        w.key(Qt::Key_K, Qt::ControlModifier);
        QVERIFY(getsTheKeys(analysis));
        int windows = 0;
        for (QWidget *top : QApplication::topLevelWidgets())
            windows += top->objectName() == QLatin1String("frmAnalysis");
        QCOMPARE(windows, 1);
    }

    // Pressed while the analysis window is active: the menu's keys for saving,
    // printing, the analysis, highlighting, help and leaving act as they do
    // from the main window; the Edit keys stay with the window's own table.
    // Also run on the xcb platform under Xvfb.
    void keysFromTheAnalysisWindow_data()
    {
        // Key and modifiers are stored as int. "ran" is the sorted list of action object names the
        // key should trigger. It is empty for Ctrl+C and Ctrl+A, meaning no menu action may fire
        // and the table handles the key itself.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QStringList>("ran");  // the menu items the key runs
        const int ctrl = Qt::ControlModifier;
        QTest::newRow("Ctrl+K") << int(Qt::Key_K) << ctrl << QStringList{"mnuToolsAnalysis"};
        QTest::newRow("Ctrl+L") << int(Qt::Key_L) << ctrl << QStringList{"mnuToolsHighlightRepeated"};
        // Save asks where itself, through Save As's command, not its item.
        QTest::newRow("Ctrl+S") << int(Qt::Key_S) << ctrl << QStringList{"mnuFileSave"};
        QTest::newRow("Ctrl+P") << int(Qt::Key_P) << ctrl << QStringList{"mnuFilePrint"};
        QTest::newRow("Ctrl+Shift+P") << int(Qt::Key_P) << int(ctrl | Qt::ShiftModifier)
                                      << QStringList{"mnuFileExportAsPDF"};
        QTest::newRow("Ctrl+Q") << int(Qt::Key_Q) << ctrl << QStringList{"mnuFileExit"};
        QTest::newRow("F1") << int(Qt::Key_F1) << int(Qt::NoModifier) << QStringList{"mnuHelpShowHelp"};
        QTest::newRow("Ctrl+C") << int(Qt::Key_C) << ctrl << QStringList();
        QTest::newRow("Ctrl+A") << int(Qt::Key_A) << ctrl << QStringList();
    }
    void keysFromTheAnalysisWindow()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QStringList, ran);
        // The temporary folder holds the help page, the save and export targets and the printer
        // output, and is removed when the test ends. The help page is written so Help has a real
        // file to open.
        QTemporaryDir dir;
        const QString helpPage = dir.filePath(QStringLiteral("index.html"));
        writeAll(helpPage, "<html></html>");
        WindowFixture w;
        w.program->commands().help().setHelpPagePath(helpPage);
        // The full-sibling pedigree has two common ancestors, Abe and Bea, which gives the common
        // table its two rows.
        fillFullSiblings(w);
        QLineEdit *box = w.box(QStringLiteral("SireP1"));
        box->setFocus();
        w.key(Qt::Key_K, Qt::ControlModifier);
        QDialog *analysis = analysisWindow();
        QVERIFY(analysis);
        QVERIFY(getsTheKeys(analysis));
        auto *common = named<QTableWidget>(analysis, QStringLiteral("tblCommon"));
        // The table is filled after the window opens, so its row count is retried rather than read
        // once.
        QTRY_COMPARE(common->rowCount(), 2);
        common->setFocus();
        // A current cell in the focused table gives Ctrl+C something to copy and Ctrl+A rows to
        // select.
        common->setCurrentCell(0, 0);
        QCOMPARE(QApplication::focusWidget(), common);

        // What the keys may ask for is answered ahead.
        FileDialog::setNextFileName(dir.filePath(key == Qt::Key_S ? QStringLiteral("Litter.ped") : QStringLiteral("Litter.pdf")));
        PrintDialog::setNextPrinterOutput(dir.filePath(QStringLiteral("printed.pdf")));
        MessageBox::setNextAnswer(MessageBox::Cancel);
        DesktopOpener::record();
        // The guard stops the recording and resets the print answer even when a check fails
        // partway through.
        const auto stop = qScopeGuard([] {
            DesktopOpener::stopRecording();
            PrintDialog::reset();
        });
        // The clipboard is set to a known text first, so a copy shows up as a change.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QStringList triggered;
        {
            // Each connection uses the local object as its context, so all of them end when the
            // block closes. Actions triggered later, during the checks, do not add to the list.
            QObject listening;
            for (QAction *item : w->findChildren<QAction *>())
                connect(item, &QAction::triggered, &listening, [&triggered, item] { triggered << item->objectName(); });
            // The key goes to the analysis window's QWindow, the way the window system delivers a
            // real press. That way the shortcut handling decides where it lands, not a chosen
            // widget.
            QTest::keyClick(analysis->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        }
        // The order of the triggered signals is not fixed, so the list is sorted before it is
        // compared with the expected names.
        triggered.sort();
        QCOMPARE(triggered, ran);

        // value(0) gives an empty string when ran is empty, so Ctrl+C and Ctrl+A skip the item
        // branches and are told apart by the key.
        const QString item = ran.value(0);
        if (item == QLatin1String("mnuToolsAnalysis")) {
            QVERIFY(analysis->isVisible());
        } else if (item == QLatin1String("mnuToolsHighlightRepeated")) {
            QVERIFY(w.action(item)->isChecked());
            // Abe, the first repeated dog, gets the first colour of the highlight palette. The
            // colour is applied later, so it is retried.
            QTRY_COMPARE(w.box(QStringLiteral("SireGP1"))->palette().color(QPalette::Base),
                         PedigreeAnalysis::highlightPalette().at(0));
        } else if (item == QLatin1String("mnuFileSave")) {
            // A pedigree without a file: Save goes on to Save As's dialog.
            QCOMPARE(FileDialog::lastRequest().title, QStringLiteral("Saving Pedigree As - Brindlewick"));
            QCOMPARE(w.document().filePath(), dir.filePath(QStringLiteral("Litter.ped")));
            QVERIFY(readAll(dir.filePath(QStringLiteral("Litter.ped"))).contains("SireGP1=Abe"));
        } else if (item == QLatin1String("mnuFilePrint")) {
            // A PDF file starts with the bytes "%PDF", which shows the printer really wrote a PDF
            // file.
            QVERIFY(readAll(dir.filePath(QStringLiteral("printed.pdf"))).startsWith("%PDF"));
        } else if (item == QLatin1String("mnuFileExportAsPDF")) {
            QCOMPARE(FileDialog::lastRequest().title, QStringLiteral("Export Pedigree As PDF - Brindlewick"));
            QVERIFY(readAll(dir.filePath(QStringLiteral("Litter.pdf"))).startsWith("%PDF"));
        } else if (item == QLatin1String("mnuFileExit")) {
            // Exit asks exactly one close question. Because it is answered with Cancel, the main
            // window must still be visible.
            QCOMPARE(MessageBox::shown().size(), 1);
            QCOMPARE(MessageBox::shown().at(0).kind, MessageBox::CloseQuestion);
            QVERIFY(w->isVisible());  // cancelled
        } else if (item == QLatin1String("mnuHelpShowHelp")) {
            QCOMPARE(DesktopOpener::opened(), QList<QUrl>{QUrl::fromLocalFile(helpPage)});
        } else if (key == Qt::Key_C) {
            QCOMPARE(QGuiApplication::clipboard()->text(), common->item(0, 0)->text());
        } else {
            // Ctrl+A in the table selects every row, so the number of selected rows equals the row
            // count.
            QCOMPARE(common->selectionModel()->selectedRows().size(), common->rowCount());
        }
        // The main window's box keeps "Sam", set by fillFullSiblings, with nothing selected. This
        // shows none of the keys reached it.
        QCOMPARE(box->text(), QStringLiteral("Sam"));
        QCOMPARE(box->selectedText(), QString());
    }

    void windowFollowsThePedigree()
    {
        WindowFixture w;
        w.key(Qt::Key_K, Qt::ControlModifier);
        // An empty pedigree gives 0.00%. The window is titled after the document and is not modal.
        QTRY_COMPARE(coiText(), QStringLiteral("Inbreeding coefficient (Wright's COI, 5 generations): 0.00%"));
        QCOMPARE(analysisWindow()->windowTitle(), QStringLiteral("Pedigree Analysis - New Pedigree 1"));
        QVERIFY(!analysisWindow()->isModal());

        fillFullSiblings(w);
        // Full siblings share two parents, and each adds (1/2)^3 = 12.5%, which makes 25.00%.
        QTRY_COMPARE(coiText(), QStringLiteral("Inbreeding coefficient (Wright's COI, 5 generations): 25.00%"));
        // Typing into a box: the sire's sire is no longer the dam's sire.
        w.typeInto(QStringLiteral("SireGP1"), QStringLiteral("x"));
        // With Abe no longer shared on both sides, only Bea is left: (1/2)^3 = 12.50%. Backspace
        // removes the typed letter, and the figure returns to 25.00%.
        QTRY_COMPARE(coiText(), QStringLiteral("Inbreeding coefficient (Wright's COI, 5 generations): 12.50%"));
        QTest::keyClick(w.box(QStringLiteral("SireGP1")), Qt::Key_Backspace);
        QTRY_COMPARE(coiText(), QStringLiteral("Inbreeding coefficient (Wright's COI, 5 generations): 25.00%"));
        // Back to the main window once the analysis window has taken the activation.
        QVERIFY(getsTheKeys(analysisWindow()));
        w->activateWindow();
        QVERIFY(getsTheKeys(w.window));
        w.box(QStringLiteral("SireGP1"))->setFocus();

        // Ctrl+3, Ctrl+4 and Ctrl+5 set the number of generations, and the label follows each
        // change. The COI stays at 25.00% because both common parents sit in the second
        // generation.
        const std::pair<Qt::Key, int> counts[] = {{Qt::Key_3, 3}, {Qt::Key_4, 4}, {Qt::Key_5, 5}, {Qt::Key_3, 3}};
        for (const auto &[key, count] : counts) {
            w.key(key, Qt::ControlModifier);
            QTRY_COMPARE(coiText(), QStringLiteral("Inbreeding coefficient (Wright's COI, %1 generations): 25.00%")
                                        .arg(count));
        }
        // After Ctrl+3 there are 2 + 4 + 8 = 14 boxes. Seven are filled: Sam, Abe, Bea, Cid, Dot,
        // abe and Bea. Five are different dogs, because abe counts as Abe and Bea is counted once.
        // 5 of 14 is 35.7%.
        QCOMPARE(named<QLabel>(analysisWindow(), QStringLiteral("lblAncestors"))->text(),
                 QStringLiteral("Different ancestors: 5 of 14 (35.7%); boxes filled: 7 of 14"));

        // A new pedigree: figures and title follow.
        MessageBox::setNextAnswer(MessageBox::Yes);
        w.key(Qt::Key_N, Qt::ControlModifier);
        QTRY_COMPARE(analysisWindow()->windowTitle(), QStringLiteral("Pedigree Analysis - New Pedigree 2"));
        QTRY_COMPARE(coiText(), QStringLiteral("Inbreeding coefficient (Wright's COI, 3 generations): 0.00%"));
    }

    // Ticked, repeated keys share a colour and others do not; unticked, every
    // box is as designed; the choice is kept through a restart.
    // Preferences > Breeding Rules, worked with the keyboard: Escape keeps
    // everything, a choice with OK shows in the analysis window at once and
    // follows the pedigree, Custom opens its limits; the choice is kept for
    // the next start.
    void breedingRules()
    {
        // The one line the rules list shows when no rule set has been chosen.
        const QString none = QStringLiteral("No breeding rules chosen (Preferences > Breeding Rules)");
        {
            WindowFixture w;
            QAction *item = w.action("mnuPreferencesBreedingRules");
            const QList<QAction *> preferences = w.widget<QMenu>(QStringLiteral("mnuPreferences"))->actions();
            // The Breeding Rules item must come right after Use Fast Export in the Preferences
            // menu.
            QCOMPARE(preferences.indexOf(item), preferences.indexOf(w.action("mnuPreferencesUseFastExport")) + 1);
            QCOMPARE(item->text(), QStringLiteral("Breeding &Rules..."));
            QCOMPARE(item->toolTip(), QStringLiteral("Breeding Rules"));
            QCOMPARE(item->statusTip(), QStringLiteral("Chooses the breeding rules that the analysis checks a mating against."));
            QVERIFY(!item->icon().isNull());
            QVERIFY(!item->isCheckable());

            // Half brother x sister: Max sires both.
            const QStringList boxes = {"SireP1", "Rex", "SireGP1", "Max", "SireGP2", "Molly",
                                       "DamP1",  "Bess", "DamGP1", "Max", "DamGP2", "Dora"};
            for (qsizetype i = 0; i < boxes.size(); i += 2)
                w.document().pedigree().setSlot(boxes.at(i), boxes.at(i + 1));
            w.key(Qt::Key_K, Qt::ControlModifier);
            QTRY_VERIFY(analysisWindow() && analysisWindow()->isVisible());
            auto *rules = named<QListWidget>(analysisWindow(), QStringLiteral("lstRules"));
            QTRY_COMPARE(lines(rules), QStringList{none});

            // customOpen starts as true, so a false value afterwards proves the limit field was
            // disabled, not left unset.
            bool customOpen = true;
            // The focus starts on the rule-set combo box. Down moves the choice, but Escape throws
            // it away, so the list stays at "none" and no setting counts as changed.
            answerRulesDialog([&](QDialog *dialog) {
                QCOMPARE(dialog->focusWidget()->objectName(), QStringLiteral("cboRuleSet"));
                customOpen = named<QWidget>(dialog, QStringLiteral("spnCoiLimit"))->isEnabled();
                press(dialog, Qt::Key_Down);
                press(dialog, Qt::Key_Escape);
            });
            item->trigger();
            QVERIFY(!customOpen);
            QCOMPARE(lines(rules), QStringList{none});
            QCOMPARE(w.document().settingsChanged(), false);

            // Two down from None: the Netherlands.
            answerRulesDialog([&](QDialog *dialog) {
                press(dialog, Qt::Key_Down);
                press(dialog, Qt::Key_Down);
                customOpen = named<QWidget>(dialog, QStringLiteral("spnCoiLimit"))->isEnabled();
                press(dialog, Qt::Key_Return);
            });
            item->trigger();
            QVERIFY(!customOpen);
            QTRY_COMPARE(lines(rules), (QStringList{"OK: no parent \u00d7 offspring", "OK: no full siblings",
                                                    "OK: no grandparent \u00d7 grandchild"}));
            QCOMPARE(w.document().settingsChanged(), true);
            // Bess's dam becomes Molly: full siblings.
            w.document().pedigree().setSlot(QStringLiteral("DamGP2"), QStringLiteral("Molly"));
            QTRY_COMPARE(rules->item(1)->text(),
                         QStringLiteral("Breaks: no full siblings \u2014 Rex and Bess have the same sire and dam"));

            // End: Custom, whose limits open; Tab to each and type it.
            answerRulesDialog([&](QDialog *dialog) {
                press(dialog, Qt::Key_End);
                customOpen = named<QWidget>(dialog, QStringLiteral("spnCoiLimit"))->isEnabled();
                press(dialog, Qt::Key_Tab);
                QTest::keyClicks(dialog->focusWidget(), QStringLiteral("10"));
                press(dialog, Qt::Key_Tab);
                QTest::keyClicks(dialog->focusWidget(), QStringLiteral("90"));
                press(dialog, Qt::Key_Tab);
                QTest::keyClicks(dialog->focusWidget(), QStringLiteral("3"));
                press(dialog, Qt::Key_Return);
            });
            item->trigger();
            QVERIFY(customOpen);
            // Five generations hold 2 + 4 + 8 + 16 + 32 = 62 boxes. Six of them are filled (Rex,
            // Max, Molly, Bess, Max, Molly), leaving 56 empty. The full siblings give the 25.00%
            // COI, which is over the 10% limit.
            QTRY_COMPARE(lines(rules),
                         (QStringList{"Breaks: COI under 10.00% \u2014 the COI is 25.00% (boxes filled: 6 of 62)",
                                      "Not judged: 56 of 62 boxes are empty (different ancestors at least 90%)",
                                      "Not judged: 24 of 30 boxes are empty (common ancestors no nearer than 3-3 "
                                      "(a + b at least 6))"}));
            // Clearing the modified flag lets close() go ahead without a save question. Closing
            // writes the settings file that is checked next.
            w.document().setModified(false);
            QVERIFY(w->close());
        }
        // Custom is stored as the value 5, followed by the three limits as typed. Highlighting
        // stays off (0).
        QCOMPARE(readAll(settingsFilePath()), settingsWith(0, "5\r\nMenu.Preferences.CoiLimit=10\r\n"
                                                              "Menu.Preferences.AvkFloor=90\r\nMenu.Preferences.Closest=3\r\n"));

        // The next start has them; OK without a change is no change to write.
        WindowFixture again;
        again.key(Qt::Key_K, Qt::ControlModifier);
        QTRY_VERIFY(analysisWindow() && analysisWindow()->isVisible());
        auto *rules = named<QListWidget>(analysisWindow(), QStringLiteral("lstRules"));
        QTRY_COMPARE(rules->count(), 3);
        // The empty pedigree has 0 of 62 boxes filled and a COI of 0, which is under the 10.00%
        // limit.
        QCOMPARE(rules->item(0)->text(), QStringLiteral("OK: COI under 10.00% (boxes filled: 0 of 62)"));
        // The dialog reopens showing Custom. Return without changing anything must not mark the
        // settings as changed, and it must leave no modal dialog open.
        answerRulesDialog([&](QDialog *dialog) {
            QCOMPARE(named<QComboBox>(dialog, QStringLiteral("cboRuleSet"))->currentText(), QStringLiteral("Custom"));
            press(dialog, Qt::Key_Return);
        });
        again.action("mnuPreferencesBreedingRules")->trigger();
        QCOMPARE(again.document().settingsChanged(), false);
        QVERIFY(!QApplication::activeModalWidget());
        // The Copy text carries the rules.
        QVERIFY(qobject_cast<AnalysisWindow *>(analysisWindow())->plainText().endsWith(
            QStringLiteral("\nBreeding rules\nOK: COI under 10.00% (boxes filled: 0 of 62)\n"
                           "Not judged: 62 of 62 boxes are empty (different ancestors at least 90%)\n"
                           "Not judged: 30 of 30 boxes are empty (common ancestors no nearer than 3-3 (a + b at least 6))\n")));
    }

    void highlighting()
    {
        {
            WindowFixture w;
            fillFullSiblings(w);
            QLineEdit *untouched = w.box(QStringLiteral("SireP1"));
            // SireP1 holds Sam, who appears once, so its colour is the box's designed base colour
            // and serves as the reference.
            const QColor designed = untouched->palette().color(QPalette::Base);
            w.box(QStringLiteral("SireGP1"))->setFocus();
            w.key(Qt::Key_L, Qt::ControlModifier);
            QVERIFY(w.action("mnuToolsHighlightRepeated")->isChecked());
            const auto base = [&](const char *slot) { return w.box(QLatin1String(slot))->palette().color(QPalette::Base); };
            const QList<QColor> &palette = PedigreeAnalysis::highlightPalette();
            // Abe and abe share the first palette colour, and the two Beas share the second. Boxes
            // with dogs that appear once keep the designed colour. The colouring happens later, so
            // the first check is retried.
            QTRY_COMPARE(base("SireGP1"), palette.at(0));
            QCOMPARE(base("DamGP1"), palette.at(0));
            QCOMPARE(base("SireGP2"), palette.at(1));
            QCOMPARE(base("DamGP2"), palette.at(1));
            QCOMPARE(base("SireP1"), designed);
            QCOMPARE(base("SireGGP1"), designed);
            QCOMPARE(w.box(QStringLiteral("SireGP1"))->toolTip(), QStringLiteral("Appears 2 times"));

            // It follows typing: a third Abe, and Bea no longer repeated.
            w.document().pedigree().setSlot(QStringLiteral("SireGGP2"), QStringLiteral("ABE"));
            w.document().pedigree().setSlot(QStringLiteral("DamGP2"), QStringLiteral("Eve"));
            QTRY_COMPARE(base("SireGGP2"), palette.at(0));
            QCOMPARE(w.box(QStringLiteral("SireGGP2"))->toolTip(), QStringLiteral("Appears 3 times"));
            QCOMPARE(base("SireGP2"), designed);
            // WA_SetPalette being false means the palette was reset, not just painted back in the
            // old colour.
            QVERIFY(!w.box(QStringLiteral("SireGP2"))->testAttribute(Qt::WA_SetPalette));
            QVERIFY(w.box(QStringLiteral("SireGP2"))->toolTip().isEmpty());
            QCOMPARE(w.modifiedState(), QStringLiteral("Modified"));  // by the typing, not the colours

            // Three presses in a row: off, on, off. After the last press the item is unticked.
            w.key(Qt::Key_L, Qt::ControlModifier);
            w.key(Qt::Key_L, Qt::ControlModifier);
            w.key(Qt::Key_L, Qt::ControlModifier);
            QVERIFY(!w.action("mnuToolsHighlightRepeated")->isChecked());
            // Every box must end with no explicit palette, the same palette as the untouched box,
            // and no count in its tooltip.
            QTRY_VERIFY(!w.box(QStringLiteral("SireGP1"))->testAttribute(Qt::WA_SetPalette));
            for (const QString &slot : Slots::recordOrder()) {
                QVERIFY2(!w.box(slot)->testAttribute(Qt::WA_SetPalette), qPrintable(slot));
                QCOMPARE(w.box(slot)->palette(), untouched->palette());
                QVERIFY(!w.box(slot)->toolTip().contains(QLatin1String("Appears")));
            }
            // Ticked once more before closing, so the value saved is 1.
            w.key(Qt::Key_L, Qt::ControlModifier);
            w.document().setModified(false);
            QVERIFY(w->close());
        }
        QCOMPARE(readAll(settingsFilePath()), settingsWith(1));

        // The next start reads the setting: the item is ticked, the settings do not count as
        // changed, and filling the pedigree colours it at once. Unticking and closing writes 0
        // again.
        WindowFixture again;
        QVERIFY(again.action("mnuToolsHighlightRepeated")->isChecked());
        QCOMPARE(again.document().settingsChanged(), false);
        fillFullSiblings(again);
        QTRY_COMPARE(again.box(QStringLiteral("DamGP1"))->palette().color(QPalette::Base),
                     PedigreeAnalysis::highlightPalette().at(0));
        again.key(Qt::Key_L, Qt::ControlModifier);
        again.document().setModified(false);
        QVERIFY(again->close());
        QCOMPARE(readAll(settingsFilePath()), settingsWith(0));
    }

    // Selecting a dog in the analysis frames its boxes in the entry window,
    // showing the other side when none is on the side shown; the focus and
    // the boxes' text stay as they are; the frames go with the selection and
    // with the window.
    void framesInTheMainWindow()
    {
        WindowFixture w;
        // Abe stands on both sides. Eve is on the sire's side twice and Cid on the dam's side
        // twice, so only Abe is a common ancestor, and the repeated table lists Abe, Cid and Eve.
        const QStringList boxes = {"SireP1", "Sam", "SireGP1", "Abe", "SireGGGP5", "Eve", "SireGGGP7", "Eve",
                                   "DamP1",  "Dot", "DamGP1",  "Abe", "DamGGGP5",  "Cid", "DamGGGP7",  "Cid"};
        for (qsizetype i = 0; i < boxes.size(); i += 2)
            w.document().pedigree().setSlot(boxes.at(i), boxes.at(i + 1));
        QLineEdit *abeSire = w.box(QStringLiteral("SireGP1"));
        abeSire->setFocus();
        // The caret is put at position 1 to show afterwards that the frames do not move it.
        abeSire->setCursorPosition(1);
        w.key(Qt::Key_K, Qt::ControlModifier);
        QTRY_VERIFY(analysisWindow() && analysisWindow()->isVisible());
        QDialog *analysis = analysisWindow();
        // The analysis window is made active so the clicks on its tables land in an active window.
        QApplication::setActiveWindow(analysis);
        QVERIFY(QTest::qWaitForWindowActive(analysis));
        auto *common = named<QTableWidget>(analysis, QStringLiteral("tblCommon"));
        auto *repeated = named<QTableWidget>(analysis, QStringLiteral("tblRepeated"));
        QTRY_COMPARE(common->rowCount(), 1);
        auto *tabs = w.widget<QTabBar>(QStringLiteral("tsSireDam"));
        // Looks up the frame widget by slot name plus "Frame". It returns null when there is no
        // frame, which is how the checks test that a frame has gone.
        const auto frame = [&](const char *slot) {
            return w->findChild<QWidget *>(QLatin1String(slot) + QStringLiteral("Frame"));
        };
        const auto clickRow = [](QTableWidget *table, const QString &name) {
            const QList<QTableWidgetItem *> found = table->findItems(name, Qt::MatchExactly);
            QCOMPARE(found.size(), 1);
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(found.at(0)).center());
        };

        clickRow(common, QStringLiteral("Abe"));
        QTRY_VERIFY(frame("SireGP1") && frame("SireGP1")->isVisible());
        QVERIFY(frame("DamGP1"));
        // The frame is 3 pixels larger than the box on every side. The sire tab (index 0) stays
        // shown, and the focus, caret and palette of the box do not change.
        QCOMPARE(frame("SireGP1")->geometry(), abeSire->geometry().adjusted(-3, -3, 3, 3));
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(QApplication::focusWidget(), common);
        QVERIFY(!abeSire->hasSelectedText());
        QCOMPARE(abeSire->cursorPosition(), 1);
        QCOMPARE(abeSire->palette(), w.box(QStringLiteral("SireP1"))->palette());

        // Cid stands on the dam's side only: the dam's side is shown.
        clickRow(repeated, QStringLiteral("Cid"));
        // Cid is only on the dam's side, so the tab switches to index 1. Abe's frames go, and
        // selecting in the repeated table clears the selection in the common table.
        QTRY_COMPARE(tabs->currentIndex(), 1);
        QTRY_VERIFY(frame("DamGGGP5") && frame("DamGGGP5")->isVisible());
        QVERIFY(frame("DamGGGP7") && frame("DamGGGP7")->isVisible());
        QVERIFY(!frame("SireGP1") && !frame("DamGP1"));
        QCOMPARE(QApplication::focusWidget(), repeated);
        QVERIFY(common->selectionModel()->selectedRows().isEmpty());
        // Abe stands on both sides: the side shown stays.
        clickRow(repeated, QStringLiteral("Abe"));
        QTRY_VERIFY(frame("DamGP1") && frame("DamGP1")->isVisible());
        QCOMPARE(tabs->currentIndex(), 1);
        // Eve stands on the sire's side only: back to it.
        clickRow(repeated, QStringLiteral("Eve"));
        QTRY_COMPARE(tabs->currentIndex(), 0);
        QTRY_VERIFY(frame("SireGGGP7") && frame("SireGGGP7")->isVisible());
        QVERIFY(!frame("DamGP1"));
        // Framing must never select text in any box.
        for (const QString &slot : Slots::recordOrder())
            QVERIFY2(!w.box(slot)->hasSelectedText(), qPrintable(slot));

        repeated->clearSelection();
        // Clearing the selection removes its frames. Closing the window removes the rest.
        QTRY_VERIFY(!frame("SireGGGP5") && !frame("SireGGGP7"));
        clickRow(common, QStringLiteral("Abe"));
        QTRY_VERIFY(frame("SireGP1"));
        QTest::mouseClick(named<QPushButton>(analysis, QStringLiteral("cmdClose")), Qt::LeftButton);
        QTRY_VERIFY(!analysis->isVisible());
        QVERIFY(!frame("SireGP1") && !frame("DamGP1"));
        QCOMPARE(w.modifiedState(), QStringLiteral("Modified"));  // by the typing; frames change nothing
    }

    // Two files whose dogs share a sire: half brother x sister. The dam's file
    // was saved by a modern editor as UTF-8 with its mark, and reads as Open reads it.
    void trialMating()
    {
        QTemporaryDir dir;
        const QString sirePath = dir.filePath(QStringLiteral("Rex.ped"));
        const QString damPath = dir.filePath(QStringLiteral("Bella.ped"));
        // The header has markup and doubled spaces, and the names dialog offers "Ch. Rex of
        // Westgate", so markup is stripped and spaces are folded. SireGGGGP1 is in the fifth
        // generation of this file.
        const QByteArray sireBytes = "[Other]\r\nHeader=<CHAMP>Ch. Rex</CHAMP>  of  Westgate\r\nGenerations=5\r\n"
                                     "[Sire]\r\nSireP1=Max\r\nSireGP2=Molly\r\nSireGGGGP1=Far\r\n[Dam]\r\nDamP1=Sue\r\n"
                                     "[Details]\r\nDog.Registration=R1\r\nSireP1.Name=Max\r\nSireP1.Born=2019\r\n";
        // The dam's file starts with the UTF-8 byte order mark and has four generations.
        const QByteArray damBytes = "\xEF\xBB\xBF[Other]\r\nHeader=Bella\r\nGenerations=4\r\n[Sire]\r\nSireP1=Max\r\n"
                                    "[Dam]\r\nDamP1=Tess\r\nDamGGGP8=Old Tess\r\n";
        writeAll(sirePath, sireBytes);
        writeAll(damPath, damBytes);

        WindowFixture w;
        // Ctrl+3 sets three generations, and the changed flag is then cleared. Its later true
        // value therefore shows that the trial mating itself changed the settings, here back to
        // five generations.
        w.key(Qt::Key_3, Qt::ControlModifier);
        w.document().setSettingsChanged(false);
        // Typing makes the pedigree modified, so the command first asks whether to start a new
        // one, and Yes is queued. The two file names are queued in the order they are asked for:
        // sire, then dam.
        w.typeInto(QStringLiteral("txtHeader"), QStringLiteral("Unsaved"));
        MessageBox::setNextAnswer(MessageBox::Yes);
        FileDialog::setNextFileName(sirePath);
        FileDialog::setNextFileName(damPath);
        QStringList prefilled;
        answerNamesDialog(QStringLiteral("Ch. Rex of Westgate"), QStringLiteral("Bella"), &prefilled);
        w.action("mnuToolsTrialMating")->trigger();

        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().at(0).caption, QStringLiteral("Start new pedigree?"));
        QCOMPARE(FileDialog::lastRequest().title, QStringLiteral("Choose the Dam's Pedigree - Brindlewick"));
        QCOMPARE(FileDialog::lastRequest().filter, QStringLiteral("PED Files (*.ped)|*.ped"));
        QCOMPARE(prefilled, QStringList({"Ch. Rex of Westgate", "Bella"}));
        QCOMPARE(w.document().name(), QStringLiteral("New Pedigree 2"));
        QCOMPARE(w.modifiedState(), QStringLiteral("Modified"));
        QCOMPARE(w.generationCount(), 5);
        QVERIFY(w.document().settingsChanged());
        const PedigreeRecord &record = w.document().pedigree();
        QCOMPARE(record.slot(Slots::Header), QStringLiteral("Trial mating: Ch. Rex of Westgate x Bella"));
        // Each dog moves one generation deeper. On the sire's side a slot keeps its index, and the
        // dam's side adds half the new row: DamP1 becomes GP2 (1 + 1) and DamGGGP8 becomes
        // DamGGGGP16 (8 + 8).
        QCOMPARE(record.slot(QStringLiteral("SireGP1")), QStringLiteral("Max"));
        QCOMPARE(record.slot(QStringLiteral("SireGGP2")), QStringLiteral("Molly"));
        QCOMPARE(record.slot(QStringLiteral("SireGP2")), QStringLiteral("Sue"));
        QCOMPARE(record.slot(QStringLiteral("DamGP1")), QStringLiteral("Max"));
        QCOMPARE(record.slot(QStringLiteral("DamGP2")), QStringLiteral("Tess"));
        QCOMPARE(record.slot(QStringLiteral("DamGGGGP16")), QStringLiteral("Old Tess"));
        // Far, in the fifth generation of the sire's file, would move to a sixth generation, which
        // five generations do not hold.
        for (const QString &slot : Slots::recordOrder())  // the file's fifth column falls off
            QVERIFY(record.slot(slot) != QLatin1String("Far"));
        // The sire file's details move out with its dogs: Max's in both his boxes.
        const Pedigree &pedigree = w.document().pedigree();
        QCOMPARE(pedigree.ownDog().name, QStringLiteral("Ch. Rex of Westgate x Bella"));
        // The file's own dog, Rex, is Sire generation 1, index 1, and takes registration R1. Max's
        // birth year goes to both Max boxes, because he is the sire of both parents.
        QCOMPARE(pedigree.facts(SlotId(SlotId::Side::Sire, 1, 1)).registration, QStringLiteral("R1"));
        QCOMPARE(pedigree.facts(SlotId(SlotId::Side::Sire, 2, 1)).born, QStringLiteral("2019"));
        QCOMPARE(pedigree.facts(SlotId(SlotId::Side::Dam, 2, 1)).born, QStringLiteral("2019"));
        QVERIFY(analysisWindow() && analysisWindow()->isVisible());
        // Half siblings through Max: (1/2)^3 = 12.50%. Neither source file is rewritten.
        QTRY_COMPARE(coiText(), QStringLiteral("Inbreeding coefficient (Wright's COI, 5 generations): 12.50%"));
        QCOMPARE(readAll(sirePath), sireBytes);
        QCOMPARE(readAll(damPath), damBytes);
    }

    void trialMatingGivenUp_data()
    {
        // The step says where the user gives up. Only step 4, a dam file that does not exist,
        // should add an error box after the question.
        QTest::addColumn<int>("step");  // where the user gives up
        QTest::addColumn<bool>("errorBox");
        QTest::newRow("no to the unsaved-changes question") << 0 << false;
        QTest::newRow("sire's file dialog cancelled") << 1 << false;
        QTest::newRow("dam's file dialog cancelled") << 2 << false;
        QTest::newRow("names dialog cancelled") << 3 << false;
        QTest::newRow("unreadable file") << 4 << true;
    }
    void trialMatingGivenUp()
    {
        QFETCH(int, step);
        QFETCH(bool, errorBox);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Rex.ped"));
        const QString damPath = dir.filePath(QStringLiteral("Bella.ped"));
        writeAll(path, "[Other]\r\nHeader=Rex\r\n");
        writeAll(damPath, "[Other]\r\nHeader=Bella\r\n");
        WindowFixture w;
        w.typeInto(QStringLiteral("SireP1"), QStringLiteral("Kept"));
        // Answers are queued in order: first the start-new question, then, for step 4, Ok for the
        // error box.
        MessageBox::setNextAnswer(step == 0 ? MessageBox::No : MessageBox::Yes);
        if (step == 4)
            MessageBox::setNextAnswer(MessageBox::Ok);
        // An empty file name stands for a cancelled file dialog. Gone.ped is never written, so
        // reading it fails.
        FileDialog::setNextFileName(step == 1 ? QString() : path);
        FileDialog::setNextFileName(step == 2 ? QString() : step == 4 ? dir.filePath(QStringLiteral("Gone.ped")) : damPath);
        if (step == 3)
            answerNamesDialog(QString(), QString());
        w.action("mnuToolsTrialMating")->trigger();

        QCOMPARE(MessageBox::shown().size(), errorBox ? 2 : 1);
        if (errorBox)
            QCOMPARE(MessageBox::shown().at(1).caption, QStringLiteral("Error: Cannot open pedigree!"));
        // In every case nothing is built: the old pedigree, its text and its modified state
        // remain, and the analysis window is not shown.
        QCOMPARE(w.document().name(), QStringLiteral("New Pedigree 1"));
        QCOMPARE(w.box(QStringLiteral("SireP1"))->text(), QStringLiteral("Kept"));
        QCOMPARE(w.modifiedState(), QStringLiteral("Modified"));
        QVERIFY(!analysisWindow() || !analysisWindow()->isVisible());
    }

    // One file chosen as both parents, however its path is written: asked
    // after the dam's choice and before either file is read (a folder chosen
    // twice shows no error box first). No leaves the pedigree as it was.
    void sameFileTwice_data()
    {
        // In a folder holding Rex.ped, a link to it, "sub" and a folder named "Folder.ped".
        QTest::addColumn<QString>("sireChoice");
        // Every row asks the same question. Rex.ped is reached through a link and through
        // "sub/..". Only the last row answers Yes and builds the pedigree.
        QTest::addColumn<QString>("damChoice");
        QTest::addColumn<bool>("build");
        QTest::newRow("one path, no") << "Rex.ped" << "Rex.ped" << false;
        QTest::newRow("through a link, no") << "Rex.ped" << "link.ped" << false;
        QTest::newRow("a folder twice, no") << "Folder.ped" << "sub/../Folder.ped" << false;
        QTest::newRow("another spelling, yes") << "Rex.ped" << "sub/../Rex.ped" << true;
    }
    void sameFileTwice()
    {
        QFETCH(QString, sireChoice);
        QFETCH(QString, damChoice);
        QFETCH(bool, build);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Rex.ped"));
        writeAll(path, "[Other]\r\nHeader=Rex\r\n[Sire]\r\nSireP1=Max\r\n[Dam]\r\nDamP1=Sue\r\n");
        // The link must resolve to Rex.ped for the second row to count as the same file.
        QVERIFY(QFile::link(path, dir.filePath(QStringLiteral("link.ped"))));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Folder.ped")));

        WindowFixture w;
        w.typeInto(QStringLiteral("SireP1"), QStringLiteral("Kept"));
        // The first answer goes to the start-new question and the second to the same-file
        // question. With No, the names dialog never opens.
        MessageBox::setNextAnswer(MessageBox::Yes);
        MessageBox::setNextAnswer(build ? MessageBox::Yes : MessageBox::No);
        FileDialog::setNextFileName(dir.filePath(sireChoice));
        FileDialog::setNextFileName(dir.filePath(damChoice));
        QStringList prefilled;
        if (build)
            answerNamesDialog(QStringLiteral("Rex"), QStringLiteral("Rex"), &prefilled);
        w.action("mnuToolsTrialMating")->trigger();

        // Exactly two boxes, so a folder chosen twice reaches the same-file question without an
        // error box first.
        QCOMPARE(MessageBox::shown().size(), 2);
        const MessageBox::Shown &asked = MessageBox::shown().at(1);
        QCOMPARE(asked.caption, QStringLiteral("Warning: Same pedigree twice?"));
        QCOMPARE(asked.text,
                 QStringLiteral("The sire's and the dam's pedigree are the same file. Build the trial mating anyway?"));
        QVERIFY(asked.kind == MessageBox::Question);  // Yes and No, No the default
        QCOMPARE(FileDialog::lastRequest().title, QStringLiteral("Choose the Dam's Pedigree - Brindlewick"));
        const PedigreeRecord &record = w.document().pedigree();
        if (build) {
            QCOMPARE(prefilled, QStringList({"Rex", "Rex"}));
            // The one file is used for both parents: its SireP1 Max becomes SireGP1, and the copy
            // used as the dam puts its DamP1 Sue in DamGP2.
            QCOMPARE(record.slot(Slots::Header), QStringLiteral("Trial mating: Rex x Rex"));
            QCOMPARE(record.slot(QStringLiteral("SireGP1")), QStringLiteral("Max"));
            QCOMPARE(record.slot(QStringLiteral("DamGP2")), QStringLiteral("Sue"));
            QVERIFY(analysisWindow() && analysisWindow()->isVisible());
        } else {
            QCOMPARE(w.document().name(), QStringLiteral("New Pedigree 1"));
            QCOMPARE(w.box(QStringLiteral("SireP1"))->text(), QStringLiteral("Kept"));
            QCOMPARE(w.modifiedState(), QStringLiteral("Modified"));
            QVERIFY(!analysisWindow() || !analysisWindow()->isVisible());
        }
    }

    // Analysis and highlighting leave the saved file and the page alone and
    // mark nothing modified.
    void savedFileUnchanged()
    {
        // The page stamps the time: both exports must see the same minute.
        Clock::setFixed(QDateTime(QDate(2026, 12, 13), QTime(8, 0)));
        // An invalid QDateTime clears the fixed time again, even if a check fails.
        const auto realClock = qScopeGuard([] { Clock::setFixed(QDateTime()); });
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Litter.ped"));
        WindowFixture w;
        fillFullSiblings(w);
        FileDialog::setNextFileName(path);
        // A new pedigree has no file yet, so the first Ctrl+S takes the queued name. The saved
        // text keeps the markup exactly as it was typed.
        w.key(Qt::Key_S, Qt::ControlModifier);
        const QByteArray saved = readAll(path);
        QVERIFY(saved.contains("DamGP1=<CHAMP>abe</CHAMP>"));
        QVERIFY(w.program->commands().exporting().writePage(dir.filePath(QStringLiteral("a.html"))).ok());

        w.key(Qt::Key_K, Qt::ControlModifier);
        w.box(QStringLiteral("SireP1"))->setFocus();
        w.key(Qt::Key_L, Qt::ControlModifier);
        // The first box is waited for until it is coloured, so the second save and export run
        // while highlighting is shown.
        QTRY_VERIFY(w.box(QStringLiteral("SireGP1"))->testAttribute(Qt::WA_SetPalette));
        QCOMPARE(w.modifiedState(), QStringLiteral("Not Modified"));
        // The file is deleted so the second Ctrl+S has to write it again. Its bytes must then
        // equal the first save.
        QVERIFY(QFile::remove(path));
        w.key(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(readAll(path), saved);
        QVERIFY(w.program->commands().exporting().writePage(dir.filePath(QStringLiteral("b.html"))).ok());
        QCOMPARE(readAll(dir.filePath(QStringLiteral("b.html"))), readAll(dir.filePath(QStringLiteral("a.html"))));
    }

    // A box's tooltip: the whole text when it does not fit, then the count
    // when highlighted; recomputed on typing, resizing and highlighting.
    void toolTips_data()
    {
        // The tip column holds the plain text the tooltip should show after any rich text is
        // rendered.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("repeated");
        QTest::addColumn<QString>("tip");
        const QString longName = QStringLiteral("<CHAMP>Ch. Brambleside Gallant Knight</CHAMP>");
        QTest::newRow("fits") << QStringLiteral("Abe") << false << QString();
        QTest::newRow("fits, repeated") << QStringLiteral("Abe") << true << QStringLiteral("Appears 2 times");
        QTest::newRow("long") << longName << false << longName;
        QTest::newRow("long, repeated") << longName << true << longName + QStringLiteral("\nAppears 2 times");
        const QString picture = QStringLiteral("<img src=\"file:///home/breeder/pictures/kennel.jpg\" width=90 height=60>");
        // A picture tag must show as the typed text, not as a picture.
        QTest::newRow("picture tag, as typed") << picture << false << picture;
    }
    void toolTips()
    {
        QFETCH(QString, text);
        QFETCH(bool, repeated);
        QFETCH(QString, tip);
        WindowFixture w;
        // SireGGGGP1 is in the fifth generation. The long name does not fit there, so the full
        // text appears in the tooltip.
        w.typeInto(QStringLiteral("SireGGGGP1"), text);
        if (repeated) {
            // The same text in DamGP1 makes the dog repeated. Turning highlighting on then adds
            // "Appears 2 times".
            w.document().pedigree().setSlot(QStringLiteral("DamGP1"), text);
            w.action("mnuToolsHighlightRepeated")->trigger();
        }
        QLineEdit *box = w.box(QStringLiteral("SireGGGGP1"));
        const auto shown = [box] {
            QString plain = box->toolTip();
            // Rich-text tooltips are rendered to plain text for the comparison. The line breaks
            // that QTextDocument gives back as QChar::LineSeparator are mapped to '\n' to match
            // the expected text.
            if (Qt::mightBeRichText(plain)) {
                QTextDocument document;
                document.setHtml(plain);
                plain = document.toPlainText().replace(QChar::LineSeparator, QLatin1Char('\n'));
            }
            return plain;
        };
        // The count comes with the highlighting, which is computed off the UI thread.
        QTRY_COMPARE(shown(), tip);

        // Wide enough for any of the texts: only the count is left.
        box->resize(2000, box->height());
        QCOMPARE(box->toolTip(), repeated ? QStringLiteral("Appears 2 times") : QString());
        if (repeated) {
            w.action("mnuToolsHighlightRepeated")->trigger();
            QTRY_VERIFY(box->toolTip().isEmpty());
        }
    }
};

// QTEST_MAIN makes the application object and runs every private slot. The moc include is needed
// because the Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(TestAnalysisWindow)
#include "tst_analysiswindow.moc"
