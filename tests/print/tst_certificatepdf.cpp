// The written certificate, read back with the poppler tools: the page, the
// names in its text, the champions' colour, the failures, and the print path
// through the printer seam.
#include "PdfTools.h"
#include "TestFiles.h"
#include "platform/Clock.h"
#include "platform/PathParts.h"
#include "platform/SafeWrite.h"
#include "print/CertificateDrawing.h"
#include "print/CertificatePdf.h"
#include "print/CertificatePrint.h"
#include "core/DogDetails.h"
#include "core/Markup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <optional>

class TstCertificatePdf : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs each private slot as a test function; a slot named X_data fills the table of rows
    // for X, which then runs once per row, and init and cleanup run around every one of those
    // runs.
    void init();
    void cleanup();
    void page_data();
    void page();
    void names_data();
    void names();
    void lettersOfEveryScript();
    void championIsRed();
    void headerPicture();
    void largePictureAt300Dpi();
    void ownFile();
    void failedWrite_data();
    void failedWrite();
    void printerSeam_data();
    void printerSeam();
    void details();
    void allFactsOnOnePage();
    void certificateText_data();
    void certificateText();
    void textStaysInItsBox_data();
    void textStaysInItsBox();

private:
    // Shared by every test function for the life of the test object, so fixed names such as
    // names.pdf or text.pdf are overwritten by each data row instead of piling up; tests that need
    // their own folder make a local QTemporaryDir instead.
    QTemporaryDir m_dir;
};

// Pins the two globals the certificate reads, the default locale and the clock, so paper size and
// the date in the foot are the same on every machine; tests that need another locale set it again
// after this runs.
void TstCertificatePdf::init()
{
    // en_GB is the locale whose rows expect A4 paper, so tests that do not choose a locale all
    // measure an A4 page.
    QLocale::setDefault(QLocale(QStringLiteral("en_GB")));
    // A fixed clock lets names() build the expected foot date from the same date with QLocale
    // instead of from the real time.
    Clock::setFixed(QDateTime(QDate(2026, 12, 13), QTime(14, 30)));
}

// Undoes every global that init or a test changed, so a failing row cannot leak a locale, a frozen
// clock or a redirected printer into the next test; PrintDialog::reset pairs with the
// setNextPrinterOutput call in printerSeam.
void TstCertificatePdf::cleanup()
{
    QLocale::setDefault(QLocale::system());
    Clock::setFixed(QDateTime());
    PrintDialog::reset();
}

// Each row pairs a locale with the exact size line that pageSize must read back: 842 x 595 points
// is A4 turned landscape, and 792 x 612 is 11 x 8.5 inches at 72 points per inch, letter turned
// landscape.
void TstCertificatePdf::page_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("size");
    QTest::newRow("en_GB") << QStringLiteral("en_GB") << QStringLiteral("842 x 595 A4");
    QTest::newRow("en_US") << QStringLiteral("en_US") << QStringLiteral("792 x 612 letter");
}

// One landscape page of the locale's paper, titled with the header text.
void TstCertificatePdf::page()
{
    // Every check below reads the written PDF through the poppler command-line tools, so the test
    // needs them before doing anything.
    REQUIRE_POPPLER();
    QFETCH(QString, locale);
    QFETCH(QString, size);
    // Set after init, so this row's locale decides the paper, and cleanup restores the system
    // locale afterwards.
    QLocale::setDefault(QLocale(locale));
    const QString pdf = m_dir.filePath(locale + QStringLiteral(".pdf"));
    // The empty folder argument leaves certificateInputs nothing to resolve a header picture
    // against.
    const FileResult result = writeCertificatePdf(certificateInputs(samplePedigree(5), QString()), pdf);
    QVERIFY2(result.ok(), qPrintable(result.message()));
    QCOMPARE(info(pdf, QStringLiteral("Pages")), QStringLiteral("1"));
    QCOMPARE(pageSize(pdf), size);
    // The PDF title must equal the header text of the sample pedigree, and the creator the
    // program's name.
    QCOMPARE(info(pdf, QStringLiteral("Title")), QStringLiteral("Pedigree of Ch. Rex of Oak Hill"));
    QCOMPARE(info(pdf, QStringLiteral("Creator")), QStringLiteral("Brindlewick"));
    // Fonts are embedded.
    const QString fonts = run(QStringLiteral("pdffonts"), {pdf});
    // pdffonts prints two heading lines, the column names and a rule, before one row per font, so
    // mid(2) keeps only font rows; a row holding " yes " is taken as an embedded font, and an
    // empty list would make the loop check nothing, hence the isEmpty check first.
    const QStringList rows = fonts.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    QVERIFY(!rows.isEmpty());
    for (const QString &row : rows)
        QVERIFY2(row.contains(QStringLiteral(" yes ")), qPrintable(row));
}

// Three depths, so each one checks both that its own generations are printed and that deeper slots
// of the same record are left off the page.
void TstCertificatePdf::names_data()
{
    QTest::addColumn<int>("generations");
    QTest::newRow("3 generations") << 3;
    QTest::newRow("4 generations") << 4;
    QTest::newRow("5 generations") << 5;
}

