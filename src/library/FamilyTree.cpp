/*
 * Joins a library's pedigree files into one list of dogs, matching dogs by name key and
 * registration key, and choosing each dog's parents from the claims its files make. The plain
 * constructor works on strings through identify() and find(). The numbered constructor reuses the
 * earlier tree's per-file Mention lists for files whose lists are shared with it, numbers only new
 * and changed files, then hands everything to join(). join() applies the same matching and ranking
 * rules on numbers and then fills m_dogs, m_disagreements and the lookup tables that find() reads.
 */
#include "library/FamilyTree.h"

#include <QFileInfo>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Parents one file gives a dog, and how much that file counts.
struct Claim {
    // Indexes into the tree's dogs, sire first, then dam; -1 where the file names no parent.
    std::array<int, 2> parents{{-1, -1}};
    int file = -1;
    // Set when the dog is the file's first dog, the one the pedigree is about.
    bool own = false;
    qint64 modified = 0;

    // A claim from the dog's own file beats any other claim; between claims of the same kind the
    // newer file wins. On equal stamps neither outranks, so the claim met first stays.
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
    // Only slots that both claims fill are compared: {3, -1} against {3, 7} agree, while {3, 7}
    // against {4, 7} disagree.
    for (int k = 0; k < 2; ++k)
        if (a.parents[size_t(k)] >= 0 && b.parents[size_t(k)] >= 0 && a.parents[size_t(k)] != b.parents[size_t(k)])
            return true;
    return false;
}

}

int FamilyTree::find(const QString &key, const QString &registration) const
{
    // A known registration settles the dog whatever the key, so a dog renamed in a later file is
    // still found.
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
    // With a registration that is not yet indexed, the first dog of the name that
    // DogDetails::oneDog accepts is taken.
    for (int dog : *named)
        if (DogDetails::oneDog(key, registration, key, m_dogs.at(dog).registration))
            return dog;
    return -1;
}

int FamilyTree::identify(const QString &key, const QString &registration)
{
    int dog = find(key, registration);
    // An unknown dog is appended and listed under its key, so the next find() of the same key
    // returns it.
    if (dog < 0) {
        dog = int(m_dogs.size());
        m_dogs.append(Dog());
        m_dogs.last().key = key;
        m_byKey[key].append(dog);
    }
    Dog &found = m_dogs[dog];
    const QString registered = DogDetails::registrationKey(registration);
    // A dog keeps the first registration it was given; a later different one is neither stored nor
    // indexed.
    if (!registered.isEmpty() && found.registration.isEmpty()) {
        found.registration = registration;
        m_byRegistration.insert(registered, dog);
    }
    return dog;
}

FamilyTree::FamilyTree(const QList<LibraryIndex::FileEntry> &files)
{
    // Keys are interned across all files here, so a name met again is not keyed anew.
    LibraryIndex::NameInterner keys;  // each distinct name keyed once
    QList<Claim> best;        // per dog
    QList<QList<Claim>> all;  // per dog, every file's claim with a parent
    for (int f = 0; f < int(files.size()); ++f) {
        const LibraryIndex::FileEntry &file = files.at(f);
        if (!file.readable)
            continue;
        // Maps each place in the file to its dog, so that the sire and dam positions in FileDog
        // can be turned into dog indexes in the second pass.
        QList<int> ids;
        ids.reserve(file.dogs.size());
        QList<int> counted;
        for (int d = 0; d < int(file.dogs.size()); ++d) {
            const LibraryIndex::FileDog &named = file.dogs.at(d);
            const QString key = keys.key(named.name);
            // A name with an empty key gets no dog; its place in ids is -1, and parent slots that
            // point at it become unknown.
            const int dog = key.isEmpty() ? -1 : identify(key, named.registration);
            ids.append(dog);
            if (dog < 0)
                continue;
            Dog &known = m_dogs[dog];
            if (known.name.isEmpty())
                known.name = named.name;
            known.champion = known.champion || named.champion;
            // A dog named twice in one file still counts that file once.
            if (!counted.contains(dog)) {
                counted.append(dog);
                ++known.files;
            }
            // The first facts the dog is given stay unless a claim that outranks the others brings
            // its own facts below.
            if (known.facts.isEmpty())
                known.facts = file.facts.value(d);
        }
        // The first pass may have added dogs, so the per-dog lists grow before any claim is
        // stored.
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
            // ownFile follows the newest file in which the dog is first and names a parent, even
            // when that claim is then dropped as self-parentage.
            if (claim.own && (m_dogs[dog].ownFile < 0 || claim.modified > files.at(m_dogs[dog].ownFile).stamp.modified))
                m_dogs[dog].ownFile = f;
            // A dog named as its own parent is no claim at all: it is neither kept nor compared.
            if (claim.parents[0] == dog || claim.parents[1] == dog)
                continue;
            all[dog].append(claim);
            // The first claim seen is kept outright, and a later one replaces it only by
            // outranking it.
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
        m_dogs[dog].parentsFile = kept.file;
        // Only the first disagreeing claim in file order is reported, and claims from the kept
        // file itself are never compared.
        for (const Claim &claim : all.at(dog))
            if (claim.file != kept.file && disagree(claim, kept)) {
                m_disagreements.append({dog, files.at(kept.file).stamp.path, files.at(claim.file).stamp.path});
                break;
            }
    }
}

