// Name completion through the real window: typing into a box drops down the
// library's names that fit, and Enter, Tab and Escape do what a breeder
// expects of them.
#include "WindowFixture.h"
#include "core/Preferences.h"
#include "library/LibraryFiles.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

// The list of names shown under a box; nullptr when none is shown.
QAbstractItemView *shownNames()
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *list = qobject_cast<QAbstractItemView *>(top); list && list->isVisible())
            return list;
    return nullptr;
}

QStringList rows(const QAbstractItemView *list)
{
    QStringList names;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        names << list->model()->index(row, 0).data().toString();
    return names;
}

// Empties the box with key presses, the focus in it.
void emptyBox(QLineEdit *box)
{
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QVERIFY(box->text().isEmpty());
}

}

class TestNameCompletion : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(usePrivateCache(m_cache));
        QVERIFY(m_folder.isValid());
        // Ashby 01 ... 12 each in one file; Ashford Lad named by three files,
        // Silver Ash (a champion, standing as a dam and as a sire, so of
        // unknown sex) by two, Cashmere by five.
        for (int i = 1; i <= 12; ++i) {
            PedContent file{QStringLiteral("Ashby %1").arg(i, 2, 10, QLatin1Char('0')), {}, {}, {}};
            if (i <= 3)
                file.boxes << qMakePair(QStringLiteral("SireP1"), QStringLiteral("Ashford Lad"));
            if (i == 4 || i == 5)
                file.boxes << qMakePair(i == 4 ? QStringLiteral("DamP1") : QStringLiteral("SireP1"),
                                        QStringLiteral("<CHAMP>Silver Ash</CHAMP>"));
            if (i <= 5)
                file.boxes << qMakePair(QStringLiteral("DamGP1"), QStringLiteral("Cashmere"));
            writePed(m_folder.filePath(file.header + QStringLiteral(".ped")), file);
        }
        writePed(m_folder.filePath(QStringLiteral("Creme.ped")), {QString::fromUtf8("Crème Brûlée"), {}, {}, {}});
        writePed(m_folder.filePath(QStringLiteral("Kim.ped")),
                 {QStringLiteral("Ch. Ashgrove Kim"), {{"SireP1", "Chester"}}, {}, {}});
        // Oakmoor Amber a bitch and Archie a dog by their own files; Apple
        // of unknown sex.
        for (const auto &[dog, sex] : {std::pair{"Amber", "Bitch"}, std::pair{"Archie", "Dog"}, std::pair{"Apple", ""}})
            writeAll(m_folder.filePath(QStringLiteral("%1.ped").arg(QLatin1String(dog))),
                     QByteArray("[Other]\r\nHeader=Oakmoor ") + dog + "\r\nGenerations=5\r\n[Details]\r\nDog.Sex=" + sex
                         + "\r\n");

        m_window = std::make_unique<WindowFixture>();
        QVERIFY(m_window->useLibrary(m_folder.path()));
    }

    void cleanupTestCase() { m_window.reset(); }

    void init()
    {
        // Every test starts from an empty box with nothing dropped down.
        for (const QString &name : {QStringLiteral("txtHeader"), QStringLiteral("SireP1"), QStringLiteral("SireGP1")})
            emptyBox(m_window->box(name));
        if (shownNames())
            QTest::keyClick(m_window->box(QStringLiteral("SireGP1")), Qt::Key_Escape);
        QVERIFY(!shownNames());
    }

    void namesThatFit_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pasted");  // after the typing, with Ctrl+V
        QTest::addColumn<QStringList>("names");

        QTest::newRow("most files first, then by name, twelve at most")
            << "ash" << ""
            << QStringList{"Ashford Lad", "Silver Ash", "Ashby 01", "Ashby 02", "Ashby 03", "Ashby 04",
                           "Ashby 05", "Ashby 06", "Ashby 07", "Ashby 08", "Ashby 09", "Ashby 10"};
        QTest::newRow("any letter case") << "aSHF" << "" << QStringList{"Ashford Lad"};
        QTest::newRow("a later word") << "lad" << "" << QStringList{"Ashford Lad"};
        QTest::newRow("more than one word") << "silver a" << "" << QStringList{"Silver Ash"};
        QTest::newRow("title words are not names") << "ch" << "" << QStringList{"Chester"};
        QTest::newRow("a name with a title") << "ashg" << "" << QStringList{"Ch. Ashgrove Kim"};
        QTest::newRow("a title typed first") << "Ch. ashg" << "" << QStringList{"Ch. Ashgrove Kim"};
        QTest::newRow("champion markup typed first") << "<CHAMP>silv" << "" << QStringList{"Silver Ash"};
        // Pasted from elsewhere, the accent a letter of its own.
        QTest::newRow("an accent pasted apart")
            << "CRE" << QString::fromUtf8("\u0300") << QStringList{QString::fromUtf8("Crème Brûlée")};
    }

    void namesThatFit()
    {
        QFETCH(QString, typed);
        QFETCH(QString, pasted);
        m_window->typeInto(QStringLiteral("SireP1"), typed);
        if (!pasted.isEmpty()) {
            // Edit > Paste acts on the box that has the focus.
            QLineEdit *box = m_window->box(QStringLiteral("SireP1"));
            QTRY_VERIFY(box->hasFocus());
            QGuiApplication::clipboard()->setText(pasted);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        }
        QTRY_VERIFY(shownNames());
        QTEST(rows(shownNames()), "names");
        QCOMPARE(m_window->box(QStringLiteral("SireP1"))->text(), typed + pasted);
    }

    // Inside a word only, or no name at all: nothing drops down.
    void nothingFits_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("inside a word") << "shmere";
        QTest::newRow("no such name") << "Zebedee";
    }

    void nothingFits()
    {
        QFETCH(QString, typed);
        // The names are there: a word start drops them down first.
        m_window->typeInto(QStringLiteral("SireP1"), QStringLiteral("c"));
        QTRY_VERIFY(shownNames());
        emptyBox(m_window->box(QStringLiteral("SireP1")));
        m_window->typeInto(QStringLiteral("SireP1"), typed);
        QVERIFY(!shownNames());
    }

    void keys_data()
    {
        QTest::addColumn<QString>("around");  // the box's text before typing; the caret after its first tag
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("caret");

        const int enter = Qt::Key_Return;
        QTest::newRow("Enter takes the highlighted name and stays")
            << "" << "ashf" << QList<int>{enter} << "Ashford Lad" << "SireP1" << 11;
        QTest::newRow("Enter on the keypad") << "" << "ashf" << QList<int>{Qt::Key_Enter} << "Ashford Lad"
                                             << "SireP1" << 11;
        QTest::newRow("Down, then Enter, a champion's name with its mark")
            << "" << "ash" << QList<int>{Qt::Key_Down, enter} << "<CHAMP>Silver Ash</CHAMP>" << "SireP1" << 25;
        QTest::newRow("Tab takes it and moves on")
            << "" << "silv" << QList<int>{Qt::Key_Tab} << "<CHAMP>Silver Ash</CHAMP>" << "SireGP1" << -1;
        QTest::newRow("Escape keeps the typed text")
            << "" << "ashf" << QList<int>{Qt::Key_Escape} << "ashf" << "SireP1" << 4;
        QTest::newRow("champion markup kept around the name")
            << "<CHAMP></CHAMP>" << "ashf" << QList<int>{enter} << "<CHAMP>Ashford Lad</CHAMP>" << "SireP1" << 18;
        QTest::newRow("a champion's name in typed marks is not marked twice")
            << "<CHAMP></CHAMP>" << "silv" << QList<int>{enter} << "<CHAMP>Silver Ash</CHAMP>" << "SireP1" << 17;
    }

    void keys()
    {
        QFETCH(QString, around);
        QFETCH(QList<int>, keys);
        QLineEdit *box = m_window->box(QStringLiteral("SireP1"));
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        if (!around.isEmpty()) {
            QTest::keyClicks(box, around);
            box->setCursorPosition(int(around.indexOf(QLatin1Char('>')) + 1));
            QVERIFY(!shownNames());
        }
        QFETCH(QString, typed);
        QTest::keyClicks(box, typed);
        QTRY_VERIFY(shownNames());
        for (int key : keys)
            QTest::keyClick(box, Qt::Key(key));

        QVERIFY(!shownNames());
        QTEST(box->text(), "text");
        QCOMPARE(m_window->document().pedigree().slot(QStringLiteral("SireP1")), box->text());
        QFETCH(QString, focus);
        QTRY_VERIFY(m_window->box(focus)->hasFocus());
        QFETCH(int, caret);
        if (caret >= 0)
            QCOMPARE(box->cursorPosition(), caret);
    }

    // Title words typed before the name stay, in place of the library's
    // own; the library's champion mark comes with the name.
    void titlesAndMarks_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::newRow("a title typed before") << "Ch. ashf" << "Ch. Ashford Lad";
        QTest::newRow("titles in a run") << "Int. Ch. ashf" << "Int. Ch. Ashford Lad";
        QTest::newRow("a title in capitals, no dot") << "CH ashf" << "CH Ashford Lad";
        QTest::newRow("the library's own title") << "ashg" << "Ch. Ashgrove Kim";
        QTest::newRow("typed titles replace the library's") << "Int. Ch. ashg" << "Int. Ch. Ashgrove Kim";
        QTest::newRow("the same title is not doubled") << "Ch. ashg" << "Ch. Ashgrove Kim";
        QTest::newRow("the library's champion mark") << "silv" << "<CHAMP>Silver Ash</CHAMP>";
        QTest::newRow("a title and the mark") << "Ch. silv" << "<CHAMP>Ch. Silver Ash</CHAMP>";
        QTest::newRow("a title's letters alone are a name") << "ch" << "Chester";
    }
    void titlesAndMarks()
    {
        QFETCH(QString, typed);
        m_window->typeInto(QStringLiteral("SireP1"), typed);
        QTRY_VERIFY(shownNames());
        QLineEdit *box = m_window->box(QStringLiteral("SireP1"));
        QTest::keyClick(box, Qt::Key_Return);
        QTEST(box->text(), "text");
        QCOMPARE(box->cursorPosition(), int(box->text().size()));
    }

    // The menu's keys act while the names are shown, as they do without them.
    void menuKeysWhileShown()
    {
        Preferences &preferences = m_window->program->preferences();
        const bool highlighted = preferences.highlightRepeated();
        m_window->typeInto(QStringLiteral("SireP1"), QStringLiteral("ches"));
        QTRY_VERIFY(shownNames());
        m_window->key(Qt::Key_L, Qt::ControlModifier);
        QVERIFY(!shownNames());
        QCOMPARE(preferences.highlightRepeated(), !highlighted);
        QCOMPARE(m_window->box(QStringLiteral("SireP1"))->text(), QStringLiteral("ches"));
        m_window->key(Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(preferences.highlightRepeated(), highlighted);
    }

    // The header completes too, and its own undo brings back what was typed.
    void headerAndUndo()
    {
        QLineEdit *header = m_window->box(QStringLiteral("txtHeader"));
        m_window->typeInto(QStringLiteral("txtHeader"), QStringLiteral("ches"));
        QTRY_VERIFY(shownNames());
        QTest::keyClick(header, Qt::Key_Return);
        QCOMPARE(header->text(), QStringLiteral("Chester"));
        QTest::keyClick(header, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(header->text(), QStringLiteral("ches"));
    }

    // The Dam side, built when first shown after the library was set, completes too.
    void damSideBuiltLater()
    {
        QVERIFY2(!m_window->window->findChild<QLineEdit *>(QStringLiteral("DamP1")),
                 "the Dam side is to be built after the library was set");
        m_window->box(QStringLiteral("SireP1"))->setFocus();
        m_window->key(Qt::Key_Tab, Qt::ControlModifier);
        QLineEdit *dam = m_window->box(QStringLiteral("DamP1"));
        QTRY_VERIFY(dam->hasFocus());
        QTest::keyClicks(dam, QStringLiteral("silv"));
        QTRY_VERIFY(shownNames());
        QCOMPARE(rows(shownNames()), QStringList{QStringLiteral("Silver Ash")});
        QTest::keyClick(dam, Qt::Key_Return);
        QCOMPARE(dam->text(), QStringLiteral("<CHAMP>Silver Ash</CHAMP>"));
        emptyBox(dam);
        m_window->key(Qt::Key_Tab, Qt::ControlModifier);
        QTRY_VERIFY(m_window->box(QStringLiteral("SireP1"))->hasFocus());
    }

    // The box's sex first (sire boxes: the sire and every odd-numbered box;
    // dam boxes: the dam and every even one), then unknown, then the other
    // sex, marked.
    void boxSexFirst_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QStringList>("names");
        const QStringList dogFirst{"Oakmoor Archie", "Oakmoor Apple", "Oakmoor Amber (bitch)"};
        const QStringList bitchFirst{"Oakmoor Amber", "Oakmoor Apple", "Oakmoor Archie (dog)"};
        QTest::newRow("the sire") << "SireP1" << dogFirst;
        QTest::newRow("an odd box") << "SireGP1" << dogFirst;
        QTest::newRow("an even box") << "SireGGP4" << bitchFirst;
        QTest::newRow("the dam") << "DamP1" << bitchFirst;
        QTest::newRow("an odd box of the dam's side") << "DamGGGP7" << dogFirst;
        QTest::newRow("the header: by files and name")
            << "txtHeader" << QStringList{"Oakmoor Amber", "Oakmoor Apple", "Oakmoor Archie"};
    }
    void boxSexFirst()
    {
        QFETCH(QString, box);
        // The Dam side's boxes are typed into with that side shown.
        const bool damSide = box.startsWith(QLatin1String("Dam"));
        if (damSide) {
            m_window->box(QStringLiteral("SireP1"))->setFocus();
            m_window->key(Qt::Key_Tab, Qt::ControlModifier);
            QTRY_VERIFY(m_window->box(QStringLiteral("DamP1"))->hasFocus());
        }
        m_window->typeInto(box, QStringLiteral("oakm"));
        QTRY_VERIFY(shownNames());
        QTEST(rows(shownNames()), "names");
        QTest::keyClick(m_window->box(box), Qt::Key_Escape);
        emptyBox(m_window->box(box));
        if (damSide) {
            m_window->key(Qt::Key_Tab, Qt::ControlModifier);
            QTRY_VERIFY(m_window->box(QStringLiteral("SireP1"))->hasFocus());
        }
    }

    // A dog of the other sex taken: its name, without the list's mark.
    void otherSexTaken()
    {
        m_window->typeInto(QStringLiteral("SireP1"), QStringLiteral("oakm"));
        QTRY_VERIFY(shownNames());
        QLineEdit *box = m_window->box(QStringLiteral("SireP1"));
        QTest::keyClick(box, Qt::Key_Down);
        QTest::keyClick(box, Qt::Key_Down);
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(box->text(), QStringLiteral("Oakmoor Amber"));
        QCOMPARE(m_window->document().pedigree().slot(QStringLiteral("SireP1")), QStringLiteral("Oakmoor Amber"));
    }

    // No library, or a library without a dog: nothing drops down.
    void noNamesNoList()
    {
        QTemporaryDir empty;
        QVERIFY(empty.isValid());
        QVERIFY(m_window->useLibrary(empty.path()));
        m_window->typeInto(QStringLiteral("SireP1"), QStringLiteral("ash"));
        QVERIFY(!shownNames());
        // The kennel's names come back with its folder.
        emptyBox(m_window->box(QStringLiteral("SireP1")));
        QVERIFY(m_window->useLibrary(m_folder.path()));
        m_window->typeInto(QStringLiteral("SireP1"), QStringLiteral("ash"));
        QTRY_VERIFY(shownNames());
        QTest::keyClick(m_window->box(QStringLiteral("SireP1")), Qt::Key_Escape);

        WindowFixture none;
        QTRY_VERIFY(none.program->commands().library().hasStarted());
        none.typeInto(QStringLiteral("SireP1"), QStringLiteral("ash"));
        QVERIFY(!shownNames());
    }

private:
    QTemporaryDir m_cache;
    QTemporaryDir m_folder;
    std::unique_ptr<WindowFixture> m_window;
};

QTEST_MAIN(TestNameCompletion)
#include "tst_namecompletion.moc"
