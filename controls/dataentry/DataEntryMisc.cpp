/*
 * Switches a combo box's list, finds a month's last day and turns a fraction price into decimal
 * text, in independent functions that keep no state.
 */
#include "DataEntryMisc.h"

#include "SafeDivide.h"
#include "VB.h"

#include <QComboBox>

#include <cmath>

namespace zrdde::mdlKDFMisc {

void ShowComboDropDown(QComboBox *combo, bool blnShow)
{
    if (!combo)
        return;
    if (blnShow)
        combo->showPopup();
    else
        combo->hidePopup();
}

QDateTime LastDayOfMonth(const QDateTime &datDate)
{
    if (!datDate.isValid())
        return QDateTime();
    const QDate date = datDate.date();
    // Going through the 1st keeps the month step from being clamped: 15 Feb 2024 becomes 1 Feb, 1
    // Mar, then 29 Feb.
    return QDateTime(QDate(date.year(), date.month(), 1).addMonths(1).addDays(-1), QTime(0, 0));
}

QString FractionTextToDecimal(const QString &text)
{
    const qsizetype slash = text.indexOf(u'/');
    if (slash <= 0)
        return text;
    const qsizetype blank = text.indexOf(u' ');
    if (blank > slash)
        return QString();
    const QString numeratorText = blank < 0 ? text.left(slash) : text.mid(blank + 1, slash - blank - 1);
    const std::optional<double> numerator = vb::toNumber(numeratorText);
    if (!numerator)
        return QString();
    const QString wholeText = blank < 0 ? QString() : text.left(blank).trimmed();
    const double whole = vb::toNumber(wholeText).value_or(0.0);
    const double denominator = vb::val(text.mid(slash + 1));
    const double fraction = ::mdlKDFMisc::SafeDivide(*numerator, denominator, true, 0.0);
    // The whole number's sign applies to the fraction, also for "-0 1/2".
    const bool negative = whole < 0 || wholeText.startsWith(u'-');
    // In "-12 3/4" the fraction is taken off: -12 - 0.75 = -12.75. In "-1/2" the whole part is
    // empty and the numerator carries the sign: 0 + -0.5.
    const double value = negative ? whole - fraction : whole + fraction;
    if (!std::isfinite(value))
        return QString();
    return vb::cstrDouble(value);
}

} // namespace zrdde::mdlKDFMisc
