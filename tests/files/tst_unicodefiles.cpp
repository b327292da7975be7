// Pedigrees in every script: the encoding of each save comes from its target,
// other lines of the target are kept, and names come back letter for letter.
#include "EditorFixture.h"
#include "TestFiles.h"
#include "WindowFixture.h"
#include "app/Settings.h"

#include <QClipboard>
#include <QSignalSpy>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>

namespace {

const QString kSavedAsUnicode = QStringLiteral("Saved as Unicode (UTF-16) to keep every letter");
const QString kMayBeUtf8 = QStringLiteral("This file may be UTF-8 without a mark: letters may look wrong");

const QString kPolish = QStringLiteral("\u0141ucja \u015anie\u017cka");
const QString kCzech = QStringLiteral("\u010cern\u00e1 \u0141\u0105ka Sz\u0151ke");
const QString kGreek = QStringLiteral("\u0391\u03c1\u03b3\u03ce");
const QString kCyrillic = QStringLiteral("\u0411\u0443\u0440\u0430\u043d");

QByteArray encoded(const QString &text, QStringConverter::Encoding encoding)
{
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder.encode(text);
}

// The text of bytes that must start with the mark of encoding; a marker
// text where they do not or are not valid in it.
QString decodedWithMark(const QByteArray &bytes, QStringConverter::Encoding encoding)
{
    const QByteArray mark = encoding == QStringConverter::Utf8      ? QByteArray("\xef\xbb\xbf")
                            : encoding == QStringConverter::Utf16LE ? QByteArray("\xff\xfe")
                                                                    : QByteArray("\xfe\xff");
    if (!bytes.startsWith(mark))
        return QStringLiteral("<no mark: %1>").arg(QString::fromLatin1(bytes.left(8).toHex()));
    QStringDecoder decoder(encoding, QStringConverter::Flag::ConvertInitialBom);
    const QString text = decoder.decode(bytes.mid(mark.size()));
    return decoder.hasError() ? QStringLiteral("<not in the encoding>") : text;
}

// A key read as GetPrivateProfileStringW reads a Unicode profile file:
// UTF-16 LE after its mark, lines ended by CR LF, section and key names
// matched with letter case ignored, the value trimmed of blanks and of one
// enclosing pair of quotes. A null string when the key is missing.
QString windowsProfileString(const QByteArray &file, const QString &section, const QString &key)
{
    if (!file.startsWith("\xff\xfe"))
        return QString();
    QStringDecoder decoder(QStringConverter::Utf16LE);
    const QString text = decoder.decode(file.mid(2));
    bool inSection = false;
    for (const QString &line : text.split(QStringLiteral("\r\n"))) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1Char('['))) {
            const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
            inSection = close > 0 && trimmed.mid(1, close - 1).trimmed().compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
        if (!inSection || equals < 0 || trimmed.left(equals).trimmed().compare(key, Qt::CaseInsensitive) != 0)
            continue;
        QString value = trimmed.mid(equals + 1).trimmed();
        if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\''))
            && value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return QString();
}

}

