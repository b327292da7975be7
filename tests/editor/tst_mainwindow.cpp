// The entry window: layout, document state, sides and generation modes.
#include "TestFiles.h"
#include "WindowFixture.h"
#include "editor/DetailsMark.h"
#include "ui/MessageBox.h"

#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTabBar>
#include <QTemporaryDir>

// Each slot builds its own WindowFixture, so no window state carries from one test to the next.
// MessageBox is used through static calls, so tests that count shown boxes call
// MessageBox::reset() first and queue an answer with setNextAnswer() before the step that asks.
class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    // Checks the state of a window that has just been built. The title joins the program name and
    // the untitled document name, the Sire tab is shown and enabled, the Dam group is hidden and
    // disabled, and focus starts in the header box.
    void freshStart()
    {
        WindowFixture w;
        QCOMPARE(w->windowTitle(), QStringLiteral("Brindlewick v4.0 - [New Pedigree 1]"));
        QCOMPARE(w.document().applicationTitle(), w->windowTitle());
        QCOMPARE(w->objectName(), QStringLiteral("frmMain"));
        QCOMPARE(w.document().untitledCount(), 1);
        QCOMPARE(w.document().name(), QStringLiteral("New Pedigree 1"));
        QVERIFY(w.document().folder().isEmpty());
        QCOMPARE(w.modifiedState(), QStringLiteral("Not Modified"));
        QCOMPARE(w.generationCount(), 5);
        QCOMPARE(w.widget<QTabBar>("tsSireDam")->currentIndex(), 0);
        QVERIFY(w.widget<QWidget>("grpSire")->isVisible() && w.widget<QWidget>("grpSire")->isEnabled());
        QVERIFY(!w.widget<QWidget>("grpDam")->isVisible() && !w.widget<QWidget>("grpDam")->isEnabled());
        QVERIFY(!w.widget<QWidget>("grpDisabled")->isVisible());
        QCOMPARE(QApplication::focusWidget(), w.box("txtHeader"));
        // Building the window is not a settings change. Choosing a generation count is, as
        // generationModes and menuClickOwnsCheckMarks expect true after a choice.
        QCOMPARE(w.document().settingsChanged(), false);
    }

    void fixedGeometry()
    {
        WindowFixture w;
        QCOMPARE(w->centralWidget()->height() + w.widget<QStatusBar>("sbMain")->height(), 520);
        QCOMPARE(w->width(), 574);
        // Equal minimum and maximum sizes, together with no maximize button, keep the window at
        // one fixed size.
        QCOMPARE(w->minimumSize(), w->maximumSize());
        QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(w.widget<QWidget>("pnSireDam")->geometry(), QRect(0, 28, 574, 470));
        QCOMPARE(w.widget<QStatusBar>("sbMain")->y() - w->centralWidget()->y(), 501);
        QCOMPARE(w.widget<QTabBar>("tsSireDam")->geometry(), QRect(0, 0, 21, 470));
        // The group starts 4 pixels above the panel and is 474 tall, so its bottom edge meets the
        // panel's bottom at 470. It starts at x 27, just right of the 21-wide vertical tab bar,
        // and ends at 27 + 542 = 569 inside the 574-wide window.
        QCOMPARE(w.widget<QWidget>("grpSire")->geometry(), QRect(27, -4, 542, 474));
        QCOMPARE(w.widget<QLabel>("lblNoticeSire")->text(), QStringLiteral("SIRE"));
        // The Dam side is built when it is first shown (see damSideBuiltWhenShown), so the test
        // switches tabs before it reads the Dam group and its notice label.
        w.widget<QTabBar>("tsSireDam")->setCurrentIndex(1);
        QCOMPARE(w.widget<QWidget>("grpDam")->geometry(), QRect(27, -4, 542, 474));
        QCOMPARE(w.widget<QLabel>("lblNoticeDam")->text(), QStringLiteral("DAM"));
        QCOMPARE(w.widget<QLabel>("lblNoticeDam")->geometry(), QRect(7, 378, 172, 101));
        QCOMPARE(w.widget<QTabBar>("tsSireDam")->tabText(0), QStringLiteral("  Edit Sire Information  "));
        QCOMPARE(w.widget<QTabBar>("tsSireDam")->tabText(1), QStringLiteral("  Edit Dam Information  "));
        QCOMPARE(w.panel(0)->width(), 90);
    }

    // Columns step 106 pixels from x 7, which fits a 100-wide box plus a 6-pixel gap. For example,
    // the fifth generation is at 7 + 106 * 4 = 431. Sire and Dam rows use the same coordinates.
    void boxPositions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("bounds");
        QTest::newRow("header") << "txtHeader" << QRect(53, 3, 516, 21);
        QTest::newRow("P1") << "SireP1" << QRect(7, 243, 100, 21);
        QTest::newRow("GP2") << "DamGP2" << QRect(113, 254, 100, 21);
        QTest::newRow("GGP1") << "SireGGP1" << QRect(219, 200, 100, 21);
        QTest::newRow("GGGP8") << "SireGGGP8" << QRect(325, 335, 100, 21);
        QTest::newRow("GGGGP1") << "DamGGGGP1" << QRect(431, 38, 100, 21);
        QTest::newRow("GGGGP16") << "SireGGGGP16" << QRect(431, 443, 100, 21);
    }
    void boxPositions()
    {
        QFETCH(QString, name);
        QFETCH(QRect, bounds);
        WindowFixture w;
        QCOMPARE(w.box(name)->geometry(), bounds);
    }

    // For each generation g, the plate is at left = 7 + 106 * g and the 5-wide stem is at left +
    // 48, roughly centred on the 100-wide column. For g = 0 the stem runs from y 15 with height
    // 249, so its bottom is 15 + 249 - 1 = 263, which matches SireP1's bottom of 243 + 21 - 1 =
    // 263.
    void shapesAndHeadings()
    {
        WindowFixture w;
        const QStringList labels{"P", "GP", "GGP", "GGGP", "GGGGP"};
        const QStringList headings{"Parent", "Grand Parents", "GG Parents", "GGG Parents", "GGGG Parents"};
        const int stems[] = {249, 233, 206, 152, 44};
        w.widget<QTabBar>("tsSireDam")->setCurrentIndex(1);
        for (int g = 0; g < 5; ++g) {
            const int left = 7 + 106 * g;
            auto *plate = w->findChild<QFrame *>("shpDam" + labels[g]);
            auto *stem = w->findChild<QFrame *>("shpSireL" + labels[g]);
            auto *heading = w->findChild<QLabel *>("lblSire" + labels[g]);
            QVERIFY(plate && stem && heading);
            QCOMPARE(plate->geometry(), QRect(left, 15, 100, 17));
            QCOMPARE(stem->geometry(), QRect(left + 48, 15, 5, stems[g]));
            QCOMPARE(heading->text(), headings[g]);
            // the stem ends at the foot of the column's first box
            QCOMPARE(stem->geometry().bottom(), w.box(Slots::name("Sire", g + 1, 1))->geometry().bottom());
        }
    }

    // Tab runs from the header through the Sire side in record order; the Dam
    // side, built when first shown, runs in record order too, on from the Sire
    // side's last box.
    void tabOrderFollowsRecordOrder()
    {
        // Sire names come from Slots::sideNames in record order, so each Tab must land on the next
        // name in that list.
        WindowFixture w;
        QCOMPARE(QApplication::focusWidget(), w.box("txtHeader"));
        for (const QString &name : Slots::sideNames("Sire")) {
            w.key(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), name);
        }
        // Ctrl+Tab switches to the Dam side and already focuses DamP1, so the Dam loop skips the
        // first name with mid(1).
        w.key(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), w.box("DamP1"));
        for (const QString &name : Slots::sideNames("Dam").mid(1)) {
            w.key(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), name);
        }
        w.box("DamP1")->setFocus();
        w.key(Qt::Key_Backtab, Qt::ShiftModifier);  // the hidden Sire side is passed over
        QCOMPARE(QApplication::focusWidget(), w.box("txtHeader"));
    }

    // The hidden Dam side is built when first shown. A pedigree opened at
    // start and a highlight set before show then as on the side built with
    // the window: the texts, the file's four generations, the highlight and
    // the details mark.
    void damSideBuiltWhenShown()
    {
        // The file uses CRLF line endings and INI-style sections. Generations=4 sets the mode. The
        // Details keys join a slot name with a field, which ties the Rex facts to DamGP2.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Litter.ped"));
        writeAll(path, "[Other]\r\nHeader=Litter\r\nGenerations=4\r\n[Sire]\r\nSireP1=Max\r\n"
                       "[Dam]\r\nDamP1=Lady Brindle\r\nDamGP2=Rex\r\n"
                       "[Details]\r\nDamGP2.Name=Rex\r\nDamGP2.Registration=KC 1234\r\n");
        WindowFixture w(path);
        QCOMPARE(w.box("SireP1")->text(), QStringLiteral("Max"));
        // The highlight is set while the Dam boxes do not exist yet, as the next check confirms.
        // The side must pick the highlight up when it is built later.
        w->setSlotHighlights({{QStringLiteral("DamGP2"), {QColor(255, 255, 0), QStringLiteral("Also the sire's sire")}}});
        QVERIFY(!w->findChild<QLineEdit *>("DamP1"));

        // Ctrl+Tab is the first showing of the Dam side, so this step builds it.
        w.key(Qt::Key_Tab, Qt::ControlModifier);
        auto *dam = w->findChild<QLineEdit *>("DamP1");
        QVERIFY(dam && dam->isVisible());
        QCOMPARE(QApplication::focusWidget(), dam);
        QCOMPARE(dam->text(), QStringLiteral("Lady Brindle"));
        QLineEdit *rex = w.box("DamGP2");
        QCOMPARE(rex->text(), QStringLiteral("Rex"));
        QCOMPARE(rex->palette().color(QPalette::Base), QColor(255, 255, 0));
        QVERIFY(rex->toolTip().contains(QStringLiteral("Also the sire's sire")));
        QVERIFY(rex->toolTip().contains(QStringLiteral("KC 1234")));
        QVERIFY(rex->findChild<DetailsMark *>());
        // With four generations from the file, the fourth Dam column is enabled and the fifth is
        // not.
        QVERIFY(w.box("DamGGGP8")->isEnabled());
        QVERIFY(!w.box("DamGGGGP1")->isEnabled());
        // Filling the new side from the loaded file is not an edit.
        QCOMPARE(w.modifiedState(), QStringLiteral("Not Modified"));

        // Its boxes write the Pedigree as the Sire side's do.
        w.typeInto("DamGP1", "Abe");
        // SlotId(Dam, 2, 1) is the slot whose box is DamGP1: generation 2, first position.
        QCOMPARE(w.document().pedigree().text(SlotId(SlotId::Side::Dam, 2, 1)), QStringLiteral("Abe"));
        QCOMPARE(w.modifiedState(), QStringLiteral("Modified"));
        // Switching to five generations reaches the side built late as well and enables its fifth
        // column.
        w.key(Qt::Key_5, Qt::ControlModifier);
        QVERIFY(w.box("DamGGGGP1")->isEnabled());
    }

    // The modified state shows in the status line, not in the title. Deleting the only typed
    // letter leaves the document Modified, because returning to the old text does not clear the
    // flag.
    void typingMarksModified()
    {
        WindowFixture w;
        w.typeInto("SireGP2", "R");
        QCOMPARE(w.modifiedState(), QStringLiteral("Modified"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Brindlewick v4.0 - [New Pedigree 1]"));
        w.key(Qt::Key_Backspace);
        QCOMPARE(w.box("SireGP2")->text(), QString());
        QCOMPARE(w.modifiedState(), QStringLiteral("Modified"));
    }

    // A misspelt name corrected in its box: leaving the box asks whether the
    // dog's facts go with the new name; Yes keeps them (and so they are
    // saved), No puts them aside as before. Leaving it unchanged asks nothing.
    void correctedNameAsksAboutFacts_data()
    {
        // The answer is stored as an int and cast back to MessageBox::Answer when it is queued.
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("kept");
        QTest::newRow("Yes") << int(MessageBox::Yes) << true;
        QTest::newRow("No") << int(MessageBox::No) << false;
    }
    void correctedNameAsksAboutFacts()
    {
        QFETCH(int, answer);
        QFETCH(bool, kept);
        WindowFixture w;
        const SlotId sire(SlotId::Side::Sire, 1, 1);
        Pedigree &pedigree = w.document().pedigree();
        pedigree.setText(sire, QStringLiteral("Brackenhill Fenella"));
        DogFacts facts;
        facts.registration = QStringLiteral("KC123");
        facts.born = QStringLiteral("14.03.2019");
        pedigree.setFacts(sire, facts);
        // The name and facts are set before the reset, so only messages raised by the box's own
        // focus changes are counted.
        MessageBox::reset();

        // Through the box and out again, unchanged: nothing to ask.
        QLineEdit *box = w.box("SireP1");
        box->setFocus();
        // Focus changes may only arrive through the event loop, hence the QTRY_ waits.
        QTRY_VERIFY(box->hasFocus());
        w.key(Qt::Key_Tab);
        QTRY_VERIFY(!box->hasFocus());
        QVERIFY(MessageBox::shown().isEmpty());

        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        // End followed by two Backspaces drops "la", and typing "a" gives "Brackenhill Fene" + "a"
        // = "Brackenhill Fenela".
        w.key(Qt::Key_End);
        w.key(Qt::Key_Backspace);
        w.key(Qt::Key_Backspace);
        QTest::keyClicks(box, QStringLiteral("a"));
        QCOMPARE(box->text(), QStringLiteral("Brackenhill Fenela"));
        // The answer must be queued before the Tab that leaves the box, since leaving is what asks
        // the question.
        MessageBox::setNextAnswer(MessageBox::Answer(answer));
        w.key(Qt::Key_Tab);
        QTRY_COMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().text,
                 QStringLiteral("Keep the facts of Brackenhill Fenella for Brackenhill Fenela?"));
        QCOMPARE(MessageBox::shown().first().kind, MessageBox::Question);
        QTRY_VERIFY(w.box("SireGP1")->hasFocus());
        // The facts are checked both on the slot and in the details map keyed by slot name. After
        // No, both hold an empty DogFacts.
        QCOMPARE(pedigree.facts(sire), kept ? facts : DogFacts());
        QCOMPARE(pedigree.details().bySlot.value(sire.name()), kept ? facts : DogFacts());

        // Back to the old spelling after No: the facts come back with it.
        if (!kept) {
            box->setFocus();
            QTRY_VERIFY(box->hasFocus());
            // One Backspace turns "Fenela" into "Fenel", and "la" restores "Fenella". The count
            // staying at 1 shows that this return to the old name asks nothing.
            w.key(Qt::Key_End);
            w.key(Qt::Key_Backspace);
            QTest::keyClicks(box, QStringLiteral("la"));
            w.key(Qt::Key_Tab);
            QTRY_VERIFY(!box->hasFocus());
            QCOMPARE(box->text(), QStringLiteral("Brackenhill Fenella"));
            QCOMPARE(pedigree.facts(sire), facts);
            QCOMPARE(MessageBox::shown().size(), 1);
        }
    }

    // The window's boxes keep every letter typed and make one line of pasted lines.
    void boxesKeepEveryLetterOnOneLine()
    {
        WindowFixture w;
        w.typeInto("txtHeader", "Zo");
        for (const QString &typed : {QString::fromUtf8("\u00eb"), QStringLiteral(" "), QString::fromUtf8("\u0416")}) {
            // Key_unknown with a text payload acts like input from an input method: only the text
            // carries the character.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed);
            QApplication::sendEvent(w.box("txtHeader"), &press);
        }
        QCOMPARE(w.box("txtHeader")->text(), QString::fromUtf8("Zo\u00eb \u0416"));
        w.box("DamP1")->setFocus();
        // The newline and tab each become a space, and the control character \x01 is dropped,
        // giving "Rex of Brindle".
        w.box("DamP1")->insert("Rex\nof\tBrindle\x01");
        QCOMPARE(w.box("DamP1")->text(), QStringLiteral("Rex of Brindle"));
    }

    void newPedigreeCounts()
    {
        WindowFixture w;
        w.typeInto("SireP1", "Max");
        w.box("txtHeader")->setFocus();
        // Only the first Ctrl+N meets a modified document and needs a queued Yes. Each new
        // pedigree is unmodified, so the later presses ask nothing while the untitled number rises
        // 2, 3, 4.
        for (int n = 2; n <= 4; ++n) {
            if (w.document().isModified())
                MessageBox::setNextAnswer(MessageBox::Yes);
            w.key(Qt::Key_N, Qt::ControlModifier);
            QCOMPARE(w->windowTitle(), QStringLiteral("Brindlewick v4.0 - [New Pedigree %1]").arg(n));
            QCOMPARE(w.modifiedState(), QStringLiteral("Not Modified"));
        }
        QCOMPARE(w.box("SireP1")->text(), QString());
        QCOMPARE(QApplication::focusWidget(), w.box("txtHeader"));
    }

    void newFromDamSideShowsSire()
    {
        WindowFixture w;
        w.widget<QTabBar>("tsSireDam")->setCurrentIndex(1);
        QVERIFY(w.widget<QWidget>("grpDam")->isVisible());
        // Starting a new pedigree from the Dam side returns to the Sire tab and puts focus in
        // SireP1.
        w.document().startNew();
        QCOMPARE(w.widget<QTabBar>("tsSireDam")->currentIndex(), 0);
        QVERIFY(w.widget<QWidget>("grpSire")->isVisible() && w.widget<QWidget>("grpSire")->isEnabled());
        QVERIFY(!w.widget<QWidget>("grpDam")->isVisible() && !w.widget<QWidget>("grpDam")->isEnabled());
        QCOMPARE(QApplication::focusWidget(), w.box("SireP1"));
        QCOMPARE(w.modifiedState(), QStringLiteral("Not Modified"));
    }

    void ctrlTabSwitchesSides()
    {
        WindowFixture w;
        // Text set on the hidden Dam side is kept and shown when the side appears.
        w.box("DamP1")->setText("Lady Brindle");  // hidden side keeps text
        w.typeInto("SireGGP3", "Max");
        w.key(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(w.widget<QTabBar>("tsSireDam")->currentIndex(), 1);
        QVERIFY(w.widget<QWidget>("grpDam")->isVisible() && !w.widget<QWidget>("grpSire")->isVisible());
        QCOMPARE(QApplication::focusWidget(), w.box("DamP1"));
        // The caret lands at the end of "Lady Brindle", which is 12 characters, with nothing
        // selected.
        QCOMPARE(w.box("DamP1")->cursorPosition(), 12);
        QVERIFY(!w.box("DamP1")->hasSelectedText());

        // Returning to Sire focuses SireP1, the side's first box, not SireGGP3 where the typing
        // happened.
        w.key(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(w.widget<QTabBar>("tsSireDam")->currentIndex(), 0);
        QCOMPARE(QApplication::focusWidget(), w.box("SireP1"));
        QCOMPARE(w.box("SireGGP3")->text(), QStringLiteral("Max"));
    }

    void clickingSelectedTabChangesNothing()
    {
        WindowFixture w;
        w.box("SireGGP2")->setFocus();
        QTabBar *tabs = w.widget<QTabBar>("tsSireDam");
        // Clicking the tab that is already current must not move focus out of SireGP2.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
        QCOMPARE(QApplication::focusWidget(), w.box("SireGGP2"));
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        QCOMPARE(tabs->currentIndex(), 1);
        QCOMPARE(QApplication::focusWidget(), w.box("DamP1"));
    }

    void generationModes_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<bool>("column4");
        QTest::addColumn<bool>("column5");
        QTest::addColumn<QRect>("notice");
        QTest::addColumn<QString>("text");
        // The three-generation notice spans x 352 to 558 and the four-generation one spans 458 to
        // 558. Both end at the same edge, and the narrower one starts one column step (106)
        // further right. Each text names the two other Ctrl shortcuts.
        QTest::newRow("three") << 3 << Qt::Key_3 << false << false << QRect(352, 5, 206, 456)
            << "This pedigree has three generations. Click the menu \"Generations\" and select a generation or press Ctrl + 4 or Ctrl + 5 if needed.";
        QTest::newRow("four") << 4 << Qt::Key_4 << true << false << QRect(458, 5, 100, 456)
            << "This pedigree has four generations. Click the menu \"Generations\" and select a generation or press Ctrl + 3 or Ctrl + 5 if needed.";
        QTest::newRow("five") << 5 << Qt::Key_5 << true << true << QRect() << QString();
    }
    void generationModes()
    {
        QFETCH(int, count);
        QFETCH(Qt::Key, key);
        QFETCH(bool, column4);
        QFETCH(bool, column5);
        QFETCH(QRect, notice);
        QFETCH(QString, text);
        WindowFixture w;
        w.box("txtHeader")->setText("Ch. Rex");
        // Text is placed in the fourth and fifth columns, including by typing into one, to show
        // that disabling a column keeps its text (checked after the switch).
        w.box("SireGGGP2")->setText("Four");
        w.box("DamGGGGP9")->setText("Five");
        w.typeInto("SireGGGGP9", "5");
        w.key(key, Qt::ControlModifier);

        QCOMPARE(w.generationCount(), count);
        QCOMPARE(w.action("mnuGenerationsThree")->isChecked(), count == 3);
        QCOMPARE(w.action("mnuGenerationsFour")->isChecked(), count == 4);
        QCOMPARE(w.action("mnuGenerationsFive")->isChecked(), count == 5);
        QCOMPARE(QApplication::focusWidget(), w.box("txtHeader"));
        // After the switch, focus goes to the header with the caret at 7, the length of "Ch. Rex",
        // and no selection.
        QCOMPARE(w.box("txtHeader")->cursorPosition(), 7);
        QVERIFY(!w.box("txtHeader")->hasSelectedText());
        for (const QString &side : {QStringLiteral("Sire"), QStringLiteral("Dam")}) {
            // enabled as far as the mode goes (the hidden side's group is disabled as a whole)
            QCOMPARE(w.box(side + "GGGP8")->isEnabledTo(w.box(side + "GGGP8")->parentWidget()), column4);
            QCOMPARE(w.box(side + "GGGGP1")->isEnabledTo(w.box(side + "GGGGP1")->parentWidget()), column5);
            QVERIFY(w.box(side + "GGP4")->isEnabledTo(w.box(side + "GGP4")->parentWidget()));
        }
        QCOMPARE(w.box("SireGGGP2")->text(), QStringLiteral("Four"));
        QCOMPARE(w.box("DamGGGGP9")->text(), QStringLiteral("Five"));
        // This is true even for the five row, where the count was already five, matching the
        // re-ticked Five in menuClickOwnsCheckMarks.
        QCOMPARE(w.document().settingsChanged(), true);
        QCOMPARE(w.widget<QWidget>("grpDisabled")->isVisible(), count != 5);
        if (count != 5) {
            QCOMPARE(w.widget<QWidget>("grpDisabled")->geometry(), notice);
            QCOMPARE(w.widget<QLabel>("lblDisabled")->text(), text);
            // the notice covers the same columns on the dam side
            w.key(Qt::Key_Tab, Qt::ControlModifier);
            QVERIFY(w.widget<QWidget>("grpDisabled")->isVisible());
        }
    }

    void menuClickOwnsCheckMarks()
    {
        WindowFixture w;
        // Triggering the ticked item leaves it ticked, and the triggers that follow leave only one
        // item ticked.
        w.action("mnuGenerationsFive")->trigger();  // already ticked: stays ticked
        QVERIFY(w.action("mnuGenerationsFive")->isChecked());
        QCOMPARE(w.document().settingsChanged(), true);
        w.action("mnuGenerationsThree")->trigger();
        w.action("mnuGenerationsFour")->trigger();
        QCOMPARE(w.generationCount(), 4);
        QVERIFY(!w.action("mnuGenerationsThree")->isChecked() && !w.action("mnuGenerationsFive")->isChecked());
        w.action("mnuGenerationsFive")->trigger();
        QVERIFY(!w.widget<QWidget>("grpDisabled")->isVisible());
        w.action("mnuGenerationsThree")->trigger();
        // Five hides the notice, so choosing three must lay it out again at the three-generation
        // rectangle.
        QCOMPARE(w.widget<QWidget>("grpDisabled")->geometry(), QRect(352, 5, 206, 456));  // set afresh after five
    }

    void guardedSwitchMovesNoFocus()
    {
        WindowFixture w;
        w.box("SireGP1")->setFocus();
        {
            // The guard lasts until the closing brace. While it is alive, a generation change
            // applies but moves no focus and is not counted as a settings change.
            const Document::LoadingGuard loading(w.document());
            w->chooseGenerations(4);
        }
        QCOMPARE(QApplication::focusWidget(), w.box("SireGP1"));
        QCOMPARE(w.document().settingsChanged(), false);
        QCOMPARE(w.generationCount(), 4);
    }

    void badCountIsReported()
    {
        WindowFixture w;
        w->chooseGenerations(4);
        MessageBox::reset();
        MessageBox::setNextAnswer(MessageBox::Ok);
        // Six is outside three to five. The error box is shown, and the count and the
        // four-generation notice edge at 458 stay as they were.
        w->chooseGenerations(6);
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().caption, QStringLiteral("Error: Changing Generations!"));
        QCOMPARE(MessageBox::shown().first().text,
                 QStringLiteral("There was an error while changing generations. Please try again!"));
        QCOMPARE(w.generationCount(), 4);
        QCOMPARE(w.widget<QWidget>("grpDisabled")->geometry().left(), 458);
    }

    void guardedChangesAreNotEdits()
    {
        WindowFixture w;
        {
            const Document::LoadingGuard loading(w.document());
            // Changes made under the guard count as loading, not editing, so the document stays
            // Not Modified.
            w.document().pedigree().setSlot("SireP1", "Max");
        }
        QCOMPARE(w.modifiedState(), QStringLiteral("Not Modified"));
        w.document().pedigree().setSlot("SireP1", "Rex");
        QCOMPARE(w.modifiedState(), QStringLiteral("Modified"));
        QCOMPARE(w.box("SireP1")->cursorPosition(), 0);  // a long name shows its beginning
        // clear() both empties the boxes and resets the modified state.
        w.document().clear();
        QCOMPARE(w.modifiedState(), QStringLiteral("Not Modified"));
        QCOMPARE(w.box("SireP1")->text(), QString());
    }

    void menuNamesAndHints()
    {
        WindowFixture w;
        for (const char *name : {"mnuFileSep1", "mnuFileSep2", "mnuFileSep3", "mnuEditSep1", "mnuEditSep2", "mnuToolsSep1"})
            QVERIFY2(w->findChild<QAction *>(name) && w->findChild<QAction *>(name)->isSeparator(), name);
        // The separator before Exit keeps its name although the print group came in above it.
        const QList<QAction *> file = w->findChild<QMenu *>(QStringLiteral("mnuFile"))->actions();
        // The action just before Exit and the one just before Export as HTML are looked up by
        // position in the File menu, so the separators' places are checked, not just their names.
        QCOMPARE(file.at(file.indexOf(w.action("mnuFileExit")) - 1)->objectName(), QStringLiteral("mnuFileSep2"));
        QCOMPARE(file.at(file.indexOf(w.action("mnuFileExportAsHTML")) - 1)->objectName(), QStringLiteral("mnuFileSep1"));
        QCOMPARE(w.action("mnuFileSaveAs")->shortcut(), QKeySequence("Ctrl+Alt+S"));
        QCOMPARE(w.action("mnuFileNew")->statusTip(), QStringLiteral("Starts a new pedigree."));
        QCOMPARE(w.action("mnuFileNew")->toolTip(), QStringLiteral("New"));
        // The switch-tabs action exists but is hidden from the menu.
        QVERIFY(!w.action("mnuEditSwitchTabs")->isVisible());
        QVERIFY(!w.action("mnuPreferencesUseFastExport")->isChecked());
        QVERIFY(w.action("mnuPreferencesUseFastExport")->isCheckable());
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
