/*
 * Builds and reads the markup in box texts: champion marks, picture tags with an escaped SRC
 * value, and line breaks. Tags are written in capitals but found in any letter case, and
 * replaceEvery is the one search-and-replace that champion marks and breaks both go through. The
 * reading side either drops every tag, giving withoutTags for keys and names, or follows the tags,
 * giving styled's shown text with a champion flag for each character.
 */
#include "core/Markup.h"

#include <QRegularExpression>

namespace Markup {

namespace {

const QString kChampionOpen = QStringLiteral("<CHAMP>");
const QString kChampionClose = QStringLiteral("</CHAMP>");
const QString kBreak = QStringLiteral("<BR>");

// The SRC value's escapes, in the order the writer applies them.
struct Escape {
    QLatin1String encoded;
    QChar plain;
};
// Order matters: "%" is encoded first, so "a#b" becomes "a%23b". If "#" came first, the later "%"
// pass would turn that into "a%2523b".
const Escape kEscapes[] = {{QLatin1String("%25"), QLatin1Char('%')},
                           {QLatin1String("%23"), QLatin1Char('#')},
                           {QLatin1String("%3F"), QLatin1Char('?')},
                           {QLatin1String("&quot;"), QLatin1Char('"')}};

}

QString champion(const QString &name)
{
    return kChampionOpen + name + kChampionClose;
}

QString imageTag(const QString &fileName, QSize size)
{
    QString name = fileName;
    for (const Escape &escape : kEscapes)
        name.replace(escape.plain, escape.encoded);
    return QStringLiteral("<IMG SRC=\"") + name + QStringLiteral("\" WIDTH=\"") + QString::number(size.width())
        + QStringLiteral("\" HEIGHT=\"") + QString::number(size.height()) + QStringLiteral("\">");
}

QString imageSource(const QString &text)
{
    // Only a double-quoted SRC inside the first IMG tag is taken, because the [^>]* part cannot
    // cross the tag's end. Case-insensitive, so "<img src=" matches too.
    static const QRegularExpression image(QStringLiteral("<IMG\\s[^>]*SRC=\"([^\"]*)\""),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = image.match(text);
    if (!match.hasMatch())
        return QString();
    // One pass, so a decoded "%" never starts another escape.
    const QString source = match.captured(1);
    QString decoded;
    qsizetype i = 0;
    while (i < source.size()) {
        bool replaced = false;
        // Escapes are tried at each position in any letter case, so "%3f" decodes as well.
        // Example: "100%2523" gives "100%23": "%25" becomes "%", and the "23" after it is copied
        // as it stands.
        for (const Escape &escape : kEscapes) {
            if (QStringView(source).mid(i).startsWith(escape.encoded, Qt::CaseInsensitive)) {
                decoded += escape.plain;
                i += escape.encoded.size();
                replaced = true;
                break;
            }
        }
        if (!replaced)
            decoded += source.at(i++);
    }
    return decoded;
}

QString replaceEvery(const QString &text, const QString &from, const QString &to)
{
    QString out;
    qsizetype start = 0;
    // With no hit the text is returned as it is, without building a new string.
    qsizetype hit = text.indexOf(from, 0, Qt::CaseInsensitive);
    if (hit < 0)
        return text;
    out.reserve(text.size());
    while (hit >= 0) {
        out.append(QStringView(text).mid(start, hit - start));
        out.append(to);
        // The search resumes after the replaced piece. So removing "<BR>" from "<B<BR>R>" leaves
        // "<BR>": the pieces that meet are never searched again.
        start = hit + from.size();
        hit = text.indexOf(from, start, Qt::CaseInsensitive);
    }
    out.append(QStringView(text).mid(start));
    return out;
}

QString replaceChampionMarks(const QString &text, const QString &open, const QString &close)
{
    return replaceEvery(replaceEvery(text, kChampionOpen, open), kChampionClose, close);
}

QString withoutBreaks(const QString &text)
{
    return replaceEvery(text, kBreak, QString());
}

// Whether simplified() would leave the text as it is: no white space at
// either end, none but single spaces between words.
static bool isSimplified(const QString &text)
{
    // before starts as a space so that leading white space fails. Any tab or newline fails, and so
    // does a space after a space. "a b" passes; " a", "a  b" and "a\tb" do not.
    QChar before = QLatin1Char(' ');
    for (const QChar c : text) {
        if (c.isSpace() && (c != QLatin1Char(' ') || before == QLatin1Char(' ')))
            return false;
        before = c;
    }
    // A trailing space fails; empty text passes.
    return before != QLatin1Char(' ') || text.isEmpty();
}

QString withoutTags(const QString &text)
{
    // Runs on every box at every keystroke, so a plain scan, not a pattern.
    if (!text.contains(QLatin1Char('<')))
        return isSimplified(text) ? text : text.simplified();
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A "<" with no ">" after it is kept as a character. A complete tag leaves nothing, not
        // even a blank, so "a<BR>b" becomes "ab".
        if (text[i] == QLatin1Char('<')) {
            const qsizetype close = text.indexOf(QLatin1Char('>'), i + 1);
            if (close >= 0) {
                i = close;
                continue;
            }
        }
        plain += text[i];
    }
    return plain.simplified();
}

Styled styled(const QString &text)
{
    Styled out;
    bool champion = false;
    bool pendingSpace = false;
    // White space only marks a pending blank, and only once some text exists. So leading blanks
    // vanish, runs become one space and trailing blanks are never written. The blank is champion
    // only when the characters on both sides are. In "<CHAMP>Ch</CHAMP> Rex" the space is plain.
    auto append = [&out, &pendingSpace](QChar c, bool red) {
        if (c.isSpace()) {
            pendingSpace = !out.text.isEmpty();
            return;
        }
        if (pendingSpace) {
            out.text += QLatin1Char(' ');
            out.champion.append(red && !out.champion.isEmpty() && out.champion.constLast());
            pendingSpace = false;
        }
        out.text += c;
        out.champion.append(red);
    };
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        const qsizetype close = c == QLatin1Char('<') ? text.indexOf(QLatin1Char('>'), i + 1) : -1;
        if (close < 0) {
            append(c, champion);
            ++i;
            continue;
        }
        // Tag names are trimmed and lower-cased, so "< CHAMP >" opens a mark. IMG and any other
        // tag give no output. A break feeds a blank through append, becoming one space between
        // words.
        const QString tag = text.mid(i + 1, close - i - 1).trimmed().toLower();
        if (tag == QLatin1String("champ"))
            champion = true;
        else if (tag == QLatin1String("/champ"))
            champion = false;
        else if (tag == QLatin1String("br") || tag == QLatin1String("br/"))
            append(QLatin1Char(' '), champion);
        i = close + 1;
    }
    return out;
}

}
