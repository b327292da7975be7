#pragma once
#include <QString>

class QWidget;
class RecentList;

// The open and save dialogs. Filters are given in the "Description|pattern"
// form; the default extension with its leading dot. An empty result means the
// user cancelled. The picture dialog is Qt's own (not the desktop's) so that
// it can carry the preview pane beside the file list. Tests queue the next chosen file name ahead of time.
namespace FileDialog {

struct Request {
    bool save = false;
    QString title;
    QString filter;
    QString defaultExtension;
    QString fileName;
    QString folder;               // where the dialog starts; empty: the dialog's own choice
    bool picturePreview = false;  // an open dialog with the picture preview pane
    bool folderOnly = false;      // chooses an existing folder, not a file
};

// Shows the dialog the request describes (or answers from the test queue).
QString choose(QWidget *parent, const Request &request);

// The program's dialogs: they start in the pedigree's folder (pedigreeFolder),
// or for an untitled pedigree (empty pedigreeFolder) in the folder last used,
// and a chosen file's folder becomes the folder last used (the program's
// RecentList, see setRecentList; without one, no folder is remembered).
QString getOpenFileName(QWidget *parent, const QString &title, const QString &filter,
                        const QString &defaultExtension, const QString &fileName, const QString &pedigreeFolder,
                        bool picturePreview = false);
QString getSaveFileName(QWidget *parent, const QString &title, const QString &filter,
                        const QString &defaultExtension, const QString &fileName, const QString &pedigreeFolder);

// The list that keeps the folder last used; nullptr for none. The list is
// forgotten when it is destroyed.
void setRecentList(RecentList *list);

// Chooses an existing folder, starting in startFolder (empty: the dialog's
// own choice); empty when cancelled.
QString getExistingFolder(QWidget *parent, const QString &title, const QString &startFolder);

// Test seams: the next dialog (file or folder) returns this name without
// showing ("" = cancel).
void setNextFileName(const QString &name);
const Request &lastRequest();
void reset();
}
