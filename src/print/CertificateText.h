#pragma once
#include <QList>
#include <QString>

// The text of a slot as the certificate shows it: tags and champion markers
// removed, line breaks and runs of blanks as one space, and for every
// character whether it belongs to a champion part.
namespace CertificateText {

struct Styled {
    QString text;
    QList<bool> champion;  // one flag per character of text
};

Styled styled(const QString &slotText);
inline QString plain(const QString &slotText) { return styled(slotText).text; }

// The SRC of the first image tag in the text with "&quot;", "%23", "%3F" and
// "%25" decoded; empty when there is none.
QString imageSource(const QString &slotText);

// The picture file the header names: a relative name is taken from the
// pedigree's folder. Empty when the header names none.
QString picturePath(const QString &header, const QString &pedigreeFolder);

}
