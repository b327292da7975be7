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

// A letter of the code page that an outside character can be folded to.
static bool isCodePageLetter(char32_t c)
{
    return c < 0x10000 && QChar::isLetter(c) && canEncode(QChar(char16_t(c)));
}

// Letters with a stroke or bar, and the dotless i, have no decomposition;
// their base letter is fixed here.
static char16_t fixedPlainLetter(char32_t c)
{
    switch (c) {
    case 0x0141: return u'L';  // Ł
    case 0x0142: return u'l';  // ł
    case 0x0110: return u'D';  // Đ
    case 0x0111: return u'd';  // đ
    case 0x0131: return u'i';  // ı
    case 0x0126: return u'H';  // Ħ
    case 0x0127: return u'h';  // ħ
    case 0x0166: return u'T';  // Ŧ
    case 0x0167: return u't';  // ŧ
    default: return 0;
    }
}

// The code page's letter for a character outside it, or "?". The decomposition
// is followed through its first character until a letter of the code page turns
// up ("ǖ" → "ü", "ṩ" → "s"); only accents and other non-letters may follow that
// letter, so a ligature such as "ﬁ" never silently loses a letter.
static QChar plainLetter(char32_t c)
{
    if (const char16_t fixed = fixedPlainLetter(c))
        return QChar(fixed);
    char32_t current = c;
    for (int depth = 0; depth < 8; ++depth) {
        const QString parts = QChar::decomposition(current);
        if (parts.isEmpty())
            break;
        const QList<uint> points = parts.toUcs4();
        for (qsizetype i = 1; i < points.size(); ++i)
            if (QChar::isLetter(points.at(i)))
                return QLatin1Char('?');
        const char32_t first = points.constFirst();
        if (isCodePageLetter(first))
            return QChar(char16_t(first));
        current = first;
    }
    return QLatin1Char('?');
}

QString toCodePage(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (canEncode(c)) {
            out.append(c);
        } else if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out.append(plainLetter(QChar::surrogateToUcs4(c, text.at(i + 1))));
            ++i;
        } else {
            out.append(plainLetter(c.unicode()));
        }
    }
    return out;
}

QByteArray encode(const QString &text)
{
    QStringEncoder encoder(kCodePage);
    QByteArray out = encoder.encode(text);
    if (!encoder.hasError())
        return out;
    // Slow road, only for text that holds something the code page lacks.
    QStringEncoder again(kCodePage);
    return again.encode(toCodePage(text));
}

QString toBoxText(const QString &text)
{
    QString joined;
    joined.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            joined.append(QLatin1Char(' '));
        } else {
            joined.append(c);
        }
    }
    return toCodePage(joined);
}

}