namespace {

// A file's numbers follow from its dogs and facts alone: an entry whose
// lists are the very ones an earlier tree numbered keeps those numbers.
bool sameEntry(const LibraryIndex::FileEntry &a, const LibraryIndex::FileEntry &b)
{
    // Implicitly shared lists mean the entry was carried over unchanged, so its earlier Mentions
    // still hold; equal contents in separate storage do not count.
    return a.readable == b.readable && a.dogs.isSharedWith(b.dogs) && a.facts.isSharedWith(b.facts);
}

// Texts shared with the earlier tree compare by their address, so that what
// did not change costs no comparing.
bool sameText(const QString &a, const QString &b)
{
    // A pointer match settles it at once; otherwise the texts are compared by value.
    return a.constData() == b.constData() || a == b;
}

}

FamilyTree::FamilyTree(const FamilyTree &before, const QList<LibraryIndex::FileEntry> &files)
    : m_files(files),
      m_keyNumbers(before.m_keyNumbers),
      m_keys(before.m_keys),
      m_registrationNumbers(before.m_registrationNumbers),
      m_registrations(before.m_registrations)
{
    // Numbers for the names of new and changed files; a name met again in
    // this build is keyed once.
    QHash<QString, int> nameNumbers;
    // The key and registration tables start as copies of the earlier tree's, so names already
    // numbered keep their numbers and new keys are appended after them.
    const auto keyNumber = [&](const QString &name) {
        auto known = nameNumbers.constFind(name);
        if (known != nameNumbers.constEnd())
            return *known;
        const QString key = DogDetails::nameKey(name);
        int number = -1;
        if (!key.isEmpty()) {
            auto it = m_keyNumbers.constFind(key);
            if (it == m_keyNumbers.constEnd()) {
                // A new key takes the next free number, equal to its place in m_keys.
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
        if (it == m_registrationNumbers.constEnd()) {
            it = m_registrationNumbers.insert(key, int(m_registrations.size()));
            m_registrations.append(key);
        }
        return *it;
    };

    // Both lists are in sorted path order, so one walk pairs their files.
    m_mentions.reserve(files.size());
    // old only moves forward: the walk skips earlier paths that sort before the current one and
    // stops at the first path that is equal or greater.
    qsizetype old = 0;
    const qsizetype oldCount = before.m_files.size();
    for (const LibraryIndex::FileEntry &file : files) {
        while (old < oldCount && !sameText(before.m_files.at(old).stamp.path, file.stamp.path)
               && before.m_files.at(old).stamp.path < file.stamp.path)
            ++old;
        // A file whose entry is shared with the earlier tree copies its Mentions without keying a
        // single name.
        if (old < oldCount && sameEntry(before.m_files.at(old), file)) {
            m_mentions.append(before.m_mentions.at(old));
            continue;
        }
        Mentions mentions;
        if (file.readable) {
            mentions.reserve(file.dogs.size());
            for (int d = 0; d < int(file.dogs.size()); ++d) {
                const LibraryIndex::FileDog &named = file.dogs.at(d);
                const auto facts = file.facts.constFind(d);
                // NoFacts means the file has no facts entry for this dog; EmptyFacts means it has
                // one that is empty, which join treats as not yet having facts.
                mentions.append({keyNumber(named.name),
                                 named.registration.isEmpty() ? -1 : registrationNumber(named.registration),
                                 named.sire, named.dam,
                                 facts == file.facts.constEnd() ? Mention::NoFacts
                                 : facts->isEmpty()             ? Mention::EmptyFacts
                                                                : Mention::Facts,
                                 named.champion});
            }
        }
        m_mentions.append(mentions);
    }
    join(before);
}

// The rules of the whole build above, file by file in the same order, on
// numbers in place of names. A dog's facts and name are noted as the file
// and place they come from and copied once at the end.
void FamilyTree::join(const FamilyTree &before)
{
    // Dogs of each key form a chain in creation order: firstOfKey is its head, lastOfKey its tail,
    // and State::nextOfKey links them.
    std::vector<int> firstOfKey(size_t(m_keys.size()), -1);
    std::vector<int> lastOfKey(size_t(m_keys.size()), -1);
    std::vector<int> dogOfRegistration(size_t(m_registrationNumbers.size()), -1);
    // Per dog.
    struct Place {
        // The place of a mention: the file index and the dog's position in that file's lists.
        int file = -1;
        int at = -1;  // in the file's dogs
    };
    struct State {
        int nextOfKey = -1;
        int registration = -1;
        int lastFile = -1;
        int files = 0;
        int ownFile = -1;
        Place named;       // the first name, the one the dog was made by
        Place registered;  // the first registration
        Place facts;
        bool factsEmpty = true;
        // Lets the disagreement scan skip every dog whose claims all name the same parents as the
        // first one.
        bool oneParentage = true;  // every claim so far names the parents of the first
        bool champion = false;
        Claim first;
        Claim best;
    };
    std::vector<State> states;

    const auto dogOf = [&](const Mention &m, int f, int d) {
        // Example: file A names "Max" without a registration, which makes dog 0; file B names
        // "Max" with R1, finds dog 0 in the chain still unregistered and gives it R1; file C names
        // "Max" with R2, finds no unregistered dog in the chain and makes dog 1, which is linked
        // after dog 0.
        int dog = m.registration >= 0 ? dogOfRegistration[size_t(m.registration)] : -1;
        if (dog < 0) {
            // Without a registration the name alone decides: the first dog
            // of it; with one, the first of the name without a registration.
            for (int c = firstOfKey[size_t(m.key)]; c >= 0; c = states[size_t(c)].nextOfKey)
                if (m.registration < 0 || states[size_t(c)].registration < 0) {
                    dog = c;
                    break;
                }
        }
        if (dog < 0) {
            dog = int(states.size());
            states.emplace_back();
            states.back().named = {f, d};
            if (lastOfKey[size_t(m.key)] >= 0)
                states[size_t(lastOfKey[size_t(m.key)])].nextOfKey = dog;
            else
                firstOfKey[size_t(m.key)] = dog;
            lastOfKey[size_t(m.key)] = dog;
        }
        State &state = states[size_t(dog)];
        if (m.registration >= 0 && state.registration < 0) {
            state.registration = m.registration;
            state.registered = {f, d};
            dogOfRegistration[size_t(m.registration)] = dog;
        }
        return dog;
    };

    qsizetype mentionCount = 0;
    for (const Mentions &mentions : std::as_const(m_mentions))
        mentionCount += mentions.size();
    std::vector<int> ids;  // every file's dogs, one after the other
    ids.reserve(size_t(mentionCount));
    // firstId[f] to firstId[f + 1] is file f's range in ids; it has one entry more than there are
    // files so the last file's end is held too.
    std::vector<qsizetype> firstId(size_t(m_files.size()) + 1, 0);
    const auto parentsOf = [&](const Mention &m, qsizetype base) {
        return std::array<int, 2>{{m.sire >= 0 ? ids[size_t(base + m.sire)] : -1,
                                   m.dam >= 0 ? ids[size_t(base + m.dam)] : -1}};
    };
    for (int f = 0; f < int(m_files.size()); ++f) {
        const LibraryIndex::FileEntry &file = m_files.at(f);
        const Mentions &mentions = m_mentions.at(f);
        const qsizetype base = qsizetype(ids.size());
        firstId[size_t(f)] = base;
        // Set to the start first, so an unreadable file that is skipped is left with an empty
        // range.
        firstId[size_t(f) + 1] = base;
        if (!file.readable)
            continue;
        for (int d = 0; d < int(mentions.size()); ++d) {
            const Mention &m = mentions.at(d);
            const int dog = m.key < 0 ? -1 : dogOf(m, f, d);
            ids.push_back(dog);
            if (dog < 0)
                continue;
            State &state = states[size_t(dog)];
            // Files are walked in order, so comparing with the last file that named the dog counts
            // each file once.
            if (state.lastFile != f) {
                state.lastFile = f;
                ++state.files;
            }
            state.champion = state.champion || m.champion;
            // The first mention that gives facts is kept, and an empty one may still be replaced
            // by later facts.
            if (m.facts != Mention::NoFacts && state.factsEmpty) {
                state.facts = {f, d};
                state.factsEmpty = m.facts == Mention::EmptyFacts;
            }
        }
        firstId[size_t(f) + 1] = qsizetype(ids.size());
        for (int d = 0; d < int(mentions.size()); ++d) {
            const int dog = ids[size_t(base + d)];
            const Mention &m = mentions.at(d);
            if (dog < 0 || (m.sire < 0 && m.dam < 0))
                continue;
            State &state = states[size_t(dog)];
            Claim claim;
            claim.parents = parentsOf(m, base);
            claim.file = f;
            claim.own = d == 0;
            claim.modified = file.stamp.modified;
            if (claim.own && (state.ownFile < 0 || claim.modified > m_files.at(state.ownFile).stamp.modified))
                state.ownFile = f;
            if (claim.parents[0] == dog || claim.parents[1] == dog)
                continue;
            // Equality of the whole pair is checked here, which is stricter than disagree(): if
            // every claim equals the first, none can disagree with the kept one, since that one is
            // among them.
            if (state.first.file < 0)
                state.first = claim;
            else if (claim.parents != state.first.parents)
                state.oneParentage = false;
            // As in the plain build, the facts travel with the claim that outranks the others,
            // when its file gives any.
            if (state.best.file < 0 || claim.outranks(state.best)) {
                state.best = claim;
                if (m.facts != Mention::NoFacts) {
                    state.facts = {f, d};
                    state.factsEmpty = m.facts == Mention::EmptyFacts;
                }
            }
        }
    }

    // The first claim in file order that disagrees with the one kept; only
    // a dog given more than one parentage can have one.
    std::vector<int> otherFile(states.size(), -1);
    // When every dog has one parentage the second walk over all files is skipped.
    const bool anyOther =
        std::any_of(states.cbegin(), states.cend(), [](const State &state) { return !state.oneParentage; });
    for (int f = 0; anyOther && f < int(m_files.size()); ++f) {
        const Mentions &mentions = m_mentions.at(f);
        const qsizetype base = firstId[size_t(f)];
        for (int d = 0; d < int(firstId[size_t(f) + 1] - base); ++d) {
            const int dog = ids[size_t(base + d)];
            const Mention &m = mentions.at(d);
            // Parents are recomputed from ids instead of being stored, and each dog stops being
            // scanned at its first disagreement found.
            if (dog < 0 || (m.sire < 0 && m.dam < 0) || states[size_t(dog)].oneParentage || otherFile[size_t(dog)] >= 0)
                continue;
            Claim claim;
            claim.parents = parentsOf(m, base);
            if (claim.parents[0] == dog || claim.parents[1] == dog)
                continue;
            const Claim &kept = states[size_t(dog)].best;
            if (f != kept.file && disagree(claim, kept))
                otherFile[size_t(dog)] = f;
        }
    }

    m_dogs.resize(qsizetype(states.size()));
    for (int dog = 0; dog < int(states.size()); ++dog) {
        const State &state = states[size_t(dog)];
        Dog &known = m_dogs[dog];
        // Name and registration are copied from the file entries only now, once per dog, from the
        // places noted during the walk.
        known.name = m_files.at(state.named.file).dogs.at(state.named.at).name;
        known.key = m_keys.at(m_mentions.at(state.named.file).at(state.named.at).key);
        if (state.registration >= 0)
            known.registration = m_files.at(state.registered.file).dogs.at(state.registered.at).registration;
        known.files = state.files;
        known.ownFile = state.ownFile;
        known.champion = state.champion;
        if (state.facts.file >= 0)
            known.facts = m_files.at(state.facts.file).facts.value(state.facts.at);
        if (state.best.file >= 0) {
            known.parents = state.best.parents;
            known.parentsFile = state.best.file;
            if (otherFile[size_t(dog)] >= 0)
                m_disagreements.append(
                    {dog, m_files.at(state.best.file).stamp.path, m_files.at(otherFile[size_t(dog)]).stamp.path});
        }
    }

    // The tables find() reads; the earlier tree's serve while every dog
    // keeps its place, key and registration.
    bool sameTables = before.m_dogs.size() == m_dogs.size();
    // A dog matches when its key and registration texts are equal, by address or by value, at the
    // same index.
    for (int dog = 0; sameTables && dog < int(m_dogs.size()); ++dog) {
        const Dog &was = before.m_dogs.at(dog);
        const Dog &is = m_dogs.at(dog);
        sameTables = sameText(was.key, is.key) && sameText(was.registration, is.registration);
    }
    // The earlier tree's hash tables are reused whole, since they map the same texts to the same
    // indexes.
    if (sameTables) {
        m_byKey = before.m_byKey;
        m_byRegistration = before.m_byRegistration;
        return;
    }
    // Otherwise both tables are rebuilt, listing the dogs of each key in index order, so find()
    // returns the first dog created for a name.
    for (int dog = 0; dog < int(m_dogs.size()); ++dog) {
        const Dog &known = m_dogs.at(dog);
        m_byKey[known.key].append(dog);
        if (states[size_t(dog)].registration >= 0)
            m_byRegistration.insert(m_registrations.at(states[size_t(dog)].registration), dog);
    }
}

// Each line gives the dog's name, then the file name of the disagreeing file and then that of the
// kept file; paths are cut down to their file names.
QStringList FamilyTree::disagreementLines() const
{
    QStringList lines;
    for (const Disagreement &d : m_disagreements)
        lines << QStringLiteral("\"%1\" has other parents in %2 than in %3")
                     .arg(m_dogs.at(d.dog).name, QFileInfo(d.otherFile).fileName(), QFileInfo(d.keptFile).fileName());
    return lines;
}
