/*
 * Keeps the recent pedigree list and the last dialog folder in a small INI file that running
 * copies of the program share. Each public call goes through apply(): it takes the lock beside the
 * file and reads the file into Entries with parsed(). It then builds a Content, lets a Change
 * alter a copy of it, and only when the copy differs writes back the altered keys through
 * putList() or setIn() and serialised(). Values go through escaped() and unescaped(), and paths
 * are made absolute by normalised() before they are stored.
 */
#include "RecentFiles.h"

#include "AppLocations.h"
#include "PathParts.h"
#include "RegularFile.h"
#include "SafeWrite.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

#include <functional>

namespace {
const QString kRecent = QStringLiteral("Recent");
const QString kFileKey = QStringLiteral("File%1");
const QString kFolders = QStringLiteral("Folders");
const QString kLastKey = QStringLiteral("Last");

// The file is an INI file as Qt's settings classes read and write it:
// "[Section]" lines and "key=value" lines, values in UTF-8 with backslash
// escapes, in double quotes where they hold ";", "," or "=" or end in a blank.
struct Entry {
    QString section;
    QString key;
    QByteArray stored;  // the value as written in the file
};
using Entries = QList<Entry>;

bool isHexDigit(char16_t c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool isDigitIn(char c, int base)
{
    return base == 16 ? isHexDigit(char16_t(uchar(c))) : c >= '0' && c <= '7';
}

uint digitValue(char c)
{
    // Setting bit 0x20 folds letters to lower case, so 'B' and 'b' both give 11.
    return c <= '9' ? uint(c - '0') : uint((c | 0x20) - 'a' + 10);
}

// Plain bytes collect in run and are decoded as UTF-8 together, so a multi-byte character is never
// split; each escape flushes run first. For example "\x9\x31" gives a tab then "1", and "\101"
// gives "A" (1*8+0=8, then 8*8+1=65). A backslash that ends the value is kept as it is.
QString unescaped(const QByteArray &stored)
{
    QString out;
    QByteArray run;  // UTF-8 not yet added to out
    auto flush = [&out, &run] {
        out += QString::fromUtf8(run);
        run.clear();
    };
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const char c = stored.at(i);
        if (c == '"')
            continue;  // quotes only keep what they enclose from being taken apart
        if (c != '\\' || i + 1 == stored.size()) {
            run += c;
            continue;
        }
        flush();
        const char escape = stored.at(++i);
        const int base = escape == 'x' ? 16 : escape >= '0' && escape <= '7' ? 8 : 0;
        if (base != 0) {
            // "\x" and hex digits, or octal digits: one UTF-16 code unit.
            uint code = base == 8 ? digitValue(escape) : 0;
            // Digits are taken until one does not fit the base, and the char16_t cast keeps only
            // the low 16 bits of the code.
            while (i + 1 < stored.size() && isDigitIn(stored.at(i + 1), base))
                code = code * uint(base) + digitValue(stored.at(++i));
            out += QChar(char16_t(code));
            continue;
        }
        static const QByteArray kLetters = QByteArrayLiteral("abfnrtv");
        static const char kControls[] = {'\a', '\b', '\f', '\n', '\r', '\t', '\v'};
        // A letter of "abfnrtv" maps to the control character at the same index; any other escaped
        // character, such as a backslash or a quote, stands for itself.
        const qsizetype control = kLetters.indexOf(escape);
        out += QLatin1Char(control < 0 ? escape : kControls[control]);
    }
    flush();
    return out.startsWith(QLatin1String("@@")) ? out.mid(1) : out;  // a leading "@" is doubled
}

// The inverse of unescaped(): "a;b" becomes "\"a;b\"", a tab followed by "1" becomes "\x9\x31",
// and "@x" becomes "@@x".
QByteArray escaped(const QString &value)
{
    const QString text = value.startsWith(QLatin1Char('@')) ? QLatin1Char('@') + value : value;
    QByteArray out;
    QString run;  // characters written as they are
    bool quoted = false;
    bool afterHex = false;  // a hex digit after a "\x" escape is escaped too
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        quoted = quoted || c == ';' || c == ',' || c == '=';
        const bool control = c < 0x20 || c == 0x7f;
        // A hex digit right after a hex escape is escaped as well, since unescaped() would
        // otherwise read it as more of that escape's code.
        if (control || c == '\\' || c == '"' || (afterHex && isHexDigit(c))) {
            out += run.toUtf8();
            run.clear();
            afterHex = c != '\\' && c != '"';
            out += afterHex ? QByteArray("\\x") + QByteArray::number(c, 16) : QByteArray("\\") + char(c);
            continue;
        }
        afterHex = false;
        run += ch;
    }
    out += run.toUtf8();
    // Quotes keep a leading or trailing space from the trimming in parsed(); unescaped() then
    // drops them.
    if (quoted || out.startsWith(' ') || out.endsWith(' '))
        out = '"' + out + '"';
    return out;
}

