#pragma once
#include "BoxOverlay.h"

// A strong frame drawn just outside one box, over its neighbours' gap: it
// picks a dog's boxes out.
class BoxFrame : public BoxOverlay
{
public:
    explicit BoxFrame(QLineEdit *box);

    static constexpr int kWidth = 3;

protected:
    QRect placeFor(const QLineEdit *box) const override;
    void paintEvent(QPaintEvent *event) override;
};
