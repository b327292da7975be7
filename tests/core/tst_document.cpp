// The Document's state rules, the Pedigree it owns, and the signals the
// window turns into its boxes, title and status panel.
#include "core/Document.h"
#include "core/Preferences.h"

#include <optional>

#include <QSignalSpy>
#include <QTest>

class TestDocument : public QObject
{
    Q_OBJECT
private slots:
    // The status panel is empty until the first state is set, so the first
    // setting is reported even when it is "not modified"; later ones only
    // when the state changes.
    void modifiedReportedOnFirstSettingAndOnChange()
    {
        Document document;
        QSignalSpy spy(&document, &Document::modifiedChanged);
        document.setModified(false);
        document.setModified(false);
        document.setModified(true);
        document.setModified(true);
        document.setModified(false);
        QCOMPARE(spy.size(), 3);
        QCOMPARE(spy.at(0).at(0).toBool(), false);
        QCOMPARE(spy.at(1).at(0).toBool(), true);
        QCOMPARE(spy.at(2).at(0).toBool(), false);
        QVERIFY(!document.isModified());
    }

    void untitledNamesCountUpAndDropTheFile()
    {
        Document document;
        QSignalSpy names(&document, &Document::nameChanged);
        QCOMPARE(document.applicationTitle(), QStringLiteral("Brindlewick"));
        document.setFile(QStringLiteral("Rex.ped"), QStringLiteral("/kennel/"));
        QVERIFY(document.hasFile());
        QCOMPARE(document.filePath(), QStringLiteral("/kennel/Rex.ped"));
        document.takeNextUntitledName();
        document.takeNextUntitledName();
        QCOMPARE(document.name(), QStringLiteral("New Pedigree 2"));
        QCOMPARE(document.untitledCount(), 2);
        QVERIFY(!document.hasFile());
        QCOMPARE(document.title(), QStringLiteral("Brindlewick v4.0 - [New Pedigree 2]"));
        QCOMPARE(document.applicationTitle(), document.title());
        QCOMPARE(names.size(), 3);
        QCOMPARE(names.last().at(0).toString(), QStringLiteral("New Pedigree 2"));
    }

    // One signal per real change of a text; the count is clamped once, and
    // every choice of it is reported even when it stays.
    void pedigreeSignals()
    {
        Pedigree pedigree;
        QSignalSpy texts(&pedigree, &Pedigree::textChanged);
        QSignalSpy set(&pedigree, &Pedigree::generationsSet);
        QSignalSpy changed(&pedigree, &Pedigree::generationsChanged);
        const SlotId slot(SlotId::Side::Dam, 3, 2);
        pedigree.setText(slot, QStringLiteral("Bess"));
        pedigree.setText(slot, QStringLiteral("Bess"));
        pedigree.setText(SlotId(SlotId::Side::Dam, 6, 1), QStringLiteral("Nowhere"));
        QCOMPARE(texts.size(), 1);
        QCOMPARE(texts.at(0).at(0).value<SlotId>(), slot);
        QCOMPARE(pedigree.slot(QStringLiteral("DamGGP2")), QStringLiteral("Bess"));

        for (const int count : {5, 3, 3, 7, 0})
            pedigree.setGenerations(count);
        QCOMPARE(set.size(), 5);
        QCOMPARE(changed.size(), 2);  // 3, then 5 again for 7
        QCOMPARE(pedigree.generations(), 5);
        QCOMPARE(pedigree.snapshot().text(slot), QStringLiteral("Bess"));
        pedigree.clear();
        QCOMPARE(pedigree.text(slot), QString());
        QCOMPARE(texts.size(), 2);
    }

    // Text changes make the document modified and the user's choices mark
    // the settings changed, but not while a loading guard lives; guards nest,
    // and loading ends with the outermost.
    void changeRulesAndNestedGuard_data()
    {
        QTest::addColumn<int>("guards");
        QTest::newRow("editing") << 0;
        QTest::newRow("loading") << 1;
        QTest::newRow("loading within loading") << 2;
    }
    void changeRulesAndNestedGuard()
    {
        QFETCH(int, guards);
        Document document;
        Preferences preferences;
        connect(&preferences, &Preferences::chosen, &document, &Document::notePreferenceChosen);
        document.setModified(false);
        QSignalSpy content(&document, &Document::contentChanged);
        {
            std::optional<Document::LoadingGuard> outer;
            if (guards > 0)
                outer.emplace(document);
            {
                std::optional<Document::LoadingGuard> inner;
                if (guards > 1)
                    inner.emplace(document);
                document.pedigree().setSlot(QStringLiteral("SireP1"), QStringLiteral("Max"));
            }
            // The inner guard's end is not the end of loading.
            document.pedigree().setGenerations(4);
            preferences.setFastExport(true);
            QCOMPARE(document.isLoading(), guards > 0);
        }
        QVERIFY(!document.isLoading());
        QCOMPARE(document.isModified(), guards == 0);
        QCOMPARE(document.settingsChanged(), guards == 0);
        QCOMPARE(content.size(), 2);  // the text and the count, loading or not
    }

