#include "CertificateDrawing.h"

#include "core/DogDetails.h"
#include "core/Markup.h"
#include "platform/Product.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace {

constexpr qreal kMinimumReadable = 6;   // points; no text is set smaller
constexpr qreal kSizeStep = 0.25;       // points between the sizes tried
constexpr qreal kReferenceDpi = 1200;
constexpr qreal kPictureDpi = 300;     // the most a header picture keeps
constexpr qreal kBoxPaddingX = 3;
constexpr qreal kBoxPaddingY = 1;

const QColor kInk(0x1c, 0x1c, 0x1c);
const QColor kChampion(0xd4, 0x00, 0x00);
const QColor kLine(0x8c, 0x8c, 0x8c);
const QColor kQuiet(0x5a, 0x5a, 0x5a);
const QColor kTitleInk(0x1f, 0x2a, 0x44);
const QColor kSireTint(0xec, 0xf0, 0xf6);
const QColor kDamTint(0xf6, 0xee, 0xf0);

// Texts are measured on one fixed high-resolution device, so a text breaks
// the same on screen, printer and PDF.
const QPaintDevice *referenceDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMeter = qRound(kReferenceDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

QFont sized(QFont font, qreal pointSize)
{
    font.setPointSizeF(pointSize);
    return font;
}

class Measure
{
public:
    explicit Measure(const QFont &font)
        : m_metrics(font, referenceDevice())
    {
    }
    qreal width(QStringView text) const { return m_metrics.horizontalAdvance(text.toString()) * kToPoints; }
    qreal lineHeight() const { return m_metrics.height() * kToPoints; }
    qreal ascent() const { return m_metrics.ascent() * kToPoints; }

    static constexpr qreal kToPoints = 72.0 / kReferenceDpi;

private:
    QFontMetricsF m_metrics;
};

using Lines = QList<QPair<qsizetype, qsizetype>>;

const QString kEllipsis = QStringLiteral("\u2026");

// One try at one size: the text broken onto lines at blanks (a word wider
// than the line between letters) in one pass of Qt's text layout, which
// stops as soon as the lines are more than the box's height holds.
struct Try {
    Lines lines;
    qreal lineHeight = 0;
    int room = 0;  // lines the height holds
    bool fits = false;
};

// Lays out the first `take` characters of the text.
Try tryPrefix(const QString &text, qsizetype take, const QFont &font, const QSizeF &box)
{
    Try attempt;
    const Measure measure(font);
    attempt.lineHeight = measure.lineHeight();
    attempt.room = attempt.lineHeight > 0 ? int(box.height() / attempt.lineHeight + 1e-6) : 0;
    QTextLayout layout(text.left(take), font, referenceDevice());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qsizetype end = 0;
    while (attempt.lines.size() <= attempt.room) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(box.width() / Measure::kToPoints);
        const qsizetype start = line.textStart();
        end = start + line.textLength();
        qsizetype length = line.textLength();
        while (length > 0 && text.at(start + length - 1) == QLatin1Char(' '))
            --length;  // the blank at a break is not drawn
        attempt.lines.append({start, length});
    }
    layout.endLayout();
    attempt.fits = end >= text.size() && attempt.lines.size() <= attempt.room;
    return attempt;
}

Try tryAt(const QString &text, const QFont &font, const QSizeF &box)
{
    // A text far longer than the box can show (a pasted page, say) is laid
    // out only as far as it could reach past the box's last line: twice the
    // letters of a fifth of an em the lines could hold, more when that was
    // not enough.
    const qreal size = std::max<qreal>(font.pointSizeF(), 1);
    const qreal lines = std::floor(box.height() / (size * 0.8)) + 2;
    qsizetype take = qsizetype(2 * lines * std::ceil(box.width() / (size * 0.2))) + 16;
    for (;;) {
        take = std::min(take, text.size());
        if (take < text.size() && text.at(take - 1).isHighSurrogate())
            ++take;
        Try attempt = tryPrefix(text, take, font, box);
        if (take >= text.size() || attempt.lines.size() > attempt.room)
            return attempt;
        take *= 2;
    }
}

