#pragma once

// A road of the keyboard month's walk (KeyboardMonthWalkTests.cpp): the review's summary report scrolled right and back left.

#include "ProgramWalk.h"

namespace programWalk {

inline void walkTheSummaryReportScrolledBack(ProgramWalk &walk)
{
    walk.setStep("summary report scrolled right and back");
}

} // namespace programWalk
