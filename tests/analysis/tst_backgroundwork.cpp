// The planner's and the analysis's work in the running program: held busy on
// every thread of the background pool, the windows still paint and take
// keys; a newer request or a closed window stops the run, whose figures are
// then never shown.
#include "PlannerLibrary.h"
#include "WindowFixture.h"
#include "platform/Background.h"
#include "ui/MenuIds.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QThreadPool>

#include <vector>

namespace {

const QString kWorking = QStringLiteral("Working out\u2026");

QDialog *topLevel(const char *objectName)
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String(objectName))
            return qobject_cast<QDialog *>(top);
    return nullptr;
}

// Rex and Rita share Zed six generations back: their litter's COI is 0 over
// five generations and (1/2)^11 over eight. Bob is a dog of no kin to Rita.
void writeKennel(const QString &folder)
{
    writeDog(folder, QStringLiteral("Rex"), QStringLiteral("R1"), QString(), {"Dog.Sex=Dog"});
    writeDog(folder, QStringLiteral("Bob"), QString(), QString(), {"Dog.Sex=Dog"});
    writeDog(folder, QStringLiteral("Rita"), QStringLiteral("Q1"), QString(), {"Dog.Sex=Bitch"});
    for (const QString &line : {QStringLiteral("R"), QStringLiteral("Q")})
        for (int g = 1; g <= 4; ++g)
            writeDog(folder, line + QString::number(g), g < 4 ? line + QString::number(g + 1) : QStringLiteral("Zed"),
                     QString());
}

void check(QDialog *planner, const char *list, const QString &text, Qt::CheckState state = Qt::Checked)
{
    const QList<QListWidgetItem *> found =
        named<QListWidget>(planner, QString::fromLatin1(list))->findItems(text, Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    found.first()->setCheckState(state);
}

QString coiLine(const QString &over, const QString &percent)
{
    return QStringLiteral("Inbreeding coefficient (Wright's COI over %1): %2").arg(over, percent);
}

// The program with the kennel's library, a litter of Rex and Rita typed in,
// and the planner and the analysis windows open with nothing left to work out.
struct Kennel {
    QTemporaryDir folder;
    WindowFixture w;
    QDialog *planner = nullptr;
    QDialog *analysis = nullptr;

    [[nodiscard]] bool open()
    {
        writeKennel(folder.path());
        if (!w.useLibrary(folder.path()))
            return false;
        w.document().pedigree().setSlot(QStringLiteral("SireP1"), QStringLiteral("Rex"));
        w.document().pedigree().setSlot(QStringLiteral("DamP1"), QStringLiteral("Rita"));
        w.action(MenuIds::ToolsAnalysis)->trigger();
        w.action("mnuToolsMatingPlanner")->trigger();
        planner = topLevel("frmMatingPlanner");
        analysis = topLevel("frmAnalysis");
        if (!planner || !analysis || !QTest::qWaitForWindowExposed(planner) || !QTest::qWaitForWindowExposed(analysis))
            return false;
        // Settled: a hold from here on holds only the test's own requests.
        return QTest::qWaitFor([this] { return coi() != kWorking; }) && Background::waitForDone(30000);
    }
    QString coi() const { return named<QLabel>(analysis, QStringLiteral("lblCoi"))->text(); }
    QComboBox *depth(QDialog *window, const char *name) const
    {
        return named<QComboBox>(window, QString::fromLatin1(name));
    }
    QAbstractItemModel *matings() const { return named<QTableView>(planner, QStringLiteral("tblMatings"))->model(); }
    QStringList figures(int row) const
    {
        return {matings()->index(row, 2).data().toString(), matings()->index(row, 3).data().toString()};
    }
};

}

class TestBackgroundWork : public QObject
{
    Q_OBJECT

