#include "CertificateLayout.h"

#include "CertificateDrawing.h"
#include "CertificateText.h"
#include "core/Markup.h"
#include "platform/Clock.h"
#include "platform/PictureFile.h"

#include <QPageSize>
#include <algorithm>
#include <utility>

namespace {

constexpr qreal kMm = 72.0 / 25.4;
constexpr qreal kMaxPictureHeight = 30 * kMm;
constexpr qreal kTitleHeight = 34;     // header without picture
constexpr qreal kHeaderGap = 6;        // header to rule, rule to headings
constexpr qreal kHeadingHeight = 12;
constexpr qreal kFooterHeight = 14;
constexpr qreal kLabelWidth = 16;      // the "Sire" / "Dam" strip at the left
constexpr qreal kLabelGap = 6;
constexpr qreal kColumnGap = 14;       // room for the connecting lines
constexpr qreal kNarrowColumnGap = 10; // five columns: the names need the width more
constexpr qreal kHalfGap = 10;         // between the sire half and the dam half
constexpr qreal kRowGap = 2.5;         // between an inner box and the next of its column
constexpr qreal kLastRowGap = 1;       // between neighbouring boxes of the last column
constexpr qreal kTallBox = 34;         // inner boxes grow to this even when the rows are lower
constexpr qreal kTallestBox = 44;      // an inner box is taller only when its text needs it
constexpr qreal kOwnDogHeight = 22;    // two lines of the own dog's facts
constexpr qreal kSignatureHeight = 22;

// Later generations hold more and longer-looking names in less height, so
// their columns are wider; the parents' boxes grow downwards instead. In five
// generations the fifth generation's boxes are one line high, so its column
// takes the width of an 80-character name at the smallest size, and the
// fourth's boxes two lines, so its column takes half that.
qreal columnWeight(int generation)
{
    static const qreal weights[] = {0.8, 0.85, 0.9, 1.25, 2.37};
    return weights[generation - 1];
}

}

CertificateInputs certificateInputs(const PedigreeRecord &record, const QString &pedigreeFolder,
                                    const QString &footerExtra)
{
    CertificateInputs inputs;
    inputs.generations = Slots::generationsInForce(record.generations());
    const QString header = record.slot(Slots::Header);
    inputs.texts.insert(Slots::Header, header);
    for (const SlotId::Side side : {SlotId::Side::Sire, SlotId::Side::Dam})
        for (const SlotId &slot : SlotId::sideSlots(side, inputs.generations))
            inputs.texts.insert(slot.name(), record.slot(slot.name()));
    const QString picture = CertificateText::picturePath(header, pedigreeFolder);
    if (!picture.isEmpty()) {
        PictureFile::Picture read = PictureFile::read(picture);
        inputs.picture = std::move(read.image);
        inputs.pictureError = read.result.message();
    }
    inputs.footerExtra = footerExtra;
    inputs.printed = Clock::now();
    inputs.locale = QLocale();
    return inputs;
}

QString certificateTitle(const CertificateInputs &inputs)
{
    return Markup::shownText(inputs.texts.value(Slots::Header));
}

QStringList certificateOwnDogFacts(const CertificateInputs &inputs)
{
    return DogDetails::ownDogLines(inputs.details.own,
                                   DogDetails::ownDogName(OwnDogFacts(), inputs.texts.value(Slots::Header)));
}

QString certificateSignatureLine()
{
    return QStringLiteral("Signed ____________  Date ________");
}

const CertificateBox *CertificateLayout::box(const QString &slot) const
{
    for (const CertificateBox &candidate : boxes)
        if (candidate.slot == slot)
            return &candidate;
    return nullptr;
}

