// The certificate's page layout, the fitting of names into boxes and the
// reading of the markup, without drawing anything.
#include "print/CertificateDrawing.h"
#include "print/CertificateLayout.h"
#include "core/Markup.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QPageSize>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Points per millimetre: 72 points to the inch over 25.4 mm to the inch. For example, 30 mm is 30
// * 72 / 25.4 ≈ 85.04 pt, which is the picture height limit the tests check.
constexpr qreal kMm = 72.0 / 25.4;

// A name of exactly 60 characters, different for every slot.
QString longName(int n)
{
    // The text before the number is 56 characters. The number is padded with a zero to two digits
    // (slot 7 gives "No 07"), so the result is 58 characters.
    QString name = QStringLiteral("Ch. Brindlewick Highland Thunderstorm of Ravenscourt No %1").arg(n, 2, 10,
                                                                                                   QLatin1Char('0'));
    // With truncate set to true, the name is padded with 'x' to exactly 60 characters, or cut to
    // 60 if longer. With two-digit numbers this appends "xx".
    name = name.leftJustified(60, QLatin1Char('x'), true);
    return name;
}

// Names every slot in record order. The header gets a short title with a champion marker, and
// every other slot gets its own 60-character longName, numbered from 1.
MemoryPedigree fullPedigree(int generations)
{
    MemoryPedigree record;
    record.setGenerations(generations);
    int n = 0;
    // ++n sits only in the false branch of the conditional, so the header does not use up a number
    // and the first real slot is numbered 1.
    for (const QString &slot : Slots::recordOrder())
        record.setSlot(slot, slot == Slots::Header ? QStringLiteral("Pedigree of <CHAMP>Rex</CHAMP>")
                                                   : longName(++n));
    return record;
}

// A fact of exactly 60 characters.
QString longFact(const QString &start, int n)
{
    // For example, "Reg 3 " is six characters and gets 54 'y' appended. Truncation caps a longer
    // start at 60 characters too.
    return QStringLiteral("%1 %2 ").arg(start).arg(n).leftJustified(60, QLatin1Char('y'), true);
}

// Every box's dog with all four facts, and the own dog's.
PedigreeDetails fullDetails()
{
    // The own dog gets four short facts, a sex and a breeder. Each ancestor slot gets four
    // 60-character facts.
    PedigreeDetails details;
    details.own.sex = DogDetails::Sex::Dog;
    details.own.facts = {QStringLiteral("KC AB01234502"), QStringLiteral("14.03.2024"), QStringLiteral("brindle"),
                         QStringLiteral("HD A/A")};
    details.own.breeder = QStringLiteral("Foxhollow Kennels");
    int n = 0;
    for (const QString &slot : Slots::recordOrder()) {
        if (slot == Slots::Header)
            continue;
        ++n;
        // The braced list fills the facts in the order registration, born, colour, health, the
        // same order factLines_data uses.
        details.bySlot.insert(slot, {longFact(QStringLiteral("Reg"), n), longFact(QStringLiteral("Born"), n),
                                     longFact(QStringLiteral("Colour"), n), longFact(QStringLiteral("Health"), n)});
    }
    return details;
}

// A text without blanks and the " · " between facts.
QString withoutBlanksOf(QString text)
{
    // Only plain spaces are removed, not other whitespace, and the "…" (U+2026) is kept, so an
    // expected ellipsis still shows in comparisons.
    text.remove(QLatin1Char(' '));
    // U+00B7 is the middle dot that joins facts. How it moves at line breaks must not affect the
    // comparison.
    text.remove(QChar(0x00B7));
    return text;
}

// Uses the same 10 mm margins that pageSetup checks. For example, A4 landscape (297 x 210 mm)
// leaves 277 x 190 mm, about 785.2 x 538.6 pt, with the origin at (0, 0).
QSizeF printableOf(QPageSize::PageSizeId id)
{
    QPageLayout page(QPageSize(id), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    return page.paintRect(QPageLayout::Point).size();
}

}

// Each slot ending in "_data" supplies rows. The test slot of the same name fetches them with
// QFETCH, once per row.
class TstCertificateLayout : public QObject
{
    Q_OBJECT

private slots:
    void pageSetup_data();
    void pageSetup();
    void layout_data();
    void layout();
    void fitting_data();
    void fitting();
    void parentsAtOneSize();
    void pictureFit_data();
    void pictureFit();
    void unreadablePicture_data();
    void unreadablePicture();
    void styledText_data();
    void styledText();
    void imageSource_data();
    void imageSource();
    void pictureFromHeader();
    void factLines_data();
    void factLines();
    void ownDogFacts();
    void detailsLayout_data();
    void detailsLayout();
    void factsByGeneration_data();
    void factsByGeneration();
};

void TstCertificateLayout::pageSetup_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QSizeF>("pageMm");
    // The locale chooses the paper. The sizes are landscape width by height in millimetres: A4 for
    // en_GB and de_DE, Letter for en_US.
    QTest::newRow("en_GB: A4") << QStringLiteral("en_GB") << QSizeF(297, 210);
    QTest::newRow("de_DE: A4") << QStringLiteral("de_DE") << QSizeF(297, 210);
    QTest::newRow("en_US: Letter") << QStringLiteral("en_US") << QSizeF(279.4, 215.9);
}

void TstCertificateLayout::pageSetup()
{
    QFETCH(QString, locale);
    QFETCH(QSizeF, pageMm);
    const QPageLayout page = certificatePageLayout(QLocale(locale));
    QCOMPARE(page.orientation(), QPageLayout::Landscape);
    const QSizeF full = page.fullRect(QPageLayout::Millimeter).size();
    // Compared within half a millimetre rather than exactly. On failure, the message gives the
    // size that was found.
    QVERIFY2(qAbs(full.width() - pageMm.width()) < 0.5 && qAbs(full.height() - pageMm.height()) < 0.5,
             qPrintable(QStringLiteral("%1 x %2 mm").arg(full.width()).arg(full.height())));
    // The 10 mm margins must match what printableOf assumes, or the other tests would measure the
    // wrong area.
    QCOMPARE(page.margins(QPageLayout::Millimeter), QMarginsF(10, 10, 10, 10));
}

