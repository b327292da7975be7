// The mating planner window and trial mating from the library, in the running
// program: real clicks and keys, the figures waited for as they arrive.
#include "DialogAnswer.h"
#include "PlannerLibrary.h"
#include "WindowFixture.h"
#include "analysis/BreedingRules.h"
#include "analysis/MatingPlannerWindow.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>

namespace {

QDialog *planner()
{
    QDialog *found = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("frmMatingPlanner")) {
            if (found)
                qFatal("two planner windows");
            found = qobject_cast<QDialog *>(top);
        }
    return found;
}

// Sam (a dog) and Sue (a bitch) are full sibs by Abe x Bea; Hal is their half
// sib by Cid. Tom has no file of his own: Kit's file names his parents.
void writeKennel(const QString &folder)
{
    writeDog(folder, QStringLiteral("Sam of Westgate Kennel"), QStringLiteral("Abe"), QStringLiteral("Bea"),
             {"Dog.Name=Sam", "Dog.Sex=Dog", "SireP1.Name=Abe", "SireP1.Born=2015"});
    writeDog(folder, QStringLiteral("Sue"), QStringLiteral("Abe"), QStringLiteral("Bea"), {"Dog.Sex=Bitch"});
    writeDog(folder, QStringLiteral("Hal"), QStringLiteral("Cid"), QStringLiteral("Bea"), {"Dog.Sex=Bitch"});
    writeAll(QDir(folder).filePath(QStringLiteral("Kit.ped")),
             "[Other]\r\nHeader=Kit\r\n[Sire]\r\nSireP1=Tom\r\nSireGP1=Old Tom\r\nSireGP2=Tabby\r\n"
             "[Dam]\r\nDamP1=Bea\r\n");
}

// The program's library set to the folder, its first run waited for.
void useLibrary(WindowFixture &w, const QString &folder)
{
    QVERIFY(w.useLibrary(folder));
    QVERIFY(!w.program->commands().library().library().snapshot()->tree.dogs().isEmpty());
}

// Tools > Mating Planner over the folder's library; the window once it is
// on screen, else null.
QDialog *openPlanner(WindowFixture &w, const QString &folder)
{
    if (!w.useLibrary(folder) || w.program->commands().library().library().snapshot()->tree.dogs().isEmpty())
        return nullptr;
    w.action("mnuToolsMatingPlanner")->trigger();
    QDialog *window = planner();
    return window && QTest::qWaitForWindowExposed(window) ? window : nullptr;
}

QStringList shownItems(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        if (!list->item(i)->isHidden())
            texts << list->item(i)->text();
    return texts;
}

QStringList checkedTexts(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            texts << list->item(i)->text();
    return texts;
}

// Checks the item of that text with the keyboard: made current, then Space.
void check(QListWidget *list, const QString &text)
{
    const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    list->setFocus();
    list->setCurrentItem(found.first());
    QTest::keyClick(list, Qt::Key_Space);
    QCOMPARE(found.first()->checkState(), Qt::Checked);
}

QStringList row(const QTableView *table, int r)
{
    QStringList cells;
    for (int c = 0; c < table->model()->columnCount(); ++c)
        cells << table->model()->index(r, c).data().toString();
    return cells;
}

void clickHeader(QTableView *table, int column)
{
    QHeaderView *header = table->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                             header->height() / 2));
}

