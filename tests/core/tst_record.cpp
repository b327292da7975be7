/*
 * Checks the naming scheme for pedigree boxes that Slots, SlotId and MemoryPedigree share. There
 * are 63 names in record order: the header, then 31 boxes on each side over five generations. Box
 * i of generation g has its parents at 2i-1 and 2i of generation g+1, and each name maps to a
 * readable place and lineage. Parsing is strict, and generation counts outside 3 to 5 fall back to
 * 5. Every test uses only static functions or its own MemoryPedigree, so the tests can run in any
 * order.
 */
#include "core/PedigreeRecord.h"

#include <QTest>

class TestRecord : public QObject
{
    Q_OBJECT
private slots:
    void recordOrder()
    {
        const QStringList &order = Slots::recordOrder();
        // One header plus two sides of 1+2+4+8+16 = 31 boxes each gives 1 + 62 = 63.
        QCOMPARE(order.size(), 63);
        QCOMPARE(order.mid(0, 5), (QStringList{"txtHeader", "SireP1", "SireGP1", "SireGP2", "SireGGP1"}));
        // The header and the 31 sire boxes fill positions 0 to 31, so the dam side starts at 32.
        QCOMPARE(order.at(31), QStringLiteral("SireGGGGP16"));
        QCOMPARE(order.at(32), QStringLiteral("DamP1"));
        QCOMPARE(order.mid(61), (QStringList{"DamGGGGP15", "DamGGGGP16"}));
        // A set as large as the list proves that no name occurs twice.
        QCOMPARE(QSet<QString>(order.begin(), order.end()).size(), 63);
    }
    void sideNamesStopAtGeneration()
    {
        // Three generations on one side hold 1+2+4 = 7 names; the last is index 4 of generation 3.
        QCOMPARE(Slots::sideNames("Dam", 3).size(), 7);
        QCOMPARE(Slots::sideNames("Dam", 3).last(), QStringLiteral("DamGGP4"));
        // Four generations hold 1+2+4+8 = 15 names.
        QCOMPARE(Slots::sideNames("Sire", 4).size(), 15);
    }
    void parentRule_data()
    {
        QTest::addColumn<int>("generation");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("child");
        QTest::addColumn<QString>("firstParent");
        QTest::addColumn<QString>("secondParent");
        QTest::newRow("P1") << 1 << 1 << "SireP1" << "SireGP1" << "SireGP2";
        QTest::newRow("GP2") << 2 << 2 << "SireGP2" << "SireGGP3" << "SireGGP4";
        // Generation 4, index 5: its parents are 2·5-1 = 9 and 2·5 = 10 in generation 5.
        QTest::newRow("GGGP5") << 4 << 5 << "SireGGGP5" << "SireGGGGP9" << "SireGGGGP10";
    }
    void parentRule()
    {
        QFETCH(int, generation);
        QFETCH(int, index);
        QFETCH(QString, child);
        QFETCH(QString, firstParent);
        QFETCH(QString, secondParent);
        QCOMPARE(Slots::name("Sire", generation, index), child);
        // The first parent is always the odd index 2i-1 and the second is 2i, one generation up.
        QCOMPARE(Slots::name("Sire", generation + 1, 2 * index - 1), firstParent);
        QCOMPARE(Slots::name("Sire", generation + 1, 2 * index), secondParent);
    }
    // What a screen reader says of a box: where it stands and whose parent it holds.
    void placeAndLineage_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("lineage");
        // The header has a place but no lineage, because it is the dog itself.
        QTest::newRow("header") << "txtHeader" << "Header" << "";
        QTest::newRow("sire") << "SireP1" << "Sire side, Parent 1" << "the sire";
        QTest::newRow("dam") << "DamP1" << "Dam side, Parent 1" << "the dam";
        QTest::newRow("sire's sire") << "SireGP1" << "Sire side, Grand Parents 1" << "the sire's sire";
        QTest::newRow("sire's dam") << "SireGP2" << "Sire side, Grand Parents 2" << "the sire's dam";
        QTest::newRow("dam's sire") << "DamGP1" << "Dam side, Grand Parents 1" << "the dam's sire";
        // GGP3 is index 3 of generation 3. Its child is index 2 of generation 2 (the sire's dam),
        // and an odd index is a sire, so it reads "the sire's dam's sire".
        QTest::newRow("GGP3") << "SireGGP3" << "Sire side, GG Parents 3" << "the sire's dam's sire";
        QTest::newRow("GGP2") << "DamGGP2" << "Dam side, GG Parents 2" << "the dam's sire's dam";
        QTest::newRow("GGGP5") << "DamGGGP5" << "Dam side, GGG Parents 5" << "the dam's dam's sire's sire";
        QTest::newRow("GGGP8") << "SireGGGP8" << "Sire side, GGG Parents 8" << "the sire's dam's dam's dam";
        QTest::newRow("GGGGP1") << "SireGGGGP1" << "Sire side, GGGG Parents 1" << "the sire's sire's sire's sire's sire";
        QTest::newRow("GGGGP10") << "DamGGGGP10" << "Dam side, GGGG Parents 10"
                                 << "the dam's dam's sire's sire's dam";
        QTest::newRow("GGGGP16") << "DamGGGGP16" << "Dam side, GGGG Parents 16" << "the dam's dam's dam's dam's dam";
        // Malformed or out-of-range names come back unchanged as their place and get an empty
        // lineage.
        QTest::newRow("index past the column") << "SireGP3" << "SireGP3" << "";
        QTest::newRow("sixth generation") << "SireGGGGGP1" << "SireGGGGGP1" << "";
        QTest::newRow("index zero") << "DamP0" << "DamP0" << "";
        QTest::newRow("no index") << "DamGP" << "DamGP" << "";
        QTest::newRow("not a slot") << "Sire" << "Sire" << "";
    }
    void placeAndLineage()
    {
        QFETCH(QString, slot);
        QFETCH(QString, place);
        QFETCH(QString, lineage);
        QCOMPARE(Slots::placeName(slot), place);
        QCOMPARE(Slots::lineage(slot), lineage);
    }
    // Each parent's lineage is its child's with "'s sire" or "'s dam" added,
    // as the parent rule places them.
    void lineageFollowsTheParentRule()
    {
        // g stops one short of kGenerations, so the parents at g+1 are always real boxes.
        for (const QString side : {"Sire", "Dam"})
            for (int g = 1; g < Slots::kGenerations; ++g)
                for (int i = 1; i <= Slots::slotsInGeneration(g); ++i) {
                    const QString child = Slots::lineage(Slots::name(side, g, i));
                    QCOMPARE(Slots::lineage(Slots::name(side, g + 1, Slots::sireOf(i))), child + "'s sire");
                    QCOMPARE(Slots::lineage(Slots::name(side, g + 1, Slots::damOf(i))), child + "'s dam");
                }
    }
    void memoryHolder()
    {
        MemoryPedigree record;
        // A fresh record holds five generations.
        QCOMPARE(record.generations(), 5);
        record.setSlot("DamGGGGP16", "Lady");
        // An unknown name is not stored: reading it back gives a null string.
        record.setSlot("NoSuchSlot", "x");
        // Lowering the count to 3 keeps text already set in the fifth generation.
        record.setGenerations(3);
        QCOMPARE(record.slot("DamGGGGP16"), QStringLiteral("Lady"));
        QVERIFY(record.slot("NoSuchSlot").isNull());
        QCOMPARE(record.generations(), 3);
        QVERIFY(Slots::isSlotName("txtHeader"));
        // Five generations end at GGGGP, so a GGGGGP name is not a slot.
        QVERIFY(!Slots::isSlotName("SireGGGGGP1"));
    }

    // Every design name reads back to itself, and the slots come in record
    // order with their places counted the design's way.
    void slotIdNamesRoundTrip()
    {
        const QList<SlotId> &all = SlotId::all();
        QCOMPARE(all.size(), 63);
        QStringList names;
        for (const SlotId &slot : all) {
            QVERIFY2(slot.isValid(), qPrintable(slot.name()));
            const std::optional<SlotId> parsed = SlotId::parse(slot.name());
            QVERIFY2(parsed.has_value(), qPrintable(slot.name()));
            QVERIFY(*parsed == slot);
            // position() is the slot's index in record order, so it equals the number of names
            // collected before it.
            QCOMPARE(slot.position(), names.size());
            names << slot.name();
        }
        QCOMPARE(names, Slots::recordOrder());
        QVERIFY(all.first().isHeader());
        QCOMPARE(all.at(1).name(), QStringLiteral("SireP1"));
        QCOMPARE(all.at(31).name(), QStringLiteral("SireGGGGP16"));
        QCOMPARE(all.at(32).name(), QStringLiteral("DamP1"));
        const SlotId last = all.last();
        QVERIFY(last.side() == SlotId::Side::Dam);
        QCOMPARE(last.generation(), 5);
        QCOMPARE(last.index(), 16);
        // Generation 2 has only two boxes, so index 3 is outside the record and its position is
        // -1.
        QCOMPARE(SlotId(SlotId::Side::Sire, 2, 3).position(), -1);
    }
    void slotIdRejects_data()
    {
        QTest::addColumn<QString>("name");
        // Names come from objectNames and record keys, letter for letter; the
        // file's own letter case is matched where its keys are read.
        for (const char *name : {"SireP0", "SireP2", "SireGP3", "DamGGGGP17", "SireGGGGGP1", "sirep1", "DAMP1",
                                 "txtheader", "Header", "SireP01", "SireP+1", "SireP1 ", " SireP1", "SireP", "Sire",
                                 "SireXP1", "SirePP1", "DamG1", "MaleP1", "", "P1"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void slotIdRejects()
    {
        QFETCH(QString, name);
        // parse() and isSlotName() must agree on every rejected name. The list covers bad indexes,
        // wrong letter case, blanks, a leading zero, a sign, and missing or unknown parts.
        QVERIFY(!SlotId::parse(name).has_value());
        QVERIFY(!Slots::isSlotName(name));
    }
    void slotIdParents_data()
    {
        QTest::addColumn<QString>("child");
        QTest::addColumn<QStringList>("parents");
        // The header's parents are the first box of each side.
        QTest::newRow("header") << "txtHeader" << QStringList{"SireP1", "DamP1"};
        QTest::newRow("sire") << "SireP1" << QStringList{"SireGP1", "SireGP2"};
        QTest::newRow("dam's dam") << "DamGP2" << QStringList{"DamGGP3", "DamGGP4"};
        QTest::newRow("fourth generation") << "SireGGGP8" << QStringList{"SireGGGGP15", "SireGGGGP16"};
        // The fifth generation is the last, so its boxes have no parents.
        QTest::newRow("last generation") << "DamGGGGP1" << QStringList{};
    }
    void slotIdParents()
    {
        QFETCH(QString, child);
        QFETCH(QStringList, parents);
        QStringList names;
        for (const SlotId &parent : SlotId::parse(child).value().parents())
            names << parent.name();
        QCOMPARE(names, parents);
    }
    void generationClamp_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("inForce");
        QTest::newRow("3") << 3 << 3;
        QTest::newRow("4") << 4 << 4;
        QTest::newRow("5") << 5 << 5;
        // Zero, 2, 6 and negative counts are out of range and fall back to 5.
        QTest::newRow("none") << 0 << 5;
        QTest::newRow("2") << 2 << 5;
        QTest::newRow("6") << 6 << 5;
        QTest::newRow("negative") << -3 << 5;
    }
    void generationClamp()
    {
        QFETCH(int, count);
        QFETCH(int, inForce);
        QCOMPARE(Slots::generationsInForce(count), inForce);
        // A count is valid exactly when clamping leaves it unchanged.
        QCOMPARE(Slots::isGenerationCount(count), count == inForce);
    }
};

// No widgets are used, so no application object is needed.
QTEST_APPLESS_MAIN(TestRecord)
#include "tst_record.moc"
