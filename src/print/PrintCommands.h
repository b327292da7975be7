#pragma once
#include "platform/FileResult.h"

#include <QString>
#include <functional>

class Document;
class EditorInterface;
class PedigreeRecord;
struct CertificateInputs;

// Export As PDF, Print Preview and Print: the editor's pedigree as a
// one-page certificate, on any editor.
class PrintCommands
{
public:
    // The extra line at the certificate's foot for a pedigree; an empty
    // function or an empty text gives none.
    using FooterLine = std::function<QString(const PedigreeRecord &)>;

    PrintCommands(Document &document, EditorInterface &editor, FooterLine footerLine = FooterLine());

    // Writes the certificate of the editor's pedigree to path in one step.
    // The pedigree's own file is refused; on any failure an existing file is
    // left as it was.
    FileResult writePdf(const QString &path);

    void exportPdf();
    void printPreview();
    void print();

private:
    CertificateInputs inputs() const;
    // The pedigree's file name with ".pdf", in its folder.
    QString proposedPdfName() const;
    FileResult writeCertificate(const CertificateInputs &certificate, const QString &path);
    // Writes, or shows Export As PDF's error box and the reason as the hint.
    void writePdfOrReport(const CertificateInputs &certificate, const QString &path);

    Document &m_document;
    EditorInterface &m_editor;
    FooterLine m_footerLine;
};
