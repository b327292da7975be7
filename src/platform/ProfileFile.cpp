/*
 * Reads and edits an INI-style profile kept as raw bytes in m_data, in UTF-8 or a code page as
 * m_text says. Lookups scan those bytes line by line: findSection gives the body span of the first
 * section of a name, and findKeys gives the first line of each key within that span. Names are
 * compared after each byte is folded through a case table chosen by the text kind. The write and
 * remove methods rewrite m_data in memory; save writes it out and refuses when the read stored in
 * m_read failed or the bytes exceed kMaxBytes.
 */
#include "ProfileFile.h"

#include "AnsiText.h"
#include "RegularFile.h"
#include "SafeWrite.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>

namespace {

// Lines the program adds end in CR LF, while lines it reads may end in CR, LF or CR LF.
const QByteArray kLineEnd = QByteArrayLiteral("\r\n");

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isLineBreak(char c)
{
    return c == '\r' || c == '\n';
}

using FoldTable = std::array<char, 256>;

// Lower-case partner of every code-page byte, for names matched regardless of
// letter case.
const FoldTable &codePageFolds()
{
    // Built once, on first use. A byte maps to its lower-case form only when decoding it,
    // lower-casing it and encoding it back gives one byte that decodes to the same text; any other
    // byte maps to itself.
    static const FoldTable table = [] {
        FoldTable t{};
        for (int b = 0; b < 256; ++b) {
            t[b] = char(b);
            const QString lower = AnsiText::decode(QByteArray(1, char(b))).toLower();
            const QByteArray back = AnsiText::encode(lower);
            if (back.size() == 1 && AnsiText::decode(back) == lower)
                t[b] = back.at(0);
        }
        return t;
    }();
    return table;
}

// For UTF-8: ASCII letters only, so a byte of a longer sequence stays itself.
const FoldTable &asciiFolds()
{
    static const FoldTable table = [] {
        FoldTable t{};
        for (int b = 0; b < 256; ++b)
            t[b] = b >= 'A' && b <= 'Z' ? char(b - 'A' + 'a') : char(b);
        return t;
    }();
    return table;
}

const FoldTable &foldsFor(ProfileFile::Text text)
{
    // Any text kind other than Utf8 uses the code-page table.
    return text == ProfileFile::Text::Utf8 ? asciiFolds() : codePageFolds();
}

// folded is already folded, so only the bytes from begin to end pass through the table here; texts
// of different lengths never match.
bool equalFolded(const char *begin, const char *end, const QByteArray &folded, const FoldTable &table)
{
    if (end - begin != folded.size())
        return false;
    for (qsizetype i = 0; i < folded.size(); ++i)
        if (table[uchar(begin[i])] != folded.at(i))
            return false;
    return true;
}

// The line starting at pos: where its text ends and where the next line starts.
struct Line {
    // start is the line's first byte, contentEnd is the first line-break byte (or the end of the
    // data), and next is the byte after the break.
    qsizetype start;
    qsizetype contentEnd;
    qsizetype next;
};

Line lineAt(const QByteArray &data, qsizetype pos)
{
    const char *d = data.constData();
    const qsizetype size = data.size();
    qsizetype end = pos;
    while (end < size && !isLineBreak(d[end]))
        ++end;
    qsizetype next = end;
    if (next < size) {
        // CR LF is one break, and a lone CR or LF is one too; "a\r\nb" from 0 gives start 0,
        // contentEnd 1, next 3.
        if (d[next] == '\r' && next + 1 < size && d[next + 1] == '\n')
            next += 2;
        else
            next += 1;
    }
    return {pos, end, next};
}

void trimBlanks(const char *&begin, const char *&end)
{
    while (begin < end && isBlank(*begin))
        ++begin;
    while (end > begin && isBlank(end[-1]))
        --end;
}

// A section line: "[", the name, "]", whatever follows.
bool sectionName(const char *begin, const char *end, const char *&nameBegin, const char *&nameEnd)
{
    while (begin < end && isBlank(*begin))
        ++begin;
    if (begin == end || *begin != '[')
        return false;
    // The "]" must lie on the same line, and text after it is ignored; "[ Fonts ] ;x" gives the
    // name "Fonts".
    const char *close = static_cast<const char *>(std::memchr(begin + 1, ']', end - begin - 1));
    if (!close)
        return false;
    nameBegin = begin + 1;
    nameEnd = close;
    trimBlanks(nameBegin, nameEnd);
    return true;
}

}

