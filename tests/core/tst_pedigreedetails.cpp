// The details a Pedigree holds: one dog's facts in each of its boxes, kept
// apart for two dogs of one name, put aside when a box comes to hold another
// dog and given back when it holds the dog again; the Document counts a
// change of details as an edit.
#include "core/Document.h"

#include <QSignalSpy>
#include <QTest>

namespace {

const SlotId kSire{SlotId::Side::Sire, 1, 1};
const SlotId kSireSire{SlotId::Side::Sire, 2, 1};
const SlotId kDamSire{SlotId::Side::Dam, 2, 1};
const SlotId kDamDam{SlotId::Side::Dam, 2, 2};

DogFacts factsOf(const QString &registration, const QString &born = QString())
{
    DogFacts facts;
    facts.registration = registration;
    facts.born = born;
    facts.colour = QStringLiteral("brindle");
    return facts;
}

}

class TestPedigreeDetails : public QObject
{
    Q_OBJECT
private slots:
    // Facts given in one box of a dog stand in every box of that dog, titles
    // and markup aside, and in no box of another dog.
    void factsBelongToTheDog()
    {
        Pedigree pedigree;
        pedigree.setText(kSireSire, QStringLiteral("Max"));
        pedigree.setText(kDamSire, QStringLiteral("<CHAMP>CH Max</CHAMP>"));
        pedigree.setText(kDamDam, QStringLiteral("Bella"));
        QSignalSpy changed(&pedigree, &Pedigree::detailsChanged);
        pedigree.setFacts(kDamSire, factsOf(QStringLiteral("AB123")));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(pedigree.facts(kSireSire), factsOf(QStringLiteral("AB123")));
        QCOMPARE(pedigree.facts(kDamSire), factsOf(QStringLiteral("AB123")));
        QVERIFY(pedigree.facts(kDamDam).isEmpty());
        QCOMPARE(pedigree.details().bySlot.size(), 2);

        // The same facts again change nothing; empty facts clear the dog.
        pedigree.setFacts(kSireSire, factsOf(QStringLiteral("AB123")));
        QCOMPARE(changed.size(), 1);
        pedigree.setFacts(kSireSire, DogFacts());
        QCOMPARE(changed.size(), 2);
        QVERIFY(pedigree.details().bySlot.isEmpty());
    }

    // Two "Max" with different registrations are two dogs: facts given to
    // one leave the other's as they are.
    void twoDogsOfOneNameKeptApart()
    {
        Pedigree pedigree;
        pedigree.setText(kSireSire, QStringLiteral("Max"));
        pedigree.setText(kDamSire, QStringLiteral("Max"));
        PedigreeDetails read;
        read.bySlot.insert(kSireSire.name(), factsOf(QStringLiteral("AB123")));
        read.bySlot.insert(kDamSire.name(), factsOf(QStringLiteral("AB124")));
        pedigree.setText(kDamDam, QStringLiteral("Max"));
        pedigree.setDetails(read);
        // A third "Max" without a number joins the first of them.
        QCOMPARE(pedigree.facts(kDamDam), factsOf(QStringLiteral("AB123")));
        pedigree.setFacts(kDamSire, factsOf(QStringLiteral("AB124"), QStringLiteral("2020")));
        QCOMPARE(pedigree.facts(kSireSire), factsOf(QStringLiteral("AB123")));
        QCOMPARE(pedigree.facts(kDamSire), factsOf(QStringLiteral("AB124"), QStringLiteral("2020")));
    }

    // A renamed box keeps its facts until its editing ends; then they are put
    // aside, and come back when a box holds the dog again (typed anew or by
    // undo), in this box or another.
    void detachedFactsReturnWithTheDog_data()
    {
        QTest::addColumn<QString>("renamedTo");
        QTest::addColumn<QString>("backAs");
        QTest::addColumn<bool>("sameBox");
        QTest::newRow("undo in the same box") << QStringLiteral("Rex") << QStringLiteral("Max") << true;
        QTest::newRow("emptied, then typed with a title")
            << QString() << QStringLiteral("Ch. Max") << true;
        QTest::newRow("typed into another box") << QStringLiteral("Rex") << QStringLiteral("max") << false;
    }
    void detachedFactsReturnWithTheDog()
    {
        QFETCH(QString, renamedTo);
        QFETCH(QString, backAs);
        QFETCH(bool, sameBox);
        Pedigree pedigree;
        pedigree.setText(kSire, QStringLiteral("Max"));
        pedigree.setFacts(kSire, factsOf(QStringLiteral("AB123")));

        pedigree.setText(kSire, renamedTo);
        QCOMPARE(pedigree.facts(kSire), factsOf(QStringLiteral("AB123")));  // still editing
        // ...but what is written or printed meanwhile never gives Max's
        // facts to the name the box holds now.
        QVERIFY(pedigree.details().bySlot.isEmpty());
        QSignalSpy changed(&pedigree, &Pedigree::detailsChanged);
        pedigree.settle(kSire);
        QCOMPARE(changed.size(), 1);
        QVERIFY(pedigree.facts(kSire).isEmpty());
        QVERIFY(pedigree.details().bySlot.isEmpty());  // not written

        const SlotId back = sameBox ? kSire : kDamDam;
        pedigree.setText(back, backAs);
        pedigree.settle(back);
        QCOMPARE(pedigree.facts(back), factsOf(QStringLiteral("AB123")));
        // A box that still holds its dog keeps its facts.
        pedigree.settle(back);
        QCOMPARE(pedigree.facts(back), factsOf(QStringLiteral("AB123")));
    }

