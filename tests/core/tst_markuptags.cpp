/*
 * Checks Markup's two writers, the champion mark and the image tag, and its readers. imageSource
 * takes the first image's file name back out of a header, and one box text is read several ways:
 * as a key's first step, as styled paper text with a champion flag per character, as shown text
 * and as a page title. replaceChampionMarks swaps the marks for caller-given strings. Most slots
 * take their rows from a _data slot.
 */
#include "core/Markup.h"

#include <QTest>

// The markup module's reading and writing. The readers differ on purpose: a
// dog's key drops a line break without a trace, paper shows it as a blank, the
// page's title drops it and its body keeps it; only the paper reads champion
// marks with blanks inside the brackets.
class TestMarkupTags : public QObject
{
    Q_OBJECT
private slots:
    void championWraps()
    {
        QCOMPARE(Markup::champion(QStringLiteral("Rex of Oak")), QStringLiteral("<CHAMP>Rex of Oak</CHAMP>"));
        // An empty name still gets both tags.
        QCOMPARE(Markup::champion(QString()), QStringLiteral("<CHAMP></CHAMP>"));
    }

    void imageTagFormat()
    {
        // The size becomes the WIDTH and HEIGHT attributes. In the second call, %, #, ? and the
        // quote become %25, %23, %3F and &quot;.
        QCOMPARE(Markup::imageTag(QStringLiteral("kennel.jpg"), QSize(240, 80)),
                 QStringLiteral("<IMG SRC=\"kennel.jpg\" WIDTH=\"240\" HEIGHT=\"80\">"));
        // "%" is encoded first, so the other escapes are not encoded twice.
        QCOMPARE(Markup::imageTag(QStringLiteral("a%b#c?d\"e.jpg"), QSize(1, 2)),
                 QStringLiteral("<IMG SRC=\"a%25b%23c%3Fd&quot;e.jpg\" WIDTH=\"1\" HEIGHT=\"2\">"));
    }