// The text of the page holds every name of the generations in use, whole
// (in the fifth generation's low boxes a long name may end in "…" instead),
// and none of the generations left out; the foot holds the date and the
// program's name and the caller's line.
void TstCertificatePdf::names()
{
    REQUIRE_POPPLER();
    QFETCH(int, generations);
    const MemoryPedigree record = samplePedigree(generations);
    const QString pdf = m_dir.filePath(QStringLiteral("names.pdf"));
    // The third argument is the caller's line for the foot; its trailing percent sign must come
    // back unchanged in the text.
    const CertificateInputs inputs = certificateInputs(record, QString(), QStringLiteral("Extra line 42%"));
    const FileResult result = writeCertificatePdf(inputs, pdf);
    QVERIFY2(result.ok(), qPrintable(result.message()));
    // The layout is rebuilt from the same inputs and the same paint rectangle in points, so
    // fitName below sees the boxes the writer drew and can predict which names were cut.
    const CertificateLayout layout =
        certificateLayout(inputs, certificatePageLayout().paintRect(QPageLayout::Point).size());
    const QString text = pdfText(pdf);
    // pdftotext breaks lines and spaces wherever the drawing placed them, so names are compared
    // with all blanks removed; a name wrapped over two lines then still matches.
    const QString joined = withoutBlanks(text);
    for (const QString &side : {QStringLiteral("Sire"), QStringLiteral("Dam")}) {
        // The loops cover every generation up to Slots::kGenerations, not just the ones in use, so
        // slots beyond `generations` are looked for too and must be absent.
        for (int g = 1; g <= Slots::kGenerations; ++g) {
            for (int i = 1; i <= Slots::slotsInGeneration(g); ++i) {
                const QString slot = Slots::name(side, g, i);
                // Not followed by a digit, so "Kennels 4" is not found in "Kennels 44".
                QString name = withoutBlanks(Markup::shownText(record.slot(slot)));
                if (g <= generations) {
                    // Only a name in use has a box in the layout, which is why fitName is called
                    // inside this branch; a cut is allowed in the fifth generation alone.
                    const FittedText fitted = fitName(inputs, layout, *layout.box(slot));
                    QVERIFY2(!fitted.cut || g == 5, qPrintable(slot));
                    if (fitted.cut) {
                        const QString plain = Markup::shownText(record.slot(slot));
                        // The last fitted line's first and second add up to where the shown text
                        // stops in the plain name, so a last line starting at 30 with 18
                        // characters keeps the first 48 characters, and the ellipsis is added
                        // after them as the page shows it.
                        name = withoutBlanks(plain.left(fitted.lines.last().first + fitted.lines.last().second))
                               + QChar(0x2026);
                        // A cut name keeps more than 40 characters, so the shortened form is still
                        // long enough not to be found by chance elsewhere on the page.
                        QVERIFY2(name.size() > 40, qPrintable(name));
                    }
                }
                // Names hold dots such as "Ch.", so they are escaped before becoming a pattern.
                const bool found =
                    joined.contains(QRegularExpression(QRegularExpression::escape(name) + QStringLiteral("(?!\\d)")));
                // Found exactly when the slot's generation is in use: present for used slots,
                // absent for the others.
                QVERIFY2(found == (g <= generations), qPrintable(slot + QStringLiteral(": ") + name));
            }
        }
    }
    // The champion markup must be turned into styling and never appear as literal text.
    QVERIFY(!text.contains(QStringLiteral("CHAMP")));
    QVERIFY(text.contains(QStringLiteral("Pedigree of Ch. Rex of Oak Hill")));
    // The foot's date is the fixed clock's date in the locale's long format.
    QVERIFY(text.contains(QLocale().toString(QDate(2026, 12, 13), QLocale::LongFormat)));
    QVERIFY(text.contains(QStringLiteral("Brindlewick")));
    QVERIFY(text.contains(QStringLiteral("Extra line 42%")));
    // The column heading for the fourth generation appears only when four or more generations are
    // printed.
    QVERIFY(text.contains(QStringLiteral("G-G-GParents")) == (generations >= 4));
}

