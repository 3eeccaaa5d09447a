#pragma once

// A road of the keyboard month's walk (KeyboardMonthWalkTests.cpp): an exchange file opened, and its graph read and printed at once.

#include "ProgramWalk.h"

namespace programWalk {

inline void walkAnExchangeFileGraphAtOnce(ProgramWalk &walk)
{
    walk.setStep("an exchange file's graph at once");
}

} // namespace programWalk
