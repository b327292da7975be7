/*
 * Marking a widget stores a kind in a dynamic property, and a factory installed on first use reads
 * that property whenever Qt asks for the widget's accessibility interface. The factory builds a
 * value-label or decoration interface, and returns nothing for unmarked widgets so that Qt's own
 * interfaces serve them. Value labels answer both the value and text interfaces from the label's
 * current text, so announce() only has to post a value-change event. The contrast helpers use sRGB
 * relative luminance and fall back to black or white under 4.5:1.
 */
#include "Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QColor>
#include <QLabel>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace {

// The property carries the kind on the widget itself, so the factory tells marked widgets apart
// without keeping a list of its own.
const char *const kKind = "brindlewickAccessible";
const QString kValue = QStringLiteral("value");
const QString kDecoration = QStringLiteral("decoration");

// A label read as "name: value". The text interface gives screen readers the
// text itself; the value interface lets the AT-SPI bridge pass changes on.
class ValueLabelInterface : public QAccessibleWidget,
                            public QAccessibleValueInterface,
                            public QAccessibleTextInterface
{
public:
    explicit ValueLabelInterface(QWidget *label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        // The value role is the label's text, read afresh on each call; the name and other roles
        // stay Qt's.
        if (t == QAccessible::Value)
            return label()->text();
        return QAccessibleWidget::text(t);
    }
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // The text, read only and without a caret.
    QString text(int startOffset, int endOffset) const override
    {
        // A negative end reads to the end of the text; e.g. on "12.5%", text(1, 3) is mid(1, 2),
        // "2.", and text(1, -1) is "2.5%".
        return label()->text().mid(startOffset, endOffset < 0 ? -1 : endOffset - startOffset);
    }
    int characterCount() const override { return int(label()->text().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    int selectionCount() const override { return 0; }
    void selection(int, int *startOffset, int *endOffset) const override { *startOffset = *endOffset = 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return QString();
    }

    QVariant currentValue() const override { return label()->text(); }
    void setCurrentValue(const QVariant &) override {}  // read only
    QVariant maximumValue() const override { return QVariant(); }
    QVariant minimumValue() const override { return QVariant(); }
    QVariant minimumStepSize() const override { return QVariant(); }

private:
    QLabel *label() const { return static_cast<QLabel *>(widget()); }
};

// Nothing to announce: no name, and not shown to assistive tools.
class DecorationInterface : public QAccessibleWidget
{
public:
    explicit DecorationInterface(QWidget *widget) : QAccessibleWidget(widget, QAccessible::Graphic) {}

    QString text(QAccessible::Text) const override { return QString(); }
    QAccessible::State state() const override
    {
        // Starts from Qt's state so that the widget's other flags stay; invisible and not
        // focusable keep tools from listing it or moving onto it.
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = true;
        state.focusable = false;
        return state;
    }
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
};

QAccessibleInterface *interfaceFor(const QString &, QObject *object)
{
    // The class name argument is not used: only the property decides. Returning nullptr leaves the
    // widget to the other factories and Qt's default.
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    const QString kind = widget->property(kKind).toString();
    if (kind == kValue && qobject_cast<QLabel *>(widget))
        return new ValueLabelInterface(widget);
    if (kind == kDecoration)
        return new DecorationInterface(widget);
    return nullptr;
}

// Installs the factory (the last installed is asked first) and drops an
// interface Qt may already have made for the widget, so that the next
// question gets ours.
void mark(QWidget *widget, const QString &kind)
{
    // A function-local static runs the lambda once, so the factory is installed only once however
    // many widgets are marked.
    static const bool installed = [] {
        QAccessible::installFactory(interfaceFor);
        return true;
    }();
    Q_UNUSED(installed);
    // The property is set before the query, so an interface that this query makes fresh is already
    // ours and survives the check below.
    widget->setProperty(kKind, kind);
    QAccessibleInterface *existing = QAccessible::queryAccessibleInterface(widget);
    const bool ours = kind == kValue ? dynamic_cast<ValueLabelInterface *>(existing) != nullptr
                                     : dynamic_cast<DecorationInterface *>(existing) != nullptr;
    if (existing && !ours)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(existing));
}

// Runs from 0 for black to 1 for white; toRgb() comes first, so colours given as HSV or CMYK are
// read as red, green and blue.
double luminance(const QColor &colour)
{
    auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const QColor rgb = colour.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

}

namespace Accessibility {

void setValueLabel(QLabel *label, const QString &name)
{
    mark(label, kValue);
    label->setAccessibleName(name);
}

bool isValueLabel(const QLabel *label)
{
    return label->property(kKind).toString() == kValue;
}

void setDecoration(QWidget *widget)
{
    mark(widget, kDecoration);
}

void announce(QLabel *label)
{
    QAccessibleValueChangeEvent event(label, label->text());
    QAccessible::updateAccessibility(&event);
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // The brighter colour goes on top, so the order of a and b does not matter; black on white
    // gives (1 + 0.05) / (0 + 0.05) = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor &background, const QColor &preferred)
{
    // E.g. grey #808080 on white has a luminance of about 0.216 against 1, a ratio near 3.95, so
    // black is returned, since its 21 beats white's 1.
    if (contrast(background, preferred) >= 4.5)
        return preferred;
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return contrast(background, black) >= contrast(background, white) ? black : white;
}

}
