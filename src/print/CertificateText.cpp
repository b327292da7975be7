#include "CertificateText.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace CertificateText {

Styled styled(const QString &slotText)
{
    Styled out;
    bool champion = false;
    bool pendingSpace = false;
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
    while (i < slotText.size()) {
        const QChar c = slotText.at(i);
        const qsizetype close = c == QLatin1Char('<') ? slotText.indexOf(QLatin1Char('>'), i + 1) : -1;
        if (close < 0) {
            append(c, champion);
            ++i;
            continue;
        }
        const QString tag = slotText.mid(i + 1, close - i - 1).trimmed().toLower();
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

QString imageSource(const QString &slotText)
{
    static const QRegularExpression image(QStringLiteral("<IMG\\s[^>]*SRC=\"([^\"]*)\""),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = image.match(slotText);
    if (!match.hasMatch())
        return QString();
    // One pass, so a decoded "%" never starts another escape.
    static const struct {
        QLatin1String from;
        QChar to;
    } escapes[] = {{QLatin1String("&quot;"), QLatin1Char('"')},
                   {QLatin1String("%23"), QLatin1Char('#')},
                   {QLatin1String("%3F"), QLatin1Char('?')},
                   {QLatin1String("%25"), QLatin1Char('%')}};
    const QString source = match.captured(1);
    QString decoded;
    qsizetype i = 0;
    while (i < source.size()) {
        bool replaced = false;
        for (const auto &escape : escapes) {
            if (QStringView(source).mid(i).startsWith(escape.from, Qt::CaseInsensitive)) {
                decoded += escape.to;
                i += escape.from.size();
                replaced = true;
                break;
            }
        }
        if (!replaced)
            decoded += source.at(i++);
    }
    return decoded;
}

QString picturePath(const QString &header, const QString &pedigreeFolder)
{
    const QString source = imageSource(header);
    if (source.isEmpty())
        return QString();
    if (QFileInfo(source).isAbsolute() || pedigreeFolder.isEmpty())
        return source;
    return QDir(pedigreeFolder).filePath(source);
}

}
