#pragma once
#include "core/PedigreeRecord.h"

class TfrmMain;

// The pedigree as the entry window holds it: each slot is the box of that
// name (writing runs the change rule), the count is the Generations menu.
class WindowPedigree : public PedigreeRecord
{
public:
    explicit WindowPedigree(TfrmMain &window) : m_window(window) {}
    QString slot(const QString &name) const override;
    void setSlot(const QString &name, const QString &text) override;
    int generations() const override;
    // Switches by clicking the Generations item, as the user's choice does.
    void setGenerations(int count) override;

private:
    TfrmMain &m_window;
};
