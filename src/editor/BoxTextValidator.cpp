/*
 * Cleans only the span an edit changed, comparing the new text against m_known, the box's text
 * before the change, which the textChanged connection keeps current.
 */
#include "BoxTextValidator.h"

#include "platform/AnsiText.h"

#include <QLineEdit>

#include <algorithm>

BoxTextValidator::BoxTextValidator(QLineEdit *box) : QValidator(box), m_known(box->text())
{
    connect(box, &QLineEdit::textChanged, this, [this](const QString &text) { m_known = text; });
}

QValidator::State BoxTextValidator::validate(QString &input, int &pos) const
{
    // The changed part: what lies between the text shared with the box's
    // text before the change at the front and at the back.
    const qsizetype shorter = std::min(input.size(), m_known.size());
    qsizetype front = 0;
    while (front < shorter && input.at(front) == m_known.at(front))
        ++front;
    qsizetype back = 0;
    // back stops at shorter - front, so the shared front and back never overlap: old "abc" and new
    // "abXbc" give front 2 and back 1, so the changed span is "Xb".
    while (back < shorter - front && input.at(input.size() - 1 - back) == m_known.at(m_known.size() - 1 - back))
        ++back;
    const qsizetype changedEnd = input.size() - back;
    const QString changed = input.mid(front, changedEnd - front);
    const QString fixed = AnsiText::toBoxText(changed);
    if (fixed != changed) {
        // A caret after the changed span moves by the length difference; a caret inside it lands
        // after the cleaned text of what lay before it in the span.
        if (pos > front)
            pos = pos >= changedEnd ? pos + int(fixed.size() - changed.size())
                                    : int(front + AnsiText::toBoxText(changed.left(pos - front)).size());
        input.replace(front, changed.size(), fixed);
    }
    return Acceptable;
}

void BoxTextValidator::setTextAsRead(QLineEdit *box, const QString &text)
{
    const QValidator *validator = box->validator();
    // The validator is taken off for the set and put back afterwards, so the rule never touches
    // this text.
    box->setValidator(nullptr);
    box->setText(text);
    box->setValidator(validator);
}
