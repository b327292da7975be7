// The library's word on a dog's sex and spelling in the running program: the
// trial mating's library lists show the parent's sex first, and names to
// check name a dog standing in a box of the other sex and a name the library
// spells otherwise.
#include "DialogAnswer.h"
#include "PlannerLibrary.h"
#include "WindowFixture.h"

#include "ui/MenuIds.h"

#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>

namespace {

// Oakmoor Amber a bitch and Oakmoor Archie a dog by their own files, Rufus a
// dog and Bea a bitch by where the files place them, Apple of unknown sex.
void writeKennel(const QString &folder)
{
    writeDog(folder, QStringLiteral("Oakmoor Amber"), QStringLiteral("Rufus"), QStringLiteral("Bea"), {"Dog.Sex=Bitch"});
    writeDog(folder, QStringLiteral("Oakmoor Archie"), QStringLiteral("Rufus"), QStringLiteral("Bea"), {"Dog.Sex=Dog"});
    writeDog(folder, QStringLiteral("Apple"), QString(), QString());
}

// The list's rows, "----" for the separator.
QStringList listed(const QListWidget *list)
{
    QStringList rows;
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem *item = list->item(i);
        rows << ((item->flags() & Qt::ItemIsEnabled) ? item->text() : QStringLiteral("----"));
    }
    return rows;
}

QDialog *analysisWindow()
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("frmAnalysis"))
            return qobject_cast<QDialog *>(top);
    return nullptr;
}

QStringList warnings()
{
    QStringList lines;
    auto *list = named<QListWidget>(analysisWindow(), QStringLiteral("lstWarnings"));
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

}

class TestSexAwareNames : public QObject
{
    Q_OBJECT

    QTemporaryDir m_cache;

private slots:
    void initTestCase() { QVERIFY(usePrivateCache(m_cache)); }

    // Trial Mating > From the library: the sire's list the dogs first, the
    // dam's the bitches, the others after a separator that cannot be chosen.
    void trialMatingLists()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        writeKennel(dir.path());
        WindowFixture w;
        QVERIFY(w.useLibrary(dir.path()));
        QStringList sires;
        QStringList dams;
        bool separatorChosen = true;
        answerDialog(QStringLiteral("frmParentSource"), [&](QDialog *source) {
            answerDialog(QStringLiteral("frmLibraryDog"), [&](QDialog *dogs) {
                sires = listed(named<QListWidget>(dogs, QStringLiteral("lstLibraryDogs")));
                // The sire: the first dog, as Enter takes it.
                answerDialog(QStringLiteral("frmParentSource"), [&](QDialog *damSource) {
                    answerDialog(QStringLiteral("frmLibraryDog"), [&](QDialog *damDogs) {
                        auto *list = named<QListWidget>(damDogs, QStringLiteral("lstLibraryDogs"));
                        dams = listed(list);
                        const int separator = int(dams.indexOf(QStringLiteral("----")));
                        if (separator >= 0) {
                            list->setCurrentRow(separator);
                            const QList<QPushButton *> buttons = damDogs->findChildren<QPushButton *>();
                            separatorChosen = std::any_of(buttons.cbegin(), buttons.cend(), [](QPushButton *b) {
                                return b->text() == QLatin1String("OK") && b->isEnabled();
                            });
                        }
                        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                    });
                    QTest::mouseClick(named<QPushButton>(damSource, QStringLiteral("cmdFromLibrary")), Qt::LeftButton);
                });
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            });
            QTest::mouseClick(named<QPushButton>(source, QStringLiteral("cmdFromLibrary")), Qt::LeftButton);
        });
        w.action(MenuIds::ToolsTrialMating)->trigger();
        QCOMPARE(sires, QStringList({"Oakmoor Archie", "Rufus", "----", "Apple", "Bea", "Oakmoor Amber"}));
        QCOMPARE(dams, QStringList({"Bea", "Oakmoor Amber", "----", "Apple", "Oakmoor Archie", "Rufus"}));
        QVERIFY(!separatorChosen);
        // The dam's list given up: the pedigree is as it was.
        QVERIFY(w.document().pedigree().slot(QStringLiteral("SireP1")).isEmpty());
    }

    // Names to check in the analysis window: a bitch by her own file in a
    // sire's box, a dog by his place in a dam's box, and a misspelt name.
    void namesToCheck()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        writeKennel(dir.path());
        WindowFixture w;
        QVERIFY(w.useLibrary(dir.path()));
        Pedigree &pedigree = w.document().pedigree();
        pedigree.setSlot(QStringLiteral("SireP1"), QStringLiteral("Oakmoor Archie"));
        pedigree.setSlot(QStringLiteral("SireGP1"), QStringLiteral("Oakmoor Amber"));
        pedigree.setSlot(QStringLiteral("SireGP2"), QStringLiteral("Rufus"));
        pedigree.setSlot(QStringLiteral("DamP1"), QStringLiteral("Oakmor Amber"));
        w.action(MenuIds::ToolsAnalysis)->trigger();
        QTRY_VERIFY(analysisWindow() && analysisWindow()->isVisible());
        QTRY_VERIFY(warnings().contains(QStringLiteral("Oakmor Amber: the library knows Oakmoor Amber (1 file)")));
        const QStringList lines = warnings();
        QVERIFY2(lines.contains(QStringLiteral(
                     "Oakmoor Amber is a bitch (by her own file) and stands as a sire (SireGP1)")),
                 qPrintable(lines.join(QLatin1Char('\n'))));
        QVERIFY2(lines.contains(QStringLiteral(
                     "Rufus is a dog (as the library's files place him) and stands as a dam (SireGP2)")),
                 qPrintable(lines.join(QLatin1Char('\n'))));
        // The dogs in their own boxes are not named.
        for (const QString &line : lines)
            QVERIFY2(!line.startsWith(QLatin1String("Oakmoor Archie")), qPrintable(line));

        // Corrected, the lines go.
        pedigree.setSlot(QStringLiteral("SireGP1"), QStringLiteral("Rufus"));
        pedigree.setSlot(QStringLiteral("SireGP2"), QStringLiteral("Bea"));
        pedigree.setSlot(QStringLiteral("DamP1"), QStringLiteral("Oakmoor Amber"));
        QTRY_COMPARE(warnings(), QStringList{QStringLiteral("No names to check.")});
    }
};

QTEST_MAIN(TestSexAwareNames)
#include "tst_sexawarenames.moc"
