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
// True when both paths name the same file: links followed, "." and ".."
// resolved, another hard link of it included; a path where nothing stands yet
// is compared as written, made absolute. False when either is empty. The one
// test of file identity: a target that is the open pedigree, the same
// pedigree chosen twice.
bool sameFile(const QString &a, const QString &b);
}
