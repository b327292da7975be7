/*
 * Builds the keys by which dogs are compared and the text by which their facts are shown.
 * normalised() flattens free text onto one line. nameKey() strips markup and titles and folds
 * letters, keeping recent results in a per-thread cache. registrationKey() drops whitespace and
 * case. oneDog() combines these into the identity rule, and dogsOf() applies it to group a
 * pedigree's boxes into dogs, taking each fact from the first box that gives it and reporting
 * clashes. factParts, factLines, ownDogName and ownDogLines produce the shown text.
 */
#include "core/DogDetails.h"

#include "core/Markup.h"
#include "core/NameTitles.h"

#include <QCache>
#include <QRegularExpression>

namespace DogDetails {

namespace {

// Line breaks, including the Unicode ones, and tab, vertical tab and form feed; other blanks such
// as a non-breaking space are not among them.
bool breaksLine(QChar c)
{
    switch (c.unicode()) {
    case u'\t':
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case 0x0085:  // next line
    case 0x2028:  // line separator
    case 0x2029:  // paragraph separator
        return true;
    default:
        return false;
    }
}

const QString kDog = QStringLiteral("Dog");
const QString kBitch = QStringLiteral("Bitch");

}

QString normalised(const QString &text)
{
    QString line = text;
    for (QChar &c : line)
        if (breaksLine(c))
            c = QLatin1Char(' ');
    // Only plain U+0020 blanks are trimmed. For example "\t Max\r\n" becomes "  Max  " after the
    // loop above, then "Max".
    qsizetype first = 0;
    qsizetype end = line.size();
    while (first < end && line.at(first) == QLatin1Char(' '))
        ++first;
    while (end > first && line.at(end - 1) == QLatin1Char(' '))
        --end;
    return line.mid(first, end - first);
}

QString nameKey(const QString &boxText)
{
    // The same names come back again and again (an analysis after each
    // keystroke, the planner's matings): the latest keys of each thread are kept.
    thread_local QCache<QString, QString> recent(4096);
    if (const QString *known = recent.object(boxText))
        return *known;
    QString key = foldedLetters(NameTitles::withoutTitles(Markup::withoutTags(boxText)));
    // Longer texts are computed again on every call.
    if (boxText.size() <= 1000)  // a pasted book is not worth keeping
        recent.insert(boxText, new QString(key));
    return key;
}

QString foldedLetters(const QString &text)
{
    // Decomposing, folding, then recomposing makes "É" typed precomposed and "E" with a combining
    // accent give the same key.
    return text.normalized(QString::NormalizationForm_D).toCaseFolded().normalized(QString::NormalizationForm_C);
}

QString registrationKey(const QString &registration)
{
    QString key;
    // Every whitespace character is dropped, so "ab 123" and "AB123" both give "ab123".
    key.reserve(registration.size());
    for (const QChar c : registration)
        if (!c.isSpace())
            key += c;
    return key.toCaseFolded();
}

bool sameRegistration(const QString &a, const QString &b)
{
    return registrationKey(a) == registrationKey(b);
}

bool oneDog(const QString &keyA, const QString &registrationA, const QString &keyB, const QString &registrationB)
{
    // An empty key is never one dog, not even with another empty key.
    if (keyA.isEmpty() || keyA != keyB)
        return false;
    const QString a = registrationKey(registrationA);
    const QString b = registrationKey(registrationB);
    // With equal keys, "AB123" against "" gives true, and "AB123" against "AB124" gives false.
    return a.isEmpty() || b.isEmpty() || a == b;
}

Sex sexFromText(const QString &text)
{
    // " dog\n" gives Dog; "Dogs" gives Unknown.
    const QString word = normalised(text);
    if (word.compare(kDog, Qt::CaseInsensitive) == 0)
        return Sex::Dog;
    if (word.compare(kBitch, Qt::CaseInsensitive) == 0)
        return Sex::Bitch;
    return Sex::Unknown;
}

QString sexText(Sex sex)
{
    switch (sex) {
    case Sex::Dog:
        return kDog;
    case Sex::Bitch:
        return kBitch;
    case Sex::Unknown:
        break;
    }
    // Unknown gives an empty string, which ownDogLines then leaves out.
    return QString();
}

}

