#pragma once
#include <QString>

class QWidget;

// The open and save dialogs. Filters are given in the "Description|pattern"
// form; the default extension with its leading dot. An empty result means the
// user cancelled. Tests queue the next chosen file name ahead of time.
namespace FileDialog {

struct Request {
    bool save = false;
    QString title;
    QString filter;
    QString defaultExtension;
    QString fileName;
};

QString getOpenFileName(QWidget *parent, const QString &title, const QString &filter,
                        const QString &defaultExtension, const QString &fileName,
                        bool picturePreview = false);
QString getSaveFileName(QWidget *parent, const QString &title, const QString &filter,
                        const QString &defaultExtension, const QString &fileName);

// Test seams: the next dialog returns this name without showing ("" = cancel).
void setNextFileName(const QString &name);
const Request &lastRequest();
void reset();
}