    QTemporaryDir m_cache;

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QVERIFY(usePrivateCache(m_cache));
    }
    void cleanup()
    {
        delete topLevel("frmMatingPlanner");
        delete topLevel("frmAnalysis");
    }

    // A planner run and an analysis run, and the test's own tasks on the
    // threads left, all held: Qt's pool is free, the windows paint, a key
    // filters the planner's lists, and the analysis says it is working.
    void windowsAnswerWhileEveryThreadIsBusy()
    {
        Kennel kennel;
        QVERIFY(kennel.open());
        QObject fillers;
        std::vector<Background::Run> filling;
        {
            Background::Hold hold;
            check(kennel.planner, "lstSires", QStringLiteral("Rex"));
            check(kennel.planner, "lstDams", QStringLiteral("Rita"));
            kennel.depth(kennel.analysis, "cboDepth")->setCurrentIndex(1);
            QTRY_COMPARE(Background::Hold::waiting(), 2);
            while (int(filling.size()) + 2 < Background::threadCount())
                filling.push_back(Background::run(
                    &fillers, [](const Background::StopCheck &) { return 0; }, [](int) {}));
            QTRY_COMPARE(Background::Hold::waiting(), Background::threadCount());

            QCOMPARE(QThreadPool::globalInstance()->activeThreadCount(), 0);
            QTRY_COMPARE(kennel.coi(), kWorking);
            QTRY_COMPARE(named<QLabel>(kennel.analysis, QStringLiteral("lblCompleteness"))->text(), kWorking);
            auto *progress = named<QProgressBar>(kennel.planner, QStringLiteral("barPlanner"));
            QCOMPARE(progress->text(), QStringLiteral("0 of 1 matings"));
            QVERIFY(!kennel.planner->grab().isNull());
            QVERIFY(!kennel.analysis->grab().isNull());
            auto *filter = named<QLineEdit>(kennel.planner, QStringLiteral("txtFilter"));
            filter->setFocus();
            QTest::keyClicks(filter, QStringLiteral("ri"));
            QCOMPARE(filter->text(), QStringLiteral("ri"));
            const auto shown = [&kennel](const char *list, const QString &dog) {
                const QList<QListWidgetItem *> found =
                    named<QListWidget>(kennel.planner, QString::fromLatin1(list))->findItems(dog, Qt::MatchExactly);
                return found.size() == 1 && !found.first()->isHidden();
            };
            QVERIFY(shown("lstDams", QStringLiteral("Rita")));
            QVERIFY(!shown("lstSires", QStringLiteral("Rex")));
            QCOMPARE(kennel.matings()->rowCount(), 0);
        }
        QTRY_COMPARE(kennel.matings()->rowCount(), 1);
        QCOMPARE(kennel.figures(0), QStringList({"0.00%", "0.00%"}));
        QTRY_COMPARE(kennel.coi(), coiLine(QStringLiteral("8 generations"), QStringLiteral("0.05%")));
    }

    // A closed window, or a choice with nothing left to work out, lets go of
    // its held run at once: the task leaves the hold without being released.
    void closingOrUncheckingStopsTheRun_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("planner closed") << "close planner";
        QTest::newRow("planner's sire unchecked") << "uncheck";
        QTest::newRow("analysis closed") << "close analysis";
    }
    void closingOrUncheckingStopsTheRun()
    {
        QFETCH(QString, how);
        Kennel kennel;
        QVERIFY(kennel.open());
        Background::Hold hold;
        if (how == QLatin1String("close analysis")) {
            kennel.depth(kennel.analysis, "cboDepth")->setCurrentIndex(1);
        } else {
            check(kennel.planner, "lstSires", QStringLiteral("Rex"));
            check(kennel.planner, "lstDams", QStringLiteral("Rita"));
        }
        QTRY_COMPARE(Background::Hold::waiting(), 1);
        if (how == QLatin1String("close planner"))
            QTest::mouseClick(named<QPushButton>(kennel.planner, QStringLiteral("cmdClose")), Qt::LeftButton);
        else if (how == QLatin1String("uncheck"))
            check(kennel.planner, "lstSires", QStringLiteral("Rex"), Qt::Unchecked);
        else
            QTest::mouseClick(named<QPushButton>(kennel.analysis, QStringLiteral("cmdClose")), Qt::LeftButton);
        QTRY_COMPARE(Background::Hold::waiting(), 0);
    }

    // Another depth, or another dog checked, while a planner run is held:
    // only the newest run's matings reach the table.
    void newerPlanReplacesTheRun_data()
    {
        QTest::addColumn<bool>("otherDepth");
        QTest::newRow("another depth") << true;
        QTest::newRow("another dog") << false;
    }
    void newerPlanReplacesTheRun()
    {
        QFETCH(bool, otherDepth);
        Kennel kennel;
        QVERIFY(kennel.open());
        {
            Background::Hold hold;
            check(kennel.planner, "lstSires", QStringLiteral("Rex"));
            check(kennel.planner, "lstDams", QStringLiteral("Rita"));
            QTRY_COMPARE(Background::Hold::waiting(), 1);
            if (otherDepth)
                kennel.depth(kennel.planner, "cboPlannerDepth")->setCurrentIndex(1);
            else
                check(kennel.planner, "lstSires", QStringLiteral("Bob"));
            QTRY_COMPARE(Background::Hold::waiting(), 1);
        }
        const int rows = otherDepth ? 1 : 2;
        QTRY_COMPARE(kennel.matings()->rowCount(), rows);
        QVERIFY(Background::waitForDone(30000));
        QCoreApplication::sendPostedEvents();  // a stale run's matings would arrive now
        QCOMPARE(kennel.matings()->rowCount(), rows);
        for (int r = 0; r < rows; ++r)
            if (kennel.matings()->index(r, 0).data().toString() == QLatin1String("Rex"))
                QCOMPARE(kennel.figures(r), otherDepth ? QStringList({"0.05%", "0.10%"})
                                                       : QStringList({"0.00%", "0.00%"}));
    }

    // Another pedigree while the analysis's run is held: the window says it
    // is working, then shows the newest pedigree's figures only.
    void newerPedigreeReplacesTheAnalysis()
    {
        Kennel kennel;
        QVERIFY(kennel.open());
        {
            Background::Hold hold;
            kennel.depth(kennel.analysis, "cboDepth")->setCurrentIndex(1);
            QTRY_COMPARE(Background::Hold::waiting(), 1);
            QTRY_COMPARE(kennel.coi(), kWorking);
            kennel.w.document().pedigree().setSlot(QStringLiteral("SireP1"), QStringLiteral("Bob"));
            QTRY_COMPARE(Background::Hold::waiting(), 1);
            QTRY_COMPARE(kennel.coi(), kWorking);
        }
        const QString unrelated = coiLine(QStringLiteral("8 generations"), QStringLiteral("0.00%"));
        QTRY_COMPARE(kennel.coi(), unrelated);
        QVERIFY(Background::waitForDone(30000));
        QCoreApplication::sendPostedEvents();  // a stale run's figures would arrive now
        QCOMPARE(kennel.coi(), unrelated);
    }

    // Quitting tells every run to stop and waits for the pool: a held task
    // has left by the time the program is gone, and its result never comes.
    void quittingStopsTheWork()
    {
        auto program = std::make_unique<Program>(QString());
        program->show();
        QVERIFY(QTest::qWaitForWindowExposed(&program->window()));
        QVERIFY(Background::waitForDone(30000));
        Background::Hold hold;
        QObject outside;
        bool delivered = false;
        Background::Run run = Background::run(
            &outside, [](const Background::StopCheck &) { return 0; }, [&delivered](int) { delivered = true; });
        QTRY_COMPARE(Background::Hold::waiting(), 1);
        program->document().setModified(false);
        program.reset();
        QCOMPARE(Background::Hold::waiting(), 0);
        QCoreApplication::sendPostedEvents();
        QVERIFY(!delivered);
        QVERIFY(!run.isRunning());
    }
};

QTEST_MAIN(TestBackgroundWork)
#include "tst_backgroundwork.moc"
