#pragma once

// Helper routines the data-entry library carries for itself: opening a
// combo box's list, the last day of a month, and a fraction price back to
// decimal text. The tab under a mouse position, prices in eighths and the
// greatest common divisor are shared (mdlKDFMiscWidgets.h,
// mdlKDFMiscNumbers.h).
//
// They live in zrdde::mdlKDFMisc so that they never collide with the
// program's or another control library's routines of the same name.

#include "mdlKDFMiscNumbers.h"
#include "mdlKDFMiscWidgets.h"

#include <QDateTime>
#include <QString>

class QComboBox;

namespace zrdde::mdlKDFMisc {

// Opens (true) or closes (false) the combo box's list. Nothing without a
// combo box.
void ShowComboDropDown(QComboBox *combo, bool blnShow);

// The last day of the date's month, at midnight. A null date gives a null
// date.
QDateTime LastDayOfMonth(const QDateTime &datDate);

// "12 3/4" -> "12.75", "3/4" -> "0.75", "-12 3/4" -> "-12.75" (the whole
// number's sign applies to the fraction; "-0 1/2" and "-1/2" give "-0.5").
// A text without "/" after its first character comes back unchanged; a
// numerator that is not a number, or a "/" before the blank, gives "";
// a zero numerator or denominator gives the whole number alone
// ("12 0/4" -> "12").
QString FractionTextToDecimal(const QString &text);

} // namespace zrdde::mdlKDFMisc
