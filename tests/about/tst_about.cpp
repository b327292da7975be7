// Status-bar hints, the Help command and the About box.
#include "WindowFixture.h"
#include "about/AboutDialog.h"
#include "platform/Product.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>
#include <functional>

// Each test builds its own WindowFixture, so one test's window, moves and answers never reach the
// next; init and cleanup run around every test function and every data row.
class TestAbout : public QObject
{
    Q_OBJECT

    static QString panel1(const WindowFixture &w) { return w.panel(1)->text(); }

    // Runs `whileShown` once the About box is up (it must end the box's modal
    // showing), then waits for the command to return. A watchdog closes a box
    // that stays open, so that a broken close fails the test instead of hanging.
    static void whileAboutShown(WindowFixture &w, Qt::Key key, const std::function<void()> &whileShown)
    {
        // The offscreen platform has no window manager to move the focus
        // between the windows; do what it would do.
        QTimer::singleShot(0, &w.program->about(), [&] {
            // The single-shot timer can only fire inside the modal event loop that F2 starts,
            // because w.key below does not return until the box's showing ends. The focus is moved
            // to the box first, so whileShown sees the box as the user would.
            QApplication::setActiveWindow(&w.program->about());
            (void)QTest::qWaitForWindowActive(&w.program->about());
            whileShown();
        });
        // A stack timer: it stops when this function returns, so a box closed in time never sees a
        // late reject.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, &w.program->about(), &QDialog::reject);
        // After 5 seconds the watchdog rejects the box. That ends the modal loop, so w.key returns
        // instead of hanging.
        watchdog.start(5000);
        // F2 opens the About box as a modal dialog, and this call blocks until it closes.
        w.key(key);
        // A watchdog that is no longer active has fired, so whileShown did not close the box
        // itself. The QVERIFY then returns early and skips giving the focus back.
        QVERIFY2(watchdog.isActive(), "the About box did not close");
        QVERIFY(!w.program->about().isVisible());
        // The offscreen platform does not give the focus back to the main window when the box
        // closes, so it is handed back here.
        QApplication::setActiveWindow(w.window);
        (void)QTest::qWaitForWindowActive(w.window);
    }

private slots:
    // Each test starts with DesktopOpener recording the URLs it is asked to open and answering as
    // if the browser was reached. websiteButton replaces this with its own answer.
    void init()
    {
        DesktopOpener::record(true);
    }
    void cleanup()
    {
        // The message box log and any unused queued answer, such as the Ok that helpCommand queues
        // for a page that opens, are cleared before the next test.
        DesktopOpener::stopRecording();
        MessageBox::reset();
    }

    void highlightedMenuItemShowsItsLongHint()
    {
        WindowFixture w;
        QMenuBar *bar = w.widget<QMenuBar>("mnuMain");
        // Clicks the File menu's title in the menu bar, at the centre of its action's rectangle,
        // so the menu opens as a user opens it.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(w.widget<QMenu>("mnuFile")->menuAction()).center());
        QMenu *menu = w.widget<QMenu>("mnuFile");
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QTest::mouseMove(menu, menu->actionGeometry(w.action("mnuFileNew")).center());
        // Hints arrive through event handling, so QTRY_COMPARE polls. The panel shows only the
        // long part of the hint, as hintParts checks.
        QTRY_COMPARE(panel1(w), QStringLiteral("Starts a new pedigree."));

        QTest::mouseMove(menu, menu->actionGeometry(w.action("mnuFileOpen")).center());
        QTRY_COMPARE(panel1(w), QStringLiteral("Opens a previously saved pedigree."));

        // Closing the menu must clear the hint, not leave the last item's hint showing.
        menu->close();
        QTRY_COMPARE(panel1(w), QString());
    }

    void restingOnTheTabStripShowsItsHint()
    {
        WindowFixture w;
        QTabBar *tabs = w.widget<QTabBar>("tsSireDam");
        // The pointer first goes onto a box, so the move onto the tab strip is a real change of
        // widget and not a move to where the pointer already is.
        QTest::mouseMove(w.box("SireP1"));
        QTest::mouseMove(tabs, tabs->rect().center());
        QTRY_COMPARE(panel1(w), QStringLiteral("Ctrl + Tab will also change the active tab."));

        // A box carries no hint: moving onto it empties the panel.
        QTest::mouseMove(w.box("SireP1"));
        QTRY_COMPARE(panel1(w), QString());
    }

