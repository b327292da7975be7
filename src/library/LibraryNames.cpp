/*
 * Works out each library dog's sex from its files and its places in the grids, and maps a typed
 * name to a library dog by its loose form or by a small edit distance. sexes() merges the own
 * files' Dog.Sex with the sire and dam positions. Spellings indexes the tree's loose forms by text
 * and by length. likelyDog answers from a mutex-guarded cache before it calls lookUp, which
 * screens candidates by their letter bits and then measures them with Distance. spellingsOf and
 * sexesOf keep one result for the snapshot asked about last.
 */
#include "library/LibraryNames.h"

#include "core/Markup.h"
#include "core/NameTitles.h"

#include <QMutex>
#include <QtAlgorithms>
#include <QMutexLocker>

#include <algorithm>
#include <functional>
#include <vector>

namespace LibraryNames {

namespace {

// One flag per source, so that contradicting sources can be seen together for the same dog.
enum SexBits { StatedDog = 1, StatedBitch = 2, AsSire = 4, AsDam = 8 };

}

QList<DogSex> sexes(const Library::Snapshot &snapshot)
{
    const QList<FamilyTree::Dog> &dogs = snapshot.tree.dogs();
    QList<int> bits(dogs.size(), 0);
    for (const LibraryIndex::FileEntry &file : snapshot.files) {
        if (!file.readable || file.dogs.isEmpty() || file.ownSex == DogDetails::Sex::Unknown)
            continue;
        const LibraryIndex::FileDog &own = file.dogs.first();
        // The own dog is found by name key and registration; a file whose own dog the tree does
        // not hold adds nothing.
        const int dog = snapshot.tree.find(DogDetails::nameKey(own.name), own.registration);
        if (dog >= 0)
            bits[dog] |= file.ownSex == DogDetails::Sex::Dog ? StatedDog : StatedBitch;
    }
    // parents[0] marks its dog as a sire and parents[1] marks its dog as a dog's dam; a dog marked
    // both ways gets no sex from positions.
    for (const FamilyTree::Dog &dog : dogs) {
        if (dog.parents[0] >= 0)
            bits[dog.parents[0]] |= AsSire;
        if (dog.parents[1] >= 0)
            bits[dog.parents[1]] |= AsDam;
    }
    QList<DogSex> result(dogs.size());
    for (int d = 0; d < int(dogs.size()); ++d) {
        const int b = bits.at(d);
        DogSex &sex = result[d];
        // A stated sex wins over positions: StatedBitch with AsSire gives Bitch from OwnFile. Both
        // stated leaves the default {Unknown, None}.
        if (b & (StatedDog | StatedBitch)) {
            // Stated both ways: not known.
            if ((b & (StatedDog | StatedBitch)) != (StatedDog | StatedBitch))
                sex = {b & StatedDog ? DogDetails::Sex::Dog : DogDetails::Sex::Bitch, SexSource::OwnFile};
        } else if ((b & (AsSire | AsDam)) == AsSire) {
            // Only a dog that is placed on one side alone is given a sex here; AsSire with AsDam
            // matches neither branch.
            sex = {DogDetails::Sex::Dog, SexSource::Positions};
        } else if ((b & (AsSire | AsDam)) == AsDam) {
            sex = {DogDetails::Sex::Bitch, SexSource::Positions};
        }
    }
    return result;
}

DogDetails::Sex sexOfBox(const SlotId &slot)
{
    if (slot.isHeader() || !slot.isValid())
        return DogDetails::Sex::Unknown;
    // The first generation is split by side; beyond it the box index decides. Index 3 asks for a
    // dog and index 4 for a bitch.
    if (slot.generation() == 1)
        return slot.side() == SlotId::Side::Sire ? DogDetails::Sex::Dog : DogDetails::Sex::Bitch;
    return slot.index() % 2 == 1 ? DogDetails::Sex::Dog : DogDetails::Sex::Bitch;
}

int sexOrder(DogDetails::Sex dog, DogDetails::Sex wanted)
{
    // Example: (Unknown, Dog) gives 1 and (Bitch, Dog) gives 2; any dog gives 0 when no sex is
    // wanted.
    if (wanted == DogDetails::Sex::Unknown || dog == wanted)
        return 0;
    return dog == DogDetails::Sex::Unknown ? 1 : 2;
}

QString otherSexMark(DogDetails::Sex dog, DogDetails::Sex wanted)
{
    // Only a known sex other than the wanted one is marked; an unknown sex is left bare.
    if (sexOrder(dog, wanted) != 2)
        return {};
    return dog == DogDetails::Sex::Bitch ? QStringLiteral(" (bitch)") : QStringLiteral(" (dog)");
}

QString looseForm(const QString &name)
{
    // Markup and titles are removed before anything else, so their letters never count as part of
    // the name.
    const QString words = NameTitles::withoutTitlesAnywhere(Markup::withoutTags(name).simplified());
    // Accents go with the marks a letter decomposes into.
    const QString decomposed = words.normalized(QString::NormalizationForm_KD);
    QString letters;
    letters.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing && c.category() != QChar::Mark_SpacingCombining
            && c.category() != QChar::Mark_Enclosing)
            letters += c;
    // Blanks are collapsed again after the marks are dropped, so forms compare letter for letter.
    return letters.toCaseFolded().simplified();
}

