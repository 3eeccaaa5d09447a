#pragma once

// Helper routines the data-entry library carries for itself: the tab under
// a mouse position, opening a combo box's list, the last day of a month,
// prices as whole numbers and eighths, the greatest common divisor, and a
// fraction price back to decimal text.
//
// They live in zrdde::mdlKDFMisc so that they never collide with the
// program's or another control library's routines of the same name.

#include <QDateTime>
#include <QString>
#include <QVector>

class QComboBox;
class QTabBar;

namespace zrdde::mdlKDFMisc {

// 1-based index of the tab whose span holds x, 0 when none does. The tabs
// lie side by side from x = 0 with the given widths; both edges of a span
// count, so a position on the boundary between two tabs gives the left one.
int TabAtPosition(const QVector<double> &tabWidths, double sngX);
// The same over a tab bar, x in the tab bar's own pixels, taking each
// tab where the tab bar placed it.
int TabAtPosition(const QTabBar *tabStrip, double sngX);

// Opens (true) or closes (false) the combo box's list. Nothing without a
// combo box.
void ShowComboDropDown(QComboBox *combo, bool blnShow);

// The last day of the date's month, at midnight. A null date gives a null
// date.
QDateTime LastDayOfMonth(const QDateTime &datDate);

// |a| and |b| reduced by Euclid; 0 when b is 0, |b| when a is 0.
qint32 GreatestCommonDivisor(qint32 lngA, qint32 lngB);

// A decimal price text ("." as decimal point) as whole number and eighths:
// "12.5" -> "12 1/2", "0.75" -> "3/4", "12.06" -> "12". Thousandths are
// taken to the nearest eighth (63 and up go up); an eighth that reaches a
// whole carries into the whole number ("12.95" -> "13"). A text without
// "." or with only zeros after it comes back as its whole part. An empty
// text, or one that reads as 0, gives "" unless blnShowZero is set (then
// "0"). A value between -1 and 0 keeps its sign ("-0.5" -> "-1/2"). A text
// with a "." that is not one number comes back unchanged.
QString FormatFractionPrice(const QString &strText, bool blnShowZero);

// "12 3/4" -> "12.75", "3/4" -> "0.75", "-12 3/4" -> "-12.75" (the whole
// number's sign applies to the fraction; "-0 1/2" and "-1/2" give "-0.5").
// A text without "/" after its first character comes back unchanged; a
// numerator that is not a number, or a "/" before the blank, gives "";
// a zero numerator or denominator gives the whole number alone
// ("12 0/4" -> "12").
QString FractionTextToDecimal(const QString &text);

} // namespace zrdde::mdlKDFMisc
