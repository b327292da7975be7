/*
 * Carries out two markup tools on the box that has focus. The champion tool wraps the selected
 * text in champion markup. The picture tool works only in the header box: it asks for a JPEG file,
 * measures it and puts an image tag with the file's name and size over the selection. When a
 * tool's condition is not met, it shows an error box instead of changing anything.
 */
#include "MainWindow.h"
#include "core/Document.h"
#include "core/Markup.h"
#include "ui_MainWindow.h"

#include "EditBoxText.h"
#include "platform/PathParts.h"
#include "platform/PictureSize.h"
#include "ui/FileDialog.h"
#include "ui/MessageBox.h"

#include <QLineEdit>

void MainWindow::markChampion()
{
    QLineEdit *box = activeEditBox();
    if (!box)
        return;
    // An empty selection is refused with a message, so the champion mark never wraps an empty
    // string.
    if (!box->hasSelectedText()) {
        MessageBox::error(this, QStringLiteral("Please select a champion name from one of the textboxes and try again."),
                          QStringLiteral("Error: No champion name selected!"));
        return;
    }
    EditBoxText::replaceSelection(box, Markup::champion(box->selectedText()));
}

void MainWindow::insertPicture()
{
    // This is checked before the file dialog opens, so the breeder is never asked for a picture
    // the box could not take.
    if (focusWidget() != m_ui->txtHeader) {
        MessageBox::error(this, QStringLiteral("Images can only be in the header."),
                          QStringLiteral("Error: Header Images Only!"));
        return;
    }
    const QString path = FileDialog::getOpenFileName(
        this, QStringLiteral("Choosing an Image - Brindlewick"),
        QStringLiteral("All Supported Types (*.jpg;*.jpeg)|*.jpg;*.jpeg"), QStringLiteral(".jpg"), QString(), m_document.folder(), true);
    if (path.isEmpty())
        return;
    const PictureSize::Measure picture = PictureSize::measure(path);
    if (!picture.ok()) {
        // Reported like any other failed command: the program's error box.
        MessageBox::error(this, picture.result.message(), m_document.applicationTitle());
        return;
    }
    QLineEdit *box = activeEditBox();
    if (!box)
        return;
    // The question comes only after the picture has been measured, so a file that cannot be
    // measured never raises it.
    EditBoxText::askOverSelection(this, box, QStringLiteral("Add Image over the current text selection?"),
                                  QStringLiteral("Warning: Add Header Image over text selection?"));
    // Only the file's name goes into the tag, not its folder, together with the measured size.
    EditBoxText::replaceSelection(box, Markup::imageTag(PathParts::fileName(path), picture.size));
}
