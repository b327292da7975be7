#include "PrintCommands.h"

#include "CertificateLayout.h"
#include "CertificatePdf.h"
#include "CertificatePrint.h"
#include "core/Document.h"
#include "core/EditorInterface.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/PathParts.h"

#include <utility>

static const QString kPdfExtension = QStringLiteral(".pdf");

PrintCommands::PrintCommands(EditorInterface &editor, FooterLine footerLine)
    : m_editor(editor), m_footerLine(std::move(footerLine))
{
}

CertificateInputs PrintCommands::inputs() const
{
    const PedigreeRecord &record = m_editor.record();
    return certificateInputs(record, m_editor.document().folder(), m_footerLine ? m_footerLine(record) : QString());
}

SafeWrite::Result PrintCommands::ExportPedigreePdf(const QString &path)
{
    const Document &document = m_editor.document();
    if (document.hasFile() && PathParts::sameFile(path, document.filePath()))
        return SafeWrite::Result::failure(
            QStringLiteral("It is the open pedigree's own file, which a certificate never replaces."));
    return writeCertificatePdf(inputs(), path);
}

void PrintCommands::mnuFileExportAsPDFClick()
{
    const Document &document = m_editor.document();
    const QString proposed = document.folder() + PathParts::changeExtension(document.name(), kPdfExtension);
    const QString target = FileDialog::getSaveFileName(m_editor.dialogParent(),
                                                       QStringLiteral("Export Pedigree As PDF - Brindlewick"),
                                                       QStringLiteral("PDF Files (*.pdf)|*.pdf"), kPdfExtension,
                                                       proposed, document.folder());
    if (target.isEmpty())
        return;
    const SafeWrite::Result result = ExportPedigreePdf(target);
    if (!result.ok)
        MessageBox::error(m_editor.dialogParent(),
                          QStringLiteral("The certificate could not be written to ") + target
                              + QStringLiteral(".\n\n") + result.error,
                          QStringLiteral("Error: Cannot export pedigree!"));
}

void PrintCommands::mnuFilePrintPreviewClick()
{
    previewCertificate(m_editor.dialogParent(), inputs());
}

void PrintCommands::mnuFilePrintClick()
{
    printCertificate(m_editor.dialogParent(), inputs());
}