bool DogFacts::isEmpty() const
{
    return registration.isEmpty() && born.isEmpty() && colour.isEmpty() && health.isEmpty();
}

DogFacts DogFacts::normalised() const
{
    return {DogDetails::normalised(registration), DogDetails::normalised(born), DogDetails::normalised(colour),
            DogDetails::normalised(health)};
}

bool OwnDogFacts::isEmpty() const
{
    // A name alone, or a sex other than Unknown, makes the own dog non-empty.
    return name.isEmpty() && breed.isEmpty() && sex == DogDetails::Sex::Unknown && facts.isEmpty()
           && microchip.isEmpty() && breeder.isEmpty() && owner.isEmpty();
}

OwnDogFacts OwnDogFacts::normalised() const
{
    OwnDogFacts out;
    out.name = DogDetails::normalised(name);
    out.breed = DogDetails::normalised(breed);
    out.sex = sex;
    out.facts = facts.normalised();
    out.microchip = DogDetails::normalised(microchip);
    out.breeder = DogDetails::normalised(breeder);
    out.owner = DogDetails::normalised(owner);
    return out;
}

bool PedigreeDetails::isEmpty() const
{
    if (!own.isEmpty())
        return false;
    for (const DogFacts &facts : bySlot)
        if (!facts.isEmpty())
            return false;
    return true;
}

namespace DogDetails {

namespace {

// Fills the facts the dog lacks from a box of it; a fact it already has with
// another value is a line to check.
void addFacts(Dog &dog, const DogFacts &box, QStringList *checks)
{
    // The facts are walked through member pointers in factFields() order, so the checks come in
    // that order too.
    for (const auto &[caption, field] : factFields()) {
        QString &known = dog.facts.*field;
        const QString &offered = box.*field;
        if (offered.isEmpty())
            continue;
        if (known.isEmpty())
            known = offered;
        else if (!sameFact(field, known, offered) && checks)
            *checks << QStringLiteral("%1 of %2 differs: %3 / %4").arg(caption, dog.name, known, offered);
    }
}

}

bool sameFact(QString DogFacts::*field, const QString &a, const QString &b)
{
    // Only registrations get the loose comparison; other facts must match exactly.
    return a == b || (field == &DogFacts::registration && sameRegistration(a, b));
}

QList<Dog> dogsOf(const QList<QPair<QString, QString>> &boxes, const QHash<QString, DogFacts> &facts,
                  QStringList *checks)
{
    QList<Dog> dogs;
    // Indexes rather than pointers, because appending to dogs can move its elements.
    QHash<QString, QList<int>> byKey;  // the named dogs of each key, in order
    for (const auto &[slot, text] : boxes) {
        const DogFacts own = facts.value(slot);
        const QString key = nameKey(text);
        if (key.isEmpty() && own.isEmpty())
            continue;
        Dog *dog = nullptr;
        const Dog *namesake = nullptr;
        // A nameless box never enters byKey, so each nameless box with facts becomes a dog of its
        // own.
        QList<int> *sameKey = key.isEmpty() ? nullptr : &byKey[key];
        if (sameKey)
            for (int candidate : *sameKey) {
                // Every candidate shares the key, so only the registrations decide: the dog's
                // registration, possibly filled by earlier boxes, against this box's.
                if (oneDog(key, dogs.at(candidate).facts.registration, key, own.registration)) {
                    dog = &dogs[candidate];
                    break;
                }
                // The first candidate that did not match; it is used only to word the check line.
                if (!namesake)
                    namesake = &dogs.at(candidate);
            }
        if (!dog) {
            // For example, a dog Max with AB123 and a new box Max with AB124 give a second dog and
            // the line "Two dogs named Max: AB123 / AB124".
            if (namesake && checks)
                *checks << QStringLiteral("Two dogs named %1: %2 / %3")
                               .arg(namesake->name, namesake->facts.registration, own.registration);
            if (sameKey)
                sameKey->append(int(dogs.size()));
            // The name comes from this first box without markup; the facts start empty and are
            // filled by addFacts below.
            dogs.append({key, Markup::withoutTags(text), {}, {}});
            dog = &dogs.last();
        }
        dog->boxes << slot;
        if (!own.isEmpty())
            addFacts(*dog, own, checks);
    }
    return dogs;
}

}