// Answers the next parent's questions with a library dog: From Library, then
// the name typed into the filter and taken with Enter. `beforeTaking` runs on
// the dog list just before the Enter: to move in the list, to answer what
// follows, or to change the folder meanwhile.
void chooseFromLibrary(const QString &typed, const std::function<void(QDialog *dogs)> &beforeTaking)
{
    answerDialog(QStringLiteral("frmParentSource"), [=](QDialog *source) {
        answerDialog(QStringLiteral("frmLibraryDog"), [=](QDialog *dogs) {
            QTest::keyClicks(named<QLineEdit>(dogs, QStringLiteral("txtDogFilter")), typed);
            beforeTaking(dogs);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        QTest::mouseClick(named<QPushButton>(source, QStringLiteral("cmdFromLibrary")), Qt::LeftButton);
    });
}

// Answers the names dialog with the names it is prefilled with, telling them.
void acceptNames(QStringList *prefilled)
{
    answerDialog(QStringLiteral("frmTrialMating"), [prefilled](QDialog *dialog) {
        *prefilled = {named<QLineEdit>(dialog, QStringLiteral("txtSireName"))->text(),
                      named<QLineEdit>(dialog, QStringLiteral("txtDamName"))->text()};
        dialog->accept();
    });
}

}

class TestMatingPlanner : public QObject
{
    Q_OBJECT

    QTemporaryDir m_cache;

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QVERIFY(usePrivateCache(m_cache));
    }
    void cleanup() { delete planner(); }

    void plannerWindow()
    {
        QTemporaryDir dir;
        writeKennel(dir.path());
        WindowFixture w;
        QDialog *window = openPlanner(w, dir.path());
        QVERIFY(window);
        QVERIFY(!window->isModal());
        w.action("mnuToolsMatingPlanner")->trigger();  // raised, not made again
        QCOMPARE(planner(), window);

        auto *sires = named<QListWidget>(window, QStringLiteral("lstSires"));
        auto *dams = named<QListWidget>(window, QStringLiteral("lstDams"));
        auto *depth = named<QComboBox>(window, QStringLiteral("cboPlannerDepth"));
        auto *table = named<QTableView>(window, QStringLiteral("tblMatings"));
        auto *trial = named<QPushButton>(window, QStringLiteral("cmdTrialMating"));
        QCOMPARE(depth->currentText(), QStringLiteral("5 generations"));
        QCOMPARE(depth->count(), 5);
        QCOMPARE(shownItems(sires), QStringList({"Abe", "Cid", "Kit ?", "Old Tom", "Sam", "Tom"}));
        QCOMPARE(shownItems(dams), QStringList({"Bea", "Hal", "Kit ?", "Sue", "Tabby"}));

        auto *filter = named<QLineEdit>(window, QStringLiteral("txtFilter"));
        filter->setFocus();
        QTest::keyClicks(filter, QStringLiteral("tO"));
        QCOMPARE(shownItems(sires), QStringList({"Old Tom", "Tom"}));
        QCOMPARE(shownItems(dams), QStringList());
        QTest::keyClick(filter, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(filter, Qt::Key_Delete);
        QCOMPARE(shownItems(dams).size(), 5);

        check(sires, QStringLiteral("Sam"));
        check(dams, QStringLiteral("Sue"));
        check(dams, QStringLiteral("Hal"));
        QTRY_COMPARE(table->model()->rowCount(), 2);
        // Lowest COI first; a click on a heading sorts by it.
        QCOMPARE(row(table, 0), QStringList({"Sam", "Hal", "12.50%", "25.00%", "5",
                                             "No breeding rules chosen (Preferences > Breeding Rules)"}));
        QCOMPARE(row(table, 1).mid(0, 5), QStringList({"Sam", "Sue", "25.00%", "50.00%", "4"}));
        clickHeader(table, 2);
        QCOMPARE(row(table, 0).at(1), QStringLiteral("Sue"));
        clickHeader(table, 4);
        QCOMPARE(row(table, 0).at(4), QStringLiteral("4"));
        clickHeader(table, 4);
        QCOMPARE(row(table, 0).at(4), QStringLiteral("5"));

        // Another depth computes the table again.
        check(sires, QStringLiteral("Tom"));
        depth->setFocus();
        QTest::keyClick(depth, Qt::Key_Down);
        QCOMPARE(depth->currentText(), QStringLiteral("8 generations"));
        QTRY_COMPARE(table->model()->rowCount(), 4);

        // A row to a trial mating: the sire's own file, the dam's too.
        QVERIFY(!trial->isEnabled());
        int sueRow = -1;
        for (int r = 0; r < table->model()->rowCount(); ++r)
            if (row(table, r).mid(0, 2) == QStringList({"Sam", "Sue"}))
                sueRow = r;
        QVERIFY(sueRow >= 0);
        const QRect cell = table->visualRect(table->model()->index(sueRow, 1));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QVERIFY(trial->isEnabled());
        QStringList prefilled;
        acceptNames(&prefilled);
        QTest::mouseClick(trial, Qt::LeftButton);
        // Sam's file is headed "Sam of Westgate Kennel" but names its dog Sam.
        QCOMPARE(prefilled, QStringList({"Sam", "Sue"}));
        const Pedigree &pedigree = w.document().pedigree();
        QCOMPARE(pedigree.slot(Slots::Header), QStringLiteral("Trial mating: Sam x Sue"));
        QCOMPARE(pedigree.slot(QStringLiteral("SireGP1")), QStringLiteral("Abe"));
        QCOMPARE(pedigree.slot(QStringLiteral("DamGP2")), QStringLiteral("Bea"));
        QCOMPARE(pedigree.facts(SlotId(SlotId::Side::Sire, 2, 1)).born, QStringLiteral("2015"));
        QCOMPARE(w.modifiedState(), QStringLiteral("Modified"));

        // Closing stops the work and leaves nothing behind; opening starts anew.
        QTest::mouseClick(named<QPushButton>(window, QStringLiteral("cmdClose")), Qt::LeftButton);
        QTRY_VERIFY(!window->isVisible());
        QCOMPARE(table->model()->rowCount(), 0);
        w.action("mnuToolsMatingPlanner")->trigger();
        QTRY_COMPARE(table->model()->rowCount(), 4);
        QVERIFY(!trial->isEnabled());  // no row is selected in the new table
    }

    // The figures kept for a choice are worked out again when the depth or
    // the breeding rules change: Rex and Rita share Zed six generations back.
    // Titles aside: the lists sort by the kennel name and the filter does
    // not match title words. Keys and the Check All / Check None buttons
    // act only on the dogs the filter shows, and the plan follows.
    void keysAndButtonsActOnListedDogs()
    {
        QTemporaryDir dir;
        for (const char *sire : {"Ch. Zeta Moss", "Int. Ch. Alder Rex", "Dunmore Tod", "Birch Lad"})
            writeDog(dir.path(), QString::fromLatin1(sire), QStringLiteral("Abe"), QStringLiteral("Bea"),
                     {"Dog.Sex=Dog"});
        for (const char *dam : {"Ch. Yew Lass", "Ash Girl", "Holm Octavia"})
            writeDog(dir.path(), QString::fromLatin1(dam), QStringLiteral("Cid"), QStringLiteral("Dot"),
                     {"Dog.Sex=Bitch"});
        MatingPlannerWindow window;
        window.setSnapshot(libraryOf(dir.path()));
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *sires = named<QListWidget>(&window, QStringLiteral("lstSires"));
        auto *dams = named<QListWidget>(&window, QStringLiteral("lstDams"));
        auto *filter = named<QLineEdit>(&window, QStringLiteral("txtFilter"));
        auto *table = named<QTableView>(&window, QStringLiteral("tblMatings"));
        QCOMPARE(shownItems(sires),
                 (QStringList{"Abe", "Int. Ch. Alder Rex", "Birch Lad", "Cid", "Dunmore Tod", "Ch. Zeta Moss"}));
        QCOMPARE(shownItems(dams), (QStringList{"Ash Girl", "Bea", "Dot", "Holm Octavia", "Ch. Yew Lass"}));

        // "ch" is in Birch's name only, not in the titles.
        QTest::keyClicks(filter, QStringLiteral("ch"));
        QCOMPARE(shownItems(sires), QStringList{"Birch Lad"});
        QCOMPARE(shownItems(dams), QStringList());
        QTest::keyClick(filter, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(filter, QStringLiteral("Ch. o"));
        QCOMPARE(shownItems(sires), (QStringList{"Dunmore Tod", "Ch. Zeta Moss"}));
        QCOMPARE(shownItems(dams), (QStringList{"Dot", "Holm Octavia"}));

        // Home and End stay on the dogs shown; Space checks the one shown.
        sires->setFocus();
        QTest::keyClick(sires, Qt::Key_End);
        QCOMPARE(sires->currentItem()->text(), QStringLiteral("Ch. Zeta Moss"));
        QTest::keyClick(sires, Qt::Key_Home);
        QCOMPARE(sires->currentItem()->text(), QStringLiteral("Dunmore Tod"));
        QTest::keyClick(sires, Qt::Key_Space);
        QCOMPARE(checkedTexts(sires), QStringList{"Dunmore Tod"});
        // A current dog the filter hides gives way to the first one shown.
        QTest::keyClick(filter, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(filter, Qt::Key_Delete);
        sires->setCurrentRow(0);
        QTest::keyClicks(filter, QStringLiteral("moss"));
        sires->setFocus();
        QTest::keyClick(sires, Qt::Key_Space);
        QCOMPARE(checkedTexts(sires), (QStringList{"Dunmore Tod", "Ch. Zeta Moss"}));

        // Check All: the dams shown; Check None: the sires shown.
        QTest::keyClick(filter, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(filter, QStringLiteral("l"));
        QCOMPARE(shownItems(dams), (QStringList{"Ash Girl", "Holm Octavia", "Ch. Yew Lass"}));
        QTest::mouseClick(named<QPushButton>(&window, QStringLiteral("cmdCheckAllDams")), Qt::LeftButton);
        QCOMPARE(checkedTexts(dams), (QStringList{"Ash Girl", "Holm Octavia", "Ch. Yew Lass"}));
        QTest::keyClick(filter, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(filter, QStringLiteral("zeta"));
        QTest::mouseClick(named<QPushButton>(&window, QStringLiteral("cmdCheckNoSires")), Qt::LeftButton);
        QCOMPARE(checkedTexts(sires), QStringList{"Dunmore Tod"});
        QTest::mouseClick(named<QPushButton>(&window, QStringLiteral("cmdCheckAllSires")), Qt::LeftButton);
        QCOMPARE(checkedTexts(sires), (QStringList{"Dunmore Tod", "Ch. Zeta Moss"}));
        QTRY_COMPARE_WITH_TIMEOUT(table->model()->rowCount(), 6, 10000);
        QTest::keyClick(filter, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(filter, QStringLiteral("yew"));
        QTest::mouseClick(named<QPushButton>(&window, QStringLiteral("cmdCheckNoDams")), Qt::LeftButton);
        QCOMPARE(checkedTexts(dams), (QStringList{"Ash Girl", "Holm Octavia"}));
        QTRY_COMPARE_WITH_TIMEOUT(table->model()->rowCount(), 4, 10000);
    }

    void depthAndRulesWorkedOutAgain()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        writeDog(dir.path(), QStringLiteral("Rex"), QStringLiteral("R1"), QString(), {"Dog.Sex=Dog"});
        writeDog(dir.path(), QStringLiteral("Rita"), QStringLiteral("Q1"), QString(), {"Dog.Sex=Bitch"});
        for (const QString &line : {QStringLiteral("R"), QStringLiteral("Q")})
            for (int g = 1; g <= 4; ++g) {
                const QString sire = g < 4 ? line + QString::number(g + 1) : QStringLiteral("Zed");
                writeDog(dir.path(), line + QString::number(g), sire, QString());
            }
        WindowFixture w;
        QDialog *window = openPlanner(w, dir.path());
        QVERIFY(window);
        auto *depth = named<QComboBox>(window, QStringLiteral("cboPlannerDepth"));
        auto *table = named<QTableView>(window, QStringLiteral("tblMatings"));
        check(named<QListWidget>(window, QStringLiteral("lstSires")), QStringLiteral("Rex"));
        check(named<QListWidget>(window, QStringLiteral("lstDams")), QStringLiteral("Rita"));
        const QString noRules = QStringLiteral("No breeding rules chosen (Preferences > Breeding Rules)");
        QTRY_COMPARE(table->model()->rowCount(), 1);
        QCOMPARE(row(table, 0), QStringList({"Rex", "Rita", "0.00%", "0.00%", "10", noRules}));

        // (1/2)^11 through Zed; R through him too, over one generation less.
        depth->setFocus();
        QTest::keyClick(depth, Qt::Key_Down);
        QCOMPARE(depth->currentText(), QStringLiteral("8 generations"));
        QTRY_COMPARE(row(table, 0).mid(2, 2), QStringList({"0.05%", "0.10%"}));

        BreedingRuleChoice rules;
        rules.ruleSet = BreedingRules::Custom;
        rules.coiLimit = 5;
        w.program->preferences().setBreedingRules(rules);
        QTRY_COMPARE(row(table, 0).at(5), QStringLiteral("OK"));
        QCOMPARE(row(table, 0).at(2), QStringLiteral("0.05%"));

        QTest::keyClick(depth, Qt::Key_Up);
        QTRY_COMPARE(row(table, 0).mid(2, 4), QStringList({"0.00%", "0.00%", "10", "OK"}));
    }

    // The planner follows the library: none at first, then the folder's dogs
    // with the checks kept.
    void followsTheLibrary()
    {
        QTemporaryDir dir;
        writeKennel(dir.path());
        WindowFixture w;
        w.action("mnuToolsMatingPlanner")->trigger();
        QDialog *window = planner();
        QVERIFY(window);
        const QString none = named<QLabel>(window, QStringLiteral("lblPlannerLibrary"))->text();
        QVERIFY2(none.startsWith(QLatin1String("There is no library")), qPrintable(none));
        auto *sires = named<QListWidget>(window, QStringLiteral("lstSires"));
        QCOMPARE(sires->count(), 0);
        QCOMPARE(named<QListWidget>(window, QStringLiteral("lstDams"))->count(), 0);

        useLibrary(w, dir.path());
        QCOMPARE(sires->count(), 6);
        check(sires, QStringLiteral("Sam"));
        check(named<QListWidget>(window, QStringLiteral("lstDams")), QStringLiteral("Hal"));
        auto *table = named<QTableView>(window, QStringLiteral("tblMatings"));
        QTRY_COMPARE(table->model()->rowCount(), 1);
        writeDog(dir.path(), QStringLiteral("Ace"), QStringLiteral("Abe"), QStringLiteral("Sue"), {"Dog.Sex=Dog"});
        Library &library = w.program->commands().library().library();
        QSignalSpy ready(&library, &Library::ready);
        library.refresh();
        QTRY_VERIFY(!ready.isEmpty());
        QCOMPARE(sires->findItems(QStringLiteral("Ace"), Qt::MatchExactly).size(), 1);
        QCOMPARE(sires->findItems(QStringLiteral("Sam"), Qt::MatchExactly).first()->checkState(), Qt::Checked);
        QTRY_COMPARE(table->model()->rowCount(), 1);
        QCOMPARE(row(table, 0).at(2), QStringLiteral("12.50%"));
    }

    // Trial Mating with a library: each parent from the library or a file.
    // Sam has a file of his own, which is read; Tom has none and is built
    // from his ancestry.
    void trialMatingFromTheLibrary_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("down");         // the first match is not the dog
        QTest::addColumn<QString>("sireName");  // as the names dialog is prefilled
        QTest::addColumn<QString>("sireGP1");
        QTest::newRow("own file") << "sam" << false << "Sam" << "Abe";
        QTest::newRow("no file of its own") << "TOM" << true << "Tom" << "Old Tom";
    }
    void trialMatingFromTheLibrary()
    {
        QFETCH(QString, typed);
        QFETCH(bool, down);
        QFETCH(QString, sireName);
        QFETCH(QString, sireGP1);
        QTemporaryDir dir;
        writeKennel(dir.path());
        WindowFixture w;
        useLibrary(w, dir.path());
        FileDialog::setNextFileName(QDir(dir.path()).filePath(QStringLiteral("Hal.ped")));
        // The sire from the library, Down first where the first match is not
        // the dog; the dam from a file.
        chooseFromLibrary(typed, [down](QDialog *dogs) {
            if (down) {
                auto *list = named<QListWidget>(dogs, QStringLiteral("lstLibraryDogs"));
                list->setFocus();
                QTest::keyClick(list, Qt::Key_Down);
            }
            answerDialog(QStringLiteral("frmParentSource"), [](QDialog *damSource) {
                QTest::mouseClick(named<QPushButton>(damSource, QStringLiteral("cmdFromFile")), Qt::LeftButton);
            });
        });
        QStringList prefilled;
        acceptNames(&prefilled);
        w.action("mnuToolsTrialMating")->trigger();

        QCOMPARE(prefilled, QStringList({sireName, "Hal"}));
        const Pedigree &pedigree = w.document().pedigree();
        QCOMPARE(pedigree.slot(QStringLiteral("SireP1")), sireName);
        QCOMPARE(pedigree.slot(QStringLiteral("SireGP1")), sireGP1);
        QCOMPARE(pedigree.slot(QStringLiteral("DamGP1")), QStringLiteral("Cid"));
        QCOMPARE(FileDialog::lastRequest().title, QStringLiteral("Choose the Dam's Pedigree - Brindlewick"));
    }

    // One library dog chosen as both parents is asked about, as one file is;
    // a dog's own file gone after the library was read is reported. Either
    // way, No or the error leaves the pedigree as it was.
    void trialMatingFromTheLibraryGivenUp_data()
    {
        QTest::addColumn<QString>("damTyped");
        QTest::addColumn<bool>("removeOwnFile");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        QTest::newRow("one dog as both parents")
            << "sam" << false << "Warning: Same pedigree twice?"
            << "The sire and the dam are the same dog. Build the trial mating anyway?";
        QTest::newRow("own file gone") << "hal" << true << "Error: Cannot open pedigree!" << "";
    }
    void trialMatingFromTheLibraryGivenUp()
    {
        QFETCH(QString, damTyped);
        QFETCH(bool, removeOwnFile);
        QFETCH(QString, caption);
        QFETCH(QString, text);
        QTemporaryDir dir;
        writeKennel(dir.path());
        WindowFixture w;
        useLibrary(w, dir.path());
        w.typeInto(QStringLiteral("SireP1"), QStringLiteral("Kept"));
        MessageBox::setNextAnswer(MessageBox::Yes);  // start a new pedigree
        MessageBox::setNextAnswer(removeOwnFile ? MessageBox::Ok : MessageBox::No);
        const QString samsFile = QDir(dir.path()).filePath(QStringLiteral("Sam of Westgate Kennel.ped"));
        chooseFromLibrary(QStringLiteral("sam"), [damTyped, removeOwnFile, samsFile](QDialog *) {
            chooseFromLibrary(damTyped, [](QDialog *) {});
            if (removeOwnFile)
                QVERIFY(QFile::remove(samsFile));
        });
        w.action("mnuToolsTrialMating")->trigger();

        QCOMPARE(MessageBox::shown().size(), 2);
        QCOMPARE(MessageBox::shown().at(1).caption, caption);
        if (!text.isEmpty())
            QCOMPARE(MessageBox::shown().at(1).text, text);
        QCOMPARE(w.document().name(), QStringLiteral("New Pedigree 1"));
        QCOMPARE(w.box(QStringLiteral("SireP1"))->text(), QStringLiteral("Kept"));
        QCOMPARE(w.modifiedState(), QStringLiteral("Modified"));
    }
};

QTEST_MAIN(TestMatingPlanner)
#include "tst_matingplanner.moc"
