// The written certificate, read back with the poppler tools: the page, the
// names in its text, the champions' colour, the failures, and the print path
// through the printer seam.
#include "TestFiles.h"
#include "platform/Clock.h"
#include "platform/SafeWrite.h"
#include "print/CertificateDrawing.h"
#include "print/CertificatePdf.h"
#include "print/CertificatePrint.h"
#include "print/CertificateText.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

#define REQUIRE_POPPLER()                                                                                     \
    do {                                                                                                      \
        for (const char *tool : {"pdfinfo", "pdftotext", "pdftoppm"})                                         \
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())                                \
                QSKIP("needs the poppler tools (Debian package poppler-utils): pdfinfo, pdftotext, pdftoppm"); \
    } while (false)

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromLocal8Bit(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// "Key:   value" lines of pdfinfo.
QString info(const QString &pdf, const QString &key)
{
    const QString out = run(QStringLiteral("pdfinfo"), {pdf});
    const QRegularExpression line(QStringLiteral("^") + QRegularExpression::escape(key) + QStringLiteral(":\\s*(.*)$"),
                                  QRegularExpression::MultilineOption);
    return line.match(out).captured(1).trimmed();
}

// pdfinfo's "Page size", e.g. "842 x 595 pts (A4)": the size rounded to whole
// points and the paper's name.
QString pageSize(const QString &pdf)
{
    const QRegularExpression size(QStringLiteral("^([\\d.]+) x ([\\d.]+) pts \\((\\w+)\\)$"));
    const QRegularExpressionMatch match = size.match(info(pdf, QStringLiteral("Page size")));
    if (!match.hasMatch())
        return info(pdf, QStringLiteral("Page size"));
    return QStringLiteral("%1 x %2 %3")
        .arg(qRound(match.captured(1).toDouble()))
        .arg(qRound(match.captured(2).toDouble()))
        .arg(match.captured(3));
}

QString withoutBlanks(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("\\s+")));
    return text;
}

// Every slot named, some names long enough to be wrapped, some champions.
MemoryPedigree samplePedigree(int generations)
{
    MemoryPedigree record;
    record.setGenerations(generations);
    record.setSlot(Slots::Header, QStringLiteral("Pedigree of <CHAMP>Ch. Rex</CHAMP> of Oak Hill"));
    int n = 0;
    for (const QString &slot : Slots::recordOrder()) {
        if (slot == Slots::Header)
            continue;
        ++n;
        QString name = n % 4 == 0 ? QStringLiteral("Brindlewick Highland Thunderstorm of Ravenscourt Kennels %1")
                                        .arg(n)
                                  : QStringLiteral("Dog %1 of Elm Hill").arg(n);
        if (n % 7 == 0)
            name = QStringLiteral("<CHAMP>Ch. ") + name + QStringLiteral("</CHAMP>");
        record.setSlot(slot, name);
    }
    return record;
}

}

class TstCertificatePdf : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void page_data();
    void page();
    void names_data();
    void names();
    void championIsRed();
    void headerPicture();
    void ownFile();
    void failedWrite_data();
    void failedWrite();
    void printerSeam_data();
    void printerSeam();

private:
    QTemporaryDir m_dir;
};

void TstCertificatePdf::init()
{
    QLocale::setDefault(QLocale(QStringLiteral("en_GB")));
    Clock::setFixed(QDateTime(QDate(2026, 12, 13), QTime(14, 30)));
}

void TstCertificatePdf::cleanup()
{
    QLocale::setDefault(QLocale::system());
    Clock::setFixed(QDateTime());
    PrintDialog::reset();
}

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
    REQUIRE_POPPLER();
    QFETCH(QString, locale);
    QFETCH(QString, size);
    QLocale::setDefault(QLocale(locale));
    const QString pdf = m_dir.filePath(locale + QStringLiteral(".pdf"));
    const CertificateResult result = writeCertificatePdf(certificateInputs(samplePedigree(5), QString()), pdf);
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(info(pdf, QStringLiteral("Pages")), QStringLiteral("1"));
    QCOMPARE(pageSize(pdf), size);
    QCOMPARE(info(pdf, QStringLiteral("Title")), QStringLiteral("Pedigree of Ch. Rex of Oak Hill"));
    QCOMPARE(info(pdf, QStringLiteral("Creator")), QStringLiteral("Brindlewick"));
    // Fonts are embedded.
    const QString fonts = run(QStringLiteral("pdffonts"), {pdf});
    const QStringList rows = fonts.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    QVERIFY(!rows.isEmpty());
    for (const QString &row : rows)
        QVERIFY2(row.contains(QStringLiteral(" yes ")), qPrintable(row));
}

