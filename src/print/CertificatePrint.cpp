#include "CertificatePrint.h"

#include "CertificateDrawing.h"
#include "CertificatePdf.h"
#include "PrintDialogModule.h"
#include "platform/Product.h"
#include "ui/MessageBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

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

// Where the module is looked for: the installed place relative to the
// program, beside the program (a build folder), then Qt's plugin paths
// (QT_PLUGIN_PATH: the tests name the build folder there).
QStringList moduleCandidates()
{
    const QString name = QStringLiteral(BRINDLEWICK_PRINT_MODULE_FILE);
    const QString programDir = QCoreApplication::applicationDirPath();
    QStringList candidates{QDir::cleanPath(programDir + QStringLiteral("/" BRINDLEWICK_PRINT_MODULE_DIR "/") + name),
                           programDir + QLatin1Char('/') + name};
    for (const QString &folder : QCoreApplication::libraryPaths())
        candidates << folder + QLatin1Char('/') + name;
    return candidates;
}

PrintDialogs *&loaded()
{
    static PrintDialogs *dialogs = nullptr;
    return dialogs;
}

}

// Why a module file that is there could not be used, in the loader's words
// where it has any.
QString whyNotLoaded(QPluginLoader &loader, bool loadedSomething)
{
    if (loadedSomething)
        return QStringLiteral("it is a module, but not this program's print module");
    const QString why = loader.errorString();
    // The loader says "Unknown error" when it gives no reason of its own.
    if (why.isEmpty() || why == QLatin1String("Unknown error"))
        return QStringLiteral("it is not a module this program can load");
    return why;
}

bool loadModule(QString *error)
{
    if (loaded())
        return true;
    QStringList folders;  // where it was looked for
    QStringList failures;  // each file tried, and why it failed
    for (const QString &candidate : moduleCandidates()) {
        const QString folder = QDir::toNativeSeparators(QFileInfo(candidate).absolutePath());
        if (!folders.contains(folder))
            folders << folder;
        if (!QFileInfo(candidate).isFile())
            continue;
        // Kept loaded for the rest of the run.
        auto *loader = new QPluginLoader(candidate, QCoreApplication::instance());
        QObject *instance = loader->instance();
        if (auto *dialogs = qobject_cast<PrintDialogs *>(instance)) {
            loaded() = dialogs;
            return true;
        }
        failures << QDir::toNativeSeparators(candidate) + QStringLiteral(": ") + whyNotLoaded(*loader, instance);
        delete loader;
    }
    if (error) {
        *error = failures.isEmpty() ? QStringLiteral("It was not found in:\n") + folders.join(QLatin1Char('\n'))
                                    : failures.join(QLatin1Char('\n'));
    }
    return false;
}

bool moduleLoaded()
{
    return loaded() != nullptr;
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

}

namespace {

enum class Dialog { Print, Preview };

bool runDialog(Dialog kind, QWidget *parent, const CertificateInputs &inputs, const QString &proposedFile,
               const PrintToFile &toFile)
{
    QString error;
    if (!PrintDialog::loadModule(&error)) {
        MessageBox::error(parent, QStringLiteral("Printing is not available: the print module (")
                                      + QStringLiteral(BRINDLEWICK_PRINT_MODULE_FILE)
                                      + QStringLiteral(") could not be loaded.\n\n") + error,
                          QStringLiteral("Error: Cannot print pedigree!"));
        return false;
    }
    PrintJob job;
    job.parent = parent;
    job.layout = certificatePageLayout(inputs.locale);
    job.title = certificateTitle(inputs);
    job.creator = Product::title();
    job.proposedFile = proposedFile;
    job.queuedOutput = PrintDialog::nextOutput();
    PrintDialog::nextOutput().clear();
    job.paint = [&inputs](QPagedPaintDevice &printer) { paintCertificate(printer, inputs); };
    // The certificate is made in memory and goes through the one safe
    // writer, like Export As PDF.
    job.toFile = [&inputs, &toFile](const QString &path) {
        if (toFile)
            toFile(path);
        else  // no one to tell: the caller that wants to know passes toFile
            (void)writeCertificatePdf(inputs, path);
    };
    PrintDialogs *dialogs = PrintDialog::loaded();
    QString &proposed = PrintDialog::proposedOutput();
    return kind == Dialog::Print ? dialogs->print(job, proposed) : dialogs->preview(job, proposed);
}

}

bool printCertificate(QWidget *parent, const CertificateInputs &inputs, const QString &proposedFile,
                      const PrintToFile &toFile)
{
    return runDialog(Dialog::Print, parent, inputs, proposedFile, toFile);
}

bool previewCertificate(QWidget *parent, const CertificateInputs &inputs, const QString &proposedFile,
                        const PrintToFile &toFile)
{
    return runDialog(Dialog::Preview, parent, inputs, proposedFile, toFile);
}
