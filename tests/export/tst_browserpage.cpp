// Exported pages as a reader sees them: each page is opened in headless
// Chromium and the laid-out table is measured.
#include "core/PedigreeRecord.h"
#include "export/PedigreePage.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRectF>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

// initTestCase checks that this exact path is executable and fails at once if it is not, so a
// browser installed anywhere else is not found.
const QString kChromium = QStringLiteral("/usr/bin/chromium");
// Each count becomes a page file named p<count>.html and a row of layout(). The wrapper loads only
// p5, p4 and p3 by id, so a count added here and not in kWrapper would give an empty page object.
const int kCounts[] = {5, 4, 3};

// Loads every page in an iframe and, once all are laid out, writes what it
// measured into the document, where --dump-dom shows it.
const char *const kWrapper = R"(<!DOCTYPE html>
<html><body>
<iframe id="p5" src="p5.html" style="width:1000px;height:1400px"></iframe>
<iframe id="p4" src="p4.html" style="width:1000px;height:1400px"></iframe>
<iframe id="p3" src="p3.html" style="width:1000px;height:1400px"></iframe>
<iframe id="letters" src="letters.html" style="width:1000px;height:1400px"></iframe>
<pre id="result"></pre>
<script>
window.addEventListener("load", function () {
  var pages = {};
  ["p5", "p4", "p3", "letters"].forEach(function (id) {
    var doc = document.getElementById(id).contentDocument;
    var cells = [];
    doc.querySelectorAll("td").forEach(function (td) {
      var r = td.getBoundingClientRect();
      cells.push({text: td.textContent.trim(), top: r.top, bottom: r.bottom, left: r.left, right: r.right,
                  color: doc.defaultView.getComputedStyle(td).color});
    });
    var champions = [];
    doc.querySelectorAll("a").forEach(function (a) {
      champions.push({text: a.textContent, color: doc.defaultView.getComputedStyle(a).color});
    });
    pages[id] = {cells: cells, champions: champions, title: doc.title};
  });
  document.getElementById("result").textContent = JSON.stringify(pages);
});
</script>
</body></html>
)";

// Each ancestor slot holds its own name; one grandsire is a champion.
MemoryPedigree pedigree(int generations)
{
    MemoryPedigree record;
    // Every slot holds its own name as its text, so a cell's text tells which slot it is; layout()
    // keys the measured cells by that text.
    for (const QString &name : Slots::recordOrder())
        record.setSlot(name, name);
    // The page title is expected to read "HeaderLine", so the <BR> counts as a line break in the
    // cell but is dropped from the title.
    record.setSlot(Slots::Header, QStringLiteral("Header<BR>Line"));
    // The champion markup must come out as the page's only anchor, text "SireGP2", coloured red.
    record.setSlot(QStringLiteral("SireGP2"), QStringLiteral("<champ>SireGP2</champ>"));
    // The count is set after every slot is filled, so slots beyond the last generation keep their
    // text; the layout test expects no cells for them.
    record.setGenerations(generations);
    return record;
}

// Reverses the escaping that --dump-dom applies to the text inside the result <pre>. &amp; is
// replaced last: "&amp;lt;" stands for a literal "&lt;" and contains no "&lt;", so the earlier
// replacements leave it alone and only the last step turns it into "&lt;". Done in the other
// order, it would wrongly become "<".
QString unescapeText(QString text)
{
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

// Names in several scripts, one of them a champion.
MemoryPedigree lettersPedigree()
{
    // Three generations, with a header and three ancestors in Latin letters with diacritics, Greek
    // and Cyrillic. One name is followed by a character outside the Basic Multilingual Plane.
    MemoryPedigree record;
    record.setGenerations(3);
    record.setSlot(Slots::Header, QStringLiteral("Kennel \u010cern\u00e1"));
    record.setSlot(QStringLiteral("SireP1"), QStringLiteral("\u0141ucja"));
    record.setSlot(QStringLiteral("SireGP1"), QStringLiteral("\u0391\u03c1\u03b3\u03ce Sz\u0151ke"));
    // The upper-case tag must be recognised too. Only the tagged name becomes the anchor, and the
    // dog character stays in the cell outside it.
    record.setSlot(QStringLiteral("DamP1"), QStringLiteral("<CHAMP>\u0411\u0443\u0440\u0430\u043d</CHAMP> \U0001F415"));
    return record;
}

// One measured cell: its bounding box from getBoundingClientRect and its colour as the computed
// CSS string, such as "rgb(0, 0, 0)".
struct Cell {
    QRectF box;
    QString color;
};

// Browser layout gives fractional coordinates, so edges within a pixel count as the same.
bool near(qreal a, qreal b)
{
    return qAbs(a - b) < 1.0;
}

}

