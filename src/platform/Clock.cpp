/*
 * Returns the time fixed by tests while it is valid, else the system's local time.
 */
#include "Clock.h"

namespace Clock {

static QDateTime &fixedTime()
{
    static QDateTime fixed;
    return fixed;
}

QDateTime now()
{
    return fixedTime().isValid() ? fixedTime() : QDateTime::currentDateTime();
}

void setFixed(const QDateTime &when)
{
    fixedTime() = when;
}

}
