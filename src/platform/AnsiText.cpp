#include "AnsiText.h"

#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>

namespace AnsiText {

static const char *const kCodePage = "windows-1252";

QString decode(const QByteArray &bytes)
{
    QStringDecoder decoder(kCodePage);
    return decoder.decode(bytes);
}

// The characters the code page carries, learnt once from the decoder.
static const QSet<char16_t> &encodable()
{
    static const QSet<char16_t> chars = [] {
        QByteArray all(256, '\0');
        for (int b = 0; b < 256; ++b)
            all[b] = char(b);
        QSet<char16_t> set;
        for (QChar c : decode(all))
            set.insert(c.unicode());
        return set;
    }();
    return chars;
}

bool canEncode(QChar c)
{
    return c.unicode() < 0x80 || encodable().contains(c.unicode());
}

QByteArray encode(const QString &text)
{
    QStringEncoder encoder(kCodePage);
    QByteArray out = encoder.encode(text);
    if (!encoder.hasError())
        return out;
    // Slow road, only for text that holds something the code page lacks.
    QString safe = text;
    for (QChar &c : safe)
        if (!canEncode(c))
            c = QLatin1Char('?');
    QStringEncoder again(kCodePage);
    return again.encode(safe);
}

QString toBoxText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            out.append(QLatin1Char(' '));
        } else if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;  // one character outside the code page, one "?"
            out.append(QLatin1Char('?'));
        } else {
            out.append(canEncode(c) ? c : QLatin1Char('?'));
        }
    }
    return out;
}

}
