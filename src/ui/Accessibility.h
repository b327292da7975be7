#pragma once
#include <QString>

class QColor;
class QLabel;
class QWidget;

// What assistive tools (screen readers) are told about the program's
// widgets beyond what Qt says by itself.
namespace Accessibility {

// A label that shows a figure or a state: screen readers call it `name` and
// read its text as the value.
void setValueLabel(QLabel *label, const QString &name);
// Whether the label was made a value label.
bool isValueLabel(const QLabel *label);
// A widget that only decorates (a watermark, a plate, a bevel): left out of
// what screen readers announce.
void setDecoration(QWidget *widget);
// Tells screen readers that a value label's text changed, as a live region
// does, so that it is read out without the focus going there.
void announce(QLabel *label);

// The contrast ratio of two colours, 1 (none) to 21 (black on white).
double contrast(const QColor &a, const QColor &b);
// `preferred` where it is readable on `background` (at least 4.5:1), else
// black or white, whichever stands out more.
QColor readableOn(const QColor &background, const QColor &preferred);

}
