#pragma once
#include <QValidator>

// Keeps a box's text to what a pedigree file can hold: one line of
// Windows-1252 text. Typed or pasted characters outside it are folded to their
// plain letter (or "?", see AnsiText::toCodePage) and
// line breaks become spaces, so what is shown is what is saved.
class BoxTextValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override;
};
