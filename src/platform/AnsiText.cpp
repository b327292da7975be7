/*
 * Converts between QString and Windows-1252 bytes, and cleans text for single-line boxes. encode()
 * first checks the whole text with canEncode(). When every character fits, it encodes the text
 * directly; otherwise it builds a copy with '?' in place of each character that does not fit.
 * canEncode() answers from a set built once by decoding all 256 byte values, so the set matches
 * whatever the decoder makes of each byte. toBoxText() does not use the code page.
 */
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
    // Built on the first call only; initialising a function-local static is thread-safe in C++11.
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
    // Code points below 0x80 return at once without a set lookup; 'é' (U+00E9) is looked up in the
    // set.
    return c.unicode() < 0x80 || encodable().contains(c.unicode());
}

bool canEncode(const QString &text)
{
    for (const QChar c : text)
        if (!canEncode(c))
            return false;
    return true;
}

QByteArray encode(const QString &text)
{
    // When the whole text fits, it is encoded as it is, without building a copy.
    if (canEncode(text)) {
        QStringEncoder encoder(kCodePage);
        return encoder.encode(text);
    }
    QString carried;
    carried.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (canEncode(c)) {
            carried.append(c);
            continue;
        }
        // A surrogate pair lies outside the code page, so its low half is skipped and the pair
        // yields a single '?'. A lone surrogate also gives one '?'.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        carried.append(QLatin1Char('?'));
    }
    QStringEncoder encoder(kCodePage);
    return encoder.encode(carried);
}

// Unicode's mandatory line breaks: LF, VT, FF, CR, NEL, LS, PS.
static bool isLineBreak(QChar c)
{
    switch (c.unicode()) {
    case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x85: case 0x2028: case 0x2029:
        return true;
    default:
        return false;
    }
}

QString toBoxText(const QString &text)
{
    QString boxed;
    boxed.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (isLineBreak(c) || c == QLatin1Char('\t')) {
            // The LF of a CR LF is consumed with the CR, so the pair gives one blank. A lone CR or
            // LF still gives one blank each, so "a\n\nb" becomes "a  b".
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            boxed.append(QLatin1Char(' '));
        } else if (c.category() != QChar::Other_Control) {
            boxed.append(c);
        }
    }
    return boxed;
}

}
