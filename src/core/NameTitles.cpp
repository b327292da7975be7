#include "core/NameTitles.h"

#include <QRegularExpression>
#include <QSet>

namespace NameTitles {

namespace {

const QString kChampion = QStringLiteral("CH");

QSet<QString> asSet(const QStringList &words)
{
    return QSet<QString>(words.cbegin(), words.cend());
}

// A word as the lists hold it: without dots and hyphens, in capitals.
QString bare(const QString &word)
{
    QString letters = word;
    letters.remove(QLatin1Char('.'));
    letters.remove(QLatin1Char('-'));
    return letters.toUpper();
}

bool isQualifier(const QString &bareWord)
{
    static const QSet<QString> qualifiers = asSet(championQualifiers());
    return qualifiers.contains(bareWord);
}

bool isLeading(const QString &bareWord)
{
    static const QSet<QString> leading = asSet(leadingTitles());
    return leading.contains(bareWord);
}

// "IntCh", "Multi-Ch": one qualifier joined to CH.
bool isJoinedChampion(const QString &bareWord)
{
    return bareWord.size() > kChampion.size() && bareWord.endsWith(kChampion)
           && isQualifier(bareWord.chopped(kChampion.size()));
}

bool isChampion(const QString &bareWord)
{
    return bareWord == kChampion || isJoinedChampion(bareWord);
}

// A title after the name counts only as written in capitals ("CD", "C.D.").
bool isTrailing(const QString &word)
{
    static const QSet<QString> trailing = asSet(trailingTitles());
    QString letters = word;
    letters.remove(QLatin1Char('.'));
    letters.remove(QLatin1Char('-'));
    return trailing.contains(letters);
}

// How many words from `from` on form one title that leads: a leading title,
// a joined champion title, or a run of qualifiers directly before CH with
// the CH itself. 0 when the word there is none of these.
qsizetype leadingTitleLength(const QStringList &bareWords, qsizetype from)
{
    const QString &word = bareWords.at(from);
    if (isLeading(word) || isJoinedChampion(word))
        return 1;
    qsizetype end = from;
    while (end < bareWords.size() && isQualifier(bareWords.at(end)))
        ++end;
    return end > from && end < bareWords.size() && isChampion(bareWords.at(end)) ? end - from + 1 : 0;
}

QStringList bareForms(const QStringList &words)
{
    QStringList forms;
    forms.reserve(words.size());
    for (const QString &word : words)
        forms << bare(word);
    return forms;
}

QString joinedOrWhole(const QStringList &kept, const QString &name)
{
    return kept.isEmpty() ? name : kept.join(QLatin1Char(' '));
}

}

const QStringList &leadingTitles()
{
    static const QStringList words =
        QStringLiteral("CH GCH GCHB GCHS GCHG GCHP JCH VCH CIB CIE BIS BISS JW").split(QLatin1Char(' '));
    return words;
}

const QStringList &championQualifiers()
{
    static const QStringList words =
        QStringLiteral("INT MULTI GR GRAND DUAL SH FT OB AG AM CAN ENG NORD SE NO FI DK DE NL PL CZ")
            .split(QLatin1Char(' '));
    return words;
}

const QStringList &trailingTitles()
{
    static const QStringList words =
        QStringLiteral("JW SHCM CD CDX UD UDX RN RA RE JH SH MH CGC TDI OTCH").split(QLatin1Char(' '));
    return words;
}

// How many words at the front of a name are titles.
static qsizetype leadingTitleWords(const QStringList &bareWords)
{
    qsizetype first = 0;
    while (first < bareWords.size()) {
        const qsizetype title = leadingTitleLength(bareWords, first);
        if (title == 0)
            break;
        first += title;
    }
    return first;
}

QString withoutTitles(const QString &name)
{
    const QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QStringList bareWords = bareForms(words);
    const qsizetype first = leadingTitleWords(bareWords);
    qsizetype end = words.size();
    while (end > first && isTrailing(words.at(end - 1)))
        --end;
    return joinedOrWhole(words.mid(first, end - first), name);
}

QString leadingTitlesText(const QString &name)
{
    static const QRegularExpression word(QStringLiteral("\\S+"));
    QStringList words;
    QList<qsizetype> ends;  // where each word ends in name
    for (auto it = word.globalMatch(name); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        words << match.captured(0);
        ends << match.capturedEnd(0);
    }
    const QStringList bareWords = bareForms(words);
    const qsizetype first = leadingTitleWords(bareWords);
    if (first == 0 || first == words.size())
        return {};
    // Up to the next word, the blanks after the titles included.
    return name.left(name.indexOf(words.at(first), ends.at(first - 1)));
}

QString withoutTitlesAnywhere(const QString &name)
{
    const QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QStringList bareWords = bareForms(words);
    QStringList kept;
    for (qsizetype i = 0; i < words.size();) {
        const qsizetype title = leadingTitleLength(bareWords, i);
        if (title > 0) {
            i += title;
            continue;
        }
        if (!isTrailing(words.at(i)))
            kept << words.at(i);
        ++i;
    }
    return joinedOrWhole(kept, name);
}

}
