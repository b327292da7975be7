#include "Pedigree.h"

Pedigree::Pedigree(QObject *parent) : QObject(parent) {}

void Pedigree::setText(const SlotId &slot, const QString &text)
{
    if (slot.position() < 0 || m_texts.text(slot) == text)
        return;
    m_texts.setText(slot, text);
    emit textChanged(slot, text);
}

void Pedigree::setGenerations(int count)
{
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
}
