// Tools > Fill Ancestors from Library through the real window: Ctrl+Shift+F
// pressed in a box fills the empty boxes behind its dog from the library,
// names and champion marks as their files write them, gives the dog its own
// file's facts, marks the pedigree modified as typing does and says what it
// did; Ctrl+Z right after takes the whole fill back, and the boxes' own undo
// has nothing of it.
#include "DialogAnswer.h"
#include "WindowFixture.h"
#include "library/KennelFiles.h"
#include "library/LibraryFiles.h"

#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

const SlotId kSire(SlotId::Side::Sire, 1, 1);

// What the fill behind Brackenhill Kipling in the sire's box writes.
const QList<QPair<QString, QString>> kKiplingLine = {
    {"SireGP1", "<CHAMP>Int. Ch. Oakmoor Arlo</CHAMP>"}, {"SireGP2", "Brackenhill Fenella"},
    {"SireGGP1", "<CHAMP>Ch. Ashford Lad</CHAMP>"},     {"SireGGP2", "Oakmoor Amber"},
    {"SireGGP3", "<champ>Ch. Brackenhill Hector</champ>"}, {"SireGGGP1", "<CHAMP>Ch.</CHAMP> Westgate Rex"},
    {"SireGGGP2", "Westgate Bess"}};
// And behind him as the pedigree's own dog, from the header.
const QList<QPair<QString, QString>> kKiplingAsOwnDog = {
    {"SireP1", "<CHAMP>Int. Ch. Oakmoor Arlo</CHAMP>"}, {"SireGP1", "<CHAMP>Ch. Ashford Lad</CHAMP>"},
    {"SireGP2", "Oakmoor Amber"}, {"SireGGP1", "<CHAMP>Ch.</CHAMP> Westgate Rex"}, {"SireGGP2", "Westgate Bess"},
    {"DamP1", "Brackenhill Fenella"}, {"DamGP1", "<champ>Ch. Brackenhill Hector</champ>"}};

// Ctrl+Shift+F pressed in the box.
void fillFrom(WindowFixture &w, const QString &box)
{
    w.box(box)->setFocus();
    QTRY_VERIFY(w.box(box)->hasFocus());
    w.key(Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
}

// The text of a field of the details form that F4 in the box opens.
void pressF4(WindowFixture &w, const QString &box, const QString &field, QString &shown)
{
    shown = QStringLiteral("<no form>");
    answerDialog(QStringLiteral("frmDogDetails"), [&](QDialog *dialog) {
        if (auto *edit = dialog->findChild<QLineEdit *>(field))
            shown = edit->text();
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Escape);
    });
    w->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), w.window);
    w.box(box)->setFocus();
    QTRY_VERIFY(w.box(box)->hasFocus());
    w.key(Qt::Key_F4);
    QTRY_VERIFY(!QApplication::activeModalWidget());
}

QString shownByF4(WindowFixture &w, const QString &box, const QString &field)
{
    QString shown;
    pressF4(w, box, field, shown);
    return shown;
}

}

