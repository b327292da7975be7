// Tools > Fill Ancestors from Library through the real window: Ctrl+Shift+F
// pressed in a box fills the empty boxes behind its dog from the library,
// marks the pedigree modified as typing does, says what it did, and leaves
// nothing for the boxes' own undo to take back.
#include "WindowFixture.h"
#include "library/LibraryFiles.h"

#include <QSignalSpy>
#include <QTemporaryDir>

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

        grandSire->setFocus();
        QTRY_VERIFY(grandSire->hasFocus());
        QTest::keyClick(grandSire, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(grandSire->text(), QStringLiteral("Duke"));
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
