#pragma once
#include "CertificateLayout.h"

#include <QFont>
#include <QList>
#include <QSizeF>

class QPainter;
class QPagedPaintDevice;

// A text set to fit a box: the point size and the lines it is broken into
// (start and length in the text; the blanks at the breaks are dropped).
struct FittedText {
    qreal pointSize = 0;
    qreal lineHeight = 0;  // points
    QList<QPair<qsizetype, qsizetype>> lines;
    bool fits = false;     // the whole text is shown
    bool cut = false;      // the text is shortened: "…" follows the last line
};

// Fits a text into a box of the given size in points: broken onto lines at
// the font's size, and only when that does not fit the largest smaller size
// (in quarter points, by bisection) that does, never below 6 pt. A text
// that does not fit at 6 pt is cut with "…". The lines never leave the box.
// Measured the same way for every device, so preview, printer and PDF agree.
FittedText fitText(const QString &text, const QFont &font, const QSizeF &box);

// The room a box leaves for its text, in points.
QSizeF certificateTextRoom(const QSizeF &box);

// The font a name of the generation starts at, with this many generations shown.
QFont certificateNameFont(int generation, int generations);

// A box's name as the certificate prints it (the name of placeBoxText).
FittedText fitName(const CertificateInputs &inputs, const CertificateLayout &layout, const CertificateBox &box);

// Where a box's text stands. The name first, whole wherever it can be: in
// the box's room at its generation's size, smaller where needed (never
// below 6 pt), and the litter's sire and dam at one size. Then as many of
// the dog's facts as the room holds beside it, in their order, each whole
// ("Reg. …", "b. …", colour, health, joined by " · " and broken between
// them, one longer than a line at its blanks), 2 pt smaller than the
// generation's names; a "…" follows when any is left out. Up to the third
// generation the name is set smaller to make room for facts; later it keeps
// the size it has alone. Name and facts are centred together in the room;
// where no line is left under the name, the facts that fit follow it on
// its last line.
struct BoxText {
    FittedText name;
    QRectF nameRoom;   // the name's lines fill it; the whole room without facts
    qreal factSize = 0;
    qreal factLineHeight = 0;
    QList<QPair<QString, QRectF>> facts;  // each line shown, as drawn, and its place
    bool factsLeftOut = false;            // some facts did not fit
};
BoxText placeBoxText(const CertificateInputs &inputs, const CertificateLayout &layout, const CertificateBox &box);

// The height a box of the generation and width needs for the slot's name
// at its generation's size and all its facts, at most `most`.
qreal certificateTextHeight(const CertificateInputs &inputs, const CertificateLayout &layout, const QString &slot,
                            int generation, qreal boxWidth, qreal most);

// Draws the whole certificate with the painter, whatever its device; the
// painter's origin is the printable area's top-left corner.
void drawCertificate(QPainter &painter, const CertificateInputs &inputs, const CertificateLayout &layout);

// Lays the certificate out on the device's printable area and draws it as
// one page. False when the device cannot be painted on.
bool paintCertificate(QPagedPaintDevice &device, const CertificateInputs &inputs);
