// Tools > Dog Details: the facts of the active box's dog, or of the
// pedigree's own dog from the header.
#include "MainWindow.h"
#include "core/Document.h"
#include "core/Markup.h"
#include "details/DogDetailsDialog.h"

#include <QLineEdit>

void MainWindow::editDogDetails()
{
    QLineEdit *box = activeEditBox();
    if (!box)
        return;
    const std::optional<SlotId> slot = SlotId::parse(box->objectName());
    if (!slot)
        return;
    Pedigree &pedigree = m_document.pedigree();
    // The box's editing is over: the dialog is for the dog it holds now.
    pedigree.settle(*slot);
    if (slot->isHeader()) {
        DogDetailsDialog dialog(pedigree.ownDog(), DogDetails::ownDogName(OwnDogFacts(), box->text()), this);
        if (dialog.exec() == QDialog::Accepted && dialog.changed())
            pedigree.setOwnDog(dialog.ownDogFacts());
    } else {
        DogDetailsDialog dialog(Markup::withoutTags(box->text()), pedigree.facts(*slot), pedigree.differingFacts(*slot), this);
        if (dialog.exec() == QDialog::Accepted && dialog.changed())
            pedigree.setFacts(*slot, dialog.facts(), dialog.settled());
    }
}
