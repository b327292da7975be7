// Opening and saving pedigrees: the File commands, their questions, dialogs
// and error boxes through the entry window, and their file rules and the
// document state they set on the Document without a window.
#include "EditorFixture.h"
#include "HintLog.h"
#include "TestFiles.h"
#include "WindowFixture.h"
#include "app/Settings.h"
#include "platform/AnsiText.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTabBar>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>

// The exact text of the error box for every failed save. The row tests compare it for each kind of
// failure.
static const QString kSaveError = QStringLiteral(
    "Error while saving the pedigree.\n\nIf the save file already exists, check to make sure the read\nonly "
    "attribute of the file is not set to read only, then try again.");

// The expected window and document title for a document name: the program's name and version, then
// the name in brackets.
static QString title(const QString &name)
{
    return QStringLiteral("Brindlewick v4.0 - [") + name + QLatin1Char(']');
}

// A three-generation pedigree with the fifth generation of an older save.
static const QByteArray kRex = "[Other]\r\nHeader=Rex of Elm\r\nGenerations=3\r\n"
                               "[Sire]\r\nSireP1=Max\r\nSireGGP4=Bess\r\nSireGGGGP9=Old\r\n"
                               "[Dam]\r\nDamP1=Lady\r\n";

// Drives the File commands two ways. WindowFixture sends keystrokes to a real entry window.
// EditorFixture calls the commands without a window. MessageBox and FileDialog answers are queued
// before each command.
class TestFileCommands : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Every test file lives in a fresh temporary directory, which is created in init.
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // Ends with a slash, because the document reports its folder in that form.
    QString folder() const { return m_dir->path() + QLatin1Char('/'); }

