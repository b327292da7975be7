/*
 * Keeps the recent list in memory for the window and hands file work to one worker thread. ask()
 * applies a change to memory at once, numbers it and queues it under m_mutex. work() takes the
 * calls in order, retries a locked one every kLockTryMs, and posts each outcome to answered() with
 * a queued call, so answers run on the object's own thread. Only the answer to the newest call
 * replaces memory.
 */
#include "RecentList.h"

#include <QFileInfo>
#include <QThread>

RecentList::RecentList(const QString &fileName, QObject *parent) : QObject(parent), m_fileName(fileName)
{
    m_thread.reset(QThread::create(&RecentList::work, this));
    m_thread->setObjectName(QStringLiteral("RecentList"));
    m_thread->start();
    // The first call is a read, so memory fills from the file soon after construction.
    ask(nullptr);
}

RecentList::~RecentList()
{
    {
        const QMutexLocker lock(&m_mutex);
        m_quitting = true;
        // Calls still queued keep running; one stuck on the lock is retried only until this
        // deadline, after which work() returns and the rest are dropped.
        m_quitDeadline = QDeadlineTimer(kQuitWaitMs);
    }
    m_wake.wakeAll();
    m_thread->wait();
}

QString RecentList::startFolder(const QString &pedigreeFolder) const
{
    if (!pedigreeFolder.isEmpty())
        return pedigreeFolder;
    const QString &last = m_content.lastFolder;
    return !last.isEmpty() && QFileInfo(last).isDir() ? last : QString();
}

void RecentList::add(const QString &path)
{
    ask(RecentFiles::adding(path));
}

void RecentList::remove(const QString &path)
{
    ask(RecentFiles::removing(path));
}

void RecentList::clear()
{
    ask(RecentFiles::clearing());
}

void RecentList::setLastFolder(const QString &folder)
{
    ask(RecentFiles::settingLastFolder(folder));
}

void RecentList::refresh()
{
    if (isSettled())
        ask(nullptr);
}

void RecentList::ask(const RecentFiles::Change &change)
{
    if (change) {
        RecentFiles::Content content = m_content;
        change(content);
        setContent(content);
        // While an earlier call waits for the lock, each new change repeats the hint, because it
        // cannot reach the file yet.
        if (m_waitingForLock)
            emit notice(RecentFiles::lockedHint());
    }
    {
        const QMutexLocker lock(&m_mutex);
        m_calls.push_back({++m_asked, change});
    }
    m_wake.wakeOne();
}

void RecentList::waitingForLock()
{
    m_waitingForLock = true;
    emit notice(RecentFiles::lockedHint());
}

void RecentList::answered(quint64 number, bool wasChange, const RecentFiles::Outcome &outcome)
{
    m_answered = number;
    m_waitingForLock = false;
    // With adds of A (call 1) and B (call 2), the answer to call 1 holds only A and is ignored,
    // and memory keeps A and B until call 2's answer.
    switch (outcome.status) {
    case RecentFiles::Outcome::Status::Done:
        // A later call brings a fresher content; until then memory holds its change.
        if (number == m_asked)
            setContent(outcome.content);
        break;
    case RecentFiles::Outcome::Status::LeftAlone:
        // Memory keeps the change it already shows, though the file does not hold it.
        if (wasChange)
            emit notice(RecentFiles::notChangedHint(outcome.why));
        break;
    case RecentFiles::Outcome::Status::Locked:
        break;  // never answered: the thread waits for the lock, or drops the call at quit
    }
}

void RecentList::setContent(const RecentFiles::Content &content)
{
    if (content == m_content)
        return;
    m_content = content;
    emit changed();
}

bool RecentList::givingUp()
{
    const QMutexLocker lock(&m_mutex);
    return m_quitting && m_quitDeadline.hasExpired();
}

void RecentList::work()
{
    const RecentFiles file(m_fileName);
    for (;;) {
        Call call;
        {
            QMutexLocker lock(&m_mutex);
            while (m_calls.empty() && !m_quitting)
                m_wake.wait(&m_mutex);
            if (m_calls.empty())
                return;
            call = std::move(m_calls.front());
            m_calls.pop_front();
        }
        RecentFiles::Outcome outcome = file.apply(call.change, kLockTryMs);
        bool told = false;
        // Each try waits at most kLockTryMs; waitingForLock is posted once per call, not at every
        // retry.
        while (outcome.status == RecentFiles::Outcome::Status::Locked) {
            if (givingUp())
                return;  // this call and those after it are dropped
            if (!told) {
                told = true;
                QMetaObject::invokeMethod(this, &RecentList::waitingForLock, Qt::QueuedConnection);
            }
            outcome = file.apply(call.change, kLockTryMs);
        }
        const bool wasChange = bool(call.change);
        QMetaObject::invokeMethod(
                this, [this, number = call.number, wasChange, outcome] { answered(number, wasChange, outcome); },
                Qt::QueuedConnection);
    }
}
