#pragma once
#include "core/PedigreeRecord.h"

#include <QColor>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

// What the command folders may ask of the window that shows the Document,
// in place of the window class. The pedigree itself is the Document's; this
// is only what a window adds. NoWindow stands in where there is none.

// A box marked by a tool: its background and a line added to its tooltip.
struct SlotHighlight {
    QColor background;
    QString note;
};
using SlotHighlights = QHash<QString, SlotHighlight>;  // by slot name

class EditorInterface
{
public:
    virtual ~EditorInterface() = default;

    // Gives the focus to the header, caret after its last character.
    virtual void focusHeader() = 0;
    // Asks the editor to close, with the question about unsaved changes.
    virtual void closeEditor() = 0;

    // The shortcut keys of the named menu items act from `window` too (a
    // window kept open beside the editor); its other keys stay its own.
    virtual void shareMenuKeys(QWidget *window, const QStringList &objectNames) = 0;

    // Marks the named boxes; every other box looks as designed (an empty
    // set clears all marks).
    virtual void setSlotHighlights(const SlotHighlights &highlights) = 0;
    // Frames the named boxes strongly (one dog picked out), without moving
    // the focus or selecting text; every other box loses its frame (an empty
    // list clears all). When none of them is on the side shown, the other
    // side is shown as its tab would show it.
    virtual void setSlotFrames(const QStringList &slotNames) = 0;

    // The parent for message boxes and dialogs (nullptr: none).
    virtual QWidget *dialogParent() = 0;

    // The box that has the focus, else the one that had it last; none
    // before any box had it.
    virtual std::optional<SlotId> activeSlot() const = 0;
};

// No window: the commands run on the Document alone (tests, tools).
class NoWindow final : public EditorInterface
{
public:
    void focusHeader() override {}
    void closeEditor() override {}
    void shareMenuKeys(QWidget *, const QStringList &) override {}
    void setSlotHighlights(const SlotHighlights &) override {}
    void setSlotFrames(const QStringList &) override {}
    QWidget *dialogParent() override { return nullptr; }
    std::optional<SlotId> activeSlot() const override { return std::nullopt; }
};
