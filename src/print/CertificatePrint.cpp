#include "CertificatePrint.h"

#include "CertificateDrawing.h"
#include "CertificatePdf.h"

#include <QGuiApplication>
#include <QPaintEngine>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QWidget>

namespace PrintDialog {

namespace {

QString &nextOutput()
{
    static QString path;
    return path;
}

QString &proposedOutput()
{
    static QString path;
    return path;
}

// With a queued output the drawing goes straight to a PDF file.
bool drawToQueuedOutput(QPrinter &printer, const Draw &draw)
{
    if (nextOutput().isEmpty())
        return false;
    proposedOutput() = printer.outputFileName();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(nextOutput());
    nextOutput().clear();
    draw(printer);
    return true;
}

}

bool print(QWidget *parent, QPrinter &printer, const Draw &draw)
{
    if (drawToQueuedOutput(printer, draw))
        return true;
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    draw(printer);
    return true;
}

bool preview(QWidget *parent, QPrinter &printer, const Draw &draw)
{
    if (drawToQueuedOutput(printer, draw))
        return true;
    QPrintPreviewDialog dialog(&printer, parent);
    // Large enough to read the names without zooming first.
    if (const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        dialog.resize(screen->availableGeometry().size() * 0.8);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&draw](QPrinter *target) { draw(*target); });
    return dialog.exec() == QDialog::Accepted;
}

void setNextPrinterOutput(const QString &pdfPath)
{
    nextOutput() = pdfPath;
}

QString lastProposedOutput()
{
    return proposedOutput();
}

void reset()
{
    nextOutput().clear();
    proposedOutput().clear();
}

QString fileTarget(QPrinter &printer)
{
    // The preview draws on its own engine whatever output the printer has.
    const QPaintEngine *engine = printer.paintEngine();
    if (!engine || engine->type() == QPaintEngine::Picture)
        return QString();
    return printer.outputFileName();
}

}

namespace {

// A printer writing a file never writes it itself: the certificate is made
// in memory and goes through the one safe writer, like Export As PDF.
PrintDialog::Draw certificateDrawing(const CertificateInputs &inputs, const PrintToFile &toFile)
{
    return [&inputs, &toFile](QPrinter &printer) {
        const QString file = PrintDialog::fileTarget(printer);
        if (file.isEmpty())
            paintCertificate(printer, inputs);
        else if (toFile)
            toFile(file);
        else  // no one to tell: the caller that wants to know passes toFile
            (void)writeCertificatePdf(inputs, file);
    };
}

// Offers the name for "Print to File" without choosing file output: a name
// ending in ".pdf" would switch the printer to PDF, which the dialog then
// preselects.
void proposeOutput(QPrinter &printer, const QString &proposedFile)
{
    if (proposedFile.isEmpty())
        return;
    const QPrinter::OutputFormat format = printer.outputFormat();
    printer.setOutputFileName(proposedFile);
    printer.setOutputFormat(format);
}

}

bool printCertificate(QWidget *parent, const CertificateInputs &inputs, const QString &proposedFile,
                      const PrintToFile &toFile)
{
    QPrinter printer(QPrinter::HighResolution);
    configureCertificatePrinter(printer, inputs);
    proposeOutput(printer, proposedFile);
    return PrintDialog::print(parent, printer, certificateDrawing(inputs, toFile));
}

bool previewCertificate(QWidget *parent, const CertificateInputs &inputs, const QString &proposedFile,
                        const PrintToFile &toFile)
{
    QPrinter printer(QPrinter::HighResolution);
    configureCertificatePrinter(printer, inputs);
    proposeOutput(printer, proposedFile);
    return PrintDialog::preview(parent, printer, certificateDrawing(inputs, toFile));
}
