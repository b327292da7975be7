/*
 * Draws a strong frame just outside one box, as a sibling on the box's parent; BoxOverlay keeps it
 * placed as the box moves or resizes.
 */
#include "BoxFrame.h"

#include <QLineEdit>
#include <QPainter>

BoxFrame::BoxFrame(QLineEdit *box)
    : BoxOverlay(box, box->parentWidget(), QStringLiteral("Frame"),
                 QStringLiteral("Frame around the box of the dog chosen in the analysis"))
{
    followBox();
}

QRect BoxFrame::placeFor(const QLineEdit *box) const
{
    // Grows the box's rectangle by kWidth on every side: a box at (10,20), 100×20, gives a frame
    // at (7,17), 106×26.
    return box->geometry().adjusted(-kWidth, -kWidth, kWidth, kWidth);
}

void BoxFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor strong(0x0B, 0x3D, 0x91);
    const QRect outer = rect();
    // Four bands around the box, so the box itself is never painted over.
    painter.fillRect(QRect(outer.left(), outer.top(), outer.width(), kWidth), strong);
    // QRect::bottom() is top + height - 1, so the + 1 makes the band end on the last row; the
    // right band works the same way.
    painter.fillRect(QRect(outer.left(), outer.bottom() - kWidth + 1, outer.width(), kWidth), strong);
    painter.fillRect(QRect(outer.left(), outer.top(), kWidth, outer.height()), strong);
    painter.fillRect(QRect(outer.right() - kWidth + 1, outer.top(), kWidth, outer.height()), strong);
}
