#include "library/LibraryIndex.h"

#include "core/Markup.h"
#include "core/PedigreeRecord.h"
#include "platform/ProfileFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>
#endif

namespace LibraryIndex {

static const QString kExtension = QStringLiteral(".ped");

// A .ped file the index reads: a regular file within the reader's limit.
static bool indexable(const QFileInfo &info)
{
    return info.isFile() && info.size() <= ProfileFile::kMaxBytes;
}

// A folder the scan cannot list counts as skipped, with the reason.
static void unreadable(Scan &scan, const QString &folder, const QString &reason)
{
    ++scan.skipped;
    scan.unreadable.append({folder, reason});
}

// One name in a folder as the scan meets it: a real folder is gone
// through, a .ped name kept when it is a file the index reads.
static void collect(const QString &folder, QList<QFileInfo> &found, Scan &scan);
static void visit(const QString &path, bool isFolder, QList<QFileInfo> &found, Scan &scan)
{
    if (isFolder) {
        collect(path, found, scan);
    } else if (path.endsWith(kExtension, Qt::CaseSensitive)) {
        const QFileInfo info(path);
        if (indexable(info))
            found << info;
        else
            ++scan.skipped;
    }
}

// Depth first through real folders only (a link to a folder is not
// followed; one named .ped counts as skipped); every .ped name is collected,
// so that the cut at the most files falls in sorted path order.
#ifdef Q_OS_UNIX
// Listed with the system's own calls: QDir gives an empty list for a folder
// it cannot open, and leaves out names whose bytes are not UTF-8 without a
// word.
static bool isRealFolder(const QString &path)
{
    const QFileInfo info(path);
    return info.isDir() && !info.isSymLink();
}

static void collect(const QString &folder, QList<QFileInfo> &found, Scan &scan)
{
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir) {
        unreadable(scan, folder, qt_error_string(errno));
        return;
    }
    std::vector<std::pair<QByteArray, unsigned char>> names;  // with the entry's type, where the system gives it
    errno = 0;
    while (const dirent *entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(QByteArray(entry->d_name), entry->d_type);
        errno = 0;
    }
    const int failed = errno;
    ::closedir(dir);
    if (failed != 0) {
        unreadable(scan, folder, qt_error_string(failed));
        return;
    }
    scan.folders << folder;
    const QString base = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    for (const auto &[name, type] : names) {
        const QString decoded = QFile::decodeName(name);
        const QString path = base + decoded;
        if (QFile::encodeName(decoded) != name) {
            // A name copied from an old system, in bytes that are not UTF-8:
            // no path the program can give names it.
            struct stat info;
            const QByteArray bytes = QFile::encodeName(base) + name;
            if (::lstat(bytes.constData(), &info) == 0 && S_ISDIR(info.st_mode))
                unreadable(scan, path, QStringLiteral("Its name is not UTF-8"));
            else if (path.endsWith(kExtension, Qt::CaseSensitive))
                ++scan.skipped;
            continue;
        }
        visit(path, type == DT_DIR || (type == DT_UNKNOWN && isRealFolder(path)), found, scan);
    }
}
#else
static void collect(const QString &folder, QList<QFileInfo> &found, Scan &scan)
{
    const QDir dir(folder);
    if (!dir.isReadable()) {
        unreadable(scan, folder, QStringLiteral("Permission denied"));
        return;
    }
    scan.folders << folder;
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries)
        visit(entry.filePath(), entry.isDir() && !entry.isSymLink(), found, scan);
}
#endif

Scan scanFolder(const QString &folder, int mostFiles)
{
    Scan scan;
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return scan;
    QList<QFileInfo> found;
    collect(QDir::cleanPath(folder), found, scan);
    scan.folders.sort();
    std::sort(found.begin(), found.end(),
              [](const QFileInfo &a, const QFileInfo &b) { return a.filePath() < b.filePath(); });
    scan.stopped = found.size() > mostFiles;
    const qsizetype kept = std::min<qsizetype>(found.size(), mostFiles);
    scan.files.reserve(kept);
    for (qsizetype i = 0; i < kept; ++i) {
        const QFileInfo &info = found.at(i);
        scan.files.append({info.filePath(), info.size(), info.lastModified().toMSecsSinceEpoch()});
    }
    return scan;
}

