// Titles in dogs' names: which words the name key drops and where, the
// looser form that names to check compare, and the help page's table of
// the title words against the lists the program uses.
#include "TestFiles.h"
#include "core/NameTitles.h"
#include "core/DogDetails.h"

#include <QRegularExpression>
#include <QTest>

using namespace NameTitles;

// Checks the NameTitles lists and readers, together with DogDetails::nameKey, whose keys oneDog
// compares.
class TestNameTitles : public QObject
{
    Q_OBJECT

private slots:
    // The key is in lower case, without markup, and with accented letters composed. Leading titles
    // go in any case with dots ignored, a qualifier goes only directly before CH, alone or joined
    // to it, and trailing titles go only in capitals.
    void nameKey_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("key");

        QTest::newRow("no title") << "Foxhollow Brigadier" << "foxhollow brigadier";
        QTest::newRow("champion, with its dot") << "Ch. Foxhollow Brigadier" << "foxhollow brigadier";
        QTest::newRow("champion in capitals, marked") << "<CHAMP>CH Foxhollow Brigadier</CHAMP>"
                                                       << "foxhollow brigadier";
        QTest::newRow("a run of leading titles") << "GCHB BIS BISS JW Ch. Rex" << "rex";
        QTest::newRow("every leading title") << "CH GCH GCHB GCHS GCHG GCHP JCH VCH CIB CIE BIS BISS JW Rex" << "rex";
        // Dots inside a title are ignored, so g.ch.p. reads as GCHP and c.i.b. as CIB.
        QTest::newRow("dots inside, any case") << "g.ch.p. c.i.b. Rex" << "rex";
        QTest::newRow("Int. Ch.") << "Int. Ch. Rex" << "rex";
        QTest::newRow("joined") << "IntCh Rex" << "rex";
        QTest::newRow("joined with a hyphen") << "Multi-Ch Rex" << "rex";
        QTest::newRow("Sh Ch") << "Sh Ch Rex" << "rex";
        QTest::newRow("country before CH") << "PL CH Rex" << "rex";
        // Several qualifiers may stand in a row before CH.
        QTest::newRow("countries in a run before CH") << "Am. Can. Ch. Rex" << "rex";
        QTest::newRow("qualifier before a joined CH") << "Nord IntCh Rex" << "rex";
        // Leading titles after a qualified CH are still dropped.
        QTest::newRow("qualifier then a leading title") << "Int. Ch. JW Rex" << "rex";
        // A qualifier counts only directly before CH.
        QTest::newRow("country without CH") << "Am Rex" << "am rex";
        QTest::newRow("country before GCH") << "Am GCH Rex" << "am gch rex";
        QTest::newRow("country joined to another title") << "AmGCH Rex" << "amgch rex";
        // Enoch ends in ch but is not a qualifier joined to CH, so it stays.
        QTest::newRow("name word ending in ch") << "Enoch Rex" << "enoch rex";
        // In the key, titles are dropped only at the ends of a name, never in its middle.
        QTest::newRow("title in the middle") << "Foxhollow Ch. Brigadier" << "foxhollow ch. brigadier";
        // Titles after the name count only in capitals.
        QTest::newRow("trailing title") << "Rex CD" << "rex";
        QTest::newRow("trailing run") << "Rex UDX CGC TDI" << "rex";
        QTest::newRow("every trailing title")
            << "Rex JW SHCM CD CDX UD UDX RN RA RE JH SH MH CGC TDI OTCH" << "rex";
        QTest::newRow("trailing with dots") << "Rex C.D.X." << "rex";
        QTest::newRow("trailing not in capitals") << "Rex Cd" << "rex cd";
        // Re is not in capitals, so it does not match the trailing title RE.
        QTest::newRow("trailing word that is a name") << "Bright Re" << "bright re";
        QTest::newRow("leading and trailing") << "Ch. Rex of Westgate CD" << "rex of westgate";
        // Each list applies only at its own end: a trailing-only word at the start stays, and so
        // does a leading-only word at the end.
        QTest::newRow("trailing word leading stays") << "CD Rex" << "cd rex";
        QTest::newRow("leading-only word at the end") << "Rex GCH" << "rex gch";
        // A name that would become empty keeps its words.
        QTest::newRow("only a title") << "Ch." << "ch.";
        QTest::newRow("only titles") << "Int Ch JW" << "int ch jw";
        QTest::newRow("only titles, both ends") << "JW CD" << "jw cd";
        QTest::newRow("empty") << "" << "";
        // With no words at all there is nothing to keep, so the key is empty.
        QTest::newRow("tags only") << "<CHAMP></CHAMP>" << "";
        // One form whatever way a letter was typed or cased.
        QTest::newRow("combining accent, capitals") << QStringLiteral("RENE\u0301 \u0141UCJA")
                                                    << QStringLiteral("ren\u00E9 \u0142ucja");
    }
    void nameKey()
    {
        QFETCH(QString, typed);
        QFETCH(QString, key);
        // The key is read through DogDetails, whose oneDog compares two such keys.
        QCOMPARE(DogDetails::nameKey(typed), key);
    }

    // Unlike the key, this form keeps the typed case and drops titles wherever they stand. The
    // capitals rule for trailing titles, the CH rule for qualifiers and the keeping of a name that
    // would become empty all still apply.
    void anywhere_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("form");
        QTest::newRow("title in the middle") << "Foxhollow Ch. Brigadier" << "Foxhollow Brigadier";
        QTest::newRow("qualifier and CH in the middle") << "Foxhollow Int. Ch. Brigadier" << "Foxhollow Brigadier";
        QTest::newRow("capitals title in the middle") << "Rex CD of Westgate" << "Rex of Westgate";
        QTest::newRow("title word in other case stays") << "Rex Cd of Westgate" << "Rex Cd of Westgate";
        QTest::newRow("qualifier without CH stays") << "Foxhollow Am Brigadier" << "Foxhollow Am Brigadier";
        QTest::newRow("only titles") << "CH CD" << "CH CD";
    }
    void anywhere()
    {
        QFETCH(QString, name);
        QFETCH(QString, form);
        QCOMPARE(withoutTitlesAnywhere(name), form);
    }

    // The titles typed before a name, as typed, with the blanks after them.
    void leadingText_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("titles");
        // The prefix comes back as typed, including the dots and every blank after the last title.
        QTest::newRow("one title") << "Ch. ashf" << "Ch. ";
        QTest::newRow("a run, blanks kept") << "Int.  Ch.   ashf" << "Int.  Ch.   ";
        QTest::newRow("joined champion title") << "IntCh Ashford" << "IntCh ";
        QTest::newRow("no title") << "Ashford Lad" << "";
        QTest::newRow("a qualifier without CH is a name") << "Am Ashford" << "";
        // When no name follows the titles, nothing counts as leading, in line with the key's rule
        // that a name never becomes empty.
        QTest::newRow("titles alone") << "Ch. " << "";
        QTest::newRow("a trailing title is not leading") << "Ashford CD" << "";
        // Blanks before the first title belong to the prefix as well.
        QTest::newRow("leading blanks") << "  JW ash" << "  JW ";
    }
    void leadingText()
    {
        QFETCH(QString, name);
        QFETCH(QString, titles);
        QCOMPARE(leadingTitlesText(name), titles);
    }

    // The help page's table lists exactly the words the program drops, in
    // its three places.
    void helpPageTable()
    {
        const QByteArray page = readAll(QStringLiteral(BRINDLEWICK_HELP_PAGE));
        const QString html = QString::fromUtf8(page);
        // The non-greedy match with DotMatchesEverythingOption spans lines and stops at the first
        // closing table tag.
        const QRegularExpression tablePattern(QStringLiteral("<table id=\"titles\">(.*?)</table>"),
                                              QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch table = tablePattern.match(html);
        QVERIFY2(table.hasMatch(), "no table of titles in the help page");
        // Each row must be written exactly this way, with no attributes and no blanks between
        // tags; the first cell is ignored and the second is captured. A row written differently is
        // skipped, and the count check then fails.
        const QRegularExpression rowPattern(QStringLiteral("<tr><td>[^<]*</td><td>([^<]*)</td></tr>"));
        QList<QStringList> rows;
        for (auto it = rowPattern.globalMatch(table.captured(1)); it.hasNext();)
            rows << it.next().captured(1).split(QStringLiteral(", "));
        // The rows come in this order: leading titles, qualifiers before CH, then trailing titles.
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(0), leadingTitles());
        QCOMPARE(rows.at(1), championQualifiers());
        QCOMPARE(rows.at(2), trailingTitles());
    }
};

QTEST_GUILESS_MAIN(TestNameTitles)
#include "tst_nametitles.moc"