    // Starting anew empties every slot under the guard, names the next
    // untitled pedigree and tells the views, leaving the document unmodified.
    void startNew()
    {
        Document document;
        document.pedigree().setSlot(QStringLiteral("DamGGGGP16"), QStringLiteral("Old"));
        QVERIFY(document.isModified());
        QSignalSpy started(&document, &Document::newPedigreeStarted);
        bool loadingWhenTold = false;
        connect(&document, &Document::newPedigreeStarted, this,
                [&] { loadingWhenTold = document.isLoading(); });
        document.startNew();
        QCOMPARE(started.size(), 1);
        QVERIFY(loadingWhenTold);
        QVERIFY(!document.isLoading());
        QVERIFY(!document.isModified());
        QCOMPARE(document.pedigree().slot(QStringLiteral("DamGGGGP16")), QString());
        QCOMPARE(document.name(), QStringLiteral("New Pedigree 1"));
        QVERIFY(!document.settingsChanged());
    }

    // A command's change of many boxes and facts goes back whole: the
    // texts, the facts (those put aside included) and the modified state
    // before it, or modified when the change was saved since. Any other
    // change first leaves nothing to take back.
    void commandChangeTakenBackWhole_data()
    {
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("undoable");
        QTest::addColumn<bool>("modifiedAfterUndo");
        QTest::newRow("nothing") << "" << true << false;
        QTest::newRow("saved") << "saved" << true << true;
        QTest::newRow("a command that changed nothing") << "empty command" << true << false;
        QTest::newRow("a text typed") << "text" << false << false;
        QTest::newRow("facts given") << "facts" << false << false;
        QTest::newRow("the count changed") << "count" << false << false;
        QTest::newRow("a file read") << "loaded" << false << false;
        QTest::newRow("cleared") << "cleared" << false << false;
    }
    void commandChangeTakenBackWhole()
    {
        QFETCH(QString, after);
        QFETCH(bool, undoable);
        QFETCH(bool, modifiedAfterUndo);
        Document document;
        Pedigree &pedigree = document.pedigree();
        const SlotId sire(SlotId::Side::Sire, 1, 1);
        const SlotId grandSire(SlotId::Side::Sire, 2, 1);
        const SlotId renamed(SlotId::Side::Dam, 1, 1);
        pedigree.setText(sire, QStringLiteral("Max"));
        pedigree.setText(renamed, QStringLiteral("Bess"));
        pedigree.setFacts(renamed, {QStringLiteral("B-1"), {}, {}, {}});
        // Bess renamed: her facts are put aside until a box names her again.
        pedigree.setText(renamed, QStringLiteral("Bessie"));
        pedigree.settle(renamed);
        document.setModified(false);
        QSignalSpy told(&document, &Document::undoableChangeChanged);
        {
            const Document::UndoableChange change(document);
            pedigree.setFacts(sire, {QStringLiteral("M-1"), QStringLiteral("2020"), {}, {}});
            pedigree.setText(grandSire, QStringLiteral("<CHAMP>Ch. Duke</CHAMP>"));
            pedigree.setText(renamed, QStringLiteral("Bess"));
            pedigree.settle(renamed);
            OwnDogFacts own;
            own.owner = QStringLiteral("J. Smith");
            pedigree.setOwnDog(own);
            QVERIFY(!document.canUndoChange());
        }
        QVERIFY(document.canUndoChange());
        QCOMPARE(told.size(), 1);
        QCOMPARE(pedigree.facts(renamed).registration, QStringLiteral("B-1"));
        QVERIFY(document.isModified());

        if (after == QLatin1String("saved")) {
            document.setModified(false);
        } else if (after == QLatin1String("empty command")) {
            const Document::UndoableChange change(document);
            pedigree.setText(grandSire, pedigree.text(grandSire));
        } else if (after == QLatin1String("text")) {
            pedigree.setText(SlotId(SlotId::Side::Dam, 2, 1), QStringLiteral("x"));
        } else if (after == QLatin1String("facts")) {
            pedigree.setFacts(grandSire, {QStringLiteral("D-1"), {}, {}, {}});
        } else if (after == QLatin1String("count")) {
            pedigree.setGenerations(4);
        } else if (after == QLatin1String("loaded")) {
            const Document::LoadingGuard loading(document);
            pedigree.setText(sire, QStringLiteral("Rex"));
        } else if (after == QLatin1String("cleared")) {
            document.clear();
        }
        QCOMPARE(document.canUndoChange(), undoable);
        if (!undoable) {
            QCOMPARE(told.size(), 2);
            const QString grandSireBefore = pedigree.text(grandSire);
            document.undoChange();  // nothing to take back
            QCOMPARE(pedigree.text(grandSire), grandSireBefore);
            return;
        }

        QSignalSpy texts(&pedigree, &Pedigree::textChanged);
        document.undoChange();
        QVERIFY(!document.canUndoChange());
        QCOMPARE(texts.size(), 2);  // the grandsire and the renamed box
        QCOMPARE(pedigree.text(sire), QStringLiteral("Max"));
        QCOMPARE(pedigree.text(grandSire), QString());
        QCOMPARE(pedigree.text(renamed), QStringLiteral("Bessie"));
        QVERIFY(pedigree.facts(sire).isEmpty());
        QVERIFY(pedigree.facts(renamed).isEmpty());
        QVERIFY(pedigree.ownDog().isEmpty());
        QCOMPARE(document.isModified(), modifiedAfterUndo);
        // Bess's facts are put aside again, as they were: a box naming her
        // brings them back.
        pedigree.setText(SlotId(SlotId::Side::Dam, 2, 2), QStringLiteral("Bess"));
        pedigree.settle(SlotId(SlotId::Side::Dam, 2, 2));
        QCOMPARE(pedigree.facts(SlotId(SlotId::Side::Dam, 2, 2)).registration, QStringLiteral("B-1"));
    }
};

QTEST_MAIN(TestDocument)
#include "tst_document.moc"