ProfileFile::ProfileFile(const QString &path)
    : m_path(path)
{
    // The read's result goes to m_read, which save checks; with no file there, m_data stays empty
    // and m_read is not touched.
    if (QFileInfo::exists(path)) {
        // Only a regular file is read (a pipe or device could block or never
        // end), and none larger than any profile file the program writes.
        m_data = RegularFile::read(path, kMaxBytes, &m_read);
    }
}

ProfileFile ProfileFile::fromBytes(const QByteArray &content, Text text)
{
    ProfileFile file;
    file.setContent(content, text);
    return file;
}

QByteArray ProfileFile::lineSafe(const QString &text) const
{
    // Line breaks become spaces, so no written text can end its line or start a new key or
    // section; "a\nb" becomes "a b".
    QByteArray bytes = m_text == Text::Utf8 ? text.toUtf8() : AnsiText::encode(text);
    for (char &c : bytes)
        if (isLineBreak(c))
            c = ' ';
    return bytes;
}

QByteArray ProfileFile::foldedName(const QString &name) const
{
    const FoldTable &table = foldsFor(m_text);
    // Names are nearly always printable ASCII without blanks at either end:
    // the same bytes in every text kind, folded without the encoder.
    const bool plain = !name.isEmpty() && name.front() != QLatin1Char(' ') && name.back() != QLatin1Char(' ')
                       && std::all_of(name.begin(), name.end(),
                                      [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7f; });
    if (plain) {
        QByteArray bytes(name.size(), Qt::Uninitialized);
        for (qsizetype i = 0; i < name.size(); ++i)
            bytes[i] = table[uchar(name.at(i).unicode())];
        return bytes;
    }
    // Other names are trimmed, encoded as a written value would be, and then folded byte by byte.
    QByteArray bytes = lineSafe(name.trimmed());
    for (char &c : bytes)
        c = table[uchar(c)];
    return bytes;
}

// The first section of the name wins. Sections are looked up by scanning,
// not indexed: a file of millions of section lines costs no memory.
ProfileFile::SectionSpan ProfileFile::findSection(const QByteArray &folded) const
{
    // Callers treat a negative bodyStart as no section found.
    SectionSpan span;
    const char *d = m_data.constData();
    for (qsizetype pos = 0; pos < m_data.size();) {
        const Line line = lineAt(m_data, pos);
        const char *nameBegin = nullptr;
        const char *nameEnd = nullptr;
        if (sectionName(d + line.start, d + line.contentEnd, nameBegin, nameEnd)) {
            // Once a match is found, the next section line of any name ends the body, so a later
            // section of the same name is never read or written.
            if (span.bodyStart >= 0) {
                span.end = line.start;
                return span;
            }
            if (equalFolded(nameBegin, nameEnd, folded, foldsFor(m_text)))
                span.bodyStart = line.next;
        }
        pos = line.next;
    }
    // A matching section with no section line after it runs to the end of the data.
    span.end = m_data.size();
    return span;
}

QList<ProfileFile::KeyLine> ProfileFile::findKeys(qsizetype from, qsizetype to,
                                                  const QList<QByteArray> &foldedKeys) const
{
    // One slot for each key, in the order of the keys; a slot whose lineStart is still negative
    // marks a key that is absent.
    QList<KeyLine> found(foldedKeys.size());
    qsizetype missing = foldedKeys.size();
    const char *d = m_data.constData();
    const FoldTable &table = foldsFor(m_text);
    // The scan stops once every key has been found.
    for (qsizetype pos = from; pos < to && missing > 0;) {
        const Line line = lineAt(m_data, pos);
        pos = line.next;
        const char *begin = d + line.start;
        const char *end = d + line.contentEnd;
        while (begin < end && isBlank(*begin))
            ++begin;
        // After leading blanks, a line starting with ";" is a comment, and a line with no "="
        // holds no key.
        if (begin == end || *begin == ';')
            continue;
        const char *equals = static_cast<const char *>(std::memchr(begin, '=', end - begin));
        if (!equals)
            continue;
        const char *keyEnd = equals;
        trimBlanks(begin, keyEnd);
        for (qsizetype k = 0; k < foldedKeys.size(); ++k) {
            // The first line of a key wins, and later duplicates are never read or changed. For "
            // Size = 12", the key is "Size" and valueStart is just past "=".
            if (found.at(k).lineStart < 0 && equalFolded(begin, keyEnd, foldedKeys.at(k), table)) {
                found[k] = {line.start, equals + 1 - d, line.contentEnd};
                --missing;
            }
        }
    }
    return found;
}

QString ProfileFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    // readStrings returns one value for each key, so constFirst always has a value here.
    return readStrings(section, {key}, defaultValue).constFirst();
}

