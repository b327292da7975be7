/*
 * Keeps the pedigree's box texts and the facts attached to the dogs in its boxes, and signals
 * every real change to either. Each box's facts are stored in m_attached with the dog key the box
 * had when they were set. When a box comes to name another dog, settle moves its facts into
 * m_detached and gives the box facts already held under its new key. m_differing holds per-box
 * facts that setFacts clears field by field. save and restore copy this whole state.
 */
#include "Pedigree.h"

Pedigree::Pedigree(QObject *parent) : QObject(parent) {}

void Pedigree::setText(const SlotId &slot, const QString &text)
{
    // A negative position is no box. Equal text returns early, so textChanged fires only on a real
    // change.
    if (slot.position() < 0 || m_texts.text(slot) == text)
        return;
    m_texts.setText(slot, text);
    emit textChanged(slot, text);
}

void Pedigree::setGenerations(int count)
{
    // generationsSet is emitted on every call, generationsChanged only when the count in force
    // differs.
    const int inForce = Slots::generationsInForce(count);
    const bool changed = inForce != m_texts.generations();
    m_texts.setGenerations(inForce);
    emit generationsSet(inForce);
    if (changed)
        emit generationsChanged(inForce);
}

void Pedigree::clear()
{
    for (const SlotId &slot : SlotId::all())
        setText(slot, QString());
    // Clearing the texts emits textChanged per box. detailsChanged follows only if own facts or
    // attached facts existed; clearing the other lists alone emits nothing.
    const bool hadDetails = !m_own.isEmpty() || !m_attached.isEmpty();
    m_own = OwnDogFacts();
    m_attached.clear();
    m_detached.clear();
    m_differing.clear();
    m_detailChecks.clear();
    if (hadDetails)
        emit detailsChanged();
}

// --- details ----------------------------------------------------------------

QString Pedigree::keyOf(const QString &slotName) const
{
    return DogDetails::nameKey(slot(slotName));
}

void Pedigree::setOwnDog(const OwnDogFacts &own)
{
    // Comparing normalised facts keeps an equivalent value from emitting.
    const OwnDogFacts normalised = own.normalised();
    if (normalised == m_own)
        return;
    m_own = normalised;
    emit detailsChanged();
}

DogFacts Pedigree::facts(const SlotId &slot) const
{
    return m_attached.value(slot.name()).facts;
}

QList<QPair<QString, QString>> Pedigree::ancestorBoxes() const
{
    QList<QPair<QString, QString>> boxes;
    for (const SlotId &slot : SlotId::all())
        if (!slot.isHeader())
            boxes.append({slot.name(), m_texts.text(slot)});
    return boxes;
}

QStringList Pedigree::boxesOfDog(const QString &slotName) const
{
    QHash<QString, DogFacts> facts;
    for (auto it = m_attached.cbegin(); it != m_attached.cend(); ++it)
        facts.insert(it.key(), it.value().facts);
    // Boxes are grouped into dogs from the current texts and attached facts. A box in no group is
    // returned alone.
    for (const DogDetails::Dog &dog : DogDetails::dogsOf(ancestorBoxes(), facts))
        if (dog.boxes.contains(slotName))
            return dog.boxes;
    return {slotName};
}

void Pedigree::setFacts(const SlotId &slot, const DogFacts &facts, const QStringList &settled)
{
    if (slot.isHeader() || slot.position() < 0)
        return;
    const DogFacts normalised = facts.normalised();
    const DogFacts before = m_attached.value(slot.name()).facts;
    const QStringList boxes = boxesOfDog(slot.name());
    bool changed = false;
    for (const auto &[key, field] : DogDetails::factFields()) {
        // A field is handled when it changed or the caller listed its key as settled. Its
        // differing value is then cleared in every box of the dog, and a box's entry is dropped
        // once nothing differs.
        if (before.*field == normalised.*field && !settled.contains(key))
            continue;
        for (const QString &box : boxes) {
            const auto it = m_differing.find(box);
            if (it == m_differing.end() || (it.value().*field).isEmpty())
                continue;
            (it.value().*field).clear();
            if (it.value().isEmpty())
                m_differing.erase(it);
            changed = true;
        }
    }
    // Every box of the dog gets the same normalised facts, stored with that box's current key and
    // text; empty facts remove the attachment.
    for (const QString &box : boxes) {
        if (m_attached.value(box).facts == normalised)
            continue;
        if (normalised.isEmpty())
            m_attached.remove(box);
        else
            m_attached.insert(box, {keyOf(box), normalised, this->slot(box)});
        changed = true;
    }
    if (changed)
        emit detailsChanged();
}

QList<QPair<QString, DogFacts>> Pedigree::differingFacts(const SlotId &slot) const
{
    QList<QPair<QString, DogFacts>> found;
    if (slot.isHeader() || slot.position() < 0 || m_differing.isEmpty())
        return found;
    for (const QString &box : boxesOfDog(slot.name()))
        if (m_differing.contains(box))
            found.append({box, m_differing.value(box)});
    return found;
}

