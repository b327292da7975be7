#pragma once
#include "platform/FileResult.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace SafeWrite {

// True when an existing file carries no write permission bit at all: such a
// file is treated as read-only whoever runs the program.
bool isReadOnlyFile(const QString &path);
// True when path is a folder the running user may write to and that carries
// at least one write permission bit (root may write anywhere, but a folder
// without write bits is still meant to be left alone).
bool isWritableFolder(const QString &path);

// Replaces the file's whole content in one step (written to a temporary file
// beside it, then renamed into place). A symbolic link is followed, the
// target's permissions are kept. Success means every byte reached the file;
// on any failure (full disk, size cap, failed rename) the old file is left
// untouched, no temporary file remains and the result says why: NotRegular,
// ReadOnly, or WriteFailed with the system's message.
FileResult writeFile(const QString &path, const QByteArray &content);

// As writeFile, for a file the program keeps for itself (a cache): a
// symbolic link at path is never followed but refused (NotRegular), the link
// and what it names left as they were.
FileResult writeFileRefusingLink(const QString &path, const QByteArray &content);

// Tests only: called with the target after the content is written and before
// the final rename, so a test can make that rename fail. Empty: nothing.
void setBeforeCommitForTesting(std::function<void(const QString &target)> hook);
}
