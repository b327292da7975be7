#pragma once
#include "core/PedigreeRecord.h"

#include <QObject>

// The pedigree being edited: the 63 texts by SlotId and the generation count,
// with a signal for every change. Window-free; the Document owns it, the
// entry window's boxes mirror it and the commands read and write it.
class Pedigree : public QObject, public PedigreeRecord
{
    Q_OBJECT
public:
    explicit Pedigree(QObject *parent = nullptr);

    QString text(const SlotId &slot) const override { return m_texts.text(slot); }
    // Sends textChanged when the text differs from the slot's.
    void setText(const SlotId &slot, const QString &text) override;

    // Always 3, 4 or 5: any other count is taken as five.
    int generations() const override { return m_texts.generations(); }
    // A count chosen (by the user or a file), whether or not it differs:
    // sends generationsSet, and generationsChanged when it differs.
    void setGenerations(int count) override;

    // Empties every slot.
    void clear();
    // The texts and count as they stand, for another thread.
    MemoryPedigree snapshot() const { return m_texts; }

signals:
    void textChanged(const SlotId &slot, const QString &text);
    void generationsSet(int count);
    void generationsChanged(int count);

private:
    MemoryPedigree m_texts;
};
