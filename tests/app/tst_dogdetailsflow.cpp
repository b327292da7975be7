// Dog details through the real window: F4 pressed in a box opens the
// details of its dog, the facts show in the tooltips and corner marks of all
// its boxes, leave a box renamed and come back with the name, and travel
// through Save As and Open with letters of other languages.
#include "DialogAnswer.h"
#include "TestFiles.h"
#include "files/FileEncoding.h"
#include "WindowFixture.h"
#include "core/Document.h"
#include "core/DogDetails.h"

#include <QTemporaryDir>

namespace {

const SlotId kSire{SlotId::Side::Sire, 1, 1};
const SlotId kSireGrandSire{SlotId::Side::Sire, 3, 1};

// Keys into whatever holds the focus in the dialog.
void keysInDialog(QDialog *dialog, const QString &text)
{
    QTest::keyClicks(dialog->focusWidget(), text);
}

// F4 in the given box, the dialog answered by `answer`; returns once the
// dialog is gone.
void pressF4In(WindowFixture &w, const QString &box, const std::function<void(QDialog *)> &answer)
{
    answerDialog(QStringLiteral("frmDogDetails"), answer);
    // The window has the keys again once a dialog before is gone.
    w->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), w.window);
    w.box(box)->setFocus();
    QTRY_VERIFY(w.box(box)->hasFocus());
    w.key(Qt::Key_F4);
    QTRY_VERIFY(!QApplication::activeModalWidget());
}

bool hasMark(WindowFixture &w, const QString &box)
{
    return w.box(box)->findChild<QWidget *>(box + QStringLiteral("Details")) != nullptr;
}

}

class TestDogDetailsFlow : public QObject
{
    Q_OBJECT
private slots:
    // F4 in a box opens the details of its dog; OK with a typed fact gives
    // it to every box of the dog (tooltip under the name, corner mark) and
    // marks the pedigree modified; Cancel changes nothing.
    void f4EditsTheDogOfTheActiveBox()
    {
        WindowFixture w;
        w.typeInto(kSire.name(), QStringLiteral("Max"));
        w.typeInto(kSireGrandSire.name(), QStringLiteral("Ch. Max"));
        w.document().setModified(false);
        QString title;
        pressF4In(w, kSire.name(), [&title](QDialog *dialog) {
            title = dialog->windowTitle();
            keysInDialog(dialog, QStringLiteral("AB123"));
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
        });
        QCOMPARE(title, QStringLiteral("Details of Max"));
        const Pedigree &pedigree = w.document().pedigree();
        QCOMPARE(pedigree.facts(kSireGrandSire).registration, QStringLiteral("AB123"));
        QCOMPARE(w.modifiedState(), QStringLiteral("Modified"));
        QCOMPARE(w.box(kSireGrandSire.name())->toolTip(), QStringLiteral("Ch. Max\nReg. AB123"));
        QVERIFY(hasMark(w, kSire.name()));
        QVERIFY(hasMark(w, kSireGrandSire.name()));
        QCOMPARE(w.box(kSire.name())->text(), QStringLiteral("Max"));  // the box's text stays

        w.document().setModified(false);
        pressF4In(w, kSireGrandSire.name(), [](QDialog *dialog) {
            keysInDialog(dialog, QStringLiteral("XY"));
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Escape);
        });
        QCOMPARE(pedigree.facts(kSire).registration, QStringLiteral("AB123"));
        QCOMPARE(w.modifiedState(), QStringLiteral("Not Modified"));

