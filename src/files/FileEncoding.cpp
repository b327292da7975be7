#include "FileEncoding.h"

#include "platform/AnsiText.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace FileEncoding {

namespace {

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

const Mark *markOf(Encoding encoding)
{
    for (const Mark &mark : kMarks)
        if (mark.encoding == encoding)
            return &mark;
    return nullptr;
}

bool isLineBreak(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

}

Encoding detect(const QByteArray &bytes)
{
    for (const Mark &mark : kMarks)
        if (bytes.startsWith(mark.bytes))
            return mark.encoding;
    return Encoding::Ansi;
}

QByteArray toAnsi(const QByteArray &fileBytes, Encoding encoding)
{
    const Mark *mark = markOf(encoding);
    if (!mark)
        return fileBytes;
    QByteArrayView body(fileBytes);
    if (body.startsWith(mark->bytes))
        body = body.sliced(mark->bytes.size());
    // A second mark is text like any other: not swallowed.
    QStringDecoder decoder(mark->converter, QStringConverter::Flag::ConvertInitialBom);
    const QString text = decoder.decode(body);

    // Each line passes through the same conversion as typed text; the breaks
    // between lines are kept, as the file's layout depends on them.
    QString boxed;
    boxed.reserve(text.size());
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !isLineBreak(text.at(i)))
            continue;
        boxed += AnsiText::toBoxText(text.mid(lineStart, i - lineStart));
        if (i < text.size())
            boxed += text.at(i);
        lineStart = i + 1;
    }
    return AnsiText::encode(boxed);
}

QByteArray fromAnsi(const QByteArray &ansi, Encoding encoding)
{
    const Mark *mark = markOf(encoding);
    if (!mark)
        return ansi;
    QStringEncoder encoder(mark->converter, QStringConverter::Flag::WriteBom);
    return encoder.encode(AnsiText::decode(ansi));
}

}
