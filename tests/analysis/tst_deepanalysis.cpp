// The analysis window's depths in the running program: the pedigree's own
// figures first and unchanged, the library's deeper figures over 8, 10, 12
// or all known generations, and what the library adds to the names to check.
#include "WindowFixture.h"
#include "library/DeepPedigrees.h"
#include "print/PdfTools.h"

#include "analysis/PedigreeAnalysis.h"
#include "app/Commands.h"
#include "library/Library.h"
#include "ui/MenuIds.h"

#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {

QDialog *analysisWindow()
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("frmAnalysis"))
            return qobject_cast<QDialog *>(top);
    return nullptr;
}

template <class T>
T *inWindow(const char *name)
{
    return named<T>(analysisWindow(), QString::fromLatin1(name));
}

QString labelText(const char *name)
{
    return inWindow<QLabel>(name)->text();
}

QStringList warnings()
{
    QStringList lines;
    auto *list = inWindow<QListWidget>("lstWarnings");
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

QList<QStringList> tableRows(QTableWidget *table)
{
    QList<QStringList> rows;
    QStringList headings;
    for (int c = 0; c < table->columnCount(); ++c)
        headings << table->horizontalHeaderItem(c)->text();
    rows << headings;
    for (int r = 0; r < table->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < table->columnCount(); ++c)
            row << table->item(r, c)->text();
        rows << row;
    }
    return rows;
}

QComboBox *depths()
{
    return inWindow<QComboBox>("cboDepth");
}

bool deeperEnabled()
{
    auto *model = qobject_cast<QStandardItemModel *>(depths()->model());
    for (int i = 1; i < depths()->count(); ++i)
        if (!model->item(i)->isEnabled())
            return false;
    return true;
}

void showAnalysis(WindowFixture &w)
{
    w.action(MenuIds::ToolsAnalysis)->trigger();
    QTRY_VERIFY(analysisWindow() && analysisWindow()->isVisible());
}

// The analysis window on a litter of sire and dam, as typed into the boxes.
void analyseLitter(WindowFixture &w, const QString &sire, const QString &dam)
{
    w.document().pedigree().setSlot(QStringLiteral("SireP1"), sire);
    w.document().pedigree().setSlot(QStringLiteral("DamP1"), dam);
    showAnalysis(w);
}

// The window shows exactly the pedigree's own figures, with `extra` lines
// after its own names to check.
void showsTodaysFigures(WindowFixture &w, const QStringList &extra = {})
{
    const PedigreeAnalysis::Result today = PedigreeAnalysis::analyse(w.document().pedigree().snapshot());
    const PedigreeAnalysis::Page page = PedigreeAnalysis::page(today);
    // The initial figures may share the COI line: each part is waited for.
    QTRY_COMPARE(labelText("lblCoi"), page.coi);
    QTRY_COMPARE(labelText("lblCompleteness"), page.completeness);
    QTRY_COMPARE(labelText("lblAncestors"), PedigreeAnalysis::ancestorsLine(today));
    QTRY_COMPARE(tableRows(inWindow<QTableWidget>("tblCommon")),
                 QList<QStringList>{page.commonHeadings} + page.commonRows);
    QCOMPARE(depths()->currentIndex(), 0);
    QCOMPARE(depths()->itemText(0), QStringLiteral("This pedigree (%1 generations)").arg(today.generations));
    PedigreeAnalysis::Result withExtra = today;
    withExtra.namesToCheck << extra;
    QTRY_COMPARE(warnings(), PedigreeAnalysis::warningLines(withExtra));
}

void choose(const QString &entry)
{
    const int index = depths()->findText(entry);
    QVERIFY(index > 0);
    depths()->setCurrentIndex(index);
}

void fillLitter(WindowFixture &w, const PathCount &population, const QString &sire, const QString &dam)
{
    for (const auto &box : population.grid(sire, dam))
        w.document().pedigree().setSlot(box.first, box.second);
}

}