private slots:
    void init()
    {
        // A new directory for each test, so files from one test never reach another.
        m_dir = std::make_unique<QTemporaryDir>();
        // Removes any settings file an earlier test left, so each test starts without stored
        // preferences.
        QFile::remove(settingsFilePath());
        // Rex.ped is rewritten for each test, because some tests change or protect it.
        writeAll(path(QStringLiteral("Rex.ped")), kRex);
    }
    void cleanup()
    {
        QFile::remove(settingsFilePath());
        // Resetting the pointer deletes the temporary directory and everything in it.
        m_dir.reset();
    }

    void openAtStartUp()
    {
        // A window started with a path opens that file during start-up, without any question or
        // dialog.
        WindowFixture w(path(QStringLiteral("Rex.ped")));
        QVERIFY(MessageBox::shown().isEmpty());
        QCOMPARE(w.generationCount(), 3);
        QCOMPARE(w.box("txtHeader")->text(), QStringLiteral("Rex of Elm"));
        QCOMPARE(w.box("SireGGP4")->text(), QStringLiteral("Bess"));
        QCOMPARE(w.box("SireP1")->text(), QStringLiteral("Max"));
        // The file has SireGGGGP9=Old, but its count is 3. Only slots within that count are read,
        // so the box stays empty.
        QVERIFY(w.box("SireGGGGP9")->text().isEmpty());
        QCOMPARE(w.document().name(), QStringLiteral("Rex.ped"));
        QCOMPARE(w.document().folder(), folder());
        QCOMPARE(w->windowTitle(), title(QStringLiteral("Rex.ped")));
        QCOMPARE(w.document().applicationTitle(), w->windowTitle());
        QCOMPARE(w.modifiedState(), QStringLiteral("Not Modified"));
        QCOMPARE(w.document().untitledCount(), 0);
        QCOMPARE(QApplication::focusWidget(), w.box("txtHeader"));
        // The cursor sits at the end of the header: "Rex of Elm" has 10 characters.
        QCOMPARE(w.box("txtHeader")->cursorPosition(), 10);
        QVERIFY(!w.box("txtHeader")->hasSelectedText());
        // The count of a file named at start-up is no change of preference.
        QCOMPARE(w.document().settingsChanged(), false);
    }

    // From the menu the old pedigree is cleared first; the side shown stays.
    void openFromMenu()
    {
        WindowFixture w;
        // Typing makes the pedigree modified and puts text in a fifth-generation box. A fresh
        // window shows five generations.
        w.typeInto("SireGGGGP9", "Leftover");
        w.widget<QTabBar>("tsSireDam")->setCurrentIndex(1);
        // The answer to the unsaved-changes question, which must be asked before the dialog.
        MessageBox::setNextAnswer(MessageBox::Yes);
        FileDialog::setNextFileName(path(QStringLiteral("Rex.ped")));
        w.key(Qt::Key_O, Qt::ControlModifier);

        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().at(0).text,
                 QStringLiteral("The current pedigree (listed below) has unsaved changes.\n\nCurrent Pedigree: "
                                "New Pedigree 1\n\nOpen a saved pedigree anyway?"));
        QCOMPARE(MessageBox::shown().at(0).caption, QStringLiteral("Open saved pedigree?"));
        QCOMPARE(MessageBox::shown().at(0).kind, MessageBox::Question);
        const FileDialog::Request &asked = FileDialog::lastRequest();
        QVERIFY(!asked.save);
        QCOMPARE(asked.title, QStringLiteral("Opening a Saved Pedigree - Brindlewick"));
        QCOMPARE(asked.filter, QStringLiteral("PED Files (*.ped)|*.ped"));
        QCOMPARE(asked.defaultExtension, QStringLiteral(".ped"));
        // Open suggests no file name.
        QCOMPARE(asked.fileName, QString());

        // Opening from the menu clears the old pedigree first, so the leftover text is gone. The
        // file did carry a value for this box, but it lies outside the file's count.
        QVERIFY(w.box("SireGGGGP9")->text().isEmpty());
        QCOMPARE(w.box("SireP1")->text(), QStringLiteral("Max"));
        QCOMPARE(w.generationCount(), 3);
        // With the file's count of 3, the fourth generation's boxes are disabled.
        QVERIFY(!w.box("SireGGGP1")->isEnabled());
        QCOMPARE(w.widget<QTabBar>("tsSireDam")->currentIndex(), 1);
        QCOMPARE(w->windowTitle(), title(QStringLiteral("Rex.ped")));
        QCOMPARE(w.modifiedState(), QStringLiteral("Not Modified"));
        // Unlike a file named at start-up, a file opened from the menu counts as a change of
        // preference.
        QCOMPARE(w.document().settingsChanged(), true);
    }

    // The file rules of Open, without a window: the old pedigree goes (but
    // not while the program itself loads), the count and the slots of that
    // count come in, the file names the document.
    void openRules_data()
    {
        QTest::addColumn<bool>("loading");
        QTest::newRow("from the menu") << false;
        QTest::newRow("while loading") << true;
    }
    void openRules()
    {
        QFETCH(bool, loading);
        EditorFixture f;
        // This value lies outside the file's three generations. It survives the open only in the
        // loading row, where the old pedigree is not cleared.
        f.record().setSlot(QStringLiteral("SireGGGGP9"), QStringLiteral("Kept"));
        f.record().setSlot(QStringLiteral("SireP1"), QStringLiteral("Old"));
        // Cleared first, so the check below sees only what the open sets.
        f.document().setSettingsChanged(false);
        {
            // Emplaced only in the loading row. It lives until the block ends, so the open runs
            // inside it and the checks after the block run outside it.
            std::optional<Document::LoadingGuard> guard;
            if (loading)
                guard.emplace(f.document());
            QVERIFY(f.files().openPedigree(path(QStringLiteral("Rex.ped"))).ok());
        }
        QVERIFY(MessageBox::shown().isEmpty());
        QCOMPARE(f.record().slot(QStringLiteral("SireGGGGP9")), loading ? QStringLiteral("Kept") : QString());
        QCOMPARE(f.record().slot(QStringLiteral("SireP1")), QStringLiteral("Max"));
        QCOMPARE(f.record().slot(QStringLiteral("SireGGP4")), QStringLiteral("Bess"));
        QCOMPARE(f.record().slot(Slots::Header), QStringLiteral("Rex of Elm"));
        QCOMPARE(f.record().generations(), 3);
        QCOMPARE(f.document().name(), QStringLiteral("Rex.ped"));
        QCOMPARE(f.document().folder(), folder());
        QCOMPARE(f.document().title(), title(QStringLiteral("Rex.ped")));
        QVERIFY(!f.document().isModified());
        // The file's count is chosen as the user's choice would be, except
        // while the program loads.
        QCOMPARE(f.document().settingsChanged(), !loading);
    }

    void openDoesNothing_data()
    {
        QTest::addColumn<bool>("modified");
        QTest::addColumn<int>("answer");
        // An empty name means the dialog is cancelled.
        QTest::addColumn<QString>("chosen");  // "-" = no dialog expected
        QTest::addColumn<int>("boxes");
        // An answer of -1 queues no answer. Rows that are not modified expect no question at all.
        QTest::newRow("modified, answered No") << true << int(MessageBox::No) << "-" << 1;
        QTest::newRow("modified, dialog cancelled") << true << int(MessageBox::Yes) << "" << 1;
        // Only a lower-case ".ped" name is opened. "Rex.PED", "Rex.txt" and "Rex" are refused even
        // though the files exist.
        QTest::newRow("capital extension") << false << -1 << "Rex.PED" << 0;
        QTest::newRow("capital extension, modified") << true << int(MessageBox::Yes) << "Rex.PED" << 1;
        QTest::newRow("other extension") << false << -1 << "Rex.txt" << 0;
        QTest::newRow("no extension") << false << -1 << "Rex" << 0;
    }
    void openDoesNothing()
    {
        QFETCH(bool, modified);
        QFETCH(int, answer);
        QFETCH(QString, chosen);
        QFETCH(int, boxes);
        // All three files exist, so Open does nothing because of the name, not because a file is
        // missing.
        for (const QString &name : {QStringLiteral("Rex.PED"), QStringLiteral("Rex.txt"), QStringLiteral("Rex")})
            writeAll(path(name), kRex);
        WindowFixture w;
        w.typeInto("SireGGGGP9", "Mine");
        // Clears only the modified flag. The typed text stays and must survive the refused open.
        if (!modified)
            w.document().setModified(false);
        if (answer >= 0)
            MessageBox::setNextAnswer(MessageBox::Answer(answer));
        if (chosen != QLatin1String("-"))
            FileDialog::setNextFileName(chosen.isEmpty() ? QString() : path(chosen));
        w.key(Qt::Key_O, Qt::ControlModifier);

        QCOMPARE(MessageBox::shown().size(), boxes);
        // Checks that a dialog ran exactly when a name was queued for it.
        QCOMPARE(FileDialog::lastRequest().title.isEmpty(), chosen == QLatin1String("-"));
        QCOMPARE(w.box("SireGGGGP9")->text(), QStringLiteral("Mine"));
        QVERIFY(w.box("SireP1")->text().isEmpty());
        // The window keeps its own count of 5, because no file's count was read.
        QCOMPARE(w.generationCount(), 5);
        QCOMPARE(w->windowTitle(), title(QStringLiteral("New Pedigree 1")));
        QCOMPARE(w.modifiedState(), modified ? QStringLiteral("Modified") : QStringLiteral("Not Modified"));
    }

    // No file at the path: a message, and a new unsaved pedigree that keeps
    // the boxes' texts.
    void openMissingFile()
    {
        {
            // Reset before the Program starts, so the count covers only the box shown during
            // start-up.
            MessageBox::reset();
            MessageBox::setNextAnswer(MessageBox::Ok);
            // Starting with a missing file shows the message and leaves New Pedigree 1.
            Program started(path(QStringLiteral("Gone.ped")));
            started.show();
            QCOMPARE(MessageBox::shown().size(), 1);
            QCOMPARE(started.window().windowTitle(), title(QStringLiteral("New Pedigree 1")));
            QCOMPARE(started.document().untitledCount(), 1);
            started.window().hide();
        }
        {
            // The rule, without a window.
            EditorFixture f;
            f.record().setSlot(QStringLiteral("SireP1"), QStringLiteral("Keep"));
            MessageBox::setNextAnswer(MessageBox::Ok);
            QCOMPARE(f.files().openPedigree(path(QStringLiteral("Gone.ped"))).status(), FileResult::Status::Missing);
            QCOMPARE(MessageBox::shown().size(), 1);
            QCOMPARE(MessageBox::shown().at(0).text, QStringLiteral("The pedigree file \"Gone.ped\" does not exist!"));
            QCOMPARE(MessageBox::shown().at(0).caption, QStringLiteral("Error: Pedigree file does not exist."));
            QCOMPARE(MessageBox::shown().at(0).kind, MessageBox::Error);
            // The failed open makes a new, unnamed, unmodified pedigree with the next number. The
            // boxes keep their text.
            QCOMPARE(f.document().untitledCount(), 2);
            QCOMPARE(f.document().name(), QStringLiteral("New Pedigree 2"));
            QCOMPARE(f.document().applicationTitle(), title(QStringLiteral("New Pedigree 2")));
            QVERIFY(f.document().folder().isEmpty());
            QVERIFY(!f.document().isModified());
            QCOMPARE(f.record().slot(QStringLiteral("SireP1")), QStringLiteral("Keep"));
        }
        WindowFixture w;
        w.typeInto("SireP1", "Keep");
        // The title is set to something else, so the check below shows the failed open writes the
        // title again.
        w->setWindowTitle(QStringLiteral("Something"));
        MessageBox::setNextAnswer(MessageBox::Ok);
        QCOMPARE(w.program->commands().files().openPedigree(path(QStringLiteral("Gone.ped"))).status(),
                 FileResult::Status::Missing);
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(w->windowTitle(), title(QStringLiteral("New Pedigree 2")));
        QCOMPARE(w.document().applicationTitle(), w->windowTitle());
        QCOMPARE(w.modifiedState(), QStringLiteral("Not Modified"));
        QCOMPARE(w.box("SireP1")->text(), QStringLiteral("Keep"));

        // A directory is no pedigree file; from the menu a second box follows.
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("Folder.ped")));
        MessageBox::reset();
        // Two answers are queued, because from the menu the "does not exist" box is followed by
        // the open error box.
        MessageBox::setNextAnswer(MessageBox::Ok);
        MessageBox::setNextAnswer(MessageBox::Ok);
        FileDialog::setNextFileName(path(QStringLiteral("Folder.ped")));
        w.key(Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(MessageBox::shown().size(), 2);
        QCOMPARE(MessageBox::shown().at(0).text, QStringLiteral("The pedigree file \"Folder.ped\" does not exist!"));
        QCOMPARE(MessageBox::shown().at(1).text,
                 QStringLiteral("Error while opening the pedigree.\n\nMake sure that the file exists, then try again."));
        QCOMPARE(MessageBox::shown().at(1).caption, QStringLiteral("Error: Cannot open pedigree!"));
        // Each failed open counts another untitled pedigree, so this one is number 3.
        QCOMPARE(w->windowTitle(), title(QStringLiteral("New Pedigree 3")));
    }

    // The first Save asks for a name; later ones write to the same file.
    void saveAndSaveAs()
    {
        WindowFixture w;
        w.typeInto("txtHeader", "Champion line");
        // The first Save of a new pedigree goes through Save As. Cancelling it saves nothing and
        // leaves the document unnamed and modified.
        FileDialog::setNextFileName(QString());
        w.key(Qt::Key_S, Qt::ControlModifier);
        const FileDialog::Request asked = FileDialog::lastRequest();
        QVERIFY(asked.save);
        QCOMPARE(asked.title, QStringLiteral("Saving Pedigree As - Brindlewick"));
        QCOMPARE(asked.filter, QStringLiteral("PED Files (*.ped)|*.ped"));
        QCOMPARE(asked.defaultExtension, QStringLiteral(".ped"));
        // The suggested name is the document's name with ".ped" added.
        QCOMPARE(asked.fileName, QStringLiteral("New Pedigree 1.ped"));
        QCOMPARE(w.modifiedState(), QStringLiteral("Modified"));
        QCOMPARE(w->windowTitle(), title(QStringLiteral("New Pedigree 1")));
        QVERIFY(w.document().folder().isEmpty());

        const QString saved = path(QStringLiteral("Sub.ped"));
        FileDialog::setNextFileName(saved);
        w.key(Qt::Key_S, Qt::ControlModifier);
        // A new window saves its default count of 5 generations.
        QVERIFY(readAll(saved).startsWith("[Other]\r\nHeader=Champion line\r\nGenerations=5\r\n[Sire]\r\n"));
        QCOMPARE(w.document().name(), QStringLiteral("Sub.ped"));
        QCOMPARE(w.document().folder(), folder());
        QCOMPARE(w->windowTitle(), title(QStringLiteral("Sub.ped")));
        QCOMPARE(w.modifiedState(), QStringLiteral("Not Modified"));

        // Save writes without a dialog, also when nothing changed.
        writeAll(saved, "stale");
        FileDialog::reset();
        w.key(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(FileDialog::lastRequest().title.isEmpty());
        // The result starts with the old text followed by the sections. Save merges into the file
        // it finds instead of truncating it.
        QVERIFY(readAll(saved).startsWith("stale\r\n[Other]\r\nHeader=Champion line\r\n"));

        FileDialog::setNextFileName(QString());
        // Ctrl+Alt+S is Save As. It always asks, and suggests the current file name.
        w.key(Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(FileDialog::lastRequest().fileName, QStringLiteral("Sub.ped"));

        // Any extension is saved; Open then ignores the file.
        const QString text = path(QStringLiteral("Rex.txt"));
        // Save As accepts a ".txt" name, and the title then shows it.
        FileDialog::setNextFileName(text);
        w.key(Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(w->windowTitle(), title(QStringLiteral("Rex.txt")));
        QVERIFY(readAll(text).startsWith("[Other]\r\n"));
        w.typeInto("SireP1", "Max");
        // The pedigree is modified again, so Open asks first. Yes is given, yet the ".txt" file is
        // refused: the typed text, the title and the modified state stay.
        MessageBox::setNextAnswer(MessageBox::Yes);
        FileDialog::setNextFileName(text);
        w.key(Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(w.box("SireP1")->text(), QStringLiteral("Max"));
        QCOMPARE(w->windowTitle(), title(QStringLiteral("Rex.txt")));
        QCOMPARE(w.modifiedState(), QStringLiteral("Modified"));
    }

    // A file saved by another editor with a byte-order mark: read whole in
    // the encoding the mark names, every letter kept, and written back whole
    // in that encoding. Save As to a new file holds the same letters in
    // UTF-16 LE, the Unicode form the older program reads.
    void byteOrderMark_data()
    {
        // Stored as int because QTest columns need a registered type. It is cast back in the test.
        QTest::addColumn<int>("encoding");  // QStringConverter::Encoding
        QTest::addColumn<QByteArray>("mark");
        // The mark each encoder writes at the start, used to check the bytes on disk.
        QTest::newRow("UTF-8") << int(QStringConverter::Utf8) << QByteArray("\xef\xbb\xbf");
        QTest::newRow("UTF-16 LE") << int(QStringConverter::Utf16LE) << QByteArray("\xff\xfe");
        QTest::newRow("UTF-16 BE") << int(QStringConverter::Utf16BE) << QByteArray("\xfe\xff");
    }
    void byteOrderMark()
    {
        QFETCH(int, encoding);
        QFETCH(QByteArray, mark);
        // Encodes with a byte-order mark, as another editor would save the file.
        auto encode = [encoding](const QString &text) {
            QStringEncoder encoder(QStringConverter::Encoding(encoding), QStringConverter::Flag::WriteBom);
            return QByteArray(encoder.encode(text));
        };
        auto decode = [](const QByteArray &bytes, QStringConverter::Encoding in) {
            QStringDecoder decoder{in};
            const QString text = decoder.decode(bytes);
            // Text that fails to decode becomes a fixed marker, so the comparisons below fail
            // visibly instead of passing on partial text.
            return decoder.hasError() ? QStringLiteral("<not in the encoding>") : text;
        };
        // Holds letters outside the code page, a character outside the Basic Multilingual Plane,
        // and a foreign [Notes] section whose last line ends in a bare "\n". All of these must
        // survive.
        const QString original = QString::fromUtf8(
            "[Other]\r\nHeader=Rex \u2603 \u00c9lan\r\nGenerations=3\r\n[Sire]\r\nSireP1=Max \U0001F415\r\n"
            "[Dam]\r\nDamP1=Lady\r\n[Notes]\r\nKept=\u00c7a va \u2603\n");
        const QString file = path(QStringLiteral("Marked.ped"));
        writeAll(file, encode(original));
        QVERIFY(readAll(file).startsWith(mark));

        EditorFixture f;
        QVERIFY(f.files().openPedigree(file).ok());
        QVERIFY(MessageBox::shown().isEmpty());
        QCOMPARE(f.record().generations(), 3);
        QCOMPARE(f.record().slot(Slots::Header), QString::fromUtf8("Rex \u2603 \u00c9lan"));
        QCOMPARE(f.record().slot(QStringLiteral("SireP1")), QString::fromUtf8("Max \U0001F415"));
        QCOMPARE(f.record().slot(QStringLiteral("DamP1")), QStringLiteral("Lady"));
        // One change, so both saves below have something new to write.
        f.record().setSlot(QStringLiteral("DamP1"), QStringLiteral("Lady Bird"));

        // Save writes back to the opened file in the encoding its mark named.
        f.files().save();
        const QString copy = path(QStringLiteral("Copy.ped"));
        FileDialog::setNextFileName(copy);
        // Save As to a new file is expected in UTF-16 LE with its own mark, whatever the opened
        // file used.
        f.files().saveAs();
        QVERIFY(MessageBox::shown().isEmpty());

        for (const QString &saved : {file, copy}) {
            const QByteArray bytes = readAll(saved);
            // The opened file must keep its own mark; the copy must carry the UTF-16 LE mark.
            const QByteArray savedMark = saved == file ? mark : QByteArray("\xff\xfe");
            QVERIFY2(bytes.startsWith(savedMark), qPrintable(saved));
            // The mark is skipped before decoding. Each file is decoded in the encoding expected
            // for it.
            const QString text = decode(bytes.mid(savedMark.size()), saved == file ? QStringConverter::Encoding(encoding)
                                                                                   : QStringConverter::Utf16LE);
            QVERIFY2(text.startsWith(QString::fromUtf8("[Other]\r\nHeader=Rex \u2603 \u00c9lan\r\nGenerations=3\r\n")),
                     qPrintable(text));
            // Exactly one [Other] section: the save replaced the section instead of adding a
            // second copy.
            QCOMPARE(text.count(QStringLiteral("[Other]")), 1);
            QVERIFY(text.contains(QString::fromUtf8("\r\nSireP1=Max \U0001F415\r\n")));
            QVERIFY(text.contains(QStringLiteral("\r\nDamP1=Lady Bird\r\n")));
            // The other program's lines stay in the file, in its encoding too.
            if (saved == file)
                QVERIFY2(text.endsWith(QString::fromUtf8("\r\nKept=\u00c7a va \u2603\n")), qPrintable(text));
        }

        // A new pedigree that fits the code page is saved without a mark.
        f.files().newFile();
        f.record().setSlot(QStringLiteral("SireP1"), QStringLiteral("\u00c9mile"));
        const QString fresh = path(QStringLiteral("Fresh.ped"));
        FileDialog::setNextFileName(fresh);
        f.files().save();
        QVERIFY(MessageBox::shown().isEmpty());
        // The file starts directly with the first section, with no mark. On failure the first
        // bytes are shown in hex.
        QVERIFY2(readAll(fresh).startsWith("[Other]\r\nHeader=\r\n"), readAll(fresh).left(16).toHex().constData());
        // The accented letter is stored as a single code-page byte.
        QVERIFY(readAll(fresh).contains("\r\nSireP1=\xc9mile\r\n"));
    }

    // A failed save: the box exactly, then the system's reason as the hint,
    // and nothing else changes.
    void saveFailureChangesNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("saveAs");
        QTest::addColumn<FileResult::Status>("status");
        // "%1" is replaced with the target's path when the expected hint is built.
        QTest::addColumn<QString>("reason");  // the end of the hint; "%1" the file
        // Each failure is tried both through Save and through Save As to the same path.
        for (const bool saveAs : {false, true}) {
            const char *command = saveAs ? "Save As, " : "Save, ";
            QTest::newRow(QByteArray(command + QByteArray("read-only file")))
                << "readonly" << saveAs << FileResult::Status::ReadOnly << "%1 is read-only";
            QTest::newRow(QByteArray(command + QByteArray("folder gone")))
                << "nofolder" << saveAs << FileResult::Status::WriteFailed
                << QString::fromLocal8Bit(std::strerror(ENOENT));
            QTest::newRow(QByteArray(command + QByteArray("directory in its place")))
                << "directory" << saveAs << FileResult::Status::NotRegular << "this is not a file";
        }
    }
    void saveFailureChangesNothing()
    {
        QFETCH(QString, kind);
        QFETCH(bool, saveAs);
        QFETCH(FileResult::Status, status);
        QFETCH(QString, reason);
        // A subfolder, so the whole folder can be removed for the "nofolder" row.
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("sub")));
        const QString target = path(QStringLiteral("sub/Rex.ped"));
        writeAll(target, kRex);
        EditorFixture f;
        QVERIFY(f.files().openPedigree(target).ok());
        f.record().setSlot(QStringLiteral("SireP1"), QStringLiteral("New"));
        // The document's name, folder and title before the failure. All must come out unchanged.
        const QString state[] = {f.document().name(), f.document().folder(), f.document().title()};

        if (kind == QLatin1String("readonly")) {
            // Read permission only, so writing the file must fail.
            QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        } else if (kind == QLatin1String("nofolder")) {
            // Removes the folder together with the file, so the save has nowhere to write.
            QVERIFY(QDir(path(QStringLiteral("sub"))).removeRecursively());
        } else {
            QVERIFY(QFile::remove(target));
            // A directory now stands at the file's path.
            QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("sub/Rex.ped")));
        }
        // Whatever the path held before the save. It must hold the same bytes afterwards.
        const QByteArray before = readAll(target);
        MessageBox::setNextAnswer(MessageBox::Ok);
        // Created just before the save, so the log holds only the hint this save gives.
        const HintLog hints(f.document());
        if (saveAs) {
            FileDialog::setNextFileName(target);
            f.files().saveAs();
        } else {
            f.files().save();
        }
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().at(0).text, kSaveError);
        QCOMPARE(MessageBox::shown().at(0).caption, QStringLiteral("Error: Cannot save pedigree!"));
        QCOMPARE(MessageBox::shown().at(0).kind, MessageBox::Error);
        QCOMPARE(f.document().name(), state[0]);
        QCOMPARE(f.document().folder(), state[1]);
        QCOMPARE(f.document().title(), state[2]);
        QVERIFY(f.document().isModified());
        QCOMPARE(readAll(target), before);
        // The expected hint: the fixed prefix, then the row's reason with the path put in.
        const QString hint = QStringLiteral("1 Not saved: ") + QString(reason).replace(QStringLiteral("%1"), target);
        QCOMPARE(hints.hints(), QStringList{hint});
        // Calling savePedigree directly reports the status that distinguishes the three failures.
        // The box and the hint alone do not.
        QCOMPARE(f.files().savePedigree(target).status(), status);
    }

    // The close question's Yes runs Save; the window closes only once saved.
    void closeQuestionSaves_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("closes");
        QTest::newRow("opened file") << "opened" << true;
        QTest::newRow("new pedigree, name chosen") << "named" << true;
        QTest::newRow("new pedigree, dialog cancelled") << "cancelled" << false;
        QTest::newRow("read-only file") << "readonly" << false;
    }
    void closeQuestionSaves()
    {
        QFETCH(QString, kind);
        QFETCH(bool, closes);
        const QString rex = path(QStringLiteral("Rex.ped"));
        // The read-only row also starts from the opened Rex.ped. Only the two new-pedigree rows
        // start empty.
        const bool opened = kind == QLatin1String("opened") || kind == QLatin1String("readonly");
        WindowFixture w(opened ? rex : QString());
        w.typeInto("SireGP2", "Queen");
        QCOMPARE(w.modifiedState(), QStringLiteral("Modified"));
        // Yes to the close question, which asks to save the unsaved changes.
        MessageBox::setNextAnswer(MessageBox::Yes);
        if (kind == QLatin1String("named"))
            FileDialog::setNextFileName(rex);
        if (kind == QLatin1String("cancelled"))
            FileDialog::setNextFileName(QString());
        if (kind == QLatin1String("readonly")) {
            // The file is made read-only after it was opened, so the save fails. The error box
            // gets the Ok queued next.
            QVERIFY(QFile::setPermissions(rex, QFile::ReadOwner));
            MessageBox::setNextAnswer(MessageBox::Ok);
        }
        // The window closes only when the save succeeded. On a cancelled dialog or a failed write
        // it stays open and modified.
        QCOMPARE(w->close(), closes);
        QCOMPARE(w->isVisible(), !closes);
        // The read-only row shows the close question and then the save error. The others show only
        // the question.
        QCOMPARE(MessageBox::shown().size(), kind == QLatin1String("readonly") ? 2 : 1);
        QCOMPARE(MessageBox::shown().at(0).caption, QStringLiteral("Notice: The file has unsaved changes."));
        QCOMPARE(readAll(rex).contains("SireGP2=Queen\r\n"), closes);
        QCOMPARE(w.modifiedState(), closes ? QStringLiteral("Not Modified") : QStringLiteral("Modified"));
        // Yes saves as Save does: Save As's dialog exactly when there is no file yet.
        const FileDialog::Request &asked = FileDialog::lastRequest();
        // An opened file is saved without a dialog, so no request title is recorded.
        QCOMPARE(asked.title, opened ? QString() : QStringLiteral("Saving Pedigree As - Brindlewick"));
        QCOMPARE(asked.save, !opened);
        if (kind == QLatin1String("readonly"))
            QCOMPARE(MessageBox::shown().at(1).caption, QStringLiteral("Error: Cannot save pedigree!"));
    }

    // Random code-page texts in all 63 boxes survive Save As, New and Open.
    void randomRoundTripThroughTheWindow()
    {
        QString alphabet;
        // Collects the code-page bytes from 0x20 to 0xFF. A byte is kept when it decodes to one
        // printable character that encodes back, so every text can be stored in the code page.
        for (int b = 0x20; b < 0x100; ++b) {
            const QString c = AnsiText::decode(QByteArray(1, char(b)));
            if (c.size() == 1 && c.at(0).isPrint() && AnsiText::canEncode(c.at(0)))
                alphabet += c;
        }
        // Texts neither start nor end with whitespace or a quote. Only interior ones are
        // exercised.
        auto edge = [](QChar c) { return c.isSpace() || c == QLatin1Char('"') || c == QLatin1Char('\''); };
        // A fixed seed makes every run produce the same texts.
        QRandomGenerator random(4711);
        WindowFixture w;
        QHash<QString, QString> texts;
        // Covers every box in record order, all generations included.
        for (const QString &name : Slots::recordOrder()) {
            QString text;
            // Between 1 and 59 characters, because the upper bound is exclusive. After trimming a
            // text may end up empty.
            for (int i = random.bounded(1, 60); i > 0; --i)
                text += alphabet.at(random.bounded(int(alphabet.size())));
            while (!text.isEmpty() && edge(text.front()))
                text.remove(0, 1);
            while (!text.isEmpty() && edge(text.back()))
                text.chop(1);
            texts.insert(name, text);
            // The texts are set on the document's pedigree directly, not typed, so the boxes show
            // them through the document.
            w.document().pedigree().setSlot(name, text);
        }
        // A new pedigree, so this Save goes through the Save As dialog.
        FileDialog::setNextFileName(path(QStringLiteral("Random.ped")));
        w.key(Qt::Key_S, Qt::ControlModifier);
        // Ctrl+3 is pressed before New. The count of 5 checked after Open is the one the file
        // brought back.
        w.key(Qt::Key_3, Qt::ControlModifier);
        // New clears the boxes, so every value checked afterwards must come from the file.
        w.key(Qt::Key_N, Qt::ControlModifier);
        QVERIFY(w.box("SireP1")->text().isEmpty());
        FileDialog::setNextFileName(path(QStringLiteral("Random.ped")));
        w.key(Qt::Key_O, Qt::ControlModifier);
        QVERIFY(MessageBox::shown().isEmpty());
        QCOMPARE(w.generationCount(), 5);
        for (const QString &name : Slots::recordOrder())
            QCOMPARE(w.box(name)->text(), texts.value(name));
    }
};

// QTEST_MAIN provides the full application that the window tests need.
QTEST_MAIN(TestFileCommands)
#include "tst_filecommands.moc"
