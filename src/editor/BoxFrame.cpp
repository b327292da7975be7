#include "BoxFrame.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>

BoxFrame::BoxFrame(QLineEdit *box) : QWidget(box->parentWidget()), m_box(box)
{
    setObjectName(box->objectName() + QStringLiteral("Frame"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(QStringLiteral("Frame around the box of the dog chosen in the analysis"));
    box->installEventFilter(this);
    followBox();
    show();
}

void BoxFrame::followBox()
{
    setGeometry(m_box->geometry().adjusted(-kWidth, -kWidth, kWidth, kWidth));
    raise();
}

bool BoxFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_box && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        followBox();
    return false;
}

void BoxFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor strong(0x0B, 0x3D, 0x91);
    const QRect outer = rect();
    // Four bands around the box, so the box itself is never painted over.
    painter.fillRect(QRect(outer.left(), outer.top(), outer.width(), kWidth), strong);
    painter.fillRect(QRect(outer.left(), outer.bottom() - kWidth + 1, outer.width(), kWidth), strong);
    painter.fillRect(QRect(outer.left(), outer.top(), kWidth, outer.height()), strong);
    painter.fillRect(QRect(outer.right() - kWidth + 1, outer.top(), kWidth, outer.height()), strong);
}
