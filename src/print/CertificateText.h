#pragma once
#include <QString>

// The picture a certificate's header names.
namespace CertificateText {

// The picture file the header's tag names: a relative name is taken from the
// pedigree's folder. Empty when the header names none.
QString picturePath(const QString &header, const QString &pedigreeFolder);

}
