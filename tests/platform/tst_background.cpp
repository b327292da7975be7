// The background runner: results come back on the context's thread, from a
// pool of the program's own; a run stops when cancelled, replaced, left by
// its context or stopped with the rest, and is then never delivered; a hold
// keeps tasks waiting for a test to look meanwhile.
#include "platform/Background.h"

#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <memory>
#include <vector>

namespace {

// What a task that runs until it is told to stop tells the test.
struct Spin {
    std::atomic<bool> started{false};
    std::atomic<bool> ended{false};
};

int spinUntilStopped(Spin &spin, const Background::StopCheck &stop)
{
    spin.started = true;
    // Long work, polling as real tasks do; it gives way to the test's thread.
    while (!stop())
        QThread::yieldCurrentThread();
    spin.ended = true;
    return 1;
}

}

class TestBackground : public QObject
{
    Q_OBJECT
private slots:
    void deliversOnTheContextsThread()
    {
        QObject context;
        auto ranOn = std::make_shared<std::atomic<QThread *>>(nullptr);
        int value = 0;
        QThread *deliveredOn = nullptr;
        Background::Run run = Background::run(
            &context,
            [ranOn](const Background::StopCheck &stop) {
                *ranOn = QThread::currentThread();
                return stop() ? -1 : 42;
            },
            [&](int result) {
                value = result;
                deliveredOn = QThread::currentThread();
            });
        QVERIFY(run.isRunning());
        QTRY_COMPARE(value, 42);
        QCOMPARE(deliveredOn, QThread::currentThread());
        QVERIFY(ranOn->load() != nullptr);
        QVERIFY(ranOn->load() != QThread::currentThread());
        QVERIFY(!run.isRunning());
    }

    void stops_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("cancelled") << "cancel";
        QTest::newRow("a newer run in its place") << "newer";
        QTest::newRow("its context gone") << "context";
        QTest::newRow("every run stopped") << "all";
    }
    // A running task sees its stop check turn true, and its result never
    // comes back.
    void stops()
    {
        QFETCH(QString, how);
        auto context = std::make_unique<QObject>();
        auto spin = std::make_shared<Spin>();
        int delivered = 0;
        int newer = 0;
        Background::Run run = Background::run(
            context.get(), [spin](const Background::StopCheck &stop) { return spinUntilStopped(*spin, stop); },
            [&delivered](int) { ++delivered; });
        QTRY_VERIFY(spin->started);
        QVERIFY(run.isRunning());
        if (how == QLatin1String("cancel"))
            run.cancel();
        else if (how == QLatin1String("newer"))
            run = Background::run(
                context.get(), [](const Background::StopCheck &) { return 2; }, [&newer](int n) { newer = n; });
        else if (how == QLatin1String("context"))
            context.reset();
        else
            QVERIFY(Background::stopAll(10000));
        QTRY_VERIFY(spin->ended);
        QVERIFY(Background::waitForDone(10000));
        QCoreApplication::sendPostedEvents();  // a result sent meanwhile would arrive now
        QCOMPARE(delivered, 0);
        QCOMPARE(newer, how == QLatin1String("newer") ? 2 : 0);
        QVERIFY(!run.isRunning());
    }

    // Held tasks keep every thread of the program's pool busy while Qt's
    // global pool stays free; a held task that is cancelled never begins.
    void heldTasks()
    {
        const int threads = Background::threadCount();
        QVERIFY(threads >= 2);
        QObject context;
        auto ran = std::make_shared<std::atomic<int>>(0);
        QList<int> delivered;
        std::vector<Background::Run> runs;
        Background::Hold hold;
        for (int i = 0; i <= threads; ++i)  // one more than there are threads: it waits its turn
            runs.push_back(Background::run(
                &context,
                [ran, i](const Background::StopCheck &) {
                    ++*ran;
                    return i;
                },
                [&delivered](int result) { delivered << result; }));
        QTRY_COMPARE(Background::Hold::waiting(), threads);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(ran->load(), 0);
        QVERIFY(delivered.isEmpty());

        QSemaphore globalRan;
        QThreadPool::globalInstance()->start([&globalRan] { globalRan.release(); });
        QVERIFY(globalRan.tryAcquire(1, 10000));

        runs.front().cancel();
        hold.release();
        QVERIFY(Background::waitForDone(10000));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(ran->load(), threads);
        std::sort(delivered.begin(), delivered.end());
        QList<int> expected;
        for (int i = 1; i <= threads; ++i)
            expected << i;
        QCOMPARE(delivered, expected);
    }

    // What a task was given goes when it ends, though its handle lives on.
    void letsGoOfTheTasksData()
    {
        QObject context;
        auto given = std::make_shared<int>(7);
        const std::weak_ptr<int> watched = given;
        int value = 0;
        Background::Run run = Background::run(
            &context, [given = std::move(given)](const Background::StopCheck &) { return *given; },
            [&value](int v) { value = v; });
        QTRY_COMPARE(value, 7);
        QVERIFY(watched.expired());
    }
};

QTEST_GUILESS_MAIN(TestBackground)
#include "tst_background.moc"
