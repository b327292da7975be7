/*
 * Reads and writes the pedigree through the entry window's controls: each slot is the line edit
 * the window returns for that name, and the generation count is set by triggering the matching
 * menu item.
 */
#include "WindowPedigree.h"

#include "TfrmMain.h"
#include "BoxTextValidator.h"

#include <QLineEdit>

QString WindowPedigree::slot(const QString &name) const
{
    const QLineEdit *box = m_window.slotBox(name);
    // A name with no box reads as an empty string.
    return box ? box->text() : QString();
}

void WindowPedigree::setSlot(const QString &name, const QString &text)
{
    if (QLineEdit *box = m_window.slotBox(name)) {
        BoxTextValidator::setTextAsRead(box, text);  // kept as the file holds it
        box->setCursorPosition(0);  // a long name shows its beginning
    }
}

int WindowPedigree::generations() const
{
    return m_window.generationCount();
}

void WindowPedigree::setGenerations(int count)
{
    // Any count other than 3 or 4 selects five generations.
    m_window.triggerMenuItem(count == 3   ? QStringLiteral("mnuGenerationsThree")
                             : count == 4 ? QStringLiteral("mnuGenerationsFour")
                                          : QStringLiteral("mnuGenerationsFive"));
}
