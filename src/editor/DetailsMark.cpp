/*
 * Paints a small filled triangle in the top-right corner of a box; the overlay is a child of the
 * box itself, so it moves with it.
 */
#include "DetailsMark.h"

#include <QLineEdit>
#include <QPainter>

DetailsMark::DetailsMark(QLineEdit *box)
    : BoxOverlay(box, box, QStringLiteral("Details"), QStringLiteral("Details given"))
{
    followBox();
}

QRect DetailsMark::placeFor(const QLineEdit *box) const
{
    // In the box's own coordinates: in a 100-wide box the mark covers x 92 to 98 and y 1 to 7.
    return QRect(box->width() - kSize - 1, 1, kSize, kSize);
}

void DetailsMark::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x2E, 0x6B, 0xC6));
    // A corner triangle, as a folded-down page corner reads.
    const QPointF corner[] = {QPointF(0, 0), QPointF(kSize, 0), QPointF(kSize, kSize)};
    painter.drawPolygon(corner, 3);
}
