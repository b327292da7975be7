#include "library/FamilyTree.h"

#include <QFileInfo>

namespace {

// Parents one file gives a dog, and how much that file counts.
struct Claim {
    std::array<int, 2> parents{{-1, -1}};
    int file = -1;
    bool own = false;
    qint64 modified = 0;

    bool outranks(const Claim &other) const
    {
        if (own != other.own)
            return own;
        return modified > other.modified;
    }
};

// Two claims disagree where both name a parent and the parents differ.
bool disagree(const Claim &a, const Claim &b)
{
    for (int k = 0; k < 2; ++k)
        if (a.parents[size_t(k)] >= 0 && b.parents[size_t(k)] >= 0 && a.parents[size_t(k)] != b.parents[size_t(k)])
            return true;
    return false;
}

}

int FamilyTree::find(const QString &key, const QString &registration) const
{
    const QString registered = DogDetails::registrationKey(registration);
    if (!registered.isEmpty()) {
        const auto it = m_byRegistration.constFind(registered);
        if (it != m_byRegistration.constEnd())
            return *it;
    }
    if (key.isEmpty())
        return -1;
    const auto named = m_byKey.constFind(key);
    if (named == m_byKey.constEnd())
        return -1;
    // Without a registration the name alone decides: the first dog of it.
    if (registered.isEmpty())
        return named->first();
    for (int dog : *named)
        if (DogDetails::oneDog(key, registration, key, m_dogs.at(dog).registration))
            return dog;
    return -1;
}

int FamilyTree::identify(const QString &key, const QString &registration)
{
    int dog = find(key, registration);
    if (dog < 0) {
        dog = int(m_dogs.size());
        m_dogs.append(Dog());
        m_dogs.last().key = key;
        m_byKey[key].append(dog);
    }
    Dog &found = m_dogs[dog];
    const QString registered = DogDetails::registrationKey(registration);
    if (!registered.isEmpty() && found.registration.isEmpty()) {
        found.registration = registration;
        m_byRegistration.insert(registered, dog);
    }
    return dog;
}

FamilyTree::FamilyTree(const QList<LibraryIndex::FileEntry> &files)
{
    LibraryIndex::Strings keys;  // each distinct name keyed once
    QList<Claim> best;        // per dog
    QList<QList<Claim>> all;  // per dog, every file's claim with a parent
    for (int f = 0; f < int(files.size()); ++f) {
        const LibraryIndex::FileEntry &file = files.at(f);
        if (!file.readable)
            continue;
        QList<int> ids;
        ids.reserve(file.dogs.size());
        QList<int> counted;
        for (int d = 0; d < int(file.dogs.size()); ++d) {
            const LibraryIndex::FileDog &named = file.dogs.at(d);
            const QString key = keys.key(named.name);
            const int dog = key.isEmpty() ? -1 : identify(key, named.registration);
            ids.append(dog);
            if (dog < 0)
                continue;
            Dog &known = m_dogs[dog];
            if (known.name.isEmpty())
                known.name = named.name;
            if (!counted.contains(dog)) {
                counted.append(dog);
                ++known.files;
            }
            if (known.facts.isEmpty())
                known.facts = file.facts.value(d);
        }
        best.resize(m_dogs.size());
        all.resize(m_dogs.size());
        for (int d = 0; d < int(file.dogs.size()); ++d) {
            const int dog = ids.at(d);
            const LibraryIndex::FileDog &named = file.dogs.at(d);
            if (dog < 0 || (named.sire < 0 && named.dam < 0))
                continue;
            Claim claim;
            claim.parents = {{named.sire >= 0 ? ids.at(named.sire) : -1, named.dam >= 0 ? ids.at(named.dam) : -1}};
            claim.file = f;
            claim.own = d == 0;
            claim.modified = file.stamp.modified;
            if (claim.own)
                m_dogs[dog].ownFile = f;
            if (claim.parents[0] == dog || claim.parents[1] == dog)
                continue;
            all[dog].append(claim);
            if (best.at(dog).file < 0 || claim.outranks(best.at(dog))) {
                best[dog] = claim;
                if (file.facts.contains(d))
                    m_dogs[dog].facts = file.facts.value(d);
            }
        }
    }
    for (int dog = 0; dog < int(best.size()); ++dog) {
        const Claim &kept = best.at(dog);
        if (kept.file < 0)
            continue;
        m_dogs[dog].parents = kept.parents;
        for (const Claim &claim : all.at(dog))
            if (claim.file != kept.file && disagree(claim, kept)) {
                m_disagreements.append({dog, files.at(kept.file).stamp.path, files.at(claim.file).stamp.path});
                break;
            }
    }
}

QStringList FamilyTree::disagreementLines() const
{
    QStringList lines;
    for (const Disagreement &d : m_disagreements)
        lines << QStringLiteral("\"%1\" has other parents in %2 than in %3")
                     .arg(m_dogs.at(d.dog).name, QFileInfo(d.otherFile).fileName(), QFileInfo(d.keptFile).fileName());
    return lines;
}
