/*
 * Builds a pedigree's HTML page as text and turns it into file bytes. build assembles the head
 * comments, the style sheet, the top text, an optional own-dog line and a table. Two SideWriter
 * passes fill that table, the sire side and then the dam side, using row spans. Champion marks are
 * converted last, over the whole page. fileBytes turns characters the code page lacks into numeric
 * references and line feeds into CR LF. write does all of this for the current time and the system
 * locale before handing the bytes to SafeWrite.
 */
#include "PedigreePage.h"

#include "core/Markup.h"
#include "core/PedigreeRecord.h"
#include "platform/AnsiText.h"
#include "platform/Clock.h"
#include "platform/Product.h"
#include "platform/SafeWrite.h"

#include <new>

namespace PedigreePage {

namespace {

const QString kChampionAnchor = QStringLiteral("<A CLASS=\"CHAMPION\">");
const QString kFactSeparator = QStringLiteral(" \u00B7 ");

// A box's facts under its name, in the certificate's order, as plain text.
QString factsMarkup(const DogFacts &facts)
{
    const QStringList parts = DogDetails::factParts(facts);
    if (parts.isEmpty())
        return QString();
    // The facts are escaped after joining, so a "<" in a fact shows as text, unlike slot text.
    return QStringLiteral("<BR><SPAN CLASS=\"FACTS\">") + parts.join(kFactSeparator).toHtmlEscaped()
           + QStringLiteral("</SPAN>");
}
const QString kAnchorEnd = QStringLiteral("</A>");

// Characters the code page lacks as numeric character references ("&#321;"),
// which a browser reads the same whatever encoding it takes the page to be in.
// A surrogate pair is one character and gives one reference.
QString withCharacterReferences(const QString &page)
{
    // A page the code page can hold whole is returned unchanged, which skips the per-character
    // copy.
    if (AnsiText::canEncode(page))
        return page;
    QString out;
    out.reserve(page.size() + 64);
    for (qsizetype i = 0; i < page.size(); ++i) {
        const QChar c = page.at(i);
        if (AnsiText::canEncode(c)) {
            out.append(c);
            continue;
        }
        char32_t point = c.unicode();
        // A high surrogate followed by a low one becomes a single code point and both are
        // consumed; a lone surrogate is written as its own 16-bit value.
        if (c.isHighSurrogate() && i + 1 < page.size() && page.at(i + 1).isLowSurrogate())
            point = QChar::surrogateToUcs4(c, page.at(++i));
        // For example, the pair for U+1F415 gives "&#128021;".
        out += QStringLiteral("&#") + QString::number(quint32(point)) + QLatin1Char(';');
    }
    return out;
}

// The text the locale writes between hours and minutes, e.g. ":" or ".".
QString timeSeparator(const QLocale &locale)
{
    const QString format = locale.timeFormat(QLocale::ShortFormat);
    auto isHour = [&format](qsizetype i) {
        return format.at(i) == QLatin1Char('h') || format.at(i) == QLatin1Char('H');
    };
    qsizetype afterHour = 0;
    // Skips to the first run of h or H, then past it; the separator is whatever stands before the
    // next 'm'. "h:mm AP" gives ":" and "HH.mm" gives ".". A format without an hour or a minute
    // gives an empty string, which creationDate replaces with ":".
    while (afterHour < format.size() && !isHour(afterHour))
        ++afterHour;
    if (afterHour == format.size())
        return QString();
    while (afterHour < format.size() && isHour(afterHour))
        ++afterHour;
    const qsizetype minute = format.indexOf(QLatin1Char('m'), afterHour);
    if (minute < 0)
        return QString();
    QString between = format.mid(afterHour, minute - afterHour);
    // Quotes that mark literal text in the format are removed, so "H'h'mm" gives "h".
    between.remove(QLatin1Char('\''));
    return between;
}

QString orDefault(const QString &text, const QString &fallback)
{
    return text.isEmpty() ? fallback : text;
}

QString twoDigits(int value)
{
    // Pads to two digits with zeros, so 7 gives "07".
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

struct Layout {
    int generations;  // 3, 4 or 5
    int width;        // column width in percent; the five-generation cells leave it out

    QString headerCell(int generation) const
    {
        return QStringLiteral("<TH WIDTH=\"") + QString::number(width) + QStringLiteral("%\">")
               + Slots::columnHeading(generation) + QStringLiteral("</TH>\n\n");
    }

    // A cell spans the rows of all its ancestors shown to its right.
    QString cellStart(int generation) const
    {
        // The span is 2^(generations − generation) rows. In a four-generation table, a
        // generation-2 cell spans 4 rows and a last-generation cell spans 1.
        const int rowSpan = 1 << (generations - generation);
        // Five-generation cells carry only the row span, even the last generation's span of 1.
        if (generations == 5)
            return QStringLiteral("<TD ROWSPAN=\"") + QString::number(rowSpan) + QStringLiteral("\">");
        QString start = QStringLiteral("<TD WIDTH=\"") + QString::number(width) + QLatin1String("%\"");
        // Last-generation cells leave out ROWSPAN because they span one row.
        if (generation < generations)
            start += QStringLiteral(" ROWSPAN=\"") + QString::number(rowSpan) + QLatin1Char('"');
        return start + QLatin1Char('>');
    }
};

// Writes the cells of one side depth first: an ancestor, then its first
// parent's whole line, then its second parent's.
class SideWriter
{
public:
    // Appends to page in place and keeps references to record, details and layout, so all of them
    // must outlive write().
    SideWriter(const PedigreeRecord &record, const PedigreeDetails &details, const Layout &layout,
               SlotId::Side side, QString &page)
        : m_record(record), m_details(details), m_layout(layout), m_side(side), m_page(page)
    {
    }

    void write() { writeCell(1, 1); }

private:
    void writeCell(int generation, int index)
    {
        const QString name = SlotId(m_side, generation, index).name();
        const bool last = generation == m_layout.generations;
        // Pages published by earlier versions carry these two sire-side
        // irregularities; browsers lay them out the same, so they stay.
        const bool openSireGP2 = m_layout.generations == 4 && m_side == SlotId::Side::Sire && generation == 2 && index == 2;
        const bool rowLeftOpen = m_layout.generations == 5 && m_side == SlotId::Side::Sire && generation == 5 && index == 9;

        // A cell left open by openSireGP2 gets its </TD> at the start of the following cell, after
        // its own line break.
        if (m_closePending)
            m_page += QStringLiteral("</TD>");
        m_closePending = openSireGP2;
        // A new row begins only after a last-generation cell has ended the previous one; the first
        // cell of each side starts a row because m_opensRow begins true.
        if (m_opensRow)
            m_page += QStringLiteral("<TR>");
        m_page += m_layout.cellStart(generation);
        m_page += m_record.slot(name);
        // Facts are looked up only when per-slot details exist, so a page without them matches one
        // built without details.
        if (!m_details.bySlot.isEmpty())
            m_page += factsMarkup(m_details.bySlot.value(name));
        if (!openSireGP2)
            m_page += QStringLiteral("</TD>");
        if (last && !rowLeftOpen)
            m_page += QStringLiteral("</TR>");
        m_page += QLatin1Char('\n');
        // The next cell opens a row exactly when this cell was the last of its line.
        m_opensRow = last;

        if (!last) {
            // The recursion stops at the count's last generation, so only the slots shown are
            // read.
            writeCell(generation + 1, Slots::sireOf(index));
            writeCell(generation + 1, Slots::damOf(index));
        }
    }

    const PedigreeRecord &m_record;
    const PedigreeDetails &m_details;
    const Layout &m_layout;
    const SlotId::Side m_side;
    QString &m_page;
    bool m_opensRow = true;
    // Set while an openSireGP2 cell still lacks its </TD>.
    bool m_closePending = false;
};

}

QString creationDate(const QDateTime &when, const QLocale &locale)
{
    const QDate date = when.date();
    const QTime time = when.time();
    // An empty month name from the locale falls back to the C locale's English one.
    const QString month = orDefault(locale.standaloneMonthName(date.month(), QLocale::LongFormat),
                                    QLocale::c().standaloneMonthName(date.month(), QLocale::LongFormat));
    // Maps hours to a 12-hour clock: 0 gives 12 AM, 12 gives 12 PM and 13 gives 1 PM.
    const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    const QString designator = time.hour() < 12 ? orDefault(locale.amText(), QStringLiteral("AM"))
                                                : orDefault(locale.pmText(), QStringLiteral("PM"));
    // Day 9 at 14:05 with a ":" separator gives "09" and "02:05 PM"; the year is padded to four
    // digits.
    return month + QLatin1Char(' ') + twoDigits(date.day()) + QStringLiteral(", ")
           + QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0')) + QStringLiteral(" | ")
           + twoDigits(hour12) + orDefault(timeSeparator(locale), QStringLiteral(":")) + twoDigits(time.minute())
           + QLatin1Char(' ') + designator;
}

QString titleText(const QString &header)
{
    QString title = Markup::replaceEvery(header, kChampionAnchor, QString());
    title = Markup::replaceEvery(title, kAnchorEnd, QString());
    return Markup::withoutBreaks(title);
}

QString convertChampions(const QString &page)
{
    return Markup::replaceChampionMarks(page, kChampionAnchor, kAnchorEnd);
}

QString build(const PedigreeRecord &record, const QDateTime &when, const QLocale &locale,
              const PedigreeDetails &details)
{
    const QString header = record.slot(Slots::Header);
    // Any details at all add the FACTS and OWNDOG styles; the facts markup itself is gated per
    // cell on bySlot.
    const bool facts = !details.isEmpty();
    QString page;
    page += QStringLiteral("<HTML>\n");
    page += QStringLiteral("<!-- Generated by Brindlewick v" BRINDLEWICK_VERSION " | ") + Product::website() + QStringLiteral(" -->\n");
    page += QStringLiteral("<!-- Pedigree Creation Date: ") + creationDate(when, locale) + QStringLiteral(" -->\n");
    page += QStringLiteral("<TITLE>") + titleText(header) + QStringLiteral("</TITLE>\n");
    page += QStringLiteral(
        "<STYLE>\n"
        "BODY, TR, TD {FONT-FAMILY:Tahoma, Verdana; TEXT-ALIGN:left; FONT-SIZE:10pt;}\n"
        "TH {FONT-FAMILY:Tahoma, Verdana; FONT-WEIGHT:bold; TEXT-ALIGN: center; FONT-SIZE:10pt;}\n"
        "IMG {BORDER:0px;}\n"
        ".TOPTEXT {FONT-FAMILY:Tahoma, Verdana; FONT-WEIGHT:bold; TEXT-ALIGN: center; FONT-SIZE:12pt;}\n"
        ".CHAMPION {FONT-FAMILY:Tahoma, Verdana; TEXT-ALIGN:left; COLOR:#FF0000;}\n");
    if (facts)
        page += QStringLiteral(".FACTS {FONT-FAMILY:Tahoma, Verdana; FONT-SIZE:8pt; COLOR:#505050;}\n"
                               ".OWNDOG {FONT-FAMILY:Tahoma, Verdana; TEXT-ALIGN: center; FONT-SIZE:9pt;}\n");
    page += QStringLiteral(
        "</STYLE>\n"
        "</HEAD>\n"
        "<BODY>\n");
    page += QStringLiteral("<DIV CLASS=\"TOPTEXT\">") + header + QStringLiteral("</DIV>\n");
    // ownDogName is given empty own facts and the header; when ownDogLines returns no lines, no
    // OWNDOG block is written.
    const QStringList own = DogDetails::ownDogLines(details.own, DogDetails::ownDogName(OwnDogFacts(), header));
    if (!own.isEmpty())
        page += QStringLiteral("<DIV CLASS=\"OWNDOG\">") + own.join(QStringLiteral("  \u00B7  ")).toHtmlEscaped()
                + QStringLiteral("</DIV>\n");
    page += QStringLiteral("<HR WIDTH=\"50%\" ALIGN=\"CENTER\">\n");
    page += QStringLiteral("<TABLE BORDER=\"2\" WIDTH=\"100%\">\n");

    // No count in force: the table stays empty.
    const int count = record.generations();
    if (Slots::isGenerationCount(count)) {
        // The column widths split 100 percent: 33 for three generations, 25 for four and 20 for
        // five.
        const Layout layout{count, count == 3 ? 33 : count == 4 ? 25 : 20};
        for (int g = 1; g <= count; ++g)
            page += layout.headerCell(g);
        // All of the sire side's rows come before the dam side's, so the sire fills the top half
        // of the table.
        SideWriter(record, details, layout, SlotId::Side::Sire, page).write();
        SideWriter(record, details, layout, SlotId::Side::Dam, page).write();
    }

    page += QStringLiteral("</TABLE>\n</BODY>\n</HTML>\n");
    // Conversion runs over the finished page, so marks in the header, the title and every slot are
    // converted.
    return convertChampions(page);
}

QByteArray fileBytes(const QString &page)
{
    // References are added before encoding, so the encoder only meets characters it can hold.
    QByteArray bytes = AnsiText::encode(withCharacterReferences(page));
    // Line feeds typed inside slot text become CR LF too.
    bytes.replace('\n', QByteArrayLiteral("\r\n"));
    return bytes;
}

FileResult write(const PedigreeRecord &record, const QString &path, const PedigreeDetails &details)
{
    QByteArray bytes;
    try {
        bytes = fileBytes(build(record, Clock::now(), QLocale::system(), details));
    } catch (const std::bad_alloc &) {
        // A page too large for memory: nothing touched yet.
        return FileResult::writeFailed(QStringLiteral("Not enough memory for the page"));
    }
    // The page is built and encoded in full before SafeWrite is called, so only this call can
    // change the disk.
    return SafeWrite::writeFile(path, bytes);
}

}
