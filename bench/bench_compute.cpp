// Timings of the growth fits and of the value object's valuations over one
// full company study: ten years, thirty-six quarters, seventy-two months and
// the graph and analysis judgements a finished study holds.

#include "ZRDCompany.h"
#include "zrdCompute.h"
#include "zrdValue.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// Builds the input that the three timings share in kind: each calls this once before its timed
// loop, so filling the arrays is never measured. In the yearly, quarterly and monthly series index
// 0 is the newest entry, and the growing ones rise 11 percent a year towards it.
ZRDCompanyPtr fullStudy()
{
    auto company = std::make_shared<ZRDCompany>();
    ZRDCompany &c = *company;
    c.datLatestQEnding = QDateTime(QDate(2024, 3, 31), QTime(0, 0));
    c.datLatestQData = QDateTime(QDate(2024, 6, 30), QTime(0, 0));

    // The exponent falls as k rises: with ten years, k = 0 gets 1.11^9, about 2.56, and k = 9 gets
    // 1, so the base figures below are those of the oldest year.
    for (int k = 0; k < ZRDCompany::YearCount; ++k) {
        const double growth = std::pow(1.11, ZRDCompany::YearCount - 1 - k);
        // A little unevenness, so that the fits have something to do.
        const double wobble = 1.0 + 0.03 * ((k % 3) - 1);
        // The wobble cycles through 0.97, 1.00 and 1.03; dividing by it instead of multiplying
        // makes a series swing the opposite way.
        c.vntYSales[k] = 1200 * growth * wobble;
        c.vntYPTI[k] = 180 * growth / wobble;
        c.vntYNetInc[k] = 115 * growth;
        c.vntYTaxRate[k] = 36;
        c.vntYShareOust[k] = 50;
        c.vntYEPS[k] = 2.3 * growth * wobble;
        c.vntYDiv[k] = 0.6 * growth;
        c.vntYCashFlow[k] = 3.4 * growth;
        c.vntYBookVal[k] = 14 * growth;
        c.vntYComEquity[k] = 700 * growth;
        c.vntYLongTDebt[k] = 250;
        // EPS carries the same wobble, so the high is 22 times EPS in every year, while the low
        // moves between about 12.3 and 13.8 times.
        c.vntYHigh[k] = 2.3 * growth * 22 * wobble;
        c.vntYLow[k] = 2.3 * growth * 13 / wobble;
    }
    for (int q = 0; q < ZRDCompany::QuarterCount; ++q) {
        // Dividing by 4.0 keeps the fraction, so growth is smooth by quarter and entries four
        // apart differ by exactly one year's 11 percent.
        const double growth = std::pow(1.11, (ZRDCompany::QuarterCount - 1 - q) / 4.0);
        c.vntQEPS[q] = 0.7 * growth;
        c.vntQSales[q] = 330 * growth;
        c.vntQDiv[q] = 0.17 * growth;
    }
    for (int m = 0; m < ZRDCompany::MonthCount; ++m)
        c.vntMPrice[m] = 60 * std::pow(1.11, (ZRDCompany::MonthCount - 1 - m) / 12.0);

    c.sngCurPrice = 62;
    c.sngCurPE = 19;
    c.sngCurDiv = 1.7f;
    c.sngTotalDebt = 250;
    c.sngTotalCap = 2100;
    c.sngEPSProjGrRate = 0.11f;
    c.sngRevProjGrRate = 0.1f; // both lines the study's: their ends are read as stored

    ZRDJGraph &graph = *c.vntJGraph;
    graph.sngFactorEPS = 0.5f;
    graph.sngFactorRev = 200;
    // Line ends are stored as natural logs of the value over the factor: EPS of about 5.71 over
    // 0.5 gives about 2.43. The yearly loop must have run first.
    graph.sngEPSProjY1 = float(std::log(c.vntYEPS[0] / graph.sngFactorEPS));
    // Adding 5 * ln(1.11), about 0.52, in log terms multiplies the value by 1.11^5, five years on.
    graph.sngEPSProjY2 = graph.sngEPSProjY1 + float(5 * std::log(1.11));
    graph.sngRevProjY2 = float(std::log(c.vntYSales[0] * std::pow(1.1, 5) / graph.sngFactorRev));

    ZRDJAnalysis &analysis = *c.vntJAnalysis;
    // The same five-year projection as a plain amount, about 9.62, so it agrees with the end of
    // the EPS line above.
    analysis.sngEPSEstHigh = float(c.vntYEPS[0] * std::pow(1.11, 5));
    analysis.sngAvgPayout = 0.26f;
    analysis.sngEstHighPrice = analysis.sngEPSEstHigh * 20;
    analysis.sngProjPriceLow = 45;
    return company;
}

void LeastSquare(benchmark::State &state)
{
    const zrdCompute compute;
    const ZRDCompanyPtr company = fullStudy();
    const QVector<bool> strike = company->vntJGraph->vntStrike;
    for (auto _ : state) {
        // Both are filled by reference; DoNotOptimize below keeps the compiler from dropping the
        // fit as unused.
        float growth = 0, fit = 0;
        compute.LeastSquare(company->vntYEPS, growth, fit, strike, true);
        benchmark::DoNotOptimize(growth);
        benchmark::DoNotOptimize(fit);
    }
}
BENCHMARK(LeastSquare);

void DefaultGrowthLine(benchmark::State &state)
{
    const zrdCompute compute;
    const ZRDCompanyPtr company = fullStudy();
    for (auto _ : state) {
        float out[15] = {};
        // The 0.5 equals the EPS factor stored in the study's graph.
        compute.DefaultGrowthLine(0.5f, ZRD_Enum::SeriesSource::EPS, company->vntYEPS, out[0], out[1], out[2],
                                  out[3], out[4], out[5], out[6], out[7], out[8], out[9], out[10], out[11],
                                  out[12], out[13], out[14]);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(DefaultGrowthLine);

// Every valuation a comparison or stock-study report asks for, once each.
void ValuationsOfOneStudy(benchmark::State &state)
{
    const zrdValue value;
    const ZRDCompanyPtr company = fullStudy();
    const ZRDCompany &c = *company;
    for (auto _ : state) {
        // Adding up results of different units means nothing as a figure; it only makes each
        // call's result count, so none can be optimised away.
        float sum = 0;
        sum += value.Last4QuartersEPS(c.datLatestQEnding, c.datLatestQData, c.vntQEPS, 0);
        sum += value.sngEstimatedDividendYield(company);
        sum += value.sngHistPEAverage(c.vntYHigh, c.vntYLow, c.vntJAnalysis->vntStrikePEHigh,
                                      c.vntJAnalysis->vntStrikePELow);
        sum += value.sngProjEPS(company);
        sum += value.sngProjRev(company);
        sum += value.sngProjRV(company);
        sum += value.sngRV(company);
        sum += value.sngPEAvg(company, 5);
        sum += value.sngCombinedEstYield(company);
        sum += value.sngPriceAppreciation(company);
        sum += value.sngUpDownRatio(company);
        sum += value.blnDividendsPaid(company) ? 1 : 0;
        sum += value.sngCompoundedGrowthRate(c.vntYEPS, c.vntJGraph->vntStrike,
                                             ZRD_Enum::ProjectionMethod::LeastSquares);
        sum += value.sngQGrowthRate(c.vntQEPS, c.datLatestQEnding, c.datLatestQData);
        sum += float(value.NumYrsCurPriceInHistHiLowPrice(company));
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(ValuationsOfOneStudy);

} // namespace
