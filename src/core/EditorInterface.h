#pragma once
#include <QColor>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class Document;
class PedigreeRecord;
class QWidget;

// What the command folders may ask of the editor, in place of the window
// class. The entry window implements it; MemoryEditor is a window-free one.
// Menu items are named by their objectName ("mnuFileSave").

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

    virtual PedigreeRecord &record() = 0;
    virtual Document &document() = 0;

    // Empties every slot; the document becomes unmodified.
    virtual void clearPedigree() = 0;
    // Clears, takes the next untitled name and shows the sire side, all
    // under the loading guard.
    virtual void newPedigree() = 0;
    // Gives the focus to the header, caret after its last character.
    virtual void focusHeader() = 0;
    // Asks the editor to close, with the question about unsaved changes.
    virtual void closeEditor() = 0;

    // Runs the item's handler the way a click does (nothing for a disabled item).
    virtual void triggerMenuItem(const QString &objectName) = 0;
    virtual bool isMenuItemChecked(const QString &objectName) const = 0;
    virtual bool isMenuItemEnabled(const QString &objectName) const = 0;
    // Check marks belong to the handlers: an item's own click does not flip it.
    virtual void setMenuItemChecked(const QString &objectName, bool checked) = 0;
    // Makes handler the item's click, and its shortcut key (if any) the menu's.
    virtual void bindMenuItem(const QString &objectName, std::function<void()> handler) = 0;
    // The shortcut keys of the named items act from `window` too (a window
    // kept open beside the editor); its other keys stay its own.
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
};