// Names in Latin letters beyond the code page, Greek and Cyrillic are drawn
// with fonts that hold them: the text reads back letter for letter and every
// font is embedded.
void TstCertificatePdf::lettersOfEveryScript()
{
    REQUIRE_POPPLER();
    MemoryPedigree record;
    // With three generations the great-grandparent box DamGGP4 is in use, so all five names below
    // are drawn.
    record.setGenerations(3);
    record.setSlot(Slots::Header, QStringLiteral("Kennel \u010cern\u00e1"));
    const QStringList names = {
        QStringLiteral("\u0141ucja \u015anie\u017cka"),            // Polish
        QStringLiteral("Sz\u0151ke Stra\u00dfe"),                    // Hungarian, German
        QStringLiteral("<CHAMP>\u0391\u03c1\u03b3\u03ce</CHAMP>"),  // Greek, champion
        QStringLiteral("\u0411\u0443\u0440\u0430\u043d"),          // Cyrillic
        QStringLiteral("\u0412\u044c\u044e\u0433\u0430"),
    };
    const QStringList boxes = {QStringLiteral("SireP1"), QStringLiteral("SireGP1"), QStringLiteral("DamP1"),
                               QStringLiteral("DamGP1"), QStringLiteral("DamGGP4")};
    // Names and boxes pair by index, five of each.
    for (qsizetype i = 0; i < names.size(); ++i)
        record.setSlot(boxes.at(i), names.at(i));
    const QString pdf = m_dir.filePath(QStringLiteral("letters.pdf"));
    const FileResult result = writeCertificatePdf(certificateInputs(record, QString()), pdf);
    QVERIFY2(result.ok(), qPrintable(result.message()));

    const QString joined = withoutBlanks(pdfText(pdf));
    // The header's Czech letters must come back too, not only the names in the tree.
    QVERIFY2(joined.contains(QStringLiteral("Kennel\u010cern\u00e1")), qPrintable(joined));
    for (const QString &name : names)
        QVERIFY2(joined.contains(withoutBlanks(Markup::shownText(name))), qPrintable(name + QStringLiteral(" in ") + joined));
    // The document title keeps the non-Latin characters of the header.
    QCOMPARE(info(pdf, QStringLiteral("Title")), QStringLiteral("Kennel \u010cern\u00e1"));
    // Same embedded-font check as in page(): the fonts used for the extra scripts must be embedded
    // as well.
    const QStringList rows = run(QStringLiteral("pdffonts"), {pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    QVERIFY(!rows.isEmpty());
    for (const QString &row : rows)
        QVERIFY2(row.contains(QStringLiteral(" yes ")), qPrintable(row));
}

// The champion's box shows red ink; a plain name's box none.
void TstCertificatePdf::championIsRed()
{
    REQUIRE_POPPLER();
    MemoryPedigree record;
    record.setGenerations(3);
    record.setSlot(QStringLiteral("SireP1"), QStringLiteral("<CHAMP>Ch. Brindlewick Rex</CHAMP>"));
    record.setSlot(QStringLiteral("DamP1"), QStringLiteral("Brindlewick Bella"));
    const CertificateInputs inputs = certificateInputs(record, QString());
    const QString pdf = m_dir.filePath(QStringLiteral("red.pdf"));
    QVERIFY(writeCertificatePdf(inputs, pdf).ok());
    // At 72 dpi one pixel is one point, so layout rectangles map straight onto the rendered image;
    // the scaling in redPixels keeps that right if the resolution is changed.
    const int dpi = 72;
    // With -singlefile pdftoppm names the image after the given root with no page number, which is
    // why red.png is read next.
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                     QStringLiteral("-singlefile"), pdf, m_dir.filePath(QStringLiteral("red"))});
    const QImage page(m_dir.filePath(QStringLiteral("red.png")));
    QVERIFY(!page.isNull());

    const QPageLayout pageLayout = certificatePageLayout();
    const CertificateLayout layout = certificateLayout(inputs, pageLayout.paintRect(QPageLayout::Point).size());
    // Box rectangles are measured from the paint rectangle, so they are shifted by its top-left
    // corner, the margin, to land on page coordinates.
    const QPointF origin = pageLayout.paintRect(QPageLayout::Point).topLeft();
    auto redPixels = [&](const QString &slot) {
        const QRectF box = layout.box(slot)->rect.translated(origin);
        // toAlignedRect rounds outward to whole pixels: a box at 100.4, 50.6 sized 80.2 x 20
        // covers x 100 to 180 and y 50 to 70, 81 x 21 pixels.
        const QRect pixels = QRectF(box.topLeft() * dpi / 72.0, box.size() * dpi / 72.0).toAlignedRect();
        int red = 0;
        for (int y = pixels.top(); y <= pixels.bottom(); ++y)
            for (int x = pixels.left(); x <= pixels.right(); ++x) {
                const QColor c = page.pixelColor(x, y);
                // A pixel counts as red only when red is strong and green and blue are both low;
                // the bool adds as 0 or 1.
                red += c.red() > 150 && c.green() < 90 && c.blue() < 90;
            }
        return red;
    };
    // More than 20 red pixels leaves room for anti-aliased glyph edges; the message recomputes the
    // count so a failure shows it.
    QVERIFY2(redPixels(QStringLiteral("SireP1")) > 20, qPrintable(QString::number(redPixels(QStringLiteral("SireP1")))));
    // Not a single red pixel is allowed in the plain name's box, border included.
    QCOMPARE(redPixels(QStringLiteral("DamP1")), 0);
}

// The header's picture, named relative to the pedigree's folder, is drawn in
// its place on the page.
void TstCertificatePdf::headerPicture()
{
    REQUIRE_POPPLER();
    // A folder of its own, so the picture's relative name is resolved against a folder holding
    // only this picture.
    const QTemporaryDir dir;
    QImage picture(240, 80, QImage::Format_RGB32);
    picture.fill(QColor(0, 160, 0));
    // The file name holds a space and a '#'; the header below writes the '#' percent-escaped as
    // %23, so the source must be unescaped before it finds this file.
    QVERIFY(picture.save(dir.filePath(QStringLiteral("kennel #1.png"))));
    MemoryPedigree record;
    record.setSlot(Slots::Header,
                   QStringLiteral("<IMG SRC=\"kennel %231.png\" WIDTH=\"240\" HEIGHT=\"80\"><BR>Pedigree of Rex"));
    // The folder passed here is what the relative SRC is resolved against.
    const CertificateInputs inputs = certificateInputs(record, dir.path());
    const QString pdf = dir.filePath(QStringLiteral("picture.pdf"));
    QVERIFY(writeCertificatePdf(inputs, pdf).ok());
    const int dpi = 72;
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                     QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("picture"))});
    const QImage page(dir.filePath(QStringLiteral("picture.png")));
    QVERIFY(!page.isNull());

    const QPageLayout pageLayout = certificatePageLayout();
    const CertificateLayout layout = certificateLayout(inputs, pageLayout.paintRect(QPageLayout::Point).size());
    // A non-empty picture rectangle shows the picture was found and given room in the layout.
    QVERIFY(!layout.picture.isEmpty());
    // Shrunk by two points on every side to skip the anti-aliased rim; no scaling is needed
    // because the page was rendered at 72 dpi.
    const QRect pixels = layout.picture.translated(pageLayout.paintRect(QPageLayout::Point).topLeft())
                             .adjusted(2, 2, -2, -2)
                             .toRect();
    int green = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            const QColor c = page.pixelColor(x, y);
            green += c.green() > 130 && c.red() < 40 && c.blue() < 40;
        }
    // At least nine in ten of the inner pixels must be the picture's green.
    QVERIFY2(green > pixels.width() * pixels.height() * 9 / 10, qPrintable(QString::number(green)));
}

