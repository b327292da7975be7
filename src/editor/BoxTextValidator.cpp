#include "BoxTextValidator.h"

#include "platform/AnsiText.h"

QValidator::State BoxTextValidator::validate(QString &input, int &pos) const
{
    const QString fixed = AnsiText::toBoxText(input);
    if (fixed != input) {
        pos = AnsiText::toBoxText(input.left(pos)).size();
        input = fixed;
    }
    return Acceptable;
}
