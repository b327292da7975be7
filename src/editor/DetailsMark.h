#pragma once
#include "BoxOverlay.h"

// A small mark in the right corner of a box whose dog has details.
class DetailsMark : public BoxOverlay
{
public:
    explicit DetailsMark(QLineEdit *box);

    static constexpr int kSize = 7;

protected:
    QRect placeFor(const QLineEdit *box) const override;
    void paintEvent(QPaintEvent *event) override;
};
