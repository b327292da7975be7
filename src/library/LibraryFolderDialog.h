#pragma once
#include "library/LibraryChoice.h"

#include <QDialog>
#include <memory>

namespace Ui { class LibraryFolderDialog; }

// Chooses which folder of pedigrees is the library: the open pedigree's
// folder, a folder typed or browsed for (its box and Browse open only for
// that choice), or none. OK with a chosen folder that does not exist says so
// and keeps the dialog open.
class LibraryFolderDialog : public QDialog
{
    Q_OBJECT
public:
    explicit LibraryFolderDialog(QWidget *parent = nullptr);
    ~LibraryFolderDialog() override;

    void setChoice(const LibraryChoice &choice);
    LibraryChoice choice() const;
    // Where Browse starts while the box names no existing folder.
    void setBrowseStart(const QString &folder) { m_browseStart = folder; }
    // The folder in use now and how many pedigrees it holds (Library::inUseText).
    void setInUse(const QString &text);

    void accept() override;

private:
    void enableFolder();
    void browse();
    // The box's folder as a whole path ("~" and relative paths from the home
    // folder); empty when the box is.
    QString typedFolder() const;

    std::unique_ptr<Ui::LibraryFolderDialog> m_ui;
    QString m_browseStart;
};
