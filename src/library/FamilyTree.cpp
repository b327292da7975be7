#include "library/FamilyTree.h"

#include <QFileInfo>

#include <vector>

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

namespace {

// The same entry, not only the same stamp: its dogs and facts are the very
// lists the earlier tree was built from.
bool sameEntry(const LibraryIndex::FileEntry &a, const LibraryIndex::FileEntry &b)
{
    return a.stamp == b.stamp && a.readable == b.readable && a.dogs.isSharedWith(b.dogs)
           && a.facts.isSharedWith(b.facts);
}

}

FamilyTree::FamilyTree(const FamilyTree &before, const QList<LibraryIndex::FileEntry> &files)
    : m_files(files),
      m_keyNumbers(before.m_keyNumbers),
      m_keys(before.m_keys),
      m_registrationNumbers(before.m_registrationNumbers)
{
    // Numbers for the names of new and changed files; a name met again in
    // this build is keyed once.
    QHash<QString, int> nameNumbers;
    const auto keyNumber = [&](const QString &name) {
        auto known = nameNumbers.constFind(name);
        if (known != nameNumbers.constEnd())
            return *known;
        const QString key = DogDetails::nameKey(name);
        int number = -1;
        if (!key.isEmpty()) {
            auto it = m_keyNumbers.constFind(key);
            if (it == m_keyNumbers.constEnd()) {
                it = m_keyNumbers.insert(key, int(m_keys.size()));
                m_keys.append(key);
            }
            number = *it;
        }
        nameNumbers.insert(name, number);
        return number;
    };
    const auto registrationNumber = [&](const QString &registration) {
        const QString key = DogDetails::registrationKey(registration);
        if (key.isEmpty())
            return -1;
        auto it = m_registrationNumbers.constFind(key);
        if (it == m_registrationNumbers.constEnd())
            it = m_registrationNumbers.insert(key, int(m_registrationNumbers.size()));
        return *it;
    };

    // Both lists are in sorted path order, so one walk pairs their files.
    m_mentions.reserve(files.size());
    qsizetype old = 0;
    const qsizetype oldCount = before.m_files.size();
    for (const LibraryIndex::FileEntry &file : files) {
        while (old < oldCount && before.m_files.at(old).stamp.path < file.stamp.path)
            ++old;
        if (old < oldCount && sameEntry(before.m_files.at(old), file)) {
            m_mentions.append(before.m_mentions.at(old));
            continue;
        }
        Mentions mentions;
        if (file.readable) {
            mentions.reserve(file.dogs.size());
            for (int d = 0; d < int(file.dogs.size()); ++d) {
                const LibraryIndex::FileDog &named = file.dogs.at(d);
                mentions.append({keyNumber(named.name),
                                 named.registration.isEmpty() ? -1 : registrationNumber(named.registration),
                                 file.facts.contains(d)});
            }
        }
        m_mentions.append(mentions);
    }
    join();
}

