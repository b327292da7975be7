#pragma once
#include <QLabel>
#include <QString>

class QFontMetrics;

// The status line's hint panel: a text too long for the panel loses words
// from its middle ("Library: the folder … is missing"), never a part of a
// word, and the whole text is its tooltip.
class HintLine : public QLabel
{
    Q_OBJECT
public:
    explicit HintLine(QWidget *parent = nullptr);

    void setHint(const QString &text);
    // The whole text, as given.
    const QString &hint() const { return m_hint; }

    // The text cut in the middle between whole words so that it fits the
    // width, with "…" where words went; cut within a word only when a word
    // at each end does not fit.
    static QString elidedAtWords(const QString &text, const QFontMetrics &metrics, int width);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showFitting();

    QString m_hint;
};