// A 3000 x 2000 photo printed 30 mm high is embedded at no more than 300 dpi
// for that size: the PDF stays far smaller than the photo.
void TstCertificatePdf::largePictureAt300Dpi()
{
    REQUIRE_POPPLER();
    // The image count and sizes come from pdfimages, so the test is skipped where that tool is
    // missing.
    if (QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty())
        QSKIP("needs pdfimages (Debian package poppler-utils)");
    const QTemporaryDir dir;
    QImage photo(3000, 2000, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)  // noise: nothing to compress away
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(photo.scanLine(y)), photo.width());
    const QString photoFile = dir.filePath(QStringLiteral("photo.bmp"));
    // BMP stores the pixels uncompressed, so its size is the baseline the final check divides by
    // eight.
    QVERIFY(photo.save(photoFile));
    MemoryPedigree record;
    record.setSlot(Slots::Header, QStringLiteral("<IMG SRC=\"photo.bmp\" WIDTH=\"3000\" HEIGHT=\"2000\">Rex"));
    const CertificateInputs inputs = certificateInputs(record, dir.path());
    // The picture is loaded at full resolution; any reduction must happen when the PDF is written.
    QCOMPARE(inputs.picture.size(), photo.size());
    const QString pdf = dir.filePath(QStringLiteral("photo.pdf"));
    QVERIFY(writeCertificatePdf(inputs, pdf).ok());

    const CertificateLayout layout =
        certificateLayout(inputs, certificatePageLayout().paintRect(QPageLayout::Point).size());
    // Points divided by 72 give inches, times 300 gives pixels at 300 dpi, plus one for rounding:
    // a picture 85 x 56.7 points wide gives 354.17 x 236.25, rounded to 354 x 236, so at most 355
    // x 237.
    const QSize most = (layout.picture.size() / 72 * 300).toSize() + QSize(1, 1);
    // "page num type width height ..." after two heading lines.
    const QStringList rows = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                                 .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                 .mid(2);
    // Exactly one image is embedded: the header picture.
    QCOMPARE(rows.size(), 1);
    // simplified collapses the runs of spaces that align the columns, so after splitting, index 3
    // is the width and index 4 the height.
    const QStringList columns = rows.first().simplified().split(QLatin1Char(' '));
    const QSize embedded(columns.value(3).toInt(), columns.value(4).toInt());
    // The embedded size must not exceed the 300 dpi limit, yet its width must reach nine tenths of
    // it, so the photo is not shrunk far below that resolution either.
    QVERIFY2(embedded.width() <= most.width() && embedded.height() <= most.height()
                 && embedded.width() >= most.width() * 9 / 10,
             qPrintable(rows.first()));
    // Noise does not compress, so a PDF under an eighth of the BMP's size can only come from
    // downscaling.
    QVERIFY2(QFileInfo(pdf).size() < QFileInfo(photoFile).size() / 8,
             qPrintable(QStringLiteral("%1 bytes").arg(QFileInfo(pdf).size())));
}

// The pedigree's own file is recognised however its path is written.
void TstCertificatePdf::ownFile()
{
    const QTemporaryDir dir;
    const QString own = dir.filePath(QStringLiteral("Rex.ped"));
    writeAll(own, "[Other]\r\n");
    // A symbolic link named like a certificate but pointing at the pedigree must count as the
    // pedigree itself.
    QVERIFY(QFile::link(own, dir.filePath(QStringLiteral("link.pdf"))));
    QVERIFY(PathParts::sameFile(own, own));
    // The path runs through a "sub" folder that was never created, with "." and ".." segments, and
    // must still match.
    QVERIFY(PathParts::sameFile(dir.path() + QStringLiteral("/./sub/../Rex.ped"), own));
    QVERIFY(PathParts::sameFile(dir.filePath(QStringLiteral("link.pdf")), own));
    // A file that does not exist is not the pedigree, and an empty path matches nothing.
    QVERIFY(!PathParts::sameFile(dir.filePath(QStringLiteral("Rex.pdf")), own));
    QVERIFY(!PathParts::sameFile(dir.filePath(QStringLiteral("Rex.pdf")), QString()));
}

// Three ways a write can fail; makeUnwritable prepares the target according to the row's word.
void TstCertificatePdf::failedWrite_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("missing folder") << QStringLiteral("nofolder");
    QTest::newRow("read-only file") << QStringLiteral("readonly");
    QTest::newRow("folder in the way") << QStringLiteral("directory");
}

// Nothing is written and the old file stays; the reason comes back.
void TstCertificatePdf::failedWrite()
{
    QFETCH(QString, how);
    const QTemporaryDir dir;
    const QByteArray old("old certificate");
    QString target = dir.filePath(QStringLiteral("old.pdf"));
    // For the read-only row the target keeps `old`, which the check below compares against
    // afterwards.
    makeUnwritable(target, how, old);
    const FileResult result = writeCertificatePdf(certificateInputs(samplePedigree(5), QString()), target);
    QVERIFY(!result.ok());
    QVERIFY(!result.message().isEmpty());
    // Only the read-only case has an old file to keep intact; in the other two no regular file may
    // appear at the target path.
    if (how == QLatin1String("readonly"))
        QCOMPARE(readAll(target), old);
    else
        QVERIFY(!QFileInfo(target).isFile());
    // No temporary file is left behind.
    QStringList left = QDir(dir.path()).entryList(QDir::Files);
    // The target's own name is removed, so any file still listed is a leftover; QDir::Files leaves
    // out folders, including the one placed in the way.
    left.removeAll(QStringLiteral("old.pdf"));
    QCOMPARE(left, QStringList());
}

void TstCertificatePdf::printerSeam_data()
{
    // Both rows must produce the same one-page certificate; only the entry point differs.
    QTest::addColumn<bool>("preview");
    QTest::newRow("Print") << false;
    QTest::newRow("Print Preview") << true;
}

