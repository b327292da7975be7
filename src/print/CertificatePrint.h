#pragma once
#include "CertificateLayout.h"

#include <QString>
#include <functional>

class QWidget;

// Qt's print and print-preview dialogs around the certificate. They live in
// a module loaded on first use (see PrintDialogModule.h). Tests hand the next
// print a PDF file to write instead of showing a dialog.
namespace PrintDialog {

// Test seam: the next print or preview draws once on the printer set to PDF
// output at this path, without a dialog.
void setNextPrinterOutput(const QString &pdfPath);
// The output file the last print or preview proposed (the dialogs' "Print to
// File" name), as the seam found it.
QString lastProposedOutput();
void reset();

// Loads the dialogs' module, once. False when it cannot be loaded; error
// then says why: each file tried and why it failed, or, with none there,
// the folders where it was looked for.
bool loadModule(QString *error = nullptr);
// Whether the module is loaded (the program loads it only when asked to print).
bool moduleLoaded();
}

// Where "Print to File" goes: the certificate for that path, written the way
// Export As PDF writes it. Empty: straight through the one safe writer.
using PrintToFile = std::function<void(const QString &path)>;

// The certificate through those dialogs. proposedFile is the name the print
// dialog offers for "Print to File" (empty: the dialog's own). False when
// nothing was printed; a module that cannot be loaded says so in a box.
bool printCertificate(QWidget *parent, const CertificateInputs &inputs, const QString &proposedFile = QString(),
                      const PrintToFile &toFile = PrintToFile());
bool previewCertificate(QWidget *parent, const CertificateInputs &inputs, const QString &proposedFile = QString(),
                        const PrintToFile &toFile = PrintToFile());
