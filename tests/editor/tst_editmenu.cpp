// The Edit menu: when its items are enabled, its six commands, and the
// shortcut keys that belong to the menu rather than to the focused box.
#include "WindowFixture.h"
#include "ui/MenuItems.h"

#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

// A null QString clears the clipboard, while any other string, even an empty one, is set as text;
// init passes a null string so each test starts with nothing to paste.
void setClipboard(const QString &text)
{
    if (text.isNull())
        QGuiApplication::clipboard()->clear();
    else
        QGuiApplication::clipboard()->setText(text);
}

QString clipboardText()
{
    return QGuiApplication::clipboard()->text();
}

// The items whose state this menu keeps, by name, those enabled now.
QStringList enabledItems(const WindowFixture &w)
{
    // The six Edit commands plus Insert Image, in a fixed order that the expected lists in the
    // tests must follow.
    const QList<QAction *> items = {w.action("mnuEditUndo"),   w.action("mnuEditCut"),       w.action("mnuEditCopy"),
                                    w.action("mnuEditPaste"),  w.action("mnuEditDelete"),    w.action("mnuEditSelectAll"),
                                    w.action("mnuToolsInsertImage")};
    QStringList names;
    for (QAction *item : items)
        if (item->isEnabled())
            names << item->objectName().remove(QStringLiteral("mnuEdit")).remove(QStringLiteral("mnuTools"));
    return names;
}

// Drops the menu down the way a user does, then lets it close again.
void openAndCloseMenu(QMenu *menu)
{
    // Showing the menu emits aboutToShow, which is the refresh the tests check; the menu must have
    // a parent widget to map from.
    menu->popup(menu->parentWidget()->mapToGlobal(QPoint(0, 0)));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    menu->close();
    // Waits until the close has taken effect, so the next step sees the menu gone.
    QTRY_VERIFY(!menu->isVisible());
}

// Drops the menu down and clicks the item with the mouse.
void chooseFromMenu(QMenu *menu, QAction *item)
{
    menu->popup(menu->parentWidget()->mapToGlobal(QPoint(0, 0)));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    const QRect where = menu->actionGeometry(item);
    // An invalid rectangle means the item is not in this menu, and the click would miss.
    QVERIFY(where.isValid());
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, where.center());
    QTRY_VERIFY(!menu->isVisible());
}

// Clicks into a box, as entering it with the mouse.
void clickInto(QLineEdit *box)
{
    // Clicking 3 pixels from the right edge puts the caret after the text instead of selecting
    // part of it.
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(box->width() - 3, box->height() / 2));
    QCOMPARE(QApplication::focusWidget(), box);
}

// Selects the last n characters from the keyboard (Shift+Left), caret at the end.
void selectLast(const WindowFixture &w, int n)
{
    // End first, so the selection always covers the text's end; with n at 0 there is no selection
    // and the caret stays at the end.
    w.key(Qt::Key_End);
    for (int i = 0; i < n; ++i)
        w.key(Qt::Key_Left, Qt::ShiftModifier);
}

}

class TestEditMenu : public QObject
{
    Q_OBJECT
private slots:
    void init() { setClipboard(QString()); }