void TstCertificatePdf::names_data()
{
    QTest::addColumn<int>("generations");
    QTest::newRow("3 generations") << 3;
    QTest::newRow("4 generations") << 4;
    QTest::newRow("5 generations") << 5;
}

// The text of the page holds every name of the generations in use, whole,
// and none of the generations left out; the foot holds the date and the
// program's name and the caller's line.
void TstCertificatePdf::names()
{
    REQUIRE_POPPLER();
    QFETCH(int, generations);
    const MemoryPedigree record = samplePedigree(generations);
    const QString pdf = m_dir.filePath(QStringLiteral("names.pdf"));
    const CertificateResult result =
        writeCertificatePdf(certificateInputs(record, QString(), QStringLiteral("Extra line 42%")), pdf);
    QVERIFY2(result.ok, qPrintable(result.error));
    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    const QString joined = withoutBlanks(text);
    for (const QString &side : {QStringLiteral("Sire"), QStringLiteral("Dam")}) {
        for (int g = 1; g <= Slots::kGenerations; ++g) {
            for (int i = 1; i <= Slots::slotsInGeneration(g); ++i) {
                const QString slot = Slots::name(side, g, i);
                // Not followed by a digit, so "Kennels 4" is not found in "Kennels 44".
                const QString name = withoutBlanks(CertificateText::plain(record.slot(slot)));
                const bool found =
                    joined.contains(QRegularExpression(QRegularExpression::escape(name) + QStringLiteral("(?!\\d)")));
                QVERIFY2(found == (g <= generations), qPrintable(slot + QStringLiteral(": ") + name));
            }
        }
    }
    QVERIFY(!text.contains(QStringLiteral("CHAMP")));
    QVERIFY(text.contains(QStringLiteral("Pedigree of Ch. Rex of Oak Hill")));
    QVERIFY(text.contains(QLocale().toString(QDate(2026, 12, 13), QLocale::LongFormat)));
    QVERIFY(text.contains(QStringLiteral("Brindlewick")));
    QVERIFY(text.contains(QStringLiteral("Extra line 42%")));
    QVERIFY(text.contains(QStringLiteral("G-G-GParents")) == (generations >= 4));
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
    QVERIFY(writeCertificatePdf(inputs, pdf).ok);
    const int dpi = 72;
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                     QStringLiteral("-singlefile"), pdf, m_dir.filePath(QStringLiteral("red"))});
    const QImage page(m_dir.filePath(QStringLiteral("red.png")));
    QVERIFY(!page.isNull());

    const QPageLayout pageLayout = certificatePageLayout();
    const CertificateLayout layout = certificateLayout(inputs, pageLayout.paintRect(QPageLayout::Point).size());
    const QPointF origin = pageLayout.paintRect(QPageLayout::Point).topLeft();
    auto redPixels = [&](const QString &slot) {
        const QRectF box = layout.box(slot)->rect.translated(origin);
        const QRect pixels = QRectF(box.topLeft() * dpi / 72.0, box.size() * dpi / 72.0).toAlignedRect();
        int red = 0;
        for (int y = pixels.top(); y <= pixels.bottom(); ++y)
            for (int x = pixels.left(); x <= pixels.right(); ++x) {
                const QColor c = page.pixelColor(x, y);
                red += c.red() > 150 && c.green() < 90 && c.blue() < 90;
            }
        return red;
    };
    QVERIFY2(redPixels(QStringLiteral("SireP1")) > 20, qPrintable(QString::number(redPixels(QStringLiteral("SireP1")))));
    QCOMPARE(redPixels(QStringLiteral("DamP1")), 0);
}

