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
void reset();
}

// The certificate through those dialogs.
bool printCertificate(QWidget *parent, const CertificateInputs &inputs);
bool previewCertificate(QWidget *parent, const CertificateInputs &inputs);
