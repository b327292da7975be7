// The certificate's page layout, the fitting of names into boxes and the
// reading of the markup, without drawing anything.
#include "print/CertificateDrawing.h"
#include "print/CertificateLayout.h"
#include "print/CertificateText.h"

#include <QImage>
#include <QPageSize>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr qreal kMm = 72.0 / 25.4;

// A name of exactly 60 characters, different for every slot.
QString longName(int n)
{
    QString name = QStringLiteral("Ch. Brindlewick Highland Thunderstorm of Ravenscourt No %1").arg(n, 2, 10,
                                                                                                   QLatin1Char('0'));
    name = name.leftJustified(60, QLatin1Char('x'), true);
    return name;
}

MemoryPedigree fullPedigree(int generations)
{
    MemoryPedigree record;
    record.setGenerations(generations);
    int n = 0;
    for (const QString &slot : Slots::recordOrder())
        record.setSlot(slot, slot == Slots::Header ? QStringLiteral("Pedigree of <CHAMP>Rex</CHAMP>")
                                                   : longName(++n));
    return record;
}

QSizeF printableOf(QPageSize::PageSizeId id)
{
    QPageLayout page(QPageSize(id), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    return page.paintRect(QPageLayout::Point).size();
}

}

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
    void styledText_data();
    void styledText();
    void imageSource_data();
    void imageSource();
    void pictureFromHeader();
};

void TstCertificateLayout::pageSetup_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QSizeF>("pageMm");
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
    QVERIFY2(qAbs(full.width() - pageMm.width()) < 0.5 && qAbs(full.height() - pageMm.height()) < 0.5,
             qPrintable(QStringLiteral("%1 x %2 mm").arg(full.width()).arg(full.height())));
    QCOMPARE(page.margins(QPageLayout::Millimeter), QMarginsF(10, 10, 10, 10));
}

void TstCertificateLayout::layout_data()
{
    QTest::addColumn<int>("generations");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("picture");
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
    CertificateInputs inputs = certificateInputs(fullPedigree(generations), QString());
    if (picture)
        inputs.picture = QImage(2000, 1000, QImage::Format_RGB32);  // larger than the header allows
    const QSizeF printable = printableOf(QPageSize::PageSizeId(page));
    const CertificateLayout layout = certificateLayout(inputs, printable);
    const QRectF area(QPointF(0, 0), printable);

    QCOMPARE(layout.generations, generations);
    QCOMPARE(layout.boxes.size(), 2 * ((1 << generations) - 1));
    QCOMPARE(layout.headings.size(), generations);
    for (const QRectF &part : {layout.header, layout.title, layout.footer, layout.sireLabel, layout.damLabel})
        QVERIFY(area.contains(part));
    if (picture) {
        QVERIFY(layout.picture.height() <= 30 * kMm + 1e-6);
        QCOMPARE(qRound(layout.picture.width() / layout.picture.height() * 100), 200);
        QVERIFY(layout.header.contains(layout.picture));
        QVERIFY(!layout.picture.intersects(layout.title));
    }
    QVERIFY(layout.sireLabel.bottom() <= layout.damLabel.top());

    for (const CertificateBox &box : layout.boxes) {
        const QString where = box.slot;
        QVERIFY2(area.contains(box.rect), qPrintable(where));
        QVERIFY2(box.rect.top() > layout.headings.first().bottom(), qPrintable(where));
        QVERIFY2(box.rect.bottom() < layout.footer.top(), qPrintable(where));
        const QRectF &half = box.sire ? layout.sireLabel : layout.damLabel;
        QVERIFY2(box.rect.top() >= half.top() - 1e-6 && box.rect.bottom() <= half.bottom() + 1e-6, qPrintable(where));
        const QRectF &heading = layout.headings[box.generation - 1];
        QCOMPARE(box.rect.left(), heading.left());
        QCOMPARE(box.rect.width(), heading.width());
        QVERIFY(box.rect.height() > 0);
        for (const CertificateBox &other : layout.boxes)
            if (&other != &box)
                QVERIFY2(!box.rect.intersects(other.rect), qPrintable(where + QLatin1Char('/') + other.slot));

        // Centred on its parents, which stand in the next column.
        if (box.generation < generations) {
            const QString side = box.sire ? QStringLiteral("Sire") : QStringLiteral("Dam");
            const CertificateBox *first = layout.box(Slots::name(side, box.generation + 1, 2 * box.index - 1));
            const CertificateBox *second = layout.box(Slots::name(side, box.generation + 1, 2 * box.index));
            QVERIFY(first && second);
            QVERIFY(first->rect.left() > box.rect.right());
            QVERIFY(first->rect.bottom() < second->rect.top());
            QVERIFY2(qAbs(box.rect.center().y() - (first->rect.center().y() + second->rect.center().y()) / 2) < 1e-6,
                     qPrintable(where));
            // A line leaves the dog and one reaches each parent.
            auto touches = [&layout](QPointF point) {
                for (const QLineF &line : layout.lines)
                    if (QLineF(line.p1(), point).length() < 1e-6 || QLineF(line.p2(), point).length() < 1e-6)
                        return true;
                return false;
            };
            QVERIFY(touches(QPointF(box.rect.right(), box.rect.center().y())));
            QVERIFY(touches(QPointF(first->rect.left(), first->rect.center().y())));
            QVERIFY(touches(QPointF(second->rect.left(), second->rect.center().y())));
        }

        // The name fits whole, at a size still legible in print.
        const QString name = CertificateText::plain(inputs.texts.value(box.slot));
        QCOMPARE(name.size(), 60);
        const FittedText fitted =
            fitText(name, certificateNameFont(box.generation, generations), certificateTextRoom(box.rect.size()));
        QVERIFY2(fitted.fits, qPrintable(where));
        QVERIFY2(fitted.pointSize >= 4.5, qPrintable(where + QStringLiteral(": %1 pt").arg(fitted.pointSize)));
    }
    for (const QLineF &line : layout.lines)
        QVERIFY(area.contains(line.p1()) && area.contains(line.p2()));
}