QPageLayout certificatePageLayout(const QLocale &locale)
{
    const QPageSize size(locale.measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                                  : QPageSize::A4);
    return QPageLayout(size, QPageLayout::Landscape, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
}

CertificateLayout certificateLayout(const CertificateInputs &inputs, const QSizeF &printable)
{
    CertificateLayout layout;
    layout.printable = printable;
    const int count = Slots::generationsInForce(inputs.generations);
    layout.generations = count;
    const qreal width = printable.width();

    // Header: the picture at the left (at most 30 mm high, a third of the
    // width wide, at its own size when smaller), the title centred on the page.
    qreal headerHeight = kTitleHeight;
    if (!inputs.picture.isNull()) {
        const QSizeF natural = QSizeF(inputs.picture.size()) * (72.0 / 96.0);
        const QSizeF room(width / 3, kMaxPictureHeight);
        const QSizeF size = natural.width() > room.width() || natural.height() > room.height()
                                ? natural.scaled(room, Qt::KeepAspectRatio)
                                : natural;
        layout.picture = QRectF(QPointF(0, 0), size);
        headerHeight = std::max(headerHeight, size.height());
        layout.picture.moveTop((headerHeight - size.height()) / 2);
    }
    layout.header = QRectF(0, 0, width, headerHeight);
    const qreal titleInset = layout.picture.isEmpty() ? 0 : layout.picture.width() + kHeaderGap;
    layout.title = QRectF(titleInset, 0, width - 2 * titleInset, headerHeight);
    qreal headerBottom = headerHeight;
    if (!inputs.details.own.isEmpty()) {
        layout.ownDog = QRectF(0, headerHeight, width, kOwnDogHeight);
        headerBottom = layout.ownDog.bottom();
    }
    layout.ruleY = headerBottom + kHeaderGap / 2;

    layout.footer = QRectF(0, printable.height() - kFooterHeight, width, kFooterHeight);
    qreal footTop = layout.footer.top();
    if (!inputs.details.isEmpty()) {
        layout.signature = QRectF(0, footTop - kSignatureHeight, width, kSignatureHeight);
        footTop = layout.signature.top();
    }

    // Columns.
    const qreal treeLeft = kLabelWidth + kLabelGap;
    qreal weightSum = 0;
    for (int g = 1; g <= count; ++g)
        weightSum += columnWeight(g);
    const qreal columnGap = count == Slots::kGenerations ? kNarrowColumnGap : kColumnGap;
    const qreal columnsWidth = width - treeLeft - (count - 1) * columnGap;
    QList<qreal> columnLeft;
    QList<qreal> columnWidth;
    qreal x = treeLeft;
    const qreal headingTop = layout.ruleY + kHeaderGap / 2;
    for (int g = 1; g <= count; ++g) {
        // The last column ends exactly at the right margin.
        const qreal w = g == count ? width - x : columnsWidth * columnWeight(g) / weightSum;
        columnLeft.append(x);
        columnWidth.append(w);
        layout.headings.append(QRectF(x, headingTop, w, kHeadingHeight));
        x += w + columnGap;
    }

    // Rows: the last column has one row per ancestor; every other box is
    // centred on the rows of its two parents.
    const qreal treeTop = headingTop + kHeadingHeight + kHeaderGap / 2;
    const qreal treeBottom = footTop - kHeaderGap;
    const int rowsPerSide = Slots::slotsInGeneration(count);
    const qreal rowHeight = (treeBottom - treeTop - kHalfGap) / (2 * rowsPerSide);
    const qreal sideHeight = rowHeight * rowsPerSide;

    // A dog's facts in every box it stands in.
    QList<QPair<QString, QString>> named;
    for (const SlotId::Side side : {SlotId::Side::Sire, SlotId::Side::Dam})
        for (const SlotId &slot : SlotId::sideSlots(side, count))
            named.append({slot.name(), inputs.texts.value(slot.name())});
    if (!inputs.details.bySlot.isEmpty())
        for (const DogDetails::Dog &dog : DogDetails::dogsOf(named, inputs.details.bySlot))
            if (!dog.facts.isEmpty())
                for (const QString &slot : dog.boxes)
                    layout.facts.insert(slot, dog.facts);

    // Box heights, one for each generation: from its usual height, a
    // generation's boxes grow to what their names and facts need, within
    // the rows of their ancestors (the last column's within their row).
    QList<qreal> boxHeights;
    for (int g = 1; g <= count; ++g) {
        const int span = Slots::slotsInGeneration(count - g + 1);  // rows under one box
        const qreal spanHeight = span * rowHeight;
        const qreal most = std::max<qreal>(spanHeight - (g == count ? kLastRowGap : kRowGap), 0);
        qreal height = std::min(most, std::clamp(rowHeight - kRowGap, kTallBox, kTallestBox));
        for (const bool sire : {true, false})
            for (int i = 1; i <= Slots::slotsInGeneration(g) && height < most; ++i) {
                const QString slot = SlotId(sire ? SlotId::Side::Sire : SlotId::Side::Dam, g, i).name();
                height = std::max(height, certificateTextHeight(inputs, layout, slot, g, columnWidth[g - 1], most));
            }
        boxHeights.append(height);
    }

    for (const bool sire : {true, false}) {
        const SlotId::Side side = sire ? SlotId::Side::Sire : SlotId::Side::Dam;
        const qreal sideTop = sire ? treeTop : treeTop + sideHeight + kHalfGap;
        (sire ? layout.sireLabel : layout.damLabel) = QRectF(0, sideTop, kLabelWidth, sideHeight);
        for (int g = 1; g <= count; ++g) {
            const int span = Slots::slotsInGeneration(count - g + 1);  // rows under one box
            const qreal spanHeight = span * rowHeight;
            const qreal boxHeight = boxHeights[g - 1];
            for (int i = 1; i <= Slots::slotsInGeneration(g); ++i) {
                const qreal centre = sideTop + (i - 1) * spanHeight + spanHeight / 2;
                CertificateBox box;
                box.slot = SlotId(side, g, i).name();
                box.sire = sire;
                box.generation = g;
                box.index = i;
                box.rect = QRectF(columnLeft[g - 1], centre - boxHeight / 2, columnWidth[g - 1], boxHeight);
                layout.boxes.append(box);
            }
        }
    }

    // Connecting lines: out of each dog's right edge, a bar between its
    // parents' centres, and into each parent's left edge.
    for (const CertificateBox &child : std::as_const(layout.boxes)) {
        if (child.generation == count)
            continue;
        const SlotId::Side side = child.sire ? SlotId::Side::Sire : SlotId::Side::Dam;
        const QList<SlotId> parents = SlotId(side, child.generation, child.index).parents();
        const CertificateBox *first = layout.box(parents.at(0).name());
        const CertificateBox *second = layout.box(parents.at(1).name());
        const qreal middle = (child.rect.right() + first->rect.left()) / 2;
        const qreal y = child.rect.center().y();
        layout.lines.append(QLineF(child.rect.right(), y, middle, y));
        layout.lines.append(QLineF(middle, first->rect.center().y(), middle, second->rect.center().y()));
        layout.lines.append(QLineF(middle, first->rect.center().y(), first->rect.left(), first->rect.center().y()));
        layout.lines.append(
            QLineF(middle, second->rect.center().y(), second->rect.left(), second->rect.center().y()));
    }
    return layout;
}
