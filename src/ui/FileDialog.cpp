/*
 * Builds and runs Qt file dialogs from a Request, with two process-wide test seams: a queue of
 * file names that answers the next dialogs without showing them, and the last request, kept for
 * inspection. The open and save helpers take the start folder from the registered RecentList and
 * pass a chosen file's folder back to it. That list is held by QPointer, so a destroyed list reads
 * as none. Filters arrive as bar-separated pairs and are rewritten into Qt's name-filter form
 * before the dialog is built.
 */
#include "FileDialog.h"

#include "PicturePreview.h"
#include "platform/PathParts.h"
#include "platform/RecentList.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QPointer>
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

static QPointer<RecentList> &recent()
{
    static QPointer<RecentList> list;
    return list;
}

void setRecentList(RecentList *list) { recent() = list; }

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
    // Parts are read two at a time, and a trailing odd part is dropped; e.g. "PED Files
    // (*.ped)|*.ped;*.bak" gives "PED Files (*.ped *.bak)", with the old brackets cut and the
    // semicolons turned into spaces.
    QStringList out;
    const QStringList parts = filter.split(QLatin1Char('|'));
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

// The preview goes into the non-native dialog's grid, right of the row that
// holds the side bar and the file list.
static void addPicturePreview(QFileDialog &dialog)
{
    // Only Qt's own dialog has a layout that a widget can be added to.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    auto *preview = new PicturePreview(&dialog);
    if (auto *grid = qobject_cast<QGridLayout *>(dialog.layout()))
        grid->addWidget(preview, 1, grid->columnCount(), 1, 1, Qt::AlignTop);
    QObject::connect(&dialog, &QFileDialog::currentChanged, preview, &PicturePreview::showFile);
    // Wider by the pane, so the file list keeps its usual room.
    dialog.resize(dialog.sizeHint() + QSize(preview->sizeHint().width(), 0));
}

QString choose(QWidget *parent, const Request &request)
{
    // Stored before the queue is checked, so a test sees the request even when a queued name
    // answers it.
    last() = request;
    if (!queued().isEmpty())
        return queued().dequeue();

    QFileDialog dialog(parent, request.title);
    dialog.setNameFilters(qtFilters(request.filter));
    // Qt takes the suffix without its dot: ".ped" and "ped" both give "ped".
    dialog.setDefaultSuffix(request.defaultExtension.startsWith(QLatin1Char('.'))
                                ? request.defaultExtension.mid(1)
                                : request.defaultExtension);
    if (request.picturePreview)
        addPicturePreview(dialog);
    if (!request.folder.isEmpty())
        dialog.setDirectory(request.folder);
    if (request.folderOnly) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
    } else if (request.save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setOption(QFileDialog::ReadOnly, true);
    }
    dialog.selectFile(request.fileName);
    // Cancel, or an accepted dialog with nothing selected, gives the empty string that callers
    // read as cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

static Request request(bool save, const QString &title, const QString &filter, const QString &defaultExtension,
                       const QString &fileName, const QString &pedigreeFolder)
{
    Request out;
    out.save = save;
    out.title = title;
    out.filter = filter;
    out.defaultExtension = defaultExtension;
    out.fileName = fileName;
    // Without a registered list, the pedigree's folder is used as given, which is empty for an
    // untitled pedigree.
    out.folder = recent() ? recent()->startFolder(pedigreeFolder) : pedigreeFolder;
    return out;
}

static QString rememberFolder(const QString &chosen)
{
    // A cancelled (empty) choice leaves the last folder unchanged.
    if (!chosen.isEmpty() && recent())
        recent()->setLastFolder(PathParts::directory(chosen));
    return chosen;
}

QString getOpenFileName(QWidget *parent, const QString &title, const QString &filter,
                        const QString &defaultExtension, const QString &fileName, const QString &pedigreeFolder,
                        bool picturePreview)
{
    Request open = request(false, title, filter, defaultExtension, fileName, pedigreeFolder);
    open.picturePreview = picturePreview;
    return rememberFolder(choose(parent, open));
}

QString getSaveFileName(QWidget *parent, const QString &title, const QString &filter,
                        const QString &defaultExtension, const QString &fileName, const QString &pedigreeFolder)
{
    return rememberFolder(choose(parent, request(true, title, filter, defaultExtension, fileName, pedigreeFolder)));
}

QString getExistingFolder(QWidget *parent, const QString &title, const QString &startFolder)
{
    // Built without request(), so the start folder is taken as given and the chosen folder is not
    // remembered.
    Request folder;
    folder.title = title;
    folder.folder = startFolder;
    folder.folderOnly = true;
    return choose(parent, folder);
}

}
