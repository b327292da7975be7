#pragma once
#include <QObject>

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

// The program's one way to work off the UI thread. A task runs on the
// program's own bounded pool, never on the pool Qt's painting borrows
// threads from, so that no amount of work holds up a repaint. Its result
// comes back on the context object's thread, and only while the context
// lives and the run was not cancelled.
//
//     m_run = Background::run(this, [tree](const Background::StopCheck &stop) { return work(tree, stop); },
//                             [this](Figures figures) { show(figures); });
//
// A long task polls the stop check and returns early once it answers true:
// after a cancel, a newer run, the context's end or stopAll().
namespace Background {

// True once the run's result is no longer wanted. May be called from any
// thread, as often as a task likes (it reads one flag).
using StopCheck = std::function<bool()>;

namespace Detail {
struct Job;
// Work on the pool that returns what to do on the context's thread.
using Work = std::function<std::function<void()>(const StopCheck &stop)>;
}

// One run: cancel() drops it, and so does its end (a handle going out of
// scope cancels its run). UI thread only.
class Run
{
public:
    Run() = default;
    Run(Run &&other) noexcept = default;
    Run &operator=(Run &&other) noexcept;
    ~Run();
    Run(const Run &) = delete;
    Run &operator=(const Run &) = delete;

    // The task is told to stop and its result is never delivered. A task
    // that has not started yet does not start.
    void cancel();
    // Not yet delivered and not cancelled.
    bool isRunning() const;

private:
    friend Run start(QObject *context, Detail::Work work);
    explicit Run(std::shared_ptr<Detail::Job> job) : m_job(std::move(job)) {}

    std::shared_ptr<Detail::Job> m_job;
};

// Runs work on the pool; what it returns is called on the context's thread.
// Context's thread only. Use run() below.
Run start(QObject *context, Detail::Work work);

// Runs task(stop) on the pool and hands its result to done(result) on the
// context's thread, unless the context has gone or the run was cancelled by
// then. The task gets copies of what it needs, never the context itself.
// Context's thread only; the task runs on a pool thread, done on the
// context's.
template <class Task, class Done>
Run run(QObject *context, Task task, Done done)
{
    return start(context, [work = std::move(task), then = std::move(done)](const StopCheck &stop) mutable
                 -> std::function<void()> {
        return [then, result = work(stop)]() mutable { then(std::move(result)); };
    });
}

// How many tasks run at once: the pool's threads. Any thread.
int threadCount();

// Waits up to msecs for every task on the pool to end; true when they did.
// Their results are delivered later, by the event loop. Any thread but a
// pool thread.
bool waitForDone(int msecs);

// Tells every run to stop and waits up to msecs for the pool to empty;
// true when it did. For quitting: results are no longer delivered. Any
// thread but a pool thread.
bool stopAll(int msecs);

// For tests: while a Hold lives, each task waits before it begins (on its
// pool thread, which it keeps busy), so that a test can check what happens
// meanwhile. A cancelled task stops waiting and never begins. Release (or
// the Hold's end) lets the tasks go on. One Hold at a time.
class Hold
{
public:
    Hold();
    ~Hold();
    Hold(const Hold &) = delete;
    Hold &operator=(const Hold &) = delete;

    // UI thread, as the Hold's making and end.
    void release();
    // Tasks waiting now. Any thread.
    static int waiting();
};

}