PedigreeDetails Pedigree::details() const
{
    PedigreeDetails details;
    details.own = m_own;
    // A box still being edited may hold another dog than its facts are for:
    // those facts are not that dog's, so nothing (a save, the certificate)
    // gets them under its name.
    for (auto it = m_attached.cbegin(); it != m_attached.cend(); ++it)
        if (it.value().key == keyOf(it.key()))
            details.bySlot.insert(it.key(), it.value().facts);
    details.differing = m_differing;
    return details;
}

void Pedigree::setDetails(const PedigreeDetails &details)
{
    m_own = details.own.normalised();
    m_attached.clear();
    m_detached.clear();
    m_differing.clear();
    // Entries for unparseable box names and empty entries are dropped.
    for (auto it = details.differing.cbegin(); it != details.differing.cend(); ++it)
        if (SlotId::parse(it.key()) && !it.value().isEmpty())
            m_differing.insert(it.key(), it.value());
    QHash<QString, DogFacts> given;
    for (auto it = details.bySlot.cbegin(); it != details.bySlot.cend(); ++it)
        if (SlotId::parse(it.key()))
            given.insert(it.key(), it.value().normalised());
    // Facts given for one box of a dog stand in all its boxes.
    for (const DogDetails::Dog &dog : DogDetails::dogsOf(ancestorBoxes(), given))
        if (!dog.facts.isEmpty())
            for (const QString &slot : dog.boxes)
                m_attached.insert(slot, {keyOf(slot), dog.facts, this->slot(slot)});
    emit detailsChanged();
}

bool Pedigree::factsHeldElsewhere(const Attached &dog) const
{
    // A match needs both the same key and the same facts.
    for (const Attached &held : m_attached)
        if (held.key == dog.key && held.facts == dog.facts)
            return true;
    return false;
}

void Pedigree::settle(const SlotId &slot)
{
    if (slot.isHeader() || slot.position() < 0)
        return;
    const QString name = slot.name();
    const QString key = keyOf(name);
    const auto held = m_attached.constFind(name);
    // Facts stay while the box's key is unchanged.
    if (held != m_attached.cend() && held->key == key)
        return;
    bool changed = false;
    if (held != m_attached.cend()) {
        // Leaving facts are put aside unless an identical copy is attached elsewhere, so a name
        // typed back later finds them.
        const Attached left = m_attached.take(name);
        if (!factsHeldElsewhere(left))
            m_detached.append(left);
        changed = true;
    }
    if (!key.isEmpty()) {
        // The dog's facts: from the first of its other boxes, else from
        // those put aside.
        std::optional<Attached> found;
        // The first box in SlotId::all order with the key wins. Otherwise a put-aside entry is
        // taken out, so it is used once. Example: renaming A to B detaches A's facts; renaming
        // back to A restores them.
        for (const SlotId &other : SlotId::all()) {
            const auto it = m_attached.constFind(other.name());
            if (it != m_attached.cend() && it->key == key) {
                found = *it;
                break;
            }
        }
        for (qsizetype i = 0; !found && i < m_detached.size(); ++i)
            if (m_detached.at(i).key == key)
                found = m_detached.takeAt(i);
        if (found) {
            m_attached.insert(name, *found);
            changed = true;
        }
    }
    if (changed)
        emit detailsChanged();
}

// --- taking a change back whole ----------------------------------------------

Pedigree::Saved Pedigree::save() const
{
    Saved saved;
    saved.texts = m_texts;
    saved.own = m_own;
    saved.attached = m_attached;
    saved.detached = m_detached;
    saved.differing = m_differing;
    saved.detailChecks = m_detailChecks;
    return saved;
}

void Pedigree::restore(const Saved &saved)
{
    // Texts go through setText, so only changed boxes signal; detailsChanged is always emitted.
    for (const SlotId &slot : SlotId::all())
        setText(slot, saved.texts.text(slot));
    m_own = saved.own;
    m_attached = saved.attached;
    m_detached = saved.detached;
    m_differing = saved.differing;
    m_detailChecks = saved.detailChecks;
    emit detailsChanged();
}

bool Pedigree::renamedWithFacts(const SlotId &slot) const
{
    if (slot.isHeader() || slot.position() < 0)
        return false;
    const QString name = slot.name();
    const QString key = keyOf(name);
    const auto held = m_attached.constFind(name);
    // True only when the box holds non-empty facts under another key and its new key is non-empty.
    if (key.isEmpty() || held == m_attached.cend() || held->key == key || held->facts.isEmpty())
        return false;
    // The new key must also belong to no other box and to nothing put aside, meaning a name no
    // known dog has.
    for (const SlotId &other : SlotId::all())
        if (other.name() != name && !other.isHeader() && keyOf(other.name()) == key)
            return false;
    for (const Attached &aside : m_detached)
        if (aside.key == key)
            return false;
    return true;
}

void Pedigree::keepFactsForNewName(const SlotId &slot)
{
    if (!renamedWithFacts(slot))
        return;
    Attached &held = m_attached[slot.name()];
    // Rekeying keeps the facts with the box, so a later settle sees a matching key and does not
    // detach them. The stored name follows the new text.
    held.key = keyOf(slot.name());
    held.name = text(slot);
    emit detailsChanged();
}