void TstCertificateLayout::layout_data()
{
    QTest::addColumn<int>("generations");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("picture");
    // The page is stored as an int and cast back to QPageSize::PageSizeId when used.
    QTest::newRow("3 generations, A4") << 3 << int(QPageSize::A4) << false;
    QTest::newRow("4 generations, A4") << 4 << int(QPageSize::A4) << false;
    QTest::newRow("5 generations, A4") << 5 << int(QPageSize::A4) << false;
    QTest::newRow("5 generations, A4, picture") << 5 << int(QPageSize::A4) << true;
    QTest::newRow("5 generations, Letter, picture") << 5 << int(QPageSize::Letter) << true;
}

// Every slot holds a 60-character name: all must still fit on the one page.
void TstCertificateLayout::layout()
{
    QFETCH(int, generations);
    QFETCH(int, page);
    QFETCH(bool, picture);
    // The folder is empty and fullPedigree's header has no picture tag, so a picture comes only
    // from the assignment below.
    CertificateInputs inputs = certificateInputs(fullPedigree(generations), QString());
    if (picture)
        inputs.picture = QImage(2000, 1000, QImage::Format_RGB32);  // larger than the header allows
    // The printable area of the landscape page with 10 mm margins, in points.
    const QSizeF printable = printableOf(QPageSize::PageSizeId(page));
    const CertificateLayout layout = certificateLayout(inputs, printable);
    const QRectF area(QPointF(0, 0), printable);

    // The layout must report the same generation count it was given.
    QCOMPARE(layout.generations, generations);
    // Each side has 2^g − 1 ancestors over g generations. Five generations give 2 * 31 = 62 boxes;
    // three give 2 * 7 = 14.
    QCOMPARE(layout.boxes.size(), 2 * ((1 << generations) - 1));
    // One column heading per generation.
    QCOMPARE(layout.headings.size(), generations);
    // Each fixed part of the page must lie wholly inside the printable area.
    for (const QRectF &part : {layout.header, layout.title, layout.footer, layout.sireLabel, layout.damLabel})
        QVERIFY(area.contains(part));
    if (picture) {
        // 30 mm is about 85.04 pt. The 1e-6 absorbs floating-point error.
        QVERIFY(layout.picture.height() <= 30 * kMm + 1e-6);
        QCOMPARE(qRound(layout.picture.width() / layout.picture.height() * 100), 200);
        // The picture must sit in the header without covering the title.
        QVERIFY(layout.header.contains(layout.picture));
        QVERIFY(!layout.picture.intersects(layout.title));
    }
    // The sire's half of the page must lie above the dam's.
    QVERIFY(layout.sireLabel.bottom() <= layout.damLabel.top());

    for (const CertificateBox &box : layout.boxes) {
        const QString where = box.slot;
        QVERIFY2(area.contains(box.rect), qPrintable(where));
        // Every box lies below the first heading and above the foot.
        QVERIFY2(box.rect.top() > layout.headings.first().bottom(), qPrintable(where));
        QVERIFY2(box.rect.bottom() < layout.footer.top(), qPrintable(where));
        const QRectF &half = box.sire ? layout.sireLabel : layout.damLabel;
        // A box must stay within its side's label band, with a tolerance of 1e-6 pt.
        QVERIFY2(box.rect.top() >= half.top() - 1e-6 && box.rect.bottom() <= half.bottom() + 1e-6, qPrintable(where));
        // Headings are indexed by generation − 1. A box must share its heading's column exactly in
        // left edge and width.
        const QRectF &heading = layout.headings[box.generation - 1];
        QCOMPARE(box.rect.left(), heading.left());
        QCOMPARE(box.rect.width(), heading.width());
        QVERIFY(box.rect.height() > 0);
        // Every pair of boxes is checked, with each box skipped against itself by comparing
        // addresses. For 62 boxes that is about 3,800 checks.
        for (const CertificateBox &other : layout.boxes)
            if (&other != &box)
                QVERIFY2(!box.rect.intersects(other.rect), qPrintable(where + QLatin1Char('/') + other.slot));

        // Centred on its parents, which stand in the next column.
        if (box.generation < generations) {
            const QString side = box.sire ? QStringLiteral("Sire") : QStringLiteral("Dam");
            // The box with index i in generation g has its parents at indices 2i − 1 and 2i in
            // generation g + 1, on the same side. For example, index 3 has parents 5 and 6.
            const CertificateBox *first = layout.box(Slots::name(side, box.generation + 1, 2 * box.index - 1));
            const CertificateBox *second = layout.box(Slots::name(side, box.generation + 1, 2 * box.index));
            // layout.box returns a pointer. Both parents must have been found before they are
            // used.
            QVERIFY(first && second);
            // The parents stand to the right of the box, the first above the second.
            QVERIFY(first->rect.left() > box.rect.right());
            QVERIFY(first->rect.bottom() < second->rect.top());
            // The box's vertical centre must equal the mean of its parents' centres, within 1e-6
            // pt.
            QVERIFY2(qAbs(box.rect.center().y() - (first->rect.center().y() + second->rect.center().y()) / 2) < 1e-6,
                     qPrintable(where));
            // A line leaves the dog and one reaches each parent.
            auto touches = [&layout](QPointF point) {
                // The lambda is true when any line has either end within 1e-6 pt of the point. It
                // does not check which line joins which boxes.
                for (const QLineF &line : layout.lines)
                    if (QLineF(line.p1(), point).length() < 1e-6 || QLineF(line.p2(), point).length() < 1e-6)
                        return true;
                return false;
            };
            // The three points checked are the middle of the box's right edge and the middle of
            // each parent's left edge.
            QVERIFY(touches(QPointF(box.rect.right(), box.rect.center().y())));
            QVERIFY(touches(QPointF(first->rect.left(), first->rect.center().y())));
            QVERIFY(touches(QPointF(second->rect.left(), second->rect.center().y())));
        }

        // The name stays in its box whole, at a size legible in print, in
        // every generation.
        const QString name = Markup::shownText(inputs.texts.value(box.slot));
        // Markup::shownText drops the markup. Every box holds a plain 60-character longName, so
        // this confirms the fitting test uses long names.
        QCOMPARE(name.size(), 60);
        const FittedText fitted = fitName(inputs, layout, box);
        // 6 pt is the smallest size accepted as legible.
        QVERIFY2(fitted.pointSize >= 6, qPrintable(where + QStringLiteral(": %1 pt").arg(fitted.pointSize)));
        // The lines times the line height must fit in the room certificateTextRoom gives for the
        // box size. The name must also be complete, not cut.
        QVERIFY(fitted.lines.size() * fitted.lineHeight <= certificateTextRoom(box.rect.size()).height());
        QVERIFY2(fitted.fits && !fitted.cut, qPrintable(where));
    }
    // The connector lines, too, must end inside the printable area.
    for (const QLineF &line : layout.lines)
        QVERIFY(area.contains(line.p1()) && area.contains(line.p2()));
}