// Print and Print Preview draw the same certificate on the printer handed
// over; here a printer writing a PDF file.
void TstCertificatePdf::printerSeam()
{
    REQUIRE_POPPLER();
    QFETCH(bool, preview);
    const QString pdf = m_dir.filePath(QStringLiteral("printed.pdf"));
    // The next printer's output goes to this PDF file, so printing can be checked without a real
    // printer.
    PrintDialog::setNextPrinterOutput(pdf);
    const CertificateInputs inputs = certificateInputs(samplePedigree(4), QString());
    // No parent widget is needed; each call returns true when the certificate was drawn.
    QVERIFY(preview ? previewCertificate(nullptr, inputs) : printCertificate(nullptr, inputs));
    QCOMPARE(info(pdf, QStringLiteral("Pages")), QStringLiteral("1"));
    // The locale set in init is en_GB, so the printer gets an A4 landscape page like the PDF
    // writer.
    QCOMPARE(pageSize(pdf), QStringLiteral("842 x 595 A4"));
    const QString text = withoutBlanks(pdfText(pdf));
    // DamGGGP8 is the last dam slot of the fourth generation, so the deepest box in use was drawn.
    QVERIFY(text.contains(withoutBlanks(Markup::shownText(samplePedigree(4).slot(QStringLiteral("DamGGGP8"))))));
    // Removing the file proves it was written at that path and lets the other row start without
    // it.
    QVERIFY(QFile::remove(pdf));
}

// QTEST_MAIN expands to main(); the member functions defined below it were already declared in the
// class, so their place in the file does not matter.
QTEST_MAIN(TstCertificatePdf)
#include "tst_certificatepdf.moc"

// The own dog's block, a box's facts on their lines and the signature line
// are in the page's text.
void TstCertificatePdf::details()
{
    REQUIRE_POPPLER();
    MemoryPedigree record;
    record.setGenerations(3);
    record.setSlot(Slots::Header, QStringLiteral("Foxhollow Quartermaster II"));
    record.setSlot(QStringLiteral("SireGGP1"), QStringLiteral("Rex"));
    record.setSlot(QStringLiteral("DamGP2"), QStringLiteral("Max"));
    CertificateInputs inputs = certificateInputs(record, QString());
    inputs.details.own.sex = DogDetails::Sex::Dog;
    // The four facts are registration, birth, colour and the fourth; the empty last two must give
    // no labelled line in the own dog's block.
    inputs.details.own.facts = {QStringLiteral("KC AB01234502"), QStringLiteral("14.03.2024"), QString(), QString()};
    inputs.details.own.owner = QStringLiteral("J. Smith");
    // All four facts: the first three are joined on one line with " · " and short labels, and the
    // fourth is expected on a line of its own.
    inputs.details.bySlot.insert(QStringLiteral("SireGGP1"), {QStringLiteral("AB123"), QStringLiteral("14.03.2024"),
                                                             QStringLiteral("brindle"), QStringLiteral("HD A/A, ED 0/0")});
    // A box with only a birth fact prints just "b." and the value.
    inputs.details.bySlot.insert(QStringLiteral("DamGP2"), {QString(), QStringLiteral("2019"), QString(), QString()});
    const QString pdf = m_dir.filePath(QStringLiteral("details.pdf"));
    const FileResult result = writeCertificatePdf(inputs, pdf);
    QVERIFY2(result.ok(), qPrintable(result.message()));
    QCOMPARE(info(pdf, QStringLiteral("Pages")), QStringLiteral("1"));
    const QString text = pdfText(pdf);
    const QString joined = withoutBlanks(text);
    for (const QString &expected :
         {QStringLiteral("Reg. AB123 \u00B7 b. 14.03.2024 \u00B7 brindle"), QStringLiteral("HD A/A, ED 0/0"),
          QStringLiteral("b. 2019"), QStringLiteral("Name: Foxhollow Quartermaster II"), QStringLiteral("Sex: Dog"),
          QStringLiteral("Born: 14.03.2024"), QStringLiteral("Registration: KC AB01234502"),
          QStringLiteral("Owner: J. Smith"), QStringLiteral("Signed ____________ Date ________")})
        QVERIFY2(joined.contains(withoutBlanks(expected)), qPrintable(expected + QStringLiteral("\n---\n") + text));
    // The block keeps the order of the facts.
    QVERIFY(joined.indexOf(QStringLiteral("Sex:Dog")) < joined.indexOf(QStringLiteral("Born:14.03.2024")));
    // Registration follows birth, so the block keeps the order of the fact fields, not the
    // alphabet.
    QVERIFY(joined.indexOf(QStringLiteral("Born:14.03.2024")) < joined.indexOf(QStringLiteral("Registration:KC")));
    // Labels for empty facts are left out entirely.
    QVERIFY(!text.contains(QStringLiteral("Colour:")) && !text.contains(QStringLiteral("Microchip:")));
}

