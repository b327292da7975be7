// The program settings file: what a start applies and what a close writes.
#include "EditorFixture.h"
#include "HintLog.h"
#include "TestFiles.h"
#include "WindowFixture.h"
#include "analysis/BreedingRules.h"
#include "app/Settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// The breeding rules' keys as written with none chosen.
static const QByteArray kNoRules = "Menu.Preferences.BreedingRules=0\r\nMenu.Preferences.CoiLimit=0\r\n"
                                   "Menu.Preferences.AvkFloor=0\r\nMenu.Preferences.Closest=0\r\n";

// Builds the exact bytes a write produces for a [MAIN] section: CRLF line ends, the keys in this
// order, highlighting off and the rule keys at zero; settings(4, 1), for example, holds
// Generation=4 and UseFastExport=1.
static QByteArray settings(int generations, int fastExport)
{
    return "[MAIN]\r\nMenu.Generations.Generation=" + QByteArray::number(generations)
           + "\r\nMenu.Preferences.UseFastExport=" + QByteArray::number(fastExport)
           + "\r\nMenu.Tools.HighlightRepeated=0\r\n" + kNoRules;
}

// A file as written before the breeding rules came in.
static QByteArray olderSettings(int generations)
{
    // Differs from settings() only in lacking the four rule keys and fixing fast export at 0, so
    // olderSettings(5) + kNoRules equals settings(5, 0).
    return "[MAIN]\r\nMenu.Generations.Generation=" + QByteArray::number(generations)
           + "\r\nMenu.Preferences.UseFastExport=0\r\nMenu.Tools.HighlightRepeated=0\r\n";
}

// Every test starts and ends without a settings file, through init and cleanup, so one test's
// leftovers never feed the next start.
class TestSettings : public QObject
{
    Q_OBJECT

    static void removeSettings()
    {
        const QString path = settingsFilePath();
        // Owner write access comes back first so that a read-only file left by failedWrite can be
        // removed; the rmdir then clears an empty folder left in the file's place.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        QFile::remove(path);
        QDir().rmdir(path);
    }

private slots:
    void init() { removeSettings(); }
    void cleanup() { removeSettings(); }

    void fileBesideTheProgram()
    {
        // The file is looked for in the test executable's own folder and named after that
        // executable.
        QCOMPARE(settingsFilePath(), QCoreApplication::applicationDirPath() + QStringLiteral("/tst_settings_settings.cfg"));
    }

    void nothingChangedNothingWritten()
    {
        {
            // A start with no file and no changes must close without creating one.
            WindowFixture w;
            QVERIFY(w->close());
        }
        QVERIFY(!QFile::exists(settingsFilePath()));

        writeAll(settingsFilePath(), settings(4, 1));
        // The modification time is kept so that the end can show the file was not even rewritten
        // with equal bytes.
        const QDateTime written = QFileInfo(settingsFilePath()).lastModified();
        WindowFixture w;
        QCOMPARE(w.generationCount(), 4);
        QVERIFY(w.box("SireGGGP1")->isEnabled());
        QVERIFY(!w.box("SireGGGGP1")->isEnabled());
        QVERIFY(w.action("mnuPreferencesUseFastExport")->isChecked());
        // Applying what was read marks nothing for writing, so the close below leaves bytes and
        // time as they were.
        QCOMPARE(w.document().settingsChanged(), false);
        QVERIFY(w->close());
        QCOMPARE(readAll(settingsFilePath()), settings(4, 1));
        QCOMPARE(QFileInfo(settingsFilePath()).lastModified(), written);
    }

