/*
 * Builds worksheet A's value array from a company and supplies the lookups that drawing and alert
 * rules share. BuildValues first lines the company's newest-first quarter arrays up with the
 * fiscal year through AlignQuarters and fills the quarterly columns. From those it derives the
 * four-quarter sums, and from the sums the yearly changes and the four-quarter margin, so the
 * steps cannot be reordered. Throughout, 0 means "no data", and the helpers pass it on in that
 * sense.
 */
#include "DOLMAData.h"

#include "ProjectionLines.h"
#include "SafeDivide.h"
#include "VB.h"
#include "mdlKDFMisc.h"

#include <cmath>

namespace dolma {

namespace {

// The trailing four-quarter sum ending at id in the array; 0 as soon as one
// of the four quarters is 0 (a quarter without data blanks the total).
float sumFour(const std::function<float(int)> &at, int index)
{
    // Quarters of 0.5, 0.6, 0.7 and 0.8 give 2.6; if one of them is 0 the result is 0, so a
    // partial year is never taken for a full one.
    float sum = 0;
    for (int n = 0; n >= -3; --n) {
        const float v = at(index + n);
        if (v == 0)
            return 0;
        sum += v;
    }
    return sum;
}

} // namespace

int blockOf(int id)
{
    if (id >= 100 && id <= cloPart1t35) {
        // Id 220 gives 100 + 120 / 50 * 50 = 200 in whole-number division. Id 237 also leads to
        // 200 but lies past 235, in the gap between two blocks, and is returned as it is.
        const int first = 100 + (id - 100) / 50 * 50;
        if (id <= first + 35)
            return first;
    }
    return id;
}

ReportDrawSettings drawSettings()
{
    ReportDrawSettings s;
    s.lastItemId = cloPart1t35;
    s.generalId = cloGeneral;
    s.gridFirst = 100;
    s.gridLast = cloPart1t35;
    s.rendererSpacedItem = 335;
    return s;
}

QString GetUnitCaption(int unit, const ReportStrings &strings)
{
    const QString words = strings ? strings(6, QStringLiteral("|THOU|MIL|BIL|TRIL|")) : QStringLiteral("|THOU|MIL|BIL|TRIL|");
    int field = 1;
    switch (unit) {
    case 3: field = 2; break;
    case 6: field = 3; break;
    case 9: field = 4; break;
    case 12: field = 5; break;
    default: break;
    }
    return mdlKDFMisc::GetDelimitedField(field, words, '|');
}

double GetUnitFactor(int a, int b)
{
    // With a = 6 and b = 3 the factor is 1000: 2.5 million becomes 2500 thousand.
    return mdlKDFMisc::SafeDivide(std::pow(10.0, a), std::pow(10.0, b));
}

float GetPercentChange(float a, float b)
{
    return mdlMath::PercentChange(a, b);
}

QuarterAlignment AlignQuarters(const QDateTime &datLatestQData, const QDateTime &datLastFY)
{
    QuarterAlignment a;
    // Without both dates the start stays invalid and the offset 0. BuildValues then writes no
    // period dates and puts the newest figures in the last row.
    if (!datLatestQData.isValid() || !datLastFY.isValid())
        return a;
    // Each step is moved to the month's end; otherwise a walk that passes through February would
    // keep its short day from there on.
    QDateTime start = datLatestQData;
    // Every month is reached within a year: the walk never runs longer.
    for (int step = 0; step < 12 && start.date().month() != datLastFY.date().month(); ++step)
        start = mdlKDFMisc::LastDayOfMonth(vb::dateAdd(QStringLiteral("m"), 1, start));
    a.start = start.date();
    // Numbers the calendar quarters without a break across years. Newest data in March with a
    // fiscal year ending in December gives 4y + 0 against 4y + 3, an offset of -3.
    auto quarterNumber = [](const QDate &d) { return 4 * d.year() + (d.month() - 1) / 3; };
    a.offset = quarterNumber(datLatestQData.date()) - quarterNumber(a.start);
    return a;
}

QVector<ReportValue> BuildValues(const ZRDCompany &company, const QString &preparedBy, const Projections &projections,
                                 const ReportStrings &strings)
{
    // Every cell starts as the number 0, so whatever the company cannot fill reads as "no data".
    QVector<ReportValue> v(ValueCount, ReportValue::fromNumber(0));
    const ZRDOption *option = company.vntOption.get();
    // Without options the unit is millions, in which the amounts are already held, and the factor
    // becomes 1.
    const int unit = option ? option->intUnit : 6;
    const double u = GetUnitFactor(6, unit);

    v[cloPart0f] = ReportValue::fromNumber(projections.revenue);
    v[cloPart0g] = ReportValue::fromNumber(projections.eps);
    v[cloPart0h] = ReportValue::fromNumber(ProjectionLines::Rate(company, ProjectionLines::Line::Sales));
    v[cloPart0i] = ReportValue::fromNumber(ProjectionLines::Rate(company, ProjectionLines::Line::EPS));
    QString name = company.strName;
    if (!company.strSymbol.isEmpty())
        name = (name + QStringLiteral(" (") + company.strSymbol + QStringLiteral(")")).trimmed();
    v[cloPart0a] = ReportValue::fromText(name);
    v[cloPart0b] = ReportValue::fromText(preparedBy);
    v[cloPart0c] = ReportValue::fromDate(company.datLatestQEnding.date());
    v[cloPart0d] = ReportValue::fromText(option ? option->strCurSymbol : QString());
    v[cloPart0e] = ReportValue::fromText(GetUnitCaption(unit, strings));

    const QuarterAlignment align = AlignQuarters(company.datLatestQData, company.datLastFY);
    // Tells a quarter outside the array from one stored as 0. Negative positions are normal here:
    // they are the quarters of the current fiscal year still without data.
    auto at = [](const QVector<double> &array, int k) -> std::optional<double> {
        if (k < 0 || k >= array.size())
            return std::nullopt;
        return array[k];
    };
    float taxes[Rows] = {};
    for (int i = 0; i < Rows; ++i) {
        // The arrays run from newest to oldest and the rows from oldest to newest. With an offset
        // of -3, rows 35 to 33 get only dates and row 32 takes the newest figures (k = 0).
        const int r = Rows - 1 - i;
        const int k = align.offset + i;
        if (align.start.isValid())
            v[cloPart1a0 + r] = ReportValue::fromDate(
                mdlKDFMisc::LastDayOfMonth(QDateTime(align.start.addMonths(-3 * i), QTime(0, 0))).date());
        if (const auto eps = at(company.vntQEPS, k))
            v[cloPart1bc0 + r] = ReportValue::fromNumber(*eps);
        const auto pti = at(company.vntQPTI, k);
        const auto sales = at(company.vntQSales, k);
        if (pti)
            v[cloPart1e0 + r] = ReportValue::fromNumber(*pti * u);
        // Formed from the unscaled amounts, as the unit cancels out.
        if (pti && sales)
            v[cloPart1f0 + r] = ReportValue::fromNumber(mdlKDFMisc::SafeDivide(*pti, *sales));
        if (sales)
            v[cloPart1h0 + r] = ReportValue::fromNumber(*sales * u);
        // The company holds the rate in percent: 35 is stored as 0.35.
        if (const auto rate = at(company.vntQTaxRate, k))
            v[cloPart1j0 + r] = ReportValue::fromNumber(*rate * 0.01);
        const auto netInc = at(company.vntQNetInc, k);
        // If either figure is 0, the difference would pass the whole of the other one off as tax,
        // so the quarter stays 0 and blanks its four-quarter totals.
        if (pti && netInc && *pti != 0 && *netInc != 0)
            taxes[r] = float((*pti - *netInc) * u);
    }

    auto cell = [&v](int id) { return ReportFigure(v, id).value_or(0.0f); };
    // Row 3 is the first with three quarters before it; the rows above it keep their 0.
    for (int r = 3; r < Rows; ++r) {
        v[cloPart1kl0 + r] = ReportValue::fromNumber(sumFour(cell, cloPart1bc0 + r));
        v[cloPart1m0 + r] = ReportValue::fromNumber(sumFour(cell, cloPart1e0 + r));
        v[cloPart1o0 + r] = ReportValue::fromNumber(sumFour(cell, cloPart1h0 + r));
        const float t = sumFour([&taxes](int row) { return row >= 0 && row < Rows ? taxes[row] : 0.0f; }, r);
        if (t != 0) {
            v[cloPart1p0 + r] = ReportValue::fromNumber(t);
            v[cloPart1q0 + r] = ReportValue::fromNumber(float(mdlKDFMisc::SafeDivide(double(t), double(cell(cloPart1m0 + r)))));
        }
    }

    const int pairs[][2] = {{cloPart1d0, cloPart1bc0}, {cloPart1g0, cloPart1e0}, {cloPart1i0, cloPart1h0},
                            {cloPart1r0, cloPart1kl0}, {cloPart1s0, cloPart1m0}, {cloPart1t0, cloPart1o0}};
    for (int r = Rows - 1; r >= 3; --r) {
        for (const auto &p : pairs) {
            // The same quarter a year earlier lies four rows up. Row 3 has none, so it gets a base
            // of 0.
            const float base = r >= 4 ? cell(p[1] + r - 4) : 0.0f;
            const float current = cell(p[1] + r);
            // A base of -0.20 with 0.10 now gives "NMF", which also ends the alert rules' search
            // for a latest figure. A current 0 is missing data and stays a number.
            v[p[0] + r] = base < 0 && current != 0 ? ReportValue::fromText(QStringLiteral("NMF"))
                                                   : ReportValue::fromNumber(GetPercentChange(current, base));
        }
    }
    for (int r = 0; r < Rows; ++r)
        v[cloPart1n0 + r] = ReportValue::fromNumber(
            float(mdlKDFMisc::SafeDivide(double(cell(cloPart1m0 + r)), double(cell(cloPart1o0 + r)))));
    return v;
}

std::optional<std::pair<float, int>> GetLatestValue(const QVector<ReportValue> &values, int first, int last)
{
    return LatestReportFigure(values, first, last, cloGeneral);
}

std::optional<float> GetAvgPreTaxMargin(const ZRDCompany &company)
{
    const QVector<bool> struck = company.vntJAnalysis ? company.vntJAnalysis->vntStrikePTI : QVector<bool>();
    double sum = 0;
    int count = 0;
    for (int i = 0; i <= 4; ++i) {
        // Years beyond the end of the strike list count as not struck.
        if (vb::at(struck, i, false))
            continue;
        const double sales = vb::at(company.vntYSales, i);
        // A counted year without sales leaves the average unknown, never
        // infinite.
        if (sales == 0)
            return std::nullopt;
        // Averages the yearly margins, not the amounts: 0.10 and 0.20 give 0.15 however much the
        // sales of the two years differ.
        sum += vb::at(company.vntYPTI, i) / sales;
        ++count;
    }
    return float(mdlKDFMisc::SafeDivide(sum, double(count)));
}

} // namespace dolma
