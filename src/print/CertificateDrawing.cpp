#include "CertificateDrawing.h"

#include "CertificateText.h"
#include "platform/Product.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

constexpr qreal kMinimumReadable = 6;   // points; below this only after wrapping
constexpr qreal kReferenceDpi = 1200;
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

private:
    static constexpr qreal kToPoints = 72.0 / kReferenceDpi;
    QFontMetricsF m_metrics;
};

using Lines = QList<QPair<qsizetype, qsizetype>>;

// Greedy breaking at blanks; a word wider than the line is broken between
// letters.
Lines wrap(const QString &text, const Measure &measure, qreal width)
{
    Lines lines;
    qsizetype lineStart = -1;
    qsizetype lineEnd = -1;
    qsizetype i = 0;
    while (i < text.size()) {
        qsizetype wordEnd = text.indexOf(QLatin1Char(' '), i);
        if (wordEnd < 0)
            wordEnd = text.size();
        if (lineStart >= 0 && measure.width(QStringView(text).mid(lineStart, wordEnd - lineStart)) <= width) {
            lineEnd = wordEnd;
        } else {
            if (lineStart >= 0)
                lines.append({lineStart, lineEnd - lineStart});
            lineStart = i;
            lineEnd = wordEnd;
            // A word alone too wide: whole lines of its letters first.
            while (measure.width(QStringView(text).mid(lineStart, lineEnd - lineStart)) > width) {
                qsizetype cut = lineStart + 1;
                while (cut < lineEnd && measure.width(QStringView(text).mid(lineStart, cut + 1 - lineStart)) <= width)
                    ++cut;
                lines.append({lineStart, cut - lineStart});
                lineStart = cut;
            }
        }
        i = wordEnd + 1;
    }
    if (lineStart >= 0 && lineEnd > lineStart)
        lines.append({lineStart, lineEnd - lineStart});
    return lines;
}

// Draws a fitted text in a rectangle given in points, champion parts in red.
void drawFitted(QPainter &painter, qreal scale, const CertificateText::Styled &styled, const QFont &font,
                const FittedText &fitted, const QRectF &room, Qt::Alignment horizontal, const QColor &ink)
{
    if (styled.text.isEmpty())
        return;
    const QFont face = sized(font, fitted.pointSize);
    const Measure measure(face);
    painter.setFont(face);
    const qreal blockHeight = fitted.lines.size() * fitted.lineHeight;
    qreal top = room.top() + (room.height() - blockHeight) / 2;
    for (const auto &[start, length] : fitted.lines) {
        const QStringView line = QStringView(styled.text).mid(start, length);
        qreal x = room.left();
        if (horizontal & Qt::AlignHCenter)
            x += (room.width() - measure.width(line)) / 2;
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
        top += fitted.lineHeight;
    }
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
    auto accept = [&fitted, &box](qreal size, const Measure &measure, Lines lines) {
        fitted.pointSize = size;
        fitted.lineHeight = measure.lineHeight();
        fitted.lines = std::move(lines);
        fitted.fits = fitted.lines.size() * fitted.lineHeight <= box.height() + 1e-6;
        return fitted.fits;
    };
    if (text.isEmpty()) {
        fitted.pointSize = start;
        fitted.fits = true;
        return fitted;
    }
    // One line, smaller and smaller down to 6 pt.
    for (qreal size = start; size >= kMinimumReadable - 1e-6; size -= 0.5) {
        const Measure measure(sized(font, size));
        if (measure.width(text) <= box.width() && measure.lineHeight() <= box.height()) {
            accept(size, measure, Lines{{0, text.size()}});
            return fitted;
        }
        if (size > kMinimumReadable && size - 0.5 < kMinimumReadable)
            size = kMinimumReadable + 0.5;
    }
    // Then broken onto lines, at 6 pt and below.
    for (qreal size = kMinimumReadable; size >= 1; size -= 0.25) {
        const Measure measure(sized(font, size));
        if (accept(size, measure, wrap(text, measure, box.width())))
            return fitted;
    }
    return fitted;  // the smallest try, drawn whole even though it overflows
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
        painter.drawImage(scaled(layout.picture, scale), inputs.picture);
    {
        const CertificateText::Styled title = CertificateText::styled(inputs.texts.value(Slots::Header));
        QFont font = sized(family(true), 20);
        font.setBold(true);
        const FittedText fitted = fitText(title.text, font, layout.title.size());
        drawFitted(painter, scale, title, font, fitted, layout.title, Qt::AlignHCenter, kTitleInk);
    }
    painter.setPen(pen(kQuiet, 0.75));
    painter.drawLine(QPointF(0, layout.ruleY) * scale, QPointF(layout.printable.width(), layout.ruleY) * scale);

    // Column headings.
    {
        QFont font = sized(family(false), 8);
        font.setBold(true);
        font.setLetterSpacing(QFont::PercentageSpacing, 100);
        for (int g = 1; g <= layout.generations; ++g) {
            const CertificateText::Styled heading{Slots::columnHeading(g),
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
        const CertificateText::Styled name = CertificateText::styled(inputs.texts.value(box.slot));
        if (name.text.isEmpty())
            continue;
        const QFont font = certificateNameFont(box.generation, layout.generations);
        const QSizeF roomSize = certificateTextRoom(box.rect.size());
        const QRectF room(box.rect.center() - QPointF(roomSize.width(), roomSize.height()) / 2, roomSize);
        drawFitted(painter, scale, name, font, fitText(name.text, font, room.size()), room, Qt::AlignLeft, kInk);
    }
    painter.setBrush(Qt::NoBrush);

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