// 62 ancestors with four 60-character facts each: still one page, every
// name whole, and each fact line a box has room for in the text.
void TstCertificatePdf::allFactsOnOnePage()
{
    REQUIRE_POPPLER();
    MemoryPedigree record;
    record.setGenerations(5);
    record.setSlot(Slots::Header, QStringLiteral("Foxhollow Quartermaster II"));
    // Default inputs serve only to gather details inside the loop; they are replaced below.
    CertificateInputs inputs;
    int n = 0;
    // recordOrder includes the header, which is skipped, leaving the 62 ancestor slots of five
    // generations.
    for (const QString &slot : Slots::recordOrder()) {
        if (slot == Slots::Header)
            continue;
        ++n;
        const auto sixty = [n](const QString &start) {
            // Zero-padded to two digits then filled with 'z' to 60 characters: for n = 7 and "Reg"
            // the fact is "Reg07 " followed by 54 'z'.
            return QStringLiteral("%1%2 ").arg(start).arg(n, 2, 10, QLatin1Char('0')).leftJustified(60, QLatin1Char('z'));
        };
        record.setSlot(slot, QStringLiteral("Dog %1 of Elm Hill").arg(n));
        inputs.details.bySlot.insert(slot, {sixty(QStringLiteral("Reg")), sixty(QStringLiteral("Born")),
                                            sixty(QStringLiteral("Colour")), sixty(QStringLiteral("Health"))});
    }
    // certificateInputs replaces the whole inputs, details included, so the collected details are
    // saved and put back afterwards.
    const PedigreeDetails details = inputs.details;
    inputs = certificateInputs(record, QString());
    inputs.details = details;
    inputs.details.own.breeder = QStringLiteral("Foxhollow Kennels");
    const QString pdf = m_dir.filePath(QStringLiteral("full.pdf"));
    const FileResult result = writeCertificatePdf(inputs, pdf);
    QVERIFY2(result.ok(), qPrintable(result.message()));
    QCOMPARE(info(pdf, QStringLiteral("Pages")), QStringLiteral("1"));
    const QString joined = withoutBlanks(pdfText(pdf));
    const CertificateLayout layout =
        certificateLayout(inputs, certificatePageLayout().paintRect(QPageLayout::Point).size());
    int factLines = 0;
    // Only the fact lines placeBoxText decided fit are required in the text; facts dropped for
    // lack of room are not looked for, but every name is.
    for (const CertificateBox &box : layout.boxes) {
        const BoxText placed = placeBoxText(inputs, layout, box);
        QVERIFY2(joined.contains(withoutBlanks(record.slot(box.slot))), qPrintable(box.slot));
        for (const auto &fact : placed.facts) {
            QVERIFY2(joined.contains(withoutBlanks(fact.first)), qPrintable(box.slot + QStringLiteral(": ") + fact.first));
            ++factLines;
        }
    }
    QVERIFY(joined.contains(QStringLiteral("Breeder:FoxhollowKennels")));
    QVERIFY(joined.contains(QStringLiteral("Signed____________Date________")));
    // Without this, a layout that dropped every fact would pass the loop above.
    QVERIFY2(factLines > 0, "no box has room for a line of facts");
}

namespace {

// A name of exactly `length` characters that starts with its slot's name.
QString slotName(const QString &slot, int length)
{
    // Starting with the slot's name makes every name unique, so a match cannot come from another
    // box.
    QString name = slot + QStringLiteral(" of the Very Long Kennel Name Brambleside Hollow");
    while (name.size() < length)
        name += QStringLiteral(" and Meadowbrook Farm");
    name = name.left(length);
    // A cut that ends on a blank would lose length once blanks are stripped, so the blank becomes
    // 'x': a 60-character cut ending in a space keeps 59 characters plus 'x'.
    while (name.endsWith(QLatin1Char(' ')))  // keep the length, end on a letter
        name = name.chopped(1) + QLatin1Char('x');
    return name;
}

// Facts as a breeder types them, different for every slot.
DogFacts typedFacts(int n)
{
    // n = 3 gives "AV03448418" and day 4 of the birth fact; n % 28 + 1 keeps the day between 1 and
    // 28, and the fourth fact's number differs for every slot.
    return {QStringLiteral("AV%1448418").arg(n, 2, 10, QLatin1Char('0')), QStringLiteral("%1.03.2019").arg(n % 28 + 1),
            QStringLiteral("brindle and white"), QStringLiteral("HD A/A, ED 0/0, eyes clear %1").arg(2000 + n)};
}

// A pedigree of the generations with every name `length` characters long,
// and, when asked, every dog's facts and the own dog's.
CertificateInputs namedInputs(int generations, int length, bool facts)
{
    MemoryPedigree record;
    record.setGenerations(generations);
    record.setSlot(Slots::Header, QStringLiteral("Pedigree of <CHAMP>Ch. Foxhollow Quartermaster II</CHAMP>"));
    PedigreeDetails details;
    int n = 0;
    for (const QString &slot : Slots::recordOrder()) {
        if (slot == Slots::Header)
            continue;
        record.setSlot(slot, slotName(slot, length));
        // n is raised before use, so the first ancestor gets facts number 1.
        details.bySlot.insert(slot, typedFacts(++n));
    }
    details.own.breed = QStringLiteral("Dogue de Bordeaux");
    details.own.sex = DogDetails::Sex::Dog;
    details.own.facts = {QStringLiteral("KC AB01234502"), QStringLiteral("14.03.2024"), QStringLiteral("fawn"),
                         QStringLiteral("HD A/A")};
    // The foot line carries a percent sign, like the caller's line in names().
    CertificateInputs inputs = certificateInputs(record, QString(), QStringLiteral("COI 1.95%"));
    // Only with facts are the ancestors' and the own dog's details attached; otherwise the inputs
    // keep what certificateInputs built.
    if (facts)
        inputs.details = details;
    return inputs;
}

// The facts of a box as it prints them, without blanks: each fact whole.
QStringList factsOf(const DogFacts &facts)
{
    // factParts gives each fact as the box prints it; blanks are stripped so the parts can be
    // searched in the blank-free page text.
    QStringList parts;
    for (const QString &part : DogDetails::factParts(facts))
        parts << withoutBlanks(part);
    return parts;
}

}

