// The dog details dialog driven by the keyboard: which fields each kind of
// dog shows, its title and placeholder, what OK and Cancel give back, and
// whether anything changed.
#include "details/DogDetailsDialog.h"
#include "ui/MessageBox.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// Fields only the own dog's dialog shows.
const QStringList kOwnOnly{"txtName", "txtBreed", "cboSex", "txtMicrochip", "txtBreeder", "txtOwner"};
// Fields shown for any dog, own or ancestor.
const QStringList kEveryDog{"txtRegistration", "txtBorn", "txtColour", "txtHealth"};

QWidget *field(const QDialog &dialog, const QString &name)
{
    // findChild searches all descendants by objectName and returns null when none matches, so
    // callers check the pointer inside QVERIFY2.
    return dialog.findChild<QWidget *>(name);
}

// Key presses that carry the text, a character at a time: letters beyond
// Latin-1 too, as a keyboard layout sends them.
void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        // Each press and release carries the character as event text with no key code, so the
        // focused widget inserts that text whatever the character.
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Focus and the keys go to the active dialog, as a user's would.
bool openActive(DogDetailsDialog &dialog)
{
    // open() returns at once, unlike exec(), so the test can go on to send keys. The wait returns
    // false if the dialog never becomes active, and every caller verifies that.
    dialog.open();
    return QTest::qWaitForWindowActive(&dialog);
}

}

class TestDogDetailsDialog : public QObject
{
    Q_OBJECT

private slots:
    void fieldsOfEachKind_data()
    {
        QTest::addColumn<bool>("ownDog");
        QTest::newRow("own dog") << true;
        QTest::newRow("ancestor") << false;
    }
    void fieldsOfEachKind()
    {
        QFETCH(bool, ownDog);
        // The argument order picks the kind: own facts followed by the header's name for the own
        // dog, or a name followed by DogFacts for an ancestor.
        std::unique_ptr<DogDetailsDialog> dialog =
            ownDog ? std::make_unique<DogDetailsDialog>(OwnDogFacts(), QStringLiteral("Foxhollow Brigadier"))
                   : std::make_unique<DogDetailsDialog>(QStringLiteral("Foxhollow Brigadier"), DogFacts());
        QCOMPARE(dialog->objectName(), QStringLiteral("frmDogDetails"));
        // Own facts with no name leave the header's name in the title.
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Details of Foxhollow Brigadier"));
        QVERIFY(openActive(*dialog));
        for (const QString &name : kEveryDog) {
            QVERIFY2(field(*dialog, name) && field(*dialog, name)->isVisible(), qPrintable(name));
        }
        for (const QString &name : kOwnOnly) {
            QWidget *widget = field(*dialog, name);
            QVERIFY2(widget && widget->isVisible() == ownDog, qPrintable(name));
            // Its label goes with it.
            const QList<QLabel *> labels = dialog->findChildren<QLabel *>();
            // Labels are matched to fields through their buddy, so each hidden field must take its
            // own label with it.
            const auto label = std::find_if(labels.cbegin(), labels.cend(), [widget](QLabel *l) { return l->buddy() == widget; });
            QVERIFY2(label != labels.cend() && (*label)->isVisible() == ownDog, qPrintable(name));
        }
        // The first field of each kind takes the initial focus: the name for the own dog, the
        // registration for an ancestor.
        QCOMPARE(QApplication::focusWidget(), field(*dialog, ownDog ? "txtName" : "txtRegistration"));
    }