    // The panel shows what follows the first '|' of a hint, or the whole hint when there is no
    // bar. For "A|b|c" the split falls after "A", which leaves "b|c".
    void hintParts_data()
    {
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("shown");
        QTest::newRow("short and long") << "New|Starts a new pedigree." << "Starts a new pedigree.";
        QTest::newRow("no bar") << "Ctrl + Tab will also change the active tab."
                                << "Ctrl + Tab will also change the active tab.";
        QTest::newRow("second bar belongs to the long part") << "A|b|c" << "b|c";
        QTest::newRow("empty") << "" << "";
    }
    void hintParts()
    {
        QFETCH(QString, hint);
        QFETCH(QString, shown);
        WindowFixture w;
        // A panel text set beforehand shows that announceHint replaces it, even with an empty
        // hint.
        w.panel(1)->setText(QStringLiteral("old"));
        w->announceHint(hint);
        QCOMPARE(panel1(w), shown);
    }

    // The three rows are: the page opens with no box; the folder exists without index.html, giving
    // the file error; and no folder at all, giving the directory error. The texts are compared
    // exactly as the program shows them.
    void helpCommand_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::addColumn<bool>("page");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("caption");
        QTest::newRow("page present") << true << true << QString() << QString();
        QTest::newRow("page missing")
            << true << false
            << "The help file \"index.html\" was not found in the applications help directory."
            << "Error: Help File Not Found!";
        QTest::newRow("folder missing")
            << false << false << "The \"help\" directory was not found in the application directory."
            << "Error: Help Directory Not Found!";
    }
    void helpCommand()
    {
        QFETCH(bool, folder);
        QFETCH(bool, page);
        QFETCH(QString, text);
        QFETCH(QString, caption);
        // A temporary program folder, so the result does not depend on what is installed next to
        // the test.
        QTemporaryDir programDir;
        QVERIFY(programDir.isValid());
        const QString helpDir = programDir.filePath(QStringLiteral("help"));
        if (folder)
            QVERIFY(QDir().mkpath(helpDir));
        if (page) {
            // The page is left empty, because only its existence is checked.
            QFile file(helpDir + QStringLiteral("/index.html"));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }

        WindowFixture w;
        // The help command looks for its page at this path and not in the real program folder.
        w.program->commands().help().setHelpPagePath(helpDir + QStringLiteral("/index.html"));
        // Queued for the error box of the missing cases. When the page opens, the answer stays
        // unused and cleanup clears it.
        MessageBox::setNextAnswer(MessageBox::Ok);
        w.key(Qt::Key_F1);

        if (page) {
            // Exactly one open request is made, for the local-file URL of the help page, and no
            // box is shown.
            QCOMPARE(DesktopOpener::opened(), QList<QUrl>{QUrl::fromLocalFile(w.program->commands().help().helpPagePath())});
            QVERIFY(MessageBox::shown().isEmpty());
        } else {
            QVERIFY(DesktopOpener::opened().isEmpty());
            QCOMPARE(MessageBox::shown().size(), 1);
            QCOMPARE(MessageBox::shown().first().text, text);
            QCOMPARE(MessageBox::shown().first().caption, caption);
            QCOMPARE(MessageBox::shown().first().kind, MessageBox::Error);
        }
    }

    // Each imaged menu item shows its own 16x16 picture from the resources.
    void menuImages()
    {
        WindowFixture w;
        QSet<QByteArray> pictures;
        int imaged = 0;
        for (QAction *item : w->findChildren<QAction *>()) {
            if (item->icon().isNull())
                continue;
            ++imaged;
            const QImage image = item->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
            QCOMPARE(image.size(), QSize(16, 16));
            // The scan stops at the first pixel with zero alpha. One such pixel is enough to show
            // that the picture has a transparent background.
            bool seeThrough = false;  // drawn on a transparent background
            for (int y = 0; y < 16 && !seeThrough; ++y)
                for (int x = 0; x < 16 && !seeThrough; ++x)
                    seeThrough = qAlpha(image.pixel(x, y)) == 0;
            QVERIFY2(seeThrough, qPrintable(item->objectName()));
            // The raw ARGB32 bytes serve as the picture's key. Two items with identical pictures
            // give one key, so the set ends up smaller than the count.
            pictures.insert(QByteArray(reinterpret_cast<const char *>(image.constBits()), int(image.sizeInBytes())));
        }
        // At least 16 menu items must carry a picture, so that an empty menu cannot pass.
        QVERIFY(imaged >= 16);
        QCOMPARE(pictures.size(), imaged);  // no two items share a picture
        QCOMPARE(w->windowIcon().pixmap(64, 64).size(), QSize(64, 64));
    }

    // Menu pictures are named for the item that shows them: every picture
    // belongs to an item of that objectName and is what the item shows, and
    // every imaged item shows the picture of its own name.
    void menuImagesNamedForItems()
    {
        WindowFixture w;
        // Both sides are converted to premultiplied ARGB32. Pictures that differ only in storage
        // format, or in the colour hidden under fully transparent pixels, then compare equal.
        const auto premultiplied = [](const QImage &image) { return image.convertToFormat(QImage::Format_ARGB32_Premultiplied); };
        const QStringList files = QDir(QStringLiteral(":/menu")).entryList(QDir::Files);
        QVERIFY(!files.isEmpty());
        for (const QString &file : files) {
            QVERIFY2(file.endsWith(QLatin1String(".png")), qPrintable(file));
            // A resource "abc.png" must belong to the action whose objectName is "abc".
            const QString name = file.chopped(4);
            auto *item = w->findChild<QAction *>(name);
            QVERIFY2(item, qPrintable(file));
            QVERIFY2(!item->icon().isNull(), qPrintable(name));
            QCOMPARE(premultiplied(item->icon().pixmap(16, 16).toImage()), premultiplied(QImage(QStringLiteral(":/menu/") + file)));
        }
        // The reverse direction: every action with a picture must have a resource of its own name.
        for (QAction *item : w->findChildren<QAction *>())
            if (!item->icon().isNull())
                QVERIFY2(files.contains(item->objectName() + QStringLiteral(".png")), qPrintable(item->objectName()));
    }

    void aboutBoxDesign()
    {
        WindowFixture w;
        AboutDialog &about = w.program->about();
        QCOMPARE(about.windowTitle(), QStringLiteral("Brindlewick"));
        QCOMPARE(about.size(), QSize(450, 407));
        // Equal minimum and maximum sizes keep the box at 450 × 407 and leave it unresizable.
        QCOMPARE(about.minimumSize(), about.maximumSize());
        QVERIFY(about.windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(about.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

        // Each geometry is relative to the control's parent. The two bevels share the height: 369
        // + 38 = 407.
        const struct {
            QWidget *control;
            QRect bounds;
        } table[] = {
            {named<QFrame>(&about, "AboutBevel"), {0, 0, 450, 369}},        {named<QFrame>(&about, "ButtonBevel"), {0, 369, 450, 38}},
            {named<QLabel>(&about, "lblIconBack"), {12, 12, 56, 56}},       {named<QLabel>(&about, "imgProgramIcon"), {8, 8, 64, 64}},
            {named<QLabel>(&about, "lblProductName"), {78, 8, 182, 13}},    {named<QLabel>(&about, "lblVersion"), {78, 27, 201, 13}},
            {named<QLabel>(&about, "lblLicense"), {78, 46, 164, 13}},       {named<QTextEdit>(&about, "memThanks"), {8, 78, 434, 285}},
            {named<QPushButton>(&about, "cmdWebsite"), {8, 375, 100, 25}},       {named<QPushButton>(&about, "cmdClose"), {367, 375, 75, 25}},
        };
        for (const auto &row : table)
            QCOMPARE(row.control->geometry(), row.bounds);

        QCOMPARE(named<QLabel>(&about, "lblProductName")->text(), QStringLiteral("Brindlewick"));
        QCOMPARE(named<QLabel>(&about, "lblVersion")->text(), QStringLiteral("v4.0 build 134 by Orlemar"));
        QCOMPARE(named<QLabel>(&about, "lblLicense")->text(), QString());
        QCOMPARE(named<QLabel>(&about, "imgProgramIcon")->pixmap().size(), QSize(64, 64));
        QVERIFY(named<QLabel>(&about, "imgProgramIcon")->pixmap().hasAlphaChannel());

        // Close, then Open Website; the thanks text is no tab stop.
        QCOMPARE(named<QPushButton>(&about, "cmdClose")->nextInFocusChain(), named<QPushButton>(&about, "cmdWebsite"));
        QVERIFY(!(named<QTextEdit>(&about, "memThanks")->focusPolicy() & Qt::TabFocus));
        QVERIFY(named<QTextEdit>(&about, "memThanks")->isReadOnly());
        QCOMPARE(named<QTextEdit>(&about, "memThanks")->frameWidth(), 0);  // no border around the thanks
    }

    // There are 20 lines in all. The first ten are fixed, and the lines about people are checked
    // only for their shape, never for names.
    void thanksText()
    {
        WindowFixture w;
        AboutDialog &about = w.program->about();
        const QStringList lines = named<QTextEdit>(&about, "memThanks")->toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 20);
        const QStringList fixed = {QString(), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "),
                                   QString(), QString(),
                                   QStringLiteral("Thanks to the following people for all their help!"), QString(),
                                   QStringLiteral("Gave Suggestions/Feedback/Beta Testing"), QString(50, u'-')};
        QCOMPARE(lines.mid(0, 10), fixed);
        QVERIFY(lines[10].contains(QStringLiteral(" - ")));
        QVERIFY(QUrl(lines[11]).isValid() && lines[11].startsWith(QStringLiteral("https://")));
        QCOMPARE(lines[12], QString());
        QCOMPARE(lines[13], QStringLiteral("Gave GUI Input/Feedback/Beta Testing"));
        QCOMPARE(lines[14], QString(50, u'-'));
        // A line such as "name (part) - role" matches: a space, then something in brackets, then "
        // - ", then more text.
        QVERIFY(QRegularExpression(QStringLiteral("^.+ \\(.+\\) - .+$")).match(lines[15]).hasMatch());
        QVERIFY(lines[16].startsWith(QStringLiteral("https://")));
        QCOMPARE(lines[17], QString());
        QCOMPARE(lines[18], QStringLiteral("Donations to the author will be appreciated if you find this "
                                           "program useful, although "));
        QCOMPARE(lines[19], QStringLiteral("it is not required to use the program."));

        // Every paragraph of the thanks must be centred, not only the first one.
        for (QTextBlock block = named<QTextEdit>(&about, "memThanks")->document()->begin(); block.isValid(); block = block.next())
            QCOMPARE(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    }

    // Some of these window positions lie partly off screen. The box must still be centred on the
    // window there, with no pull back onto the screen.
    void aboutBoxIsCentredAndClosed_data()
    {
        QTest::addColumn<QPoint>("mainAt");
        QTest::addColumn<QString>("closeBy");
        QTest::newRow("on screen, Close clicked") << QPoint(100, 40) << "click";
        QTest::newRow("off the left and top, Enter") << QPoint(-301, -157) << "enter";
        QTest::newRow("off the right and bottom, Alt+C") << QPoint(500, 450) << "alt+c";
        QTest::newRow("far off the left, window close button") << QPoint(-555, 33) << "title bar";
    }
    void aboutBoxIsCentredAndClosed()
    {
        QFETCH(QPoint, mainAt);
        QFETCH(QString, closeBy);
        WindowFixture w;
        AboutDialog &about = w.program->about();
        w->move(mainAt);
        // The move is applied asynchronously, so this polls until the frame is where it was asked
        // to be.
        QTRY_COMPARE(w->frameGeometry().topLeft(), mainAt);

        QRect shownAt, main;
        QWidget *focused = nullptr;
        whileAboutShown(w, Qt::Key_F2, [&] {
            shownAt = about.frameGeometry();
            main = w->frameGeometry();
            // The focus is read while the box is up. Close is expected to hold it, which is what
            // Enter and Alt+C are then sent to.
            focused = QApplication::focusWidget();
            if (closeBy == QLatin1String("click"))
                QTest::mouseClick(named<QPushButton>(&about, "cmdClose"), Qt::LeftButton);
            else if (closeBy == QLatin1String("enter"))
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            else if (closeBy == QLatin1String("alt+c"))
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
            else
                about.windowHandle()->close();  // what the window's close button asks for
        });

        QCOMPARE(main.topLeft(), mainAt);
        // The box's frame is centred on the main frame, using integer division. For example, with
        // a 600-wide main frame at x 100 and a 450-wide box, the left edge is 100 + (600 − 450) /
        // 2 = 175.
        QCOMPARE(shownAt.topLeft(), QPoint(main.left() + (main.width() - shownAt.width()) / 2,
                                           main.top() + (main.height() - shownAt.height()) / 2));
        QCOMPARE(focused, named<QPushButton>(&about, "cmdClose"));
        QVERIFY(MessageBox::shown().isEmpty());
    }

    // The window comes up without the About box; the first F2 builds it and
    // shows it, and later ones show that same box.
    void aboutBoxIsBuiltWhenFirstAskedFor()
    {
        WindowFixture w;
        // No AboutDialog exists while the window first comes up.
        QCOMPARE(w->findChildren<AboutDialog *>().size(), 0);
        QList<QWidget *> shown;
        for (int time = 0; time < 2; ++time) {
            // The timer fires inside the modal loop of each F2. A null active modal widget is
            // recorded as well, so the count still shows that the timer ran.
            QTimer::singleShot(0, w.window, [&shown] {
                QWidget *box = QApplication::activeModalWidget();
                shown << box;
                if (box)
                    named<QPushButton>(box, QStringLiteral("cmdClose"))->click();
            });
            w.key(Qt::Key_F2);
            QCOMPARE(shown.size(), time + 1);
            // The offscreen platform does not hand the focus back by itself.
            QApplication::setActiveWindow(w.window);
            QVERIFY(QTest::qWaitForWindowActive(w.window));
        }
        const QList<AboutDialog *> built = w->findChildren<AboutDialog *>();
        QCOMPARE(built.size(), 1);
        // Both showings are of one single dialog, the same one that program->about() returns.
        QCOMPARE(shown, (QList<QWidget *>{built.first(), built.first()}));
        QCOMPARE(&w.program->about(), built.first());
    }

    void aboutBoxIsShownAgain()
    {
        WindowFixture w;
        AboutDialog &about = w.program->about();
        whileAboutShown(w, Qt::Key_F2, [&] { named<QPushButton>(&about, "cmdClose")->click(); });
        // The window is moved between the two showings. The second position shows that the box is
        // centred again at each showing and does not keep its first place.
        w->move(20, 10);
        QTRY_COMPARE(w->frameGeometry().topLeft(), QPoint(20, 10));
        bool shown = false;
        QRect shownAt;
        whileAboutShown(w, Qt::Key_F2, [&] {
            shown = about.isVisible();
            shownAt = about.frameGeometry();
            named<QPushButton>(&about, "cmdClose")->click();
        });
        QVERIFY(shown);
        QCOMPARE(shownAt.x(), 20 + (w->frameGeometry().width() - shownAt.width()) / 2);
    }

    void websiteButton_data()
    {
        QTest::addColumn<bool>("opens");
        QTest::newRow("browser reached") << true;
        QTest::newRow("browser not reached") << false;
    }
    void websiteButton()
    {
        QFETCH(bool, opens);
        WindowFixture w;
        AboutDialog &about = w.program->about();
        // Overrides init's answer, so the failing row sees the open request fail.
        DesktopOpener::record(opens);
        // Answers the error box of the failing row. The box stays open afterwards, as
        // openAfterClick checks.
        MessageBox::setNextAnswer(MessageBox::Ok);
        bool openAfterClick = false;
        whileAboutShown(w, Qt::Key_F2, [&] {
            QTest::mouseClick(named<QPushButton>(&about, "cmdWebsite"), Qt::LeftButton);
            openAfterClick = about.isVisible();
            named<QPushButton>(&about, "cmdClose")->click();
        });
        QVERIFY(openAfterClick);
        // Exactly one URL is requested, the product's website, whether or not the browser is
        // reached.
        QCOMPARE(DesktopOpener::opened(), QList<QUrl>{QUrl(Product::website())});
        if (opens) {
            QVERIFY(MessageBox::shown().isEmpty());
        } else {
            QCOMPARE(MessageBox::shown().size(), 1);
            QCOMPARE(MessageBox::shown().first().text,
                     QStringLiteral("An error occured while trying to open the website."));
            QCOMPARE(MessageBox::shown().first().caption, QStringLiteral("Error: While attempting to open website"));
            QCOMPARE(MessageBox::shown().first().kind, MessageBox::Error);
        }
    }
};

// Creates the QApplication and runs the private slots in the order they are declared, with init
// and cleanup around each one.
QTEST_MAIN(TestAbout)
#include "tst_about.moc"
