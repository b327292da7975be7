#pragma once
#include <QFrame>

// A cream rounded rectangle with a thin black outline: the column stems and
// heading plates of the entry window. Painted directly, which is much
// cheaper at start-up than a style sheet on every shape.
class RoundedShape : public QFrame
{
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent *event) override;
};
