// The analysis window and the trial-mating names dialog, on their own.
#include "AnalysisFixtures.h"
#include "analysis/AnalysisWindow.h"
#include "analysis/BreedingRulesDialog.h"
#include "analysis/TrialMatingDialog.h"

#include <QClipboard>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

// A Qt Test class whose private slots run one after another as test cases. Each builds the
// analysis window, the breeding rules dialog or the trial-mating dialog on its own, with no main
// window, and checks their texts, signals and keys.
class TestAnalysisDialog : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the other slots. An English (US) default locale makes figures come out as
    // "12.50%" with a point, so the exact strings compared below hold on any machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void showsAResult()
    {
        AnalysisWindow window;
        // The placement test finds this window among the top-level widgets by this object name, so
        // renaming it breaks that lookup.
        QCOMPARE(window.objectName(), QStringLiteral("frmAnalysis"));
        QVERIFY(!window.isModal());
        window.setPedigreeName(QStringLiteral("New Pedigree 1"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Pedigree Analysis - New Pedigree 1"));
        // Half brother x sister through a champion typed two ways.
        MemoryPedigree record;
        record.setGenerations(3);
        // The sire's sire and the dam's sire are one champion spelled two ways, once tagged and
        // once in lower case with two spaces. Row 212 shows the analysis counts them as one dog,
        // named by the tagged spelling without its tags.
        const QStringList boxes = {"SireP1", "S", "SireGP1", "<CHAMP>Ch. Abe</CHAMP>", "SireGP2", "Bea",
                                   "DamP1",  "D", "DamGP1",  "ch.  abe",               "DamGP2",  "Westgate Rex"};
        for (qsizetype i = 0; i < boxes.size(); i += 2)
            record.setSlot(boxes.at(i), boxes.at(i + 1));
        const PedigreeAnalysis::Result result = PedigreeAnalysis::analyse(record);
        window.show();
        window.showResult(result);

        // With Abe at generation 2 on both sides (path "2-2"), Wright's term is (1/2)^(2+2-1) =
        // 1/8 = 12.50%, the whole COI.
        QCOMPARE(window.findChild<QLabel *>(QStringLiteral("lblCoi"))->text(),
                 QStringLiteral("Inbreeding coefficient (Wright's COI, 3 generations): 12.50%"));
        // Three generations give 2 + 4 + 8 = 14 boxes. Six are filled but Abe fills two, so there
        // are 5 different ancestors, and 5/14 = 35.7%.
        QCOMPARE(window.findChild<QLabel *>(QStringLiteral("lblAncestors"))->text(),
                 QStringLiteral("Different ancestors: 5 of 14 (35.7%); boxes filled: 6 of 14"));
        auto *common = window.findChild<QTableWidget *>(QStringLiteral("tblCommon"));
        QCOMPARE(common->rowCount(), 1);
        QCOMPARE(common->horizontalHeaderItem(3)->text(), QStringLiteral("Paths"));
        QCOMPARE(common->horizontalHeaderItem(4)->text(), QStringLiteral("Share of COI"));
        QCOMPARE(common->item(0, 0)->text(), QStringLiteral("Ch. Abe"));
        QCOMPARE(common->item(0, 3)->text(), QStringLiteral("2-2"));
        QCOMPARE(common->item(0, 4)->text(), QStringLiteral("12.50%"));
        // Generations 1 and 2 are full (2/2, 4/4) and generation 3 is empty (0/8), so 2 of 3
        // generations are complete.
        QCOMPARE(window.findChild<QLabel *>(QStringLiteral("lblCompleteness"))->text(),
                 QStringLiteral("Complete generations: 2 of 3; known ancestors per generation: 2/2, 4/4, 0/8"));
        auto *scale = window.findChild<QLabel *>(QStringLiteral("lblScale"));
        QCOMPARE(scale->text(), QStringLiteral("For scale: 6.25% = first cousins, 12.5% = half siblings or "
                                               "grandparent \u00D7 grandchild, 25% = full siblings or parent \u00D7 "
                                               "offspring"));
        for (const char *name : {"lblScale", "lblCompleteness"})
            QVERIFY(!window.findChild<QWidget *>(QLatin1String(name))->accessibleName().isEmpty());
        auto *repeated = window.findChild<QTableWidget *>(QStringLiteral("tblRepeated"));
        QCOMPARE(repeated->rowCount(), 1);
        QCOMPARE(repeated->item(0, 1)->text(), QStringLiteral("2"));
        QCOMPARE(repeated->item(0, 2)->text(), QStringLiteral("50.00%"));
        // The icon in the repeated table is the palette colour at the index the result gave that
        // dog. A change to the palette or to the index has to keep the two in step.
        QCOMPARE(repeated->item(0, 0)->data(Qt::DecorationRole).value<QColor>(),
                 PedigreeAnalysis::highlightPalette().at(result.repeated.at(0).colour));
        auto *warnings = window.findChild<QListWidget *>(QStringLiteral("lstWarnings"));
        QCOMPARE(warnings->count(), 1);
        QCOMPARE(warnings->item(0)->text(), QStringLiteral("No names to check."));
        auto *rules = window.findChild<QListWidget *>(QStringLiteral("lstRules"));
        QCOMPARE(rules->count(), 1);
        QCOMPARE(rules->item(0)->text(), QStringLiteral("No breeding rules chosen (Preferences > Breeding Rules)"));

        // The rules' lines replace the list and go into the copy after the names to check.
        window.showRules({QStringLiteral("OK: no full siblings"), QStringLiteral("Breaks: x \u2014 y")});
        QCOMPARE(rules->count(), 2);
        QVERIFY(window.plainText().endsWith(
            QStringLiteral("No names to check.\n\nBreeding rules\nOK: no full siblings\nBreaks: x \u2014 y\n")));
        // Puts back the default line, so the copy compared at the Copy button ends with that line.
        window.showRules({QStringLiteral("No breeding rules chosen (Preferences > Breeding Rules)")});

        // A new result replaces the old one entirely.
        window.showResult(PedigreeAnalysis::analyse(MemoryPedigree()));
        QCOMPARE(common->rowCount(), 0);
        QCOMPARE(window.findChild<QLabel *>(QStringLiteral("lblCoi"))->text(),
                 QStringLiteral("Inbreeding coefficient (Wright's COI, 5 generations): 0.00%"));

        // Copy puts the plain text of what is shown on the clipboard.
        window.showResult(result);
        auto *copy = window.findChild<QPushButton *>(QStringLiteral("cmdCopy"));
        QCOMPARE(copy->text(), QStringLiteral("C&opy"));
        // Clearing first keeps the comparison from passing on text that was already on the
        // clipboard.
        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(copy, Qt::LeftButton);
        const QString copied = QGuiApplication::clipboard()->text();
        // The copy is the result's plain text under the pedigree name, followed by the breeding
        // rules section.
        QCOMPARE(copied, PedigreeAnalysis::plainText(result, QStringLiteral("New Pedigree 1"))
                             + QStringLiteral("\nBreeding rules\nNo breeding rules chosen (Preferences > Breeding Rules)\n"));
        QVERIFY(copied.startsWith(QStringLiteral("Pedigree Analysis - New Pedigree 1\n")));

        auto *close = window.findChild<QPushButton *>(QStringLiteral("cmdClose"));
        QCOMPARE(close->text(), QStringLiteral("&Close"));
        QTest::mouseClick(close, Qt::LeftButton);
        QVERIFY(!window.isVisible());
    }

    // Selecting a dog in either table asks for its boxes to be framed; one
    // dog at a time, and nothing once the selection goes, the figures are
    // replaced or the window closes.
    // The COI over the pedigree's generations first; under it, only while it
    // differs, the figure with the ancestry repeated dogs bring; the paths
    // beyond the generations listed after the others.
    void repeatedFigureUnderTheCoi()
    {
        AnalysisWindow window;
        window.show();
        // Waits until the window is exposed, because a child's isVisible() is false while its
        // window is hidden. The checks on the extra label depend on that.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *coi = window.findChild<QLabel *>(QStringLiteral("lblCoi"));
        auto *repeated = window.findChild<QLabel *>(QStringLiteral("lblCoiRepeated"));
        auto *common = window.findChild<QTableWidget *>(QStringLiteral("tblCommon"));
        QVERIFY(repeated);
        // Before any result is shown, the second COI figure stays hidden.
        QVERIFY(!repeated->isVisible());

        // Xan at 2 and 5: 1.56% over five generations, 1.95% with Queen's 3-6.
        window.showResult(PedigreeAnalysis::analyse(repeatedDogBringsAncestry(5)));
        QCOMPARE(coi->text(), QStringLiteral("Inbreeding coefficient (Wright's COI, 5 generations): 1.56%"));
        QVERIFY(repeated->isVisible());
        QCOMPARE(repeated->text(),
                 QStringLiteral("Counting the ancestors repeated dogs bring from their other boxes: 1.95%"));
        // Mapping both labels into window coordinates shows the extra figure sits below the COI
        // line.
        QVERIFY(repeated->mapTo(&window, QPoint()).y() > coi->mapTo(&window, QPoint()).y());
        QCOMPARE(common->rowCount(), 2);
        QCOMPARE(common->item(0, 0)->text(), QStringLiteral("Xan"));
        QCOMPARE(common->item(0, 3)->text(), QStringLiteral("2-5"));
        // Queen's only path runs through the join at generation 6, so her row is marked as beyond
        // generation 5 and listed after Xan.
        QCOMPARE(common->item(1, 0)->text(), QStringLiteral("Queen (paths beyond generation 5)"));
        QCOMPARE(common->item(1, 3)->text(), QStringLiteral("3-6"));
        // The row beyond frames that dog's boxes.
        QSignalSpy frames(&window, &AnalysisWindow::framesRequested);
        common->selectRow(1);
        QCOMPARE(frames.size(), 1);
        // Her row frames only the boxes she fills in this pedigree, the sire's dam's two parents.
        QCOMPARE(frames.at(0).at(0).toStringList(), (QStringList{"SireGGP2", "SireGGP4"}));
        const QStringList copy = window.plainText().split(QLatin1Char('\n'));
        QCOMPARE(copy.at(1), coi->text());
        QCOMPARE(copy.at(2), repeated->text());

        // Xan at 2 and 4: every path within five generations, one figure.
        window.showResult(PedigreeAnalysis::analyse(repeatedDogBringsAncestry(4)));
        // With Xan at 2 and 4: (1/2)^5 = 3.125% plus Queen's 3-5, (1/2)^7 = 0.78125%, gives
        // 3.90625%, shown as 3.91%. No path lies beyond, so the second figure hides.
        QCOMPARE(coi->text(), QStringLiteral("Inbreeding coefficient (Wright's COI, 5 generations): 3.91%"));
        QVERIFY(!repeated->isVisible());
        QCOMPARE(common->rowCount(), 2);
        QCOMPARE(common->item(1, 0)->text(), QStringLiteral("Queen"));
        QCOMPARE(common->item(1, 3)->text(), QStringLiteral("3-5"));
        QVERIFY(!window.plainText().contains(QStringLiteral("Counting the ancestors")));
    }

    // The custom limits say what they mean, the closest common ancestor's
    // with an example in its tip, on the label and on the spin box alike.
    void customLabelsSayWhatTheyMean()
    {
        BreedingRulesDialog dialog;
        auto *closest = dialog.findChild<QLabel *>(QStringLiteral("lblClosest"));
        // The ampersand marks the mnemonic and is removed before comparing.
        QCOMPARE(closest->text().remove(QLatin1Char('&')), QStringLiteral("No common ancestor closer than generation:"));
        QVERIFY(closest->toolTip().contains(QStringLiteral("a + b is less than twice this number")));
        // The spin box that is the label's buddy carries the same tip.
        QCOMPARE(closest->buddy()->toolTip(), closest->toolTip());
        for (const char *name : {"lblCoiLimit", "lblAvkFloor"})
            QVERIFY(!dialog.findChild<QLabel *>(QLatin1String(name))->toolTip().isEmpty());
    }

    void framesFollowTheSelection()
    {
        MemoryPedigree record;
        // Abe is a grandparent on both sides, so he is common. Cid and "cid" sit in two
        // great-great-grandparent boxes of the sire only, so he is repeated but not common, and
        // the repeated table lists Abe and Cid.
        record.setGenerations(4);
        // Abe on both sides (common), Cid twice on the sire's side (repeated only).
        const QStringList boxes = {"SireP1", "S", "SireGP1", "Abe", "SireGGGP5", "Cid", "SireGGGP7", "cid",
                                   "DamP1",  "D", "DamGP1",  "Abe"};
        for (qsizetype i = 0; i < boxes.size(); i += 2)
            record.setSlot(boxes.at(i), boxes.at(i + 1));
        AnalysisWindow window;
        window.show();
        window.showResult(PedigreeAnalysis::analyse(record));
        QSignalSpy frames(&window, &AnalysisWindow::framesRequested);
        auto *common = window.findChild<QTableWidget *>(QStringLiteral("tblCommon"));
        auto *repeated = window.findChild<QTableWidget *>(QStringLiteral("tblRepeated"));
        QCOMPARE(common->rowCount(), 1);
        QCOMPARE(repeated->rowCount(), 2);

        // A mouse click on a cell selects its row and emits one frame request with Abe's two
        // boxes.
        QTest::mouseClick(common->viewport(), Qt::LeftButton, {}, common->visualItemRect(common->item(0, 1)).center());
        QCOMPARE(frames.size(), 1);
        QCOMPARE(frames.last().at(0).toStringList(), QStringList({"SireGP1", "DamGP1"}));

        // The test does not rely on the order of the repeated table's rows, so it finds Cid's row
        // by name.
        const int cid = repeated->item(0, 0)->text() == QLatin1String("Cid") ? 0 : 1;
        repeated->selectRow(cid);
        QCOMPARE(frames.last().at(0).toStringList(), QStringList({"SireGGGP5", "SireGGGP7"}));
        // Selecting in one table clears the other, so only one dog is framed at a time.
        QVERIFY(common->selectionModel()->selectedRows().isEmpty());

        repeated->clearSelection();
        // An emptied selection sends an empty list, which drops the frames.
        QCOMPARE(frames.last().at(0).toStringList(), QStringList());

        common->selectRow(0);
        QCOMPARE(frames.last().at(0).toStringList(), QStringList({"SireGP1", "DamGP1"}));
        // Showing a new result, even the same one, clears the selection and sends an empty list.
        window.showResult(PedigreeAnalysis::analyse(record));
        QCOMPARE(frames.last().at(0).toStringList(), QStringList());
        QVERIFY(common->selectionModel()->selectedRows().isEmpty());

        common->selectRow(0);
        const qsizetype before = frames.size();
        // Closing sends one more, empty, request, so no frames stay after the window goes.
        window.close();
        QCOMPARE(frames.size(), before + 1);
        QCOMPARE(frames.last().at(0).toStringList(), QStringList());
    }

    void trialMatingNames()
    {
        TrialMatingDialog dialog;
        QCOMPARE(dialog.objectName(), QStringLiteral("frmTrialMating"));
        dialog.setNames(QStringLiteral("Westgate Rex"), QStringLiteral("Orchard Bess"));
        auto *sire = dialog.findChild<QLineEdit *>(QStringLiteral("txtSireName"));
        auto *dam = dialog.findChild<QLineEdit *>(QStringLiteral("txtDamName"));
        QCOMPARE(sire->text(), QStringLiteral("Westgate Rex"));
        QCOMPARE(dam->text(), QStringLiteral("Orchard Bess"));
        // The dam's name is given with spaces at both ends and two spaces inside.
        dam->setText(QStringLiteral(" Orchard  Belle "));
        QCOMPARE(dialog.sireName(), QStringLiteral("Westgate Rex"));
        // damName() trims the ends and collapses the inner spaces to one.
        QCOMPARE(dialog.damName(), QStringLiteral("Orchard Belle"));

        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Return accepts the dialog, which hides it.
        QTest::keyClick(&dialog, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Shown again before Escape, because the accept hid the dialog.
        dialog.show();
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    // A name of thousands of characters is cut in the window, so that showing
    // it never holds up typing; Copy still gives it whole.
    void longNamesCutOnlyOnScreen()
    {
        // 33 characters repeated 60 times make 1,980, ending in a space.
        const QString name = QStringLiteral("Kennel Dog of Brindlewick Hollow ").repeated(60);
        MemoryPedigree record;
        record.setGenerations(3);
        for (const char *slot : {"SireGP1", "DamGP1"})
            record.setSlot(QLatin1String(slot), name);
        const PedigreeAnalysis::Result result = PedigreeAnalysis::analyse(record);
        AnalysisWindow window;
        window.showResult(result);
        auto *common = window.findChild<QTableWidget *>(QStringLiteral("tblCommon"));
        QCOMPARE(common->rowCount(), 1);
        const QString cell = common->item(0, 0)->text();
        QVERIFY(cell.size() < 400);
        // The cell keeps a prefix of the name and ends with an ellipsis (U+2026), under 400
        // characters in all.
        QVERIFY(cell.endsWith(QChar(0x2026)));
        QVERIFY(name.startsWith(cell.chopped(1)));
        // The copy holds the full name. It is trimmed here because the repeated text ends with a
        // space.
        QVERIFY(window.plainText().contains(name.trimmed()));
    }

    // Names longer than their boxes show their beginnings; the sire's name
    // is still selected, to be typed over.
    void trialMatingShowsTheBeginnings()
    {
        const QString sireName = QStringLiteral("Ch. Brambleside Gallant Knight of the Western Hills at Foxhollow");
        const QString damName = QStringLiteral("Int. Ch. Orchard Bess of the Long Meadow at Westgate Kennels");
        TrialMatingDialog dialog;
        dialog.setNames(sireName, damName);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        for (const char *name : {"txtSireName", "txtDamName"}) {
            auto *box = dialog.findChild<QLineEdit *>(QLatin1String(name));
            // Makes sure each name really is wider than its box, so the checks below test the
            // scrolling.
            QVERIFY(box->fontMetrics().horizontalAdvance(box->text()) > box->width());
            (void)box->grab();  // painting scrolls the text to the caret
            QCOMPARE(box->cursorPosition(), 0);
            // The first character stands at the left, the last is off the right edge.
            QCOMPARE(box->cursorPositionAt(QPoint(3, box->height() / 2)), 0);
            // A point 8 pixels short of the right edge falls more than five characters before the
            // end.
            QVERIFY(box->cursorPositionAt(QPoint(box->width() - 8, box->height() / 2)) < box->text().size() - 5);
        }
        auto *sire = dialog.findChild<QLineEdit *>(QStringLiteral("txtSireName"));
        // The whole sire name is selected, so typing replaces it, as the next two lines show.
        QCOMPARE(sire->selectedText(), sireName);
        QTest::keyClicks(sire, QStringLiteral("Rex"));
        QCOMPARE(dialog.sireName(), QStringLiteral("Rex"));
    }
};

// Creates the application and runs every private slot. The included moc file supplies the Q_OBJECT
// code for a class declared in a .cpp.
QTEST_MAIN(TestAnalysisDialog)
#include "tst_analysisdialog.moc"
