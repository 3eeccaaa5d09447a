#pragma once

// A road of the keyboard month's walk (KeyboardMonthWalkTests.cpp): figures typed into the full data-entry window, then the access keys of its tabs.

#include "ProgramWalk.h"

namespace programWalk {

inline void walkAccessKeysKeepTypedWork(ProgramWalk &walk)
{
    walk.setStep("full data entry: access keys with typed figures");
}

} // namespace programWalk