    // Names that already hold %23 and %25 must come back unchanged, so the tag's escapes are
    // undone exactly once.
    void imageTagReadsBack_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::newRow("plain") << QStringLiteral("kennel.jpg");
        QTest::newRow("escape lookalikes") << QStringLiteral("50%23 off %25.jpg");
        QTest::newRow("fragment and query") << QStringLiteral("x#y?z.jpeg");
        QTest::newRow("quotes") << QStringLiteral("say \"hi\".jpg");
        QTest::newRow("non-Latin") << QStringLiteral("Zwinger \u00d6\u017c.jpg");
    }
    void imageTagReadsBack()
    {
        QFETCH(QString, fileName);
        // The tag sits between other header text, so imageSource must find it inside a longer
        // string.
        const QString header = QStringLiteral("Pedigree of ") + Markup::imageTag(fileName, QSize(3, 4))
                               + QStringLiteral("<BR>Rex");
        QCOMPARE(Markup::imageSource(header), fileName);
    }

    // The tag and SRC are read in any case and at any attribute position, only the first image is
    // used, IMG needs a blank after it, and escapes are decoded in any case.
    void imageSource_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("source");
        QTest::newRow("none") << QStringLiteral("Rex <B>") << QString();
        QTest::newRow("any case, SRC not first") << QStringLiteral("<img width=\"1\" src=\"a.jpg\">")
                                                 << QStringLiteral("a.jpg");
        QTest::newRow("first of two") << QStringLiteral("<IMG SRC=\"a.jpg\"><IMG SRC=\"b.jpg\">")
                                      << QStringLiteral("a.jpg");
        QTest::newRow("no blank after IMG") << QStringLiteral("<IMGSRC=\"a.jpg\">") << QString();
        QTest::newRow("escapes any case") << QStringLiteral("<IMG SRC=\"a%3fb&QUOT;.jpg\">")
                                          << QStringLiteral("a?b\".jpg");
    }
    void imageSource()
    {
        QFETCH(QString, text);
        QFETCH(QString, source);
        QCOMPARE(Markup::imageSource(text), source);
    }

    // The same box text as a key's first step, on paper and in the page title.
    void readers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("withoutTags");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("red");  // 'r' under every champion character on paper
        QTest::addColumn<QString>("title");
        // Ch. is not flagged. Only the three letters inside the mark are, which gives four blanks
        // and then rrr.
        QTest::newRow("marks") << "Ch. <CHAMP>Rex</CHAMP>" << "Ch. Rex" << "Ch. Rex" << "    rrr"
                               << "Ch. <CHAMP>Rex</CHAMP>";
        QTest::newRow("line break") << "Rex<BR>Kennel" << "RexKennel" << "Rex Kennel" << "          "
                                    << "RexKennel";
        QTest::newRow("blanks inside a mark") << "< champ >Rex</ CHAMP >" << "Rex" << "Rex" << "rrr"
                                              << "< champ >Rex</ CHAMP >";
        // Tags other than the champion mark are removed by the key and the paper readers but never
        // flagged; the title keeps every tag.
        QTest::newRow("other tags") << "a<b>c <IMG SRC=\"x.jpg\">d" << "ac d" << "ac d" << "    "
                                    << "a<b>c <IMG SRC=\"x.jpg\">d";
        // A < with no closing > is ordinary text for every reader.
        QTest::newRow("lone bracket") << "Rex < Max" << "Rex < Max" << "Rex < Max" << "         "
                                      << "Rex < Max";
        // The key and paper readers trim the ends and shrink runs of blanks to one; the title
        // leaves blanks as typed.
        QTest::newRow("blank runs") << "  Rex \t Max  " << "Rex Max" << "Rex Max" << "       "
                                    << "  Rex \t Max  ";
        // The blank between two marks is flagged too, so the red run over A B stays unbroken.
        QTest::newRow("blank between two champion parts")
            << "<CHAMP>A</CHAMP> <CHAMP>B</CHAMP>" << "A B" << "A B" << "rrr"
            << "<CHAMP>A</CHAMP> <CHAMP>B</CHAMP>";
        // By contrast, a blank just before a closing mark is not flagged: only A is red.
        QTest::newRow("blank at a mark's end") << "<CHAMP>A </CHAMP>B" << "A B" << "A B" << "r  "
                                               << "<CHAMP>A </CHAMP>B";
        QTest::newRow("plain name") << "Rex Max" << "Rex Max" << "Rex Max" << "       " << "Rex Max";
        QTest::newRow("plain name, blanks around and between")
            << " Rex  Max\t" << "Rex Max" << "Rex Max" << "       " << " Rex  Max\t";
        QTest::newRow("plain name, one tab") << "Rex\tMax" << "Rex Max" << "Rex Max" << "       " << "Rex\tMax";
        // A lone blank gives an empty key, empty paper text and no flags, while the title keeps
        // it.
        QTest::newRow("one blank") << " " << "" << "" << "" << " ";
        QTest::newRow("mark left open") << "<CHAMP>Rex" << "Rex" << "Rex" << "rrr" << "<CHAMP>Rex";
        QTest::newRow("empty") << "" << "" << "" << "" << "";
    }
    void readers()
    {
        QFETCH(QString, text);
        QFETCH(QString, withoutTags);
        QFETCH(QString, shown);
        QFETCH(QString, red);
        QFETCH(QString, title);
        QCOMPARE(Markup::withoutTags(text), withoutTags);
        const Markup::Styled styled = Markup::styled(text);
        QCOMPARE(styled.text, shown);
        QCOMPARE(Markup::shownText(text), shown);
        QString marks;
        // styled.champion holds one flag per character of styled.text; this loop turns it into the
        // r-and-blank string of the red column.
        for (const bool champion : styled.champion)
            marks += champion ? QLatin1Char('r') : QLatin1Char(' ');
        QCOMPARE(marks, red);
        QCOMPARE(Markup::withoutBreaks(text), title);
    }

    void replaceChampionMarks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("replaced");
        QTest::newRow("program's marks") << "<CHAMP>Rex</CHAMP>" << "[Rex]";
        QTest::newRow("any case") << "<champ>a</Champ> <cHaMp>b</CHAMP>" << "[a] [b]";
        QTest::newRow("blanks inside stay") << "< CHAMP>a</CHAMP >" << "< CHAMP>a</CHAMP >";
        // After the inner mark becomes [, the text reads <CHA[MP>, and no second pass looks for
        // marks in it.
        QTest::newRow("one pass") << "<CHA<CHAMP>MP>" << "<CHA[MP>";
        // Closing and opening marks are each replaced on their own, without being paired.
        QTest::newRow("unpaired") << "</CHAMP>a<CHAMP>" << "]a[";
    }
    void replaceChampionMarks()
    {
        QFETCH(QString, text);
        QFETCH(QString, replaced);
        QCOMPARE(Markup::replaceChampionMarks(text, QStringLiteral("["), QStringLiteral("]")), replaced);
    }
};

QTEST_GUILESS_MAIN(TestMarkupTags)
#include "tst_markuptags.moc"
