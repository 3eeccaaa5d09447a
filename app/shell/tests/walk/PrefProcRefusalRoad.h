#pragma once

// A road of the keyboard month's walk (KeyboardMonthWalkTests.cpp): a figure the preferred procedure refuses, and the typing that follows.

#include "ProgramWalk.h"

namespace programWalk {

inline void walkARefusedFigureInThePreferredProcedure(ProgramWalk &walk)
{
    walk.setStep("preferred procedure: a refused figure, then more typing");
}

} // namespace programWalk
