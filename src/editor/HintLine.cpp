/*
 * A status-bar label that keeps the whole hint and shows it cut to the width it has now, worked
 * out again for each new hint and on each resize.
 */
#include "HintLine.h"

#include <QFontMetrics>
#include <QStringList>

HintLine::HintLine(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    // The panel takes the room the status bar gives it, not its text's width.
    setMinimumWidth(1);
    setSizePolicy(QSizePolicy::Ignored, sizePolicy().verticalPolicy());
}

void HintLine::setHint(const QString &text)
{
    m_hint = text;
    setToolTip(text);
    showFitting();
}

void HintLine::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    showFitting();
}

void HintLine::showFitting()
{
    const int room = contentsRect().width() - 2 * margin() - 2 * indent();
    // Before layout, with no room, the whole hint is shown uncut.
    const QString shown = room > 0 ? elidedAtWords(m_hint, fontMetrics(), room) : m_hint;
    // The text is set only when it changes, so a resize that keeps the same cut does not reset the
    // label.
    if (shown != text())
        setText(shown);
}

QString HintLine::elidedAtWords(const QString &text, const QFontMetrics &metrics, int width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    const QString ellipsis(QChar(0x2026));
    const QStringList words = text.split(QLatin1Char(' '));
    const auto joined = [&](qsizetype head, qsizetype tail) {
        return QStringList(words.mid(0, head)).join(QLatin1Char(' ')) + QLatin1Char(' ') + ellipsis + QLatin1Char(' ')
               + QStringList(words.mid(words.size() - tail)).join(QLatin1Char(' '));
    };
    // Words are taken from each end in turn while the line still fits.
    qsizetype head = 0;
    qsizetype tail = 0;
    bool grew = true;
    // Each round tries one more word from the head and then one more from the tail; it stops once
    // neither fits or all the words are used.
    while (grew && head + tail < words.size()) {
        grew = false;
        for (const bool fromHead : {true, false}) {
            if (head + tail >= words.size())
                break;
            const qsizetype h = head + (fromHead ? 1 : 0);
            const qsizetype t = tail + (fromHead ? 0 : 1);
            // For "a b c d e", if "a … e" fits and "a b … e" does not, head becomes 1 and tail 1,
            // and the next round tries "a … d e".
            if (metrics.horizontalAdvance(joined(h, t)) <= width) {
                head = h;
                tail = t;
                grew = true;
            }
        }
    }
    // Unless a word from each end fits, Qt's own middle elision is used, which may cut inside a
    // word.
    if (head > 0 && tail > 0)
        return joined(head, tail);
    return metrics.elidedText(text, Qt::ElideMiddle, width);
}