QStringList ProfileFile::readStrings(const QString &section, const QStringList &keys,
                                     const QString &defaultValue) const
{
    QStringList values;
    values.reserve(keys.size());
    const SectionSpan found = findSection(foldedName(section));
    // A missing section gives defaultValue for every key.
    if (found.bodyStart < 0) {
        for (qsizetype i = 0; i < keys.size(); ++i)
            values << defaultValue;
        return values;
    }
    QList<QByteArray> folded;
    for (const QString &key : keys)
        folded << foldedName(key);
    const QList<KeyLine> lines = findKeys(found.bodyStart, found.end, folded);
    for (const KeyLine &line : lines) {
        if (line.lineStart < 0) {
            values << defaultValue;
            continue;
        }
        const char *begin = m_data.constData() + line.valueStart;
        const char *valueEnd = m_data.constData() + line.contentEnd;
        trimBlanks(begin, valueEnd);
        // One pair of matching quotes, single or double, is removed: "\"a b\"" reads as a b, while
        // a lone or mismatched quote stays.
        if (valueEnd - begin >= 2 && (*begin == '"' || *begin == '\'') && valueEnd[-1] == *begin) {
            ++begin;
            --valueEnd;
        }
        values << decoded(QByteArray(begin, valueEnd - begin));
    }
    return values;
}

QString ProfileFile::decoded(const QByteArray &bytes) const
{
    return m_text == Text::Utf8 ? QString::fromUtf8(bytes) : AnsiText::decode(bytes);
}

// Blank, comment and "="-less lines give an empty name, so removeKeys always keeps them.
QString ProfileFile::keyNameAt(qsizetype lineStart, qsizetype contentEnd) const
{
    const char *begin = m_data.constData() + lineStart;
    const char *end = m_data.constData() + contentEnd;
    while (begin < end && isBlank(*begin))
        ++begin;
    if (begin == end || *begin == ';')
        return QString();
    const char *keyEnd = static_cast<const char *>(std::memchr(begin, '=', end - begin));
    if (!keyEnd)
        return QString();
    trimBlanks(begin, keyEnd);
    return decoded(QByteArray(begin, keyEnd - begin));
}

void ProfileFile::removeKeys(const QString &section, const std::function<bool(const QString &key)> &drop)
{
    const SectionSpan found = findSection(foldedName(section));
    if (found.bodyStart < 0)
        return;
    QByteArray kept;
    bool removed = false;
    for (qsizetype pos = found.bodyStart; pos < found.end;) {
        const Line line = lineAt(m_data, pos);
        const QString key = keyNameAt(line.start, line.contentEnd);
        // drop receives each key as decoded and trimmed, in its written letter case.
        if (!key.isEmpty() && drop(key))
            removed = true;
        else
            kept.append(m_data.constData() + line.start, line.next - line.start);
        pos = line.next;
    }
    // m_data is left untouched when drop removed nothing.
    if (removed)
        m_data.replace(found.bodyStart, found.end - found.bodyStart, kept);
}

void ProfileFile::removeSectionIfEmpty(const QString &section)
{
    const SectionSpan found = findSection(foldedName(section));
    if (found.bodyStart < 0)
        return;
    // A section counts as empty only when every body line is blank after trimming; a comment line
    // keeps it.
    for (qsizetype pos = found.bodyStart; pos < found.end;) {
        const Line line = lineAt(m_data, pos);
        const char *begin = m_data.constData() + line.start;
        const char *end = m_data.constData() + line.contentEnd;
        trimBlanks(begin, end);
        if (begin < end)
            return;
        pos = line.next;
    }
    // The section line starts where the line before its body ends.
    qsizetype sectionStart = found.bodyStart;
    // This walks back over the break that ends the section line, then to that line's start. For
    // "a\r\n[S]\r\n" with bodyStart 8, it steps to 6 and then to 3, so "[S]\r\n" and the blank
    // body are removed.
    while (sectionStart > 0 && isLineBreak(m_data.at(sectionStart - 1)))
        --sectionStart;
    while (sectionStart > 0 && !isLineBreak(m_data.at(sectionStart - 1)))
        --sectionStart;
    m_data.remove(sectionStart, found.end - sectionStart);
}

void ProfileFile::writeString(const QString &section, const QString &key, const QString &value)
{
    writeStrings(section, {{key, value}});
}

