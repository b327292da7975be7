#include "TfrmMain.h"
#include "core/Document.h"
#include "ui_TfrmMain.h"

#include "EditBoxText.h"
#include "platform/PathParts.h"
#include "platform/PictureSize.h"
#include "ui/FileDialog.h"
#include "ui/MessageBox.h"

#include <QLineEdit>

namespace {

// The tag stored in the header for a picture. A double quote in the file name
// would end the SRC value early, so it is written as an entity; "%", "#" and
// "?" would be read as an escape, a fragment or a query, so they are
// percent-encoded ("%" first, so the others' escapes stay as they are).
QString imageTag(const QString &path, QSize size)
{
    QString name = PathParts::fileName(path);
    name.replace(QLatin1Char('%'), QLatin1String("%25"));
    name.replace(QLatin1Char('#'), QLatin1String("%23"));
    name.replace(QLatin1Char('?'), QLatin1String("%3F"));
    name.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return QStringLiteral("<IMG SRC=\"") + name + QStringLiteral("\" WIDTH=\"") + QString::number(size.width())
        + QStringLiteral("\" HEIGHT=\"") + QString::number(size.height()) + QStringLiteral("\">");
}

}

void TfrmMain::mnuToolsColorChampionNameRedClick()
{
    QLineEdit *box = activeEditBox();
    if (!box)
        return;
    if (!box->hasSelectedText()) {
        MessageBox::error(this, QStringLiteral("Please select a champion name from one of the textboxes and try again."),
                          QStringLiteral("Error: No champion name selected!"));
        return;
    }
    EditBoxText::replaceSelection(box, QStringLiteral("<CHAMP>") + box->selectedText() + QStringLiteral("</CHAMP>"));
}

void TfrmMain::mnuToolsInsertImageClick()
{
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
        MessageBox::error(this, picture.error, m_document.applicationTitle());
        return;
    }
    QLineEdit *box = activeEditBox();
    if (!box)
        return;
    EditBoxText::askOverSelection(this, box, QStringLiteral("Add Image over the current text selection?"),
                                  QStringLiteral("Warning: Add Header Image over text selection?"));
    EditBoxText::replaceSelection(box, imageTag(path, picture.size));
}
