#include "platform/Background.h"

#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QThreadPool>
#include <QWaitCondition>

#include <algorithm>
#include <atomic>
#include <set>

namespace Background {

namespace Detail {

class Guard;

struct Job {
    std::atomic<bool> stop{false};
    // The delivery's receiver, a child of the context: null once the
    // context went, the run was cancelled or its result handed over. Set
    // on the context's thread only; the pool thread reads it under the lock.
    QMutex mutex;
    Guard *guard = nullptr;
    Work work;
};

// Lives as the context's child, so that it goes with the context; its end
// (before Qt drops its queued calls) closes the way back for the result.
class Guard : public QObject
{
public:
    Guard(QObject *context, std::shared_ptr<Job> job) : QObject(context), m_job(std::move(job)) {}
    ~Guard() override;

private:
    std::shared_ptr<Job> m_job;
};

}

using Detail::Guard;
using Detail::Job;

namespace {

// The pool, the runs not yet ended on it (for stopAll()) and the test hold,
// in one object so that at exit the pool, declared last, goes first: it
// waits for its threads while the rest is still there.
struct Shared {
    QMutex mutex;
    QWaitCondition changed;  // a hold released or a job told to stop
    std::set<Job *> jobs;
    bool holding = false;
    int waiting = 0;
    QThreadPool pool;

    // One thread is left to the UI (and to Qt's painting, which uses the
    // global pool), but at least two, so that one slow task does not hold
    // up every other.
    Shared() { pool.setMaxThreadCount(std::max(2, QThread::idealThreadCount() - 1)); }
};

Shared &shared()
{
    static Shared instance;
    return instance;
}

void tellToStop(Job &job)
{
    job.stop = true;
    Shared &s = shared();
    const QMutexLocker lock(&s.mutex);
    s.changed.wakeAll();
}

}

Guard::~Guard()
{
    tellToStop(*m_job);
    const QMutexLocker lock(&m_job->mutex);
    m_job->guard = nullptr;
}

namespace {

void runOnPool(const std::shared_ptr<Job> &job)
{
    Shared &s = shared();
    {
        QMutexLocker lock(&s.mutex);
        if (s.holding && !job->stop) {
            ++s.waiting;
            while (s.holding && !job->stop)
                s.changed.wait(&s.mutex);
            --s.waiting;
        }
    }
    std::function<void()> deliver;
    if (!job->stop) {
        const StopCheck stop = [job] { return job->stop.load(std::memory_order_relaxed); };
        deliver = job->work(stop);
    }
    // What the task held (a library's tree, say) goes now, on this thread.
    job->work = nullptr;
    {
        const QMutexLocker lock(&job->mutex);
        if (job->guard && !job->stop) {
            Guard *guard = job->guard;
            QMetaObject::invokeMethod(
                guard,
                [job, guard, handOver = std::move(deliver)] {
                    if (job->guard != guard)
                        return;  // cancelled after the result was sent
                    {
                        const QMutexLocker closing(&job->mutex);
                        job->guard = nullptr;
                    }
                    guard->deleteLater();
                    if (!job->stop)
                        handOver();
                },
                Qt::QueuedConnection);
        }
    }
    const QMutexLocker lock(&s.mutex);
    s.jobs.erase(job.get());
}

}

Run start(QObject *context, Detail::Work work)
{
    auto job = std::make_shared<Job>();
    job->work = std::move(work);
    job->guard = new Guard(context, job);
    Shared &s = shared();
    {
        const QMutexLocker lock(&s.mutex);
        s.jobs.insert(job.get());
    }
    s.pool.start([job] { runOnPool(job); });
    return Run(job);
}

Run &Run::operator=(Run &&other) noexcept
{
    if (this != &other) {
        cancel();
        m_job = std::move(other.m_job);
    }
    return *this;
}

Run::~Run()
{
    cancel();
}

void Run::cancel()
{
    if (!m_job)
        return;
    tellToStop(*m_job);
    Guard *guard = nullptr;
    {
        const QMutexLocker lock(&m_job->mutex);
        std::swap(guard, m_job->guard);
    }
    delete guard;
    m_job.reset();
}

bool Run::isRunning() const
{
    return m_job && m_job->guard && !m_job->stop;
}

int threadCount()
{
    return shared().pool.maxThreadCount();
}

bool waitForDone(int msecs)
{
    return shared().pool.waitForDone(msecs);
}

bool stopAll(int msecs)
{
    Shared &s = shared();
    {
        const QMutexLocker lock(&s.mutex);
        for (Job *job : s.jobs)
            job->stop = true;
        s.changed.wakeAll();
    }
    return waitForDone(msecs);
}

Hold::Hold()
{
    Shared &s = shared();
    const QMutexLocker lock(&s.mutex);
    s.holding = true;
}

Hold::~Hold()
{
    release();
}

void Hold::release()
{
    Shared &s = shared();
    const QMutexLocker lock(&s.mutex);
    s.holding = false;
    s.changed.wakeAll();
}

int Hold::waiting()
{
    Shared &s = shared();
    const QMutexLocker lock(&s.mutex);
    return s.waiting;
}

}
