#pragma once
#include "platform/RecentFiles.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QObject>
#include <QWaitCondition>

#include <deque>
#include <memory>

class QThread;

// The recent list as the window shows it: held in memory, so that the File
// menu, the file dialogs and the commands never wait for the file. The file
// (RecentFiles) is read and written on a thread of the list's own, one call
// after another in the order asked, so the last change wins; a call that
// finds the lock taken by another copy tries again until it gets it.
//
// A change shows in memory at once. The file's content, as read or written,
// replaces memory when no later change is still on its way.
class RecentList : public QObject
{
    Q_OBJECT

public:
    // One try for the lock; the thread tries again until it has it.
    static constexpr int kLockTryMs = 100;
    // At quit, how long calls still waiting are given before they are dropped.
    static constexpr int kQuitWaitMs = 300;

    // Starts reading the file at once.
    explicit RecentList(const QString &fileName = RecentFiles::defaultFileName(), QObject *parent = nullptr);
    // Finishes the calls on their way while the lock is free, drops the
    // others after kQuitWaitMs.
    ~RecentList() override;

    const QString &fileName() const { return m_fileName; }
    const QStringList &paths() const { return m_content.paths; }
    const QString &lastFolder() const { return m_content.lastFolder; }
    // Where a file dialog starts: see RecentFiles::startFolder.
    QString startFolder(const QString &pedigreeFolder) const;

    void add(const QString &path);
    void remove(const QString &path);
    void clear();
    void setLastFolder(const QString &folder);
    // Reads the file again (what other copies changed), unless a call is
    // on its way already, which brings the file's content too.
    void refresh();

    // True when every call asked for has come back.
    bool isSettled() const { return m_answered == m_asked; }
    // True while a call waits for the lock another copy holds.
    bool isWaitingForLock() const { return m_waitingForLock; }

signals:
    // The paths or the folder in memory changed.
    void changed();
    // A status hint: the lock is taken (at the first wait, and at each change
    // asked for while waiting), or a change could not be written.
    void notice(const QString &hint);

private:
    struct Call {
        quint64 number = 0;
        RecentFiles::Change change;  // empty: a read
    };

    void ask(const RecentFiles::Change &change);
    void answered(quint64 number, bool wasChange, const RecentFiles::Outcome &outcome);
    void waitingForLock();
    void setContent(const RecentFiles::Content &content);
    // The thread's loop: the calls in order until quit.
    void work();
    // True when a call waiting for the lock at quit is to be dropped.
    bool givingUp();

    const QString m_fileName;
    RecentFiles::Content m_content;
    quint64 m_asked = 0;
    quint64 m_answered = 0;
    bool m_waitingForLock = false;

    QMutex m_mutex;  // guards the members below
    QWaitCondition m_wake;
    std::deque<Call> m_calls;
    bool m_quitting = false;
    QDeadlineTimer m_quitDeadline;

    std::unique_ptr<QThread> m_thread;
};