// The lines the box holds at the smallest size, the last one shortened so
// that it and "…" stay inside the width.
void cutToRoom(const QString &text, const Measure &measure, qreal width, Lines &lines, int room)
{
    lines = lines.mid(0, room);
    if (lines.isEmpty())
        return;
    auto &[start, length] = lines.last();
    qsizetype low = 0;  // characters kept that are known to fit
    qsizetype high = length;
    while (low < high) {
        const qsizetype mid = (low + high + 1) / 2;
        if (measure.width(QStringView(text).mid(start, mid).toString() + kEllipsis) <= width)
            low = mid;
        else
            high = mid - 1;
    }
    if (low > 0 && low < text.size() - start && text.at(start + low).isLowSurrogate())
        --low;  // never half a letter
    while (low > 0 && text.at(start + low - 1) == QLatin1Char(' '))
        --low;
    length = low;
}

// Draws a fitted text in a rectangle given in points, champion parts in red.
void drawFitted(QPainter &painter, qreal scale, const Markup::Styled &styled, const QFont &font,
                const FittedText &fitted, const QRectF &room, Qt::Alignment horizontal, const QColor &ink)
{
    if (styled.text.isEmpty())
        return;
    const QFont face = sized(font, fitted.pointSize);
    const Measure measure(face);
    painter.setFont(face);
    const qreal blockHeight = fitted.lines.size() * fitted.lineHeight;
    qreal top = room.top() + (room.height() - blockHeight) / 2;
    for (qsizetype n = 0; n < fitted.lines.size(); ++n) {
        const auto &[start, length] = fitted.lines.at(n);
        const bool ellipsis = fitted.cut && n == fitted.lines.size() - 1;
        const QStringView line = QStringView(styled.text).mid(start, length);
        qreal x = room.left();
        if (horizontal & Qt::AlignHCenter)
            x += (room.width() - measure.width(line) - (ellipsis ? measure.width(kEllipsis) : 0)) / 2;
        const qreal baseline = top + measure.ascent();
        qsizetype runStart = start;
        while (runStart < start + length) {
            const bool red = styled.champion.at(runStart);
            qsizetype runEnd = runStart;
            while (runEnd < start + length && styled.champion.at(runEnd) == red)
                ++runEnd;
            const QString run = styled.text.mid(runStart, runEnd - runStart);
            painter.setPen(red ? kChampion : ink);
            painter.drawText(QPointF(x, baseline) * scale, run);
            x += measure.width(run);
            runStart = runEnd;
        }
        if (ellipsis) {
            painter.setPen(start + length < styled.champion.size() && styled.champion.at(start + length) ? kChampion
                                                                                                          : ink);
            painter.drawText(QPointF(x, baseline) * scale, kEllipsis);
        }
        top += fitted.lineHeight;
    }
}

