#pragma once

// Where the guide chart puts a monthly price, by its own geometry: the
// month it stands in and the year label under it. For a company whose
// price of the month m months before its latest month is 100 + m, so that
// a price tells its month.

#include "FYNGraphModel.h"
#include "GuideRules.h"
#include "QtPrinters.h"

#include <QString>
#include <QStringList>

#include <cmath>

namespace guideChartMonths {

// The price of month m months before `latest`, and the month of a price.
inline double priceOf(int m)
{
    return 100 + m;
}
inline QDateTime monthOfPrice(double price, const QDateTime &latest)
{
    return GuideRules::MonthEndAfter(latest, -int(std::lround(price - 100)));
}

// The month that stands at a chart item (20..91): its months before the
// right edge, from the newest guide year's end a year on.
inline QDateTime monthOnTheChart(const fyngraph::FYNGraphModel &m, int item)
{
    const int before = (fyngraph::cloPart1c71 - item) + m.monthsToRightEdge();
    return GuideRules::MonthEndAfter(m.guideYearEnd(), 12 - before);
}

// The year label the chart prints under an item's month.
inline int yearUnderOnTheChart(const fyngraph::FYNGraphModel &m, int item)
{
    const int before = (fyngraph::cloPart1c71 - item) + m.monthsToRightEdge();
    return m.YearLabel(4 - before / 12);
}

// Every price the chart holds that stands in a month other than its own or
// under another year's label, as "price: month, under year"; `placed`
// counts the prices the chart holds.
inline QStringList pricesOutOfPlace(const fyngraph::FYNGraphModel &m, const QDateTime &latest, int *placed = nullptr)
{
    QStringList out;
    int held = 0;
    for (int item = fyngraph::cloPart1c0; item <= fyngraph::cloPart1c71; ++item) {
        const double price = m.value(item);
        if (price == 0)
            continue;
        ++held;
        const QDateTime month = monthOfPrice(price, latest);
        const QDateTime shownIn = monthOnTheChart(m, item);
        const int under = yearUnderOnTheChart(m, item);
        if (shownIn != month || under != month.date().year())
            out << QStringLiteral("%1 of %2: in %3, under %4")
                       .arg(price)
                       .arg(month.toString(QStringLiteral("MMM yyyy")), shownIn.toString(QStringLiteral("MMM yyyy")))
                       .arg(under);
    }
    if (placed)
        *placed = held;
    return out;
}

} // namespace guideChartMonths