class TestUnicodeFiles : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    QString path(const QString &name) const { return m_dir->filePath(name); }

    // A five-generation pedigree with names of several scripts.
    static void fillWithLetters(PedigreeRecord &record)
    {
        record.setSlot(Slots::Header, QStringLiteral("Kennel ") + kCzech);
        record.setSlot(QStringLiteral("SireP1"), kPolish);
        record.setSlot(QStringLiteral("DamP1"), kGreek);
        record.setSlot(QStringLiteral("DamGP2"), QStringLiteral("<CHAMP>") + kCyrillic + QStringLiteral("</CHAMP>"));
        record.setSlot(QStringLiteral("SireGGGGP16"), QStringLiteral("Rex \U0001F415 Stra\u00dfe"));
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QFile::remove(settingsFilePath());
    }
    void cleanup()
    {
        QFile::remove(settingsFilePath());
        m_dir.reset();
    }

    // A pedigree that fits the code page is saved as before, byte for byte,
    // whether the target is new, unmarked or written by the older program;
    // a tab and a control character read from the file go back unchanged,
    // through the window's boxes too.
    void codePageFileStaysByteForByte()
    {
        // Every key of three generations, as the program writes them, and lines of others.
        QByteArray original = "; written by hand\r\n[Other]\r\nHeader=Z\xf6" "e \x80 Rex\r\nGenerations=3\r\n";
        for (const QString &side : {QStringLiteral("Sire"), QStringLiteral("Dam")}) {
            original += "[" + side.toLatin1() + "]\r\n";
            for (const QString &name : Slots::sideNames(side, 3)) {
                const QByteArray value = name == QLatin1String("SireP1")    ? QByteArray("Max\tof\x01 Elm")
                                         : name == QLatin1String("SireGP1") ? QByteArray("\x8a\xe1rka \x81\x8d")
                                                                           : name.toLatin1() + " \xe9";
                original += name.toLatin1() + '=' + value + "\r\n";
            }
        }
        original += "[Notes]\r\nKept=\xc7" "a va\n";
        const QString file = path(QStringLiteral("Old.ped"));
        writeAll(file, original);
        {
            EditorFixture f;
            QSignalSpy hints(&f.document(), &Document::hintShown);
            QVERIFY(f.files().openPedigree(file).ok());
            QCOMPARE(f.record().slot(QStringLiteral("SireP1")), QStringLiteral("Max\tof\x01 Elm"));
            QVERIFY(f.files().savePedigree(file).ok());
            QCOMPARE(readAll(file), original);
            QVERIFY(hints.isEmpty());
        }
        {
            WindowFixture w(file);
            QCOMPARE(w.box("SireP1")->text(), QStringLiteral("Max\tof\x01 Elm"));
            // An edit elsewhere in the same box leaves the tab and \x01 alone.
            w.box("SireP1")->setFocus();
            w.box("SireP1")->end(false);
            w.key(Qt::Key_Exclam);
            w.key(Qt::Key_Backspace);
            QCOMPARE(w.box("SireP1")->text(), QStringLiteral("Max\tof\x01 Elm"));
            w.key(Qt::Key_S, Qt::ControlModifier);
            QVERIFY(MessageBox::shown().isEmpty());
            QCOMPARE(readAll(file), original);
            QCOMPARE(w.panel(1)->text(), QString());
        }
    }

    // A name the code page cannot hold turns a new or unmarked target into
    // UTF-16 LE with its mark, its other lines kept character for
    // character, with a hint; the file reopens letter for letter and stays
    // UTF-16 without a further hint.
    void lettersMakeUtf16_data()
    {
        QTest::addColumn<QByteArray>("existing");  // "-": no file yet
        QTest::addColumn<QString>("kept");         // a line of that file
        QTest::newRow("new file") << QByteArray("-") << QString();
        QTest::newRow("code page file") << QByteArray("[Other]\r\nHeader=Old\r\n[Notes]\r\nKept=\xc7" "a va \x80\r\n")
                                        << QStringLiteral("Kept=\u00c7a va \u20ac\r\n");
    }
    void lettersMakeUtf16()
    {
        QFETCH(QByteArray, existing);
        QFETCH(QString, kept);
        const QString file = path(QStringLiteral("Letters.ped"));
        if (existing != "-")
            writeAll(file, existing);

        EditorFixture f;
        QSignalSpy hints(&f.document(), &Document::hintShown);
        fillWithLetters(f.record());
        FileDialog::setNextFileName(file);
        f.files().saveAs();
        QVERIFY(MessageBox::shown().isEmpty());
        QCOMPARE(hints.size(), 1);
        QCOMPARE(hints.at(0).at(0).toString(), kSavedAsUnicode);

        const QString text = decodedWithMark(readAll(file), QStringConverter::Utf16LE);
        QVERIFY2(text.contains(QStringLiteral("\r\nSireP1=") + kPolish + QStringLiteral("\r\n")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Header=Kennel ") + kCzech + QStringLiteral("\r\n")), qPrintable(text));
        QVERIFY(text.contains(kept));

        EditorFixture reopened;
        QVERIFY(reopened.files().openPedigree(file).ok());
        for (const QString &name : Slots::recordOrder())
            QCOMPARE(reopened.record().slot(name), f.record().slot(name));
        QVERIFY(!reopened.document().isModified());

        // Saved again it stays UTF-16, now by its mark: no hint.
        const QByteArray before = readAll(file);
        QSignalSpy again(&reopened.document(), &Document::hintShown);
        QVERIFY(reopened.files().savePedigree(file).ok());
        QCOMPARE(readAll(file), before);
        QVERIFY(again.isEmpty());
    }

    // A target with a mark keeps its encoding and mark, whatever the
    // pedigree came from; its other lines stay as they are.
    void markedTargetKeepsItsEncoding_data()
    {
        QTest::addColumn<int>("encoding");  // QStringConverter::Encoding
        QTest::newRow("UTF-8") << int(QStringConverter::Utf8);
        QTest::newRow("UTF-16 LE") << int(QStringConverter::Utf16LE);
        QTest::newRow("UTF-16 BE") << int(QStringConverter::Utf16BE);
    }
    void markedTargetKeepsItsEncoding()
    {
        QFETCH(int, encoding);
        const auto converter = QStringConverter::Encoding(encoding);
        const QString other = QStringLiteral("[Notes]\r\nKept=\u2603 \u0141\u0105ka \U0001F415\n");
        const QString target = path(QStringLiteral("Target.ped"));
        writeAll(target, encoded(QStringLiteral("[Other]\r\nHeader=Someone else\r\n") + other, converter));

        // The Polish pedigree, from a new file (UTF-16 LE), saved as onto the marked file.
        EditorFixture f;
        fillWithLetters(f.record());
        QVERIFY(f.files().savePedigree(path(QStringLiteral("First.ped"))).ok());
        QSignalSpy hints(&f.document(), &Document::hintShown);
        FileDialog::setNextFileName(target);
        f.files().saveAs();
        QVERIFY(MessageBox::shown().isEmpty());
        QVERIFY(hints.isEmpty());

        const QString text = decodedWithMark(readAll(target), converter);
        QVERIFY2(text.startsWith(QStringLiteral("[Other]\r\nHeader=Kennel ") + kCzech + QStringLiteral("\r\n")),
                 qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("\r\nDamP1=") + kGreek + QStringLiteral("\r\n")));
        QVERIFY(text.contains(QStringLiteral("\r\nSireGGGGP16=Rex \U0001F415 Stra\u00dfe\r\n")));
        QVERIFY2(text.contains(other), qPrintable(text));

        // Opened and saved again: the same bytes.
        EditorFixture reopened;
        QVERIFY(reopened.files().openPedigree(target).ok());
        QCOMPARE(reopened.record().slot(QStringLiteral("DamGP2")), f.record().slot(QStringLiteral("DamGP2")));
        const QByteArray before = readAll(target);
        QVERIFY(reopened.files().savePedigree(target).ok());
        QCOMPARE(readAll(target), before);
    }

    // The older program reads the UTF-16 file with the Windows profile
    // functions: every key it looks for is there with its value.
    void windowsProfileFunctionsReadEveryKey()
    {
        EditorFixture f;
        fillWithLetters(f.record());
        f.record().setSlot(QStringLiteral("DamGGGGP3"), QStringLiteral("\"Quoted\" \u0141ucja"));
        const QString file = path(QStringLiteral("ForWindows.ped"));
        QVERIFY(f.files().savePedigree(file).ok());
        const QByteArray bytes = readAll(file);
        QCOMPARE(windowsProfileString(bytes, QStringLiteral("other"), QStringLiteral("GENERATIONS")),
                 QStringLiteral("5"));
        for (const QString &name : Slots::recordOrder()) {
            const QString section = name == Slots::Header ? QStringLiteral("Other")
                                    : name.startsWith(QLatin1String("Sire")) ? QStringLiteral("Sire")
                                                                             : QStringLiteral("Dam");
            const QString value =
                windowsProfileString(bytes, section, name == Slots::Header ? QStringLiteral("Header") : name);
            QVERIFY2(!value.isNull(), qPrintable(name));
            QCOMPARE(value, f.record().slot(name));
        }
    }

    // A file without a mark is Windows-1252; one that is also UTF-8 with
    // letters beyond ASCII gets the hint, on the window's status panel too.
    void mayBeUtf8_data()
    {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("hint");
        QTest::newRow("UTF-8 without a mark") << QByteArray("\xc5\x81\xc4\x85ka") << QStringLiteral("\u00c5\u0081\u00c4\u2026ka")
                                              << true;
        QTest::newRow("code page letters") << QByteArray("Z\xf6" "e \xc9lan") << QStringLiteral("Z\u00f6e \u00c9lan") << false;
        QTest::newRow("plain ASCII") << QByteArray("Rex") << QStringLiteral("Rex") << false;
    }
    void mayBeUtf8()
    {
        QFETCH(QByteArray, header);
        QFETCH(QString, shown);
        QFETCH(bool, hint);
        const QString file = path(QStringLiteral("Plain.ped"));
        writeAll(file, "[Other]\r\nHeader=" + header + "\r\nGenerations=3\r\n");

        EditorFixture f;
        QSignalSpy hints(&f.document(), &Document::hintShown);
        QVERIFY(f.files().openPedigree(file).ok());
        QCOMPARE(f.record().slot(Slots::Header), shown);
        QCOMPARE(hints.size(), hint ? 1 : 0);
        if (hint)
            QCOMPARE(hints.at(0).at(0).toString(), kMayBeUtf8);

        WindowFixture w;
        w.document().setModified(false);
        FileDialog::setNextFileName(file);
        w.key(Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(w.box("txtHeader")->text(), shown);
        QTRY_COMPARE(w.panel(1)->text(), hint ? kMayBeUtf8 : QString());
    }

    // Through the window: a Polish name pasted with Ctrl+V and saved with
    // Save As shows the hint on the status panel.
    void windowShowsTheSaveHint()
    {
        WindowFixture w;
        QGuiApplication::clipboard()->setText(QStringLiteral("\u0141ucja\r\n\u015anie\u017cka"));
        w.box("SireP1")->setFocus();
        w.key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w.box("SireP1")->text(), kPolish);
        const QString file = path(QStringLiteral("Pasted.ped"));
        FileDialog::setNextFileName(file);
        w.key(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(MessageBox::shown().isEmpty());
        QTRY_COMPARE(w.panel(1)->text(), kSavedAsUnicode);
        QVERIFY(decodedWithMark(readAll(file), QStringConverter::Utf16LE).contains(QStringLiteral("SireP1=") + kPolish));
        QCOMPARE(w.modifiedState(), QStringLiteral("Not Modified"));
    }
};

QTEST_MAIN(TestUnicodeFiles)
#include "tst_unicodefiles.moc"
