#include "DOLMReportRows.h"

#include "SafeDivide.h"
#include "VB.h"
#include "ZRDCompany.h"
#include "mdlKDFMisc.h"
#include "zrdValue.h"

#include <cmath>
#include <optional>

namespace dolmreport {

namespace {

// The guarded division of the report: floating, 0 for a zero divisor,
// negative operands allowed.
float div(double a, double b)
{
    return float(mdlKDFMisc::SafeDivide(a, b, true, 0.0, false, 0.0));
}

// An element of a quarterly or yearly array as a single; nothing when the
// index lies outside the array (the step that needs it then fails).
std::optional<float> element(const QVector<double> &values, int index)
{
    if (index < 0 || index >= values.size())
        return std::nullopt;
    const double v = values[index];
    return std::isfinite(v) ? float(v) : 0.0f;
}

float elementOrZero(const QVector<double> &values, int index)
{
    return element(values, index).value_or(0.0f);
}

// A power computed in double precision and kept as a single; nothing when
// it is not a real number (a negative base for a fractional power).
std::optional<float> power(double base, double exponent)
{
    const double r = std::pow(base, exponent);
    if (!std::isfinite(r))
        return std::nullopt;
    return float(r);
}

int quarterNumber(const QDate &d)
{
    return 4 * d.year() + (d.month() - 1) / 3 + 1;
}

// The current EPS the estimates start from: the start of the graph's EPS
// projection line, else the four quarters from the latest reported one, else
// the newest yearly EPS, else the latest quarter's EPS.
std::optional<float> currentEPS(const ZRDCompany &company, int q)
{
    float c = 0;
    if (company.vntJGraph) {
        const double v = double(company.vntJGraph->sngFactorEPS) * std::exp(double(company.vntJGraph->sngEPSProjY1));
        c = std::isfinite(v) ? float(v) : 0.0f;
    }
    if (c == 0) {
        float sum = 0;
        for (int i = q; i <= q + 3; ++i) {
            const auto v = element(company.vntQEPS, i);
            if (!v)
                return std::nullopt;
            sum += *v;
        }
        c = sum;
    }
    if (c == 0)
        c = elementOrZero(company.vntYEPS, 0);
    if (c == 0)
        c = company.sngLatestQEPS;
    return c;
}

} // namespace

float chg(float a, float b)
{
    if (a != 0 && b > 0)
        return float(double(a) / double(b) - 1.0);
    const float r = div(a, b);
    return r > 0 ? r - 1.0f : r;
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
    float sum = 0;
    for (int i = k; i <= k + 3; ++i) {
        const auto v = element(a, i);
        if (!v || *v == 0)
            return 0;
        sum += *v;
    }
    return sum;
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
    const auto c = currentEPS(objCompany, q);
    if (!c)
        return false;
    int lead = objCompany.vntJAnalysis ? objCompany.vntJAnalysis->intLeadPeriod : 4;
    if (lead < 1 || lead > 8)
        lead = 4;

    switch (enumEPSType) {
    case ProjectedEPSType::peDOLM4Q: {
        const int n = ReportedQuarterCount(objCompany);
        float sum = 0;
        for (int i = q - n; i <= q - n + 3; ++i) {
            const auto v = element(objCompany.vntQEPS, i);
            if (!v)
                return false;
            sum += *v;
        }
        sngCalcProjEPS = sum != 0 ? sum : elementOrZero(objCompany.vntYEPS, 0);
        strLabel = QStringLiteral("Q = ");
        strValue = vb::strLong(n);
        return true;
    }
    case ProjectedEPSType::peACE: {
        const float e = objCompany.sngEPSNextYearEst;
        const float g = (e >= 0 && *c >= 0 && e >= *c) ? div(e, *c) - 1.0f : 0.0f;
        const auto p = power(1.0 + double(g), double(lead) / 4.0);
        if (!p)
            return false;
        sngCalcProjEPS = float(double(*c) * double(*p));
        strLabel = QStringLiteral("ACE %1Q").arg(lead);
        strValue.clear();
        return true;
    }
    case ProjectedEPSType::peEPSGrowth: {
        const float r = objCompany.sngEPSProjGrRate;
        const auto p = power(1.0 + double(r), double(lead) / 4.0);
        if (!p)
            return false;
        sngCalcProjEPS = float(double(*c) * double(*p));
        if (r != 0) {
            strLabel = QStringLiteral("Gr = ");
            strValue = vb::formatSingle(r, QStringLiteral("0.0%;-0.0%; ; "));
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

    row.lCompanyID = c.lngCompanyID;
    if (c.vntOption)
        row.strCurSymbol = c.vntOption->strCurSymbol;
    row.sngProj5YrEPSGrowth = c.sngEPSProjGrRate;
    row.sngProj5YrSalesGrowth = c.sngRevProjGrRate;
    {
        QVector<double> ratios;
        float average = 0;
        std::optional<zrdValue> own;
        if (!values)
            values = &own.emplace();
        if (values->PTIOnRev(std::const_pointer_cast<ZRDCompany>(companyPtr), ratios, average, true))
            row.sng5YrAvgPTISales = average;
    }
    row.strColumnC1 = c.strName;
    row.sngColumnBD1 = div(c.sngCurDiv, c.sngCurPrice);
    row.sngColumnBD2 = c.sngCurDiv;

    const ProjectedEPS projected = GetProjectedEPS(c);
    row.sngColumnE1 = projected.eps;
    row.strColumnE2 = projected.label + projected.value;

    row.datColumnF1 = c.datLatestQEnding;
    if (c.datLatestQEnding.isValid() && !vb::isZeroDate(c.datLatestQEnding))
        row.datColumnF2 = mdlKDFMisc::LastDayOfMonth(vb::dateAdd(QStringLiteral("yyyy"), -1, c.datLatestQEnding));

    row.sngColumnG1 = element(c.vntQEPS, q).value_or(0.0f);
    row.sngColumnG2 = element(c.vntQEPS, q + 4).value_or(0.0f);
    row.sngColumnH1 = chg(row.sngColumnG1, row.sngColumnG2);
    row.sngColumnH3 = c.sngEPSProjGrRate;

    row.sngColumnI1 = element(c.vntQSales, q).value_or(0.0f);
    row.sngColumnI2 = element(c.vntQSales, q + 4).value_or(0.0f);
    row.sngColumnJ1 = chg(row.sngColumnI1, row.sngColumnI2);
    row.sngColumnJ3 = c.sngRevProjGrRate;

    row.sngColumnK1 = element(c.vntQPTI, q).value_or(0.0f);
    row.sngColumnK2 = element(c.vntQPTI, q + 4).value_or(0.0f);
    row.sngColumnL1 = div(row.sngColumnK1, row.sngColumnI1);
    row.sngColumnL2 = div(row.sngColumnK2, row.sngColumnI2);
    row.sngColumnM1 = chg(row.sngColumnK1, row.sngColumnK2);

    // The five-year average margin, struck years and zero margins left out.
    {
        float sum = 0;
        int count = 0;
        for (int i = 0; i <= 4; ++i) {
            if (analysis && vb::at(analysis->vntStrikePTI, i, false))
                continue;
            const float m = div(elementOrZero(c.vntYPTI, i), elementOrZero(c.vntYSales, i));
            if (m != 0) {
                sum += m;
                ++count;
            }
        }
        row.sngColumnM3 = div(sum, count);
    }

    row.sngColumnN1 = SumTrailingEPS(c.vntQEPS, q);
    row.sngColumnN2 = SumTrailingEPS(c.vntQEPS, q + 4);
    row.sngColumnO1 = chg(row.sngColumnN1, row.sngColumnN2);

    row.sngColumnP1 = div(c.sngCurPrice, row.sngColumnN1);
    row.sngColumnP2 = div(c.sngCurPrice, row.sngColumnE1);

    row.sngColumnQ1 = c.sngCurPrice;
    if (analysis) {
        row.sngColumnQ2 = analysis->sngSelLowPrice;
        row.sngColumnS1 = analysis->sngAvgPEHigh;
        row.sngColumnU1 = analysis->sngAvgPELow;
        row.sngColumnT1 = (row.sngColumnS1 + row.sngColumnU1) / 2;
    }
    row.sngColumnR1 = float(100.0 * double(div(row.sngColumnP1, row.sngColumnT1)));
    row.sngColumnR2 = float(100.0 * double(div(row.sngColumnP2, row.sngColumnT1)));

    row.sngColumnVW1 = c.sngEPSProjGrRate;
    row.sngColumnVW2 = div(row.sngColumnP2, row.sngColumnVW1);

    if (analysis) {
        row.sngColumnAAAB1 = analysis->sngProjPriceLow;
        row.sngColumnAAAB2 = analysis->sngEstHighPrice;
    }
    {
        const float up = div(double(row.sngColumnAAAB2) - double(row.sngColumnQ1),
                             double(row.sngColumnQ1) - double(row.sngColumnAAAB1));
        row.sngColumnYZ1 = up < 0 ? 0.0f : up;
    }

    // The five-year total return: the estimated EPS of the next five years
    // paid out at the average payout, with the estimated high price, as a
    // yearly rate over today's price.
    {
        const double g = c.sngEPSProjGrRate;
        double s = 0;
        for (int i = 0; i <= 4; ++i)
            s += double(row.sngColumnE1) * std::pow(1.0 + g, i);
        float sum = std::isfinite(s) ? float(s) : 0.0f;
        if (sum < 0)
            sum = 0;
        if (sum != 0 && analysis && row.sngColumnQ1 != 0) {
            const float dividends = float(double(sum) * double(analysis->sngAvgPayout));
            const double base = (double(row.sngColumnAAAB2) + double(dividends)) / double(row.sngColumnQ1);
            if (base >= 0) {
                if (const auto p = power(base, 0.2))
                    row.sngColumnYZ2 = *p - 1.0f;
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