        // The header's F4 is the pedigree's own dog.
        pressF4In(w, Slots::Header, [&title](QDialog *dialog) {
            title = dialog->windowTitle();
            keysInDialog(dialog, QStringLiteral("Foxhollow Brigadier"));
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
        });
        QCOMPARE(title, QStringLiteral("Details of "));
        QCOMPARE(pedigree.ownDog().name, QStringLiteral("Foxhollow Brigadier"));
        QCOMPARE(w.modifiedState(), QStringLiteral("Modified"));
    }

    // A box renamed by typing keeps its facts while it has the focus, loses
    // them when the focus leaves and the breeder answers No to keeping them
    // for the new name, and gets them back when Undo restores the name and
    // the focus leaves again.
    void detachAndReturnByKeys()
    {
        WindowFixture w;
        w.typeInto(kSire.name(), QStringLiteral("Max"));
        DogFacts facts;
        facts.registration = QStringLiteral("AB123");
        w.document().pedigree().setFacts(kSire, facts);
        QVERIFY(hasMark(w, kSire.name()));

        w.box(kSire.name())->setFocus();
        w.key(Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w.box(kSire.name()), QStringLiteral("Rex"));
        QCOMPARE(w.document().pedigree().facts(kSire), facts);
        MessageBox::reset();
        MessageBox::setNextAnswer(MessageBox::No);
        w.key(Qt::Key_Tab);
        QTRY_VERIFY(!w.box(kSire.name())->hasFocus());
        QTRY_COMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().text, QStringLiteral("Keep the facts of Max for Rex?"));
        QVERIFY(w.document().pedigree().facts(kSire).isEmpty());
        QVERIFY(!hasMark(w, kSire.name()));

        w.key(Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_VERIFY(w.box(kSire.name())->hasFocus());
        w.key(Qt::Key_Z, Qt::ControlModifier);
        QTRY_COMPARE(w.box(kSire.name())->text(), QStringLiteral("Max"));
        w.key(Qt::Key_Tab);
        QTRY_VERIFY(!w.box(kSire.name())->hasFocus());
        QCOMPARE(w.document().pedigree().facts(kSire), facts);
        QVERIFY(hasMark(w, kSire.name()));
    }

    // Facts entered with F4 in letters of other languages are saved once for
    // a dog standing in two boxes and come back from the file in both.
    void roundTripThroughTheCommands()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Wurf.ped"));
        const DogFacts given{QStringLiteral("ŁK-Ω 12/ÆØ"), QStringLiteral("14.03.2024"),
                             QStringLiteral("чёрный с подпалом"), QStringLiteral("HD A/A, ED 0/0 — 良好")};
        {
            WindowFixture w;
            w.typeInto(kSire.name(), QStringLiteral("Bjørn"));
            w.typeInto(kSireGrandSire.name(), QStringLiteral("Bjørn"));
            pressF4In(w, kSireGrandSire.name(), [&given](QDialog *dialog) {
                // Letters the key simulation cannot type are set in the boxes.
                named<QLineEdit>(dialog, QStringLiteral("txtRegistration"))->setText(given.registration);
                named<QLineEdit>(dialog, QStringLiteral("txtBorn"))->setText(given.born);
                named<QLineEdit>(dialog, QStringLiteral("txtColour"))->setText(given.colour);
                named<QLineEdit>(dialog, QStringLiteral("txtHealth"))->setText(given.health);
                QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
            });
            FileDialog::setNextFileName(path);
            w.action(QStringLiteral("mnuFileSaveAs"))->trigger();
            QCOMPARE(w.modifiedState(), QStringLiteral("Not Modified"));
        }
        const QByteArray bytes = readAll(path);
        const QString saved = FileEncoding::decode(bytes, FileEncoding::detect(bytes));
        QVERIFY2(saved.count(QStringLiteral("Registration=")) == 1, qPrintable(saved));
        QVERIFY(saved.contains(QStringLiteral("SireP1.Name=Bjørn")));
        QVERIFY(!saved.contains(QStringLiteral("SireGGP1.")));

        WindowFixture reopened(path);
        const Pedigree &pedigree = reopened.document().pedigree();
        QCOMPARE(pedigree.facts(kSire), given);
        QCOMPARE(pedigree.facts(kSireGrandSire), given);
        QVERIFY(reopened.box(kSireGrandSire.name())->toolTip().contains(given.health));
        QCOMPARE(reopened.modifiedState(), QStringLiteral("Not Modified"));
    }
};

QTEST_MAIN(TestDogDetailsFlow)
#include "tst_dogdetailsflow.moc"
