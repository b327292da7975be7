#pragma once
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// What a breeder records about a dog besides its name: free text as typed,
// every character kept, one line each.
//
// A dog is known by its name key; boxes with equal keys are one dog unless
// both carry registration numbers that differ.
namespace DogDetails {

// One line of free text: line breaks and tabs become blanks, blanks at both
// ends go; every other character stays.
QString normalised(const QString &text);

// The identity of a box's dog: markup removed, leading and trailing titles
// dropped (see NameTitles), Unicode case-folded, in NFC. Empty = unknown.
QString nameKey(const QString &boxText);
// The letters as name keys compare them: Unicode case-folded, in NFC, so a
// letter typed with a combining accent equals the precomposed one.
QString foldedLetters(const QString &text);

// A registration number for comparing: blanks and letter case ignored.
QString registrationKey(const QString &registration);
bool sameRegistration(const QString &a, const QString &b);

// Two boxes (their name keys and registration numbers) hold one dog: equal,
// non-empty keys, unless both registrations are given and differ.
bool oneDog(const QString &keyA, const QString &registrationA, const QString &keyB, const QString &registrationB);

enum class Sex { Unknown, Dog, Bitch };
// "Dog" or "Bitch" in any letter case (blanks at the ends ignored); anything
// else is Unknown.
Sex sexFromText(const QString &text);
// "Dog", "Bitch", or empty.
QString sexText(Sex sex);

}

// The facts of an ancestor.
struct DogFacts {
    QString registration;
    QString born;
    QString colour;
    QString health;

    bool isEmpty() const;
    // Every fact through DogDetails::normalised.
    DogFacts normalised() const;

    friend bool operator==(const DogFacts &a, const DogFacts &b)
    {
        return a.registration == b.registration && a.born == b.born && a.colour == b.colour && a.health == b.health;
    }
    friend bool operator!=(const DogFacts &a, const DogFacts &b) { return !(a == b); }
};

// The facts of the pedigree's own dog, the one the header is about. An empty
// name means the header's name.
struct OwnDogFacts {
    QString name;
    QString breed;
    DogDetails::Sex sex = DogDetails::Sex::Unknown;
    DogFacts facts;
    QString microchip;
    QString breeder;
    QString owner;

    bool isEmpty() const;
    OwnDogFacts normalised() const;

    friend bool operator==(const OwnDogFacts &a, const OwnDogFacts &b)
    {
        return a.name == b.name && a.breed == b.breed && a.sex == b.sex && a.facts == b.facts
               && a.microchip == b.microchip && a.breeder == b.breeder && a.owner == b.owner;
    }
    friend bool operator!=(const OwnDogFacts &a, const OwnDogFacts &b) { return !(a == b); }
};

namespace DogDetails {
// The facts of an ancestor by their file key ("Registration", "Born",
// "Colour", "Health"), in the order they are written, read and shown.
struct FactField {
    QString key;
    QString DogFacts::*member;
};
const QList<FactField> &factFields();
// Two values of one fact say the same: equal, or registration numbers that
// differ only in blanks and letter case.
bool sameFact(QString DogFacts::*field, const QString &a, const QString &b);

// The facts as a box shows them: "Reg. AB123 · b. 14.03.2024 · brindle" (the
// parts given) and the health line; only lines with text.
QStringList factLines(const DogFacts &facts);
// The facts one by one, in the order they are shown: "Reg. AB123",
// "b. 14.03.2024", "brindle", "HD A/A"; only the facts given.
QStringList factParts(const DogFacts &facts);
}

namespace DogDetails {
// The pedigree's own dog's name: its Dog.Name when given, else the header
// without a leading "Pedigree of" / "Pedigree for" (any letter case); markup
// removed either way. Every place that names a pedigree's own dog asks here.
QString ownDogName(const OwnDogFacts &own, const QString &header);

// The own dog's facts as shown under the header: "Name: …" (headerName when
// none is typed), "Breed: …", "Sex: …", "Born: …", "Registration: …",
// "Colour: …", "Health: …", "Microchip: …", "Breeder: …", "Owner: …", the
// present ones in that order; empty when the own dog has no facts.
QStringList ownDogLines(const OwnDogFacts &own, const QString &headerName);
}

// The details a pedigree carries: its own dog's, and the facts of the dogs in
// its boxes by slot name ("SireGP1").
struct PedigreeDetails {
    OwnDogFacts own;
    QHash<QString, DogFacts> bySlot;
    // Facts a box gives in the file that differ from its dog's (each fact of
    // a dog comes from the first of its boxes that gives it): only the
    // differing facts are set. Kept, and written back as they were, until
    // the breeder settles that fact of the dog.
    QHash<QString, DogFacts> differing;

    bool isEmpty() const;
};

namespace DogDetails {

// A dog of the pedigree: the boxes it stands in and its facts.
struct Dog {
    QString key;         // its name key; empty for a nameless box
    QString name;        // its first box's text without markup
    QStringList boxes;   // its slots, in the order given
    DogFacts facts;      // each fact from the first of its boxes that has it
};

// The boxes (slot name, text), in record order, made into dogs by the one-dog
// rule, with the facts each box carries (slot name -> facts). A box joins the
// first dog it is one dog with; a nameless box with facts is a dog of its
// own, one without is left out. `checks` gets a line for a name two dogs
// share ("Two dogs named Max: AB123 / AB124") and for a fact two boxes of
// one dog give differently ("Born of Max differs: 2019 / 2020").
QList<Dog> dogsOf(const QList<QPair<QString, QString>> &boxes, const QHash<QString, DogFacts> &facts,
                  QStringList *checks = nullptr);

}