    // A box's name corrected: its facts may go with the new name when that
    // name has no facts of its own and stands in no other box.
    void correctedName_data()
    {
        QTest::addColumn<QString>("other");  // another box's text (kDamDam); empty: none
        // 0: the other box has no facts; 1: it has; 2: it had, and was renamed (they were put aside)
        QTest::addColumn<int>("otherFacts");
        QTest::addColumn<QString>("corrected");
        QTest::addColumn<bool>("withFacts");
        QTest::addColumn<bool>("asked");
        QTest::newRow("a corrected spelling") << QString() << 0 << "Fenela" << true << true;
        QTest::newRow("with a title and markup") << QString() << 0 << "<CHAMP>Ch. Fenela</CHAMP>" << true << true;
        QTest::newRow("another dog elsewhere") << "Rex" << 1 << "Fenela" << true << true;
        QTest::newRow("no facts to keep") << QString() << 0 << "Fenela" << false << false;
        QTest::newRow("only a title added: the same dog") << QString() << 0 << "Ch. FENELLA" << true << false;
        QTest::newRow("emptied") << QString() << 0 << "" << true << false;
        QTest::newRow("the new name stands in another box") << "fenela" << 0 << "Fenela" << true << false;
        QTest::newRow("the new name has facts in another box") << "fenela" << 1 << "Fenela" << true << false;
        QTest::newRow("the new name has facts put aside") << "Fenela" << 2 << "Fenela" << true << false;
    }
    void correctedName()
    {
        QFETCH(QString, other);
        QFETCH(int, otherFacts);
        QFETCH(QString, corrected);
        QFETCH(bool, withFacts);
        QFETCH(bool, asked);
        Pedigree pedigree;
        pedigree.setText(kSire, QStringLiteral("Fenella"));
        if (withFacts)
            pedigree.setFacts(kSire, factsOf(QStringLiteral("AB123")));
        if (!other.isEmpty()) {
            pedigree.setText(kDamDam, other);
            if (otherFacts > 0)
                pedigree.setFacts(kDamDam, factsOf(QStringLiteral("XY9")));
            if (otherFacts == 2) {
                pedigree.setText(kDamDam, QStringLiteral("Someone"));
                pedigree.settle(kDamDam);
            }
        }
        pedigree.setText(kSire, corrected);
        QCOMPARE(pedigree.renamedWithFacts(kSire), asked);
        if (!asked)
            return;
        QSignalSpy changed(&pedigree, &Pedigree::detailsChanged);
        pedigree.keepFactsForNewName(kSire);
        QCOMPARE(changed.size(), 1);
        pedigree.settle(kSire);
        QCOMPARE(pedigree.facts(kSire), factsOf(QStringLiteral("AB123")));
        QCOMPARE(pedigree.details().bySlot.value(kSire.name()), factsOf(QStringLiteral("AB123")));
        QVERIFY(!pedigree.renamedWithFacts(kSire));
    }

    // Typing a dog that stands in another box with facts gives the new box
    // those facts; a box that leaves one of a dog's boxes leaves the others
    // theirs.
    void boxJoiningADogTakesItsFacts()
    {
        Pedigree pedigree;
        pedigree.setText(kSireSire, QStringLiteral("Max"));
        pedigree.setText(kDamSire, QStringLiteral("Max"));
        pedigree.setFacts(kSireSire, factsOf(QStringLiteral("AB123")));
        pedigree.setText(kDamDam, QStringLiteral("MAX"));
        pedigree.settle(kDamDam);
        QCOMPARE(pedigree.facts(kDamDam), factsOf(QStringLiteral("AB123")));
        pedigree.setText(kDamSire, QStringLiteral("Rex"));
        pedigree.settle(kDamSire);
        QVERIFY(pedigree.facts(kDamSire).isEmpty());
        QCOMPARE(pedigree.facts(kSireSire), factsOf(QStringLiteral("AB123")));
    }

    // A change of details marks the document modified, except while loading;
    // clearing forgets them, those put aside too.
    void detailsAreContentOfTheDocument()
    {
        Document document;
        Pedigree &pedigree = document.pedigree();
        {
            const Document::LoadingGuard loading(document);
            pedigree.setText(kSire, QStringLiteral("Max"));
            PedigreeDetails read;
            read.own.name = QStringLiteral("Litter A");
            read.bySlot.insert(kSire.name(), factsOf(QStringLiteral("AB123")));
            pedigree.setDetails(read);
            pedigree.setDetailChecks({QStringLiteral("Born of Max differs: 2019 / 2020")});
            document.setModified(false);
        }
        QVERIFY(!document.isModified());
        QSignalSpy content(&document, &Document::contentChanged);
        OwnDogFacts own = pedigree.ownDog();
        own.owner = QStringLiteral("Ærøskøbing Kennel");
        pedigree.setOwnDog(own);
        QVERIFY(document.isModified());
        QCOMPARE(content.size(), 1);

        pedigree.setText(kSire, QStringLiteral("Rex"));
        pedigree.settle(kSire);
        document.clear();
        QVERIFY(pedigree.details().isEmpty());
        QVERIFY(pedigree.detailChecks().isEmpty());
        pedigree.setText(kSire, QStringLiteral("Max"));
        pedigree.settle(kSire);
        QVERIFY(pedigree.facts(kSire).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestPedigreeDetails)
#include "tst_pedigreedetails.moc"
