#include "core/PedigreeRecord.h"

#include <QTest>

class TestRecord : public QObject
{
    Q_OBJECT
private slots:
    void recordOrder()
    {
        const QStringList &order = Slots::recordOrder();
        QCOMPARE(order.size(), 63);
        QCOMPARE(order.mid(0, 5), (QStringList{"txtHeader", "SireP1", "SireGP1", "SireGP2", "SireGGP1"}));
        QCOMPARE(order.at(31), QStringLiteral("SireGGGGP16"));
        QCOMPARE(order.at(32), QStringLiteral("DamP1"));
        QCOMPARE(order.mid(61), (QStringList{"DamGGGGP15", "DamGGGGP16"}));
        QCOMPARE(QSet<QString>(order.begin(), order.end()).size(), 63);
    }
    void sideNamesStopAtGeneration()
    {
        QCOMPARE(Slots::sideNames("Dam", 3).size(), 7);
        QCOMPARE(Slots::sideNames("Dam", 3).last(), QStringLiteral("DamGGP4"));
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
        QCOMPARE(Slots::name("Sire", generation + 1, 2 * index - 1), firstParent);
        QCOMPARE(Slots::name("Sire", generation + 1, 2 * index), secondParent);
    }
    void memoryHolder()
    {
        MemoryPedigree record;
        QCOMPARE(record.generations(), 5);
        record.setSlot("DamGGGGP16", "Lady");
        record.setSlot("NoSuchSlot", "x");
        record.setGenerations(3);
        QCOMPARE(record.slot("DamGGGGP16"), QStringLiteral("Lady"));
        QVERIFY(record.slot("NoSuchSlot").isNull());
        QCOMPARE(record.generations(), 3);
        QVERIFY(Slots::isSlotName("txtHeader"));
        QVERIFY(!Slots::isSlotName("SireGGGGGP1"));
    }
};

QTEST_APPLESS_MAIN(TestRecord)
#include "tst_record.moc"
