#include "library/LibraryNames.h"

#include "core/Markup.h"
#include "core/NameTitles.h"

#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <vector>

namespace LibraryNames {

namespace {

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
        const int dog = snapshot.tree.find(DogDetails::nameKey(own.name), own.registration);
        if (dog >= 0)
            bits[dog] |= file.ownSex == DogDetails::Sex::Dog ? StatedDog : StatedBitch;
    }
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
        if (b & (StatedDog | StatedBitch)) {
            // Stated both ways: not known.
            if ((b & (StatedDog | StatedBitch)) != (StatedDog | StatedBitch))
                sex = {b & StatedDog ? DogDetails::Sex::Dog : DogDetails::Sex::Bitch, SexSource::OwnFile};
        } else if ((b & (AsSire | AsDam)) == AsSire) {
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
    if (slot.generation() == 1)
        return slot.side() == SlotId::Side::Sire ? DogDetails::Sex::Dog : DogDetails::Sex::Bitch;
    return slot.index() % 2 == 1 ? DogDetails::Sex::Dog : DogDetails::Sex::Bitch;
}

int sexOrder(DogDetails::Sex dog, DogDetails::Sex wanted)
{
    if (wanted == DogDetails::Sex::Unknown || dog == wanted)
        return 0;
    return dog == DogDetails::Sex::Unknown ? 1 : 2;
}

QString otherSexMark(DogDetails::Sex dog, DogDetails::Sex wanted)
{
    if (sexOrder(dog, wanted) != 2)
        return {};
    return dog == DogDetails::Sex::Bitch ? QStringLiteral(" (bitch)") : QStringLiteral(" (dog)");
}

QString looseForm(const QString &name)
{
    const QString words = NameTitles::withoutTitlesAnywhere(Markup::withoutTags(name).simplified());
    // Accents go with the marks a letter decomposes into.
    const QString decomposed = words.normalized(QString::NormalizationForm_KD);
    QString letters;
    letters.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing && c.category() != QChar::Mark_SpacingCombining
            && c.category() != QChar::Mark_Enclosing)
            letters += c;
    return letters.toCaseFolded().simplified();
}

int editDistance(const QString &a, const QString &b, int most)
{
    const int n = int(a.size());
    const int m = int(b.size());
    if (std::abs(n - m) > most)
        return most + 1;
    // One row of the table at a time; a row whose best is past most ends it.
    std::vector<int> row(size_t(m) + 1);
    std::vector<int> next(size_t(m) + 1);
    for (int j = 0; j <= m; ++j)
        row[size_t(j)] = j;
    for (int i = 1; i <= n; ++i) {
        next[0] = i;
        int best = next[0];
        for (int j = 1; j <= m; ++j) {
            const int change = row[size_t(j) - 1] + (a.at(i - 1) == b.at(j - 1) ? 0 : 1);
            next[size_t(j)] = std::min({change, row[size_t(j)] + 1, next[size_t(j) - 1] + 1});
            best = std::min(best, next[size_t(j)]);
        }
        if (best > most)
            return most + 1;
        std::swap(row, next);
    }
    return std::min(row[size_t(m)], most + 1);
}

int slipAllowed(int letters)
{
    if (letters >= 10)
        return 2;
    return letters >= 6 ? 1 : 0;
}

Spellings::Spellings(const FamilyTree &tree)
{
    const QList<FamilyTree::Dog> &dogs = tree.dogs();
    for (int d = 0; d < int(dogs.size()); ++d) {
        const FamilyTree::Dog &dog = dogs.at(d);
        const QString letters = looseForm(dog.name);
        if (letters.isEmpty())
            continue;
        const auto found = m_byLetters.constFind(letters);
        if (found != m_byLetters.cend()) {
            Form &form = m_forms[*found];
            if (dog.files > form.files)
                form = {letters, d, dog.files};
            continue;
        }
        m_byLetters.insert(letters, int(m_forms.size()));
        m_byLength[int(letters.size())].append(int(m_forms.size()));
        m_forms.append({letters, d, dog.files});
    }
}

int Spellings::likelyDog(const QString &name) const
{
    const QString letters = looseForm(name);
    if (letters.isEmpty())
        return -1;
    const auto alike = m_byLetters.constFind(letters);
    if (alike != m_byLetters.cend())
        return m_forms.at(*alike).dog;
    const int most = slipAllowed(int(letters.size()));
    int bestDistance = most + 1;
    int bestFiles = 0;
    int best = -1;
    for (int length = int(letters.size()) - most; length <= int(letters.size()) + most; ++length)
        for (int f : m_byLength.value(length)) {
            const Form &form = m_forms.at(f);
            const int distance = editDistance(letters, form.letters, most);
            if (distance < bestDistance || (distance == bestDistance && distance <= most && form.files > bestFiles)) {
                bestDistance = distance;
                bestFiles = form.files;
                best = form.dog;
            }
        }
    return bestDistance <= most ? best : -1;
}

std::shared_ptr<const Spellings> spellingsOf(const std::shared_ptr<const Library::Snapshot> &snapshot)
{
    // The last snapshot asked about: the analysis asks again at every edit.
    static QMutex mutex;
    static std::weak_ptr<const Library::Snapshot> lastSnapshot;
    static std::shared_ptr<const Spellings> lastSpellings;
    if (!snapshot)
        return std::make_shared<const Spellings>();
    {
        const QMutexLocker lock(&mutex);
        if (lastSpellings && lastSnapshot.lock() == snapshot)
            return lastSpellings;
    }
    auto spellings = std::make_shared<const Spellings>(snapshot->tree);
    const QMutexLocker lock(&mutex);
    lastSnapshot = snapshot;
    lastSpellings = spellings;
    return spellings;
}

}