// initTestCase runs Chromium once over all pages and keeps the parsed measurements. layout() and
// letters() only read them, so they depend on initTestCase having succeeded.
class TestBrowserPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void layout_data();
    void layout();
    void letters();

private:
    // Holds the pages and the wrapper for the whole run. The wrapper's relative iframe sources
    // resolve only because everything sits in this one folder.
    QTemporaryDir m_dir;
    // The measurements, keyed by iframe id ("p5", "p4", "p3", "letters"), each with cells,
    // champions and title.
    QJsonObject m_pages;
};

void TestBrowserPage::initTestCase()
{
    QVERIFY2(QFileInfo(kChromium).isExecutable(),
             "Debian's chromium package is needed for this test (the README's test command installs it)");
    QVERIFY(m_dir.isValid());
    // The file names must match the iframe src attributes in kWrapper.
    for (int count : kCounts)
        QVERIFY(PedigreePage::write(pedigree(count), m_dir.filePath(QStringLiteral("p%1.html").arg(count))).ok());
    QVERIFY(PedigreePage::write(lettersPedigree(), m_dir.filePath(QStringLiteral("letters.html"))).ok());
    QFile wrapper(m_dir.filePath(QStringLiteral("wrapper.html")));
    QVERIFY(wrapper.open(QIODevice::WriteOnly));
    wrapper.write(kWrapper);
    wrapper.close();

    // A throwaway profile, removed when initTestCase returns, so no earlier browser state affects
    // the layout.
    QTemporaryDir profile;
    QProcess chromium;
    chromium.setProgram(kChromium);
    chromium.setArguments({QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
                           QStringLiteral("--disable-gpu"), QStringLiteral("--no-first-run"),
                           QStringLiteral("--disable-background-networking"),
                           QStringLiteral("--disable-component-update"), QStringLiteral("--disable-sync"),
                           QStringLiteral("--user-data-dir=") + profile.path(),
                           QStringLiteral("--allow-file-access-from-files"), QStringLiteral("--dump-dom"),
                           QUrl::fromLocalFile(wrapper.fileName()).toString()});
    chromium.start();
    QVERIFY2(chromium.waitForFinished(60000), "Chromium did not finish within a minute");
    const QString dom = QString::fromUtf8(chromium.readAllStandardOutput());
    const QString open = QStringLiteral("<pre id=\"result\">");
    // Without the result element the test fails, showing the last 2000 characters of Chromium's
    // error output.
    const qsizetype start = dom.indexOf(open);
    QVERIFY2(start >= 0, qPrintable(QStringLiteral("no result in Chromium's output: ")
                                    + QString::fromLocal8Bit(chromium.readAllStandardError()).right(2000)));
    // The closing tag is searched from the opening one, so an earlier </pre> cannot cut the JSON
    // short.
    const qsizetype end = dom.indexOf(QStringLiteral("</pre>"), start);
    const QString json = unescapeText(dom.mid(start + open.size(), end - start - open.size()));
    QJsonParseError error;
    // A failed parse yields an empty object; the error is checked on the next line, with the first
    // 500 characters of the text.
    m_pages = QJsonDocument::fromJson(json.toUtf8(), &error).object();
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(json.left(500)));
}

void TestBrowserPage::layout_data()
{
    QTest::addColumn<int>("generations");
    // Produces rows named like "5 generations".
    for (int count : kCounts)
        QTest::addRow("%d generations", count) << count;
}