    // A value that is not accepted leaves its start-up value, which in these rows is 5 generations
    // and fast export off; section and key names match in any letter case, and blanks and quotes
    // around a value are dropped.
    void applied_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("generations");
        QTest::addColumn<bool>("fastExport");
        QTest::newRow("three, fast export") << settings(3, 1) << 3 << true;
        QTest::newRow("other letter cases")
            << QByteArray("[main]\r\nmenu.generations.generation=3\r\nMENU.PREFERENCES.USEFASTEXPORT=1\r\n") << 3 << true;
        QTest::newRow("blanks and quotes")
            << QByteArray("[MAIN]\nMenu.Generations.Generation =  \"4\" \nMenu.Preferences.UseFastExport= '1'\n") << 4 << true;
        // Only plain digits are accepted: a word, a leading zero and True for a flag all fall
        // back.
        QTest::newRow("Three") << QByteArray("[MAIN]\r\nMenu.Generations.Generation=Three\r\n") << 5 << false;
        QTest::newRow("03") << QByteArray("[MAIN]\r\nMenu.Generations.Generation=03\r\n") << 5 << false;
        QTest::newRow("True") << QByteArray("[MAIN]\r\nMenu.Generations.Generation=3\r\nMenu.Preferences.UseFastExport=True\r\n")
                              << 3 << false;
        // Keys count only inside [MAIN]; an empty or binary file leaves every start-up value.
        QTest::newRow("other section only") << QByteArray("[Other]\r\nMenu.Generations.Generation=3\r\n") << 5 << false;
        QTest::newRow("empty file") << QByteArray() << 5 << false;
        // The explicit length keeps the bytes after the leading NUL, which would otherwise end the
        // array.
        QTest::newRow("binary") << QByteArray("\0\xff[MAIN\r\n=\r\n\x80", 12) << 5 << false;
    }
    // Applying the saved settings is no change to be written back. The rule
    // runs on the Document without a window, under the guard start-up holds.
    void applied()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, generations);
        QFETCH(bool, fastExport);
        writeAll(settingsFilePath(), content);
        EditorFixture f;
        {
            // The braces end the guard before the checks, so settingsChanged is read with loading
            // over.
            const Document::LoadingGuard loading(f.document());
            f.settings().load();
        }
        QCOMPARE(f.record().generations(), generations);
        QCOMPARE(f.preferences.fastExport(), fastExport);
        QCOMPARE(f.document().settingsChanged(), false);
    }

    // Each row's window presses Ctrl+3 then Ctrl+5 before closing, so every file ends with five
    // generations; after is the whole file the close writes.
    void changesWritten_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<bool>("toggleFastExport");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("three then five, no file") << QByteArray() << false << settings(5, 0);
        QTest::newRow("fast export on") << QByteArray() << true << settings(5, 1);
        // A hand-edited file keeps its comment, other sections, unknown keys, the key's own letter
        // case and the blank line before [Z]; the missing keys are added at the end of the [main]
        // section, before that blank line.
        QTest::newRow("foreign lines stay")
            << QByteArray("; by hand\r\n[Other]\r\nx=1\r\n[main]\r\nExtra=keep\r\nmenu.generations.generation=4\r\n\r\n[Z]\r\n")
            << true
            << QByteArray("; by hand\r\n[Other]\r\nx=1\r\n[main]\r\nExtra=keep\r\nmenu.generations.generation=5\r\n"
                          "Menu.Preferences.UseFastExport=1\r\nMenu.Tools.HighlightRepeated=0\r\n"
               + kNoRules + "\r\n[Z]\r\n");
        // The older file's keys keep their places; the rules' keys follow them.
        QTest::newRow("older file") << olderSettings(4) << false << olderSettings(5) + kNoRules;
    }
    void changesWritten()
    {
        QFETCH(QByteArray, before);
        QFETCH(bool, toggleFastExport);
        QFETCH(QByteArray, after);
        if (!before.isEmpty())
            writeAll(settingsFilePath(), before);
        WindowFixture w;
        // Passing through 3 makes the count change even though 5 is also where an empty file
        // starts.
        w.key(Qt::Key_3, Qt::ControlModifier);
        w.key(Qt::Key_5, Qt::ControlModifier);
        if (toggleFastExport)
            w.action("mnuPreferencesUseFastExport")->trigger();
        QVERIFY(w->close());
        QCOMPARE(readAll(settingsFilePath()), after);
    }

    // Opening a pedigree from the menu switches the count: that is recorded.
    void openedCountRecorded()
    {
        QTemporaryDir dir;
        const QString pedigree = dir.filePath(QStringLiteral("Four.ped"));
        // The pedigree alone sets four generations; no settings file exists beforehand.
        writeAll(pedigree, "[Other]\r\nGenerations=4\r\n");
        WindowFixture w;
        FileDialog::setNextFileName(pedigree);
        w.key(Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(w.generationCount(), 4);
        QVERIFY(w->close());
        // Fast export stays at its start-up value, so the only recorded choice is the count taken
        // from the opened file.
        QCOMPARE(readAll(settingsFilePath()), settings(4, 0));
    }

    // In the configuration folder the file's folder is made by the first
    // write, and the next start reads it; a folder that cannot be made (a file
    // stands in its way) fails as any other write.
    void folderMadeByFirstWrite()
    {
        QTemporaryDir dir;
        // Neither config nor brindlewick exists yet under the temporary folder, so the save must
        // make both.
        const QString path = dir.filePath(QStringLiteral("config/brindlewick/tst_settings_settings.cfg"));
        {
            EditorFixture f(path);
            f.record().setGenerations(3);
            QVERIFY(f.document().settingsChanged());
            QVERIFY(f.settings().save().ok());
        }
        QCOMPARE(readAll(path), settings(3, 0));
        EditorFixture again(path);
        again.settings().load();
        QCOMPARE(again.record().generations(), 3);

        // A plain file named blocked sits where the first folder of the path must go, so making
        // the folders, and with it the write, fails.
        writeAll(dir.filePath(QStringLiteral("blocked")), "a file, not a folder");
        const QString blocked = dir.filePath(QStringLiteral("blocked/brindlewick/tst_settings_settings.cfg"));
        EditorFixture f(blocked);
        f.record().setGenerations(5);  // a choice to write
        const FileResult saved = f.settings().save();
        QCOMPARE(saved.status(), FileResult::Status::WriteFailed);
        QVERIFY(!saved.message().isEmpty());
    }

    // An installed program with a settings file beside it from an earlier
    // install: that file is read while the user's own file is missing, the
    // next write goes to the user's file with the old file's other lines, the
    // old file is never written, and from then on the user's file counts.
    void carriedOver()
    {
        QTemporaryDir dir;
        const QString own = dir.filePath(QStringLiteral("config/brindlewick/brindlewick_settings.cfg"));
        const QString beside = dir.filePath(QStringLiteral("bin/brindlewick_settings.cfg"));
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("bin"))));
        // An unmanaged key is added to the old file so that the carried copy can be checked for
        // it.
        const QByteArray old = settings(3, 1) + "Other.Key=kept\r\n";
        writeAll(beside, old);
        {
            EditorFixture f(own);
            // This instance gets both paths: the user's own file first, then the one beside the
            // program to fall back on.
            SettingsCommands carried(f.document(), f.preferences, own, beside);
            carried.load();
            QCOMPARE(f.record().generations(), 3);
            QVERIFY(f.preferences.fastExport());
            // Loading from the old file writes nothing by itself.
            QVERIFY(!QFile::exists(own));
            f.record().setGenerations(4);
            QVERIFY(f.document().settingsChanged());
            QVERIFY(carried.save().ok());
        }
        // The unmanaged line follows the managed keys in the user's file, and the old file keeps
        // its bytes.
        QCOMPARE(readAll(own), settings(4, 1) + "Other.Key=kept\r\n");
        QCOMPARE(readAll(beside), old);

        // The old file now holds other values, so reading four and fast export on shows that the
        // user's file won.
        writeAll(beside, settings(5, 0));
        EditorFixture again(own);
        SettingsCommands next(again.document(), again.preferences, own, beside);
        next.load();
        QCOMPARE(again.record().generations(), 4);
        QVERIFY(again.preferences.fastExport());
    }

    // A failed write is reported at close, and the window still closes.
    void failedWrite_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("read-only file") << true;
        QTest::newRow("directory in its place") << false;
    }
    void failedWrite()
    {
        QFETCH(bool, readOnly);
        const QString path = settingsFilePath();
        // Owner read without write makes the file read-only; the other row puts an empty folder
        // where the file would be.
        if (readOnly) {
            writeAll(path, settings(3, 0));
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
        } else {
            QVERIFY(QDir().mkdir(path));
        }
        QString reason;
        {
            // The rule itself, without a window.
            EditorFixture f;
            // The rule's message is kept to compare with the hint the window shows below.
            f.record().setGenerations(5);  // a choice to write
            const FileResult saved = f.settings().save();
            QCOMPARE(saved.status(), readOnly ? FileResult::Status::ReadOnly : FileResult::Status::NotRegular);
            reason = saved.message();
            QVERIFY(!reason.isEmpty());
        }
        // The window reports it at close: the box, then the reason as the hint.
        WindowFixture w;
        // Ctrl+4 changes the count from its start-up value, so the close has something to write;
        // Ok dismisses the error box.
        w.key(Qt::Key_4, Qt::ControlModifier);
        MessageBox::setNextAnswer(MessageBox::Ok);
        const HintLog hints(w.document());
        QVERIFY(w->close());
        QCOMPARE(MessageBox::shown().size(), 1);
        // The box names the full path, while the hint repeats the rule's own reason; exactly one
        // hint appears.
        QCOMPARE(MessageBox::shown().at(0).text, QStringLiteral("Unable to write to ") + path);
        QCOMPARE(MessageBox::shown().at(0).kind, MessageBox::Error);
        QCOMPARE(hints.hints(), QStringList{QStringLiteral("1 Settings not saved: ") + reason});
        // The failed write leaves the read-only file's bytes and the folder as they were.
        if (readOnly)
            QCOMPARE(readAll(path), settings(3, 0));
        else
            QVERIFY(QFileInfo(path).isDir());
    }

    // The breeding rules as the file holds them: what a start reads, and
    // what the next write puts back (after the highlighting key, in this
    // order, in the form that reads back).
    void breedingRules_data()
    {
        // Rule keys on reading: rule sets 3 and 5 are taken, 6 and 1.0 are not; CoiLimit takes
        // 6.25 and 12.5 but not 6,25 or 6.255; AvkFloor takes 80 but not 101 or 50.5; Closest
        // takes 3 and 5 but not -1. A rejected value reads as 0.
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<int>("ruleSet");
        QTest::addColumn<double>("coiLimit");
        QTest::addColumn<int>("avkFloor");
        QTest::addColumn<int>("closest");
        QTest::addColumn<QByteArray>("written");
        // With no rule keys in the file, the write appends kNoRules after the highlighting key.
        QTest::newRow("older file, no keys") << QByteArray() << 0 << 0.0 << 0 << 0 << kNoRules;
        QTest::newRow("Norway") << QByteArray("Menu.Preferences.BreedingRules=3\r\n") << 3 << 0.0 << 0 << 0
                                << QByteArray(kNoRules).replace("BreedingRules=0", "BreedingRules=3");
        QTest::newRow("custom, every limit")
            << QByteArray("Menu.Preferences.BreedingRules=5\r\nMenu.Preferences.CoiLimit=6.25\r\n"
                          "Menu.Preferences.AvkFloor=80\r\nMenu.Preferences.Closest=3\r\n")
            << 5 << 6.25 << 80 << 3
            << QByteArray("Menu.Preferences.BreedingRules=5\r\nMenu.Preferences.CoiLimit=6.25\r\n"
                          "Menu.Preferences.AvkFloor=80\r\nMenu.Preferences.Closest=3\r\n");
        // On writing, a key already in the file keeps its letter case but loses its quotes, and
        // keys not in the file follow in their usual spelling.
        QTest::newRow("other letter cases and quotes")
            << QByteArray("menu.preferences.breedingrules=\"5\"\r\nMENU.PREFERENCES.COILIMIT='12.5'\r\n")
            << 5 << 12.5 << 0 << 0
            << QByteArray("menu.preferences.breedingrules=5\r\nMENU.PREFERENCES.COILIMIT=12.5\r\n"
                          "Menu.Preferences.AvkFloor=0\r\nMenu.Preferences.Closest=0\r\n");
        // Values that were rejected on reading are written back as 0, not as they stood.
        QTest::newRow("out of range and malformed")
            << QByteArray("Menu.Preferences.BreedingRules=6\r\nMenu.Preferences.CoiLimit=6,25\r\n"
                          "Menu.Preferences.AvkFloor=101\r\nMenu.Preferences.Closest=-1\r\n")
            << 0 << 0.0 << 0 << 0
            << kNoRules;
        QTest::newRow("too many decimals, not whole")
            << QByteArray("Menu.Preferences.BreedingRules=1.0\r\nMenu.Preferences.CoiLimit=6.255\r\n"
                          "Menu.Preferences.AvkFloor=50.5\r\nMenu.Preferences.Closest=5\r\n")
            << 0 << 0.0 << 0 << 5
            << QByteArray(kNoRules).replace("Closest=0", "Closest=5");
    }
    void breedingRules()
    {
        QFETCH(QByteArray, lines);
        QFETCH(int, ruleSet);
        QFETCH(double, coiLimit);
        QFETCH(int, avkFloor);
        QFETCH(int, closest);
        QFETCH(QByteArray, written);
        // The head equals settings(4, 0) without the rule keys, so the row's lines follow the
        // highlighting key as in a real file.
        const QByteArray head = "[MAIN]\r\nMenu.Generations.Generation=4\r\nMenu.Preferences.UseFastExport=0\r\n"
                                "Menu.Tools.HighlightRepeated=0\r\n";
        writeAll(settingsFilePath(), head + lines);
        EditorFixture f;
        {
            const Document::LoadingGuard loading(f.document());
            f.settings().load();
        }
        const BreedingRules::Choice read = f.preferences.breedingRules();
        QCOMPARE(read.ruleSet, ruleSet);
        QCOMPARE(read.coiLimit, coiLimit);
        QCOMPARE(read.avkFloor, avkFloor);
        QCOMPARE(read.closest, closest);
        // Reading the rules under the loading guard also leaves nothing marked for writing.
        QCOMPARE(f.document().settingsChanged(), false);

        // Another count makes the write; the rules go out as they were read.
        f.record().setGenerations(5);
        QVERIFY(f.document().settingsChanged());
        QVERIFY(f.settings().save().ok());
        // The expected file is the head with Generation=5 followed by the row's written lines,
        // byte for byte.
        QCOMPARE(readAll(settingsFilePath()), QByteArray(head).replace("Generation=4", "Generation=5") + written);
    }
};

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
