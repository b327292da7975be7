#pragma once
#include <QList>
#include <QSize>
#include <QString>

// The markup a breeder puts into a box: champion marks ("<CHAMP>…</CHAMP>"),
// a picture's tag ("<IMG SRC=… WIDTH=… HEIGHT=…>") and line breaks ("<BR>").
// Tags are written in capitals and read in any letter case. Every folder that
// writes, shows or compares box texts goes through here.
namespace Markup {

// The name wrapped in champion marks.
QString champion(const QString &name);

// The tag for a picture file name (no folder) of the given size. A double
// quote would end the SRC value early, so it is written as an entity; "%",
// "#" and "?" would be read as an escape, a fragment or a query, so they are
// percent-encoded ("%" first, so the others' escapes stay as they are).
QString imageTag(const QString &fileName, QSize size);
// The SRC of the first picture tag in the text with those escapes decoded;
// empty when there is none.
QString imageSource(const QString &text);

// One left-to-right pass, letter case ignored; the inserted text and pieces
// that come to meet after a removal are not searched again.
QString replaceEvery(const QString &text, const QString &from, const QString &to);
// Every opening and closing champion mark (any letter case) replaced.
QString replaceChampionMarks(const QString &text, const QString &open, const QString &close);
// Every "<BR>" (any letter case) removed, nothing put in its place.
QString withoutBreaks(const QString &text);

// The text without any complete <...> tag (marks, pictures and breaks leave
// nothing behind), blanks trimmed and inner runs made one space, letter case
// kept: the first step of a dog's key and how a header becomes a name.
QString withoutTags(const QString &text);

// The text as shown on paper: tags removed, champion marks (blanks inside
// allowed) followed, a line break and runs of blanks as one space, and for
// every character whether it lies in a champion part.
struct Styled {
    QString text;
    QList<bool> champion;  // one flag per character of text
};
Styled styled(const QString &text);
inline QString shownText(const QString &text) { return styled(text).text; }

}
