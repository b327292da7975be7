#pragma once
#include <QDateTime>

// The local date and time. Tests may fix it.
namespace Clock {
QDateTime now();
void setFixed(const QDateTime &when);  // an invalid time returns to the real clock
}