void ProfileFile::writeBool(const QString &section, const QString &key, bool value)
{
    // Booleans are stored as "1" or "0".
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void ProfileFile::writeStrings(const QString &section, const QList<Entry> &entries)
{
    // An empty list does not create the section either.
    if (entries.isEmpty())
        return;
    // One value per key: a key named twice takes the later value.
    QList<QByteArray> folded;
    QList<QByteArray> names;
    QList<QByteArray> values;
    for (const Entry &entry : entries) {
        const QByteArray key = foldedName(entry.first);
        // For ("Size","1") followed by ("size","2"), one line Size=2 is written, keeping the first
        // spelling.
        const qsizetype at = folded.indexOf(key);
        if (at >= 0) {
            values[at] = lineSafe(entry.second);
            continue;
        }
        folded << key;
        names << lineSafe(entry.first.trimmed());
        values << lineSafe(entry.second);
    }

    // True at the start of the data or just after a break, so added text always begins on a fresh
    // line.
    const auto endsLine = [this](qsizetype pos) { return pos == 0 || isLineBreak(m_data.at(pos - 1)); };

    const SectionSpan found = findSection(foldedName(section));
    // A missing section is appended at the end of the data with all its keys, in the order of the
    // entries.
    if (found.bodyStart < 0) {
        QByteArray added;
        if (!endsLine(m_data.size()))
            added += kLineEnd;
        added += '[' + lineSafe(section.trimmed()) + ']' + kLineEnd;
        for (qsizetype k = 0; k < names.size(); ++k)
            added += names.at(k) + '=' + values.at(k) + kLineEnd;
        m_data += added;
        return;
    }

    struct Edit {
        qsizetype from;
        qsizetype to;
        QByteArray bytes;
    };
    QList<Edit> edits;
    QByteArray newLines;
    const QList<KeyLine> lines = findKeys(found.bodyStart, found.end, folded);
    // A found key keeps everything up to "=" and gets the new value from there to the end of the
    // line; "Size = 12" written with 14 becomes "Size =14".
    for (qsizetype k = 0; k < lines.size(); ++k) {
        if (lines.at(k).lineStart >= 0)
            edits.append({lines.at(k).valueStart, lines.at(k).contentEnd, values.at(k)});
        else
            newLines += names.at(k) + '=' + values.at(k) + kLineEnd;
    }
    if (!newLines.isEmpty()) {
        // New keys follow the section's last line that holds anything, so
        // blank lines before the next section stay where they are.
        qsizetype insertAt = found.bodyStart;
        // When the body holds only blank lines, insertAt stays at bodyStart, right after the
        // section line.
        for (qsizetype pos = found.bodyStart; pos < found.end;) {
            const Line line = lineAt(m_data, pos);
            const char *begin = m_data.constData() + line.start;
            const char *lineEnd = m_data.constData() + line.contentEnd;
            trimBlanks(begin, lineEnd);
            if (begin < lineEnd)
                insertAt = line.next;
            pos = line.next;
        }
        // When the last line with content ends the data without a break, a CR LF comes first.
        if (!endsLine(insertAt))
            newLines.prepend(kLineEnd);
        edits.append({insertAt, insertAt, newLines});
    }
    // The edits never overlap: each replacement ends at its line's contentEnd, which is at or
    // before any insert point. A stable sort by from keeps them in order, so one forward pass can
    // splice them in.
    std::stable_sort(edits.begin(), edits.end(), [](const Edit &a, const Edit &b) { return a.from < b.from; });

    QByteArray rebuilt;
    qsizetype grow = 0;
    for (const Edit &edit : edits)
        grow += edit.bytes.size() - (edit.to - edit.from);
    // grow is negative when values shrink, and the reserve then uses the old size.
    rebuilt.reserve(m_data.size() + std::max<qsizetype>(grow, 0));
    qsizetype copied = 0;
    for (const Edit &edit : edits) {
        // This copies the unchanged bytes between the previous edit and this one.
        rebuilt.append(m_data.constData() + copied, edit.from - copied);
        rebuilt.append(edit.bytes);
        copied = edit.to;
    }
    rebuilt.append(m_data.constData() + copied, m_data.size() - copied);
    m_data = rebuilt;
}

FileResult ProfileFile::save() const
{
    return save(m_data);
}

FileResult ProfileFile::save(const QByteArray &bytes) const
{
    // A failed read blocks every save and returns that same failure, so a file that could not be
    // read is never replaced.
    if (!m_read.ok())
        return m_read;
    // A file the reader would refuse is not written: the old one stays.
    if (bytes.size() > kMaxBytes)
        return FileResult::tooLarge(
            QStringLiteral("the file would be larger than the %1 MiB the program reads").arg(kMaxBytes / (1024 * 1024)));
    return SafeWrite::writeFile(m_path, bytes);
}
