#pragma once
#include <QWidget>

class QLineEdit;

// A strong frame drawn just outside one box, over its neighbours' gap: it
// picks a dog's boxes out without touching the box (its palette, focus and
// selection stay as they are) and lets every mouse event through.
class BoxFrame : public QWidget
{
public:
    explicit BoxFrame(QLineEdit *box);

    QLineEdit *box() const { return m_box; }
    static constexpr int kWidth = 3;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void followBox();

    QLineEdit *m_box;
};