void TstCertificateLayout::fitting_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSizeF>("box");
    // "start" means the starting size on one line. "smaller" means shrunk on one line. "wrapped"
    // means several lines at the starting size. "wrapped smaller" means several lines after
    // shrinking. "cut" means ended with "…" at 6 pt.
    QTest::addColumn<QString>("expect");  // "start", "smaller", "wrapped", "wrapped smaller", "cut"
    QTest::newRow("short name") << QStringLiteral("Rex") << QSizeF(150, 14) << QStringLiteral("start");
    QTest::newRow("a little too long") << QStringLiteral("Brindlewick Highland Thunderstorm Rex")
                                       << QSizeF(140, 14) << QStringLiteral("smaller");
    // A tall box of 120 x 40 pt takes the 60-character name on several lines without shrinking.
    QTest::newRow("long, tall box: wrapped, not shrunk") << longName(1) << QSizeF(120, 40) << QStringLiteral("wrapped");
    QTest::newRow("long, a little too tall when wrapped")
        << longName(3) << QSizeF(120, 28) << QStringLiteral("wrapped smaller");
    QTest::newRow("one word wider than the box")
        << QStringLiteral("Supercalifragilisticexpialidociousthunderstormofravenscourt") << QSizeF(60, 40)
        << QStringLiteral("wrapped smaller");
    // 12 pt of height holds too few lines at 6 pt, so the name is cut.
    QTest::newRow("long, low box: cut") << longName(2) << QSizeF(90, 12) << QStringLiteral("cut");
    // There is no blank to break at and the text is far longer than any box holds, so it must end
    // cut at 6 pt.
    QTest::newRow("a quarter of a million letters, no blank")
        << QString(250000, QLatin1Char('m')) << QSizeF(120, 40) << QStringLiteral("cut");
    QString words;
    // Repeats the 20-character phrase until the text is at least 2,047 characters: 103 repeats
    // make 2,060, trimmed to exactly 2,047.
    while (words.size() < 2047)
        words += QStringLiteral("Ravenscourt Thunder ");
    QTest::newRow("2,047 characters of words") << words.left(2047) << QSizeF(110, 30) << QStringLiteral("cut");
}

// Wrapped at the starting size first; smaller only when that does not fit,
// to the largest quarter point that does and never below 6 pt; else cut
// with "…". Whatever the text, its lines stay inside the box.
void TstCertificateLayout::fitting()
{
    QFETCH(QString, text);
    QFETCH(QSizeF, box);
    QFETCH(QString, expect);
    // The generation-3-of-5 name font. Its point size is where fitText starts.
    const QFont font = certificateNameFont(3, 5);
    const qreal start = font.pointSizeF();
    const FittedText fitted = fitText(text, font, box);

    // Even a cut text keeps at least one line, and all lines fit in the box height.
    QVERIFY(!fitted.lines.isEmpty());
    QVERIFY(fitted.lines.size() * fitted.lineHeight <= box.height());
    // Measured as the certificate measures: on a 1200 dpi device, in points.
    QImage device(1, 1, QImage::Format_ARGB32);
    // 1200 dots per inch in dots per metre is 1200 / 0.0254 ≈ 47,244. Advances come back in device
    // pixels, and times 72/1200 they become points: 2,400 px is 144 pt.
    device.setDotsPerMeterX(qRound(1200 / 0.0254));
    device.setDotsPerMeterY(qRound(1200 / 0.0254));
    QFont face = font;
    face.setPointSizeF(fitted.pointSize);
    const QFontMetricsF metrics(face, &device);
    for (qsizetype n = 0; n < fitted.lines.size(); ++n) {
        QString line = text.mid(fitted.lines[n].first, fitted.lines[n].second);
        // The last line of a cut text is measured with the "…" (U+2026) added, so the ellipsis
        // must fit in the width too.
        if (fitted.cut && n == fitted.lines.size() - 1)
            line += QChar(0x2026);
        QVERIFY2(metrics.horizontalAdvance(line) * 72 / 1200 <= box.width() + 1e-6, qPrintable(line));
    }

    QVERIFY(fitted.pointSize >= 6);
    // fits and cut are always opposite: a text either fits whole or is cut.
    QCOMPARE(fitted.cut, expect == QLatin1String("cut"));
    QCOMPARE(fitted.fits, !fitted.cut);
    if (expect == QLatin1String("start") || expect == QLatin1String("wrapped"))
        QCOMPARE(fitted.pointSize, start);
    else if (expect == QLatin1String("cut"))
        QCOMPARE(fitted.pointSize, 6.0);
    else
        QVERIFY(fitted.pointSize < start);
    if (expect == QLatin1String("start") || expect == QLatin1String("smaller"))
        QCOMPARE(fitted.lines.size(), 1);
    else if (expect == QLatin1String("cut"))  // every line the box holds is used
        QCOMPARE(fitted.lines.size(), qsizetype(box.height() / fitted.lineHeight));
    else
        QVERIFY(fitted.lines.size() > 1);
    // Shrunk no further than needed: a quarter point larger does not fit.
    if (fitted.pointSize < start && !fitted.cut) {
        face.setPointSizeF(fitted.pointSize + 0.25);
        const FittedText larger = fitText(text, face, box);
        // Passes if the larger start had to shrink again, or does not fit at all. Either way the
        // quarter-point step above was needed.
        QVERIFY2(larger.pointSize < fitted.pointSize + 0.25 || !larger.fits,
                 qPrintable(QString::number(fitted.pointSize)));
    }

    // The lines, joined where they were broken, give the text, or for a cut
    // text its beginning.
    QString joined;
    // Lines are (start, length) pairs into text. A break may drop exactly one blank. For example,
    // "Ab Cd" as (0,2),(3,2): the second line starts at next + 1, where the blank is, and mid(2,
    // 3) adds " Cd".
    qsizetype next = 0;
    for (const auto &[from, length] : fitted.lines) {
        QVERIFY(from == next || (from == next + 1 && text.at(next) == QLatin1Char(' ')));
        // Copying from next rather than from "from" keeps the dropped blank, so joined reproduces
        // the text exactly.
        joined += text.mid(next, from + length - next);
        next = from + length;
    }
    if (fitted.cut) {
        // A cut text must be a non-empty beginning of the text, shorter than the whole.
        QVERIFY(!joined.isEmpty() && joined.size() < text.size());
        QVERIFY(text.startsWith(joined));
    } else {
        QCOMPARE(joined, text);
    }
}

