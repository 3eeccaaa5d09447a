#include "DOLMReportRows.h"

#include "FourQuarterEPS.h"
#include "ProjectionLines.h"
#include "SafeDivide.h"
#include "ReportValue.h"
#include "VB.h"
#include "ZRDCompany.h"
#include "mdlKDFMisc.h"
#include "zrdValue.h"

#include <cmath>
#include <limits>
#include <optional>

namespace dolmreport {

namespace {

// A figure as a single: nothing when it is no number or lies beyond the
// single's range. Storing such a figure is an arithmetic fault that ends
// its step, whose fields keep their initial values.
std::optional<float> single(double value)
{
    if (!std::isfinite(value) || std::fabs(value) > double(std::numeric_limits<float>::max()))
        return std::nullopt;
    return float(value);
}

// Stores a figure in a field; false (and the field untouched) when it would
// not fit a single, so that "put(a, x) && put(b, y)" ends the step at its
// first fault.
bool put(float &field, double value)
{
    const auto v = single(value);
    if (!v)
        return false;
    field = *v;
    return true;
}

// The guarded division of the report: floating, 0 for a zero divisor,
// negative operands allowed.
double div(double a, double b)
{
    return mdlKDFMisc::SafeDivide(a, b, true, 0.0, false, 0.0);
}

// The change of a against b in double precision (chg below).
double change(double a, double b)
{
    if (a != 0 && b > 0)
        return a / b - 1.0;
    const double r = div(a, b);
    return r > 0 ? r - 1.0 : r;
}

// An element of a quarterly or yearly array; nothing when the index lies
// outside the array (the step that needs it then fails). A stored value
// that is no number reads as 0.
std::optional<double> element(const QVector<double> &values, int index)
{
    if (index < 0 || index >= values.size())
        return std::nullopt;
    const double v = values[index];
    return std::isfinite(v) ? v : 0.0;
}

double elementOrZero(const QVector<double> &values, int index)
{
    return element(values, index).value_or(0.0);
}

// A power computed in double precision and kept as a single; nothing when
// it is not a real number (a negative base for a fractional power) or does
// not fit a single.
std::optional<float> power(double base, double exponent)
{
    return single(std::pow(base, exponent));
}

int quarterNumber(const QDate &d)
{
    return 4 * d.year() + (d.month() - 1) / 3 + 1;
}

// The current EPS the estimates start from: the start of the graph's EPS
// projection line as the study has it (where the graph places a line it
// places anew), else the four-quarter EPS as every view takes it (the
// stored figure, or the four quarters when each holds a figure, or the
// newest yearly EPS). Nothing when the figure does not fit a single.
std::optional<float> currentEPS(const ZRDCompany &company)
{
    float c = 0;
    if (const auto start = ProjectionLines::Start(company, ProjectionLines::Line::EPS)) {
        const double v = *start;
        if (std::isfinite(v) && !put(c, v))
            return std::nullopt;
    }
    if (c == 0 && !put(c, FourQuarterEPS::CurrentOf(company)))
        return std::nullopt;
    return c;
}

} // namespace

float chg(float a, float b)
{
    return single(change(a, b)).value_or(0.0f);
}

int QuarterOffset(const ZRDCompany &company)
{
    const QDateTime &data = company.datLatestQData;
    const QDateTime &ending = company.datLatestQEnding;
    if (!data.isValid() || !ending.isValid())
        return 0;
    return quarterNumber(data.date()) - quarterNumber(ending.date());
}

float SumTrailingEPS(const QVector<double> &a, int k)
{
    double sum = 0;
    for (int i = k; i <= k + 3; ++i) {
        const auto v = element(a, i);
        if (!v || single(*v).value_or(0.0f) == 0)
            return 0;
        sum += double(*single(*v));
    }
    return single(sum).value_or(0.0f);
}

int ReportedQuarterCount(const ZRDCompany &company)
{
    const int s = QuarterOffset(company);
    for (int i = 0; i < s; ++i) {
        if (elementOrZero(company.vntQEPS, i) > 0)
            return s - i;
    }
    return 0;
}

bool mdlAnalysis_Part3_ProjPECalc(const ZRDCompany &objCompany, ProjectedEPSType enumEPSType,
                                  float &sngCalcProjEPS, QString &strLabel, QString &strValue)
{
    const int q = QuarterOffset(objCompany);
    sngCalcProjEPS = 0;
    const auto c = currentEPS(objCompany);
    if (!c)
        return false;
    int lead = objCompany.vntJAnalysis ? objCompany.vntJAnalysis->intLeadPeriod : 4;
    if (lead < 1 || lead > 8)
        lead = 4;

    switch (enumEPSType) {
    case ProjectedEPSType::peDOLM4Q: {
        const int n = ReportedQuarterCount(objCompany);
        double sum = 0;
        for (int i = q - n; i <= q - n + 3; ++i) {
            const auto v = element(objCompany.vntQEPS, i);
            if (!v)
                return false;
            sum += *v;
        }
        float eps = 0;
        if (!put(eps, sum != 0 ? sum : elementOrZero(objCompany.vntYEPS, 0)))
            return false;
        sngCalcProjEPS = eps;
        strLabel = QStringLiteral("Q = ");
        strValue = vb::strLong(n);
        return true;
    }
    case ProjectedEPSType::peACE: {
        const float e = objCompany.sngEPSNextYearEst;
        float g = 0;
        if (e >= 0 && *c >= 0 && e >= *c && !put(g, div(e, *c) - 1.0))
            return false;
        const auto p = power(1.0 + double(g), double(lead) / 4.0);
        float eps = 0;
        if (!p || !put(eps, double(*c) * double(*p)))
            return false;
        sngCalcProjEPS = eps;
        strLabel = QStringLiteral("ACE %1Q").arg(lead);
        strValue.clear();
        return true;
    }
    case ProjectedEPSType::peEPSGrowth: {
        const float r = ProjectionLines::Rate(objCompany, ProjectionLines::Line::EPS);
        const auto p = power(1.0 + double(r), double(lead) / 4.0);
        float eps = 0;
        if (!p || !put(eps, double(*c) * double(*p)))
            return false;
        sngCalcProjEPS = eps;
        if (r != 0) {
            strLabel = QStringLiteral("Gr = ");
            strValue = FormatSingleFigure(r, QStringLiteral("0.0%;-0.0%; ; "));
        } else {
            strLabel.clear();
            strValue.clear();
        }
        return true;
    }
    }
    return true;
}

ProjectedEPS GetProjectedEPS(const ZRDCompany &company)
{
    const int method = company.vntOption ? company.vntOption->intPEMethod : 2;
    QVector<ProjectedEPSType> tries;
    switch (method) {
    case 2: tries = {ProjectedEPSType::peEPSGrowth}; break;
    case 0: tries = {ProjectedEPSType::peDOLM4Q, ProjectedEPSType::peEPSGrowth}; break;
    case 1: tries = {ProjectedEPSType::peACE, ProjectedEPSType::peDOLM4Q, ProjectedEPSType::peEPSGrowth}; break;
    default: break;
    }
    ProjectedEPS result;
    for (ProjectedEPSType type : tries) {
        float eps = 0;
        QString label = result.label, value = result.value;
        // A try that fails ends the chain; the texts of the last complete try
        // stay.
        if (!mdlAnalysis_Part3_ProjPECalc(company, type, eps, label, value)) {
            result.eps = 0;
            break;
        }
        result = {eps, label, value};
        if (eps != 0)
            break;
    }
    return result;
}

DOLMReportData ComputeRow(const std::shared_ptr<const ZRDCompany> &companyPtr, const zrdValue *values)
{
    DOLMReportData row;
    if (!companyPtr)
        return row;
    const ZRDCompany &c = *companyPtr;
    const ZRDJAnalysis *analysis = c.vntJAnalysis.get();
    const int q = QuarterOffset(c);

    // Each step stores its fields in order and ends at the first figure that
    // does not fit a single (an overflow): that field and the ones after it
    // keep their initial values, and the next step goes on with them.
    row.lCompanyID = c.lngCompanyID;
    if (c.vntOption)
        row.strCurSymbol = c.vntOption->strCurSymbol;
    // The projections' rates as the graph shows them, also those it places
    // anew (after a new fiscal year, before the graph is shown again).
    const float epsRate = ProjectionLines::Rate(c, ProjectionLines::Line::EPS);
    const float salesRate = ProjectionLines::Rate(c, ProjectionLines::Line::Sales);
    put(row.sngProj5YrEPSGrowth, epsRate);
    put(row.sngProj5YrSalesGrowth, salesRate);
    {
        QVector<double> ratios;
        float average = 0;
        std::optional<zrdValue> own;
        if (!values)
            values = &own.emplace();
        if (values->PTIOnRev(std::const_pointer_cast<ZRDCompany>(companyPtr), ratios, average, true))
            put(row.sng5YrAvgPTISales, average);
    }
    row.strColumnC1 = c.strName;
    put(row.sngColumnBD1, div(c.sngCurDiv, c.sngCurPrice)) && put(row.sngColumnBD2, c.sngCurDiv);

    const ProjectedEPS projected = GetProjectedEPS(c);
    row.sngColumnE1 = projected.eps;
    row.strColumnE2 = projected.label + projected.value;

    row.datColumnF1 = c.datLatestQEnding;
    if (c.datLatestQEnding.isValid() && !vb::isZeroDate(c.datLatestQEnding))
        row.datColumnF2 = mdlKDFMisc::LastDayOfMonth(vb::dateAdd(QStringLiteral("yyyy"), -1, c.datLatestQEnding));

    put(row.sngColumnG1, element(c.vntQEPS, q).value_or(0.0))
        && put(row.sngColumnG2, element(c.vntQEPS, q + 4).value_or(0.0))
        && put(row.sngColumnH1, change(row.sngColumnG1, row.sngColumnG2)) && put(row.sngColumnH3, epsRate);

    put(row.sngColumnI1, element(c.vntQSales, q).value_or(0.0))
        && put(row.sngColumnI2, element(c.vntQSales, q + 4).value_or(0.0))
        && put(row.sngColumnJ1, change(row.sngColumnI1, row.sngColumnI2)) && put(row.sngColumnJ3, salesRate);

    put(row.sngColumnK1, element(c.vntQPTI, q).value_or(0.0))
        && put(row.sngColumnK2, element(c.vntQPTI, q + 4).value_or(0.0))
        && put(row.sngColumnL1, div(row.sngColumnK1, row.sngColumnI1))
        && put(row.sngColumnL2, div(row.sngColumnK2, row.sngColumnI2))
        && put(row.sngColumnM1, change(row.sngColumnK1, row.sngColumnK2));

    // The five-year average margin, struck years and zero margins left out.
    {
        double sum = 0;
        int count = 0;
        bool fits = true;
        for (int i = 0; i <= 4 && fits; ++i) {
            if (analysis && vb::at(analysis->vntStrikePTI, i, false))
                continue;
            const auto m = single(div(elementOrZero(c.vntYPTI, i), elementOrZero(c.vntYSales, i)));
            fits = m.has_value();
            if (m && *m != 0) {
                sum += double(*m);
                ++count;
            }
        }
        if (fits)
            put(row.sngColumnM3, div(sum, count));
    }

    // The trailing EPS, and so the current P/E, are the four-quarter EPS as
    // every view takes it; the year before has only its quarters.
    put(row.sngColumnN1, FourQuarterEPS::CurrentOf(c)) && put(row.sngColumnN2, SumTrailingEPS(c.vntQEPS, q + 4))
        && put(row.sngColumnO1, change(row.sngColumnN1, row.sngColumnN2));

    put(row.sngColumnP1, div(c.sngCurPrice, row.sngColumnN1))
        && put(row.sngColumnP2, div(c.sngCurPrice, row.sngColumnE1));

    if (put(row.sngColumnQ1, c.sngCurPrice) && analysis)
        put(row.sngColumnQ2, analysis->sngSelLowPrice);
    if (analysis) {
        put(row.sngColumnS1, analysis->sngAvgPEHigh) && put(row.sngColumnU1, analysis->sngAvgPELow)
            && put(row.sngColumnT1, (double(row.sngColumnS1) + double(row.sngColumnU1)) / 2);
    }
    put(row.sngColumnR1, 100.0 * div(row.sngColumnP1, row.sngColumnT1))
        && put(row.sngColumnR2, 100.0 * div(row.sngColumnP2, row.sngColumnT1));

    put(row.sngColumnVW1, epsRate) && put(row.sngColumnVW2, div(row.sngColumnP2, row.sngColumnVW1));

    if (analysis)
        put(row.sngColumnAAAB1, analysis->sngProjPriceLow) && put(row.sngColumnAAAB2, analysis->sngEstHighPrice);
    // The up/down ratio measures the fall to the chosen low price: without
    // one it is not known, and stays 0 so that no alert is raised from it.
    if (row.sngColumnAAAB1 > 0) {
        const auto up = single(div(double(row.sngColumnAAAB2) - double(row.sngColumnQ1),
                                   double(row.sngColumnQ1) - double(row.sngColumnAAAB1)));
        if (up)
            row.sngColumnYZ1 = *up < 0 ? 0.0f : *up;
    }

    // The five-year total return: the estimated EPS of the next five years
    // paid out at the average payout, with the estimated high price, as a
    // yearly rate over today's price.
    {
        const double g = epsRate;
        double s = 0;
        for (int i = 0; i <= 4; ++i)
            s += double(row.sngColumnE1) * std::pow(1.0 + g, i);
        std::optional<float> sum = single(s);
        if (sum && *sum < 0)
            sum = 0.0f;
        if (sum && *sum != 0 && analysis && row.sngColumnQ1 != 0) {
            const auto dividends = single(double(*sum) * double(analysis->sngAvgPayout));
            const double base =
                dividends ? (double(row.sngColumnAAAB2) + double(*dividends)) / double(row.sngColumnQ1) : -1.0;
            if (base >= 0) {
                if (const auto p = power(base, 0.2))
                    put(row.sngColumnYZ2, double(*p) - 1.0);
            }
        }
    }
    return row;
}

QVector<DOLMReportData> BuildRows(const QVector<std::shared_ptr<ZRDCompany>> &companies)
{
    QVector<DOLMReportData> rows;
    if (companies.isEmpty()) {
        rows.append(DOLMReportData());
        return rows;
    }
    rows.reserve(companies.size());
    const zrdValue values; // one value object for the whole pass
    for (const auto &company : companies)
        rows.append(ComputeRow(company, &values));
    return rows;
}

} // namespace dolmreport