namespace DogDetails {

const QList<FactField> &factFields()
{
    // Built once on first call; this order is the order facts are written, read and shown.
    static const QList<FactField> fields{{QStringLiteral("Registration"), &DogFacts::registration},
                                         {QStringLiteral("Born"), &DogFacts::born},
                                         {QStringLiteral("Colour"), &DogFacts::colour},
                                         {QStringLiteral("Health"), &DogFacts::health}};
    return fields;
}

QStringList factParts(const DogFacts &facts)
{
    QStringList parts;
    if (!facts.registration.isEmpty())
        parts << QStringLiteral("Reg. ") + facts.registration;
    if (!facts.born.isEmpty())
        parts << QStringLiteral("b. ") + facts.born;
    if (!facts.colour.isEmpty())
        parts << facts.colour;
    if (!facts.health.isEmpty())
        parts << facts.health;
    return parts;
}

QString ownDogName(const OwnDogFacts &own, const QString &header)
{
    // The typed name is normalised and stripped of markup; the header below is only stripped of
    // markup.
    const QString named = Markup::withoutTags(normalised(own.name));
    if (!named.isEmpty())
        return named;
    // The words a breeder heads a pedigree with, then the name; "Pedigree
    // Ofelia" is a name.
    static const QRegularExpression heading(QStringLiteral("^pedigree\\s+(of|for)(\\s+|$)"),
                                            QRegularExpression::CaseInsensitiveOption);
    QString name = Markup::withoutTags(header);
    name.remove(heading);
    return name;
}

QStringList ownDogLines(const OwnDogFacts &own, const QString &headerName)
{
    if (own.isEmpty())
        return {};
    // With no typed name, headerName fills the Name line, but only when some other fact made the
    // own dog non-empty.
    const QList<QPair<QString, QString>> facts{{QStringLiteral("Name"), own.name.isEmpty() ? headerName : own.name},
                                               {QStringLiteral("Breed"), own.breed},
                                               {QStringLiteral("Sex"), sexText(own.sex)},
                                               {QStringLiteral("Born"), own.facts.born},
                                               {QStringLiteral("Registration"), own.facts.registration},
                                               {QStringLiteral("Colour"), own.facts.colour},
                                               {QStringLiteral("Health"), own.facts.health},
                                               {QStringLiteral("Microchip"), own.microchip},
                                               {QStringLiteral("Breeder"), own.breeder},
                                               {QStringLiteral("Owner"), own.owner}};
    QStringList shown;
    for (const auto &[label, value] : facts)
        if (!value.isEmpty())
            shown << label + QStringLiteral(": ") + value;
    return shown;
}

QStringList factLines(const DogFacts &facts)
{
    // The health result goes on a line of its own.
    DogFacts firstLine = facts;
    // Health is cleared in the copy so factParts leaves it out; it is added afterwards as its own
    // line, giving for example "Reg. AB123 · b. 2024" and then "HD A/A".
    firstLine.health.clear();
    const QStringList parts = factParts(firstLine);
    QStringList lines;
    if (!parts.isEmpty())
        lines << parts.join(QStringLiteral(" \u00B7 "));
    if (!facts.health.isEmpty())
        lines << facts.health;
    return lines;
}

}
