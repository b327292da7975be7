#pragma once
#include "library/LibraryIndex.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// The library's files joined into one family tree. Names with equal keys are
// one dog unless both carry registration numbers that differ; equal
// registration numbers are one dog whatever the names. A dog's parents come
// from the file in which it is the own dog, else from the most recently
// modified file that names them; a file naming other parents is kept as a
// disagreement.
class FamilyTree
{
public:
    struct Dog {
        QString name;          // as the first file names it
        QString key;
        QString registration;  // the first one given
        DogFacts facts;        // from the file its parents come from, else the first with facts
        std::array<int, 2> parents{{-1, -1}};  // sire, dam; -1 unknown
        int files = 0;         // library files that name it
        int ownFile = -1;      // the newest file it is the own dog of and that names a parent; -1 none
        int parentsFile = -1;  // index of the file its parents come from; -1 none
        bool champion = false;  // a file marks its name as a champion's
    };
    struct Disagreement {
        int dog = -1;
        QString keptFile;   // the file whose parents count
        QString otherFile;  // a file naming other parents
    };

    FamilyTree() = default;
    // The whole tree, joined name by name from every file: the plain form of
    // the rules, which the numbered build below is checked against. The
    // library builds its trees the numbered way (from an empty tree at first).
    explicit FamilyTree(const QList<LibraryIndex::FileEntry> &files);
    // The same tree for `files`, built on `before`, the tree of an earlier
    // list of the library: where `before` was built this way, a file both
    // lists share keeps the numbers its names were given, so only new and
    // changed files are keyed, and the join runs on numbers. `before` is
    // only read, and stays valid for whoever holds it.
    FamilyTree(const FamilyTree &before, const QList<LibraryIndex::FileEntry> &files);

    const QList<Dog> &dogs() const { return m_dogs; }
    const QList<Disagreement> &disagreements() const { return m_disagreements; }
    // "Max has other parents in B.ped than in A.ped": one line a disagreement.
    QStringList disagreementLines() const;

    // The dog a name (and registration, when known) means; -1 when the
    // library has none.
    int find(const QString &key, const QString &registration = QString()) const;

private:
    // A dog as a file names it, numbered: its name key and registration key
    // (-1: none), its parents within the file (as in FileDog), and whether
    // the file gives facts for it. The join reads these; the file's own
    // lists only for each dog's name, registration and facts.
    struct Mention {
        enum FactsGiven : qint8 { NoFacts, EmptyFacts, Facts };
        qint32 key = -1;
        qint32 registration = -1;
        qint32 sire = -1;
        qint32 dam = -1;
        FactsGiven facts = NoFacts;
        bool champion = false;
    };
    using Mentions = QList<Mention>;

    int identify(const QString &key, const QString &registration);
    void join(const FamilyTree &before);

    QList<Dog> m_dogs;
    QList<Disagreement> m_disagreements;
    QHash<QString, QList<int>> m_byKey;
    QHash<QString, int> m_byRegistration;

    // Kept by the numbered build for the next one; shared between trees
    // until one of them grows.
    QList<LibraryIndex::FileEntry> m_files;  // the files the tree was built from
    QList<Mentions> m_mentions;              // per file
    QHash<QString, int> m_keyNumbers;
    QStringList m_keys;  // by number
    QHash<QString, int> m_registrationNumbers;
    QStringList m_registrations;  // by number
};