Found readStamp(const QString &path, FileStamp &stamp)
{
    const QFileInfo info(path);
    if (!path.endsWith(kExtension, Qt::CaseSensitive) || !info.exists())
        return Found::Nothing;
    if (!indexable(info))
        return Found::Skipped;
    stamp = {path, info.size(), info.lastModified().toMSecsSinceEpoch()};
    return Found::File;
}

QString NameInterner::name(const QString &text)
{
    auto it = m_names.constFind(text);
    if (it == m_names.constEnd())
        it = m_names.insert(text, text);
    return *it;
}

QString NameInterner::key(const QString &name)
{
    auto it = m_keys.constFind(name);
    if (it == m_keys.constEnd())
        it = m_keys.insert(name, this->name(DogDetails::nameKey(name)));
    return *it;
}

// A box's text marks its name, or part of it, as a champion's.
static bool isChampion(const QString &text)
{
    const QList<bool> marked = Markup::styled(text).champion;
    return std::find(marked.cbegin(), marked.cend(), true) != marked.cend();
}

QString ownDogName(const QString &path, const QString &header, const OwnDogFacts &own)
{
    const QString named = DogDetails::ownDogName(own, header);
    if (!named.isEmpty())
        return named;
    QString file = QFileInfo(path).fileName();
    file.chop(kExtension.size());
    return file;
}

FileEntry readEntry(const FileStamp &stamp, const ReadPedigree &read, NameInterner &strings)
{
    FileEntry entry;
    entry.stamp = stamp;
    MemoryPedigree record;
    PedigreeDetails details;
    if (!read(stamp.path, record, details).ok()) {
        entry.readable = false;
        return entry;
    }
    const int generations = Slots::generationsInForce(record.generations());

    // Each named box of the count is a dog of the file; the own dog is the
    // header's, whatever the header says.
    QHash<int, int> dogOfSlot;  // record position -> dog index
    const QString own = ownDogName(stamp.path, record.text(SlotId()), details.own);
    entry.dogs.append({strings.name(own), details.own.facts.registration, -1, -1, isChampion(record.text(SlotId()))});
    entry.ownSex = details.own.sex;
    if (!details.own.facts.isEmpty())
        entry.facts.insert(0, details.own.facts);
    dogOfSlot.insert(0, 0);
    for (SlotId::Side side : {SlotId::Side::Sire, SlotId::Side::Dam})
        for (int g = 1; g <= generations; ++g)
            for (int i = 1; i <= Slots::slotsInGeneration(g); ++i) {
                const SlotId slot(side, g, i);
                const QString name = Markup::withoutTags(record.text(slot));
                if (name.isEmpty())
                    continue;
                if (strings.key(name).isEmpty())
                    continue;
                const DogFacts facts = details.bySlot.value(slot.name());
                dogOfSlot.insert(slot.position(), int(entry.dogs.size()));
                if (!facts.isEmpty())
                    entry.facts.insert(int(entry.dogs.size()), facts);
                entry.dogs.append({strings.name(name), facts.registration, -1, -1, isChampion(record.text(slot))});
            }
    // The parents of each dog within the grid.
    for (const SlotId &slot : SlotId::all()) {
        const auto child = dogOfSlot.constFind(slot.position());
        if (child == dogOfSlot.constEnd() || (!slot.isHeader() && slot.generation() >= generations))
            continue;
        const QList<SlotId> parents = slot.parents();
        if (parents.size() != 2)
            continue;
        FileDog &dog = entry.dogs[*child];
        dog.sire = dogOfSlot.value(parents[0].position(), -1);
        dog.dam = dogOfSlot.value(parents[1].position(), -1);
    }
    return entry;
}

}
