#pragma once
// The print and print-preview dialogs live in a module of their own
// (brindlewick-print), loaded the first time the user prints, so that Qt's
// print support library is not loaded at every start. This is what the
// program and the module share.
#include <QPageLayout>
#include <QString>
#include <QtPlugin>
#include <functional>

class QPagedPaintDevice;
class QWidget;

struct PrintJob {
    QWidget *parent = nullptr;
    QPageLayout layout;
    QString title;         // the printer's document name
    QString creator;
    QString proposedFile;  // offered for "Print to File"; empty: the dialog's own
    QString queuedOutput;  // test seam: draw once into this PDF file, no dialog
    // Draws the certificate on a printer.
    std::function<void(QPagedPaintDevice &)> paint;
    // Where "Print to File" goes: the printer never writes the file itself.
    std::function<void(const QString &path)> toFile;
};

class PrintDialogs
{
public:
    virtual ~PrintDialogs() = default;
    // Each true when something was printed (for the preview: when it was
    // closed by printing). proposed gets the file name the printer offered
    // for "Print to File".
    virtual bool print(const PrintJob &job, QString &proposed) = 0;
    virtual bool preview(const PrintJob &job, QString &proposed) = 0;
};

#define BRINDLEWICK_PRINT_DIALOGS_IID "org.brindlewick.PrintDialogs/1"
Q_DECLARE_INTERFACE(PrintDialogs, BRINDLEWICK_PRINT_DIALOGS_IID)
