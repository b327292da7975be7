/*
 * Base for drawings that track one box: the constructor names the overlay after the box and
 * filters the box's events, and each move or resize places it again through the subclass's
 * placeFor.
 */
#include "BoxOverlay.h"

#include <QEvent>
#include <QLineEdit>

BoxOverlay::BoxOverlay(QLineEdit *box, QWidget *parent, const QString &nameSuffix, const QString &accessibleName)
    : QWidget(parent), m_box(box)
{
    setObjectName(box->objectName() + nameSuffix);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(accessibleName);
    box->installEventFilter(this);
}

void BoxOverlay::followBox()
{
    setGeometry(placeFor(m_box));
    raise();
    show();
}

bool BoxOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_box && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        followBox();
    // Returning false lets the box handle its own move and resize as usual.
    return false;
}
