// The "Details" section of a pedigree file: what a save writes and removes,
// what a read attaches to which box and which lines it gives to check, and
// every letter through a real file.
#include "TestFiles.h"
#include "core/PedigreeRecord.h"
#include "files/DetailsFormat.h"
#include "files/FileEncoding.h"
#include "files/PedigreeFormat.h"
#include "files/PedigreeSaving.h"
#include "platform/ProfileFile.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// A three-generation pedigree in which Max stands twice.
MemoryPedigree threeGenerations()
{
    // Returns a fresh record each time, so a test may change its copy without touching the others.
    MemoryPedigree record;
    record.setGenerations(3);
    record.setSlot(Slots::Header, QStringLiteral("Foxhollow Quartermaster II"));
    // The names fill each side's boxes in order: index 0 lands in P1 and index 1 in GP1. SireGP1
    // therefore holds Max with markup and a title, while DamGP2 gets a plain "Max" below. The
    // tests expect the reader to treat these two forms as one dog.
    const QStringList names{"Rex", "<CHAMP>Ch. Max</CHAMP>", "Lady", "A", "B", "C", "D"};
    const QStringList sire = Slots::sideNames(SlotId::Side::Sire, 3);
    const QStringList dam = Slots::sideNames(SlotId::Side::Dam, 3);
    for (qsizetype i = 0; i < names.size(); ++i) {
        record.setSlot(sire.at(i), names.at(i));
        // The dam side gets the same names with "Dam " in front, so DamP1 is "Dam Rex". Its dogs
        // stay apart from the sire side's, except for the box overwritten below.
        record.setSlot(dam.at(i), QStringLiteral("Dam ") + names.at(i));
    }
    // Overwrites DamGP2, which would otherwise hold "Dam Lady", with the plain form of Max. This
    // gives his second box.
    record.setSlot(QStringLiteral("DamGP2"), QStringLiteral("Max"));
    return record;
}

DogFacts facts(const QString &registration, const QString &born = QString(), const QString &colour = QString(),
               const QString &health = QString())
{
    // The arguments follow DogFacts' field order, so the trailing defaults leave the later facts
    // empty. For example, facts("AB1") is a dog with only a registration, and facts(QString(),
    // "2019") has only a birth.
    return {registration, born, colour, health};
}

QByteArray saved(const PedigreeRecord &record, const PedigreeDetails &details, const QByteArray &before = QByteArray())
{
    // Starts from the given bytes, or from an empty file when there are none. This lets a test
    // pass an earlier save and see what a second save keeps, moves or removes.
    ProfileFile file = ProfileFile::fromBytes(before);
    PedigreeSaving::writeInto(file, record, details);
    return file.content();
}

// The record as stored, followed by other lines.
QByteArray storedWith(const PedigreeRecord &record, const QByteArray &lines)
{
    ProfileFile file = ProfileFile::fromBytes(QByteArray());
    // The record's own sections are written first, and the given lines are appended after [Dam] as
    // raw text. They then stand where a section from an earlier save or another program would.
    PedigreeFormat::write(record, file);
    return file.content() + lines;
}

// The section's lines from its "[Details]" line on, up to the next section.
QByteArray detailsSection(const QByteArray &content)
{
    // Without a "[Details]" line the result is empty. Callers can therefore compare against an
    // empty section.
    const qsizetype from = content.indexOf("[Details]");
    if (from < 0)
        return QByteArray();
    // Searching for "\r\n[" finds the next header line. The "+ 2" keeps the last line's own CRLF.
    // For "[Details]\r\nA=1\r\n[Z]", next points at the CRLF before "[Z]", and the result is
    // "[Details]\r\nA=1\r\n".
    const qsizetype next = content.indexOf("\r\n[", from);
    return next < 0 ? content.mid(from) : content.mid(from, next + 2 - from);
}

DetailsFormat::Read readBack(const QByteArray &content, const PedigreeRecord &record)
{
    // The reader is given the record so that each key's slot can be matched against the name in
    // that box.
    return DetailsFormat::read(ProfileFile::fromBytes(content), record);
}

}

