#pragma once
#include "core/Document.h"
#include "core/EditorInterface.h"
#include "core/PedigreeRecord.h"

#include <QHash>

// A window-free editor: a pedigree in memory, a Document, and menu items
// that only remember their state and run what is bound to them. Commands run
// on it as they do on the window.
class MemoryEditor : public EditorInterface
{
public:
    PedigreeRecord &record() override { return m_record; }
    Document &document() override { return m_document; }
    void clearPedigree() override;
    void newPedigree() override;
    void focusHeader() override { ++m_headerFocused; }
    void closeEditor() override { ++m_closeRequests; }

    void triggerMenuItem(const QString &objectName) override;
    bool isMenuItemChecked(const QString &objectName) const override;
    bool isMenuItemEnabled(const QString &objectName) const override;
    void setMenuItemChecked(const QString &objectName, bool checked) override;
    void bindMenuItem(const QString &objectName, std::function<void()> handler) override;
    void shareMenuKeys(QWidget *, const QStringList &) override {}  // no windows, no keys
    void setSlotHighlights(const SlotHighlights &highlights) override { m_highlights = highlights; }
    void setSlotFrames(const QStringList &slotNames) override { m_frames = slotNames; }
    QWidget *dialogParent() override { return nullptr; }
    const SlotHighlights &slotHighlights() const { return m_highlights; }
    const QStringList &slotFrames() const { return m_frames; }

    void setMenuItemEnabled(const QString &objectName, bool enabled);
    // How often each thing was asked for.
    int triggerCount(const QString &objectName) const { return m_items.value(objectName).triggers; }
    int headerFocusCount() const { return m_headerFocused; }
    int closeRequests() const { return m_closeRequests; }

private:
    // The record with the window's change rule: a changed text makes the
    // document modified, except under the loading guard.
    class EditedPedigree : public MemoryPedigree
    {
    public:
        explicit EditedPedigree(Document &document) : m_document(document) {}
        void setSlot(const QString &name, const QString &text) override;
        void setGenerations(int count) override;

    private:
        Document &m_document;
    };

    struct Item {
        bool checked = false;
        bool enabled = true;
        int triggers = 0;
        std::function<void()> handler;
    };
    Document m_document;
    EditedPedigree m_record{m_document};
    QHash<QString, Item> m_items;
    SlotHighlights m_highlights;
    QStringList m_frames;
    int m_headerFocused = 0;
    int m_closeRequests = 0;
};
