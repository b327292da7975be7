#pragma once
#include "core/DogDetails.h"
#include "core/PedigreeRecord.h"  // the pedigree record and its slot rules

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QLocale>
#include <QPageLayout>
#include <QRectF>
#include <QString>

// What the certificate shows, taken from a pedigree at one moment.
struct CertificateInputs {
    int generations = 5;              // 3, 4 or 5
    QHash<QString, QString> texts;    // slot name -> slot text (markup kept)
    QImage picture;                   // the header picture, null when none
    QString pictureError;             // why a picture the header names is not shown
    QString footerExtra;              // an extra line at the foot, may be empty
    QDateTime printed;                // the date printed
    QLocale locale;                   // how the date is written
    PedigreeDetails details;          // the dogs' facts; none: printed as without them
};

// Reads the pedigree: the generations in force (five when none is), the slots
// shown, the header picture (a relative name from pedigreeFolder), the clock.
CertificateInputs certificateInputs(const PedigreeRecord &record, const QString &pedigreeFolder,
                                    const QString &footerExtra = QString());

// The header text without tags and markers: the PDF's title.
QString certificateTitle(const CertificateInputs &inputs);

struct CertificateBox {
    QString slot;
    bool sire = true;
    int generation = 1;  // 1..generations
    int index = 1;       // 1-based within its side's generation
    QRectF rect;
};

// Every rectangle of the page, in points, origin at the printable area's
// top-left corner.
struct CertificateLayout {
    QSizeF printable;
    int generations = 5;
    QRectF header;                // picture and title together
    QRectF picture;               // empty when there is no picture
    QRectF title;
    qreal ruleY = 0;              // the thin rule under the header
    QList<QRectF> headings;       // one per generation
    QRectF sireLabel;
    QRectF damLabel;
    QList<CertificateBox> boxes;  // the sire side, then the dam side, generation by generation
    QList<QLineF> lines;          // from each dog to its two parents
    QRectF footer;
    QRectF ownDog;                // the own dog's facts under the title; empty without them
    QRectF signature;             // above the foot; empty without details
    QHash<QString, DogFacts> facts;  // by slot: the facts of the box's dog, in each of its boxes

    // The box of a slot, or nullptr.
    const CertificateBox *box(const QString &slot) const;
};

// The certificate's page: landscape, A4, or US Letter where the locale
// measures in US units, 10 mm margins.
QPageLayout certificatePageLayout(const QLocale &locale = QLocale());

// The own dog's facts as the certificate prints them under the title:
// "Name: …" (the header's name when none is typed), "Breed: …", "Sex: …", "Born: …",
// "Registration: …", "Colour: …", "Health: …", "Microchip: …", "Breeder: …",
// "Owner: …", the present ones in that order; empty without any.
QStringList certificateOwnDogFacts(const CertificateInputs &inputs);
// The line for the signature at the foot.
QString certificateSignatureLine();

// Places everything on a printable area of the given size in points.
CertificateLayout certificateLayout(const CertificateInputs &inputs, const QSizeF &printable);
