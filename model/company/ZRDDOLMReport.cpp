#include "ZRDDOLMReport.h"

#include "ZRDClock.h"

ZRDDOLMReport::ZRDDOLMReport()
    : datLastUpdate(ZRDClock::today(), QTime(0, 0))
{
}