// The litter's sire and dam are printed at one size, the smaller of their
// fits; a grandparent keeps its own generation's size.
void TstCertificateLayout::parentsAtOneSize()
{
    // Only the two parents and one grandsire are named. Every other slot is left without a name.
    MemoryPedigree record;
    record.setGenerations(5);
    record.setSlot(QStringLiteral("SireP1"), QStringLiteral("Rex"));
    // Four 60-character names joined by blanks make 243 characters, too long for generation 1's
    // starting size.
    record.setSlot(QStringLiteral("DamP1"), QStringList(4, longName(7)).join(QLatin1Char(' ')));
    record.setSlot(QStringLiteral("SireGP1"), QStringLiteral("Max"));
    const CertificateInputs inputs = certificateInputs(record, QString());
    const CertificateLayout layout = certificateLayout(inputs, printableOf(QPageSize::A4));
    // fitName takes the inputs and layout, not just one text. That is how the short sire name ends
    // up at the dam's smaller size.
    const FittedText sire = fitName(inputs, layout, *layout.box(QStringLiteral("SireP1")));
    const FittedText dam = fitName(inputs, layout, *layout.box(QStringLiteral("DamP1")));
    QVERIFY(dam.fits);
    QVERIFY2(dam.pointSize < certificateNameFont(1, 5).pointSizeF(), qPrintable(QString::number(dam.pointSize)));
    QCOMPARE(sire.pointSize, dam.pointSize);
    // SireGP1 is not a parent, so it keeps generation 2's starting size.
    QCOMPARE(fitName(inputs, layout, *layout.box(QStringLiteral("SireGP1"))).pointSize,
             certificateNameFont(2, 5).pointSizeF());
}

void TstCertificateLayout::styledText_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("red");  // 'r' under every champion character
    QTest::newRow("plain") << QStringLiteral("Rex of Oak Hill") << QStringLiteral("Rex of Oak Hill")
                           << QStringLiteral("               ");
    QTest::newRow("champion part") << QStringLiteral("Ch. <CHAMP>Rex</CHAMP> Hill") << QStringLiteral("Ch. Rex Hill")
                                   << QStringLiteral("    rrr     ");
    // Markers are matched in any case. Runs of blanks become one blank and the ends are trimmed.
    QTest::newRow("markers in any case, blanks joined")
        << QStringLiteral("  <champ>Duke  Max</Champ>  ") << QStringLiteral("Duke Max") << QStringLiteral("rrrrrrrr");
    // The image tag leaves nothing. Each <BR> becomes a single blank in the shown text.
    QTest::newRow("header picture and line break")
        << QStringLiteral("<IMG SRC=\"k.jpg\" WIDTH=\"2\" HEIGHT=\"1\"><BR>Pedigree<br>of Rex")
        << QStringLiteral("Pedigree of Rex") << QStringLiteral("               ");
    // An angle bracket that begins no tag is kept as text.
    QTest::newRow("a lone angle bracket stays") << QStringLiteral("Rex < Max") << QStringLiteral("Rex < Max")
                                                << QStringLiteral("         ");
}

void TstCertificateLayout::styledText()
{
    QFETCH(QString, slot);
    QFETCH(QString, text);
    QFETCH(QString, red);
    // Markup::styled gives the shown text and a per-character champion flag. They are walked in
    // step to build the marks.
    const Markup::Styled styled = Markup::styled(slot);
    QCOMPARE(styled.text, text);
    QString marks;
    for (const bool champion : styled.champion)
        marks += champion ? QLatin1Char('r') : QLatin1Char(' ');
    QCOMPARE(marks, red);
}