    // Every field typed, Tab by Tab, in the dialog's order; OK by Enter.
    void ownDogTyped()
    {
        DogDetailsDialog dialog(OwnDogFacts(), QStringLiteral("Foxhollow Quartermaster II"));
        // With no name typed, the header's name is only the placeholder.
        QCOMPARE(qobject_cast<QLineEdit *>(field(dialog, "txtName"))->placeholderText(),
                 QStringLiteral("Foxhollow Quartermaster II"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Details of Foxhollow Quartermaster II"));
        QVERIFY(openActive(dialog));
        // The name field has focus first. Its surrounding blanks are trimmed on OK, which the
        // later check of "Quartermaster" expects.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("  Quartermaster  "));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), field(dialog, "txtBreed"));
        typeText(QApplication::focusWidget(), QStringLiteral("Dogue de Bordeaux "));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), field(dialog, "cboSex"));
        // The test expects two Down presses in the sex combo to select Bitch.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        // After the sex combo, the Tab order is registration, born, colour, health, microchip,
        // breeder, owner; the checks below read them back in that order. "14.03.2024" is a valid
        // dd.mm.yyyy date, so OK accepts it.
        const QStringList typed{QStringLiteral("KC AB01234502"), QStringLiteral("14.03.2024"),
                                QStringLiteral("brindle & white"), QStringLiteral("HD A/A, ED 0/0"),
                                QStringLiteral("985112345678901"), QStringLiteral("\u0141ucja \u015anie\u017cka"),
                                QStringLiteral("J\u00fcrgen")};
        for (const QString &text : typed) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            typeText(QApplication::focusWidget(), text);
        }
        QVERIFY(dialog.changed());
        // Return in a line edit triggers the dialog's default button, which is OK here.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The dialog may close only after the key event is handled, so the check retries until
        // then.
        QTRY_VERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const OwnDogFacts own = dialog.ownDogFacts();
        QCOMPARE(own.name, QStringLiteral("Quartermaster"));
        QCOMPARE(own.breed, QStringLiteral("Dogue de Bordeaux"));
        QCOMPARE(own.sex, DogDetails::Sex::Bitch);
        // DogFacts is built in the order registration, born, colour, health, which is the order
        // the typed list takes them.
        QCOMPARE(own.facts, (DogFacts{typed.at(0), typed.at(1), typed.at(2), typed.at(3)}));
        QCOMPARE(own.microchip, typed.at(4));
        QCOMPARE(own.breeder, typed.at(5));
        QCOMPARE(own.owner, typed.at(6));
    }

    // What comes in is shown; typing the same text back, or blanks only,
    // is no change; Escape cancels.
    void changesOfAnAncestor_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("typed");  // after the field is emptied
        QTest::addColumn<bool>("changed");
        // changed() compares trimmed text with what came in. For example, " 2019  " trims to
        // "2019", which matches the given born date, so it is no change. Blanks typed into the
        // empty health field are no change either. Clearing "red" from colour is a change.
        QTest::newRow("same again") << "txtBorn" << "2019" << false;
        QTest::newRow("same with blanks") << "txtBorn" << " 2019  " << false;
        QTest::newRow("new value") << "txtBorn" << "March 2019" << true;
        QTest::newRow("cleared") << "txtColour" << "" << true;
        QTest::newRow("blanks only where empty") << "txtHealth" << "   " << false;
    }
    void changesOfAnAncestor()
    {
        QFETCH(QString, which);
        QFETCH(QString, typed);
        QFETCH(bool, changed);
        const DogFacts given{QStringLiteral("AB123"), QStringLiteral("2019"), QStringLiteral("red"), QString()};
        DogDetailsDialog dialog(QStringLiteral("Max"), given);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Details of Max"));
        QVERIFY(openActive(dialog));
        // Before any typing, facts() gives back exactly what was passed in.
        QCOMPARE(dialog.facts(), given);
        QVERIFY(!dialog.changed());
        QWidget *box = field(dialog, which);
        box->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), box);
        // Select-all and Delete empty the field, so the typed text replaces rather than appends.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, typed);
        QCOMPARE(dialog.changed(), changed);
        // Escape rejects the dialog even after edits, and the result is Rejected.
        QTest::keyClick(box, Qt::Key_Escape);
        QTRY_VERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    // A typed name is kept; the header's name is only the placeholder.
    void ownDogNameOnlyWhenTyped()
    {
        OwnDogFacts own;
        own.name = QStringLiteral("Brigadier");
        own.sex = DogDetails::Sex::Dog;
        DogDetailsDialog dialog(own, QStringLiteral("Foxhollow Brigadier"));
        // A name in the own facts takes precedence over the header's name in the title.
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Details of Brigadier"));
        QVERIFY(openActive(dialog));
        QCOMPARE(qobject_cast<QComboBox *>(field(dialog, "cboSex"))->currentText(), QStringLiteral("Dog"));
        // Focus starts on txtName, so select-all and Backspace empty the stored name.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QVERIFY(dialog.changed());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
        QTRY_VERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The emptied name comes back empty, not as the placeholder.
        QCOMPARE(dialog.ownDogFacts().name, QString());
        QCOMPARE(dialog.ownDogFacts().sex, DogDetails::Sex::Dog);
    }

    // Two colours of Max in the file: the dialog names both, and OK settles
    // the colour only when it was changed, or kept alone when asked.
    void differingFactsAskedAbout_data()
    {
        QTest::addColumn<QString>("typed");  // the colour typed; empty: left as shown
        QTest::addColumn<int>("answer");     // the answer to "Keep ... as the only colour?"
        QTest::addColumn<QStringList>("settled");
        QTest::addColumn<int>("asked");
        // Leaving the colour as shown raises one question. Yes settles Colour and No settles
        // nothing. A typed colour is settled without asking.
        QTest::newRow("left, both kept") << "" << int(MessageBox::No) << QStringList() << 1;
        QTest::newRow("left, shown one kept alone") << "" << int(MessageBox::Yes) << QStringList{"Colour"} << 1;
        QTest::newRow("changed") << "Grey" << int(MessageBox::No) << QStringList{"Colour"} << 0;
    }
    void differingFactsAskedAbout()
    {
        QFETCH(QString, typed);
        QFETCH(int, answer);
        QFETCH(QStringList, settled);
        QFETCH(int, asked);
        // Reset before and after, so shown() counts only this row's messages.
        MessageBox::reset();
        const DogFacts given{QStringLiteral("AB123"), QString(), QStringLiteral("Red"), QString()};
        // Each entry pairs a slot name with the facts that box gives. Only the colour differs
        // here: Blue against the shown Red.
        const QList<QPair<QString, DogFacts>> differing{
            {QStringLiteral("DamGP1"), DogFacts{QString(), QString(), QStringLiteral("Blue"), QString()}}};
        DogDetailsDialog dialog(QStringLiteral("Max"), given, differing);
        QVERIFY(openActive(dialog));
        const auto *note = dialog.findChild<QLabel *>(QStringLiteral("lblDiffering"));
        QVERIFY(note && note->isVisible());
        // The note lists each differing value with the box it came from.
        QCOMPARE(note->text(), QStringLiteral("This file gives other values too:\nColour: Blue (DamGP1)"));
        if (!typed.isEmpty()) {
            QWidget *colour = field(dialog, QStringLiteral("txtColour"));
            colour->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), colour);
            QTest::keyClick(colour, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(colour, typed);
        }
        // The answer is set before Enter, because the question is asked while OK is handled.
        MessageBox::setNextAnswer(MessageBox::Answer(answer));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
        QTRY_VERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(MessageBox::shown().size(), asked);
        if (asked)
            QVERIFY(MessageBox::shown().constFirst().text.startsWith(
                QStringLiteral("The file gives Max more than one colour.\n\nKeep Red as the only colour?")));
        QCOMPARE(dialog.settled(), settled);
        // changed() is true exactly when some field was settled.
        QCOMPARE(dialog.changed(), !settled.isEmpty());
        // Keeping the shown colour alone leaves it as "Red"; only typing replaces it.
        QCOMPARE(dialog.facts().colour, typed.isEmpty() ? QStringLiteral("Red") : typed);
        MessageBox::reset();
    }

    // A birth date typed anew is taken only in the forms the help names and
    // only when it is a real date; else OK says why and the dialog stays
    // open with the typing as it was. A date the file already gave is kept
    // as it stands, real or not.
    void birthDates_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("problem");  // empty: taken
        // 2024 is a leap year, so 29 February is a real date.
        QTest::newRow("dd.mm.yyyy") << "" << "29.02.2024" << "";
        QTest::newRow("d.m.yyyy") << "" << "1.2.2025" << "";
        QTest::newRow("yyyy-mm-dd") << "" << "2025-02-28" << "";
        QTest::newRow("a year alone") << "" << "2019" << "";
        QTest::newRow("emptied") << "2019" << "" << "";
        QTest::newRow("31 February") << "" << "31.02.2025"
                                     << "\"31.02.2025\" is not a real date: February 2025 has 28 days.";
        QTest::newRow("29 February, not a leap year") << "" << "2023-02-29"
                                                      << "\"2023-02-29\" is not a real date: February 2023 has 28 days.";
        QTest::newRow("31 April") << "" << "31.04.2020" << "\"31.04.2020\" is not a real date: April 2020 has 30 days.";
        QTest::newRow("day 0") << "" << "00.05.2020" << "\"00.05.2020\" is not a real date: there is no day 0.";
        QTest::newRow("month 13") << "" << "12.13.2020" << "\"12.13.2020\" is not a real date: there is no month 13.";
        QTest::newRow("month first") << "" << "2020-13-12" << "\"2020-13-12\" is not a real date: there is no month 13.";
        const QString form = QStringLiteral("Type the birth date as dd.mm.yyyy, yyyy-mm-dd or a year alone (yyyy): ");
        QTest::newRow("slashes") << "" << "12/05/2020" << form + "\"12/05/2020\" is none of these.";
        QTest::newRow("two-digit year") << "" << "12.05.20" << form + "\"12.05.20\" is none of these.";
        QTest::newRow("words") << "" << "spring 2020" << form + "\"spring 2020\" is none of these.";
        QTest::newRow("from the file, not real, kept") << "31.02.2025" << "" << "";
        QTest::newRow("from the file, in words, kept") << "spring 2020" << "" << "";
    }
    void birthDates()
    {
        QFETCH(QString, given);
        QFETCH(QString, typed);
        QFETCH(QString, problem);
        MessageBox::reset();
        DogDetailsDialog dialog(QStringLiteral("Max"), DogFacts{QString(), given, QString(), QString()});
        QVERIFY(openActive(dialog));
        QWidget *born = field(dialog, QStringLiteral("txtBorn"));
        // Typed over what the file gave; a row with nothing typed keeps it.
        const bool typing = !typed.isEmpty() || QTest::currentDataTag() == QLatin1String("emptied");
        if (typing) {
            born->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), born);
            QTest::keyClick(born, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(born, Qt::Key_Delete);
            QTest::keyClicks(born, typed);
        }
        // Only a rejected date raises a message, and Ok closes it.
        if (!problem.isEmpty())
            MessageBox::setNextAnswer(MessageBox::Ok);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
        // With nothing typed, the file's value comes back as it stands, even "31.02.2025" or
        // "spring 2020".
        const QString expectedBorn = typing ? typed : given;
        if (problem.isEmpty()) {
            QTRY_VERIFY(!dialog.isVisible());
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QVERIFY(MessageBox::shown().isEmpty());
            QCOMPARE(dialog.facts().born, expectedBorn);
        } else {
            QCOMPARE(MessageBox::shown().size(), 1);
            QCOMPARE(MessageBox::shown().constFirst().text, problem);
            // A rejected date keeps the dialog open with the typed text unchanged and focus back
            // on the born field.
            QVERIFY(dialog.isVisible());
            QCOMPARE(qobject_cast<QLineEdit *>(born)->text(), typed);
            QCOMPARE(QApplication::focusWidget(), born);
            // The dialog is still open here, so it is closed explicitly before the next row.
            dialog.reject();
        }
        MessageBox::reset();
    }

    // Without other values in the file nothing is shown or asked.
    void noDifferingNothingAsked()
    {
        MessageBox::reset();
        DogDetailsDialog dialog(QStringLiteral("Max"), DogFacts{QStringLiteral("AB123"), {}, {}, {}});
        QVERIFY(openActive(dialog));
        // The differing-values label always exists and is only hidden, so findChild's result is
        // used directly.
        QVERIFY(!dialog.findChild<QLabel *>(QStringLiteral("lblDiffering"))->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
        QTRY_VERIFY(!dialog.isVisible());
        QVERIFY(MessageBox::shown().isEmpty());
        // Without differing values nothing is settled on OK.
        QVERIFY(dialog.settled().isEmpty());
    }
};

// QTEST_MAIN creates the QApplication these widget tests need.
QTEST_MAIN(TestDogDetailsDialog)
#include "tst_dogdetailsdialog.moc"
