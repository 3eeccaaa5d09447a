#pragma once

// Helper routines the data-entry library takes from the shared ones: the tab
// under a mouse position, prices in eighths, the greatest common divisor,
// opening a combo box's list, the last day of a month and a fraction price
// back to decimal text (mdlKDFMisc.h, mdlKDFMiscNumbers.h,
// mdlKDFMiscWidgets.h). The names stay reachable as zrdde::mdlKDFMisc so
// the control's code reads as before.

#include "mdlKDFMisc.h"
#include "mdlKDFMiscNumbers.h"
#include "mdlKDFMiscWidgets.h"

namespace zrdde::mdlKDFMisc {

using ::mdlKDFMisc::FractionTextToDecimal;
using ::mdlKDFMisc::LastDayOfMonth;
using ::mdlKDFMisc::ShowComboDropDown;

} // namespace zrdde::mdlKDFMisc