void TstCertificatePdf::certificateText_data()
{
    QTest::addColumn<int>("generations");
    QTest::addColumn<int>("length");   // of every name
    QTest::addColumn<QString>("kind");  // "names", "parents' facts", "dog in two boxes", "name cut"
    QTest::addColumn<bool>("picture");  // a header picture takes height from the tree
    QTest::addColumn<QString>("locale");  // en_GB prints on A4, en_US on Letter
    // Six rows: three depths times names of 60 and 80 characters, names only.
    for (const int generations : {3, 4, 5})
        for (const int length : {60, 80})
            QTest::addRow("62 names of %d characters, %d generations", length, generations)
                << generations << length << QStringLiteral("names") << false << QStringLiteral("en_GB");
    QTest::newRow("parents with all facts, 5 generations") << 5 << 60 << QStringLiteral("parents' facts") << false << QStringLiteral("en_GB");
    QTest::newRow("parents with all facts, 3 generations") << 3 << 80 << QStringLiteral("parents' facts") << false << QStringLiteral("en_GB");
    // Six more rows: both papers times three depths, all facts, a header picture and 80-character
    // names.
    for (const QString &locale : {QStringLiteral("en_GB"), QStringLiteral("en_US")})
        for (const int generations : {3, 4, 5})
            QTest::addRow("all facts, a header picture, 80-character names, %d generations, %s", generations,
                          qPrintable(locale))
                << generations << 80 << QStringLiteral("parents' facts") << true << locale;
    QTest::newRow("a dog in two boxes") << 5 << 60 << QStringLiteral("dog in two boxes") << false << QStringLiteral("en_GB");
    QTest::newRow("a name of 200 characters") << 5 << 60 << QStringLiteral("name cut") << false << QStringLiteral("en_GB");
}

// The page's text, as pdftotext reads it: every name of the generations
// shown whole; the parents' facts all whole; a dog standing twice with its
// facts in both boxes; a name too long for any box cut with "…".
void TstCertificatePdf::certificateText()
{
    REQUIRE_POPPLER();
    QFETCH(int, generations);
    QFETCH(int, length);
    QFETCH(QString, kind);
    QFETCH(bool, picture);
    QFETCH(QString, locale);
    QLocale::setDefault(QLocale(locale));
    // Every kind except "names" carries all facts.
    CertificateInputs inputs = namedInputs(generations, length, kind != QLatin1String("names"));
    if (picture) {
        // The picture is set straight in the inputs, so the tree has less height and must still
        // fit on one page.
        inputs.picture = QImage(400, 300, QImage::Format_RGB32);
        inputs.picture.fill(Qt::darkGreen);
    }
    const QString twice = QStringLiteral("Ch. Foxhollow Brigadier of Brambleside");
    // A 200-character name for the fifth-generation slot, longer than any box can hold.
    const QString longest = slotName(QStringLiteral("SireGGGGP3"), 200);
    if (kind == QLatin1String("dog in two boxes")) {
        // His facts are given for his first box only.
        inputs.texts.insert(QStringLiteral("SireGP2"), twice);
        inputs.texts.insert(QStringLiteral("DamGGP4"), twice);
        // His second box has no facts of its own, yet the check at the end expects them twice, so
        // the writer must give the second box the facts of the first box with the same name.
        inputs.details.bySlot.remove(QStringLiteral("DamGGP4"));
        inputs.details.bySlot.insert(QStringLiteral("SireGP2"), {QStringLiteral("AV0448418"), QStringLiteral("24.03.2019"),
                                                                QString(), QString()});
    } else if (kind == QLatin1String("name cut")) {
        inputs.texts.insert(QStringLiteral("SireGGGGP3"), longest);
    }
    const QString pdf = m_dir.filePath(QStringLiteral("text.pdf"));
    const FileResult result = writeCertificatePdf(inputs, pdf);
    QVERIFY2(result.ok(), qPrintable(result.message()));
    QCOMPARE(info(pdf, QStringLiteral("Pages")), QStringLiteral("1"));
    const QString text = pdfText(pdf);
    const QString joined = withoutBlanks(text);

    for (const QString &slot : Slots::recordOrder()) {
        const std::optional<SlotId> id = SlotId::parse(slot);
        // Skipped: the header, slots that are not tree slots, generations not in use, and the name
        // meant to be cut.
        if (slot == Slots::Header || !id || id->generation() > generations || inputs.texts.value(slot) == longest)
            continue;
        const QString name = withoutBlanks(inputs.texts.value(slot));
        // Whole and never cut: for a name "ABC" the text may hold "ABC" but not "AB…".
        QVERIFY2(joined.contains(name) && !joined.contains(name.chopped(1) + QChar(0x2026)),
                 qPrintable(slot + QStringLiteral(": ") + name + QStringLiteral("\n---\n") + text));
    }
    if (kind == QLatin1String("parents' facts")) {
        for (const QString &slot : {QStringLiteral("SireP1"), QStringLiteral("DamP1"), QStringLiteral("SireGP1"),
                                    QStringLiteral("SireGP2"), QStringLiteral("DamGP1"), QStringLiteral("DamGP2")}) {
            // Each fact whole, in order, after the dog's name.
            qsizetype at = joined.indexOf(withoutBlanks(inputs.texts.value(slot)));
            QVERIFY2(at >= 0, qPrintable(slot));
            for (const QString &fact : factsOf(inputs.details.bySlot.value(slot))) {
                const qsizetype found = joined.indexOf(fact, at);
                QVERIFY2(found > at, qPrintable(slot + QStringLiteral(": ") + fact + QStringLiteral("\n---\n") + text));
                at = found;
            }
        }
        QVERIFY(text.contains(QStringLiteral("Breed: Dogue de Bordeaux")));
    } else if (kind == QLatin1String("dog in two boxes")) {
        // The " · " between two facts is gone where a line breaks there.
        const QString plain = QString(joined).remove(QChar(0x00B7));
        // In each of the two boxes his name is followed directly by registration and birth, so the
        // joined form occurs exactly twice.
        QCOMPARE(plain.count(withoutBlanks(twice) + QStringLiteral("Reg.AV0448418b.24.03.2019")), 2);
    } else if (kind == QLatin1String("name cut")) {
        QVERIFY(!joined.contains(withoutBlanks(longest)));
        // The name's first 60 characters without blanks, then any run without an ellipsis, then
        // the ellipsis.
        const QRegularExpression cut(QRegularExpression::escape(withoutBlanks(longest.left(60))) + QStringLiteral("[^\u2026]*\u2026"));
        QVERIFY2(joined.contains(cut), qPrintable(text));
        const CertificateLayout layout =
            certificateLayout(inputs, certificatePageLayout().paintRect(QPageLayout::Point).size());
        const FittedText fitted = fitName(inputs, layout, *layout.box(QStringLiteral("SireGGGGP3")));
        // The fit must have shrunk the name to 6 points and still cut it.
        QVERIFY(fitted.cut && fitted.pointSize == 6);
    }
}