    // The selection is not watched: Cut, Copy and Delete follow it only when the
    // menu drops down or an Edit key is pressed.
    void selectingChangesNoItemUntilRefresh_data()
    {
        QTest::addColumn<bool>("byMouse");
        QTest::addColumn<bool>("byKey");  // Ctrl+C instead of opening the menu
        QTest::newRow("keys select, menu opens") << false << false;
        QTest::newRow("mouse selects, menu opens") << true << false;
        QTest::newRow("keys select, Ctrl+C") << false << true;
        QTest::newRow("mouse selects, Ctrl+C") << true << true;
    }
    // Typing "Rex Rover" turns on only Undo and Select All. Selecting by either route leaves them
    // as they are, and only the refresh at the menu or at Ctrl+C adds Cut, Copy and Delete.
    void selectingChangesNoItemUntilRefresh()
    {
        QFETCH(bool, byMouse);
        QFETCH(bool, byKey);
        WindowFixture w;
        w.typeInto("SireP1", "Rex Rover");
        QLineEdit *box = w.box("SireP1");
        QCOMPARE(enabledItems(w), QStringList({"Undo", "SelectAll"}));

        if (byMouse) {
            const int y = box->height() / 2;
            // Dragging from the right end to x = 1 selects the whole name, as Shift+Home does.
            QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, QPoint(box->width() - 3, y));
            QTest::mouseMove(box, QPoint(1, y));
            QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, QPoint(1, y));
        } else {
            w.key(Qt::Key_Home, Qt::ShiftModifier);
        }
        QCOMPARE(box->selectedText(), QStringLiteral("Rex Rover"));
        QCOMPARE(enabledItems(w), QStringList({"Undo", "SelectAll"}));

        if (byKey) {
            w.key(Qt::Key_C, Qt::ControlModifier);
            QCOMPARE(clipboardText(), QStringLiteral("Rex Rover"));
        } else {
            // Opening the menu copies nothing, so the clipboard stays as init left it.
            openAndCloseMenu(w.widget<QMenu>("mnuEdit"));
            QCOMPARE(clipboardText(), QString());
        }
        QCOMPARE(enabledItems(w), QStringList({"Undo", "Cut", "Copy", "Delete", "SelectAll"}));
        QCOMPARE(box->text(), QStringLiteral("Rex Rover"));
    }

    // Text copied elsewhere shows up in Paste's state at the next refresh.
    void pasteFollowsTheClipboard()
    {
        WindowFixture w;
        w.typeInto("SireP1", "Rex");
        QVERIFY(!w.action("mnuEditPaste")->isEnabled());
        setClipboard(QStringLiteral("Max"));
        QVERIFY(!w.action("mnuEditPaste")->isEnabled());
        openAndCloseMenu(w.widget<QMenu>("mnuEdit"));
        QVERIFY(w.action("mnuEditPaste")->isEnabled());

        setClipboard(QString());
        // With an empty clipboard, the refresh run by the key disables Paste and the key then
        // pastes nothing; 688 gives "RexMax", not a double paste.
        w.key(Qt::Key_V, Qt::ControlModifier);  // refreshed first, then swallowed
        QVERIFY(!w.action("mnuEditPaste")->isEnabled());
        setClipboard(QStringLiteral("Max"));
        w.key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w.box("SireP1")->text(), QStringLiteral("RexMax"));
    }

    void pasteOverSelection_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<int>("selectionLength");  // of the text's end
        QTest::addColumn<int>("answer");           // -1: no question expected
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");

        for (const bool byKey : {false, true}) {
            const char *how = byKey ? "Ctrl+V" : "menu";
            // "Rover" is selected in "Rex Rover". Yes replaces it, giving "Rex Max" with caret 4 +
            // 3 = 7. No keeps the text, drops the selection and pastes at the end, giving caret 9
            // + 3 = 12, the same as with no selection.
            QTest::addRow("%s, selection, Yes", how) << byKey << 5 << int(MessageBox::Yes) << "Rex Max" << 7;
            QTest::addRow("%s, selection, No", how) << byKey << 5 << int(MessageBox::No) << "Rex RoverMax" << 12;
            QTest::addRow("%s, no selection", how) << byKey << 0 << -1 << "Rex RoverMax" << 12;
        }
    }
    void pasteOverSelection()
    {
        QFETCH(bool, byKey);
        QFETCH(int, selectionLength);
        QFETCH(int, answer);
        QFETCH(QString, text);
        QFETCH(int, caret);

        WindowFixture w;
        setClipboard(QStringLiteral("Max"));
        w.typeInto("SireGP1", "Rex Rover");
        selectLast(w, selectionLength);
        // The answer is queued only for rows that expect the question; -1 queues none.
        if (answer >= 0)
            MessageBox::setNextAnswer(MessageBox::Answer(answer));

        if (byKey)
            w.key(Qt::Key_V, Qt::ControlModifier);
        else
            chooseFromMenu(w.widget<QMenu>("mnuEdit"), w.action("mnuEditPaste"));

        QLineEdit *box = w.box("SireGP1");
        QCOMPARE(box->text(), text);
        QCOMPARE(box->cursorPosition(), caret);
        QVERIFY(!box->hasSelectedText());
        if (answer < 0) {
            QVERIFY(MessageBox::shown().isEmpty());
        } else {
            QCOMPARE(MessageBox::shown().size(), 1);
            QCOMPARE(MessageBox::shown().constFirst().text, QStringLiteral("Paste over the current selection?"));
            QCOMPARE(MessageBox::shown().constFirst().caption, QStringLiteral("Warning: Paste over selection?"));
            QCOMPARE(MessageBox::shown().constFirst().kind, MessageBox::Question);
        }
        // Pasted text is an ordinary edit.
        QCOMPARE(w.modifiedState(), QStringLiteral("Modified"));
        QVERIFY(box->isUndoAvailable());
    }

    // A paste the box corrects (each line break and tab to a space, other
    // control characters dropped, every letter kept) into the middle of a
    // name leaves the caret right after the pasted text, where the next key
    // press lands.
    void correctedPasteKeepsTheCaret_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");

        // The caret is after "Rex" at 3. "x\r\ny" arrives as "x y", putting the caret at 6, and
        // the typed z at 6 gives caret 7. The 13-unit Polish text gives 16 + 1 = 17, and "a", the
        // two-unit emoji and "b" give 7 + 1 = 8.
        QTest::newRow("CR LF") << "x\r\ny" << "Rexx yzMax" << 7;
        QTest::newRow("Polish lines") << QStringLiteral("\u0141ucja\r\n\u015anie\u017cka")
                                      << QStringLiteral("Rex\u0141ucja \u015anie\u017ckazMax") << 17;
        QTest::newRow("emoji kept whole") << QStringLiteral("a\U0001F415b") << QStringLiteral("Rexa\U0001F415bzMax") << 8;
        QTest::newRow("tab and control character") << QStringLiteral("x\t\x01y") << "Rexx yzMax" << 7;
    }
    void correctedPasteKeepsTheCaret()
    {
        QFETCH(QString, clipboard);
        QFETCH(QString, text);
        QFETCH(int, caret);

        WindowFixture w;
        setClipboard(clipboard);
        w.typeInto("SireP1", "RexMax");
        for (int i = 0; i < 3; ++i)
            w.key(Qt::Key_Left);
        w.key(Qt::Key_V, Qt::ControlModifier);
        // The typed z shows where the caret stood after the paste; a caret moved elsewhere would
        // put the z in the wrong place.
        w.key(Qt::Key_Z);

        QLineEdit *box = w.box("SireP1");
        QCOMPARE(box->text(), text);
        QCOMPARE(box->cursorPosition(), caret);
    }

    // At start the focus lands in the empty header: only what can act there is on.
    void startState_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QStringList>("enabled");
        // Paste follows the clipboard even at start, and Insert Image is on because the focus is
        // in the header.
        QTest::newRow("clipboard empty") << QString() << QStringList({"InsertImage"});
        QTest::newRow("clipboard holds text") << "Max" << QStringList({"Paste", "InsertImage"});
    }
    void startState()
    {
        QFETCH(QString, clipboard);
        QFETCH(QStringList, enabled);
        setClipboard(clipboard);
        WindowFixture w;
        QCOMPARE(QApplication::focusWidget(), w.box("txtHeader"));
        QCOMPARE(enabledItems(w), enabled);
    }

    // Insert Image is refreshed on entering a box: on only in the header.
    void insertImageFollowsTheEnteredBox()
    {
        WindowFixture w;
        QVERIFY(w.action("mnuToolsInsertImage")->isEnabled());
        clickInto(w.box("SireGGP3"));
        QVERIFY(!w.action("mnuToolsInsertImage")->isEnabled());
        clickInto(w.box("txtHeader"));
        QVERIFY(w.action("mnuToolsInsertImage")->isEnabled());
        w.key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.box("SireP1"));
        QVERIFY(!w.action("mnuToolsInsertImage")->isEnabled());
        // A menu closing gives the focus back to the same box: nothing is entered.
        w.action("mnuToolsInsertImage")->setEnabled(true);
        openAndCloseMenu(w.widget<QMenu>("mnuTools"));
        QVERIFY(w.action("mnuToolsInsertImage")->isEnabled());
    }

    void selectAllAndUndoFollowTheBox()
    {
        WindowFixture w;
        w.typeInto("SireP1", "Rex");
        QVERIFY(w.action("mnuEditUndo")->isEnabled());
        QVERIFY(w.action("mnuEditSelectAll")->isEnabled());

        // SireGP2 is empty, so there is nothing to select or undo there; the states follow the
        // entered box, not the box left.
        clickInto(w.box("SireGP2"));
        QVERIFY(!w.action("mnuEditSelectAll")->isEnabled());
        QVERIFY(!w.action("mnuEditUndo")->isEnabled());
        w.key(Qt::Key_A, Qt::ControlModifier);  // disabled: swallowed, no "a" typed either
        QCOMPARE(w.box("SireGP2")->text(), QString());

        // Typing "m" makes the box non-empty and undoable. Backspace empties it again and turns
        // Select All off, while Undo is left unchecked.
        w.key(Qt::Key_M);
        QVERIFY(w.action("mnuEditSelectAll")->isEnabled());
        QVERIFY(w.action("mnuEditUndo")->isEnabled());
        w.key(Qt::Key_Backspace);
        QCOMPARE(w.box("SireGP2")->text(), QString());
        QVERIFY(!w.action("mnuEditSelectAll")->isEnabled());

        w.key(Qt::Key_M);
        w.key(Qt::Key_A);
        // Now enabled, Ctrl+A selects the box's whole "ma".
        w.key(Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(w.box("SireGP2")->selectedText(), QStringLiteral("ma"));
    }

    // Delete replaces the selection with nothing in a way the box cannot undo;
    // Cut stays undoable.
    void undoAfterDeleteAndCut_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<bool>("undoable");
        QTest::newRow("Del key") << "Delete" << true << false;
        QTest::newRow("Delete from the menu") << "Delete" << false << false;
        QTest::newRow("Ctrl+X") << "Cut" << true << true;
        QTest::newRow("Cut from the menu") << "Cut" << false << true;
    }
    void undoAfterDeleteAndCut()
    {
        QFETCH(QString, command);
        QFETCH(bool, byKey);
        QFETCH(bool, undoable);

        WindowFixture w;
        w.typeInto("SireP1", "Rex Rover");
        // Each row selects "Rover", so each leaves "Rex " with the caret at 4; only Cut puts
        // "Rover" on the clipboard, which init emptied.
        selectLast(w, 5);
        QAction *item = command == QLatin1String("Cut") ? w.action("mnuEditCut") : w.action("mnuEditDelete");
        if (byKey)
            w.key(command == QLatin1String("Cut") ? Qt::Key_X : Qt::Key_Delete,
                  command == QLatin1String("Cut") ? Qt::ControlModifier : Qt::NoModifier);
        else
            chooseFromMenu(w.widget<QMenu>("mnuEdit"), item);
        QLineEdit *box = w.box("SireP1");
        QCOMPARE(box->text(), QStringLiteral("Rex "));
        QCOMPARE(box->cursorPosition(), 4);
        QCOMPARE(clipboardText(), undoable ? QStringLiteral("Rover") : QString());
        QCOMPARE(w.action("mnuEditUndo")->isEnabled(), undoable);

        // Ctrl+Z restores "Rover" only after Cut; after Delete there is nothing for the box to
        // undo.
        w.key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(box->text(), undoable ? QStringLiteral("Rex Rover") : QStringLiteral("Rex "));
    }

    void delWithoutSelectionDeletesNothing()
    {
        WindowFixture w;
        w.typeInto("SireP1", "Rex");
        w.key(Qt::Key_Home);
        // With no selection, Del removes nothing, unlike a plain QLineEdit, which removes the
        // character after the caret.
        w.key(Qt::Key_Delete);
        QLineEdit *box = w.box("SireP1");
        QCOMPARE(box->text(), QStringLiteral("Rex"));
        QVERIFY(!w.action("mnuEditDelete")->isEnabled());

        w.key(Qt::Key_Right, Qt::ShiftModifier);
        // Shift+Right selects the "R", so Del now removes exactly it and leaves the caret at 0.
        w.key(Qt::Key_Delete);
        QCOMPARE(box->text(), QStringLiteral("ex"));
        QCOMPARE(box->cursorPosition(), 0);
    }

    void copyKeepsTheText()
    {
        WindowFixture w;
        w.typeInto("txtHeader", "Brindle Kennels");
        selectLast(w, 7);
        // Cleared first, so any change made by Copy would show in the state checked below.
        w.document().setModified(false);
        w.key(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboardText(), QStringLiteral("Kennels"));
        QCOMPARE(w.box("txtHeader")->text(), QStringLiteral("Brindle Kennels"));
        QCOMPARE(w.modifiedState(), QStringLiteral("Not Modified"));
    }

    // With the focus outside the boxes (the side tabs) only Paste is refreshed,
    // the other items keep their states and the commands do nothing.
    void onlyPasteWithoutABox_data()
    {
        QTest::addColumn<QString>("moment");
        QTest::newRow("Edit menu drops down") << "menu";
        QTest::newRow("Edit key") << "key";
        QTest::newRow("a box's text changes") << "change";
        QTest::newRow("window activated") << "activate";
    }
    void onlyPasteWithoutABox()
    {
        QFETCH(QString, moment);
        WindowFixture w;
        w.typeInto("SireP1", "Rex");
        w.widget<QTabBar>("tsSireDam")->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), w.widget<QTabBar>("tsSireDam"));
        QVERIFY(!qobject_cast<QLineEdit *>(w->focusWidget()));
        // Every item is forced on and the clipboard emptied, so the one item a refresh changes,
        // Paste, is the only one missing from the expected list.
        for (QAction *item : w.widget<QMenu>("mnuEdit")->actions())
            item->setEnabled(true);
        w.action("mnuToolsInsertImage")->setEnabled(true);
        setClipboard(QString());

        if (moment == QLatin1String("menu")) {
            openAndCloseMenu(w.widget<QMenu>("mnuEdit"));
        } else if (moment == QLatin1String("key")) {
            // Ctrl+A and Del run with no box focused; SireP1's text and its lack of selection,
            // checked at the end, show that they did nothing.
            w.key(Qt::Key_A, Qt::ControlModifier);
            w.key(Qt::Key_Delete);
        } else if (moment == QLatin1String("change")) {
            // A text change in a box that does not have the focus still runs the refresh.
            w.box("DamP1")->setText(QStringLiteral("Bella"));
        } else {
            // Another window of the program takes activation and hands it back, which runs the
            // window's refresh.
            QWidget other;
            other.show();
            QApplication::setActiveWindow(&other);
            QApplication::setActiveWindow(w.window);
            QTRY_VERIFY(w->isActiveWindow());
        }
        QCOMPARE(enabledItems(w), QStringList({"Undo", "Cut", "Copy", "Delete", "SelectAll", "InsertImage"}));
        QCOMPARE(w.box("SireP1")->text(), QStringLiteral("Rex"));
        QVERIFY(!w.box("SireP1")->hasSelectedText());
    }

    // The window's refresh runs when it becomes the active one among the
    // program's own windows, not when the user comes back from another program.
    void activationRefresh()
    {
        WindowFixture w;
        clickInto(w.box("txtHeader"));
        QVERIFY(!w.action("mnuEditPaste")->isEnabled());
        setClipboard(QStringLiteral("Max"));

        // Away to another program and back.
        emit qApp->applicationStateChanged(Qt::ApplicationInactive);
        QWidget elsewhere;
        elsewhere.show();
        QApplication::setActiveWindow(&elsewhere);
        emit qApp->applicationStateChanged(Qt::ApplicationActive);
        QApplication::setActiveWindow(w.window);
        QTRY_VERIFY(w->isActiveWindow());
        QCOMPARE(QApplication::focusWidget(), w.box("txtHeader"));
        QVERIFY(!w.action("mnuEditPaste")->isEnabled());

        // One of our own boxes closing.
        QWidget box;
        // A window of the program's own closing and giving the activation back runs the refresh,
        // so Paste turns on.
        box.show();
        QApplication::setActiveWindow(&box);
        box.close();
        QApplication::setActiveWindow(w.window);
        QTRY_VERIFY(w->isActiveWindow());
        QVERIFY(w.action("mnuEditPaste")->isEnabled());
    }

    // Keys of menu items never reach the focused box's own handling, whether
    // the item acts or is disabled; the handlers of the menus above run first.
    void menuOwnsItsKeys_data()
    {
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::addColumn<bool>("enabled");
        // Eight shortcuts, each tried with the item on and off, give 16 rows; Ctrl+Tab and Ctrl+H
        // are among the keys the box must not see.
        const QKeySequence keys[] = {QKeySequence(Qt::Key_Delete),           QKeySequence(Qt::CTRL | Qt::Key_A),
                                     QKeySequence(Qt::CTRL | Qt::Key_C),     QKeySequence(Qt::CTRL | Qt::Key_H),
                                     QKeySequence(Qt::CTRL | Qt::Key_V),     QKeySequence(Qt::CTRL | Qt::Key_X),
                                     QKeySequence(Qt::CTRL | Qt::Key_Z),     QKeySequence(Qt::CTRL | Qt::Key_Tab)};
        for (const QKeySequence &key : keys) {
            QTest::addRow("%s, enabled", qPrintable(key.toString())) << key << true;
            QTest::addRow("%s, disabled", qPrintable(key.toString())) << key << false;
        }
    }
    void menuOwnsItsKeys()
    {
        QFETCH(QKeySequence, shortcut);
        QFETCH(bool, enabled);

        // A bare window with two boxes and a menu, so only MenuItems stands between the key and
        // the box.
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *edit = new QLineEdit(&window);
        auto *next = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(next);
        QMenu menu(&window);
        QAction *item = menu.addAction(QStringLiteral("Item"));
        item->setShortcut(shortcut);
        item->setEnabled(enabled);
        QStringList calls;
        // Parented to the window, which deletes it. Its handler for the item's key records "menu"
        // and must run before the item's own click handler.
        auto *dispatch = new MenuItems::ShortcutDispatch(&window);
        dispatch->add(item, [&] { calls << QStringLiteral("menu"); });
        MenuItems::onClick(item, [&] { calls << QStringLiteral("item"); });

        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("Rex Rover"));
        // Selects "Ro" of "Rex Rover". Any key that reached the box would change the text, this
        // selection, the clipboard's "Max" or the focus, or would use up the undo.
        edit->setSelection(4, 2);
        setClipboard(QStringLiteral("Max"));

        // Each sequence here has one key, so its first combination is the whole shortcut.
        const QKeyCombination combination = shortcut[0];
        QTest::keyClick(edit, combination.key(), combination.keyboardModifiers());

        // A disabled item still swallows the key: the menu handler runs, but the item's does not.
        QCOMPARE(calls, enabled ? QStringList({"menu", "item"}) : QStringList({"menu"}));
        QCOMPARE(edit->text(), QStringLiteral("Rex Rover"));
        QCOMPARE(edit->selectedText(), QStringLiteral("Ro"));
        QCOMPARE(clipboardText(), QStringLiteral("Max"));
        QCOMPARE(QApplication::focusWidget(), edit);
        QVERIFY(edit->isUndoAvailable());
    }

    // Keys that are no menu item's go to the box as usual.
    void otherKeysReachTheBox()
    {
        WindowFixture w;
        w.typeInto("SireP1", "Rex");
        w.key(Qt::Key_Home);
        w.key(Qt::Key_Right, Qt::ShiftModifier);
        // Backspace is no menu item's key, so the box itself deletes the selected "R".
        w.key(Qt::Key_Backspace);
        QCOMPARE(w.box("SireP1")->text(), QStringLiteral("ex"));
        // Plain Tab is not a menu key and moves the focus on to SireGP1, unlike Ctrl+Tab above.
        w.key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.box("SireGP1"));
    }
};

QTEST_MAIN(TestEditMenu)
#include "tst_editmenu.moc"