int editDistance(const QString &a, const QString &b, int most)
{
    const int n = int(a.size());
    const int m = int(b.size());
    const int past = most + 1;
    // The length gap alone is a lower bound: "abc" against "abcdef" with most 2 returns 3 without
    // building the table.
    if (std::abs(n - m) > most)
        return past;
    // One row of the table at a time, and in it only the cells within `most`
    // of the diagonal (the others are past it); a row whose best is past
    // most ends it.
    std::vector<int> row(size_t(m) + 1, past);
    std::vector<int> next(size_t(m) + 1, past);
    // The first row is j additions from the empty prefix; cells beyond most stay past.
    for (int j = 0; j <= std::min(m, most); ++j)
        row[size_t(j)] = j;
    for (int i = 1; i <= n; ++i) {
        const int from = std::max(1, i - most);
        const int to = std::min(m, i + most);
        std::fill(next.begin(), next.end(), past);
        // Column 0 is i drops, which counts only while it is within most.
        if (i <= most)
            next[0] = i;
        int best = next[0];
        for (int j = from; j <= to; ++j) {
            const int change = row[size_t(j) - 1] + (a.at(i - 1) == b.at(j - 1) ? 0 : 1);
            // Capping at past keeps every cell at most most + 1, whatever path leads to it.
            next[size_t(j)] = std::min({change, row[size_t(j)] + 1, next[size_t(j) - 1] + 1, past});
            best = std::min(best, next[size_t(j)]);
        }
        if (best > most)
            return past;
        std::swap(row, next);
    }
    return std::min(row[size_t(m)], past);
}

Distance::Distance(const QString &a) : m_a(a)
{
    // Bit i of a character's mask marks where that character stands in a. Only the first 64
    // characters get masks; a longer a goes to editDistance in to().
    for (int i = 0; i < int(a.size()) && i < 64; ++i) {
        const char16_t c = a.at(i).unicode();
        if (c < 128)
            m_ascii[c] |= quint64(1) << i;
        else
            m_other[c] |= quint64(1) << i;
    }
}

quint64 Distance::matches(QChar c) const
{
    const char16_t code = c.unicode();
    // A character that a never holds gets 0 from either table.
    return code < 128 ? m_ascii[code] : m_other.value(code);
}

int Distance::to(const QString &b, int most) const
{
    const int m = int(m_a.size());
    const int n = int(b.size());
    const int past = most + 1;
    if (std::abs(m - n) > most)
        return past;
    if (m > 64)
        return editDistance(m_a, b, most);
    // Against an empty a, the distance is b's length, capped at past.
    if (m == 0)
        return std::min(n, past);
    // Each column of the table as the ups and downs of its cells from the
    // one above, 64 cells a word; the score is the last cell's.
    const quint64 last = quint64(1) << (m - 1);
    // Before any column, each row rises by one over the row above it (0 to m), so every up bit is
    // set for m rows.
    quint64 up = m == 64 ? ~quint64(0) : (last << 1) - 1;
    quint64 down = 0;
    // The score is m, the distance from all of a to an empty b, and it moves with the last row's
    // change per column.
    int score = m;
    for (int j = 0; j < n; ++j) {
        const quint64 equal = matches(b.at(j));
        const quint64 vertical = equal | down;
        const quint64 horizontal = (((equal & up) + up) ^ up) | equal;
        quint64 rising = down | ~(horizontal | up);
        quint64 falling = up & horizontal;
        if (rising & last)
            ++score;
        else if (falling & last)
            --score;
        // It can fall by one a column at most.
        if (score - (n - 1 - j) > most)
            return past;
        // The shifted-in 1 is row 0, which rises by one each column.
        rising = (rising << 1) | 1;
        falling <<= 1;
        up = falling | ~(vertical | rising);
        down = rising & vertical;
    }
    return std::min(score, past);
}

namespace {

// The letters a text holds, folded into 32 bits: one letter changed,
// added or dropped changes at most two of them, so names whose bits differ
// in more than 2 * most places are further apart than most.
quint32 presentLetters(const QString &text)
{
    // Characters with the same code modulo 32 share one bit, so this test can only rule names out.
    quint32 bits = 0;
    for (const QChar c : text)
        bits |= quint32(1) << (c.unicode() % 32);
    return bits;
}

}

