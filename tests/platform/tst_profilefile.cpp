// The profile file: reading rules, in-place writing, atomic saving, and
// files that are not what they should be.
#include "TestFiles.h"
#include "platform/ProfileFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>


// Each slot ending in _data builds a table of rows, and QtTest runs the slot of the same name once
// per row, with QFETCH reading that row's columns by name and type.
class TestProfileFile : public QObject
{
    Q_OBJECT
private slots:
    void reading_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");

        // An [Other] section comes first, so a lookup of Sire must skip past a whole section whose
        // keys it must not see.
        const QByteArray plain = "[Other]\r\nHeader=Champion line\r\n[Sire]\r\nSireP1=Rex\r\n";
        QTest::newRow("plain") << plain << "Sire" << "SireP1" << "Rex";
        QTest::newRow("names in other letter case") << plain << "sIRE" << "SIREp1" << "Rex";
        QTest::newRow("names asked with blanks around") << plain << " Sire\t" << "\tSIREp1 " << "Rex";
        // The literal is split after \xdf because a hex escape takes every hex digit that follows,
        // and 'e' is one. The bytes are not UTF-8, and the expected key is what the name must
        // match after the file is decoded.
        QTest::newRow("key beyond ASCII") << QByteArray("[S]\r\nGr\xf6\xdf" "e=v\r\n") << "S"
                                          << QString::fromUtf8("Größe") << "v";
        // SireP1 exists only under [Sire], so asking for it under Other gives the default: a
        // lookup is confined to its own section.
        QTest::newRow("key of another section") << plain << "Other" << "SireP1" << "<none>";
        QTest::newRow("missing section") << plain << "Dam" << "DamP1" << "<none>";
        QTest::newRow("missing key") << plain << "Sire" << "SireGP1" << "<none>";
        QTest::newRow("empty value") << QByteArray("[S]\r\nk=\r\n") << "S" << "k" << "";
        QTest::newRow("equals sign in value") << QByteArray("[S]\r\nk=a=b==c\r\n") << "S" << "k" << "a=b==c";
        QTest::newRow("blanks around name and value")
            << QByteArray("[ S ]\r\n \t k \t= \t two words \t\r\n") << "S" << "k" << "two words";
        // Blanks are trimmed first and one pair of quotes is removed afterwards, so the blank
        // inside the quotes survives as "quoted ".
        QTest::newRow("double quotes") << QByteArray("[S]\r\nk= \"quoted \" \r\n") << "S" << "k" << "quoted ";
        QTest::newRow("single quotes") << QByteArray("[S]\r\nk='x'\r\n") << "S" << "k" << "x";
        // Only the outermost pair is removed; the inner pair stays as part of the value.
        QTest::newRow("one pair only") << QByteArray("[S]\r\nk=\"\"x\"\"\r\n") << "S" << "k" << "\"x\"";
        QTest::newRow("unmatched quotes kept") << QByteArray("[S]\r\nk=\"x'\r\n") << "S" << "k" << "\"x'";
        QTest::newRow("lone quote kept") << QByteArray("[S]\r\nk=\"\r\n") << "S" << "k" << "\"";
        QTest::newRow("LF only") << QByteArray("[A]\na=1\n[S]\nk=v\n") << "S" << "k" << "v";
        QTest::newRow("CR only") << QByteArray("[A]\ra=1\r[S]\rk=v\r") << "S" << "k" << "v";
        QTest::newRow("blank lines") << QByteArray("\r\n\r\n[S]\r\n\r\n   \r\nk=v\r\n\r\n") << "S" << "k" << "v";
        QTest::newRow("no line end at the end") << QByteArray("[S]\r\nk=v") << "S" << "k" << "v";
        // [s] matches "S" case-insensitively, but only the first matching section is read, so k=2
        // is never seen.
        QTest::newRow("first section wins") << QByteArray("[S]\r\nk=1\r\n[s]\r\nk=2\r\n") << "S" << "k" << "1";
        // The first [S] is empty, and the second [S] is never searched, so the lookup gives the
        // default even though k=2 exists.
        QTest::newRow("later section not searched") << QByteArray("[S]\r\n[S]\r\nk=2\r\n") << "S" << "k" << "<none>";
        QTest::newRow("first key wins") << QByteArray("[S]\r\nk=1\r\nK=2\r\n") << "S" << "k" << "1";
        QTest::newRow("line without equals sign") << QByteArray("[S]\r\nk\r\nk=v\r\n") << "S" << "k" << "v";
        QTest::newRow("comment line") << QByteArray("[S]\r\n;k=no\r\nk=v\r\n") << "S" << "k" << "v";
        // As with the key above, value bytes are decoded from the same non-UTF-8 encoding, and the
        // expected string is the required result.
        QTest::newRow("code page text") << QByteArray("[S]\r\nk=Cr\xe8me \x80\r\n") << "S" << "k"
                                         << QString::fromUtf8("Crème €");
        QTest::newRow("section line with trailing text") << QByteArray("[S] ; note\r\nk=v\r\n") << "S" << "k" << "v";
        // The length 12 is passed because the literal holds a NUL: 5 bytes for "[S]\r\n", 5 for
        // "k=a\0b" and 2 for "\r\n". Without it, construction would stop at the NUL.
        QTest::newRow("NUL bytes") << QByteArray("[S]\r\nk=a\0b\r\n", 12) << "S" << "k" << QString::fromLatin1("a\0b", 3);
        // The row needs all 5000 bytes to come back, not only the first part of the line.
        const QByteArray longValue(5000, 'x');
        QTest::newRow("long value read whole") << QByteArray("[S]\r\nk=" + longValue + "\r\n") << "S" << "k"
                                                << QString::fromLatin1(longValue);
    }
    void reading()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        const ProfileFile file = ProfileFile::fromBytes(content);
        QCOMPARE(file.readString(section, key, QStringLiteral("<none>")), expected);
        // The absent key asked first checks that a batch answers in the order the keys were asked,
        // with the default in the place of each missing one.
        QCOMPARE(file.readStrings(section, {QStringLiteral("absent"), key}, QStringLiteral("<none>")),
                 QStringList({QStringLiteral("<none>"), expected}));
    }

    void writing_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("after");

        // An empty file gains a new section and key, written with CRLF line ends.
        QTest::newRow("new file") << QByteArray() << "S" << "k" << "v" << QByteArray("[S]\r\nk=v\r\n");
        // Only the value of the matching line changes; the comment, the other keys and the k in
        // [T] keep every byte.
        QTest::newRow("replace in place")
            << QByteArray("; notes\r\n[S]\r\na=1\r\nk=old\r\nb=2\r\n[T]\r\nk=t\r\n") << "S" << "k" << "new"
            << QByteArray("; notes\r\n[S]\r\na=1\r\nk=new\r\nb=2\r\n[T]\r\nk=t\r\n");
        // "K" in [s] matches case-insensitively. The line keeps its leading blanks, its spelling
        // K, the blank before '=' and its LF end, while the old value and its trailing blanks are
        // replaced.
        QTest::newRow("replace keeps the key's spelling and line end")
            << QByteArray("[s]\n  K = old  \nz=1\n") << "S" << "k" << "new"
            << QByteArray("[s]\n  K =new\nz=1\n");
        // Only the first k of the first [S] is replaced; the duplicate k and the second [S] stay
        // as they were.
        QTest::newRow("replace the first of two")
            << QByteArray("[S]\r\nk=1\r\nk=2\r\n[S]\r\nk=3\r\n") << "S" << "k" << "x"
            << QByteArray("[S]\r\nk=x\r\nk=2\r\n[S]\r\nk=3\r\n");
        // The new key goes after the last key of [S] and before the blank line, so the blank line
        // still separates the sections.
        QTest::newRow("new key ends its section")
            << QByteArray("[S]\r\na=1\r\n\r\n[T]\r\nb=2\r\n") << "S" << "k" << "v"
            << QByteArray("[S]\r\na=1\r\nk=v\r\n\r\n[T]\r\nb=2\r\n");
        QTest::newRow("new key in an empty section")
            << QByteArray("[S]\r\n[T]\r\n") << "S" << "k" << "v" << QByteArray("[S]\r\nk=v\r\n[T]\r\n");
        // The last line first gets a CRLF, so the new key starts on a line of its own.
        QTest::newRow("new key after a last line without line end")
            << QByteArray("[S]\r\na=1") << "S" << "k" << "v" << QByteArray("[S]\r\na=1\r\nk=v\r\n");
        QTest::newRow("new section at the end")
            << QByteArray("[T]\r\nb=2\r\n\r\n") << "S" << "k" << "v" << QByteArray("[T]\r\nb=2\r\n\r\n[S]\r\nk=v\r\n");
        // The added line end and the new section use CRLF, even though the file itself uses LF.
        QTest::newRow("new section after a last line without line end")
            << QByteArray("[T]\nb=2") << "S" << "k" << "v" << QByteArray("[T]\nb=2\r\n[S]\r\nk=v\r\n");
        // Each CR and each LF becomes one space, so the CRLF after a gives two spaces. The value
        // cannot open a new line or a fake [T] section.
        QTest::newRow("line breaks in a value become spaces")
            << QByteArray("[S]\r\nk=1\r\n") << "S" << "k" << "a\r\n[T]\rb\nc" << QByteArray("[S]\r\nk=a  [T] b c\r\n");
        // A value is written unchanged. Read back, its blanks would be trimmed and its quotes
        // removed, giving x=y.
        QTest::newRow("value written as given") << QByteArray() << "S" << "k" << " \"x=y\" "
                                                << QByteArray("[S]\r\nk= \"x=y\" \r\n");
        // Writing encodes the value into the same single-byte form that reading decodes.
        QTest::newRow("code page bytes") << QByteArray() << "S" << "k" << QString::fromUtf8("Crème €")
                                         << QByteArray("[S]\r\nk=Cr\xe8me \x80\r\n");
    }
    void writing()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, after);
        // Each row starts from bytes alone, so no disk file is involved.
        ProfileFile file = ProfileFile::fromBytes(before);
        file.writeString(section, key, value);
        QCOMPARE(file.content(), after);
    }

    // A batch keeps the order given for new keys and sees earlier writes.
    void writingSeveralKeys()
    {
        ProfileFile file = ProfileFile::fromBytes("[S]\r\nb=old\r\nx=keep\r\n");
        // "B" matches the existing b, so its value is replaced in place and the line keeps the
        // spelling b. The new a and c are appended after x=keep, in the order given.
        file.writeStrings(QStringLiteral("S"), {{"a", "1"}, {"B", "2"}, {"c", "3"}});
        // No [T] exists yet, so it is added at the end of the file.
        file.writeStrings(QStringLiteral("T"), {{"d", "4"}});
        // "s" finds [S]. The new key e goes after c=3, the last key of [S], and true is written as
        // 1.
        file.writeBool(QStringLiteral("s"), QStringLiteral("e"), true);
        // The write to d replaces the 4 written just before it, and false is written as 0.
        file.writeBool(QStringLiteral("T"), QStringLiteral("d"), false);
        QCOMPARE(file.content(), QByteArray("[S]\r\nb=2\r\nx=keep\r\na=1\r\nc=3\r\ne=1\r\n[T]\r\nd=0\r\n"));
        QCOMPARE(file.readStrings(QStringLiteral("S"), {"a", "b", "c", "x"}, QString()),
                 QStringList({"1", "2", "3", "keep"}));
    }

    // Removing keys by name keeps every other line of the section and file.
    void removingKeys_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QByteArray>("after");
        // Section "d" matches [D] case-insensitively. " x.2 =c" goes, so the name is trimmed
        // before the predicate sees it. The comment line and the blank line stay, and x.1 in [A]
        // and [E] is untouched.
        QTest::newRow("keys of the name go, others stay")
            << QByteArray("[A]\r\nx.1=a\r\n[D]\r\nX.1=a\r\n; x.2=note\r\ny.1=b\r\n\r\n x.2 =c\r\n[E]\r\nx.3=d\r\n")
            << "d" << QByteArray("[A]\r\nx.1=a\r\n[D]\r\n; x.2=note\r\ny.1=b\r\n\r\n[E]\r\nx.3=d\r\n");
        // Removing a last line that has no line end leaves the LF of the line before it.
        QTest::newRow("last line without its end") << QByteArray("[D]\ny.1=b\nx.1=a") << "D"
                                                   << QByteArray("[D]\ny.1=b\n");
        QTest::newRow("no such section") << QByteArray("[A]\r\nx.1=a\r\n") << "D"
                                         << QByteArray("[A]\r\nx.1=a\r\n");
        // Only the first [D] loses its key; x.1=b in the second [D] stays.
        QTest::newRow("only the first section of the name") << QByteArray("[D]\r\nx.1=a\r\n[D]\r\nx.1=b\r\n")
                                                            << "D" << QByteArray("[D]\r\n[D]\r\nx.1=b\r\n");
    }
    void removingKeys()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QByteArray, after);
        ProfileFile file = ProfileFile::fromBytes(before);
        // The predicate gets each key name and returns true for the keys to remove, here every
        // name starting with x. in any letter case.
        file.removeKeys(section, [](const QString &key) { return key.startsWith(QLatin1String("x."), Qt::CaseInsensitive); });
        QCOMPARE(file.content(), after);
    }

    void removingAnEmptySection_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        // A section that holds only blank lines counts as empty, and its blank lines go with it.
        QTest::newRow("last section, blank lines") << QByteArray("[A]\r\na=1\r\n[D]\r\n\r\n  \r\n")
                                                   << QByteArray("[A]\r\na=1\r\n");
        QTest::newRow("between sections") << QByteArray("[A]\r\na=1\r\n[D]\r\n[B]\r\nb=1\r\n")
                                          << QByteArray("[A]\r\na=1\r\n[B]\r\nb=1\r\n");
        // A section line at the end of the file without a line end is removed just the same.
        QTest::newRow("section line without its end") << QByteArray("[A]\na=1\n[D]") << QByteArray("[A]\na=1\n");
        QTest::newRow("only the section") << QByteArray("[D]\r\n") << QByteArray();
        // A key with an empty value is still content, so the section stays.
        QTest::newRow("a key keeps it") << QByteArray("[D]\r\nk=\r\n") << QByteArray("[D]\r\nk=\r\n");
        // A comment line also keeps the section.
        QTest::newRow("a comment keeps it") << QByteArray("[D]\r\n;\r\n") << QByteArray("[D]\r\n;\r\n");
        QTest::newRow("no such section") << QByteArray("[A]\r\n") << QByteArray("[A]\r\n");
    }
    void removingAnEmptySection()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        ProfileFile file = ProfileFile::fromBytes(before);
        file.removeSectionIfEmpty(QStringLiteral("d"));
        QCOMPARE(file.content(), after);
    }

    // The older program writes only its own keys, one at a time, so a
    // "Details" section, wherever it stands, keeps every byte.
    void olderProgramKeepsDetails_data()
    {
        QTest::addColumn<QByteArray>("details");
        QTest::addColumn<bool>("last");
        // The block holds lines a rewrite would alter: blanks around a name and a value, a quoted
        // value, a comment and a blank line. The row checks that writing other keys leaves them
        // byte for byte.
        const QByteArray details("[Details]\r\nDog.Name=Foxhollow Quartermaster II\r\nDog.Sex=Dog\r\n"
                                 "Dog.Born=14.03.2024\r\n SireP1.Name = Rex \r\nSireP1.Health=\"HD A/A, ED 0/0\"\r\n"
                                 "; a note\r\n\r\nDamGGGGP16.Colour=brindle & white\r\n");
        QTest::newRow("at the end") << details << true;
        QTest::newRow("between the sides") << details << false;
        QTest::newRow("code page letters") << QByteArray("[Details]\r\nDog.Owner=J\xfcrgen M\xf8ller\r\n") << true;
    }
    void olderProgramKeepsDetails()
    {
        QFETCH(QByteArray, details);
        QFETCH(bool, last);
        const QByteArray other = "[Other]\r\nHeader=Old\r\nGenerations=3\r\n";
        const QByteArray sire = "[Sire]\r\nSireP1=Rex\r\n";
        const QByteArray dam = "[Dam]\r\nDamP1=Bella\r\n";
        // When details is not last, new Dam keys are appended at the end of the file; when it is
        // last, they must go before [Details].
        ProfileFile file =
            ProfileFile::fromBytes(last ? other + sire + dam + details : other + sire + details + dam);
        file.writeString(QStringLiteral("Other"), QStringLiteral("Header"), QStringLiteral("New header"));
        file.writeString(QStringLiteral("Other"), QStringLiteral("Generations"), QStringLiteral("5"));
        const QStringList labels{"P", "GP", "GGP", "GGGP", "GGGGP"};
        // The value of 1 << g gives 1, 2, 4, 8 and 16 keys per generation, so 31 keys per side and
        // 62 writes in all. For example, g = 2 and i = 3 writes SireGGP3=Sire3.
        for (const QString &side : {QStringLiteral("Sire"), QStringLiteral("Dam")})
            for (int g = 0; g < labels.size(); ++g)
                for (int i = 1; i <= 1 << g; ++i)
                    file.writeString(side, side + labels.at(g) + QString::number(i), side + QString::number(i));
        QVERIFY(file.content().contains(details));
        // Exactly one copy of the block shows that it was neither changed nor copied again.
        QCOMPARE(file.content().count(details), 1);
        // DamGGGGP16 is the last key written, with g = 4 and i = 16, so its value is Dam16.
        QCOMPARE(file.readString(QStringLiteral("Dam"), QStringLiteral("DamGGGGP16"), QString()),
                 QStringLiteral("Dam16"));
        // [Other] was changed in place, and SireP1=Rex was replaced by Sire1.
        QVERIFY(file.content().startsWith("[Other]\r\nHeader=New header\r\nGenerations=5\r\n[Sire]\r\nSireP1=Sire1\r\n"));
    }

    void savingReplacesTheFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.cfg"));
        {
            // A path with no file behind it gives empty content, and save then creates the file.
            ProfileFile created(path);
            QVERIFY(created.content().isEmpty());
            created.writeString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("1"));
            QVERIFY(created.save().ok());
        }
        QCOMPARE(readAll(path), QByteArray("[S]\r\nk=1\r\n"));
        writeAll(path, "x\n[S]\nk=1\n");
        ProfileFile again(path);
        again.writeString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("2"));
        QVERIFY(again.save().ok());
        QCOMPARE(readAll(path), QByteArray("x\n[S]\nk=2\n"));
    }

    void failedSaveChangesNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<FileResult::Status>("status");
        QTest::newRow("read-only file") << "readonly" << FileResult::Status::ReadOnly;
        QTest::newRow("missing folder") << "nofolder" << FileResult::Status::WriteFailed;
        QTest::newRow("directory in its place") << "directory" << FileResult::Status::NotRegular;
    }
    void failedSaveChangesNothing()
    {
        QFETCH(QString, kind);
        QFETCH(FileResult::Status, status);
        QTemporaryDir dir;
        QString path = dir.filePath(QStringLiteral("a.cfg"));
        const QByteArray old = "[S]\r\nk=old\r\n";
        // The helper sets up the path according to kind. Its check failures do not return from
        // this slot, hence the test that follows.
        makeUnwritable(path, kind, old);
        if (QTest::currentTestFailed())
            return;
        ProfileFile file(path);
        file.writeString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("new"));
        const FileResult saved = file.save();
        QCOMPARE(saved.status(), status);
        QVERIFY(!saved.message().isEmpty());
        // A read-only file keeps its old bytes. A missing folder is not created. A directory in
        // the file's place stays a directory.
        if (kind == QLatin1String("readonly"))
            QCOMPARE(readAll(path), old);
        else if (kind == QLatin1String("nofolder"))
            QVERIFY(!QFile::exists(path) && !QFile::exists(dir.filePath(QStringLiteral("missing"))));
        else
            QVERIFY(QFileInfo(path).isDir());
        // Hidden entries are counted too, so any file left behind in the folder would change the
        // count. Only the read-only row should leave a file: the original one.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), kind == QLatin1String("readonly") ? 1 : 0);
    }

    // Whatever a file holds, reading and writing finish quickly and the keys
    // we write can be read back.
    void garbageInHugeFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        // The size is 50 MiB, which is a multiple of 4.
        const qsizetype size = 50 * 1024 * 1024;
        QByteArray random(size, Qt::Uninitialized);
        // A fixed seed gives every run the same bytes, so a failure can be repeated.
        QRandomGenerator generator(7);
        // size / 4 words of 32 bits each fill the whole buffer, because size divides evenly by 4.
        generator.fillRange(reinterpret_cast<quint32 *>(random.data()), size / 4);
        QTest::newRow("random bytes") << random;
        QTest::newRow("one long line") << QByteArray(size, 'a');
        // A section line that opens with [ and never closes runs to the end of the file.
        QTest::newRow("one long section line") << QByteArray("[") + QByteArray(size, 'S');
        QTest::newRow("one long key line") << QByteArray("[Sire]\r\n") + QByteArray(size, 'k') + "=v";
        // Each added line is 13 bytes, so about four million lines fill 50 MiB.
        QByteArray keys = "[Sire]\n";
        while (keys.size() < size)
            keys += "SireGGGGP9=x\n";
        QTest::newRow("millions of key lines") << keys;
        QTest::newRow("NUL bytes") << QByteArray(size, '\0');
        QByteArray sections;
        // Each "[Dam]\n" is 6 bytes, so the file holds about 8.7 million sections.
        while (sections.size() < size)
            sections += "[Dam]\n";
        QTest::newRow("millions of sections") << sections;
    }
    void garbageInHugeFiles()
    {
        QFETCH(QByteArray, content);
        QElapsedTimer timer;
        timer.start();
        ProfileFile file = ProfileFile::fromBytes(content);
        const QStringList wanted{"SireP1", "SireGGGGP9", "SireGGGGP16"};
        const QStringList read = file.readStrings(QStringLiteral("Sire"), wanted, QStringLiteral("-"));
        // What random bytes hold is unknown, so only the count of the answers is checked.
        QCOMPARE(read.size(), 3);
        file.writeStrings(QStringLiteral("Sire"), {{"SireP1", "Rex"}, {"SireGGGGP16", "Bess"}});
        // Reading back through "sire" also checks that the written keys are found
        // case-insensitively.
        QCOMPARE(file.readStrings(QStringLiteral("sire"), {"SireP1", "SireGGGGP16"}, QString()),
                 QStringList({"Rex", "Bess"}));
        // Linear work takes well under a second here (a few under the
        // sanitizers); a reader quadratic in the lines would take hours, so a
        // bound this generous still catches it without failing on a slow run.
        QVERIFY2(timer.elapsed() < 60000, qPrintable(QString::number(timer.elapsed())));
    }
};

// Builds a main function that runs every slot without a GUI application.
QTEST_GUILESS_MAIN(TestProfileFile)
#include "tst_profilefile.moc"