void TstCertificateLayout::imageSource_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("source");
    QTest::newRow("none") << QStringLiteral("Pedigree of Rex") << QString();
    // A header without an image tag gives an empty source. The tag's SRC value is returned as
    // written.
    QTest::newRow("program's tag") << QStringLiteral("<IMG SRC=\"kennel.jpg\" WIDTH=\"240\" HEIGHT=\"80\">Rex")
                                   << QStringLiteral("kennel.jpg");
    // &quot; becomes ", %23 becomes #, %3F becomes ? and %25 becomes %. %2523 decodes only to %23,
    // not to #, because decoding happens once.
    QTest::newRow("escapes decoded once")
        << QStringLiteral("<img src=\"a&quot;b%23c%3Fd%25e%2523.jpg\" WIDTH=\"1\" HEIGHT=\"1\">")
        << QStringLiteral("a\"b#c?d%e%23.jpg");
}

void TstCertificateLayout::imageSource()
{
    QFETCH(QString, header);
    QFETCH(QString, source);
    QCOMPARE(Markup::imageSource(header), source);
}

// The picture is found from the pedigree's folder under its decoded name.
void TstCertificateLayout::pictureFromHeader()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QImage picture(300, 100, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    // The file name holds quotes, # and %. The header names it encoded: &quot; for ", %23 for #
    // and %25 for %.
    QVERIFY(picture.save(dir.filePath(QStringLiteral("Rex \"#1\" 100%.png"))));
    MemoryPedigree record;
    record.setSlot(Slots::Header, QStringLiteral("<IMG SRC=\"Rex &quot;%231&quot; 100%25.png\" WIDTH=\"300\" "
                                                 "HEIGHT=\"100\">Pedigree of Rex"));
    // The picture is looked up in the folder passed here, the temporary directory.
    const CertificateInputs inputs = certificateInputs(record, dir.path());
    QCOMPARE(inputs.picture.size(), QSize(300, 100));
    // The title is the header with the image tag removed.
    QCOMPARE(certificateTitle(inputs), QStringLiteral("Pedigree of Rex"));

    // A tag naming a file that is not there gives a null picture and an empty picture rectangle in
    // the layout.
    record.setSlot(Slots::Header, QStringLiteral("<IMG SRC=\"missing.png\" WIDTH=\"3\" HEIGHT=\"1\">Rex"));
    const CertificateInputs missing = certificateInputs(record, dir.path());
    QVERIFY(missing.picture.isNull());
    QVERIFY(certificateLayout(missing, printableOf(QPageSize::A4)).picture.isEmpty());
}

void TstCertificateLayout::pictureFit_data()
{
    QTest::addColumn<QSize>("pixels");
    QTest::newRow("too wide and too tall") << QSize(2000, 1000);
    QTest::newRow("tall and narrow") << QSize(100, 2000);
    QTest::newRow("wide and low") << QSize(4000, 60);
    // 120 x 60 px is 90 x 45 pt, well inside the room, so it keeps its size.
    QTest::newRow("small: its own size") << QSize(120, 60);
}

// The header picture keeps its proportions and is made smaller whenever it
// is too wide or too tall for the header's room (a third of the width, 30 mm
// high); a small one keeps its own size (96 pixels to the inch).
void TstCertificateLayout::pictureFit()
{
    QFETCH(QSize, pixels);
    CertificateInputs inputs = certificateInputs(fullPedigree(5), QString());
    inputs.picture = QImage(pixels, QImage::Format_RGB32);
    const QSizeF printable = printableOf(QPageSize::A4);
    const CertificateLayout layout = certificateLayout(inputs, printable);
    // At 96 pixels to the inch, one pixel is 72 / 96 = 0.75 pt. For example, 2000 x 1000 px is
    // 1500 x 750 pt.
    const QSizeF natural = QSizeF(pixels) * 0.75;
    // On A4 the room is about 785.2 / 3 ≈ 261.7 pt wide by about 85.04 pt high.
    const QSizeF room(printable.width() / 3, 30 * kMm);

    QVERIFY2(layout.picture.width() <= room.width() + 1e-6 && layout.picture.height() <= room.height() + 1e-6,
             qPrintable(QStringLiteral("%1 x %2 pt").arg(layout.picture.width()).arg(layout.picture.height())));
    QVERIFY(layout.header.contains(layout.picture));
    // The header's height is held to the larger of the picture room and 34 pt.
    QVERIFY(layout.header.height() <= std::max<qreal>(room.height(), 34) + 1e-6);
    // The proportions must match within 0.01.
    QVERIFY(qAbs(layout.picture.width() / layout.picture.height() - natural.width() / natural.height()) < 0.01);
    // The three large rows hit a limit. 2000 x 1000 becomes about 170.1 x 85.04 pt
    // (height-limited). 4000 x 60 becomes about 261.7 x 3.9 pt (width-limited). 100 x 2000 becomes
    // about 4.25 x 85.04 pt (height-limited).
    if (natural.width() <= room.width() && natural.height() <= room.height())
        QCOMPARE(layout.picture.size(), natural);
    else  // as large as the room allows
        QVERIFY(qAbs(layout.picture.width() - room.width()) < 1e-6 || qAbs(layout.picture.height() - room.height()) < 1e-6);
    // Every box must start below the header, however large the picture.
    for (const CertificateBox &box : layout.boxes)
        QVERIFY2(box.rect.top() > layout.header.bottom(), qPrintable(box.slot));
}

void TstCertificateLayout::unreadablePicture_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    // Each row names the kind of path to make and the text pictureError must contain.
    QTest::newRow("a pipe no one writes to") << "pipe" << "this is not a file";
    QTest::newRow("a device that never ends") << "device" << "this is not a file";
    QTest::newRow("a folder") << "folder" << "this is not a file";
    QTest::newRow("no file") << "missing" << "No such file";
    QTest::newRow("larger than 64 MiB") << "large" << "larger than 64 MiB";
    QTest::newRow("no picture") << "text" << "Unsupported image format";
}

