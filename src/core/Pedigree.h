#pragma once
#include "core/DogDetails.h"
#include "core/PedigreeRecord.h"

#include <QObject>

// The pedigree being edited: the 63 texts by SlotId, the generation count and
// the details of its dogs, with a signal for every change. Window-free; the Document owns it, the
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

    // Empties every slot and forgets every detail.
    void clear();
    // The texts and count as they stand, for another thread.
    MemoryPedigree snapshot() const { return m_texts; }

    // --- details -------------------------------------------------------------
    // Details belong to a dog, not to a box: every box of one dog (see
    // DogDetails::oneDog) carries the same facts. A box keeps its dog's facts
    // while its text is being edited; settle() decides, when the editing ends,
    // whether it still holds that dog.
    const OwnDogFacts &ownDog() const { return m_own; }
    void setOwnDog(const OwnDogFacts &own);
    DogFacts facts(const SlotId &slot) const;
    // Sets the facts of the slot's dog in each of its boxes. A fact that
    // changes, or whose file key is in `settled`, is settled: the other
    // values the file gave for it in the dog's boxes are dropped.
    void setFacts(const SlotId &slot, const DogFacts &facts, const QStringList &settled = {});
    // The dog's boxes whose file gave other values than the dog's, with those
    // values (see PedigreeDetails::differing), in record order.
    QList<QPair<QString, DogFacts>> differingFacts(const SlotId &slot) const;
    // The details as they stand: a box whose text no longer names the dog
    // its facts are for (it is still being edited) gives none.
    PedigreeDetails details() const;
    // The details as read from a file: they replace the present ones (facts
    // given for one box of a dog stand in all its boxes), and those put aside
    // before are forgotten.
    void setDetails(const PedigreeDetails &details);
    // The editing of a box is over (it lost the focus): facts of another dog
    // than the one it now holds are put aside, and the facts of the dog it
    // holds now (from another of its boxes, or put aside before) come back.
    void settle(const SlotId &slot);
    // The box's name was corrected: it holds facts given for another name,
    // and its new name has no facts of its own (none in another box, none
    // put aside) and stands in no other box. settle() would put the facts
    // aside; keepFactsForNewName() keeps them for the new name instead.
    bool renamedWithFacts(const SlotId &slot) const;
    void keepFactsForNewName(const SlotId &slot);
    // The name the box's facts were given for, as it was written then.
    QString factsGivenFor(const SlotId &slot) const { return m_attached.value(slot.name()).name; }
    // Lines for names to check that reading the details gave.
    const QStringList &detailChecks() const { return m_detailChecks; }
    void setDetailChecks(const QStringList &checks) { m_detailChecks = checks; }

private:
    // A box's facts with the name key of the dog they were given for.
    struct Attached {
        QString key;
        DogFacts facts;
        QString name;  // the box's text when they were given, for questions
    };

public:
    // --- taking a change back whole --------------------------------------------
    // The texts and every detail as they stand (those put aside included),
    // to be put back whole.
    class Saved
    {
        friend class Pedigree;
        MemoryPedigree texts;
        OwnDogFacts own;
        QHash<QString, Attached> attached;
        QList<Attached> detached;
        QHash<QString, DogFacts> differing;
        QStringList detailChecks;
    };
    Saved save() const;
    // Puts back what save() gave, with a signal for each text that changes
    // and one for the details. The generation count is left as it is.
    void restore(const Saved &saved);

signals:
    void detailsChanged();
    void textChanged(const SlotId &slot, const QString &text);
    void generationsSet(int count);
    void generationsChanged(int count);

private:
    QString keyOf(const QString &slotName) const;
    // The 62 ancestor boxes (slot name, text), in record order.
    QList<QPair<QString, QString>> ancestorBoxes() const;
    // The slots of the slot's dog, in record order (the slot alone when it
    // has no name).
    QStringList boxesOfDog(const QString &slotName) const;
    bool factsHeldElsewhere(const Attached &dog) const;

    MemoryPedigree m_texts;
    OwnDogFacts m_own;
    QHash<QString, Attached> m_attached;  // by slot name
    QList<Attached> m_detached;           // kept until the pedigree is cleared
    QHash<QString, DogFacts> m_differing;  // by slot name, as read until settled
    QStringList m_detailChecks;
};
