/*
 * Holds the guide figures being edited as plain arrays and dates, and does the arithmetic that
 * ties each box to an array element. A company's figures come in through load, are moved by the
 * shifts, and go back through store. Typed text passes FormatEntry first and EntryFigure second,
 * so what the first could not read the second refuses. Positions count backwards from latestMonth
 * and latestQData, so a shift has to move a date and its arrays by the same distance. The marked
 * row is not stored but worked out from the two quarter dates.
 */
#include "FYNDEValues.h"

#include "GuideRules.h"
#include "VB.h"
#include "YearMove.h"
#include "ZRDClock.h"
#include "mdlKDFMisc.h"
#include "mdlKDFMiscNumbers.h"

#include <QRegularExpression>

#include <cfloat>
#include <cmath>

namespace fynde {

namespace {

void padTo(QVector<double> &values, int size)
{
    if (values.size() < size)
        values.resize(size, 0.0);
}

void padDates(QVector<QDateTime> &values, int size)
{
    if (values.size() < size)
        values.resize(size);
}

// The year's months of a date that is not valid count as December, so a
// grid without a latest month shows every box.
int monthOrDecember(const QDateTime &date)
{
    const int m = date.isValid() ? date.date().month() : 12;
    return m >= 1 && m <= 12 ? m : 12;
}

} // namespace

EntryFormats FormatsFor(int edition)
{
    if (edition == 1)
        return {QStringLiteral("0.00"), QStringLiteral("0.00")};
    return {QStringLiteral("0.000"), QStringLiteral("0.00")};
}

void FYNDEValues::reset()
{
    prices = QVector<double>(PriceBoxes, 0.0);
    qEPS = QVector<double>(QuarterRows, 0.0);
    for (QVector<double> *series : quarterlyNumberSeries())
        padTo(*series, QuarterRows);
    padDates(qExDiv, QuarterRows);
    for (QVector<double> *series : guideSeries())
        padTo(*series, GuideYears);
    const QDateTime now = ZRDClock::now();
    latestMonth = latestQData = latestQEnding = now;
    latestGuideYear = 0;
}

void FYNDEValues::load(const ZRDCompany &company)
{
    prices = company.vntMPrice;
    qEPS = company.vntQEPS;
    qCSO = company.vntQCSO;
    qDeprec = company.vntQDeprec;
    qDiv = company.vntQDiv;
    qExDiv = company.vntQExDiv;
    qNetInc = company.vntQNetInc;
    qPTI = company.vntQPTI;
    qSales = company.vntQSales;
    qTaxRate = company.vntQTaxRate;
    latestMonth = company.datLatestMData;
    latestQData = company.datLatestQData;
    latestQEnding = company.datLatestQEnding;
    latestGuideYear = company.intLatestFYNFY;
    // A company may come without a guide. Emptied first, these arrays become zeros in the padding
    // below; otherwise the previous company's limits would stay.
    buyBelow.clear();
    sellAbove.clear();
    hiPE.clear();
    lowPE.clear();
    if (const ZRDJFYNPtr &guide = company.vntJFYN) {
        buyBelow = guide->vntBuyBelow;
        sellAbove = guide->vntSellAbove;
        hiPE = guide->vntHiPE;
        lowPE = guide->vntLowPE;
    }
    padTo(prices, PriceBoxes);
    for (QVector<double> *series : quarterlyNumberSeries())
        padTo(*series, QuarterRows);
    padDates(qExDiv, QuarterRows);
    for (QVector<double> *series : guideSeries())
        padTo(*series, GuideYears);
}

void FYNDEValues::store(ZRDCompany &company) const
{
    company.vntMPrice = prices;
    company.vntQEPS = qEPS;
    company.vntQCSO = qCSO;
    company.vntQDeprec = qDeprec;
    company.vntQDiv = qDiv;
    company.vntQExDiv = qExDiv;
    company.vntQNetInc = qNetInc;
    company.vntQPTI = qPTI;
    company.vntQSales = qSales;
    company.vntQTaxRate = qTaxRate;
    company.datLatestMData = latestMonth;
    company.datLatestQData = latestQData;
    company.datLatestQEnding = latestQEnding;
    company.intLatestFYNFY = latestGuideYear;
    if (!company.vntJFYN)
        company.vntJFYN = std::make_shared<ZRDJFYN>();
    company.vntJFYN->vntBuyBelow = buyBelow;
    company.vntJFYN->vntSellAbove = sellAbove;
    company.vntJFYN->vntHiPE = hiPE;
    company.vntJFYN->vntLowPE = lowPE;
}

QVector<QVector<double> *> FYNDEValues::quarterlyNumberSeries()
{
    // The pointers lead into this object, so use them at once and do not keep them past its life.
    // qExDiv holds dates and cannot join the list; each shift has to move it separately.
    return {&qEPS, &qCSO, &qDeprec, &qDiv, &qNetInc, &qPTI, &qSales, &qTaxRate};
}

QVector<QVector<double> *> FYNDEValues::guideSeries()
{
    return {&buyBelow, &sellAbove, &hiPE, &lowPE};
}

// ---------------------------------------------------------------------------
// Box texts

namespace {

// The text as one number, blanks inside removed; nothing when it is none.
std::optional<double> entryNumber(const QString &text)
{
    QString compact = text;
    compact.remove(QLatin1Char(' '));
    if (compact.isEmpty())
        return std::nullopt;
    return vb::toNumber(compact);
}

} // namespace

QString FormatEntry(const QString &text, const QString &format)
{
    QString t = text.trimmed();
    // The first pass reads the text as a plain number. If that fails and the text is a fraction,
    // the second reads its decimal form: 12 3/4 becomes 12.75 and leaves as 12.750 in the format
    // 0.000. The second pass converts nothing, so the loop ends.
    for (int pass = 0; pass < 2; ++pass) {
        if (t == QLatin1String("-") || t.isEmpty())
            return QString();
        if (const std::optional<double> number = entryNumber(t)) {
            // Beyond the single range no box figure can hold it.
            if (!std::isfinite(*number) || std::fabs(*number) > double(FLT_MAX))
                break;
            if (*number == 0)
                return QString();
            return vb::format(*number, format);
        }
        if (pass == 1)
            break;
        // A price with a fraction ("12 3/4", "3/4"): its decimal form, read
        // again. A fraction without its numerator or denominator ("1/",
        // "12 /4", "3/0") is no number, not an empty box.
        static const QRegularExpression fraction(QStringLiteral("^-?(\\d+\\s+)?\\d+/\\d*[1-9]\\d*$"));
        if (!fraction.match(t).hasMatch())
            break;
        QString decimal = mdlKDFMisc::FractionTextToDecimal(t);
        decimal.remove(QLatin1Char(' '));
        // A fraction that comes out as nothing ("12 /4") is no number, not
        // an empty box.
        if (decimal.isEmpty() || decimal == t)
            break;
        t = decimal;
    }
    // Every break lands here: the text goes back as given, less its outer blanks, for EntryFigure
    // to refuse.
    return text.trimmed();
}

std::optional<float> EntryFigure(const QString &shownText)
{
    const QString t = shownText.trimmed();
    if (t.isEmpty())
        return 0.0f;
    const std::optional<double> number = entryNumber(t);
    if (!number || !std::isfinite(*number) || std::fabs(*number) > double(FLT_MAX))
        return std::nullopt;
    // The range test has to come first, because converting a double beyond the range of float is
    // undefined in C++.
    return float(*number);
}

QString FigureText(double figure, const QString &format)
{
    return FormatEntry(vb::cstrDouble(figure), format);
}

// ---------------------------------------------------------------------------
// The price grid

int PriceIndexOfBox(int box, const QDateTime &latestMonth)
{
    if (box < 0 || box >= PriceBoxes)
        return -1;
    // The grid starts at December, so the months the newest year still lacks are taken off. For a
    // June latest month that is 6: box 6 is element 0, box 71 is element 65 and box 5 gives -1.
    const int index = box - (12 - monthOrDecember(latestMonth));
    return index >= 0 ? index : -1;
}

int BoxOfPriceIndex(int index, const QDateTime &latestMonth)
{
    if (index < 0)
        return -1;
    const int box = index + (12 - monthOrDecember(latestMonth));
    return box < PriceBoxes ? box : -1;
}

int YearOfColumn(int column, const QDateTime &latestMonth)
{
    return (latestMonth.isValid() ? latestMonth.date().year() : ZRDClock::today().year()) - column;
}

int PriceFocusBox(const QDateTime &latestMonth)
{
    // Counts from today up to the latest month. Today in April with a latest month of June gives
    // element 2 and so box 8, the April row. Once today is past the latest month the count is
    // negative and no box is chosen.
    const int index = MonthsBetween(ZRDClock::now(), latestMonth);
    return index >= 0 && index < PriceBoxes ? BoxOfPriceIndex(index, latestMonth) : -1;
}

// ---------------------------------------------------------------------------
// The quarterly rows

QVector<QuarterRow> QuarterRowLabels(const QDateTime &qDate, const QDateTime &lastFY, int lastFYYear)
{
    QVector<QuarterRow> rows;
    rows.reserve(QuarterRows);
    const bool known = lastFY.isValid() && qDate.isValid();
    int n = known ? QuartersBetween(lastFY, qDate) % 4 : 0;
    // The remainder in C++ keeps the sign of its left operand, so for a quarter before the
    // fiscal-year end -3 becomes 1.
    if (n < 0)
        n += 4;
    bool band = true;
    QDateTime d = qDate;
    for (int k = 0; k < QuarterRows; ++k) {
        if (n == 0)
            n = 4;
        // Going down the rows is going back in time, so a fourth quarter opens an older fiscal
        // year and the colour flips there. Starting at Q2, two rows are white and the next four
        // cyan.
        if (n == 4)
            band = !band;
        QuarterRow row;
        row.band = band;
        row.caption = QStringLiteral("Q%1 FY ").arg(n);
        if (known) {
            // With a last fiscal year of 2000, m = 3 gives 2001, 0 and -3 give 2000, and -4 gives
            // 1999.
            const int m = QuartersBetween(lastFY, d);
            // Quarters 1 to 4 after the fiscal-year end belong to the next
            // fiscal year, 0 to -3 to that year: the quotient taken upwards.
            const int year = lastFYYear + (m > 0 ? (m + 3) / 4 : -((-m) / 4));
            row.caption += QString::number(year) + QStringLiteral(" (") +
                           vb::formatDate(d, QStringLiteral("mmm yyyy")) + QStringLiteral(")");
            d = MonthEndAfter(d, -3);
        }
        rows.append(row);
        --n;
    }
    return rows;
}

int MarkedRow(const FYNDEValues &values)
{
    const int r = QuartersBetween(values.latestQEnding, values.latestQData);
    return r >= 0 && r < QuarterRows ? r : -1;
}

QColor RowColor(bool band)
{
    return band ? QColor(255, 255, 255) : QColor(192, 255, 255);
}

QColor MarkedRowColor()
{
    return QColor(255, 255, 0);
}

int QuarterScrollValue(int row, int max)
{
    if (row < 9)
        return 0;
    // Each position shows nine rows. With the control's max of 9776 this gives 3275, and the view
    // of 3300 twips then runs to 6575, around rows 9 to 17, which lie from 3360 to 6525.
    if (row < 18)
        return int(vb::roundHalfEven(max * 0.335));
    if (row < 27)
        return int(vb::roundHalfEven(max * 0.67));
    return max;
}

// ---------------------------------------------------------------------------
// The shifts

void AddNewQuarter(FYNDEValues &values)
{
    values.latestQData = MonthEndAfter(values.latestQData, 3);
    // As both dates move by the same quarter, their distance, and so the marked row, stays as it
    // was.
    values.latestQEnding = MonthEndAfter(values.latestQEnding, 3);
    for (QVector<double> *series : values.quarterlyNumberSeries())
        YearMove::Shift(*series, 1);
    YearMove::Shift(values.qExDiv, 1);
}

bool CanAddYear(const FYNDEValues &values, const QDateTime &lastFY)
{
    if (!lastFY.isValid())
        return false;
    return GuideRules::GuideYears(values.latestGuideYear, lastFY.date().year(), lastFY).canMoveOn();
}

void AddYear(FYNDEValues &values, const QDateTime &lastFY)
{
    if (!lastFY.isValid())
        return;
    // The guide's years as its readers take them, one on: rows and years
    // move together even from a guide year that reads as the start.
    const GuideRules::GuideYears years(values.latestGuideYear, lastFY.date().year(), lastFY);
    values.latestGuideYear = years.latestGuideYear(years.beyondStart() + 1);
    // The calendar month stays the same, so the offset in PriceIndexOfBox does too, and twelve
    // places move each price exactly one year column to the left.
    values.latestMonth = MonthEndAfter(values.latestMonth, 12);
    YearMove::Shift(values.prices, 12);
    // The data moves on while latestQEnding stays, so the marked row drops by four, as from 0 to
    // 4. From row 32 on it leaves the 36 rows and MarkedRow gives -1.
    values.latestQData = MonthEndAfter(values.latestQData, 12);
    for (QVector<double> *series : values.quarterlyNumberSeries())
        YearMove::Shift(*series, 4);
    YearMove::Shift(values.qExDiv, 4);
    for (QVector<double> *series : values.guideSeries())
        YearMove::Shift(*series, 1);
}

bool SpinQuarterDown(FYNDEValues &values)
{
    if (QuartersBetween(values.latestQEnding, values.latestQData) >= QuarterRows - 1)
        return false;
    values.latestQEnding = MonthEndAfter(values.latestQEnding, -3);
    return true;
}

bool UpNeedsNewQuarter(const FYNDEValues &values)
{
    return QuartersBetween(values.latestQEnding, values.latestQData) < 1;
}

void SpinQuarterUp(FYNDEValues &values)
{
    // No limit is tested here: ask UpNeedsNewQuarter first, or the date passes row 0 and no row is
    // marked.
    values.latestQEnding = MonthEndAfter(values.latestQEnding, 3);
}

} // namespace fynde