// The rules of the whole build above, file by file in the same order, on
// numbers in place of names.
void FamilyTree::join()
{
    std::vector<int> firstOfKey(size_t(m_keys.size()), -1);
    std::vector<int> lastOfKey(size_t(m_keys.size()), -1);
    std::vector<int> dogOfRegistration(size_t(m_registrationNumbers.size()), -1);
    // Per dog.
    std::vector<int> nextOfKey;
    std::vector<int> registrationOf;
    std::vector<int> lastFile;
    std::vector<Claim> best;

    const auto dogOf = [&](const Mention &m, const QString &registration) {
        int dog = m.registration >= 0 ? dogOfRegistration[size_t(m.registration)] : -1;
        if (dog < 0) {
            // Without a registration the name alone decides: the first dog
            // of it; with one, the first of the name without a registration.
            for (int c = firstOfKey[size_t(m.key)]; c >= 0; c = nextOfKey[size_t(c)])
                if (m.registration < 0 || registrationOf[size_t(c)] < 0) {
                    dog = c;
                    break;
                }
        }
        if (dog < 0) {
            dog = int(m_dogs.size());
            m_dogs.append(Dog());
            m_dogs.last().key = m_keys.at(m.key);
            nextOfKey.push_back(-1);
            registrationOf.push_back(-1);
            lastFile.push_back(-1);
            best.emplace_back();
            if (lastOfKey[size_t(m.key)] >= 0)
                nextOfKey[size_t(lastOfKey[size_t(m.key)])] = dog;
            else
                firstOfKey[size_t(m.key)] = dog;
            lastOfKey[size_t(m.key)] = dog;
        }
        if (m.registration >= 0 && registrationOf[size_t(dog)] < 0) {
            registrationOf[size_t(dog)] = m.registration;
            dogOfRegistration[size_t(m.registration)] = dog;
            m_dogs[dog].registration = registration;
        }
        return dog;
    };

    std::vector<int> ids;  // every file's dogs, one after the other
    std::vector<qsizetype> firstId(size_t(m_files.size()) + 1, 0);
    for (int f = 0; f < int(m_files.size()); ++f) {
        const LibraryIndex::FileEntry &file = m_files.at(f);
        const Mentions &mentions = m_mentions.at(f);
        const qsizetype base = qsizetype(ids.size());
        firstId[size_t(f)] = base;
        firstId[size_t(f) + 1] = base;
        if (!file.readable)
            continue;
        for (int d = 0; d < int(mentions.size()); ++d) {
            const Mention &m = mentions.at(d);
            const LibraryIndex::FileDog &named = file.dogs.at(d);
            const int dog = m.key < 0 ? -1 : dogOf(m, named.registration);
            ids.push_back(dog);
            if (dog < 0)
                continue;
            Dog &known = m_dogs[dog];
            if (known.name.isEmpty())
                known.name = named.name;
            if (lastFile[size_t(dog)] != f) {
                lastFile[size_t(dog)] = f;
                ++known.files;
            }
            if (m.facts && known.facts.isEmpty())
                known.facts = file.facts.value(d);
        }
        firstId[size_t(f) + 1] = qsizetype(ids.size());
        for (int d = 0; d < int(mentions.size()); ++d) {
            const int dog = ids[size_t(base + d)];
            const LibraryIndex::FileDog &named = file.dogs.at(d);
            if (dog < 0 || (named.sire < 0 && named.dam < 0))
                continue;
            Claim claim;
            claim.parents = {{named.sire >= 0 ? ids[size_t(base + named.sire)] : -1,
                              named.dam >= 0 ? ids[size_t(base + named.dam)] : -1}};
            claim.file = f;
            claim.own = d == 0;
            claim.modified = file.stamp.modified;
            if (claim.own)
                m_dogs[dog].ownFile = f;
            if (claim.parents[0] == dog || claim.parents[1] == dog)
                continue;
            Claim &kept = best[size_t(dog)];
            if (kept.file < 0 || claim.outranks(kept)) {
                kept = claim;
                if (mentions.at(d).facts)
                    m_dogs[dog].facts = file.facts.value(d);
            }
        }
    }

    // Parents from the claims kept; the first claim in file order that
    // disagrees with them is the one named.
    std::vector<int> otherFile(best.size(), -1);
    for (int f = 0; f < int(m_files.size()); ++f) {
        const LibraryIndex::FileEntry &file = m_files.at(f);
        const qsizetype base = firstId[size_t(f)];
        for (int d = 0; d < int(firstId[size_t(f) + 1] - base); ++d) {
            const int dog = ids[size_t(base + d)];
            const LibraryIndex::FileDog &named = file.dogs.at(d);
            if (dog < 0 || (named.sire < 0 && named.dam < 0) || otherFile[size_t(dog)] >= 0)
                continue;
            Claim claim;
            claim.parents = {{named.sire >= 0 ? ids[size_t(base + named.sire)] : -1,
                              named.dam >= 0 ? ids[size_t(base + named.dam)] : -1}};
            if (claim.parents[0] == dog || claim.parents[1] == dog)
                continue;
            const Claim &kept = best[size_t(dog)];
            if (f != kept.file && disagree(claim, kept))
                otherFile[size_t(dog)] = f;
        }
    }
    for (int dog = 0; dog < int(best.size()); ++dog) {
        const Claim &kept = best[size_t(dog)];
        if (kept.file < 0)
            continue;
        Dog &known = m_dogs[dog];
        known.parents = kept.parents;
        if (otherFile[size_t(dog)] >= 0)
            m_disagreements.append({dog, m_files.at(kept.file).stamp.path, m_files.at(otherFile[size_t(dog)]).stamp.path});
    }

    // The tables find() reads.
    m_byKey.reserve(m_dogs.size());
    for (int dog = 0; dog < int(m_dogs.size()); ++dog) {
        const Dog &known = m_dogs.at(dog);
        m_byKey[known.key].append(dog);
        if (registrationOf[size_t(dog)] >= 0)
            m_byRegistration.insert(DogDetails::registrationKey(known.registration), dog);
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
