#pragma once
// Another process holding a lock file, as another copy of the program holds
// it (tests/platform/recent_lock_holder.cpp), until release().
#include <QProcess>
#include <QString>

class LockHolder
{
public:
    explicit LockHolder(const QString &lockPath)
    {
        m_process.start(QStringLiteral(BRINDLEWICK_LOCK_HOLDER), {lockPath});
    }
    ~LockHolder() { release(); }
    LockHolder(const LockHolder &) = delete;
    LockHolder &operator=(const LockHolder &) = delete;

    // True once the other process has the lock.
    [[nodiscard]] bool held()
    {
        while (m_process.canReadLine() || m_process.waitForReadyRead(10000)) {
            if (m_process.canReadLine())
                return m_process.readLine().trimmed() == "held";
        }
        return false;
    }
    // True once someone has opened the lock file count times since it was
    // held, as a copy waiting for the lock does at each try (Linux only).
    [[nodiscard]] bool sawTries(int count)
    {
        while (m_tries < count && (m_process.canReadLine() || m_process.waitForReadyRead(10000))) {
            while (m_process.canReadLine())
                m_tries += m_process.readLine().trimmed() == "tried" ? 1 : 0;
        }
        return m_tries >= count;
    }
    // True while the other process runs, and so holds the lock.
    bool running() const { return m_process.state() == QProcess::Running; }
    // Closing its input lets it go; it gives the lock back as it ends.
    void release()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.closeWriteChannel();
        m_process.waitForFinished(10000);
    }

private:
    QProcess m_process;
    int m_tries = 0;
};