void TstCertificateLayout::fitting_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSizeF>("box");
    QTest::addColumn<QString>("expect");  // "start", "smaller", "wrapped", "wrapped smaller"
    QTest::newRow("short name") << QStringLiteral("Rex") << QSizeF(150, 14) << QStringLiteral("start");
    QTest::newRow("a little too long") << QStringLiteral("Brindlewick Highland Thunderstorm Rex")
                                       << QSizeF(140, 14) << QStringLiteral("smaller");
    QTest::newRow("long, tall box") << longName(1) << QSizeF(120, 40) << QStringLiteral("wrapped");
    QTest::newRow("long, low box") << longName(2) << QSizeF(90, 12) << QStringLiteral("wrapped smaller");
    QTest::newRow("one word wider than the box")
        << QStringLiteral("Supercalifragilisticexpialidociousthunderstormofravenscourt") << QSizeF(60, 40)
        << QStringLiteral("wrapped");
}

void TstCertificateLayout::fitting()
{
    QFETCH(QString, text);
    QFETCH(QSizeF, box);
    QFETCH(QString, expect);
    const QFont font = certificateNameFont(3, 5);
    const FittedText fitted = fitText(text, font, box);
    QVERIFY(fitted.fits);
    QVERIFY(fitted.lines.size() * fitted.lineHeight <= box.height());
    if (expect == QLatin1String("start")) {
        QCOMPARE(fitted.pointSize, font.pointSizeF());
        QCOMPARE(fitted.lines.size(), 1);
    } else if (expect == QLatin1String("smaller")) {
        QVERIFY(fitted.pointSize < font.pointSizeF() && fitted.pointSize >= 6);
        QCOMPARE(fitted.lines.size(), 1);
    } else if (expect == QLatin1String("wrapped")) {
        QCOMPARE(fitted.pointSize, 6.0);
        QVERIFY(fitted.lines.size() > 1);
    } else {
        QVERIFY(fitted.pointSize < 6);
        QVERIFY(fitted.lines.size() > 1);
    }
    // Nothing is cut: the lines, joined where they were broken, give the text.
    QString joined;
    qsizetype next = 0;
    for (const auto &[start, length] : fitted.lines) {
        QVERIFY(start == next || (start == next + 1 && text.at(next) == QLatin1Char(' ')));
        joined += text.mid(next, start + length - next);
        next = start + length;
    }
    QCOMPARE(joined, text);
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
    QTest::newRow("markers in any case, blanks joined")
        << QStringLiteral("  <champ>Duke  Max</Champ>  ") << QStringLiteral("Duke Max") << QStringLiteral("rrrrrrrr");
    QTest::newRow("header picture and line break")
        << QStringLiteral("<IMG SRC=\"k.jpg\" WIDTH=\"2\" HEIGHT=\"1\"><BR>Pedigree<br>of Rex")
        << QStringLiteral("Pedigree of Rex") << QStringLiteral("               ");
    QTest::newRow("a lone angle bracket stays") << QStringLiteral("Rex < Max") << QStringLiteral("Rex < Max")
                                                << QStringLiteral("         ");
}

void TstCertificateLayout::styledText()
{
    QFETCH(QString, slot);
    QFETCH(QString, text);
    QFETCH(QString, red);
    const CertificateText::Styled styled = CertificateText::styled(slot);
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
    QTest::newRow("program's tag") << QStringLiteral("<IMG SRC=\"kennel.jpg\" WIDTH=\"240\" HEIGHT=\"80\">Rex")
                                   << QStringLiteral("kennel.jpg");
    QTest::newRow("escapes decoded once")
        << QStringLiteral("<img src=\"a&quot;b%23c%3Fd%25e%2523.jpg\" WIDTH=\"1\" HEIGHT=\"1\">")
        << QStringLiteral("a\"b#c?d%e%23.jpg");
}

void TstCertificateLayout::imageSource()
{
    QFETCH(QString, header);
    QFETCH(QString, source);
    QCOMPARE(CertificateText::imageSource(header), source);
}

// The picture is found from the pedigree's folder under its decoded name.
void TstCertificateLayout::pictureFromHeader()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QImage picture(300, 100, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QVERIFY(picture.save(dir.filePath(QStringLiteral("Rex \"#1\" 100%.png"))));
    MemoryPedigree record;
    record.setSlot(Slots::Header, QStringLiteral("<IMG SRC=\"Rex &quot;%231&quot; 100%25.png\" WIDTH=\"300\" "
                                                 "HEIGHT=\"100\">Pedigree of Rex"));
    const CertificateInputs inputs = certificateInputs(record, dir.path());
    QCOMPARE(inputs.picture.size(), QSize(300, 100));
    QCOMPARE(certificateTitle(inputs), QStringLiteral("Pedigree of Rex"));

    record.setSlot(Slots::Header, QStringLiteral("<IMG SRC=\"missing.png\" WIDTH=\"3\" HEIGHT=\"1\">Rex"));
    const CertificateInputs missing = certificateInputs(record, dir.path());
    QVERIFY(missing.picture.isNull());
    QVERIFY(certificateLayout(missing, printableOf(QPageSize::A4)).picture.isEmpty());
}

QTEST_MAIN(TstCertificateLayout)
#include "tst_certificatelayout.moc"
