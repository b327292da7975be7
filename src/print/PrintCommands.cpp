/*
 * Backs the print, preview and PDF export commands of the open document. inputs() reads the
 * certificate's contents from the pedigree, adds the dogs' details and reports an unreadable
 * picture as a hint, and each command reads them once. Every PDF, exported or chosen through the
 * dialogs' Print to File, goes through writeCertificate, which refuses the pedigree's own file;
 * writePdfOrReport then shows any failure.
 */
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
    // Without a footerLine callback the foot carries no extra line.
    CertificateInputs read =
        certificateInputs(record, m_document.folder(), m_footerLine ? m_footerLine(record) : QString());
    // certificateInputs leaves details empty, so they are set here; without them the layout has no
    // facts and no signature.
    read.details = m_document.pedigree().details();
    if (!read.pictureError.isEmpty())
        m_document.showHint(QStringLiteral("The header picture could not be read: ") + read.pictureError);
    return read;
}

FileResult PrintCommands::writeCertificate(const CertificateInputs &certificate, const QString &path)
{
    const Document &document = m_document;
    // Only a document saved to a file can clash; writing over it would replace the pedigree with
    // the certificate.
    if (document.hasFile() && PathParts::sameFile(path, document.filePath()))
        return FileResult::writeFailed(
            QStringLiteral("It is the open pedigree's own file, which a certificate never replaces."));
    return writeCertificatePdf(certificate, path);
}

void PrintCommands::writePdfOrReport(const CertificateInputs &certificate, const QString &path)
{
    const FileResult result = writeCertificate(certificate, path);
    // Success is silent; only a failure is reported, in a box and in the status hint.
    if (result.ok())
        return;
    MessageBox::error(m_editor.dialogParent(),
                      QStringLiteral("The certificate could not be written to ") + path + QStringLiteral(".\n\n")
                          + result.message(),
                      QStringLiteral("Error: Cannot export pedigree!"));
    m_document.showHint(result.hint(QStringLiteral("Not exported")));
}

QString PrintCommands::proposedPdfName() const
{
    const Document &document = m_document;
    return document.folder() + PathParts::changeExtension(document.name(), kPdfExtension);
}

FileResult PrintCommands::writePdf(const QString &path)
{
    return writeCertificate(inputs(), path);
}

void PrintCommands::exportPdf()
{
    const Document &document = m_document;
    const QString target = FileDialog::getSaveFileName(m_editor.dialogParent(),
                                                       QStringLiteral("Export Pedigree As PDF - Brindlewick"),
                                                       QStringLiteral("PDF Files (*.pdf)|*.pdf"), kPdfExtension,
                                                       proposedPdfName(), document.folder());
    // An empty name means nothing was chosen, and nothing is written.
    if (target.isEmpty())
        return;
    writePdfOrReport(inputs(), target);
}

void PrintCommands::printPreview()
{
    const CertificateInputs certificate = inputs();
    // The callback holds certificate by reference, so it must not be kept after previewCertificate
    // returns; Print to File then reports failures as Export As PDF does.
    previewCertificate(m_editor.dialogParent(), certificate, proposedPdfName(),
                       [this, &certificate](const QString &path) { writePdfOrReport(certificate, path); });
}

void PrintCommands::print()
{
    const CertificateInputs certificate = inputs();
    printCertificate(m_editor.dialogParent(), certificate, proposedPdfName(),
                     [this, &certificate](const QString &path) { writePdfOrReport(certificate, path); });
}
