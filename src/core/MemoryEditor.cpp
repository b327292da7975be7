/*
 * Gives the window-free editor its change rule and its menu items. Box edits mark the Document
 * modified unless it is loading, and they note content changes. Menu items live in a hash, created
 * on first write with enabled set and no handler.
 */
#include "MemoryEditor.h"

void MemoryEditor::EditedPedigree::setSlot(const QString &name, const QString &text)
{
    // Comparing first means writing the same text neither marks the document modified nor notes a
    // change. The loading guard suppresses only the modified flag.
    const bool changed = slot(name) != text;
    MemoryPedigree::setSlot(name, text);
    if (changed && !m_document.loadingGuard())
        m_document.setModified(true);
    if (changed)
        m_document.noteContentChanged();
}

void MemoryEditor::EditedPedigree::setGenerations(int count)
{
    const bool changed = count != generations();
    MemoryPedigree::setGenerations(count);
    if (changed)
        m_document.noteContentChanged();
}

void MemoryEditor::clearPedigree()
{
    for (const QString &name : Slots::recordOrder())
        m_record.setSlot(name, QString());
    // Each box was cleared through EditedPedigree, so content changes were noted. Modified is
    // reset afterwards.
    m_document.setModified(false);
}

void MemoryEditor::newPedigree()
{
    m_document.setLoadingGuard(true);
    clearPedigree();
    m_document.takeNextUntitledName();
    m_document.setLoadingGuard(false);
}

void MemoryEditor::triggerMenuItem(const QString &objectName)
{
    // operator[] creates an unknown item, enabled, so triggering it still counts. The getters use
    // value() and never add items.
    Item &item = m_items[objectName];
    if (!item.enabled)
        return;
    ++item.triggers;
    if (item.handler)
        item.handler();
}

bool MemoryEditor::isMenuItemChecked(const QString &objectName) const
{
    return m_items.value(objectName).checked;
}

bool MemoryEditor::isMenuItemEnabled(const QString &objectName) const
{
    return m_items.value(objectName).enabled;
}

void MemoryEditor::setMenuItemChecked(const QString &objectName, bool checked)
{
    m_items[objectName].checked = checked;
}

void MemoryEditor::setMenuItemEnabled(const QString &objectName, bool enabled)
{
    m_items[objectName].enabled = enabled;
}

void MemoryEditor::bindMenuItem(const QString &objectName, std::function<void()> handler)
{
    m_items[objectName].handler = std::move(handler);
}