void TestBrowserPage::layout()
{
    QFETCH(int, generations);
    const QJsonObject page = m_pages.value(QStringLiteral("p%1").arg(generations)).toObject();
    QCOMPARE(page.value(QStringLiteral("title")).toString(),
             QStringLiteral("HeaderLine"));

    QHash<QString, Cell> cells;
    for (const QJsonValue &value : page.value(QStringLiteral("cells")).toArray()) {
        const QJsonObject cell = value.toObject();
        const qreal top = cell.value(QStringLiteral("top")).toDouble();
        const qreal left = cell.value(QStringLiteral("left")).toDouble();
        cells.insert(cell.value(QStringLiteral("text")).toString(),
                     {QRectF(QPointF(left, top), QPointF(cell.value(QStringLiteral("right")).toDouble(),
                                                         cell.value(QStringLiteral("bottom")).toDouble())),
                      cell.value(QStringLiteral("color")).toString()});
    }
    // Exactly the slots of the generations shown, each in a cell of its own.
    QStringList shown = Slots::sideNames(QStringLiteral("Sire"), generations)
                        + Slots::sideNames(QStringLiteral("Dam"), generations);
    QCOMPARE(page.value(QStringLiteral("cells")).toArray().size(), shown.size());
    for (const QString &name : shown)
        QVERIFY2(cells.contains(name), qPrintable(name));

    // Walks every slot that has parents shown. For g = 1, i = 1 the parents are slots 1 and 2 of
    // generation 2; for g = 2, i = 2 they are slots 3 and 4 of generation 3.
    for (const QString &side : {QStringLiteral("Sire"), QStringLiteral("Dam")}) {
        for (int g = 1; g < generations; ++g) {
            for (int i = 1; i <= Slots::slotsInGeneration(g); ++i) {
                const QString name = Slots::name(side, g, i);
                const Cell child = cells.value(name);
                const Cell sire = cells.value(Slots::name(side, g + 1, 2 * i - 1));
                const Cell dam = cells.value(Slots::name(side, g + 1, 2 * i));
                const QString where = name + QStringLiteral(" in a %1-generation page").arg(generations);
                // The cell spans exactly its parents' rows, sire's rows first.
                QVERIFY2(near(child.box.top(), sire.box.top()), qPrintable(where));
                QVERIFY2(near(child.box.bottom(), dam.box.bottom()), qPrintable(where));
                QVERIFY2(sire.box.bottom() < dam.box.top(), qPrintable(where));
                // The parents stand in the next column to the right.
                QVERIFY2(child.box.right() < sire.box.left() && near(sire.box.left(), dam.box.left()),
                         qPrintable(where));
            }
        }
    }
    // The two first-generation cells: the sire's side lies wholly above the dam's side, in the
    // same column.
    const Cell sireSide = cells.value(QStringLiteral("SireP1"));
    const Cell damSide = cells.value(QStringLiteral("DamP1"));
    QVERIFY(sireSide.box.bottom() < damSide.box.top());
    QVERIFY(near(sireSide.box.left(), damSide.box.left()));

    // The champion is red, everyone else in the ordinary text colour.
    const QJsonArray champions = page.value(QStringLiteral("champions")).toArray();
    // Only the anchor carries the champion colour; DamGP2, in an ordinary cell, keeps black.
    QCOMPARE(champions.size(), 1);
    QCOMPARE(champions.at(0).toObject().value(QStringLiteral("text")).toString(), QStringLiteral("SireGP2"));
    QCOMPARE(champions.at(0).toObject().value(QStringLiteral("color")).toString(), QStringLiteral("rgb(255, 0, 0)"));
    QCOMPARE(cells.value(QStringLiteral("DamGP2")).color, QStringLiteral("rgb(0, 0, 0)"));
}

// Letters outside the code page, written as character references, are read
// as the letters themselves.
void TestBrowserPage::letters()
{
    const QJsonObject page = m_pages.value(QStringLiteral("letters")).toObject();
    // The title keeps the non-ASCII header letters exactly.
    QCOMPARE(page.value(QStringLiteral("title")).toString(), QStringLiteral("Kennel \u010cern\u00e1"));
    QStringList texts;
    for (const QJsonValue &value : page.value(QStringLiteral("cells")).toArray())
        texts << value.toObject().value(QStringLiteral("text")).toString();
    QVERIFY2(texts.contains(QStringLiteral("\u0141ucja")), qPrintable(texts.join(QLatin1Char('|'))));
    QVERIFY2(texts.contains(QStringLiteral("\u0391\u03c1\u03b3\u03ce Sz\u0151ke")), qPrintable(texts.join(QLatin1Char('|'))));
    // The champion tags are gone from the cell text, and the dog character is kept after the name.
    QVERIFY2(texts.contains(QStringLiteral("\u0411\u0443\u0440\u0430\u043d \U0001F415")), qPrintable(texts.join(QLatin1Char('|'))));
    const QJsonArray champions = page.value(QStringLiteral("champions")).toArray();
    QCOMPARE(champions.size(), 1);
    QCOMPARE(champions.at(0).toObject().value(QStringLiteral("text")).toString(),
             QStringLiteral("\u0411\u0443\u0440\u0430\u043d"));
}

// No QGuiApplication is needed, since Chromium does all the layout.
QTEST_GUILESS_MAIN(TestBrowserPage)
#include "tst_browserpage.moc"
