#pragma once
#include <QString>

// A system-wide named lock held until the process ends. It is shared, so a
// second copy of the program takes it too and runs normally; the system
// releases it when the process exits.
namespace NamedLock {
void hold(const QString &name);
}
