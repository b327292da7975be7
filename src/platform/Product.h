#pragma once
#include "platform/Version.h"

#include <QString>

// Facts about the program that several places print.
namespace Product {
inline QString title() { return QStringLiteral("Brindlewick"); }
// "Brindlewick v4.0".
inline QString titleVersion() { return QStringLiteral("Brindlewick v" BRINDLEWICK_VERSION_SHORT); }
inline QString website() { return QStringLiteral("https://brindlewick.org/"); }
}