// The header's picture, named relative to the pedigree's folder, is drawn in
// its place on the page.
void TstCertificatePdf::headerPicture()
{
    REQUIRE_POPPLER();
    const QTemporaryDir dir;
    QImage picture(240, 80, QImage::Format_RGB32);
    picture.fill(QColor(0, 160, 0));
    QVERIFY(picture.save(dir.filePath(QStringLiteral("kennel #1.png"))));
    MemoryPedigree record;
    record.setSlot(Slots::Header,
                   QStringLiteral("<IMG SRC=\"kennel %231.png\" WIDTH=\"240\" HEIGHT=\"80\"><BR>Pedigree of Rex"));
    const CertificateInputs inputs = certificateInputs(record, dir.path());
    const QString pdf = dir.filePath(QStringLiteral("picture.pdf"));
    QVERIFY(writeCertificatePdf(inputs, pdf).ok);
    const int dpi = 72;
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                     QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("picture"))});
    const QImage page(dir.filePath(QStringLiteral("picture.png")));
    QVERIFY(!page.isNull());

    const QPageLayout pageLayout = certificatePageLayout();
    const CertificateLayout layout = certificateLayout(inputs, pageLayout.paintRect(QPageLayout::Point).size());
    QVERIFY(!layout.picture.isEmpty());
    const QRect pixels = layout.picture.translated(pageLayout.paintRect(QPageLayout::Point).topLeft())
                             .adjusted(2, 2, -2, -2)
                             .toRect();
    int green = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            const QColor c = page.pixelColor(x, y);
            green += c.green() > 130 && c.red() < 40 && c.blue() < 40;
        }
    QVERIFY2(green > pixels.width() * pixels.height() * 9 / 10, qPrintable(QString::number(green)));
}

// The pedigree's own file is recognised however its path is written.
void TstCertificatePdf::ownFile()
{
    const QTemporaryDir dir;
    const QString own = dir.filePath(QStringLiteral("Rex.ped"));
    writeAll(own, "[Other]\r\n");
    QVERIFY(QFile::link(own, dir.filePath(QStringLiteral("link.pdf"))));
    QVERIFY(isSameFile(own, own));
    QVERIFY(isSameFile(dir.path() + QStringLiteral("/./sub/../Rex.ped"), own));
    QVERIFY(isSameFile(dir.filePath(QStringLiteral("link.pdf")), own));
    QVERIFY(!isSameFile(dir.filePath(QStringLiteral("Rex.pdf")), own));
    QVERIFY(!isSameFile(dir.filePath(QStringLiteral("Rex.pdf")), QString()));
}

void TstCertificatePdf::failedWrite_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("missing folder") << QStringLiteral("missing folder");
    QTest::newRow("read-only file") << QStringLiteral("read-only file");
    QTest::newRow("folder in the way") << QStringLiteral("folder in the way");
}

// Nothing is written and the old file stays; the reason comes back.
void TstCertificatePdf::failedWrite()
{
    QFETCH(QString, how);
    const QTemporaryDir dir;
    const QByteArray old("old certificate");
    QString target = dir.filePath(QStringLiteral("old.pdf"));
    if (how == QLatin1String("missing folder")) {
        target = dir.filePath(QStringLiteral("no/such/folder/Rex.pdf"));
    } else if (how == QLatin1String("read-only file")) {
        writeAll(target, old);
        QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        QVERIFY(SafeWrite::isReadOnlyFile(target));
    } else {
        target = dir.filePath(QStringLiteral("folder.pdf"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.pdf")));
    }
    const CertificateResult result = writeCertificatePdf(certificateInputs(samplePedigree(5), QString()), target);
    QVERIFY(!result.ok);
    QVERIFY(!result.error.isEmpty());
    if (how == QLatin1String("read-only file")) {
        QCOMPARE(readAll(target), old);
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    } else {
        QVERIFY(!QFileInfo(target).isFile());
    }
    // No temporary file is left behind.
    QStringList left = QDir(dir.path()).entryList(QDir::Files);
    left.removeAll(QStringLiteral("old.pdf"));
    QCOMPARE(left, QStringList());
}

void TstCertificatePdf::printerSeam_data()
{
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
    PrintDialog::setNextPrinterOutput(pdf);
    const CertificateInputs inputs = certificateInputs(samplePedigree(4), QString());
    QVERIFY(preview ? previewCertificate(nullptr, inputs) : printCertificate(nullptr, inputs));
    QCOMPARE(info(pdf, QStringLiteral("Pages")), QStringLiteral("1"));
    QCOMPARE(pageSize(pdf), QStringLiteral("842 x 595 A4"));
    const QString text = withoutBlanks(run(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")}));
    QVERIFY(text.contains(withoutBlanks(CertificateText::plain(samplePedigree(4).slot(QStringLiteral("DamGGGP8"))))));
    QVERIFY(QFile::remove(pdf));
}

QTEST_MAIN(TstCertificatePdf)
#include "tst_certificatepdf.moc"