int slipAllowed(int letters)
{
    // Example: "brackenhil" (10 letters) allows 2; "fenella" (7) allows 1; "rex" allows none.
    if (letters >= 10)
        return 2;
    return letters >= 6 ? 1 : 0;
}

// Dogs with the same loose form share one Form, which keeps the dog with the most files. On equal
// counts the earlier dog stays, because the test is strict.
Spellings::Spellings(const FamilyTree &tree)
{
    const QList<FamilyTree::Dog> &dogs = tree.dogs();
    for (int d = 0; d < int(dogs.size()); ++d) {
        const FamilyTree::Dog &dog = dogs.at(d);
        const QString letters = looseForm(dog.name);
        // A name that is empty once loosened (titles or markup only) is not indexed.
        if (letters.isEmpty())
            continue;
        const auto found = m_byLetters.constFind(letters);
        if (found != m_byLetters.cend()) {
            Form &form = m_forms[*found];
            if (dog.files > form.files) {
                form.dog = d;
                form.files = dog.files;
            }
            continue;
        }
        m_byLetters.insert(letters, int(m_forms.size()));
        m_byLength[int(letters.size())].append(int(m_forms.size()));
        m_forms.append({letters, presentLetters(letters), d, dog.files});
    }
}

// m_asked is shared by copies and written from a const method. lookUp runs outside the lock, so
// two threads can work out the same name at once; both store the same answer. Misses (-1) are
// remembered too.
int Spellings::likelyDog(const QString &name) const
{
    const QString letters = looseForm(name);
    if (letters.isEmpty())
        return -1;
    {
        const QMutexLocker lock(&m_asked->mutex);
        const auto asked = m_asked->dogs.constFind(letters);
        if (asked != m_asked->dogs.cend())
            return *asked;
    }
    const int dog = lookUp(letters);
    const QMutexLocker lock(&m_asked->mutex);
    // A bound for a long session of typing: forgotten all at once.
    if (m_asked->dogs.size() >= 10000)
        m_asked->dogs.clear();
    m_asked->dogs.insert(letters, dog);
    return dog;
}

int Spellings::lookUp(const QString &letters) const
{
    // An exact loose match is taken whatever the name's length, even below six letters.
    const auto alike = m_byLetters.constFind(letters);
    if (alike != m_byLetters.cend())
        return m_forms.at(*alike).dog;
    const int most = slipAllowed(int(letters.size()));
    if (most == 0)
        return -1;
    const quint32 present = presentLetters(letters);
    const Distance distanceFrom(letters);
    int bestDistance = most + 1;
    int bestFiles = 0;
    int best = -1;
    // Only lengths within most of the name's are scanned, since the length gap bounds the distance
    // from below.
    for (int length = int(letters.size()) - most; length <= int(letters.size()) + most; ++length)
        for (int f : m_byLength.value(length)) {
            const Form &form = m_forms.at(f);
            if (int(qPopulationCount(present ^ form.present)) > 2 * most)
                continue;
            const int distance = distanceFrom.to(form.letters, most);
            // On equal distance the form that more files name wins. The distance <= most test
            // stops a form at past from being chosen for its file count.
            if (distance < bestDistance || (distance == bestDistance && distance <= most && form.files > bestFiles)) {
                bestDistance = distance;
                bestFiles = form.files;
                best = form.dog;
            }
        }
    return bestDistance <= most ? best : -1;
}

namespace {

// What was worked out for the last snapshot asked about.
template <class T>
std::shared_ptr<const T> lastOf(const std::shared_ptr<const Library::Snapshot> &snapshot,
                                const std::function<T(const Library::Snapshot &)> &make)
{
    // The statics exist once per T, so spellings and sexes each keep their own last result. The
    // weak_ptr keeps no snapshot alive, and an expired one never matches.
    static QMutex mutex;
    static std::weak_ptr<const Library::Snapshot> lastSnapshot;
    static std::shared_ptr<const T> last;
    if (!snapshot)
        return std::make_shared<const T>();
    {
        const QMutexLocker lock(&mutex);
        if (last && lastSnapshot.lock() == snapshot)
            return last;
    }
    // make runs outside the lock; callers racing on different snapshots each compute, and the last
    // to store wins.
    auto made = std::make_shared<const T>(make(*snapshot));
    const QMutexLocker lock(&mutex);
    lastSnapshot = snapshot;
    last = made;
    return made;
}

}

std::shared_ptr<const Spellings> spellingsOf(const std::shared_ptr<const Library::Snapshot> &snapshot)
{
    return lastOf<Spellings>(snapshot, [](const Library::Snapshot &s) { return Spellings(s.tree); });
}

std::shared_ptr<const QList<DogSex>> sexesOf(const std::shared_ptr<const Library::Snapshot> &snapshot)
{
    return lastOf<QList<DogSex>>(snapshot, [](const Library::Snapshot &s) { return sexes(s); });
}

}
