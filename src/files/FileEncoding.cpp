/*
 * Converts a pedigree file's bytes to text and back by their byte-order mark. detect picks the
 * first row of kMarks whose bytes start the file, and decode and encode look up the same row
 * through markOf. Ansi has no row, so it goes through AnsiText instead. forSave chooses a write's
 * encoding from the encoding detected in the target, and mayBeUtf8 flags unmarked files that
 * decode cleanly as UTF-8.
 */
#include "FileEncoding.h"

#include "platform/AnsiText.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace FileEncoding {

namespace {

// One marked encoding: its enum value, the bytes that open such a file, and the Qt converter for
// the text after them.
struct Mark {
    Encoding encoding;
    QByteArrayView bytes;
    QStringConverter::Encoding converter;
};

const Mark kMarks[] = {
    {Encoding::Utf8, QByteArrayView("\xEF\xBB\xBF", 3), QStringConverter::Utf8},
    {Encoding::Utf16LE, QByteArrayView("\xFF\xFE", 2), QStringConverter::Utf16LE},
    {Encoding::Utf16BE, QByteArrayView("\xFE\xFF", 2), QStringConverter::Utf16BE},
};

// Null for Ansi, which has no row; callers then fall back to the code page.
const Mark *markOf(Encoding encoding)
{
    for (const Mark &mark : kMarks)
        if (mark.encoding == encoding)
            return &mark;
    return nullptr;
}

}

Encoding detect(const QByteArray &bytes)
{
    for (const Mark &mark : kMarks)
        if (bytes.startsWith(mark.bytes))
            return mark.encoding;
    return Encoding::Ansi;
}

QString decode(const QByteArray &fileBytes, Encoding encoding)
{
    const Mark *mark = markOf(encoding);
    if (!mark)
        return AnsiText::decode(fileBytes);
    QByteArrayView body(fileBytes);
    if (body.startsWith(mark->bytes))
        body = body.sliced(mark->bytes.size());
    // A second mark is text like any other: not swallowed.
    QStringDecoder decoder(mark->converter, QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(body);
}

QByteArray encode(const QString &text, Encoding encoding)
{
    const Mark *mark = markOf(encoding);
    if (!mark)
        return AnsiText::encode(text);
    // WriteBom puts the mark first, so detect finds the same encoding when the saved file is read
    // again.
    QStringEncoder encoder(mark->converter, QStringConverter::Flag::WriteBom);
    return encoder.encode(text);
}

Encoding forSave(Encoding target, const QString &text)
{
    if (target != Encoding::Ansi)
        return target;
    // A target without a mark stays Ansi only when AnsiText::canEncode accepts the whole text.
    // Otherwise UTF-16 little-endian is chosen, whose mark detect recognises on the next open.
    return AnsiText::canEncode(text) ? Encoding::Ansi : Encoding::Utf16LE;
}

bool mayBeUtf8(const QByteArray &bytes)
{
    bool multiByte = false;
    for (const char c : bytes)
        if (uchar(c) >= 0x80) {
            multiByte = true;
            break;
        }
    // Bytes all below 0x80 read alike in both encodings, so there is nothing to warn about.
    if (!multiByte)
        return false;
    // hasError reports any invalid sequence. For example, a lone 0xE9 byte followed by ASCII gives
    // false.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    return !text.isEmpty() && !decoder.hasError();
}

}
