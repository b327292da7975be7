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

// A box's name as the certificate prints it: at its generation's font, and
// the litter's sire and dam at one size.
FittedText fitName(const CertificateInputs &inputs, const CertificateLayout &layout, const CertificateBox &box);

// Where a box's text stands: the name fitted first in the box's whole room,
// then its facts on the lines the name leaves, 1 pt smaller than the name
// (never below 6 pt), each on one line ("…" where it is too wide), the
// last dropped first where they do not fit. Name and facts are centred
// together in the room and never overlap.
struct BoxText {
    FittedText name;
    QRectF nameRoom;   // the name's lines fill it; the whole room without facts
    qreal factSize = 0;
    qreal factLineHeight = 0;
    QList<QPair<QString, QRectF>> facts;  // each line shown, as drawn, and its place
};
BoxText placeBoxText(const CertificateInputs &inputs, const CertificateLayout &layout, const CertificateBox &box);

// Draws the whole certificate with the painter, whatever its device; the
// painter's origin is the printable area's top-left corner.
void drawCertificate(QPainter &painter, const CertificateInputs &inputs, const CertificateLayout &layout);

// Lays the certificate out on the device's printable area and draws it as
// one page. False when the device cannot be painted on.
bool paintCertificate(QPagedPaintDevice &device, const CertificateInputs &inputs);