// A header picture that is not a regular picture file of at most 64 MiB gives
// no picture and the reason, at once. Read in a child process that an alarm
// ends, so a reader that waits (on a pipe, say) fails instead of hanging.
void TstCertificateLayout::unreadablePicture()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Every kind but "device" uses this path in the temporary directory. "missing" leaves nothing
    // there.
    QString picture = dir.filePath(QStringLiteral("kennel.png"));
    if (kind == QLatin1String("pipe")) {
        // A named pipe no process writes to. A reader that opens it and waits for data would
        // block.
        QCOMPARE(::mkfifo(QFile::encodeName(picture).constData(), 0600), 0);
    } else if (kind == QLatin1String("device")) {
        // /dev/zero never ends, so reading it to the end would not finish.
        picture = QStringLiteral("/dev/zero");
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(picture));
    } else if (kind != QLatin1String("missing")) {
        QFile file(picture);
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (kind == QLatin1String("large"))
            QVERIFY(file.resize(64 * 1024 * 1024 + 1));  // sparse: no disk taken
        else
            QVERIFY(file.write("Rex, born 2019\r\n") > 0);
    }
    MemoryPedigree record;
    // The path is put into the tag as it is, with no encoding.
    record.setSlot(Slots::Header, QStringLiteral("<IMG SRC=\"%1\" WIDTH=\"9\" HEIGHT=\"9\">Rex").arg(picture));

    // Only the child reads the picture. If the read hangs, alarm(10) sends SIGALRM, whose default
    // action ends the child, and the test process itself goes on.
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        ::alarm(10);
        const CertificateInputs inputs = certificateInputs(record, dir.path());
        ::_exit(inputs.picture.isNull() && inputs.pictureError.contains(reason) ? 0 : 1);
    }
    // waitpid blocks until the child ends. WIFEXITED is false when the alarm's signal ended it
    // instead.
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY2(WIFEXITED(status), "the picture was still being read after 10 s");
    QCOMPARE(WEXITSTATUS(status), 0);
}

// QTEST_MAIN creates the application and runs every private slot. The .moc include is needed
// because the Q_OBJECT class is declared in this .cpp. The definitions below are still part of it.
QTEST_MAIN(TstCertificateLayout)
#include "tst_certificatelayout.moc"

void TstCertificateLayout::factLines_data()
{
    // Each row gives the four facts, then the expected factLines and factParts results.
    QTest::addColumn<QStringList>("facts");  // registration, born, colour, health
    QTest::addColumn<QStringList>("lines");  // as a tooltip shows them
    QTest::addColumn<QStringList>("parts");  // as a box and the page show them, in order
    // The first three facts share one line, joined by " · ", and health takes its own line.
    // Registration gets "Reg. " and birth date gets "b. ".
    QTest::newRow("all") << QStringList{"AB123", "14.03.2024", "brindle", "HD A/A, ED 0/0"}
                         << QStringList{QStringLiteral("Reg. AB123 \u00B7 b. 14.03.2024 \u00B7 brindle"), "HD A/A, ED 0/0"}
                         << QStringList{"Reg. AB123", "b. 14.03.2024", "brindle", "HD A/A, ED 0/0"};
    QTest::newRow("born only") << QStringList{"", "2019", "", ""} << QStringList{"b. 2019"} << QStringList{"b. 2019"};
    QTest::newRow("registration and colour")
        << QStringList{"AB123", "", "red", ""} << QStringList{QStringLiteral("Reg. AB123 \u00B7 red")}
        << QStringList{"Reg. AB123", "red"};
    QTest::newRow("health only") << QStringList{"", "", "", "PRA clear"} << QStringList{"PRA clear"}
                                 << QStringList{"PRA clear"};
    // With every fact empty, both results are empty lists.
    QTest::newRow("none") << QStringList{"", "", "", ""} << QStringList() << QStringList();
}

void TstCertificateLayout::factLines()
{
    QFETCH(QStringList, facts);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, parts);
    // Built in the order registration, born, colour, health.
    const DogFacts given{facts.at(0), facts.at(1), facts.at(2), facts.at(3)};
    QCOMPARE(DogDetails::factLines(given), lines);
    QCOMPARE(DogDetails::factParts(given), parts);
}

// The own dog's block: the present facts in their order; the header's name
// where no name is typed.
void TstCertificateLayout::ownDogFacts()
{
    // A header alone gives no facts. The Name line appears only beside at least one other fact.
    CertificateInputs inputs;
    inputs.texts.insert(Slots::Header, QStringLiteral("<CHAMP>Foxhollow Brigadier</CHAMP>"));
    QCOMPARE(certificateOwnDogFacts(inputs), QStringList());
    inputs.details.own.owner = QStringLiteral("J. Smith");
    inputs.details.own.sex = DogDetails::Sex::Bitch;
    inputs.details.own.facts.registration = QStringLiteral("AB1");
    inputs.details.own.facts.born = QStringLiteral("2024");
    // The name is taken from the header without its champion markers, ahead of sex, birth date,
    // registration and owner.
    QCOMPARE(certificateOwnDogFacts(inputs), (QStringList{"Name: Foxhollow Brigadier", "Sex: Bitch", "Born: 2024",
                                                          "Registration: AB1", "Owner: J. Smith"}));
    // A header that begins with the words a pedigree is headed with names the dog without them.
    inputs.texts.insert(Slots::Header, QStringLiteral("PEDIGREE OF <CHAMP>Foxhollow Brigadier</CHAMP>"));
    // The upper-case "PEDIGREE OF " is dropped from the name.
    QCOMPARE(certificateOwnDogFacts(inputs).first(), QStringLiteral("Name: Foxhollow Brigadier"));
    inputs.details.own = fullDetails().own;
    // A typed name is used instead of the header's. The full list shows every fact and its place
    // in the order.
    inputs.details.own.name = QStringLiteral("Brigadier");
    inputs.details.own.breed = QStringLiteral("Dogue de Bordeaux");
    inputs.details.own.microchip = QStringLiteral("985");
    inputs.details.own.owner = QStringLiteral("Me");
    QCOMPARE(certificateOwnDogFacts(inputs),
             (QStringList{"Name: Brigadier", "Breed: Dogue de Bordeaux", "Sex: Dog", "Born: 14.03.2024", "Registration: KC AB01234502",
                          "Colour: brindle", "Health: HD A/A", "Microchip: 985", "Breeder: Foxhollow Kennels",
                          "Owner: Me"}));
}

