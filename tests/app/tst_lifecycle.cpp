// Start-up and the close question of the entry window.
#include "TestFiles.h"
#include "WindowFixture.h"

#include <QCloseEvent>
#include <QMenu>
#include <QDir>
#include <QTemporaryDir>

class TestLifecycle : public QObject
{
    Q_OBJECT

    static bool tryClose(WindowFixture &w)
    {
        w->close();
        return !w->isVisible();
    }

private slots:
    // The program's table and the form agree: every menu item of the window
    // is bound, once, and nothing else is.
    void everyMenuItemBoundOnce()
    {
        WindowFixture w;
        QStringList items;
        for (const QAction *item : w->findChildren<QAction *>())
            if (!item->isSeparator() && !item->menu() && !item->objectName().isEmpty())
                items << item->objectName();
        QStringList bound = w->boundMenuItems();
        QCOMPARE(bound.removeDuplicates(), 0);
        items.sort();
        bound.sort();
        QCOMPARE(bound, items);
        // Both tables are in: the commands' and the window's own.
        QVERIFY(items.contains(QStringLiteral("mnuFileRecent8")) && items.contains(QStringLiteral("mnuEditUndo")));
    }

    void startupWithEmptyArgumentStartsNewPedigree()
    {
        WindowFixture w(QString{});
        QCOMPARE(w->windowTitle(), QStringLiteral("Brindlewick v4.0 - [New Pedigree 1]"));
        QVERIFY(!w.document().isLoading());
        QCOMPARE(w.modifiedState(), QStringLiteral("Not Modified"));
    }

    // "brindlewick Rex.ped" in the kennel folder: the file opens, but its
    // path has no folder part, so the first Save asks where to save.
    void startupWithBareFileName()
    {
        QTemporaryDir kennel;
        QVERIFY(kennel.isValid());
        writeAll(kennel.filePath("Rex.ped"), "[Other]\r\nHeader=Rex\r\nGenerations=4\r\n[Sire]\r\nSireP1=Max\r\n");
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(kennel.path()));
        WindowFixture w(QStringLiteral("Rex.ped"));
        QDir::setCurrent(before);
        QCOMPARE(w->windowTitle(), QStringLiteral("Brindlewick v4.0 - [Rex.ped]"));
        QCOMPARE(w.box("SireP1")->text(), QStringLiteral("Max"));
        QCOMPARE(w.generationCount(), 4);
        QVERIFY(w.document().folder().isEmpty());

        FileDialog::setNextFileName(QString());  // the Save As dialog, cancelled
        w.key(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(FileDialog::lastRequest().save);
        QCOMPARE(FileDialog::lastRequest().fileName, QStringLiteral("Rex.ped"));
    }

    void closeWhileNotModifiedAsksNothing()
    {
        WindowFixture w;
        QVERIFY(tryClose(w));
        QVERIFY(MessageBox::shown().isEmpty());
    }

    void closePromptText()
    {
        WindowFixture w;
        w.typeInto("SireP1", "Rex");
        MessageBox::setNextAnswer(MessageBox::Cancel);
        QVERIFY(!tryClose(w));
        QCOMPARE(MessageBox::shown().size(), 1);
        const MessageBox::Shown box = MessageBox::shown().first();
        QCOMPARE(box.kind, MessageBox::CloseQuestion);
        QCOMPARE(box.caption, QStringLiteral("Notice: The file has unsaved changes."));
        QCOMPARE(box.text, QStringLiteral(
            "The pedigree \"New Pedigree 1\" has unsaved changes.\n\nDo you want to save them before closing?\n\n"
            "More Information:\n\nClick \"Yes\" to save the pedigree file.\nClick \"No\" to close without saving.\n"
            "Click \"Cancel\" to return to the program."));
        QCOMPARE(w.modifiedState(), QStringLiteral("Modified"));
        QCOMPARE(w.box("SireP1")->text(), QStringLiteral("Rex"));
    }

    void closeAnswers_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        QTest::newRow("No closes without saving") << int(MessageBox::No) << true;
        QTest::newRow("Cancel stays") << int(MessageBox::Cancel) << false;
        // Yes on a pedigree that was never saved: the Save As dialog is
        // cancelled, so nothing was saved and the window must stay open.
        QTest::newRow("Yes but not saved stays") << int(MessageBox::Yes) << false;
    }
    void closeAnswers()
    {
        QFETCH(int, answer);
        QFETCH(bool, closes);
        WindowFixture w;
        w.typeInto("txtHeader", "Litter");
        MessageBox::setNextAnswer(MessageBox::Answer(answer));
        FileDialog::setNextFileName(QString());
        QCOMPARE(tryClose(w), closes);
        QCOMPARE(MessageBox::shown().size(), 1);
        if (!closes) {
            QCOMPARE(w.modifiedState(), QStringLiteral("Modified"));
            QCOMPARE(w->windowTitle(), QStringLiteral("Brindlewick v4.0 - [New Pedigree 1]"));
        }
    }

    void exitRunsTheSameQuestion()
    {
        WindowFixture w;
        w.typeInto("SireGP1", "Max");
        MessageBox::setNextAnswer(MessageBox::Cancel);
        w.key(Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(w->isVisible());
        QCOMPARE(MessageBox::shown().size(), 1);
        MessageBox::setNextAnswer(MessageBox::No);
        w.key(Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(!w->isVisible());
    }
};

QTEST_MAIN(TestLifecycle)
#include "tst_lifecycle.moc"
