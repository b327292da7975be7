// The entry window's desktop comforts, driven through the real window: the
// Recent Pedigrees submenu, the folders the file dialogs start in, dropped
// files, the beginning of a long name after leaving its box, the fit to the
// screen, fonts and the Generations radio group.
#include "WindowFixture.h"
#include "TestFiles.h"
#include "platform/RecentFiles.h"

#include <QActionGroup>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QUrl>

using namespace Qt::StringLiterals;

class TestComforts : public QObject
{
    Q_OBJECT
    QTemporaryDir m_files;
    std::unique_ptr<QTemporaryDir> m_config;  // the user's $XDG_CONFIG_HOME, fresh for each test

    QString path(const QString &name) const { return m_files.filePath(name); }
    QString pedigree(const QString &name, const QByteArray &header = "Kennel")
    {
        writeAll(path(name), "[Other]\r\nHeader=" + header + "\r\n");
        return path(name);
    }
    static QStringList shownCaptions()
    {
        QStringList captions;
        for (const MessageBox::Shown &box : MessageBox::shown())
            captions << box.caption;
        return captions;
    }
    // Where the caret stands in the box, in pixels: near 0 when the text's beginning shows.
    static int caretLeft(const QLineEdit *box)
    {
        return box->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
    }
    // The File menu about to open refreshes the submenu, as a click does.
    static void openFileMenu(WindowFixture &w) { emit w.widget<QMenu>(u"mnuFile"_s)->aboutToShow(); }
    // The recent list is read in the background at start; these wait for it.
    static RecentList &recentOf(WindowFixture &w) { return w.program->commands().files().recentList(); }

private slots:
    void init()
    {
        m_config = std::make_unique<QTemporaryDir>();
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config->path()));
    }

    void recentSubmenuSitsBelowOpenAndIsDisabledWhenEmpty()
    {
        WindowFixture w;
        const QList<QAction *> items = w.widget<QMenu>(u"mnuFile"_s)->actions();
        auto *recent = w.widget<QMenu>(u"mnuFileRecent"_s);
        QCOMPARE(items.indexOf(recent->menuAction()), items.indexOf(w.action(u"mnuFileOpen"_s)) + 1);
        QCOMPARE(recent->title(), u"&Recent Pedigrees"_s);
        QCOMPARE(w.action(u"mnuFileRecentClear"_s)->text(), u"&Clear List"_s);
        QVERIFY(recent->actions().at(8)->isSeparator());
        openFileMenu(w);
        QVERIFY(!recent->menuAction()->isEnabled());
    }

    // Opened and saved pedigrees go to the front; the list is the user's file.
    void openAndSaveFillTheList()
    {
        const QString older = pedigree(u"Older.ped"_s), newer = pedigree(u"Newer.ped"_s);
        WindowFixture w;
        FileDialog::setNextFileName(older);
        w.action(u"mnuFileOpen"_s)->trigger();
        FileDialog::setNextFileName(path(u"Saved As.ped"_s));
        w.action(u"mnuFileSaveAs"_s)->trigger();
        FileDialog::setNextFileName(newer);
        w.action(u"mnuFileOpen"_s)->trigger();
        w.action(u"mnuFileSave"_s)->trigger();  // Newer again: stays once, in front
        // The submenu shows the list in memory at once, and the file, once written, as well.
        openFileMenu(w);
        QVERIFY(w.widget<QMenu>(u"mnuFileRecent"_s)->menuAction()->isEnabled());
        const QString folder = QDir::toNativeSeparators(m_files.path());
        QCOMPARE(w.action(u"mnuFileRecent1"_s)->text(), u"&1 Newer.ped ("_s + folder + u')');
        QCOMPARE(w.action(u"mnuFileRecent2"_s)->text(), u"&2 Saved As.ped ("_s + folder + u')');
        QCOMPARE(w.action(u"mnuFileRecent3"_s)->text(), u"&3 Older.ped ("_s + folder + u')');
        QVERIFY(w.action(u"mnuFileRecent3"_s)->isVisible() && !w.action(u"mnuFileRecent4"_s)->isVisible());
        QTRY_VERIFY(recentOf(w).isSettled());
        QCOMPARE(RecentFiles().list(), QStringList({newer, path(u"Saved As.ped"_s), older}));

        w.action(u"mnuFileRecentClear"_s)->trigger();
        openFileMenu(w);
        QVERIFY(!w.widget<QMenu>(u"mnuFileRecent"_s)->menuAction()->isEnabled());
        QVERIFY(!w.action(u"mnuFileRecent1"_s)->isVisible());
    }

    void choosingARecentPedigree_data()
    {
        QTest::addColumn<bool>("modified");
        QTest::addColumn<QList<MessageBox::Answer>>("answers");
        QTest::addColumn<bool>("opens");
        QTest::newRow("no changes: opens") << false << QList<MessageBox::Answer>{} << true;
        QTest::newRow("changes, Yes: opens") << true << QList<MessageBox::Answer>{MessageBox::Yes} << true;
        QTest::newRow("changes, No: stays") << true << QList<MessageBox::Answer>{MessageBox::No} << false;
    }
    void choosingARecentPedigree()
    {
        QFETCH(bool, modified);
        QFETCH(QList<MessageBox::Answer>, answers);
        QFETCH(bool, opens);
        RecentFiles().add(pedigree(u"Rex.ped"_s, "Rex's kennel"));
        WindowFixture w;
        QTRY_VERIFY(recentOf(w).isSettled());
        if (modified)
            w.typeInto(u"SireP1"_s, u"Bo"_s);
        for (MessageBox::Answer answer : answers)
            MessageBox::setNextAnswer(answer);
        openFileMenu(w);
        w.action(u"mnuFileRecent1"_s)->trigger();
        QCOMPARE(MessageBox::shown().size(), modified ? 1 : 0);
        QCOMPARE(w.document().name(), opens ? u"Rex.ped"_s : u"New Pedigree 1"_s);
        QCOMPARE(w.box(u"txtHeader"_s)->text(), opens ? u"Rex's kennel"_s : QString());
    }

    // A pedigree gone since: the open error box only, off the list, nothing else changes.
    void aRecentPedigreeThatIsGone()
    {
        const QString gone = pedigree(u"Gone.ped"_s), kept = pedigree(u"Kept.ped"_s);
        RecentFiles().add(gone);
        RecentFiles().add(kept);
        WindowFixture w(kept);
        QTRY_VERIFY(recentOf(w).isSettled());
        QFile::remove(gone);
        w.typeInto(u"SireP1"_s, u"Bo"_s);
        MessageBox::reset();
        MessageBox::setNextAnswer(MessageBox::Yes);
        MessageBox::setNextAnswer(MessageBox::Ok);
        openFileMenu(w);
        w.action(u"mnuFileRecent2"_s)->trigger();
        QCOMPARE(shownCaptions(), (QStringList{u"Open saved pedigree?"_s, u"Error: Cannot open pedigree!"_s}));
        QCOMPARE(w.document().name(), u"Kept.ped"_s);
        QCOMPARE(w.box(u"SireP1"_s)->text(), u"Bo"_s);
        QVERIFY(w.document().isModified());
        QCOMPARE(recentOf(w).paths(), QStringList{kept});
        QTRY_COMPARE(RecentFiles().list(), QStringList{kept});
    }

    // A lock that cannot be taken (a folder stands at "recent.conf.lock"):
    // the submenu keeps the list in memory, opening a pedigree still works and
    // lists it, the status bar says why the file waits, and the file gets it
    // once the lock can be taken.
    void recentListLocked()
    {
        const QString rex = pedigree(u"Rex.ped"_s), bella = pedigree(u"Bella.ped"_s);
        RecentFiles().add(rex);
        const QString list = m_config->filePath(u"brindlewick/recent.conf"_s);
        const QByteArray before = readAll(list);
        WindowFixture w;
        QTRY_VERIFY(recentOf(w).isSettled());
        openFileMenu(w);
        const QString rexItem = w.action(u"mnuFileRecent1"_s)->text();
        QVERIFY(rexItem.startsWith(u"&1 Rex.ped"_s));
        QTRY_VERIFY(recentOf(w).isSettled());  // the menu's read has given the lock back
        QVERIFY(QDir().mkdir(list + u".lock"_s));

        QLabel *hint = w.panel(1);
        const QString locked = u"The recent list is locked by another program"_s;
        openFileMenu(w);
        QTRY_COMPARE(hint->text(), locked);
        QCOMPARE(w.action(u"mnuFileRecent1"_s)->text(), rexItem);
        QVERIFY(w.action(u"mnuFileRecent1"_s)->isVisible());
        QVERIFY(w.widget<QMenu>(u"mnuFileRecent"_s)->menuAction()->isEnabled());

        hint->clear();
        FileDialog::setNextFileName(bella);
        w.action(u"mnuFileOpen"_s)->trigger();
        QCOMPARE(w.document().name(), u"Bella.ped"_s);
        QCOMPARE(hint->text(), locked);
        openFileMenu(w);
        QVERIFY(w.action(u"mnuFileRecent1"_s)->text().startsWith(u"&1 Bella.ped"_s));
        QCOMPARE(w.action(u"mnuFileRecent2"_s)->text(), rexItem.mid(0, 1) + u'2' + rexItem.mid(2));
        QCOMPARE(readAll(list), before);

        QVERIFY(QDir().rmdir(list + u".lock"_s));
        QTRY_VERIFY(recentOf(w).isSettled());
        QCOMPARE(RecentFiles().list(), QStringList({bella, rex}));
    }

    // Each dialog starts in the pedigree's folder, or for an untitled one in
    // the folder last used.
    void dialogsStartInThePedigreesFolder_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("preview");
        QTest::newRow("Open") << u"mnuFileOpen"_s << false;
        QTest::newRow("Save As") << u"mnuFileSaveAs"_s << false;
        QTest::newRow("Export As HTML") << u"mnuFileExportAsHTML"_s << false;
        QTest::newRow("Insert Image") << u"mnuToolsInsertImage"_s << true;
    }
    void dialogsStartInThePedigreesFolder()
    {
        QFETCH(QString, item);
        QFETCH(bool, preview);
        MessageBox::setNextAnswer(MessageBox::Ok);  // no box is expected; one must not hang the run
        QTemporaryDir lastUsed;
        RecentFiles().setLastFolder(lastUsed.path());
        {
            WindowFixture w;  // untitled
            QTRY_VERIFY(recentOf(w).isSettled());
            w.box(u"txtHeader"_s)->setFocus();  // where pictures go
            FileDialog::setNextFileName(QString());
            w.action(item)->trigger();
            QCOMPARE(QDir(FileDialog::lastRequest().folder), QDir(lastUsed.path()));
            QCOMPARE(FileDialog::lastRequest().picturePreview, preview);
        }
        {
            WindowFixture w(pedigree(u"Titled.ped"_s));
            w.box(u"txtHeader"_s)->setFocus();
            FileDialog::setNextFileName(QString());
            w.action(item)->trigger();
            QCOMPARE(QDir(FileDialog::lastRequest().folder), QDir(m_files.path()));
        }
        // A file chosen elsewhere makes its folder the one last used.
        QTemporaryDir elsewhere;
        WindowFixture w;
        FileDialog::setNextFileName(QDir(elsewhere.path()).filePath(u"x.ped"_s));
        w.action(u"mnuFileSaveAs"_s)->trigger();
        QCOMPARE(QDir(recentOf(w).startFolder(QString())), QDir(elsewhere.path()));
        QTRY_VERIFY(recentOf(w).isSettled());
        QCOMPARE(QDir(RecentFiles().startFolder(QString())), QDir(elsewhere.path()));
    }

    void droppingFiles_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("accepted");
        QTest::newRow(".ped on a box") << u"Dropped.ped"_s << u"SireP1"_s << true;
        QTest::newRow(".ped on the window") << u"Dropped.ped"_s << QString() << true;
        QTest::newRow(".PED (Open takes .ped only)") << u"Dropped.PED"_s << u"SireP1"_s << false;
        QTest::newRow("text file on a box") << u"notes.txt"_s << u"SireP1"_s << false;
        QTest::newRow("picture on the window") << u"dog.jpg"_s << QString() << false;
    }
    void droppingFiles()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, target);
        QFETCH(bool, accepted);
        const QString file = pedigree(fileName, "Dropped kennel");
        WindowFixture w;
        w.typeInto(u"SireP1"_s, u"Bo"_s);
        MessageBox::setNextAnswer(MessageBox::Yes);
        QWidget *on = target.isEmpty() ? static_cast<QWidget *>(w.window) : w.box(target);
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file)});
        data.setText(file);  // file managers send the path as text too
        const QPoint at = on->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(on, &enter);
        QCOMPARE(enter.isAccepted(), accepted);
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(on, &drop);
        QCoreApplication::processEvents();
        QCOMPARE(w.box(u"SireP1"_s)->text(), accepted ? QString() : u"Bo"_s);  // no path typed in
        QCOMPARE(w.document().name(), accepted ? fileName : u"New Pedigree 1"_s);
        QCOMPARE(shownCaptions(), accepted ? QStringList{u"Open saved pedigree?"_s} : QStringList());
    }

    // Leaving a long name for another control shows its beginning; a menu
    // or another window taking the focus leaves it as it is.
    void leavingABoxShowsTheBeginning_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("beginning");
        QTest::newRow("Tab") << u"tab"_s << true;
        QTest::newRow("click on another box") << u"click"_s << true;
        QTest::newRow("a menu opens") << u"menu"_s << false;
        QTest::newRow("another window") << u"window"_s << false;
    }
    void leavingABoxShowsTheBeginning()
    {
        QFETCH(QString, how);
        QFETCH(bool, beginning);
        WindowFixture w;
        QLineEdit *box = w.box(u"SireP1"_s);
        w.typeInto(u"SireP1"_s, u"Ch. Brambleside Gallant Knight"_s);
        QVERIFY(caretLeft(box) > box->width() / 2);  // the end shows while typing
        QWidget other;
        QMenu *menu = w.widget<QMenu>(u"mnuEdit"_s);
        if (how == u"tab") {
            w.key(Qt::Key_Tab);
        } else if (how == u"click") {
            QTest::mouseClick(w.box(u"DamP1"_s)->isVisible() ? w.box(u"DamP1"_s) : w.box(u"SireGP1"_s),
                              Qt::LeftButton);
        } else if (how == u"menu") {
            menu->popup(w->mapToGlobal(QPoint(0, 0)));
            QVERIFY(QTest::qWaitForWindowExposed(menu));
        } else {
            other.show();
            QApplication::setActiveWindow(&other);
            QVERIFY(QTest::qWaitForWindowActive(&other));
        }
        if (how != u"menu")  // a pop-up menu takes the keys, while the box keeps the focus
            QVERIFY(!box->hasFocus());
        QCOMPARE(box->text(), u"Ch. Brambleside Gallant Knight"_s);
        if (beginning) {
            QCOMPARE(box->cursorPosition(), 0);
            QVERIFY(caretLeft(box) < 5);
        } else {
            QCOMPARE(box->cursorPosition(), box->text().size());
        }
        menu->hide();
    }

    // A name that overflows its box by a few pixels gets its tooltip. Whether
    // it fits is what the line edit itself does: with the caret at the end it
    // scrolls once the text and the caret's pixel pass the width it shows.
    void toolTipAtTheBoxEdge()
    {
        WindowFixture w;
        const QString name = u"Ch. Brambleside Gallant Knight"_s;
        w.typeInto(u"SireGGGGP1"_s, name);
        QLineEdit *box = w.box(u"SireGGGGP1"_s);
        box->end(false);
        const auto caretAt = [box](int width) {
            box->resize(width, box->height());
            (void)box->grab();  // painting scrolls the text to the caret
            return caretLeft(box);
        };
        int fits = box->fontMetrics().horizontalAdvance(name) + 40;
        const int unscrolled = caretAt(fits);
        while (caretAt(fits - 1) == unscrolled)
            --fits;
        for (int width : {fits, fits + 1, fits + 10}) {
            caretAt(width);
            QVERIFY2(box->toolTip().isEmpty(), qPrintable(QString::number(width)));
        }
        // One pixel narrower only the caret's pixel is cut; below that the text.
        for (int width : {fits - 2, fits - 3, fits - 4, fits - 5}) {
            caretAt(width);
            QCOMPARE(box->toolTip(), name);
        }
    }

    // On a screen with room the window is exactly its designed size; on a
    // smaller one it takes the available area and its content scrolls.
    void fitsTheScreen_data()
    {
        QTest::addColumn<QSize>("extra");  // the screen's available area beyond the window with its frame
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("large screen") << QSize(1346, 540) << false;
        QTest::newRow("just the window") << QSize(0, 0) << false;
        QTest::newRow("one pixel short") << QSize(0, -1) << true;
        QTest::newRow("narrow and short") << QSize(-176, -240) << true;
    }
    void fitsTheScreen()
    {
        QFETCH(QSize, extra);
        QFETCH(bool, scrolls);
        WindowFixture w;
        const QSize designed = w->size(), frame = w->frameGeometry().size() - w->size();
        const QSize available = designed + frame + extra;
        w->fitToScreen(QRect(QPoint(), available));
        QCOMPARE(w->size(), designed.boundedTo(available - frame));
        QCOMPARE(w->minimumSize(), w->maximumSize());
        auto *scroll = w.widget<QScrollArea>(u"scrMain"_s);
        QTRY_COMPARE(scroll->verticalScrollBar()->isVisible(), scrolls);
        QCOMPARE(scroll->widget()->size(), QSize(574, 501));  // the design itself never shrinks
        QVERIFY(w.widget<QStatusBar>(u"sbMain"_s)->isVisible());
        QVERIFY(w.widget<QStatusBar>(u"sbMain"_s)->geometry().bottom() < w->height());
        // The last box of the sire side can be scrolled into view.
        QLineEdit *last = w.box(u"SireGGGGP16"_s);
        const QRect inDesign(last->mapTo(scroll->widget(), QPoint()), last->size());
        scroll->ensureVisible(inDesign.center().x(), inDesign.center().y(), inDesign.width() / 2 + 1,
                              inDesign.height() / 2 + 1);
        const QRect shown(last->mapTo(scroll->viewport(), QPoint()), last->size());
        QVERIFY(scroll->viewport()->rect().contains(shown));
    }

    void windowIsCentredOnItsScreen()
    {
        WindowFixture w;
        const QRect available = w->screen()->availableGeometry();
        // Centred with the frame the window had as it was placed (the
        // platform's frame is added as it shows).
        const QSize frame = w->frameGeometry().size() - w->size();
        QVERIFY((w->frameGeometry().center() - available.center()).manhattanLength() <= frame.width() + frame.height());
    }

    void menusAndBoxesUseTheWindowsFont()
    {
        WindowFixture w;
        const QString family = QFontInfo(w->font()).family();
        QCOMPARE(QFontInfo(w.widget<QMenu>(u"mnuFile"_s)->font()).family(), family);
        QCOMPARE(QFontInfo(w.widget<QMenu>(u"mnuFileRecent"_s)->font()).family(), family);
        QMessageBox box;
        QCOMPARE(QFontInfo(box.font()).family(), family);
        QCOMPARE(box.font().pointSize(), w->font().pointSize());
    }

    // Radio marks, still set only by the handlers: real keys, and choosing
    // the ticked item again keeps it ticked.
    void generationsAreOneOfThree()
    {
        WindowFixture w;
        QActionGroup *group = w.action(u"mnuGenerationsThree"_s)->actionGroup();
        QVERIFY(group);
        QCOMPARE(group->exclusionPolicy(), QActionGroup::ExclusionPolicy::ExclusiveOptional);
        QCOMPARE(group->actions(), (QList<QAction *>{w.action(u"mnuGenerationsThree"_s),
                                                      w.action(u"mnuGenerationsFour"_s),
                                                      w.action(u"mnuGenerationsFive"_s)}));
        w.box(u"SireP1"_s)->setFocus();
        w.key(Qt::Key_3, Qt::ControlModifier);
        QCOMPARE(w.generationCount(), 3);
        QVERIFY(!w.action(u"mnuGenerationsFive"_s)->isChecked() && !w.action(u"mnuGenerationsFour"_s)->isChecked());
        w.action(u"mnuGenerationsThree"_s)->trigger();
        QVERIFY(w.action(u"mnuGenerationsThree"_s)->isChecked());
        w.key(Qt::Key_4, Qt::ControlModifier);
        QCOMPARE(w.generationCount(), 4);
        QVERIFY(!w.action(u"mnuGenerationsThree"_s)->isChecked());
    }
};

QTEST_MAIN(TestComforts)
#include "tst_comforts.moc"
