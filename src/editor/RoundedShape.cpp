#include "RoundedShape.h"

#include "ui/Accessibility.h"

#include <QPainter>

void RoundedShape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Cream under the headings, unless the palette's text (a dark or
    // high-contrast one) would not read on it: then the palette's own window.
    const QColor cream(255, 251, 240);
    const QColor ink = palette().color(QPalette::WindowText);
    const bool creamReads = Accessibility::contrast(cream, ink) >= 4.5;
    painter.setPen(QPen(creamReads ? QColor(Qt::black) : ink, 1));
    painter.setBrush(creamReads ? cream : palette().color(QPalette::Window));
    const qreal radius = width() < 10 ? 2 : 4;
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}