void TstCertificateLayout::detailsLayout_data()
{
    QTest::addColumn<int>("generations");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("longNames");
    for (const int generations : {3, 4, 5}) {
        // Each generation count runs with long names and with short ones.
        QTest::addRow("%d generations, A4, long names", generations) << generations << int(QPageSize::A4) << true;
        QTest::addRow("%d generations, A4, short names", generations) << generations << int(QPageSize::A4) << false;
    }
    QTest::newRow("5 generations, Letter, long names") << 5 << int(QPageSize::Letter) << true;
}

// With 60-character facts everywhere: the own dog's block under the title,
// the signature above the foot, and in every box the name whole and as
// many of its facts as fit, in order, each whole, smaller than the name,
// inside the room, under the name or after its last line, never over each
// other; "…" at the end when any is left out.
void TstCertificateLayout::detailsLayout()
{
    QFETCH(int, generations);
    QFETCH(int, page);
    QFETCH(bool, longNames);
    MemoryPedigree record = fullPedigree(generations);
    // Short names are the last three characters of each slot's own name.
    if (!longNames)
        for (const QString &slot : Slots::recordOrder())
            if (slot != Slots::Header)
                record.setSlot(slot, slot.right(3));
    CertificateInputs inputs = certificateInputs(record, QString());
    const QSizeF printable = printableOf(QPageSize::PageSizeId(page));
    // A layout without details, kept to show that the title and foot do not move when details are
    // added.
    const CertificateLayout plain = certificateLayout(inputs, printable);
    inputs.details = fullDetails();
    const CertificateLayout layout = certificateLayout(inputs, printable);
    const QRectF area(QPointF(0, 0), printable);

    // With details present, the own dog's block and the signature must lie on the page.
    QVERIFY(area.contains(layout.ownDog) && area.contains(layout.signature));
    QVERIFY(layout.ownDog.top() >= layout.title.bottom() - 1e-6);
    // The own dog's block lies between the title and the layout's ruleY.
    QVERIFY(layout.ownDog.bottom() < layout.ruleY);
    QVERIFY(layout.signature.bottom() <= layout.footer.top() + 1e-6);
    QCOMPARE(layout.footer, plain.footer);
    QCOMPARE(layout.title, plain.title);
    // Without details, the own dog's block and the signature take no room.
    QVERIFY(plain.ownDog.isEmpty() && plain.signature.isEmpty());

    for (const CertificateBox &box : layout.boxes) {
        const QString where = box.slot;
        QVERIFY2(box.rect.top() > layout.headings.first().bottom(), qPrintable(where));
        // Boxes end above the signature, which sits above the foot.
        QVERIFY2(box.rect.bottom() < layout.signature.top(), qPrintable(where));
        for (const CertificateBox &other : layout.boxes)
            if (&other != &box)
                QVERIFY2(!box.rect.intersects(other.rect), qPrintable(where + QLatin1Char('/') + other.slot));
        // placeBoxText gives the fitted name and its room, the fact lines with their rectangles,
        // the fact size and line height, and whether facts were left out.
        const BoxText placed = placeBoxText(inputs, layout, box);
        QVERIFY2(placed.name.fits && !placed.name.cut && placed.name.pointSize >= 6, qPrintable(where));
        const QSizeF roomSize = certificateTextRoom(box.rect.size());
        // The text room, centred in the box.
        const QRectF room(box.rect.center() - QPointF(roomSize.width(), roomSize.height()) / 2, roomSize);
        // The name must lie in the room, with a 1e-6 pt tolerance at top and bottom.
        QVERIFY2(room.adjusted(0, -1e-6, 0, 1e-6).contains(placed.nameRoom), qPrintable(where));
        // Facts are at least 6 pt and always smaller than the generation's name size.
        QVERIFY(placed.factSize >= 6 && placed.factSize < certificateNameFont(box.generation, generations).pointSizeF());
        // The shown lines, read in order, are the first facts, each whole,
        // then "…" when any was left out.
        const QStringList parts = DogDetails::factParts(inputs.details.bySlot.value(box.slot));
        QString shown;
        qreal top = placed.nameRoom.bottom();
        for (qsizetype n = 0; n < placed.facts.size(); ++n) {
            // Each fact is a pair of shown text and its rectangle.
            const auto &[line, rect] = placed.facts.at(n);
            // Under the name, or after it on its last line.
            const bool after = rect.left() > room.left() + 1 && rect.top() >= placed.nameRoom.top() - 1e-6
                               && rect.bottom() <= placed.nameRoom.bottom() + 1e-6;
            // Otherwise, each fact must start at or below the bottom of the previous one, or of
            // the name.
            QVERIFY2(rect.top() >= top - 1e-6 || after, qPrintable(where));
            QVERIFY2(room.adjusted(0, -1e-6, 0, 1e-6).contains(rect), qPrintable(where));
            QCOMPARE(rect.height(), placed.factLineHeight);
            // Lines are joined with a blank. Blanks are removed before comparing.
            shown += (shown.isEmpty() ? QString() : QStringLiteral(" ")) + line;
            top = rect.bottom();
        }
        // Compared without blanks and separators, which move at the breaks.
        qsizetype whole = 0;
        while (whole < parts.size()
               && withoutBlanksOf(shown).startsWith(withoutBlanksOf(parts.mid(0, whole + 1).join(QString()))))
            ++whole;
        QString expected = withoutBlanksOf(parts.mid(0, whole).join(QString()));
        // An ellipsis is expected only when a fact was left out and at least one fact line is
        // shown.
        if (whole < parts.size() && !placed.facts.isEmpty())
            expected += QChar(0x2026);
        QCOMPARE(withoutBlanksOf(shown), expected);
        // factsLeftOut must agree with the facts that are actually missing.
        QCOMPARE(placed.factsLeftOut, whole < parts.size());
        // Short names in three generations leave room for facts; the first
        // two generations' boxes grow to hold them all.
        if (!longNames && generations == 3)
            QVERIFY2(!placed.facts.isEmpty(), qPrintable(where));
    }
}