// Splits on LF only, and trimmed() drops a CR as well, so CR LF files read the same. Comment and
// blank lines are not kept, so a rewritten file no longer holds them. A key line needs at least
// one character before "=", so "=x" is dropped. Keys before any section line get an empty section,
// and a repeated key becomes a second entry.
Entries parsed(const QByteArray &content)
{
    Entries entries;
    QString section;
    for (const QByteArray &raw : content.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#'))
            continue;
        if (line.startsWith('[')) {
            const qsizetype end = line.indexOf(']');
            if (end > 0)
                section = QString::fromUtf8(line.mid(1, end - 1)).trimmed();
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (equals > 0)
            entries.append({section, QString::fromUtf8(line.left(equals)).trimmed(), line.mid(equals + 1).trimmed()});
    }
    return entries;
}

// Sections come in the order of their first entry, each followed by its entries in list order,
// with a blank line between sections; section-less keys come first with no header.
QByteArray serialised(const Entries &entries)
{
    QStringList sections;
    for (const Entry &entry : entries)
        if (!sections.contains(entry.section))
            sections.append(entry.section);
    if (sections.removeAll(QString()) > 0)  // keys before any section line stay first
        sections.prepend(QString());
    QByteArray out;
    for (const QString &section : sections) {
        if (!out.isEmpty())
            out += '\n';
        if (!section.isEmpty())
            out += '[' + section.toUtf8() + "]\n";
        for (const Entry &entry : entries)
            if (entry.section == section)
                out += entry.key.toUtf8() + '=' + entry.stored + '\n';
    }
    return out;
}

// The first match wins, so only the first of repeated keys is read or changed.
qsizetype find(const Entries &entries, const QString &section, const QString &key)
{
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (entries.at(i).section == section && entries.at(i).key == key)
            return i;
    return -1;
}

QString valueIn(const Entries &entries, const QString &section, const QString &key)
{
    const qsizetype at = find(entries, section, key);
    return at < 0 ? QString() : unescaped(entries.at(at).stored);
}

void setIn(Entries &entries, const QString &section, const QString &key, const QString &value)
{
    const qsizetype at = find(entries, section, key);
    if (at < 0)
        entries.append({section, key, escaped(value)});
    else
        entries[at].stored = escaped(value);
}

// "File1=a", "File2=a", "File3=b" gives [a, b]: empty values and repeats are skipped.
QStringList listIn(const Entries &entries)
{
    QStringList paths;
    for (int i = 1; i <= RecentFiles::kMaximum; ++i) {
        const QString path = valueIn(entries, kRecent, kFileKey.arg(i));
        if (!path.isEmpty() && !paths.contains(path))
            paths << path;
    }
    return paths;
}

// The inner loop removes every entry of an unused number, repeats included, until find() finds
// none.
void putList(Entries &entries, const QStringList &paths)
{
    for (int i = 0; i < RecentFiles::kMaximum; ++i) {
        if (i < paths.size()) {
            setIn(entries, kRecent, kFileKey.arg(i + 1), paths.at(i));
        } else {
            for (qsizetype at; (at = find(entries, kRecent, kFileKey.arg(i + 1))) >= 0;)
                entries.removeAt(at);
        }
    }
}

// Holds the file's lock for the length of one read or write. Without a
// folder that can hold the lock no other copy can hold it either.
class FileLock
{
public:
    FileLock(const QString &fileName, int waitMs) : m_lock(fileName + QStringLiteral(".lock"))
    {
        // A failed try leaves its error in m_lock. busy() marks a lock held by another process,
        // while a lock that could not be created at all leaves both busy() and held() false.
        m_lock.tryLock(waitMs);
    }
    bool busy() const { return m_lock.error() == QLockFile::LockFailedError; }
    bool held() const { return m_lock.isLocked(); }

private:
    QLockFile m_lock;
};

RecentFiles::Content contentOf(const Entries &entries)
{
    return {listIn(entries), valueIn(entries, kFolders, kLastKey)};
}

QString normalised(const QString &path)
{
    // Run from /home/u, "a/../b.ped" becomes "/home/u/b.ped".
    return path.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QString escapedForMenu(QString text)
{
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}
}

RecentFiles::RecentFiles() : m_fileName(defaultFileName()) {}

RecentFiles::RecentFiles(const QString &fileName) : m_fileName(fileName) {}

QString RecentFiles::defaultFileName()
{
    return AppLocations::configFolder() + QStringLiteral("/brindlewick/recent.conf");
}

RecentFiles::Change RecentFiles::adding(const QString &path)
{
    const QString entry = normalised(path);
    // An empty path changes nothing. With eight entries and the path fifth, removing it leaves
    // seven and prepending makes eight again; a new path makes nine, and mid() drops the last.
    return [entry](Content &content) {
        if (entry.isEmpty())
            return;
        content.paths.removeAll(entry);
        content.paths.prepend(entry);
        content.paths = content.paths.mid(0, kMaximum);
    };
}

RecentFiles::Change RecentFiles::removing(const QString &path)
{
    const QString entry = normalised(path);
    // Both the path as given and its normalised form are removed, so an entry stored in either
    // form goes.
    return [path, entry](Content &content) {
        content.paths.removeAll(path);
        content.paths.removeAll(entry);
    };
}

RecentFiles::Change RecentFiles::clearing()
{
    return [](Content &content) { content.paths.clear(); };
}

RecentFiles::Change RecentFiles::settingLastFolder(const QString &folder)
{
    const QString entry = normalised(folder);
    return [entry](Content &content) {
        if (!entry.isEmpty())
            content.lastFolder = entry;
    };
}

RecentFiles::Outcome RecentFiles::apply(const Change &change, int lockWaitMs) const
{
    Outcome outcome;
    // Only a change makes the folder, so a read leaves the disk as it was.
    if (change)
        QDir().mkpath(PathParts::directory(m_fileName));  // where the lock goes
    const FileLock lock(m_fileName, lockWaitMs);
    if (lock.busy()) {
        outcome.status = Outcome::Status::Locked;
        return outcome;
    }
    FileResult read;
    const QByteArray bytes = RegularFile::read(m_fileName, kMaxBytes, &read);
    // A missing file reads as empty; any other read failure stops here, so a file whose contents
    // are unknown is never overwritten.
    if (!read.ok() && read.status() != FileResult::Status::Missing) {
        outcome.status = Outcome::Status::LeftAlone;
        outcome.why = read;
        return outcome;
    }
    Entries entries = parsed(bytes);
    outcome.content = contentOf(entries);
    if (!change || !lock.held())  // a lock that cannot be made at all: read, never written
        return outcome;
    Content changed = outcome.content;
    change(changed);
    // A change that alters nothing, such as removing a path not in the list, writes nothing.
    if (changed == outcome.content)
        return outcome;
    // Only the keys whose part changed are set, and every other key read from the file is written
    // back with it.
    if (changed.paths != outcome.content.paths)
        putList(entries, changed.paths);
    if (changed.lastFolder != outcome.content.lastFolder)
        setIn(entries, kFolders, kLastKey, changed.lastFolder);
    const FileResult written = SafeWrite::writeFile(m_fileName, serialised(entries));
    if (written.ok()) {
        outcome.content = changed;
    } else {
        outcome.status = Outcome::Status::LeftAlone;
        outcome.why = written;
    }
    return outcome;
}

std::optional<QStringList> RecentFiles::read() const
{
    // Locked gives nothing, while LeftAlone still gives the empty content of an unread file.
    const Outcome outcome = apply(nullptr);
    if (outcome.status == Outcome::Status::Locked)
        return std::nullopt;
    return outcome.content.paths;
}

QStringList RecentFiles::list() const
{
    return read().value_or(QStringList());
}

bool RecentFiles::add(const QString &path)
{
    // Only Locked counts as failure; a change left unwritten for a read or write failure still
    // returns true.
    return apply(adding(path)).status != Outcome::Status::Locked;
}

bool RecentFiles::remove(const QString &path)
{
    return apply(removing(path)).status != Outcome::Status::Locked;
}

bool RecentFiles::clear()
{
    return apply(clearing()).status != Outcome::Status::Locked;
}

QString RecentFiles::lastFolder() const
{
    return apply(nullptr).content.lastFolder;
}

bool RecentFiles::setLastFolder(const QString &folder)
{
    return apply(settingLastFolder(folder)).status != Outcome::Status::Locked;
}

QString RecentFiles::startFolder(const QString &pedigreeFolder) const
{
    if (!pedigreeFolder.isEmpty())
        return pedigreeFolder;
    // This reads the file under the lock, so it can wait up to kLockWaitMs.
    const QString last = lastFolder();
    return !last.isEmpty() && QFileInfo(last).isDir() ? last : QString();
}

QStringList RecentFiles::menuLabels(const QStringList &paths)
{
    const QString home = QDir::homePath();
    QStringList labels;
    for (int i = 0; i < paths.size() && i < kMaximum; ++i) {
        const QFileInfo file(paths.at(i));
        QString folder = file.absolutePath();
        // Checking home + "/" keeps "/home/u2/x" from being shortened when the home is "/home/u".
        if (folder == home)
            folder = QStringLiteral("~");
        else if (folder.startsWith(home + QLatin1Char('/')))
            folder = QLatin1Char('~') + folder.mid(home.size());
        labels << QStringLiteral("&%1 %2 (%3)")
                          .arg(i + 1)
                          .arg(escapedForMenu(file.fileName()), escapedForMenu(QDir::toNativeSeparators(folder)));
    }
    return labels;
}
