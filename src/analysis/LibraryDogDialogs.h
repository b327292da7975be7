#pragma once
#include "core/DogDetails.h"
#include "library/Library.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
class QListWidgetItem;

// A list of the library's dogs narrowed to the names holding the filter's
// text (letter case aside); all shown for an empty filter. Returns the
// first dog still shown, or null.
QListWidgetItem *filterDogs(QListWidget *list, const QString &filter);

// Where one parent of a trial mating comes from: a pedigree file or the
// library.
class ParentSourceDialog : public QDialog
{
    Q_OBJECT
public:
    enum Source { Cancelled, FromFile, FromLibrary };
    // parent: "sire" or "dam", as the question names it.
    ParentSourceDialog(const QString &parentRole, QWidget *parent = nullptr);
    Source source() const { return m_source; }

private:
    Source m_source = Cancelled;
};

// The library's dogs to pick one from, narrowed by typing part of a name:
// those of the wanted sex first, then (after a separator) those of unknown
// sex and of the other sex, each part by name.
class LibraryDogDialog : public QDialog
{
    Q_OBJECT
public:
    LibraryDogDialog(const Library::Snapshot &snapshot, DogDetails::Sex wanted, const QString &title,
                     QWidget *parent = nullptr);
    // The chosen library dog; -1 for none.
    int dog() const;

private:
    void applyFilter();

    QLineEdit *m_filter = nullptr;
    QListWidget *m_dogs = nullptr;
};
