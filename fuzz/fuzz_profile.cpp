// The profile file on any bytes: reading never fails, and after a key is
// written it reads back as written (less what the reading rules take off),
// while every line the write did not touch keeps its bytes.
#include "FuzzInput.h"
#include "platform/AnsiText.h"
#include "platform/ProfileFile.h"

#include <cstdlib>

// Section and key names the program itself uses: letters, digits and dots.
static QString plainName(const QByteArray &bytes, const char *fallback)
{
    QString name;
    for (char c : bytes)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.')
            name += QLatin1Char(c);
    return name.isEmpty() ? QString::fromLatin1(fallback) : name.left(40);
}

// What reading gives back for a written value.
static QString asRead(QString value)
{
    for (QChar &c : value)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    qsizetype begin = 0, end = value.size();
    while (begin < end && (value.at(begin) == QLatin1Char(' ') || value.at(begin) == QLatin1Char('\t')))
        ++begin;
    while (end > begin && (value.at(end - 1) == QLatin1Char(' ') || value.at(end - 1) == QLatin1Char('\t')))
        --end;
    value = value.mid(begin, end - begin);
    if (value.size() >= 2 && value.front() == value.back()
        && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')))
        value = value.mid(1, value.size() - 2);
    return value;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput input(data, size);
    const QString section = plainName(input.take(), "Other");
    const QString key = plainName(input.take(), "Header");
    const QString value = AnsiText::decode(input.take());
    const QByteArray before = input.rest();

    ProfileFile file = ProfileFile::fromBytes(before);
    (void)file.readString(section, key, QString());
    file.writeString(section, key, value);
    const QByteArray after = file.content();

    const QString readBack = ProfileFile::fromBytes(after).readString(section, key, QStringLiteral("\x01missing"));
    if (readBack != asRead(value))
        std::abort();

    // The bytes of the old file that differ from the new one lie on one line.
    qsizetype prefix = 0;
    while (prefix < before.size() && prefix < after.size() && before.at(prefix) == after.at(prefix))
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < before.size() - prefix && suffix < after.size() - prefix
           && before.at(before.size() - 1 - suffix) == after.at(after.size() - 1 - suffix))
        ++suffix;
    const QByteArray changed = before.mid(prefix, before.size() - prefix - suffix);
    if (changed.contains('\r') || changed.contains('\n'))
        std::abort();
    return 0;
}