class TestDeepAnalysis : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QVERIFY(usePrivateCache(m_cache));
    }
    void cleanup() { delete analysisWindow(); }

    // A library of a closed population: the first entry keeps the pedigree's
    // own figures, a deeper one gives the path count over its depth, with its
    // completeness and common ancestors; the files' disagreement about the
    // litter's sire is a name to check at every depth.
    void deeperFigures_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("depth");
        QTest::addColumn<QString>("over");
        QTest::newRow("8 generations") << "8 generations" << 8 << "8 generations";
        QTest::newRow("10 generations") << "10 generations" << 10 << "10 generations";
        QTest::newRow("12 generations") << "12 generations" << 12 << "12 generations";
        QTest::newRow("all known") << "All known" << 13 << "all 13 known generations";
    }
    void deeperFigures()
    {
        QFETCH(QString, entry);
        QFETCH(int, depth);
        QFETCH(QString, over);
        constexpr int kLayers = 13;
        const Population population = closedPopulation(kLayers, 14, 23);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        writePopulation(folder.path(), population.triples);
        const QString sire = population.lastSires.at(0);
        const QString dam = population.lastDams.at(1);
        // An older file giving the sire other parents: his own file wins.
        writePed(folder.filePath(QStringLiteral("Stray.ped")),
                 {QStringLiteral("Stray"), {{"SireP1", sire}, {"SireGP1", "Nobody A"}}, {}, QString()},
                 1600000000000);
        const QString disagreement =
            QStringLiteral("\"%1\" has other parents in Stray.ped than in %1.ped").arg(sire);

        WindowFixture w;
        QVERIFY(w.useLibrary(folder.path()));
        PathCount paths(population.triples);
        fillLitter(w, paths, sire, dam);
        showAnalysis(w);
        QTRY_VERIFY(deeperEnabled());
        showsTodaysFigures(w, {disagreement});
        if (QTest::currentTestFailed())
            return;

        choose(entry);
        const double expected = paths.coi(sire, dam, depth);
        QVERIFY(expected > PedigreeAnalysis::analyse(w.document().pedigree().snapshot()).coi);
        QTRY_COMPARE(labelText("lblCoi"), QStringLiteral("Inbreeding coefficient (Wright's COI over %1): %2")
                                              .arg(over, PedigreeAnalysis::percent(100 * expected)));
        // Every place is known up to the founders.
        QStringList known;
        for (int g = 1; g <= depth; ++g)
            known << QStringLiteral("%1/%1").arg(qint64(1) << g);
        QCOMPARE(labelText("lblCompleteness"),
                 QStringLiteral("Known ancestors per generation: ") + known.join(QStringLiteral(", ")));
        // Wrapped over many generations, the line is shown whole.
        auto *completeness = inWindow<QLabel>("lblCompleteness");
        QTRY_VERIFY(completeness->height() >= completeness->heightForWidth(completeness->width()));
        // The common ancestors are the dogs both parents reach within the
        // depth, each with its lines from either side.
        const QMap<QString, qint64> fromSire = paths.linesUpTo(sire, depth);
        const QMap<QString, qint64> fromDam = paths.linesUpTo(dam, depth);
        QMap<QString, QPair<qint64, qint64>> expectedCommon;
        for (auto it = fromSire.cbegin(); it != fromSire.cend(); ++it)
            if (fromDam.contains(it.key()))
                expectedCommon.insert(it.key(), {it.value(), fromDam.value(it.key())});
        QVERIFY(!expectedCommon.isEmpty());
        const QList<QStringList> rows = tableRows(inWindow<QTableWidget>("tblCommon"));
        QCOMPARE(rows.first(), (QStringList{"Ancestor", "Sire side", "Dam side", "Nearest generation"}));
        QMap<QString, QPair<qint64, qint64>> shownCommon;
        const QLocale locale;
        for (qsizetype r = 1; r < rows.size(); ++r)
            shownCommon.insert(rows.at(r).at(0),
                               {locale.toLongLong(rows.at(r).at(1)), locale.toLongLong(rows.at(r).at(2))});
        QCOMPARE(shownCommon, expectedCommon);
        QCOMPARE(warnings(), QStringList{disagreement});
        // Copy gives what the window shows.
        named<QPushButton>(analysisWindow(), QStringLiteral("cmdCopy"))->click();
        const QString copied = QGuiApplication::clipboard()->text();
        QVERIFY(copied.contains(labelText("lblCoi") + QLatin1Char('\n') + labelText("lblAncestors") + QLatin1Char('\n')
                                + labelText("lblCompleteness") + QLatin1Char('\n')));
        QVERIFY(copied.contains(rows.at(1).join(QLatin1Char('\t'))));

        // Back to the first entry: today's figures again.
        depths()->setCurrentIndex(0);
        showsTodaysFigures(w, {disagreement});
    }

    // A common ancestor standing nearer on one side than on the other: its
    // nearest generation is the nearer of the two.
    void nearestGenerationIsTheNearerSide()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // Xerxes is the sire's sire (generation 2) and the dam's great-grandsire
        // (generation 4); his parents stand one further out.
        writePed(folder.filePath("Max.ped"), {"Max", {{"SireP1", "Xerxes"}, {"DamP1", "Alma"}}, {}, QString()});
        writePed(folder.filePath("Bella.ped"), {"Bella", {{"SireP1", "Bruno"}, {"DamP1", "Cara"}}, {}, QString()});
        writePed(folder.filePath("Bruno.ped"), {"Bruno", {{"SireP1", "Eddo"}, {"DamP1", "Fay"}}, {}, QString()});
        writePed(folder.filePath("Eddo.ped"), {"Eddo", {{"SireP1", "Xerxes"}, {"DamP1", "Gala"}}, {}, QString()});
        writePed(folder.filePath("Xerxes.ped"), {"Xerxes", {{"SireP1", "Pan"}, {"DamP1", "Quin"}}, {}, QString()});
        WindowFixture w;
        QVERIFY(w.useLibrary(folder.path()));
        analyseLitter(w, QStringLiteral("Max"), QStringLiteral("Bella"));
        QTRY_VERIFY(deeperEnabled());
        choose(QStringLiteral("8 generations"));
        QTRY_COMPARE(tableRows(inWindow<QTableWidget>("tblCommon")).size(), 4);
        const QList<QStringList> rows = tableRows(inWindow<QTableWidget>("tblCommon"));
        QMap<QString, QString> nearest;
        for (qsizetype r = 1; r < rows.size(); ++r)
            nearest.insert(rows.at(r).at(0), rows.at(r).at(3));
        QCOMPARE(nearest, (QMap<QString, QString>{{"Xerxes", "2"}, {"Pan", "3"}, {"Quin", "3"}}));
    }

    // A dog in generation 2 that stands again in generation 7 on the dam's
    // side, only through the library: at 8 generations the COI counts the
    // paths within them, and the line under it the figure with every path;
    // at "All known" the two are one and that line is hidden.
    void deeperCoiWithinItsGenerations()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QList<QStringList> triples = dogAgainFurtherOut(7);
        writePopulation(folder.path(), triples);
        WindowFixture w;
        QVERIFY(w.useLibrary(folder.path()));
        analyseLitter(w, QStringLiteral("S"), QStringLiteral("D"));
        QTRY_VERIFY(deeperEnabled());
        showsTodaysFigures(w);
        if (QTest::currentTestFailed())
            return;
        LitterPaths within(triples, "S", "D", 8);
        LitterPaths every(triples, "S", "D", 0);
        QVERIFY(within.coi() < every.coi());
        choose(QStringLiteral("8 generations"));
        QTRY_COMPARE(labelText("lblCoi"), QStringLiteral("Inbreeding coefficient (Wright's COI over 8 generations): %1")
                                              .arg(PedigreeAnalysis::percent(100 * within.coi())));
        auto *repeated = inWindow<QLabel>("lblCoiRepeated");
        QTRY_VERIFY(repeated->isVisible());
        QCOMPARE(repeated->text(), QStringLiteral("Counting the ancestors repeated dogs bring from their other boxes: ")
                                       + PedigreeAnalysis::percent(100 * every.coi()));
        choose(QStringLiteral("All known"));
        QTRY_VERIFY(labelText("lblCoi").endsWith(PedigreeAnalysis::percent(100 * every.coi())));
        QTRY_VERIFY(!repeated->isVisible());
    }

    // A library whose links make a dog its own ancestor: the deeper figures
    // cut the link and name it.
    void loopsInTheLibrary()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        writePed(folder.filePath("Max.ped"), {"Max", {{"SireP1", "Odin"}, {"DamP1", "Frigg"}}, {}, QString()});
        writePed(folder.filePath("Odin.ped"), {"Odin", {{"SireP1", "Max"}, {"DamP1", "Frigg"}}, {}, QString()});
        writePed(folder.filePath("Bella.ped"), {"Bella", {{"SireP1", "Odin"}, {"DamP1", "Sif"}}, {}, QString()});
        WindowFixture w;
        QVERIFY(w.useLibrary(folder.path()));
        analyseLitter(w, QStringLiteral("Max"), QStringLiteral("Bella"));
        QTRY_VERIFY(deeperEnabled());
        showsTodaysFigures(w);
        if (QTest::currentTestFailed())
            return;
        choose(QStringLiteral("All known"));
        QTRY_VERIFY(labelText("lblCoi").contains(QLatin1String("known generations")));
        QCOMPARE(warnings(),
                 QStringList{"\"Max\" would be its own ancestor as the sire of \"Odin\"; that link is left out"});
    }

    // The certificate's foot keeps the pedigree's own COI line, whatever
    // depth the window shows.
    void certificateKeepsThePedigreesCoi()
    {
        REQUIRE_POPPLER();
        QTemporaryDir folder;
        QTemporaryDir output;
        QVERIFY(folder.isValid() && output.isValid());
        // Max and Bella are half siblings through Zeus, as only the library knows.
        writePed(folder.filePath("Max.ped"), {"Max", {{"SireP1", "Zeus"}, {"DamP1", "Hera"}}, {}, QString()});
        writePed(folder.filePath("Bella.ped"), {"Bella", {{"SireP1", "Zeus"}, {"DamP1", "Leto"}}, {}, QString()});
        WindowFixture w;
        QVERIFY(w.useLibrary(folder.path()));
        analyseLitter(w, QStringLiteral("Max"), QStringLiteral("Bella"));
        QTRY_VERIFY(deeperEnabled());
        choose(QStringLiteral("8 generations"));
        QTRY_COMPARE(labelText("lblCoi"), QStringLiteral("Inbreeding coefficient (Wright's COI over 8 generations): 12.50%"));

        const QString target = output.filePath(QStringLiteral("Litter.pdf"));
        FileDialog::setNextFileName(target);
        MessageBox::setNextAnswer(MessageBox::Ok);
        w.action(MenuIds::FileExportAsPDF)->trigger();
        QTRY_VERIFY(QFileInfo::exists(target));
        const QString text = withoutBlanks(pdfText(target));
        QVERIFY2(text.contains(withoutBlanks(QStringLiteral("Inbreeding coefficient (Wright's COI, 5 generations): 0.00%"))),
                 qPrintable(text));
    }

    // With no library, or one that knows no dog, only the first entry can be
    // chosen and every figure is the pedigree's own; a library given up while
    // a deeper entry is chosen goes back to the first.
    void noLibrary_data()
    {
        QTest::addColumn<QString>("library");
        QTest::newRow("no folder") << "none";
        QTest::newRow("a folder without pedigrees") << "empty";
        QTest::newRow("the library given up") << "given up";
    }
    void noLibrary()
    {
        QFETCH(QString, library);
        const Population population = closedPopulation(8, 8, 31);
        PathCount paths(population.triples);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        WindowFixture w;
        fillLitter(w, paths, population.lastSires.at(0), population.lastDams.at(0));
        showAnalysis(w);
        if (library == QLatin1String("empty")) {
            writeAll(folder.filePath("notes.txt"), "not a pedigree");
            QVERIFY(w.useLibrary(folder.path()));
        } else if (library == QLatin1String("given up")) {
            writePopulation(folder.path(), population.triples);
            QVERIFY(w.useLibrary(folder.path()));
            QTRY_VERIFY(deeperEnabled());
            choose(QStringLiteral("8 generations"));
            QTRY_VERIFY(labelText("lblCoi").contains(QLatin1String("over 8 generations")));
            QVERIFY(w.useLibrary(QString()));
        }
        QTRY_VERIFY(!deeperEnabled());
        showsTodaysFigures(w);
        // The entries stay listed, so that a breeder sees what a library gives.
        QCOMPARE(depths()->count(), 5);
    }

private:
    QTemporaryDir m_cache;
};

QTEST_MAIN(TestDeepAnalysis)
#include "tst_deepanalysis.moc"