class TestFillAncestors : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(usePrivateCache(m_cache));
    }

    void ctrlShiftFFillsBehindTheActiveBox()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        writePed(folder.filePath(QStringLiteral("Rex.ped")),
                 {QStringLiteral("Rex"),
                  {{"SireP1", "Max"}, {"SireGP1", "Duke"}, {"SireGP2", "Daisy"}, {"SireGGP2", "Zoe"}},
                  {{"SireGP2", "D-7"}},
                  {}});
        writePed(folder.filePath(QStringLiteral("Duke.ped")),
                 {QStringLiteral("Duke"), {{"SireP1", "Ace"}, {"DamP1", "Zola"}}, {}, {}});

        WindowFixture w;
        QLineEdit *sire = w.box(QStringLiteral("SireP1"));
        QLineEdit *grandSire = w.box(QStringLiteral("SireGP1"));
        w.typeInto(QStringLiteral("SireP1"), QStringLiteral("Max"));
        w.key(Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_COMPARE(w.panel(1)->text(), QStringLiteral("No library"));

        QVERIFY(w.useLibrary(folder.path()));

        // A box typed into and emptied again: its undo would bring the typing back.
        w.typeInto(QStringLiteral("SireGP1"), QStringLiteral("x"));
        w.key(Qt::Key_Backspace);
        w.typeInto(QStringLiteral("SireGGP2"), QStringLiteral("Zorra"));
        w.document().setModified(false);
        sire->setFocus();
        QTRY_VERIFY(sire->hasFocus());
        QTest::keyClick(sire, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);

        QCOMPARE(w.panel(1)->text(),
                 QStringLiteral("Filled 3 boxes from Rex.ped, Duke.ped; 1 typed name differs from the library's"));
        const QList<QPair<QString, QString>> expected = {{"SireGP1", "Duke"},   {"SireGP2", "Daisy"},
                                                         {"SireGGP1", "Ace"},  {"SireGGP2", "Zorra"},
                                                         {"SireGGGP1", QString()}, {"DamP1", QString()}};
        for (const auto &[slot, name] : expected) {
            QCOMPARE(w.box(slot)->text(), name);
            QCOMPARE(w.document().pedigree().slot(slot), name);
        }
        QCOMPARE(w.document().pedigree().facts(SlotId(SlotId::Side::Sire, 2, 2)).registration, QStringLiteral("D-7"));
        QCOMPARE(w.modifiedState(), QStringLiteral("Modified"));
        QVERIFY(sire->hasFocus());

        // Ctrl+Z takes the fill back; the filled box's own undo then has
        // nothing, not even the typing before the fill.
        grandSire->setFocus();
        QTRY_VERIFY(grandSire->hasFocus());
        QTest::keyClick(grandSire, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(grandSire->text(), QString());
        QCOMPARE(w.box(QStringLiteral("SireGGP1"))->text(), QString());
        QCOMPARE(w.box(QStringLiteral("SireGGP2"))->text(), QStringLiteral("Zorra"));
        QTest::keyClick(grandSire, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(grandSire->text(), QString());
    }

    // The dog filled from gets its own file's facts unless the pedigree
    // gives it some: a box the facts F4 shows for an ancestor, the header
    // the own dog's every fact (a name typed for it stays). Every filled
    // name keeps its champion marks.
    void fillBringsTheWholeDog_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("givenBefore");  // the dog has facts in the pedigree already
        QTest::addColumn<QString>("ownName");   // typed for the own dog before the fill
        QTest::newRow("sire's box") << "SireP1" << "Brackenhill Kipling" << false << "";
        QTest::newRow("sire's box, its dog's facts kept") << "SireP1" << "Brackenhill Kipling" << true << "";
        QTest::newRow("header") << "txtHeader" << "Pedigree of Brackenhill Kipling" << false << "";
        QTest::newRow("header, its dog's facts kept") << "txtHeader" << "Pedigree of Brackenhill Kipling" << true
                                                      << "";
        QTest::newRow("header, a name typed for the dog")
            << "txtHeader" << "Pedigree of Kipling" << false << "Ch. Brackenhill Kipling";
    }
    void fillBringsTheWholeDog()
    {
        QFETCH(QString, start);
        QFETCH(QString, typed);
        QFETCH(bool, givenBefore);
        QFETCH(QString, ownName);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        KennelFiles::write(folder.path());
        WindowFixture w;
        QVERIFY(w.useLibrary(folder.path()));
        Pedigree &pedigree = w.document().pedigree();
        const bool header = start == Slots::Header;
        w.typeInto(start, typed);
        OwnDogFacts own;
        own.name = ownName;
        if (givenBefore && header)
            own.owner = QStringLiteral("Me");
        pedigree.setOwnDog(own);
        if (givenBefore && !header)
            pedigree.setFacts(kSire, {{}, QStringLiteral("2001"), {}, {}});

        fillFrom(w, start);
        QCOMPARE(w.panel(1)->text(), QStringLiteral("Filled 7 boxes from Kipling.ped, Arlo.ped"));
        for (const auto &[slot, name] : header ? kKiplingAsOwnDog : kKiplingLine)
            QCOMPARE(w.box(slot)->text(), name);
        // An ancestor's facts come with it, as they always have.
        QCOMPARE(pedigree.facts(SlotId::parse(header ? QStringLiteral("SireP1") : QStringLiteral("SireGP1")).value()).born,
                 QStringLiteral("2018"));

        if (header) {
            const OwnDogFacts &now = pedigree.ownDog();
            QCOMPARE(now.owner, givenBefore ? QStringLiteral("Me") : QStringLiteral("J. Smith"));
            QCOMPARE(now.microchip, givenBefore ? QString() : QStringLiteral("985112"));
            QCOMPARE(now.sex, givenBefore ? DogDetails::Sex::Unknown : DogDetails::Sex::Dog);
            // The name typed for the dog stays; else its file's comes with the rest.
            QCOMPARE(now.name, !ownName.isEmpty() ? ownName : givenBefore ? QString() : QStringLiteral("Brackenhill Kipling"));
            QCOMPARE(shownByF4(w, Slots::Header, QStringLiteral("txtMicrochip")), now.microchip);
            QCOMPARE(shownByF4(w, Slots::Header, QStringLiteral("txtRegistration")), now.facts.registration);
        } else {
            const DogFacts facts = pedigree.facts(kSire);
            const QStringList shown{facts.registration, facts.born, facts.colour, facts.health};
            const QStringList expected = givenBefore ? QStringList{"", "2001", "", ""} : KennelFiles::kKiplingFacts;
            QCOMPARE(shown, expected);
            // The box shows that its dog has facts (what F4 opens on).
            QVERIFY(w.box(start)->findChild<QWidget *>(start + QStringLiteral("Details")));
            QVERIFY(pedigree.ownDog().isEmpty());
        }
    }

    // Ctrl+Z (or Edit > Undo) right after the fill: every filled box is
    // empty again, no facts are left of the fill, the typed name stays and
    // the modified state is the one before. Then Undo is the box's own again.
    void undoRightAfterTheFill_data()
    {
        QTest::addColumn<bool>("byMenu");
        QTest::addColumn<QString>("before");  // how the sire's name came into the box
        QTest::addColumn<QString>("state");   // the modified state before the fill
        QTest::newRow("Ctrl+Z, name typed") << false << "typed" << "Modified";
        QTest::newRow("Ctrl+Z, name typed and saved") << false << "saved" << "Not Modified";
        QTest::newRow("Ctrl+Z, name read from a file") << false << "read" << "Not Modified";
        QTest::newRow("Edit > Undo, name read from a file") << true << "read" << "Not Modified";
    }
    void undoRightAfterTheFill()
    {
        QFETCH(bool, byMenu);
        QFETCH(QString, before);
        QFETCH(QString, state);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        KennelFiles::write(folder.path());
        WindowFixture w;
        QVERIFY(w.useLibrary(folder.path()));
        Pedigree &pedigree = w.document().pedigree();
        const QString name = QStringLiteral("Brackenhill Kipling");
        if (before == QLatin1String("read")) {
            const Document::LoadingGuard loading(w.document());
            pedigree.setText(kSire, name);
        } else {
            w.typeInto(kSire.name(), name);
        }
        if (before != QLatin1String("typed"))
            w.document().setModified(false);
        QCOMPARE(w.modifiedState(), state);
        QLineEdit *sire = w.box(kSire.name());
        QCOMPARE(sire->isUndoAvailable(), before != QLatin1String("read"));

        fillFrom(w, kSire.name());
        QCOMPARE(w.box(QStringLiteral("SireGGGP2"))->text(), QStringLiteral("Westgate Bess"));
        QCOMPARE(pedigree.facts(kSire).registration, QStringLiteral("KC AB123"));
        QCOMPARE(w.modifiedState(), QStringLiteral("Modified"));
        QVERIFY(w.action(QStringLiteral("mnuEditUndo"))->isEnabled());

        QVERIFY(sire->hasFocus());
        if (byMenu)
            w.action(QStringLiteral("mnuEditUndo"))->trigger();
        else
            QTest::keyClick(sire, Qt::Key_Z, Qt::ControlModifier);
        for (const auto &[slot, filled] : kKiplingLine) {
            QCOMPARE(w.box(slot)->text(), QString());
            QCOMPARE(pedigree.slot(slot), QString());
        }
        QCOMPARE(sire->text(), name);
        QVERIFY(pedigree.details().isEmpty());
        QCOMPARE(w.modifiedState(), state);
        QVERIFY(sire->hasFocus());
        QCOMPARE(w.action(QStringLiteral("mnuEditUndo"))->isEnabled(), before != QLatin1String("read"));

        // The next Ctrl+Z is the box's own: the typing goes, if any.
        QTest::keyClick(sire, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(sire->text().size() < name.size(), before != QLatin1String("read"));
        QVERIFY(name.startsWith(sire->text()));
        QCOMPARE(w.box(QStringLiteral("SireGP1"))->text(), QString());
    }

    // Another change after the fill makes Ctrl+Z the active box's own undo
    // again: that change goes, the fill stays.
    void undoAfterAnotherChange_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("before");
        QTest::newRow("typed in an empty box") << "SireGGP4" << "";
        QTest::newRow("typed in a filled box") << "SireGGP2" << "Oakmoor Amber";
    }
    void undoAfterAnotherChange()
    {
        QFETCH(QString, box);
        QFETCH(QString, before);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        KennelFiles::write(folder.path());
        WindowFixture w;
        QVERIFY(w.useLibrary(folder.path()));
        w.typeInto(kSire.name(), QStringLiteral("Brackenhill Kipling"));
        fillFrom(w, kSire.name());
        QCOMPARE(w.box(box)->text(), before);

        w.typeInto(box, QStringLiteral("x"));
        QCOMPARE(w.box(box)->text().size(), before.size() + 1);
        w.key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w.box(box)->text(), before);
        for (const auto &[slot, name] : kKiplingLine)
            QCOMPARE(w.box(slot)->text(), name);
        QCOMPARE(w.document().pedigree().facts(kSire).registration, QStringLiteral("KC AB123"));
        QCOMPARE(w.box(kSire.name())->text(), QStringLiteral("Brackenhill Kipling"));
    }

    // Pressed while the library is still being read, the key fills nothing
    // and says so; once the run is in, it fills.
    void ctrlShiftFWhileTheLibraryIsRead()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        writePed(folder.filePath(QStringLiteral("Max.ped")),
                 {QStringLiteral("Max"), {{"SireP1", "Duke"}, {"DamP1", "Daisy"}}, {}, {}});

        WindowFixture w;
        LibraryCommands &commands = w.program->commands().library();
        QTRY_VERIFY(commands.hasStarted());
        QSignalSpy ready(&commands.library(), &Library::ready);
        w.typeInto(QStringLiteral("SireP1"), QStringLiteral("Max"));
        w.document().setModified(false);
        commands.library().setFolder(folder.path());
        w.key(Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(w.panel(1)->text(), QStringLiteral("The library is still being read"));
        QCOMPARE(w.box(QStringLiteral("SireGP1"))->text(), QString());
        QVERIFY(!w.document().isModified());

        QTRY_VERIFY(!ready.isEmpty());
        w.key(Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(w.box(QStringLiteral("SireGP1"))->text(), QStringLiteral("Duke"));
        QCOMPARE(w.box(QStringLiteral("SireGP2"))->text(), QStringLiteral("Daisy"));
    }

private:
    QTemporaryDir m_cache;
};

QTEST_MAIN(TestFillAncestors)
#include "tst_fillancestors.moc"
