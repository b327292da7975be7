#pragma once
#include <QString>

// Facts about the program that several places print.
namespace Product {
inline QString name() { return QStringLiteral("Brindlewick"); }
inline QString website() { return QStringLiteral("https://brindlewick.org/"); }
}
