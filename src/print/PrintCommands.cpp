#include "PrintCommands.h"

#include "CertificateLayout.h"
#include "CertificatePdf.h"
#include "CertificatePrint.h"
#include "core/Document.h"
#include "core/EditorInterface.h"
#include "platform/PathParts.h"
#include "ui/FileDialog.h"
#include "ui/MessageBox.h"

#include <QWidget>
#include <utility>

static const QString kPdfExtension = QStringLiteral(".pdf");

PrintCommands::PrintCommands(Document &document, EditorInterface &editor, FooterLine footerLine)
    : m_document(document), m_editor(editor), m_footerLine(std::move(footerLine))
{
}

// A header picture that cannot be read leaves the certificate without it and
// says why in the status bar's hint.
CertificateInputs PrintCommands::inputs() const
{
    const PedigreeRecord &record = m_document.pedigree();
    CertificateInputs read =
        certificateInputs(record, m_document.folder(), m_footerLine ? m_footerLine(record) : QString());
    if (!read.pictureError.isEmpty())
        m_document.showHint(QStringLiteral("The header picture could not be read: ") + read.pictureError);
    return read;
}

SafeWrite::Result PrintCommands::writePdf(const CertificateInputs &certificate, const QString &path)
{
    const Document &document = m_document;
    if (document.hasFile() && PathParts::sameFile(path, document.filePath()))
        return SafeWrite::Result::failure(
            QStringLiteral("It is the open pedigree's own file, which a certificate never replaces."));
    return writeCertificatePdf(certificate, path);
}

void PrintCommands::writePdfOrReport(const CertificateInputs &certificate, const QString &path)
{
    const SafeWrite::Result result = writePdf(certificate, path);
    if (!result.ok)
        MessageBox::error(m_editor.dialogParent(),
                          QStringLiteral("The certificate could not be written to ") + path
                              + QStringLiteral(".\n\n") + result.error,
                          QStringLiteral("Error: Cannot export pedigree!"));
}

QString PrintCommands::proposedPdfName() const
{
    const Document &document = m_document;
    return document.folder() + PathParts::changeExtension(document.name(), kPdfExtension);
}

SafeWrite::Result PrintCommands::ExportPedigreePdf(const QString &path)
{
    return writePdf(inputs(), path);
}

void PrintCommands::mnuFileExportAsPDFClick()
{
    const Document &document = m_document;
    const QString target = FileDialog::getSaveFileName(m_editor.dialogParent(),
                                                       QStringLiteral("Export Pedigree As PDF - Brindlewick"),
                                                       QStringLiteral("PDF Files (*.pdf)|*.pdf"), kPdfExtension,
                                                       proposedPdfName(), document.folder());
    if (target.isEmpty())
        return;
    writePdfOrReport(inputs(), target);
}

void PrintCommands::mnuFilePrintPreviewClick()
{
    const CertificateInputs certificate = inputs();
    previewCertificate(m_editor.dialogParent(), certificate, proposedPdfName(),
                       [this, &certificate](const QString &path) { writePdfOrReport(certificate, path); });
}

void PrintCommands::mnuFilePrintClick()
{
    const CertificateInputs certificate = inputs();
    printCertificate(m_editor.dialogParent(), certificate, proposedPdfName(),
                     [this, &certificate](const QString &path) { writePdfOrReport(certificate, path); });
}
