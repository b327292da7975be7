#pragma once
#include "platform/FileResult.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

// A profile file: "[Section]" lines, each followed by "key=value" lines, in
// the Windows-1252 code page, or held as UTF-8 after being decoded from
// another encoding (see Text). The whole file is read once into memory, keys
// are read and changed there, and save() writes it back in one atomic step.
//
// Reading: section and key names match regardless of letter case; the first
// section and the first key of a name win; a value is the text after the
// first "=", without blanks at its ends and without one enclosing pair of
// double or single quotes. Lines may end in CR LF, LF or CR.
//
// Writing: an existing key's value is replaced where it stands, a missing key
// becomes the last line of its section, a missing section is added at the end
// of the file; every other line keeps its bytes. New lines end in CR LF, and a
// CR or LF inside a value is written as a space.
class ProfileFile
{
public:
    using Entry = QPair<QString, QString>;  // key, value

    // How content() holds text: Windows-1252 bytes, as a file is read, or
    // UTF-8, where section and key names match with ASCII letter case
    // ignored and every other character as it stands.
    enum class Text { CodePage, Utf8 };

    // Reads the file at path; a missing or unreadable file reads as empty.
    explicit ProfileFile(const QString &path);
    // A document held only in memory (save() then has nowhere to go).
    static ProfileFile fromBytes(const QByteArray &content, Text text = Text::CodePage);

    // The largest file read; a larger one counts as unreadable.
    static constexpr qint64 kMaxBytes = 16 * 1024 * 1024;

    const QString &path() const { return m_path; }
    // False when a file stands at the path but could not be read whole;
    // readResult() then says why.
    bool readable() const { return m_read.ok(); }
    const FileResult &readResult() const { return m_read; }

    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;
    // Several keys of one section in one pass over it, in the order asked.
    QStringList readStrings(const QString &section, const QStringList &keys, const QString &defaultValue) const;

    void writeString(const QString &section, const QString &key, const QString &value);
    void writeBool(const QString &section, const QString &key, bool value);
    // Several keys of one section in one pass; new keys go in the order given.
    void writeStrings(const QString &section, const QList<Entry> &entries);

    // Removes every key line of the section whose key name (as written,
    // blanks at its ends dropped) `drop` answers true for; comment lines and
    // every other line stay.
    void removeKeys(const QString &section, const std::function<bool(const QString &key)> &drop);
    // Removes the section's "[...]" line, together with its blank lines,
    // when nothing else stands in it.
    void removeSectionIfEmpty(const QString &section);

    // The file as it now stands, in text().
    const QByteArray &content() const { return m_data; }
    Text text() const { return m_text; }

    // Replaces the file on disk with content() in one atomic step. Fails when
    // it cannot: the file is read-only, its folder is missing, something else
    // stands in its place, the existing file could not be read (writing would
    // lose its lines: the read's result), the bytes are more than kMaxBytes
    // (the reader would refuse the file), or not every byte reached the disk.
    FileResult save() const;
    // The same, writing bytes in place of content(): content() in the
    // encoding the file is stored in.
    FileResult save(const QByteArray &bytes) const;
    // The text a failed write of the file at path is reported with.
    static QString writeFailureText(const QString &path) { return QStringLiteral("Unable to write to ") + path; }
    // Replaces the whole content, as read from a file stored in another
    // encoding and converted; the path stays.
    void setContent(const QByteArray &content, Text text = Text::CodePage)
    {
        m_data = content;
        m_text = text;
    }

private:
    ProfileFile() = default;

    // Where a section's key lines lie: from the line after its "[...]" line
    // up to the next section line or the end of the file.
    struct SectionSpan {
        qsizetype bodyStart = -1;  // -1: no such section
        qsizetype end = 0;
    };
    struct KeyLine {
        qsizetype lineStart = -1;
        qsizetype valueStart = 0;  // just after the "="
        qsizetype contentEnd = 0;  // before the line end
    };

    SectionSpan findSection(const QByteArray &folded) const;
    // First key line of each wanted (folded) name between from and to.
    QList<KeyLine> findKeys(qsizetype from, qsizetype to, const QList<QByteArray> &foldedKeys) const;

    // A key line's name, blanks at its ends dropped; empty for lines that
    // hold no key (blank, comment, no "=").
    QString keyNameAt(qsizetype lineStart, qsizetype contentEnd) const;
    QString decoded(const QByteArray &bytes) const;

    // A name or value as content() stores it, on one line.
    QByteArray lineSafe(const QString &text) const;
    QByteArray foldedName(const QString &name) const;

    QString m_path;
    QByteArray m_data;
    Text m_text = Text::CodePage;
    FileResult m_read;
};