// A picture with more pixels than 300 dpi give at its printed size (in
// points) is scaled down first: a PDF or printer keeps whatever it is handed.
QImage forPrintedSize(const QImage &picture, const QSizeF &printed)
{
    const QSize most(int(std::ceil(printed.width() / 72 * kPictureDpi)),
                     int(std::ceil(printed.height() / 72 * kPictureDpi)));
    if (picture.width() <= most.width() && picture.height() <= most.height())
        return picture;
    return picture.scaled(most, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QRectF scaled(const QRectF &rect, qreal scale)
{
    return QRectF(rect.topLeft() * scale, rect.size() * scale);
}

QFont family(bool serif)
{
    QFont font;
    font.setFamilies(serif ? QStringList{QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")}
                           : QStringList{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(serif ? QFont::Serif : QFont::SansSerif);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);  // runs are placed one after another
    return font;
}

}

QFont certificateNameFont(int generation, int generations)
{
    // Fewer generations leave taller boxes: their names are set larger.
    static const qreal sizes[] = {11, 10, 9.5, 9, 8.5};
    const qreal larger = 1.5 * (Slots::kGenerations - std::clamp(generations, 3, 5));
    QFont font = sized(family(false), sizes[std::clamp(generation, 1, 5) - 1] + larger);
    font.setBold(generation == 1);
    return font;
}

QSizeF certificateTextRoom(const QSizeF &box)
{
    return QSizeF(std::max<qreal>(0, box.width() - 2 * kBoxPaddingX),
                  std::max<qreal>(0, box.height() - 2 * kBoxPaddingY));
}

FittedText fitText(const QString &text, const QFont &font, const QSizeF &box)
{
    FittedText fitted;
    const qreal start = font.pointSizeF() > 0 ? font.pointSizeF() : kMinimumReadable;
    auto take = [&fitted](qreal size, Try attempt) {
        fitted.pointSize = size;
        fitted.lineHeight = attempt.lineHeight;
        fitted.lines = std::move(attempt.lines);
        fitted.fits = attempt.fits;
    };
    if (text.isEmpty()) {
        fitted.pointSize = start;
        fitted.fits = true;
        return fitted;
    }
    // Wrapped at the size it starts at; smaller only when that does not fit.
    Try attempt = tryAt(text, font, box);
    if (attempt.fits || start <= kMinimumReadable) {
        take(start, std::move(attempt));
    } else {
        attempt = tryAt(text, sized(font, kMinimumReadable), box);
        take(kMinimumReadable, std::move(attempt));
        if (fitted.fits) {
            // The largest quarter point between the smallest size, which
            // fits, and the starting size, which does not.
            int fits = 0;
            int fails = int(std::ceil((start - kMinimumReadable) / kSizeStep - 1e-6));
            while (fails - fits > 1) {
                const int middle = (fits + fails) / 2;
                const qreal size = kMinimumReadable + middle * kSizeStep;
                attempt = tryAt(text, sized(font, size), box);
                if (attempt.fits) {
                    fits = middle;
                    take(size, std::move(attempt));
                } else {
                    fails = middle;
                }
            }
        }
    }
    if (!fitted.fits) {
        const int room = int(box.height() / fitted.lineHeight + 1e-6);
        cutToRoom(text, Measure(sized(font, fitted.pointSize)), box.width(), fitted.lines, room);
        fitted.cut = true;
    }
    return fitted;
}

namespace {

// The facts' size in a box of the generation: a little under its names'.
qreal factPointSize(int generation, int generations)
{
    return std::max(kMinimumReadable, certificateNameFont(generation, generations).pointSizeF() - 2);
}

const QString kFactSeparator = QStringLiteral(" \u00B7 ");
constexpr qreal kInlineGap = 4;  // points between a name and facts on its line
constexpr qsizetype kMostNameLines = 6;  // a box grows for so many lines of its name

// The facts on lines of the width, each whole: as many on a line as fit,
// joined by " · "; one wider than a line broken at blanks.
QStringList packFacts(const QStringList &parts, const QFont &font, qreal width)
{
    const Measure measure(font);
    QStringList lines;
    QString current;
    for (const QString &part : parts) {
        if (!current.isEmpty() && measure.width(current + kFactSeparator + part) <= width) {
            current += kFactSeparator + part;
            continue;
        }
        if (!current.isEmpty())
            lines << current;
        current = part;
        if (measure.width(part) <= width)
            continue;
        const Try wrapped = tryPrefix(part, part.size(), font, QSizeF(width, 1e6));
        for (qsizetype n = 0; n < wrapped.lines.size(); ++n) {
            const QString line = part.mid(wrapped.lines.at(n).first, wrapped.lines.at(n).second);
            if (n + 1 < wrapped.lines.size())
                lines << line;
            else
                current = line;
        }
    }
    if (!current.isEmpty())
        lines << current;
    return lines;
}

// The facts shown, and "…" after them when some are left out: on the last
// line when it fits there, else on a line of its own.
QStringList factsShown(const QStringList &parts, qsizetype shown, const QFont &font, qreal width)
{
    QStringList lines = packFacts(parts.mid(0, shown), font, width);
    if (shown < parts.size()) {
        if (!lines.isEmpty() && Measure(font).width(lines.last() + QLatin1Char(' ') + kEllipsis) <= width)
            lines.last() += QLatin1Char(' ') + kEllipsis;
        else
            lines << kEllipsis;
    }
    return lines;
}

// A box's name and the facts it has room for. The name comes first: it is
// never cut to make room. Up to the third generation a name may be set
// smaller to make room for facts; later it keeps the size it has alone.
BoxText chooseBoxText(const CertificateInputs &inputs, const CertificateLayout &layout, const CertificateBox &box,
                      const QFont &nameFont)
{
    BoxText placed;
    const QString name = Markup::shownText(inputs.texts.value(box.slot));
    const QSizeF roomSize = certificateTextRoom(box.rect.size());
    const QRectF room(box.rect.center() - QPointF(roomSize.width(), roomSize.height()) / 2, roomSize);
    placed.nameRoom = room;
    placed.name = fitText(name, nameFont, roomSize);
    const QStringList parts = DogDetails::factParts(layout.facts.value(box.slot));
    if (parts.isEmpty())
        return placed;
    placed.factSize = factPointSize(box.generation, layout.generations);
    const QFont factFont = sized(family(false), placed.factSize);
    placed.factLineHeight = Measure(factFont).lineHeight();
    const bool nameMayShrink = box.generation <= 3;
    QStringList lines;
    for (qsizetype shown = parts.size(); shown >= 0; --shown) {
        lines = factsShown(parts, shown, factFont, roomSize.width());
        const qreal reserved = lines.size() * placed.factLineHeight;
        if (reserved > roomSize.height() + 1e-6)
            continue;
        FittedText fitted = placed.name;
        if (nameMayShrink && !name.isEmpty())
            fitted = fitText(name, nameFont, QSizeF(roomSize.width(), roomSize.height() - reserved));
        if (!fitted.fits || fitted.lines.size() * fitted.lineHeight + reserved > roomSize.height() + 1e-6)
            continue;
        placed.name = fitted;
        placed.factsLeftOut = shown < parts.size();
        const qreal nameHeight = fitted.lines.size() * fitted.lineHeight;
        qreal top = room.top() + (roomSize.height() - nameHeight - reserved) / 2;
        placed.nameRoom = QRectF(room.left(), top, room.width(), nameHeight);
        top += nameHeight;
        for (const QString &line : std::as_const(lines)) {
            placed.facts.append({line, QRectF(room.left(), top, room.width(), placed.factLineHeight)});
            top += placed.factLineHeight;
        }
        return placed;
    }
    // No line to spare: the facts that fit follow the name on its last line.
    placed.factsLeftOut = true;
    if (!placed.name.fits || placed.name.lines.isEmpty())
        return placed;
    const Measure nameMeasure(sized(nameFont, placed.name.pointSize));
    const Measure factMeasure(factFont);
    const auto &[start, length] = placed.name.lines.constLast();
    const qreal used = nameMeasure.width(QStringView(name).mid(start, length)) + kInlineGap;
    for (qsizetype shown = parts.size(); shown >= 0; --shown) {
        QString line = parts.mid(0, shown).join(kFactSeparator);
        if (shown < parts.size())
            line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + kEllipsis;
        const qreal width = factMeasure.width(line);
        if (used + width > roomSize.width())
            continue;
        placed.factsLeftOut = shown < parts.size();
        const qreal nameHeight = placed.name.lines.size() * placed.name.lineHeight;
        const qreal top = room.top() + (roomSize.height() - nameHeight) / 2;
        placed.nameRoom = QRectF(room.left(), top, room.width(), nameHeight);
        const qreal baseline = top + nameHeight - placed.name.lineHeight + nameMeasure.ascent();
        placed.facts.append({line, QRectF(room.left() + used, baseline - factMeasure.ascent(), width,
                                          placed.factLineHeight)});
        break;
    }
    return placed;
}

}

qreal certificateTextHeight(const CertificateInputs &inputs, const CertificateLayout &layout, const QString &slot,
                            int generation, qreal boxWidth, qreal most)
{
    const QSizeF room = certificateTextRoom(QSizeF(boxWidth, most));
    qreal height = 0;
    const QString name = Markup::shownText(inputs.texts.value(slot));
    if (!name.isEmpty()) {
        // A name longer than a few lines is set smaller rather than given
        // the whole column.
        const Try wrapped = tryAt(name, certificateNameFont(generation, layout.generations), room);
        height += std::min<qsizetype>(wrapped.lines.size(), kMostNameLines) * wrapped.lineHeight;
    }
    const QStringList parts = DogDetails::factParts(layout.facts.value(slot));
    if (!parts.isEmpty()) {
        const QFont factFont = sized(family(false), factPointSize(generation, layout.generations));
        height += packFacts(parts, factFont, room.width()).size() * Measure(factFont).lineHeight();
    }
    return std::min(most, height + 2 * kBoxPaddingY + 1e-3);
}

FittedText fitName(const CertificateInputs &inputs, const CertificateLayout &layout, const CertificateBox &box)
{
    return placeBoxText(inputs, layout, box).name;
}

BoxText placeBoxText(const CertificateInputs &inputs, const CertificateLayout &layout, const CertificateBox &box)
{
    QFont font = certificateNameFont(box.generation, layout.generations);
    if (box.generation != 1)
        return chooseBoxText(inputs, layout, box, font);
    // The litter's sire and dam are set at one size: the smaller of the
    // sizes their names take.
    BoxText own = chooseBoxText(inputs, layout, box, font);
    qreal size = own.name.pointSize;
    for (const CertificateBox &parent : layout.boxes)
        if (parent.generation == 1 && parent.slot != box.slot
            && !Markup::shownText(inputs.texts.value(parent.slot)).isEmpty())
            size = std::min(size, chooseBoxText(inputs, layout, parent, font).name.pointSize);
    if (size >= own.name.pointSize || Markup::shownText(inputs.texts.value(box.slot)).isEmpty())
        return own;
    font.setPointSizeF(size);
    return chooseBoxText(inputs, layout, box, font);
}

void drawCertificate(QPainter &painter, const CertificateInputs &inputs, const CertificateLayout &layout)
{
    painter.save();
    const qreal scale = painter.device() ? painter.device()->logicalDpiX() / 72.0 : 1.0;
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    auto pen = [scale](const QColor &color, qreal widthPt) {
        QPen p(color, widthPt * scale);
        p.setCapStyle(Qt::FlatCap);
        return p;
    };

    // Header: picture at the left, title centred.
    if (!inputs.picture.isNull() && !layout.picture.isEmpty())
        painter.drawImage(scaled(layout.picture, scale), forPrintedSize(inputs.picture, layout.picture.size()));
    {
        const Markup::Styled title = Markup::styled(inputs.texts.value(Slots::Header));
        QFont font = sized(family(true), 20);
        font.setBold(true);
        const FittedText fitted = fitText(title.text, font, layout.title.size());
        drawFitted(painter, scale, title, font, fitted, layout.title, Qt::AlignHCenter, kTitleInk);
    }
    if (!layout.ownDog.isEmpty()) {
        // The own dog's facts, centred under the title.
        const QString facts = certificateOwnDogFacts(inputs).join(QStringLiteral("  \u00B7  "));
        const Markup::Styled block{facts, QList<bool>(facts.size(), false)};
        const QFont font = sized(family(false), 8.5);
        drawFitted(painter, scale, block, font, fitText(block.text, font, layout.ownDog.size()), layout.ownDog,
                   Qt::AlignHCenter, kInk);
    }
    painter.setPen(pen(kQuiet, 0.75));
    painter.drawLine(QPointF(0, layout.ruleY) * scale, QPointF(layout.printable.width(), layout.ruleY) * scale);

    // Column headings.
    {
        QFont font = sized(family(false), 8);
        font.setBold(true);
        font.setLetterSpacing(QFont::PercentageSpacing, 100);
        for (int g = 1; g <= layout.generations; ++g) {
            const Markup::Styled heading{Slots::columnHeading(g),
                                                  QList<bool>(Slots::columnHeading(g).size(), false)};
            const QRectF room = layout.headings[g - 1];
            drawFitted(painter, scale, heading, font, fitText(heading.text, font, room.size()), room,
                       Qt::AlignHCenter, kQuiet);
        }
    }

    // "Sire" and "Dam" along the left edge of their halves.
    {
        QFont font = sized(family(false), 10);
        font.setBold(true);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 2);
        painter.setFont(font);
        for (const bool sire : {true, false}) {
            const QRectF strip = sire ? layout.sireLabel : layout.damLabel;
            QPainterPath shape;
            shape.addRoundedRect(scaled(strip, scale), 3 * scale, 3 * scale);
            painter.fillPath(shape, sire ? kSireTint : kDamTint);
            painter.save();
            painter.translate(scaled(strip, scale).center());
            painter.rotate(-90);
            const QRectF turned(-strip.height() * scale / 2, -strip.width() * scale / 2, strip.height() * scale,
                                strip.width() * scale);
            painter.setPen(kQuiet);
            painter.drawText(turned, Qt::AlignCenter, sire ? QStringLiteral("Sire") : QStringLiteral("Dam"));
            painter.restore();
        }
    }

    // The family tree: lines first, boxes over them.
    painter.setPen(pen(kLine, 0.5));
    for (const QLineF &line : layout.lines)
        painter.drawLine(QLineF(line.p1() * scale, line.p2() * scale));
    for (const CertificateBox &box : layout.boxes) {
        painter.setPen(pen(kLine, 0.5));
        painter.setBrush(box.generation == 1 ? (box.sire ? kSireTint : kDamTint) : QColor(Qt::white));
        painter.drawRoundedRect(scaled(box.rect, scale), 2 * scale, 2 * scale);
        const Markup::Styled name = Markup::styled(inputs.texts.value(box.slot));
        const BoxText placed = placeBoxText(inputs, layout, box);
        const QFont font = certificateNameFont(box.generation, layout.generations);
        drawFitted(painter, scale, name, font, placed.name, placed.nameRoom, Qt::AlignLeft, kInk);
        if (placed.facts.isEmpty())
            continue;
        const QFont factFont = sized(family(false), placed.factSize);
        const qreal ascent = Measure(factFont).ascent();
        painter.setFont(factFont);
        painter.setPen(kQuiet);
        for (const auto &[line, rect] : placed.facts)
            painter.drawText(QPointF(rect.left(), rect.top() + ascent) * scale, line);
    }
    painter.setBrush(Qt::NoBrush);

    if (!layout.signature.isEmpty()) {
        painter.setFont(sized(family(false), 9));
        painter.setPen(kInk);
        painter.drawText(scaled(layout.signature, scale), Qt::AlignLeft | Qt::AlignVCenter,
                         certificateSignatureLine());
    }

    // Foot: a thin rule, the date at the left, the extra line in the middle,
    // the program's name at the right.
    painter.setPen(pen(kLine, 0.5));
    painter.drawLine(QPointF(0, layout.footer.top()) * scale, QPointF(layout.printable.width(), layout.footer.top()) * scale);
    {
        const QFont font = sized(family(false), 7);
        painter.setFont(font);
        painter.setPen(kQuiet);
        const QRectF foot = scaled(layout.footer.adjusted(0, 2, 0, 0), scale);
        painter.drawText(foot, Qt::AlignLeft | Qt::AlignVCenter,
                         inputs.locale.toString(inputs.printed.date(), QLocale::LongFormat));
        if (!inputs.footerExtra.isEmpty())
            painter.drawText(foot, Qt::AlignHCenter | Qt::AlignVCenter, inputs.footerExtra);
        painter.drawText(foot, Qt::AlignRight | Qt::AlignVCenter, Product::title());
    }
    painter.restore();
}

bool paintCertificate(QPagedPaintDevice &device, const CertificateInputs &inputs)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const QSizeF printable = device.pageLayout().paintRect(QPageLayout::Point).size();
    drawCertificate(painter, inputs, certificateLayout(inputs, printable));
    return painter.end();
}
