#pragma once
#include "core/DogDetails.h"
#include "core/PedigreeRecord.h"
#include "library/Library.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>

#include <array>
#include <memory>

// What the library tells about the names of the dogs it knows: each dog's
// sex, and the library's spelling of a name it does not know as typed.
// Window-free; the completion, the names to check, trial mating and the
// planner all ask here.
namespace LibraryNames {

// Where a dog's sex comes from.
enum class SexSource {
    None,       // nothing tells it, or its files contradict each other
    OwnFile,    // Dog.Sex of its own file
    Positions,  // it stands only as a sire, or only as a dam, in the files
};
struct DogSex {
    DogDetails::Sex sex = DogDetails::Sex::Unknown;
    SexSource source = SexSource::None;
};
// Every dog's sex, by its place in the tree: Dog.Sex of its own files
// decides (Unknown when they say both), else where the files place it, when
// they place it on one side only.
QList<DogSex> sexes(const Library::Snapshot &snapshot);
// The same worked out once per snapshot (and shared between threads) while
// anyone holds it: the analysis asks at every edit.
std::shared_ptr<const QList<DogSex>> sexesOf(const std::shared_ptr<const Library::Snapshot> &snapshot);

// The sex a box of the pedigree asks for: the sire and every odd-numbered
// box a dog, the dam and every even one a bitch; the header none.
DogDetails::Sex sexOfBox(const SlotId &slot);

// How a dog of the wanted sex is offered: 0 the wanted sex (or none wanted),
// 1 unknown, 2 the other sex.
int sexOrder(DogDetails::Sex dog, DogDetails::Sex wanted);
// " (bitch)" or " (dog)" after a name of the other sex than the wanted one;
// empty otherwise.
QString otherSexMark(DogDetails::Sex dog, DogDetails::Sex wanted);

// A name's letters with title words (wherever they stand), markup, letter
// case and accents set aside, blanks collapsed: "Ch. Brackenhill Fénella"
// and "brackenhill fenella" look alike.
QString looseForm(const QString &name);
// Letters to change, add or drop to turn a into b, counting no further than
// most: most + 1 when more are needed.
int editDistance(const QString &a, const QString &b, int most);
// The same for the names to check, 64 letters at a time: `a` is set once and
// compared with many names (bit-parallel rows, after Myers and Hyyrö).
class Distance
{
public:
    explicit Distance(const QString &a);
    int to(const QString &b, int most) const;

private:
    quint64 matches(QChar c) const;

    QString m_a;
    std::array<quint64, 128> m_ascii{};  // for each ASCII character, where it stands in a
    QHash<char16_t, quint64> m_other;
};
// How many letters a name of this length may be from the library's to be
// taken for a slip: 2 from 10 letters, 1 from 6, none below.
int slipAllowed(int letters);

// The library's names by their loose form and length, for the names to
// check: which library dog a name the library does not know means.
class Spellings
{
public:
    Spellings() = default;
    explicit Spellings(const FamilyTree &tree);

    // The library dog a name (not known to the library as typed) is likely
    // meant to be: one whose name is alike after titles, case and accents,
    // else one within slipAllowed() letters (names of similar length only
    // are compared); of several, the closest, then the one most files name.
    // -1 for none. Answers are remembered: the analysis asks about the same
    // names at every edit, and a name asked about anew costs a pass over the
    // library's names of similar length.
    int likelyDog(const QString &name) const;

private:
    int lookUp(const QString &letters) const;

    struct Form {
        QString letters;  // the loose form
        quint32 present = 0;  // which letters it holds (see presentLetters)
        int dog = -1;     // of the dogs with this form, the one most files name
        int files = 0;
    };
    QHash<QString, int> m_byLetters;       // loose form -> index into m_forms
    QHash<int, QList<int>> m_byLength;     // form length -> indexes into m_forms
    QList<Form> m_forms;
    struct Asked {
        QMutex mutex;
        QHash<QString, int> dogs;  // by loose form
    };
    std::shared_ptr<Asked> m_asked = std::make_shared<Asked>();
};

// The spellings of a snapshot's tree, worked out once per snapshot (and
// shared between threads) while anyone holds it.
std::shared_ptr<const Spellings> spellingsOf(const std::shared_ptr<const Library::Snapshot> &snapshot);

}
