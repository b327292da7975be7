// The module with Qt's print and print-preview dialogs, and the only code
// that links Qt's print support.
#include "print/PrintDialogModule.h"

#include <QGuiApplication>
#include <QObject>
#include <QPaintEngine>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QWidget>

namespace {

// The file the printer is set to write ("Print to File"), when it is about to
// write one; empty for a real printer and while a preview is drawn.
QString fileTarget(QPrinter &printer)
{
    // The preview draws on its own engine whatever output the printer has.
    const QPaintEngine *engine = printer.paintEngine();
    if (!engine || engine->type() == QPaintEngine::Picture)
        return QString();
    return printer.outputFileName();
}

// A printer writing a file never writes it itself.
void draw(QPrinter &printer, const PrintJob &job)
{
    const QString file = fileTarget(printer);
    if (file.isEmpty())
        job.paint(printer);
    else
        job.toFile(file);
}

// The certificate's page, document name and creator, and the name offered for
// "Print to File" without choosing file output: a name ending in ".pdf" would
// switch the printer to PDF, which the dialog then preselects.
void setUp(QPrinter &printer, const PrintJob &job)
{
    printer.setFullPage(false);
    printer.setPageLayout(job.layout);
    printer.setDocName(job.title);
    printer.setCreator(job.creator);
    if (!job.proposedFile.isEmpty()) {
        const QPrinter::OutputFormat format = printer.outputFormat();
        printer.setOutputFileName(job.proposedFile);
        printer.setOutputFormat(format);
    }
}

// Sets the printer up for the job. With a queued output the drawing then goes
// straight to that PDF file, and the dialog is not needed: true.
bool setUpOrDrawQueued(QPrinter &printer, const PrintJob &job, QString &proposed)
{
    setUp(printer, job);
    if (job.queuedOutput.isEmpty())
        return false;
    proposed = printer.outputFileName();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(job.queuedOutput);
    draw(printer, job);
    return true;
}

}

class PrintDialogsModule : public QObject, public PrintDialogs
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID BRINDLEWICK_PRINT_DIALOGS_IID)
    Q_INTERFACES(PrintDialogs)

public:
    bool print(const PrintJob &job, QString &proposed) override
    {
        QPrinter printer(QPrinter::HighResolution);
        if (setUpOrDrawQueued(printer, job, proposed))
            return true;
        QPrintDialog dialog(&printer, job.parent);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        draw(printer, job);
        return true;
    }

    bool preview(const PrintJob &job, QString &proposed) override
    {
        QPrinter printer(QPrinter::HighResolution);
        if (setUpOrDrawQueued(printer, job, proposed))
            return true;
        QPrintPreviewDialog dialog(&printer, job.parent);
        // Large enough to read the names without zooming first.
        if (const QScreen *screen = job.parent ? job.parent->screen() : QGuiApplication::primaryScreen())
            dialog.resize(screen->availableGeometry().size() * 0.8);
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                         [&job](QPrinter *target) { draw(*target, job); });
        return dialog.exec() == QDialog::Accepted;
    }
};

#include "PrintDialogsModule.moc"