// Facts as a breeder types them: the parents' boxes hold all of them, the
// third generation at least the registration and birth date, the fourth and
// fifth the registration where it fits; a dog in two boxes shows the same
// facts in both, as room allows, whichever box the facts were given for.
void TstCertificateLayout::factsByGeneration_data()
{
    QTest::addColumn<int>("generations");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("nameLength");
    // 20- and 60-character names for each generation count.
    for (const int generations : {3, 4, 5})
        for (const int length : {20, 60})
            QTest::addRow("%d generations, A4, %d-character names", generations, length)
                << generations << int(QPageSize::A4) << length;
    // Letter with 60-character names, and A4 with 80-character names as the hardest case.
    QTest::newRow("5 generations, Letter, 60-character names") << 5 << int(QPageSize::Letter) << 60;
    QTest::newRow("5 generations, A4, 80-character names") << 5 << int(QPageSize::A4) << 80;
}

void TstCertificateLayout::factsByGeneration()
{
    QFETCH(int, generations);
    QFETCH(int, page);
    QFETCH(int, nameLength);
    MemoryPedigree record;
    record.setGenerations(generations);
    record.setSlot(Slots::Header, QStringLiteral("Pedigree of Rex"));
    CertificateInputs inputs;
    int n = 0;
    for (const QString &slot : Slots::recordOrder()) {
        if (slot == Slots::Header)
            continue;
        ++n;
        // For example, n = 7 gives "Dog 7 of Brambleside Hollow ", which is cut to exactly "Dog 7
        // of Brambleside" for 20, or padded with 'x' to 60 or 80.
        record.setSlot(slot, QStringLiteral("Dog %1 of Brambleside Hollow ").arg(n).leftJustified(nameLength, QLatin1Char('x'), true));
        // A zero-padded registration, such as AV07448418, and three facts as a breeder types them.
        inputs.details.bySlot.insert(slot, {QStringLiteral("AV%1448418").arg(n, 2, 10, QLatin1Char('0')),
                                            QStringLiteral("24.03.2019"), QStringLiteral("brindle and white"),
                                            QStringLiteral("HD A/A, ED 0/0, eyes clear 2023")});
    }
    // The dam's dam is the sire's grandsire too; her facts are given once.
    const QString twice = QStringLiteral("Ch. Foxhollow Brigadier");
    record.setSlot(QStringLiteral("SireGP1"), twice);
    record.setSlot(QStringLiteral("DamGGP2"), twice);
    // The dog standing twice has facts given only under SireGP1.
    inputs.details.bySlot.remove(QStringLiteral("DamGGP2"));
    // certificateInputs replaces every field of inputs, so the details are saved first and put
    // back afterwards.
    const PedigreeDetails details = inputs.details;
    inputs = certificateInputs(record, QString());
    inputs.details = details;
    // The own dog's block and the signature take their room too.
    inputs.details.own.breed = QStringLiteral("Dogue de Bordeaux");
    const CertificateLayout layout = certificateLayout(inputs, printableOf(QPageSize::PageSizeId(page)));

    for (const CertificateBox &box : layout.boxes) {
        const QString where = box.slot;
        const BoxText placed = placeBoxText(inputs, layout, box);
        QVERIFY2(placed.name.fits && !placed.name.cut, qPrintable(where));
        QString shown;
        for (const auto &fact : placed.facts)
            shown += fact.first + QLatin1Char(' ');
        // layout.facts is keyed by slot. It must hold facts for every box, DamGGP2 included,
        // though none were given for that slot.
        const DogFacts facts = layout.facts.value(box.slot);
        QVERIFY2(!facts.isEmpty(), qPrintable(where));
        const bool registration = shown.contains(QStringLiteral("Reg. ") + facts.registration);
        const bool born = shown.contains(QStringLiteral("b. ") + facts.born);
        // Generations 1 and 2 must show all four facts with nothing left out. Generation 3 must
        // show at least the registration and birth date.
        if (box.generation <= 2) {
            QVERIFY2(!placed.factsLeftOut && registration && born && shown.contains(facts.colour)
                         && shown.contains(facts.health),
                     qPrintable(where + QStringLiteral(": ") + shown));
        } else if (box.generation == 3) {
            QVERIFY2(registration && born, qPrintable(where + QStringLiteral(": ") + shown));
        } else if (nameLength <= 20) {
            QVERIFY2(registration, qPrintable(where + QStringLiteral(": ") + shown));
        }
    }
    // Both boxes of the dog standing twice show her facts.
    for (const QString &slot : {QStringLiteral("SireGP1"), QStringLiteral("DamGGP2")}) {
        const BoxText placed = placeBoxText(inputs, layout, *layout.box(slot));
        // Both boxes are checked against SireGP1's registration, and their first fact line must
        // begin with it.
        const QString registration = QStringLiteral("Reg. ") + details.bySlot.value(QStringLiteral("SireGP1")).registration;
        QVERIFY2(!placed.facts.isEmpty() && placed.facts.first().first.startsWith(registration), qPrintable(slot));
    }
}
