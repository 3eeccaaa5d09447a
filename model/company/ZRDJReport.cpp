#include "ZRDJReport.h"

#include "ZRDClock.h"

ZRDJReport::ZRDJReport()
    : datKDR8g(ZRDClock::today(), QTime(0, 0))
{
}