// Drives DetailsFormat and PedigreeSaving directly on in-memory ProfileFile bytes, with no
// document or window. The only exception is the encoding test, which goes through a real file.
class TestDetailsFormat : public QObject
{
    Q_OBJECT

private slots:
    // Without details a save writes what it wrote before: no section, and
    // an existing file keeps its bytes.
    void noDetailsNoSection()
    {
        const MemoryPedigree record = threeGenerations();
        ProfileFile plain = ProfileFile::fromBytes(QByteArray());
        // Builds the baseline: the bytes the plain pedigree writer produces with no details at
        // all.
        PedigreeFormat::write(record, plain);
        QCOMPARE(saved(record, PedigreeDetails()), plain.content());
        PedigreeDetails blank;
        // Values made only of spaces and tabs count as empty. A record whose only details are
        // blanks must save exactly as the baseline.
        blank.own.breeder = QStringLiteral(" \t ");
        blank.bySlot.insert(QStringLiteral("SireP1"), facts(QStringLiteral("  ")));
        QCOMPARE(saved(record, blank), plain.content());
        // An existing file with an unrelated section must come back byte for byte, with no
        // [Details] line added.
        const QByteArray other = plain.content() + "[Kennel]\r\nx=1\r\n";
        QCOMPARE(saved(record, blank, other), other);
    }

    // The new section follows [Dam]: the own dog's keys in their order, then
    // each dog once, on its first box, its name first, only non-empty values.
    void writtenSection()
    {
        const MemoryPedigree record = threeGenerations();
        PedigreeDetails details;
        details.own.name = QStringLiteral("Foxhollow Quartermaster II");
        details.own.breed = QStringLiteral("Dogue de Bordeaux");
        // Sex is written as the word "Dog" under "Dog.Sex".
        details.own.sex = DogDetails::Sex::Dog;
        details.own.facts = facts(QStringLiteral("KC AB01234502"), QStringLiteral("14.03.2024"),
                                  QStringLiteral("brindle & white"));
        // The owner is set before the microchip, yet the expected lines put Microchip before
        // Owner. The writer uses its own fixed key order, not the order the fields were filled.
        // The empty breeder gets no line.
        details.own.owner = QStringLiteral("J. Smith");
        details.own.microchip = QStringLiteral("985112345678901");
        // Max stands in SireGP1 and DamGP2: his facts are written once.
        details.bySlot.insert(QStringLiteral("DamGP2"), facts(QStringLiteral("AB123"), QStringLiteral("2019")));
        details.bySlot.insert(QStringLiteral("SireGP1"), facts(QString(), QString(), QString(), QStringLiteral("HD A/A")));
        // The tab becomes a space, and the trailing space and line break are dropped. The expected
        // value is "red fawn", so a value can never split its line.
        details.bySlot.insert(QStringLiteral("DamP1"), facts(QString(), QString(), QStringLiteral("red\tfawn \r\n")));
        const QByteArray content = saved(record, details);
        // The section must come after [Dam] in the file.
        QVERIFY(content.indexOf("[Dam]") < content.indexOf("[Details]"));
        QCOMPARE(detailsSection(content),
                 QByteArray("[Details]\r\n"
                            "Dog.Name=Foxhollow Quartermaster II\r\nDog.Breed=Dogue de Bordeaux\r\nDog.Sex=Dog\r\nDog.Registration=KC AB01234502\r\n"
                            "Dog.Born=14.03.2024\r\nDog.Colour=brindle & white\r\nDog.Microchip=985112345678901\r\n"
                            "Dog.Owner=J. Smith\r\n"
                            "SireGP1.Name=<CHAMP>Ch. Max</CHAMP>\r\nSireGP1.Registration=AB123\r\nSireGP1.Born=2019\r\n"
                            "SireGP1.Health=HD A/A\r\n"
                            "DamP1.Name=Dam Rex\r\nDamP1.Colour=red fawn\r\n"));
        // The new section is the last one in the file.
        QVERIFY(content.endsWith("DamP1.Colour=red fawn\r\n"));
        // Both boxes of Max show his facts.
        const DetailsFormat::Read read = readBack(content, record);
        // Writing each dog once with all his facts leaves the reader nothing to query.
        QCOMPARE(read.checks, QStringList());
        QCOMPARE(read.details.own, details.own);
        const DogFacts max = facts(QStringLiteral("AB123"), QStringLiteral("2019"), QString(), QStringLiteral("HD A/A"));
        // Both boxes of Max read back the full merged facts, even though they were written only on
        // SireGP1.
        QCOMPARE(read.details.bySlot.value(QStringLiteral("SireGP1")), max);
        QCOMPARE(read.details.bySlot.value(QStringLiteral("DamGP2")), max);
        QCOMPARE(read.details.bySlot.value(QStringLiteral("DamP1")), facts(QString(), QString(), QStringLiteral("red fawn")));
        // Exactly three slots come back. The own dog lives in details.own and never appears in
        // bySlot.
        QCOMPARE(read.details.bySlot.size(), 3);
    }

