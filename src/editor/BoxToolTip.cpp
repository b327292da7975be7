#include "BoxToolTip.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextDocument>

bool boxTextFits(const QLineEdit *box)
{
    QStyleOptionFrame frame;
    frame.initFrom(box);
    frame.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, box) : 0;
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &frame, box);
    const QMargins margins = box->textMargins();
    // A line edit keeps two pixels free on either side of its text.
    const int room = contents.width() - margins.left() - margins.right() - 2 * 2;
    return box->fontMetrics().horizontalAdvance(box->text()) <= room;
}

QString boxToolTip(const QLineEdit *box, const QStringList &facts, const QString &note)
{
    QStringList lines;
    if (!facts.isEmpty() || !boxTextFits(box))
        lines << box->text();
    lines << facts;
    if (!note.isEmpty())
        lines << note;
    const QString tip = lines.join(QLatin1Char('\n'));
    // Text that looks like markup (a picture's tag) is shown as typed.
    if (Qt::mightBeRichText(tip))
        return QStringLiteral("<p style=\"white-space:pre\">")
               + tip.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")) + QStringLiteral("</p>");
    return tip;
}
