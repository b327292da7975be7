#include "CertificatePrint.h"

#include "CertificateDrawing.h"
#include "CertificatePdf.h"

#include <QGuiApplication>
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

// With a queued output the drawing goes straight to a PDF file.
bool drawToQueuedOutput(QPrinter &printer, const Draw &draw)
{
    if (nextOutput().isEmpty())
        return false;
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

void reset()
{
    nextOutput().clear();
}

}

namespace {

PrintDialog::Draw certificateDrawing(const CertificateInputs &inputs)
{
    return [&inputs](QPrinter &printer) { paintCertificate(printer, inputs); };
}

}

bool printCertificate(QWidget *parent, const CertificateInputs &inputs)
{
    QPrinter printer(QPrinter::HighResolution);
    configureCertificatePrinter(printer, inputs);
    return PrintDialog::print(parent, printer, certificateDrawing(inputs));
}

bool previewCertificate(QWidget *parent, const CertificateInputs &inputs)
{
    QPrinter printer(QPrinter::HighResolution);
    configureCertificatePrinter(printer, inputs);
    return PrintDialog::preview(parent, printer, certificateDrawing(inputs));
}
