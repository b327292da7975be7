// The kennel library in the running program: it starts once the window is
// shown and idle, reads the open pedigree's folder (an untitled pedigree
// keeps the folder in use), reads again what the program saves, follows
// Preferences > Library Folder at once, and shows its progress and size in
// the status bar without covering another command's hint.
#include "DialogAnswer.h"
#include "HintLog.h"
#include "TestFiles.h"
#include "WindowFixture.h"
#include "library/LibraryFiles.h"

#include "library/LibraryChoice.h"
#include "library/LibraryCommands.h"

#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

const QString kMayBeUtf8 = QStringLiteral("This file may be UTF-8 without a mark: letters may look wrong");

Library &libraryOf(Program &program) { return program.commands().library().library(); }

QStringList dogNames(const Library &library)
{
    QStringList names;
    for (const FamilyTree::Dog &dog : library.snapshot()->tree.dogs())
        names << dog.name;
    return names;
}

// A pedigree of `dog` with its sire and dam.
void writeDog(const QString &path, const QString &dog, const QString &sire, const QString &dam)
{
    writePed(path, {dog, {{QStringLiteral("SireP1"), sire}, {QStringLiteral("DamP1"), dam}}, {}, {}});
}

// Preferences > Library Folder, answered by picking `option` and OK.
void chooseInDialog(WindowFixture &w, const QString &option)
{
    answerDialog(QStringLiteral("frmLibraryFolder"), [option](QDialog *dialog) {
        auto *button = named<QRadioButton>(dialog, option);
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
        QTest::keyClick(button, Qt::Key_Return);
    });
    w.action(QStringLiteral("mnuPreferencesLibraryFolder"))->trigger();
    QTRY_VERIFY(!QApplication::activeModalWidget());
}

}

