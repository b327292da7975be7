#pragma once
#include <QHash>
#include <QMainWindow>
#include <functional>
#include <memory>

#include "core/EditorInterface.h"
#include "core/PedigreeRecord.h"
#include "ui/MenuItems.h"

class DetailsMark;
class HintLine;
class Library;
class NameCompletion;
class RecentList;
class Document;
class QAction;
class QFocusEvent;
class QScreen;
class QLabel;
class QLineEdit;
namespace Ui { class MainWindow; }

// The entry window: the 63 boxes of the pedigree, the generation modes, the
// Edit menu and the markup tools. Its boxes and Generations items mirror the
// Document's Pedigree (typing writes the Pedigree, the Pedigree's changes show
// in the boxes); it shows the Document's title and status, and implements
// the editor interface for the command folders. Every menu item is bound
// once, from the program's table, through bindMenuItem.
class MainWindow : public QMainWindow, public EditorInterface
{
    Q_OBJECT
public:
    explicit MainWindow(Document &document, QWidget *parent = nullptr);
    ~MainWindow() override;

    // --- the editor interface ---------------------------------------------
    void focusHeader() override;
    void closeEditor() override { close(); }
    void shareMenuKeys(QWidget *window, const QStringList &objectNames) override;
    void setSlotHighlights(const SlotHighlights &highlights) override;
    void setSlotFrames(const QStringList &slotNames) override;
    QWidget *dialogParent() override { return this; }
    std::optional<SlotId> activeSlot() const override;

    // --- menu items -----------------------------------------------------------
    // Makes the binding's handler the item's click, and its shortcut key (if
    // any) the menu's. A name the form lacks, or one bound twice, stops the
    // program: the table and the form must agree.
    void bindMenuItem(const MenuItems::Binding &binding);
    // The objectNames bound so far, in binding order.
    const QStringList &boundMenuItems() const { return m_bound; }
    // The items the window answers itself: the Edit menu, the generation
    // modes and the markup tools.
    QList<MenuItems::Binding> ownMenuBindings();
    // Check marks belong to the handlers: an item's own click does not flip it.
    void setMenuItemChecked(const QString &objectName, bool checked);

    // Runs once, as the window is first shown (the start-up sequence).
    void setFirstShowHandler(std::function<void()> handler) { m_firstShow = std::move(handler); }
    // Asked when the window is to close; false keeps it open.
    void setCloseQuery(std::function<bool()> query) { m_closeQuery = std::move(query); }

    // The library whose names the boxes offer as the breeder types.
    void setNameSource(Library *library);
    // The recent list the Recent Pedigrees submenu shows.
    void setRecentList(RecentList *list);

    // Opens a pedigree file dropped on the window (the Open command's way).
    void setOpenDroppedHandler(std::function<void(const QString &)> handler) { m_openDropped = std::move(handler); }
    // Fits the window to the screen holding the pointer and centres it there.
    void placeOnPointerScreen();
    void placeOnScreen(QScreen *screen);
    // The designed size, or the available area where that is smaller (the
    // content then scrolls).
    void fitToScreen(const QRect &available);

    // A slot's box; nullptr for an unknown name. Asking for a box of the Dam
    // side builds that side if it is not built yet.
    QLineEdit *slotBox(const QString &name);
    QLineEdit *boxFor(const SlotId &slot);
    // The generation count of the ticked Generations item (3, 4, 5; 0 if none).
    int generationCount() const;
    // The user's choice of a generation mode; any count but 3, 4 or 5 is
    // reported and changes nothing.
    void chooseGenerations(int count);
    // Shows the long part of a hint ("short|long") in status panel 1. A
    // hint put there by a command (a save, an export) is also read out by
    // screen readers; the hint of the item under the mouse is not.
    void announceHint(const QString &hint);

private:
    // --- handlers ---------------------------------------------------------
    void refreshOnActivation();
    void sideTabChanged(int index);
    // The Pedigree's side of the binding.
    void showSlotText(const SlotId &slot, const QString &text);
    void showGenerations(int count);
    void showNewPedigree();
    // Tooltips and corner marks of the boxes whose dog has details.
    void showDetails();

    // The Dam side is built when it is first shown, a box of it is asked
    // for, or assistive tools are active (they list the hidden boxes too).
    void buildSide(SlotId::Side side);
    void buildDamSide();
    void bindBox(QLineEdit *box, const SlotId &slot);
    // A built box, without building its side; nullptr where it is not built.
    QLineEdit *builtBox(const SlotId &slot) const { return m_boxes.value(slot.position()); }
    // A box's share of the generation mode, the highlights and the details marks.
    void enableForGenerations(QLineEdit *box, const SlotId &slot, int count);
    void showHighlight(QLineEdit *box);
    void showDetailsOf(QLineEdit *box, const SlotId &slot);

    void refreshEditItems();
    // Undo follows whether the document can take a command's change back.
    void refreshUndoItem();
    void undo();
    void cut();
    void copy();
    void paste();
    void deleteSelection();
    void selectAll();
    void switchSides();

    void markChampion();
    void insertPicture();
    void editDogDetails();

    // The focus widget when it is a line edit, else nullptr.
    QLineEdit *activeEditBox() const;
    // The Edit-menu refresh that a change of a box's text runs.
    void refreshEditItemsOnChange();

    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    QSize designedSize() const;
    void setUpComforts();
    void showRecentItems();
    void fileMenuAboutToShow();
    void keepFittingScreen();
    bool fileDragEvent(QEvent *event);
    void showBeginningOnLeave(QLineEdit *box, const QFocusEvent *event);
    // The box's editing is over: its facts follow the dog it now holds, or
    // (the breeder agreeing) the corrected name of the dog they were for.
    void settleBox(QLineEdit *box, const SlotId &slot, Qt::FocusReason reason);
    void nameSeparators();
    void applyMenuImages();
    void setSideShown(int tab);
    QAction *menuItem(const QString &objectName) const;
    void showModifiedState(bool modified);
    void showHint(const QString &hint);
    void nameForAssistiveTools();
    void nameSideForAssistiveTools(QWidget *group);
    void refreshBoxToolTip(QLineEdit *box);

    std::unique_ptr<Ui::MainWindow> m_ui;
    Document &m_document;
    QList<QLineEdit *> m_boxes;  // by record position; nullptr on a side not built yet
    QStringList m_bound;
    QLabel *m_panel0 = nullptr;
    HintLine *m_panel1 = nullptr;
    MenuItems::ShortcutDispatch *m_shortcuts = nullptr;
    std::function<void()> m_firstShow;
    std::function<bool()> m_closeQuery;
    std::function<void(const QString &)> m_openDropped;
    bool m_shown = false;
    bool m_leftProgram = false;
    QObject *m_enteredBox = nullptr;  // the box last entered
    bool m_askingFacts = false;       // the question about a corrected name is open
    SlotHighlights m_highlights;             // by slot name, for boxes built later too
    QHash<QLineEdit *, QString> m_boxNotes;  // highlighted boxes and their tooltip line
    QList<QWidget *> m_frames;               // frames around the boxes of one dog
    QHash<QLineEdit *, DetailsMark *> m_detailsMarks;  // on the boxes whose dog has details
    NameCompletion *m_names = nullptr;
    RecentList *m_recent = nullptr;
    class AssistiveToolsWatch;
    std::unique_ptr<AssistiveToolsWatch> m_assistiveTools;  // until the Dam side is built
};
