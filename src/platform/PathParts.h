#pragma once
#include <QString>

// The parts of a path text. "/" is the one separator: the file name part is the
// text after the last "/", the directory part the text up to and including it.
namespace PathParts {
QString fileName(const QString &path);
QString directory(const QString &path);
// The text from the last "." of the file name part on, or empty.
QString extension(const QString &path);
// Replaces the extension, or appends newExt when the path has none.
QString changeExtension(const QString &path, const QString &newExt);
// True when both paths exist and name the same file, links followed.
bool sameFile(const QString &a, const QString &b);
}