class TestLibraryFlow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    QTemporaryDir m_cache;

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
    }
    void init()
    {
        // Each test reads its folders afresh.
        QVERIFY(QDir(m_cache.path()).removeRecursively());
        QVERIFY(usePrivateCache(m_cache));
        QFile::remove(LibraryChoice::filePath());
    }
    void cleanup() { QFile::remove(settingsFilePath()); }

    // Nothing is read before the window is shown and idle; then the folder
    // of the pedigree given at start-up, with its progress and then its
    // size in the status bar.
    void startsOnceTheWindowIsIdle()
    {
        QTemporaryDir kennel;
        writeDog(kennel.filePath(QStringLiteral("Rex.ped")), QStringLiteral("Rex"), QStringLiteral("Max"),
                 QStringLiteral("Bess"));
        writeDog(kennel.filePath(QStringLiteral("Bess.ped")), QStringLiteral("Bess"), QStringLiteral("Abe"),
                 QStringLiteral("Eve"));
        MessageBox::reset();
        Program program(kennel.filePath(QStringLiteral("Rex.ped")));
        const HintLog log(program.document());
        QVERIFY(!program.commands().library().hasStarted());
        program.show();
        // Start-up has opened the file, and the library waits.
        QCOMPARE(program.document().name(), QStringLiteral("Rex.ped"));
        QVERIFY(!program.commands().library().hasStarted());
        QCOMPARE(libraryOf(program).folder(), QString());

        QTRY_COMPARE(libraryOf(program).snapshot()->folder, kennel.path());
        QCOMPARE(dogNames(libraryOf(program)).size(), 5);
        auto *panel = named<QLabel>(&program.window(), QStringLiteral("sbMainPanel1"));
        QTRY_COMPARE(panel->text(), QStringLiteral("Library: 2 pedigrees"));
        QVERIFY2(log.hints().size() >= 2, qPrintable(log.hints().join(u'\n')));
        QVERIFY2(QRegularExpression(QStringLiteral("^0 Library: reading [0-2] of 2 pedigrees$"))
                     .match(log.hints().at(log.hints().size() - 2))
                     .hasMatch(),
                 qPrintable(log.hints().join(u'\n')));
        QCOMPARE(log.hints().constLast(), QStringLiteral("0 Library: 2 pedigrees"));
        program.window().hide();
    }

    // The library is the open pedigree's folder: the one given at start-up
    // (whose hint stays in the status bar), then the one Open reads from;
    // New keeps it, and Save As puts the new pedigree's dogs into it.
    void followsTheOpenPedigree()
    {
        QTemporaryDir first;
        QTemporaryDir second;
        // UTF-8 without a mark: opening it shows a hint of its own.
        writeAll(first.filePath(QStringLiteral("Ann.ped")),
                 "[Other]\r\nHeader=Ann\r\nGenerations=5\r\n[Sire]\r\nSireP1=Zo\xc3\xab\r\n[Dam]\r\nDamP1=Eve\r\n");
        writeDog(second.filePath(QStringLiteral("Rex.ped")), QStringLiteral("Rex"), QStringLiteral("Max"),
                 QStringLiteral("Bess"));

        WindowFixture w(first.filePath(QStringLiteral("Ann.ped")));
        Library &library = libraryOf(*w.program);
        QTRY_COMPARE(library.snapshot()->folder, first.path());
        QVERIFY(dogNames(library).contains(QStringLiteral("Ann")));
        QCOMPARE(w.panel(1)->text(), kMayBeUtf8);

        FileDialog::setNextFileName(second.filePath(QStringLiteral("Rex.ped")));
        w.key(Qt::Key_O, Qt::ControlModifier);
        QTRY_COMPARE(library.snapshot()->folder, second.path());
        QVERIFY(dogNames(library).contains(QStringLiteral("Rex")));
        QVERIFY(!dogNames(library).contains(QStringLiteral("Ann")));
        QTRY_COMPARE(w.panel(1)->text(), QStringLiteral("Library: 1 pedigree"));

        w.key(Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(w.document().hasFile(), false);
        QCOMPARE(library.folder(), second.path());

        w.typeInto(QStringLiteral("txtHeader"), QStringLiteral("Quill"));
        w.typeInto(QStringLiteral("SireP1"), QStringLiteral("Orion"));
        FileDialog::setNextFileName(second.filePath(QStringLiteral("Quill.ped")));
        w.key(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(w.document().name(), QStringLiteral("Quill.ped"));
        QTRY_VERIFY(dogNames(library).contains(QStringLiteral("Orion")));
        QVERIFY(dogNames(library).contains(QStringLiteral("Rex")));
    }

    // A chosen folder takes in what the program saves anywhere below it,
    // also in a subfolder the library has not seen change: Save As, then
    // Save.
    void savedFilesAreReadAgain()
    {
        QTemporaryDir kennel;
        writeDog(kennel.filePath(QStringLiteral("Rex.ped")), QStringLiteral("Rex"), QStringLiteral("Max"),
                 QStringLiteral("Bess"));
        QVERIFY(QDir(kennel.path()).mkdir(QStringLiteral("litters")));
        LibraryChoice choice;
        choice.kind = LibraryChoice::Kind::ChosenFolder;
        choice.folder = kennel.path();
        QVERIFY(choice.save().ok());

        WindowFixture w;
        Library &library = libraryOf(*w.program);
        QTRY_VERIFY(dogNames(library).contains(QStringLiteral("Rex")));
        w.typeInto(QStringLiteral("txtHeader"), QStringLiteral("Pip"));
        w.typeInto(QStringLiteral("SireP1"), QStringLiteral("Orla"));
        w.typeInto(QStringLiteral("SireGP1"), QStringLiteral("Rex"));
        FileDialog::setNextFileName(kennel.filePath(QStringLiteral("litters/Pip.ped")));
        w.key(Qt::Key_S, Qt::ControlModifier);
        QTRY_VERIFY(dogNames(library).contains(QStringLiteral("Orla")));
        QCOMPARE(library.folder(), kennel.path());

        w.typeInto(QStringLiteral("SireGP2"), QStringLiteral("Tansy"));
        w.key(Qt::Key_S, Qt::ControlModifier);
        QTRY_VERIFY(dogNames(library).contains(QStringLiteral("Tansy")));
    }

    // "No library" reads nothing; chosen in the dialog, the open pedigree's
    // folder is read at once, and "No library" again empties the library
    // and takes its line from the status bar.
    void noLibrary()
    {
        QTemporaryDir kennel;
        writeDog(kennel.filePath(QStringLiteral("Rex.ped")), QStringLiteral("Rex"), QStringLiteral("Max"),
                 QStringLiteral("Bess"));
        LibraryChoice none;
        none.kind = LibraryChoice::Kind::NoLibrary;
        QVERIFY(none.save().ok());

        WindowFixture w(kennel.filePath(QStringLiteral("Rex.ped")));
        Library &library = libraryOf(*w.program);
        QTRY_VERIFY(w.program->commands().library().hasStarted());
        QCOMPARE(library.folder(), QString());
        QVERIFY(library.snapshot()->files.isEmpty());

        chooseInDialog(w, QStringLiteral("optLibraryOpenFolder"));
        QVERIFY(LibraryChoice::load() == LibraryChoice());
        QTRY_VERIFY(dogNames(library).contains(QStringLiteral("Rex")));
        QTRY_COMPARE(w.panel(1)->text(), QStringLiteral("Library: 1 pedigree"));

        chooseInDialog(w, QStringLiteral("optLibraryNone"));
        QVERIFY(LibraryChoice::load() == none);
        QTRY_VERIFY(library.snapshot()->files.isEmpty());
        QVERIFY(dogNames(library).isEmpty());
        QCOMPARE(library.snapshot()->folder, QString());
        QTRY_COMPARE(w.panel(1)->text(), QString());
    }
};

QTEST_MAIN(TestLibraryFlow)
#include "tst_libraryflow.moc"
