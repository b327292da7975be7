#pragma once
#include "CertificateLayout.h"

#include <QString>
#include <functional>

class QPrinter;
class QWidget;

// Qt's print and print-preview dialogs around a drawing. Tests hand the next
// drawing a printer writing a PDF file instead of showing a dialog.
namespace PrintDialog {

using Draw = std::function<void(QPrinter &printer)>;

// Shows the print dialog for the printer and, when accepted, draws on it.
// True when something was printed.
bool print(QWidget *parent, QPrinter &printer, const Draw &draw);
// Shows the preview dialog, which draws as often as it needs and may print.
// True when the preview was closed by printing.
bool preview(QWidget *parent, QPrinter &printer, const Draw &draw);

// Test seam: the next print or preview draws once on the printer set to PDF
// output at this path, without a dialog.
void setNextPrinterOutput(const QString &pdfPath);
// The output file the last print or preview proposed (the dialogs' "Print to
// File" name), as the seam found it.
QString lastProposedOutput();
void reset();

// The file the printer is set to write ("Print to File"), when it is about to
// write one; empty for a real printer and while a preview is drawn.
QString fileTarget(QPrinter &printer);
}

// Where "Print to File" goes: the certificate for that path, written the way
// Export As PDF writes it. Empty: straight through the one safe writer.
using PrintToFile = std::function<void(const QString &path)>;

// The certificate through those dialogs. proposedFile is the name the print
// dialog offers for "Print to File" (empty: the dialog's own).
bool printCertificate(QWidget *parent, const CertificateInputs &inputs, const QString &proposedFile = QString(),
                      const PrintToFile &toFile = PrintToFile());
bool previewCertificate(QWidget *parent, const CertificateInputs &inputs, const QString &proposedFile = QString(),
                        const PrintToFile &toFile = PrintToFile());