    // A second save changes only what differs from the stored details: new
    // keys at the section's end, every other line where it stood.
    void resaving_data()
    {
        // Each row gives the [Details] lines before a save and the lines expected after it.
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        // A comment line and a Dog.Name that matches the own dog's name open every row. Both must
        // survive every save unchanged.
        const QByteArray head = "[Details]\r\n; kept\r\nDog.Name=Max\r\n";
        QTest::newRow("a changed fact replaced where it stands, other keys kept")
            << head + "Dog.Nickname=M\r\nSireP1.Name=Rex\r\nSireP1.Born=1999\r\nSireP1.Titles=JW\r\n"
            << head + "Dog.Nickname=M\r\nSireP1.Name=Rex\r\nSireP1.Born=2020\r\nSireP1.Titles=JW\r\n";
        // The own dog has no birth date, so the stored "DOG.born" line is removed. It matches even
        // though its key is written in other letter case.
        QTest::newRow("a cleared own fact goes") << head + "DOG.born=2001\r\nSireP1.Born=2020\r\n"
                                                 << head + "SireP1.Born=2020\r\n";
        // The key's own letter case is kept; only its value changes.
        QTest::newRow("keys in another letter case replaced where they stand")
            << head + "sirep1.born=1999\r\nsirep1.name=Rex\r\n" << head + "sirep1.born=2020\r\nsirep1.name=Rex\r\n";
        // Slots beyond the record's three generations and keys without a slot are left alone.
        // SireP1's facts, which were not in the file, are appended at the section's end with the
        // name first.
        QTest::newRow("slots outside the count and other keys stay")
            << head + "SireGGGP1.Born=1990\r\nKennel=Foxhollow\r\n"
            << head + "SireGGGP1.Born=1990\r\nKennel=Foxhollow\r\nSireP1.Name=Rex\r\nSireP1.Born=2020\r\n";
        // SireGP2 holds "Lady", so lines naming "Old Duke" belong to no box and stay as they are.
        QTest::newRow("facts of another dog than the box holds stay")
            << head + "SireGP2.Name=Old Duke\r\nSireGP2.Colour=red\r\n"
            << head + "SireGP2.Name=Old Duke\r\nSireGP2.Colour=red\r\nSireP1.Name=Rex\r\nSireP1.Born=2020\r\n";
        // DamP1 has no entry in the details this time, so its stored lines are removed.
        QTest::newRow("one dog's facts cleared, another's given")
            << head + "DamP1.Name=Dam Rex\r\nDamP1.Born=2020\r\n" << head + "SireP1.Name=Rex\r\nSireP1.Born=2020\r\n";
        // The stored colour matches Max's current colour and stays on DamGP2. His birth date
        // changed (2001 to 2002), so the old line goes and the new one is written on SireGP1, his
        // first box, behind his name.
        QTest::newRow("a fact on a later box of its dog moves to the first")
            << head + "DamGP2.Born=2001\r\nDamGP2.Colour=red\r\nSireP1.Born=2020\r\n"
            << head + "DamGP2.Colour=red\r\nSireP1.Born=2020\r\nSireGP1.Name=<CHAMP>Ch. Max</CHAMP>\r\n"
                      "SireGP1.Born=2002\r\n";
    }
    void resaving()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        const MemoryPedigree record = threeGenerations();
        PedigreeDetails details;
        details.own.name = QStringLiteral("Max");
        details.bySlot.insert(QStringLiteral("SireP1"), facts(QString(), QStringLiteral("2020")));
        const DogFacts max = facts(QString(), QStringLiteral("2002"), QStringLiteral("red"));
        // Only the last row holds a DamGP2.Born line, so only that row gives Max facts on both of
        // his boxes.
        if (before.contains("DamGP2.Born")) {
            details.bySlot.insert(QStringLiteral("SireGP1"), max);
            details.bySlot.insert(QStringLiteral("DamGP2"), max);
        }
        // A [Z] section follows the stored lines. This checks that the save finds the section's
        // end and leaves what follows untouched.
        const QByteArray content = saved(record, details, storedWith(record, before + "[Z]\r\nz=1\r\n"));
        QCOMPARE(detailsSection(content), after);
        QVERIFY(content.contains(after + "[Z]\r\nz=1\r\n"));
        // Saved again without a change: not a byte moves.
        const DetailsFormat::Read read = readBack(content, record);
        // Reading the saved bytes and saving them again must be a fixed point. Nothing is
        // reordered or rewritten when nothing changed.
        QCOMPARE(saved(record, read.details, content), content);
    }

    // Details cleared, or their dog renamed: the keys go, and an empty
    // section loses its line.
    void emptiedSectionGoes()
    {
        MemoryPedigree record = threeGenerations();
        PedigreeDetails details;
        details.bySlot.insert(QStringLiteral("SireP1"), facts(QStringLiteral("AB1")));
        const QByteArray first = saved(record, details);
        QVERIFY(first.contains("SireP1.Registration=AB1"));
        ProfileFile plain = ProfileFile::fromBytes(QByteArray());
        PedigreeFormat::write(record, plain);
        // Saving empty details over a file that had a section removes the section's header line as
        // well. The bytes then equal a plain save.
        QCOMPARE(saved(record, PedigreeDetails(), first), plain.content());

        // Renamed to a dog without details: nothing of Rex's is written.
        record.setSlot(QStringLiteral("SireP1"), QStringLiteral("Bruno"));
        details.bySlot.clear();
        details.bySlot.insert(QStringLiteral("DamP1"), facts(QStringLiteral("AB2")));
        // The save starts from `first`, which still carries SireP1.Name=Rex and his registration.
        // The expected section holds only DamP1's lines, with his name taken from the box.
        const QByteArray renamed = saved(record, details, first);
        QCOMPARE(detailsSection(renamed), QByteArray("[Details]\r\nDamP1.Name=Dam Rex\r\nDamP1.Registration=AB2\r\n"));
    }

    // What a read attaches, and the lines it gives to check.
    void reading_data()
    {
        // Each row gives the section's lines, the slots the read must attach facts to, and the
        // checks it must report, in order.
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<QStringList>("attachedTo");
        QTest::addColumn<QStringList>("checks");
        // Without a Name key, facts attach to their box whatever dog it holds.
        QTest::newRow("without a name they attach")
            << QByteArray("SireP1.Born=2019\r\n") << QStringList{"SireP1"} << QStringList();
        // "MAX CD" differs in case and suffix from both forms of Max in the boxes, yet attaches to
        // both of his boxes.
        QTest::newRow("name in another form is the same dog")
            << QByteArray("SireGP1.Name=MAX CD\r\nSireGP1.Born=2019\r\n") << QStringList{"SireGP1", "DamGP2"}
            << QStringList();
        // The name in the file does not match the box's dog, so SireP1 gets nothing and one check
        // names both dogs. DamP1, which has no name line, still attaches.
        QTest::newRow("renamed box") << QByteArray("SireP1.Name=Max\r\nSireP1.Born=2019\r\nDamP1.Born=2018\r\n")
                                     << QStringList{"DamP1"}
                                     << QStringList{"Details of SireP1 are for Max, the box holds Rex"};
        // Facts split over two boxes of one dog are combined, and both boxes get the union.
        QTest::newRow("a later box fills in")
            << QByteArray("SireGP1.Born=2019\r\nDamGP2.Colour=black\r\n") << QStringList{"SireGP1", "DamGP2"}
            << QStringList();
        // The check names the dog as "Ch. Max", with the markup removed. It lists the two values
        // in the order the boxes come.
        QTest::newRow("conflicting values")
            << QByteArray("SireGP1.Born=2019\r\nDamGP2.Born=2020\r\n") << QStringList{"SireGP1", "DamGP2"}
            << QStringList{"Born of Ch. Max differs: 2019 / 2020"};
        // Two different registrations mark two distinct dogs who share a name. Each box keeps its
        // own facts, and one check names both registrations.
        QTest::newRow("two dogs of one name")
            << QByteArray("SireGP1.Registration=AB123\r\nDamGP2.Registration=AB124\r\n")
            << QStringList{"SireGP1", "DamGP2"} << QStringList{"Two dogs named Ch. Max: AB123 / AB124"};
        // SireGGGP1 lies beyond the record's three generations, so its line is not read at all.
        QTest::newRow("outside the count not read") << QByteArray("SireGGGP1.Born=1990\r\n") << QStringList()
                                                    << QStringList();
    }
    void reading()
    {
        QFETCH(QByteArray, section);
        QFETCH(QStringList, attachedTo);
        QFETCH(QStringList, checks);
        const MemoryPedigree record = threeGenerations();
        const DetailsFormat::Read read = readBack("[Details]\r\n" + section, record);
        // Both lists are sorted so the comparison does not depend on the order the map yields its
        // keys.
        QStringList attached = read.details.bySlot.keys();
        attached.sort();
        attachedTo.sort();
        QCOMPARE(attached, attachedTo);
        QCOMPARE(read.checks, checks);
    }

    // Facts merged from two boxes, and two namesakes kept apart: each box
    // carries its own dog's facts, and a save writes each dog once.
    void dogsKeptApartAndMerged()
    {
        const MemoryPedigree record = threeGenerations();
        // Colour is on DamGP2 and birth on SireGP1. The read must merge them into one dog with
        // both facts.
        const DetailsFormat::Read merged =
            readBack("[Details]\r\nDamGP2.Colour=black\r\nSireGP1.Born=2019\r\n", record);
        const DogFacts max = facts(QString(), QStringLiteral("2019"), QStringLiteral("black"));
        QCOMPARE(merged.details.bySlot.value(QStringLiteral("SireGP1")), max);
        QCOMPARE(merged.details.bySlot.value(QStringLiteral("DamGP2")), max);
        // The merged dog is written once, on SireGP1, using that box's text with markup as its
        // name. His facts follow DogFacts' order (Born, then Colour), not the order they had in
        // the file.
        QCOMPARE(detailsSection(saved(record, merged.details)),
                 QByteArray("[Details]\r\nSireGP1.Name=<CHAMP>Ch. Max</CHAMP>\r\nSireGP1.Born=2019\r\n"
                            "SireGP1.Colour=black\r\n"));

        const DetailsFormat::Read apart = readBack(
            "[Details]\r\nSireGP1.Registration=AB123\r\nDamGP2.Registration=ab 124\r\nDamGP2.Born=2020\r\n", record);
        QCOMPARE(apart.details.bySlot.value(QStringLiteral("SireGP1")), facts(QStringLiteral("AB123")));
        QCOMPARE(apart.details.bySlot.value(QStringLiteral("DamGP2")), facts(QStringLiteral("ab 124"), QStringLiteral("2020")));
        // Each namesake is written on his own box, with that box's text as his name. DamGP2 is
        // therefore named "Max", without markup.
        QCOMPARE(detailsSection(saved(record, apart.details)),
                 QByteArray("[Details]\r\nSireGP1.Name=<CHAMP>Ch. Max</CHAMP>\r\nSireGP1.Registration=AB123\r\n"
                            "DamGP2.Name=Max\r\nDamGP2.Registration=ab 124\r\nDamGP2.Born=2020\r\n"));
    }

    // Every fact with letters of other languages through a real file: in
    // the code page where it holds them, else in UTF-16, and back unchanged.
    void everyLetterKept_data()
    {
        QTest::addColumn<QString>("letters");
        QTest::addColumn<bool>("unicode");
        // Every letter in this row fits the code page, so the file stays in the code page.
        QTest::newRow("code page") << QStringLiteral("J\u00fcrgen M\u00f8ller \u00e9t\u00e9 \u20ac") << false;
        // These letters are outside the code page, so the save must switch to UTF-16 LE.
        QTest::newRow("Polish and Greek") << QStringLiteral("\u0141ucja \u015anie\u017cka \u0391\u03c1\u03b3\u03ce")
                                          << true;
        // The last character lies outside the Basic Multilingual Plane and is stored as a
        // surrogate pair. It must survive whole.
        QTest::newRow("Cyrillic, CJK, outside the BMP")
            << QStringLiteral("\u0411\u0443\u0440\u0430\u043d \u9ed2\u67f4 \U0001F436") << true;
    }
    void everyLetterKept()
    {
        QFETCH(QString, letters);
        QFETCH(bool, unicode);
        MemoryPedigree record = threeGenerations();
        // The box gets the same letters, so the slot's Name line matches its box when read back
        // and the facts attach.
        record.setSlot(QStringLiteral("SireGP2"), letters);
        PedigreeDetails details;
        OwnDogFacts &own = details.own;
        own.name = letters + QStringLiteral(" 1");
        own.sex = DogDetails::Sex::Bitch;
        own.facts = facts(letters + QStringLiteral(" 2"), letters + QStringLiteral(" 3"), letters + QStringLiteral(" 4"),
                          letters + QStringLiteral(" 5"));
        own.microchip = letters + QStringLiteral(" 6");
        own.breeder = letters + QStringLiteral(" 7");
        own.owner = letters + QStringLiteral(" 8");
        details.bySlot.insert(QStringLiteral("SireGP2"), facts(letters + QStringLiteral(" a"), letters + QStringLiteral(" b"),
                                                               letters + QStringLiteral(" c"), letters + QStringLiteral(" d")));

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("letters.ped"));
        {
            ProfileFile file(path);
            // The content is treated as UTF-8 text, so the writer works on Unicode whatever the
            // final encoding.
            file.setContent(QByteArray(), ProfileFile::Text::Utf8);
            PedigreeSaving::writeInto(file, record, details);
            const QString text = QString::fromUtf8(file.content());
            // The encoding is chosen from the code page (Ansi) as a start and the whole text. The
            // row's flag says whether the text forced UTF-16 LE.
            const FileEncoding::Encoding encoding = FileEncoding::forSave(FileEncoding::Encoding::Ansi, text);
            QCOMPARE(encoding, unicode ? FileEncoding::Encoding::Utf16LE : FileEncoding::Encoding::Ansi);
            QVERIFY(file.save(FileEncoding::encode(text, encoding)).ok());
        }
        ProfileFile file(path);
        const QByteArray bytes = readAll(path);
        // The bytes are decoded in the encoding detected from the file itself, then fed back as
        // UTF-8. This is the same path a real open takes.
        file.setContent(FileEncoding::decode(bytes, FileEncoding::detect(bytes)).toUtf8(), ProfileFile::Text::Utf8);
        MemoryPedigree back;
        // The boxes are read before the details, because the details reader matches keys against
        // the names in the boxes.
        PedigreeFormat::read(file, back);
        QCOMPARE(back.slot(QStringLiteral("SireGP2")), letters);
        const DetailsFormat::Read read = DetailsFormat::read(file, back);
        QCOMPARE(read.checks, QStringList());
        QCOMPARE(read.details.own, details.own);
        // The whole map is compared, so no extra slot may appear beside SireGP2.
        QCOMPARE(read.details.bySlot, details.bySlot);
    }
};

// The format tests need no widgets.
QTEST_GUILESS_MAIN(TestDetailsFormat)
#include "tst_detailsformat.moc"
