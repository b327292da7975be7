#pragma once
#include <QWidget>

class QLineEdit;

// A drawing laid over or around one box that follows it as it moves and
// resizes, without touching the box (its palette, focus and selection stay as
// they are) and letting every mouse event through. Subclasses say where it
// stands and paint it.
class BoxOverlay : public QWidget
{
public:
    QLineEdit *box() const { return m_box; }

protected:
    // parent: the box's parent (to draw around it) or the box (to draw on it).
    BoxOverlay(QLineEdit *box, QWidget *parent, const QString &nameSuffix, const QString &accessibleName);
    // Where it stands, in its parent's coordinates.
    virtual QRect placeFor(const QLineEdit *box) const = 0;
    // Places it; subclasses call this once constructed.
    void followBox();
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_box;
};
