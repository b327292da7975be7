#pragma once
#include "core/DogDetails.h"
#include "library/Library.h"
#include "platform/Background.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>

class FamilyTree;
class Library;
class QCompleter;
class QKeyEvent;
class QLineEdit;
class QStringListModel;

// The library's dog names, searchable by any word start: letter case and
// title words ("Ch.", "CD") ignored, the dogs most files name first, then by
// name.
class NameIndex
{
public:
    // A name offered, with the sex of the dog most files name so and
    // whether the library marks it as a champion's.
    struct Name {
        QString name;
        DogDetails::Sex sex = DogDetails::Sex::Unknown;
        bool champion = false;
    };

    NameIndex() = default;
    explicit NameIndex(const Library::Snapshot &snapshot);

    bool isEmpty() const { return m_names.isEmpty(); }
    // The names with a word that starts with the typed text (its markup and
    // titles left out), at most `most`: the wanted sex first, then unknown,
    // then the other sex, each part best first.
    QList<Name> matches(const QString &typed, DogDetails::Sex wanted, int most) const;

private:
    QList<Name> m_names;                 // distinct names, best first
    QList<QPair<QString, int>> m_words;  // each name folded from a word start on, with its rank; sorted
};

// Completion in the boxes: as the breeder types, the library's names that
// fit drop down under the box. Enter takes the highlighted name and stays;
// Tab takes it and moves on as Tab does; Escape keeps what was typed. Markup
// around the typed text stays around the name, and so do title words typed
// before it; a champion's name comes with its mark. Dogs of the box's sex
// come first; the other sex is marked in the list.
class NameCompletion : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMostNames = 12;

    NameCompletion(const QList<QLineEdit *> &boxes, Library &library, QObject *parent = nullptr);
    // Boxes built after the completion was set up.
    void addBoxes(const QList<QLineEdit *> &boxes);

private:
    void rebuild();
    void indexBuilt(NameIndex index);
    void offer(QLineEdit *box);
    void take(QLineEdit *box, int row);
    bool popupShown() const;
    void hidePopup();
    // A key for the box while the names are shown; true when it was used.
    bool popupKey(QLineEdit *box, QKeyEvent *key);
    bool menuKey(QLineEdit *box, QKeyEvent *key);
    bool eventFilter(QObject *watched, QEvent *event) override;

    Library &m_library;
    NameIndex m_index;
    Background::Run m_building;  // the index of the library's newest tree
    QCompleter *m_completer = nullptr;  // made on the first offer
    QStringListModel *m_model = nullptr;
    QList<NameIndex::Name> m_offered;  // the list's names, row by row
    QPointer<QLineEdit> m_waiting;  // edited before the names were there
    bool m_taking = false;
};
