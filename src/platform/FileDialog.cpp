/*
 * Shows Qt's open and save dialogs from the program's own request form, with seams for tests.
 * run() records each request as lastRequest() before anything else. When names have been queued
 * with setNextFileName(), it returns the oldest one, one per call, without showing a dialog.
 * Otherwise it converts the bar-separated filter to Qt's form, sets the mode and options, and
 * returns the first selected file or an empty string.
 */
#include "FileDialog.h"

#include <QFileDialog>
#include <QQueue>
#include <QStringList>

namespace FileDialog {

static QQueue<QString> &queued()
{
    static QQueue<QString> names;
    return names;
}

static Request &last()
{
    static Request request;
    return request;
}

void setNextFileName(const QString &name) { queued().enqueue(name); }
const Request &lastRequest() { return last(); }
void reset()
{
    queued().clear();
    last() = Request();
}

// "PED Files (*.ped)|*.ped" shows as "PED Files (*.ped)" and matches the
// patterns after the bar.
static QStringList qtFilters(const QString &filter)
{
    QStringList out;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Parts are taken in twos, description then patterns, and a trailing description without
    // patterns is dropped. "PED Files (*.ped)|*.ped;*.PED" gives "PED Files (*.ped *.PED)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts.at(i + 1);
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        QString description = parts.at(i);
        const int paren = description.indexOf(QLatin1Char('('));
        if (paren >= 0)
            description = description.left(paren).trimmed();
        out << QStringLiteral("%1 (%2)").arg(description, patterns);
    }
    return out;
}

static QString run(QWidget *parent, const Request &request, bool picturePreview)
{
    // Recorded even when a queued name answers, so tests can check the title and filter that were
    // asked for.
    last() = request;
    if (!queued().isEmpty())
        return queued().dequeue();

    QFileDialog dialog(parent, request.title);
    dialog.setNameFilters(qtFilters(request.filter));
    // Qt takes the suffix without its dot, so ".ped" becomes "ped"; a value without a leading dot
    // passes unchanged.
    dialog.setDefaultSuffix(request.defaultExtension.startsWith(QLatin1Char('.'))
                                ? request.defaultExtension.mid(1)
                                : request.defaultExtension);
    Q_UNUSED(picturePreview)
    if (request.save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setOption(QFileDialog::ReadOnly, true);
    }
    dialog.selectFile(request.fileName);
    // A rejected dialog or an empty selection gives an empty string, which callers read as cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

QString getOpenFileName(QWidget *parent, const QString &title, const QString &filter,
                        const QString &defaultExtension, const QString &fileName, bool picturePreview)
{
    return run(parent, {false, title, filter, defaultExtension, fileName}, picturePreview);
}

QString getSaveFileName(QWidget *parent, const QString &title, const QString &filter,
                        const QString &defaultExtension, const QString &fileName)
{
    return run(parent, {true, title, filter, defaultExtension, fileName}, false);
}

}