void TstCertificatePdf::textStaysInItsBox_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("generations");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("facts");
    // Per paper: 3 and 5 generations with 80-character names and all facts, and with 200-character
    // names and none, plus 4 generations with 60-character names and facts; ten rows in all.
    for (const QString &locale : {QStringLiteral("en_GB"), QStringLiteral("en_US")}) {
        const QString paper = locale == QLatin1String("en_GB") ? QStringLiteral("A4") : QStringLiteral("Letter");
        for (const int generations : {3, 5}) {
            QTest::addRow("%s, %d generations, 80-character names, all facts", qPrintable(paper), generations)
                << locale << generations << 80 << true;
            QTest::addRow("%s, %d generations, 200-character names", qPrintable(paper), generations)
                << locale << generations << 200 << false;
        }
        QTest::addRow("%s, 4 generations, 60-character names, all facts", qPrintable(paper)) << locale << 4 << 60 << true;
    }
}

// Read back with the position of every word: each word of the family tree
// stands inside a box, whole, and no two boxes overlap.
void TstCertificatePdf::textStaysInItsBox()
{
    REQUIRE_POPPLER();
    QFETCH(QString, locale);
    QFETCH(int, generations);
    QFETCH(int, length);
    QFETCH(bool, facts);
    QLocale::setDefault(QLocale(locale));
    const CertificateInputs inputs = namedInputs(generations, length, facts);
    const QString pdf = m_dir.filePath(QStringLiteral("boxes.pdf"));
    const FileResult result = writeCertificatePdf(inputs, pdf);
    QVERIFY2(result.ok(), qPrintable(result.message()));
    // The page layout for the inputs' locale, so A4 and letter rows each measure their own paper.
    const QPageLayout page = certificatePageLayout(inputs.locale);
    const CertificateLayout layout = certificateLayout(inputs, page.paintRect(QPageLayout::Point).size());
    const QPointF origin = page.paintRect(QPageLayout::Point).topLeft();

    QList<QRectF> boxes;
    for (const CertificateBox &box : layout.boxes)
        boxes << box.rect.translated(origin);
    // Every pair of boxes is compared once; the message names both slots.
    for (qsizetype a = 0; a < boxes.size(); ++a)
        for (qsizetype b = a + 1; b < boxes.size(); ++b)
            QVERIFY2(!boxes.at(a).intersects(boxes.at(b)), qPrintable(layout.boxes.at(a).slot + QLatin1Char('/')
                                                                       + layout.boxes.at(b).slot));

    // The tree's area: right of the "Sire" and "Dam" strips, between the
    // column headings and the foot.
    const qreal bottom = (layout.signature.isEmpty() ? layout.footer.top() : layout.signature.top());
    // Built in layout coordinates, from the right of the side label strip and below the column
    // headings to the printable width, then shifted by the margin like the boxes.
    const QRectF tree = QRectF(QPointF(layout.sireLabel.right(), layout.headings.first().bottom()),
                               QPointF(layout.printable.width(), bottom))
                            .translated(origin);
    // With -bbox pdftotext writes markup with one word element per word and its corners in points,
    // measured from the top left; "-" sends it to standard output.
    const QString html = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    int inTree = 0;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QRectF bounds(QPointF(match.captured(1).toDouble(), match.captured(2).toDouble()),
                            QPointF(match.captured(3).toDouble(), match.captured(4).toDouble()));
        // Words whose centre lies outside the tree, such as the header, side labels and foot, are
        // skipped.
        if (!tree.contains(bounds.center()))
            continue;
        ++inTree;
        // The box holding the word's centre; the boxes do not overlap, as checked above, so at
        // most one can.
        const auto holder = std::find_if(boxes.cbegin(), boxes.cend(),
                                         [&bounds](const QRectF &box) { return box.contains(bounds.center()); });
        const QString where = match.captured(5) + QStringLiteral(" at %1,%2").arg(bounds.x()).arg(bounds.y());
        QVERIFY2(holder != boxes.cend(), qPrintable(where + QStringLiteral(": outside every box")));
        // The whole word, not just its centre, must lie in that box, within 0.05 points for
        // rounding in the reported coordinates.
        QVERIFY2(holder->adjusted(-0.05, -0.05, 0.05, 0.05).contains(bounds),
                 qPrintable(where + QStringLiteral(": leaves its box")));
    }
    // More than 124 words, two per ancestor slot, must have been checked, so a pattern that
    // matched nothing cannot pass.
    QVERIFY(inTree > 62 * 2);
}
