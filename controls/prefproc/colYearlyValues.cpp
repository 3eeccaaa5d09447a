/*
 * Keeps a company figure's yearly history for display and for averaging. Add fills one entry per
 * year and stores it beside its key in two parallel lists, which Remove and Clear change together
 * so that a position means the same year in both. Striking an entry changes only that entry;
 * CalculateAverage works the mean out afresh on each call, from the flags as they stand.
 */
#include "colYearlyValues.h"

#include "SafeDivide.h"
#include "VB.h"

#include <cmath>

namespace {

constexpr qint32 white = 0xFFFFFF;
constexpr qint32 yellow = 0x00FFFF;
constexpr qint32 red = 0x0000FF;
constexpr qint32 blue = 0xFF0000;
constexpr qint32 black = 0x000000;

// 10^a / 10^b, 0 for a divisor of 0.
double UnitScale(int a, int b)
{
    return mdlKDFMisc::SafeDivide(std::pow(10.0, a), std::pow(10.0, b));
}

} // namespace

void clsYearlyValue::setAllowStrikeOut(bool allow)
{
    m_allowStrikeOut = allow;
    m_backColor = allow ? yellow : white;
}

void clsYearlyValue::setStrikeout(bool struck)
{
    // A strike asked for while it is not allowed is dropped, not remembered: allowing it later
    // does not bring it back. The text colour is set here alone, so setAllowStrikeOut has to come
    // first.
    m_strikeout = m_allowStrikeOut && struck;
    m_foreColor = !m_allowStrikeOut ? black : m_strikeout ? red : blue;
}

QString clsYearlyValue::DisplayFormattedAmount() const
{
    const double value = m_currencyUnits == 1 ? m_amount : m_amount * UnitScale(6, m_currencyUnits);
    // A double beyond a float's range must not be cast, so an infinite, undefined or larger figure
    // shows as 0; 3.4e38 lies just under the largest float.
    const float shown = std::isfinite(value) && std::abs(value) < 3.4e38 ? float(value) : 0.0f;
    return QLatin1Char(' ') + vb::formatSingle(shown, m_format) + QLatin1Char(' ');
}

colYearlyValues::Entry colYearlyValues::Add(double amount, bool allowStrikeOut, bool strikeOut, const QString &format,
                                            const QString &currencyChar, qint32 currencyUnits, const QString &key)
{
    auto entry = std::make_shared<clsYearlyValue>();
    entry->setAmount(amount);
    // Strike-out first: a struck flag then stays only on a strikeable year.
    entry->setAllowStrikeOut(allowStrikeOut);
    entry->setStrikeout(strikeOut);
    entry->setFormat(format);
    entry->setCurrencyChar(currencyChar);
    entry->setCurrencyUnits(currencyUnits);
    m_entries.append(entry);
    m_keys.append(key);
    return entry;
}

colYearlyValues::Entry colYearlyValues::Item(const QString &key) const
{
    bool ok = false;
    const int number = key.toInt(&ok);
    if (!ok || number < 0 || number >= Count())
        return nullptr;
    const qsizetype at = m_keys.indexOf(key);
    return at >= 0 ? m_entries[at] : nullptr;
}

void colYearlyValues::Remove(const QString &key)
{
    const qsizetype at = m_keys.indexOf(key);
    if (at < 0)
        return;
    m_entries.removeAt(at);
    m_keys.removeAt(at);
}

void colYearlyValues::Clear()
{
    m_entries.clear();
    m_keys.clear();
}

double colYearlyValues::CalculateAverage() const
{
    double total = 0;
    int count = 0;
    for (int i = 0; i < Count() && i < m_strikeOutYears; ++i) {
        const Entry entry = Item(QString::number(i));
        // A 0 counts as a year without a figure, which would pull the mean down: 30, 0 and 35
        // average to 32.5, not 21.7.
        if (!entry || !entry->AllowStrikeOut() || entry->Strikeout() || entry->Amount() == 0)
            continue;
        total += entry->Amount();
        ++count;
    }
    return count > 0 ? total / count : 0.0;
}

void colYearlyValues::setStrikeOutYears(qint16 years)
{
    m_strikeOutYears = years;
    m_defaultBackColor = years != 0 ? yellow : white;
    m_defaultForeColor = years != 0 ? blue : black;
}
