#pragma once
#include <QValidator>

class QLineEdit;

// Keeps a box to one line: typed or pasted text loses its line breaks and
// tabs (each becomes a blank) and other control characters, as
// AnsiText::toBoxText says; letters of every script stay. Only the part that
// changed is looked at, so text read from a file (set with setTextAsRead)
// stays exactly as it stands while the rest of the box is edited.
class BoxTextValidator : public QValidator
{
public:
    // One validator per box: it follows the box's text.
    explicit BoxTextValidator(QLineEdit *box);
    State validate(QString &input, int &pos) const override;

    // Puts text in the box untouched by the rule.
    static void setTextAsRead(QLineEdit *box, const QString &text);

private:
    QString m_known;  // the box's text before the change being validated
};
