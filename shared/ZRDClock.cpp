#include "ZRDClock.h"

namespace {
// Only tests set this; the program always reads the system clock.
QDateTime fixedMoment;
}

QDateTime ZRDClock::now()
{
    return fixedMoment.isValid() ? fixedMoment : QDateTime::currentDateTime();
}

QDate ZRDClock::today()
{
    return now().date();
}

void ZRDClock::setFixed(const QDateTime &moment)
{
    fixedMoment = moment;
}

void ZRDClock::reset()
{
    fixedMoment = QDateTime();
}
