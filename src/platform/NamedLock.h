#pragma once
#include <QString>

// A system-wide named lock held until the process ends. It is shared, so a
// second copy of the program takes it too and runs normally; the system
// releases it when the process exits.
namespace NamedLock {
#ifndef Q_OS_WIN
// Where the lock of that name lives: the user's runtime folder, or the shared
// temp folder with the user's id in the name.
QString lockPath(const QString &name);
#endif
// True when the lock is held. Only a regular file owned by the user is used;
// a link, pipe or someone else's file there gives false, without waiting.
bool hold(const QString &name);
}
