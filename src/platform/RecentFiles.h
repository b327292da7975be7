#pragma once
#include <QString>
#include <QStringList>

// The user's recent pedigrees, most recent first, and the folder last used in
// a file dialog. Kept per user in "brindlewick/recent.conf" under the generic
// config folder ($XDG_CONFIG_HOME), apart from the program's settings file.
// Every call reads or writes the file, so several running copies share one
// list; a missing, unreadable or garbled file reads as an empty list.
class RecentFiles
{
public:
    static constexpr int kMaximum = 8;

    RecentFiles();                                   // the user's own file
    explicit RecentFiles(const QString &fileName);   // another file
    static QString defaultFileName();
    QString fileName() const { return m_fileName; }

    QStringList list() const;
    void add(const QString &path);      // to the front, once; the oldest beyond eight drop off
    void remove(const QString &path);
    void clear();

    QString lastFolder() const;
    void setLastFolder(const QString &folder);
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
