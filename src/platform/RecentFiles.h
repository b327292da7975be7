#pragma once
#include "platform/FileResult.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The user's recent pedigrees, most recent first, and the folder last used in
// a file dialog. Kept per user in "brindlewick/recent.conf" under the user's
// configuration folder (AppLocations::configFolder()), apart from the
// program's settings file. Every call reads or writes the file, so several
// running copies share one list; a missing, unreadable or garbled file reads
// as an empty list.
//
// Each read and write holds "recent.conf.lock" (the lock every copy takes on
// the file), waiting for it at most kLockWaitMs. When the lock cannot be had
// the call is skipped: nothing is read or written, and it says so.
//
// A file that is there but cannot be read whole (unreadable, larger than
// kMaxBytes, not a regular file) is never written: what it holds is unknown.
//
// These calls wait for the lock; the window keeps its list in a RecentList,
// which makes them on a thread of its own.
class RecentFiles
{
public:
    static constexpr int kMaximum = 8;
    static constexpr int kLockWaitMs = 2000;
    // Far more than eight paths and a folder ever take.
    static constexpr qint64 kMaxBytes = 1024 * 1024;
    // The status hint for a call skipped for the lock.
    static QString lockedHint() { return QStringLiteral("The recent list is locked by another program"); }
    // The status hint for a change not written because the file could not be read.
    static QString notChangedHint(const FileResult &why) { return why.hint(QStringLiteral("Recent list not changed")); }

    // What the file holds for the program.
    struct Content {
        QStringList paths;  // most recent first
        QString lastFolder;
        bool operator==(const Content &other) const
        {
            return paths == other.paths && lastFolder == other.lastFolder;
        }
        bool operator!=(const Content &other) const { return !(*this == other); }
    };
    // A change to the content, made the same way to a list held in memory
    // and to the file's current content.
    using Change = std::function<void(Content &)>;
    static Change adding(const QString &path);      // to the front, once; the oldest beyond eight drop off
    static Change removing(const QString &path);
    static Change clearing();                       // the paths; the folder stays
    static Change settingLastFolder(const QString &folder);

    struct Outcome {
        enum class Status {
            Done,       // content is what the file now holds
            Locked,     // the lock could not be had: nothing read or written
            LeftAlone,  // the file could not be read, or not written (why): it is as it was
        };
        Status status = Status::Done;
        Content content;
        FileResult why;
    };
    // Reads the file and, given a change that alters its content, writes it
    // back, all under the lock, waiting at most lockWaitMs for it.
    Outcome apply(const Change &change, int lockWaitMs = kLockWaitMs) const;

    RecentFiles();                                   // the user's own file
    explicit RecentFiles(const QString &fileName);   // another file
    static QString defaultFileName();
    QString fileName() const { return m_fileName; }

    // The list; nothing when the lock could not be had.
    std::optional<QStringList> read() const;
    // The list, empty when the lock could not be had.
    QStringList list() const;
    // These return false when the lock could not be had and nothing was
    // written; a write that fails otherwise (no folder, something else in the
    // file's place) fails quietly (apply() says why).
    bool add(const QString &path);      // to the front, once; the oldest beyond eight drop off
    bool remove(const QString &path);
    bool clear();

    QString lastFolder() const;         // empty when the lock could not be had
    bool setLastFolder(const QString &folder);
    // Where a file dialog starts: the current pedigree's folder, or for an
    // untitled pedigree (empty pedigreeFolder) the folder last used while it
    // still exists; empty when there is neither.
    QString startFolder(const QString &pedigreeFolder) const;

    // The Recent Pedigrees items' captions: "&1 Rex.ped (~/Pedigrees)" and so
    // on, with the access keys 1 to 8 and any "&" of a name doubled.
    static QStringList menuLabels(const QStringList &paths);

private:
    QString m_fileName;
};
