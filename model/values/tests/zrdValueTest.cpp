/*
 * Checks the figures zrdValue derives from a ZRDCompany: yearly ratio series, dividends and EPS,
 * growth grades and valuations. A test fills a few fields of a fresh company, calls a method and
 * compares the result with numbers worked out by hand. Series run newest first, so index 0 is the
 * latest year or quarter and a higher index is older. Many tests change the same company step by
 * step, so the order of their statements matters. The last fixture test feeds broken data to many
 * of the methods at once, and the final test creates the class through the factory.
 */
#include "zrdValue.h"

#include "ZRDFactory.h"
#include "zrdCompute.h"
#include "TestDates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using ZRD_Enum::ProjectionMethod;

namespace {

// Output arguments start from this value where a test must tell "left alone" from "written as 0".
// None of the expected results equals it.
constexpr float untouched = -77.0f;

// Ten yearly values, newest first, each `rate` above the year before it.
QVector<double> growing(double oldest, double rate, int years = 10)
{
    QVector<double> values(years);
    // The exponent falls as the index rises: growing(10, 0.20, 5) puts 10 at index 4 and 10 ×
    // 1.2^4 = 20.736 at index 0.
    for (int k = 0; k < years; ++k)
        values[k] = oldest * std::pow(1.0 + rate, years - 1 - k);
    return values;
}

QVector<double> padded(QVector<double> values, int size = 10)
{
    // Growing a QVector fills the new slots with 0, which the tests use as "no figure for that
    // year". A list longer than the size would be cut at its old end.
    values.resize(size);
    return values;
}

// The tests dereference vntJAnalysis and vntJGraph and write vntYDiv[9] and vntQDiv[35] without
// setting them up. A new company must therefore come with both records and with full-length
// arrays.
ZRDCompanyPtr newCompany()
{
    return std::make_shared<ZRDCompany>();
}

} // namespace

// The test framework builds a new fixture for each test, so fields changed in one test, or records
// reset there, do not reach the next.
class Value : public ::testing::Test
{
protected:
    // Default construction matters here: the same class built with nullptr gives 0 for its
    // price-earnings averages and fitted growth rate, as a later test shows.
    zrdValue value;
    ZRDCompanyPtr company = newCompany();
};

// ---------------------------------------------------------------------------
// Yearly ratio series

TEST_F(Value, YearlyPercentSeriesAverageTheNonzeroNewestFiveYears)
{
    // Pre-tax income (10, 0, 12, 0, 14) % of sales: the zeros are empty years.
    company->vntYPTI = padded({100, 0, 120, 0, 140, 500});
    company->vntYSales = QVector<double>(10, 1000);
    QVector<double> margins;
    float average = untouched;
    // The margins are in per cent: 100 × 100 / 1000 = 10. The average skips the two zeros, so it
    // is (10 + 12 + 14) / 3 = 12. Counting them would give 7.2.
    ASSERT_TRUE(value.PTIOnRev(company, margins, average));
    EXPECT_NEAR(margins[0], 10, 1e-4);
    EXPECT_NEAR(margins[5], 50, 1e-4);
    EXPECT_NEAR(average, 12, 1e-4); // index 5 lies outside the five years

    // Judged: the analysis record's struck years leave the average.
    company->vntJAnalysis->vntStrikePTI = {true, false, false, false, false};
    // Index 0, the 10 % year, is struck, which leaves 12 and 14: (12 + 14) / 2 = 13.
    ASSERT_TRUE(value.PTIOnRev(company, margins, average, true));
    EXPECT_NEAR(average, 13, 1e-4);
    // Not judged: the strikes do not count.
    ASSERT_TRUE(value.PTIOnRev(company, margins, average, false));
    EXPECT_NEAR(average, 12, 1e-4);

    // Debt on equity: a year without equity gives 0 and drops out.
    company->vntYLongTDebt = padded({50, 100});
    company->vntYComEquity = padded({100, 0});
    QVector<double> debt;
    // Year 0 gives 100 × 50 / 100 = 50. Year 1 has debt but no equity; its 0 does not pull the
    // average down to 25.
    ASSERT_TRUE(value.DebtOnEq(company, debt, average));
    EXPECT_NEAR(debt[0], 50, 1e-4);
    EXPECT_EQ(debt[1], 0);
    EXPECT_NEAR(average, 50, 1e-4);
}

TEST_F(Value, RatioSeriesWithoutCompanyOrRecordFailAndLeaveOutputs)
{
    // A single odd element shows both a changed value and a changed length.
    const QVector<double> sentinel{untouched};
    QVector<double> result = sentinel;
    float average = untouched;
    EXPECT_FALSE(value.DebtOnEq(nullptr, result, average));
    EXPECT_FALSE(value.PTIOnRev(nullptr, result, average));
    // Once judging is asked for, PTIOnRev needs the analysis record and fails without it. ROE is
    // more lenient and treats a missing record as "nothing struck", as the end of this test shows.
    company->vntJAnalysis.reset();
    EXPECT_FALSE(value.PTIOnRev(company, result, average, true));
    // ROE returns nothing, so the unchanged outputs are the only sign that it stopped early.
    value.ROE(nullptr, result, average);
    EXPECT_EQ(result, sentinel);
    EXPECT_EQ(average, untouched);

    // Guarded ROE without the analysis record just averages every year.
    company->vntYNetInc = padded({50});
    company->vntYComEquity = padded({500});
    value.ROE(company, result, average, true);
    EXPECT_NEAR(average, 10, 1e-4);
}

TEST_F(Value, ReturnOnEquityFallsBackToPerShareFigures)
{
    // Index 0 has equity but no net income, so its ratio comes from 2 / 20 = 10 %. Index 1 uses 60
    // / 400 = 15 %, and its per-share figures are 0 and play no part. Index 2 has neither net
    // income nor equity and gives 3 / 30 = 10 %.
    company->vntYNetInc = padded({0, 60, 0});
    company->vntYComEquity = padded({500, 400, 0});
    company->vntYEPS = padded({2, 0, 3});
    company->vntYBookVal = padded({20, 0, 30});

    QVector<double> roe;
    float average = untouched;
    value.ROE(company, roe, average);
    ASSERT_EQ(roe.size(), 10);
    EXPECT_NEAR(roe[0], 10, 1e-4); // no net income: EPS / book value
    EXPECT_NEAR(roe[1], 15, 1e-4);
    EXPECT_NEAR(roe[2], 10, 1e-4);
    EXPECT_NEAR(average, (10 + 15 + 10) / 3.0, 1e-4);

    // Striking the 15 % year leaves (10 + 10) / 2 = 10.
    company->vntJAnalysis->vntStrikeROE = {false, true, false, false, false};
    value.ROE(company, roe, average, true);
    EXPECT_NEAR(average, 10, 1e-4);

    // The ten-year series tests the equity itself: equity without net
    // income gives 0, no equity falls back to the per-share ratio.
    const QVector<double> tenYears = value.vntYROE(company);
    // The two methods differ at index 0: ROE gave 10 there because the net income was missing,
    // while this series sees equity of 500 and keeps 0 / 500 = 0.
    ASSERT_EQ(tenYears.size(), 10);
    EXPECT_EQ(tenYears[0], 0);
    EXPECT_NEAR(tenYears[1], 15, 1e-4);
    EXPECT_NEAR(tenYears[2], 10, 1e-4);
}

TEST_F(Value, PreTaxMarginDerivesMissingPreTaxIncomeFromTaxRate)
{
    // A nonzero pre-tax income is used as it stands, as at index 1. A 0 is replaced by net income
    // / (1 - tax rate), which at a rate of 100 % would divide by zero.
    company->vntYPTI = padded({0, 150, 0, 80});
    company->vntYNetInc = padded({65, 0, 10, 50});
    company->vntYTaxRate = padded({35, 0, 100, 40});
    company->vntYSales = padded({1000, 1000, 1000, 0});

    const QVector<double> margins = value.vntYPTM(company);
    ASSERT_EQ(margins.size(), 10);
    EXPECT_NEAR(margins[0], 10, 1e-4); // 100 × (65 / 0.65) / 1000
    EXPECT_NEAR(margins[1], 15, 1e-4);
    EXPECT_EQ(margins[2], 0);          // a tax rate of 100 % leaves nothing to derive
    EXPECT_EQ(margins[3], 0);          // no sales
    // Without a company these two series still hold ten zeros, so indexing them stays valid.
    // vntYPayout gives an empty series instead, so its callers must check the size first.
    EXPECT_EQ(value.vntYPTM(nullptr), QVector<double>(10, 0.0));
    EXPECT_EQ(value.vntYROE(nullptr), QVector<double>(10, 0.0));
}

TEST_F(Value, PriceEarningsAndPayoutSeries)
{
    company->vntYHigh = padded({30, 20});
    company->vntYLow = padded({15, 10});
    company->vntYEPS = padded({2, 0});
    company->vntYDiv = padded({0.5, 0.4});

    QVector<double> high, low;
    value.vntPE(company, high, low);
    EXPECT_NEAR(high[0], 15, 1e-5);
    EXPECT_NEAR(low[0], 7.5, 1e-5);
    EXPECT_EQ(high[1], 0); // no earnings
    const QVector<double> payout = value.vntYPayout(company);
    // The payout is a fraction, 0.5 / 2 = 0.25, not a percentage like the margins and returns.
    EXPECT_NEAR(payout[0], 0.25, 1e-6);
    EXPECT_EQ(payout[1], 0);
    EXPECT_TRUE(value.vntYPayout(nullptr).isEmpty());
}

TEST_F(Value, BalanceSheetRatios)
{
    struct Case
    {
        float debt, shortDebt, cap, div, price;
        float debtToCap, percentCap, yield;
    };
    // First row: (300 + 100) / 1000 = 0.4 counts the short-term debt, while 100 × 300 / 1000 = 30
    // leaves it out and is in per cent. The yield is the fraction 1.2 / 30 = 0.04.
    const Case cases[] = {
        {300, 100, 1000, 1.2f, 30, 0.4f, 30, 0.04f},
        {300, 100, 0, 1.2f, 0, 0, 0, 0}, // zero divisors give 0
    };
    for (const Case &c : cases) {
        company->sngTotalDebt = c.debt;
        company->sngShortTermDebt = c.shortDebt;
        company->sngTotalCap = c.cap;
        company->sngCurDiv = c.div;
        company->sngCurPrice = c.price;
        EXPECT_NEAR(value.Debt2CapitalRatio(company), c.debtToCap, 1e-6);
        EXPECT_NEAR(value.sngPercentTotalCap(company), c.percentCap, 1e-4);
        EXPECT_NEAR(value.DividendYield(company), c.yield, 1e-6);
    }
}

TEST_F(Value, CommonDividendsAreQuarterSlotsFourToSeven)
{
    company->vntQDiv = QVector<double>(36, 0.0);
    for (int i = 0; i < 4; ++i)
        company->vntQDiv[i] = 0.10;
    // The two blocks differ so that the sum shows which slots were read: 4 × 0.08 = 0.32, against
    // 0.40 for slots 0 to 3.
    for (int i = 4; i < 8; ++i)
        company->vntQDiv[i] = 0.08;
    // The quarter dates do not move the slots.
    company->datLatestQEnding = day(2024, 6, 30);
    company->datLatestQData = day(2024, 6, 30);
    EXPECT_NEAR(value.sngCommonDiv(company), 0.32, 1e-6);

    company->vntQDiv = {0.1, 0.1, 0.1, 0.1, 0.2, 0.2}; // a short array
    EXPECT_NEAR(value.sngCommonDiv(company), 0.4, 1e-6);
}

// The sources are tried in this order: the stored projection line, e^sngEPSProjY1 × sngFactorEPS,
// if both its rate and its factor are set; then the latest yearly EPS; then the sum of four
// quarters. The steps below take the sources away one by one.
TEST_F(Value, CurrentEpsTakesTheFirstSourceThatGivesAValue)
{
    company->vntYEPS = padded({1.5});
    company->vntQEPS = QVector<double>(36, 0.0);
    // A sum that wrongly began at index 0 would give 9 + 3 × 0.5 = 10.5 instead of 2.0.
    company->vntQEPS[0] = 9; // a quarter before the latest reported one
    for (int i = 1; i <= 4; ++i)
        company->vntQEPS[i] = 0.5;
    company->datLatestQEnding = day(2024, 3, 31);
    company->datLatestQData = day(2024, 6, 30); // d = 1

    // The study's own line (its rate is set): its stored start.
    company->sngEPSProjGrRate = 0.1f;
    ZRDJGraph &graph = *company->vntJGraph;
    graph.sngEPSProjY1 = 0;
    graph.sngFactorEPS = 2;
    EXPECT_NEAR(value.sngCurEPS(company), 2, 1e-6); // e^0 × 2, the yearly EPS is not read

    graph.sngEPSProjY1 = 1;
    EXPECT_NEAR(value.sngCurEPS(company), 2 * std::exp(1.0), 1e-5);

    // A line the graph places anew (a rate of 0, as after a new fiscal
    // year) starts where the graph places it, at the latest year, whatever
    // start of an earlier placing it holds.
    company->sngEPSProjGrRate = 0;
    EXPECT_NEAR(value.sngCurEPS(company), 1.5, 1e-6);
    company->sngEPSProjGrRate = 0.1f;

    // A factor of 0 also rules the line out, even with a rate set; otherwise the result would be 0
    // and no later source would be tried.
    graph.sngFactorEPS = 0;
    EXPECT_NEAR(value.sngCurEPS(company), 1.5, 1e-6);

    company->vntYEPS = padded({});
    EXPECT_NEAR(value.sngCurEPS(company), 2.0, 1e-6); // quarters 1 to 4

    // A missing graph record counts as "no line", so the yearly figure answers although the growth
    // rate is still set.
    company->vntJGraph.reset();
    company->vntYEPS = padded({1.25});
    EXPECT_NEAR(value.sngCurEPS(company), 1.25, 1e-6);
}

TEST_F(Value, HighLowRangeCoversTheNewestRemainingYears)
{
    const QVector<double> highs{12, 15, 11, 14, 13, 30, 1, 1, 1, 1};
    const QVector<double> lows{8, 0, 9, 7, 6, 1, 1, 1, 1, 1};
    const QVector<bool> strikeSecond{false, true, false, false, false};

    float high = untouched, low = untouched;
    value.HighLowRange(5, high, low, highs, lows);
    EXPECT_EQ(high, 15);
    EXPECT_EQ(low, 0); // a zero year is a low like any other

    // With index 1 struck on both sides, the highs 12, 11, 14, 13 give 14 and the lows 8, 9, 7, 6
    // give 6. Index 5 does not fill the gap: it would make the high 30 and the low 1.
    value.HighLowRange(5, high, low, highs, lows, &strikeSecond, &strikeSecond);
    EXPECT_EQ(high, 14);
    EXPECT_EQ(low, 6);

    // The count is of years that remain. The lows skip index 1 and take in index 3, so min(8, 9,
    // 7) = 7, while the highs have no strikes and use indexes 0 to 2: max(12, 15, 11) = 15.
    value.HighLowRange(3, high, low, highs, lows, nullptr, &strikeSecond);
    EXPECT_EQ(high, 15);
    EXPECT_EQ(low, 7);

    high = low = untouched;
    // With no data the outputs are not written, so a caller has to give them a value beforehand.
    value.HighLowRange(5, high, low, {}, {});
    EXPECT_EQ(high, untouched);
    EXPECT_EQ(low, untouched);
}

TEST_F(Value, UnexpectedOccurancesGradesDropsBelowNinetyPerCent)
{
    struct Case
    {
        QVector<double> data;
        int occurances, years;
    };
    // Each year is divided by the next entry, the year before it. The first expected number is a
    // grade and not a count: no drop gives 0, one or two give 1, three give 2 and five give 9. The
    // second is the length of the series.
    const Case cases[] = {
        {{8, 10, 10, 12, 9, 10}, 1, 6}, // 0.8 and 0.833 drop, 0.9 does not
        {{10, 10, 10}, 0, 3},
        {{1, 2, 1, 2, 1, 2, 2}, 2, 7},             // three drops
        {{1, 2, 1, 2, 1, 2, 1, 2, 1, 2}, 9, 10},   // five drops
        {{0, 5}, 1, 2},                            // an empty newest year counts
        {{5, 0}, 0, 2},                            // against an empty year nothing counts
        {{}, 0, 0},
    };
    for (const Case &c : cases) {
        // Both start at -1 because 0 is a real result: the empty series must write 0 to both, not
        // leave them alone.
        int occurances = -1, years = -1;
        value.UnexpectedOccurances(c.data, occurances, years);
        EXPECT_EQ(occurances, c.occurances) << c.data.size();
        EXPECT_EQ(years, c.years) << c.data.size();
    }
}

TEST_F(Value, GrowthCharacterGradesGrowthAndFitQuality)
{
    struct Case
    {
        const char *name;
        QVector<double> data;
        float givenGrowth;
        float character, quality;
    };
    // Character runs from 1 for the fastest growth to 4 for the slowest, and quality from 1 for a
    // perfect fit to 5 for too few figures. A given growth of 0 means "work it out from the data".
    // Any other replaces the fitted rate, so 0.12 turns the 3 % series from 4 into 2. With only
    // two years of figures even a given 0.3 does not help, and the grades are 4 and 5.
    const Case cases[] = {
        {"20 % over ten years", growing(10, 0.20), 0, 1, 1},
        {"10 % over ten years", growing(10, 0.10), 0, 2, 1},
        {"6 % over ten years", growing(10, 0.06), 0, 3, 1},
        {"3 % over ten years", growing(10, 0.03), 0, 4, 1},
        {"given growth wins", growing(10, 0.03), 0.12f, 2, 1},
        {"five years", growing(10, 0.20, 5), 0, 1, 1},
        {"four years use the three-year fit", growing(10, 0.10, 4), 0, 2, 1},
        {"erratic", {10, 50, 5, 40, 8, 30, 6, 45, 9, 20}, 0, 4, 4},
        {"two years with figures", padded({0, 0, 0, 0, 0, 0, 0, 0, 5, 6}), 0.3f, 4, 5},
        {"no figures", QVector<double>(10, 0.0), 0, 4, 5},
    };
    for (const Case &c : cases) {
        float character = untouched, quality = untouched;
        value.GrowthCharacter(c.data, character, quality, c.givenGrowth);
        EXPECT_EQ(character, c.character) << c.name;
        EXPECT_EQ(quality, c.quality) << c.name;
    }

    float character = untouched, quality = untouched;
    // An empty series leaves the grades alone, whereas ten zeros are graded 4 and 5.
    value.GrowthCharacter({}, character, quality);
    EXPECT_EQ(character, untouched);
    EXPECT_EQ(quality, untouched);
}

// ---------------------------------------------------------------------------
// Valuations

TEST_F(Value, LastFourQuartersStartAtTheLatestReportedQuarter)
{
    const QVector<double> eps{1, 2, 3, 4, 5, 6};
    struct Case
    {
        QDateTime ending, data;
        QVector<double> quarters;
        float expected;
    };
    // The start index d is the number of calendar quarters from the first date to the second, so 1
    // June and 30 June count as the same quarter. With d = 0 the sum is 1 + 2 + 3 + 4 = 10, with d
    // = 1 it is 2 + 3 + 4 + 5 = 14. When a full sum is not possible, the last argument, 7.5, is
    // returned.
    const Case cases[] = {
        {day(2024, 6, 30), day(2024, 6, 1), eps, 10},      // same quarter: 0 to 3
        {day(2024, 3, 31), day(2024, 6, 30), eps, 14},     // one apart: 1 to 4
        // Four quarters of which one is empty are no four-quarter EPS: the
        // last year stands in.
        {day(2023, 9, 30), day(2024, 6, 30), eps, 7.5f},   // 3 to 5, 6 is past the end
        {day(2024, 9, 30), day(2024, 6, 30), eps, 7.5f},   // d = -1: 0 to 2 only
        {day(2024, 6, 30), day(2024, 6, 30), QVector<double>(36, 0.0), 7.5f},
        {day(2024, 6, 30), day(2024, 6, 30), {}, 7.5f},    // no array
        {day(2010, 6, 30), day(2024, 6, 30), eps, 7.5f},   // nothing that far back
    };
    for (const Case &c : cases)
        EXPECT_NEAR(value.Last4QuartersEPS(c.ending, c.data, c.quarters, 7.5f), c.expected, 1e-6)
            << c.ending.toString(Qt::ISODate).toStdString();
}

TEST_F(Value, EstimatedDividendYield)
{
    ZRDJAnalysis &analysis = *company->vntJAnalysis;
    company->sngEPSProjGrRate = 0.10f;
    analysis.sngEPSEstHigh = 5;
    analysis.sngAvgPayout = 0.3f;
    company->sngCurPrice = 30;
    // The expected dividend, 5 × 0.3 = 1.5, is set against the price after half of the five years:
    // 30 × 1.1^2.5 is about 38.07.
    EXPECT_NEAR(value.sngEstimatedDividendYield(company), 1.5 / (30 * std::pow(1.1, 2.5)), 1e-6);
    EXPECT_NEAR(value.sngEstimatedDividendYield(company), 0.0394, 1e-4);

    // Without a growth rate: the yearly rate from the current EPS (1) to the
    // estimated high EPS (2) in five years, 2^0.2 - 1.
    company->sngEPSProjGrRate = 0;
    company->vntJGraph->sngFactorEPS = 0;
    company->vntYEPS = padded({1});
    analysis.sngEPSEstHigh = 2;
    analysis.sngAvgPayout = 0.5f;
    company->sngCurPrice = 20;
    const double g = std::pow(2.0, 0.2) - 1;
    EXPECT_NEAR(g, 0.1487, 1e-4);
    // Doubling in five years means a factor of √2 after two and a half, so the yield is 2 × 0.5 /
    // (20 × 1.4142), about 0.0354.
    EXPECT_NEAR(value.sngEstimatedDividendYield(company), 1.0 / (20 * std::pow(1 + g, 2.5)), 1e-6);

    // An estimate below -100 % of the current EPS has no price path; the
    // dividend figure (-2.5 here) is no yield, so there is none.
    analysis.sngEPSEstHigh = -5;
    EXPECT_EQ(value.sngEstimatedDividendYield(company), 0);

    analysis.sngEPSEstHigh = 2;
    company->sngCurPrice = 0;
    EXPECT_EQ(value.sngEstimatedDividendYield(company), 0);
    // The price is put back so that the missing analysis record alone accounts for the 0 that
    // follows.
    company->sngCurPrice = 20;
    company->vntJAnalysis.reset();
    EXPECT_EQ(value.sngEstimatedDividendYield(company), 0);
}

TEST_F(Value, HistoricalPriceEarningsAverageCountsZeroYears)
{
    const QVector<double> highs{20, 0, 20, 20, 20, 99};
    // An empty strike list strikes nothing. The result is the mean of the two averages, (16 + 10)
    // / 2 = 13, and the 99 at index 5 lies outside the five years.
    const QVector<double> lows{10, 10, 10, 10, 10, 99};
    // Nothing struck: high (0 counted) 16, low 10.
    EXPECT_NEAR(value.sngHistPEAverage(highs, lows, {}, {}), 13, 1e-5);
    // Index 0 of the highs struck: (0 + 20 + 20 + 20) / 4 = 15.
    EXPECT_NEAR(value.sngHistPEAverage(highs, lows, {true, false, false, false, false}, {}), 12.5, 1e-5);
    // With no year left there is nothing to divide by, and the result is 0 rather than 0 / 0.
    const QVector<bool> all(5, true);
    EXPECT_EQ(value.sngHistPEAverage(highs, lows, all, all), 0);
}

TEST_F(Value, ProjectionEndsAndPriceEarningsAverages)
{
    ZRDJGraph &graph = *company->vntJGraph;
    graph.sngEPSProjY2 = 1;
    graph.sngFactorEPS = 2;
    graph.sngRevProjY2 = 0.5f;
    graph.sngFactorRev = 100;
    company->sngEPSProjGrRate = 0.1f;
    company->sngRevProjGrRate = 0.08f;
    EXPECT_NEAR(value.sngProjEPS(company), 2 * std::exp(1.0), 1e-5);
    EXPECT_NEAR(value.sngProjRev(company), 100 * std::exp(0.5), 1e-3);
    // The end of a line the graph places anew is no projection of the study's.
    company->sngRevProjGrRate = 0;
    EXPECT_EQ(value.sngProjRev(company), 0);
    EXPECT_NEAR(value.sngProjEPS(company), 2 * std::exp(1.0), 1e-5);
    graph.sngEPSProjY2 = 1000; // beyond a single
    EXPECT_EQ(value.sngProjEPS(company), 0);

    // An EPS of 1 makes each price its own price-earnings ratio, which keeps the averages below
    // easy to check.
    company->vntYEPS = QVector<double>(10, 1.0);
    company->vntYHigh = {20, 20, 20, 20, 20, 30, 30, 30, 30, 30};
    company->vntYLow = {10, 10, 10, 10, 10, 15, 15, 15, 15, 15};
    company->sngCurPE = 30;
    company->sngCurPrice = 40;
    company->vntJAnalysis->sngEPSEstHigh = 2;

    // By default all ten years count: the highs average 25 and the lows 12.5. With 5 passed, only
    // the newest five do: (20 + 10) / 2 = 15.
    EXPECT_NEAR(value.sngPEAvg(company), (25 + 12.5) / 2, 1e-5);
    EXPECT_NEAR(value.sngPEAvg(company, 10), 18.75, 1e-5);
    EXPECT_NEAR(value.sngPEAvg(company, 5), 15, 1e-5);
    // Both relative values divide by the ten-year average of 18.75. The current one takes
    // sngCurPE, 30; the projected one takes price over estimated high EPS, 40 / 2 = 20.
    EXPECT_NEAR(value.sngRV(company), 30 / 18.75, 1e-5);
    EXPECT_NEAR(value.sngProjRV(company), 20 / 18.75, 1e-5);

    // Without its computation object the value object has no averages.
    const zrdValue bare(nullptr);
    EXPECT_EQ(bare.sngPEAvg(company), 0);
    EXPECT_EQ(bare.sngRV(company), 0);
    EXPECT_EQ(bare.sngProjRV(company), 0);
    EXPECT_EQ(bare.sngCompoundedGrowthRate(growing(10, 0.1), {}, ProjectionMethod::LeastSquares), 0);
}

TEST_F(Value, AppreciationCombinedYieldAndUpDownRatio)
{
    ZRDJAnalysis &analysis = *company->vntJAnalysis;
    analysis.sngEstHighPrice = 45;
    analysis.sngProjPriceLow = 25;
    company->sngCurPrice = 30;
    // The gain is 45 / 30 - 1 = 0.5. The up-down ratio sets the room above against the room below:
    // (45 - 30) / (30 - 25) = 3.
    EXPECT_NEAR(value.sngPriceAppreciation(company), 0.5, 1e-6);
    EXPECT_NEAR(value.sngUpDownRatio(company), 3, 1e-6);
    // The total gain is turned into a yearly rate over five years before the dividend yield is
    // added: 1.5^0.2 - 1, about 8.45 % a year.
    EXPECT_NEAR(value.sngCombinedEstYield(company),
                value.sngEstimatedDividendYield(company) + (std::pow(1.5, 0.2) - 1), 1e-6);
    EXPECT_NEAR(std::pow(1.5, 0.2) - 1, 0.0845, 1e-4);

    company->sngCurPrice = 25; // at the projected low: no downside
    EXPECT_EQ(value.sngUpDownRatio(company), 0);

    company->sngCurPrice = 0;
    EXPECT_EQ(value.sngPriceAppreciation(company), 0);
    EXPECT_EQ(value.sngUpDownRatio(company), 0);

    company->sngCurPrice = 30;
    analysis.sngEstHighPrice = 0; // no estimate: 0, not -1
    EXPECT_EQ(value.sngPriceAppreciation(company), 0);
    EXPECT_EQ(value.sngUpDownRatio(company), 0);

    analysis.sngEstHighPrice = -60; // a ratio of -2 has no fifth root
    EXPECT_EQ(value.sngCombinedEstYield(company), 0);

    company->vntJAnalysis.reset();
    EXPECT_EQ(value.sngPriceAppreciation(company), 0);
    EXPECT_EQ(value.sngUpDownRatio(company), 0);
}

TEST_F(Value, DividendsPaid)
{
    EXPECT_FALSE(value.blnDividendsPaid(company));
    EXPECT_FALSE(value.blnDividendsPaid(nullptr));

    auto withPreferred = newCompany();
    withPreferred->sngPrefDiv = 2;
    auto withYearly = newCompany();
    // The last slot of the array is used, here and for the quarters, so a search that stopped
    // early would miss the dividend.
    withYearly->vntYDiv[9] = 0.1;
    auto withQuarterly = newCompany();
    withQuarterly->vntQDiv[35] = 0.1;
    auto withCurrent = newCompany();
    withCurrent->sngCurDiv = 1;
    for (const auto &payer : {withPreferred, withYearly, withQuarterly, withCurrent})
        EXPECT_TRUE(value.blnDividendsPaid(payer));
}

TEST_F(Value, GrowthRates)
{
    struct Simple
    {
        double projected, current;
        int years;
        float expected;
    };
    // The rate is in per cent and spread evenly, not compounded: (200 - 100) / 100 / 5 = 20 %,
    // where compounding would give about 14.87 %. A zero base, a negative projection or zero years
    // gives 0, while a fall to 50 gives -10.
    const Simple simple[] = {
        {200, 100, 5, 20}, {150, 100, 10, 5}, {100, 0, 5, 0}, {-5, 10, 5, 0}, {200, 100, 0, 0},
        {50, 100, 5, -10},
    };
    for (const Simple &c : simple)
        EXPECT_NEAR(value.CalculateCompoundedGrowthRate(c.projected, c.current, c.years), c.expected, 1e-5)
            << c.projected << " " << c.current << " " << c.years;

    // Both methods are capped at 20 %; least squares leaves struck years out.
    EXPECT_NEAR(value.sngCompoundedGrowthRate(growing(10, 0.35), {}, ProjectionMethod::MidPoint), 0.2, 1e-6);
    // The cap cuts 0.35 to 0.2. This method returns a fraction, unlike the per cent figures just
    // above.
    EXPECT_NEAR(value.sngCompoundedGrowthRate(growing(10, 0.35), {}, ProjectionMethod::LeastSquares), 0.2, 1e-6);
    // A year without a figure stays out as a struck one does; a loss year
    // pulls the fit unless struck.
    QVector<double> dented = growing(10, 0.10);
    dented[3] = -1;
    QVector<bool> strike(10, false);
    strike[3] = true;
    EXPECT_NEAR(value.sngCompoundedGrowthRate(dented, strike, ProjectionMethod::LeastSquares), 0.10, 1e-3);
    EXPECT_LT(value.sngCompoundedGrowthRate(dented, {}, ProjectionMethod::LeastSquares), 0);
    dented[3] = 0;
    EXPECT_NEAR(value.sngCompoundedGrowthRate(dented, {}, ProjectionMethod::LeastSquares), 0.10, 1e-3);

    // Quarter over the same quarter a year before, in per cent.
    QVector<double> quarters(36, 0.0);
    quarters[2] = 1.2;
    quarters[6] = 1.0;
    // The dates are two quarters apart, so index 2 is compared with index 6: (1.2 - 1.0) / 1.0 =
    // 20 %.
    EXPECT_NEAR(value.sngQGrowthRate(quarters, day(2023, 12, 31), day(2024, 6, 30)), 20, 1e-4);
    // The quarter a year earlier would be index 32 + 4 = 36, one past the last of the 36 slots.
    EXPECT_EQ(value.sngQGrowthRate(quarters, day(2016, 3, 31), day(2024, 3, 31)), 0);  // d = 32
    EXPECT_EQ(value.sngQGrowthRate(quarters, day(2024, 9, 30), day(2024, 6, 30)), 0);  // d < 0
    EXPECT_EQ(value.sngQGrowthRate(quarters, day(2024, 6, 30), day(2024, 6, 30)), 0);  // no figure
}

TEST_F(Value, YearsThePriceReachedTodaysPrice)
{
    company->vntYHigh = {50, 40, 30, 20, 10, 60, 60, 60, 60, 60};
    company->sngCurPrice = 30;
    // A high equal to the price counts, so 50, 40 and 30 make three.
    EXPECT_EQ(value.NumYrsCurPriceInHistHiLowPrice(company), 3); // index 5 is not looked at
    // Every high would reach a price of 0, so a missing price is handled apart and gives 0 years.
    company->sngCurPrice = 0;
    EXPECT_EQ(value.NumYrsCurPriceInHistHiLowPrice(company), 0);
    company->sngCurPrice = 5;
    company->vntYHigh = {50, 40};
    EXPECT_EQ(value.NumYrsCurPriceInHistHiLowPrice(company), 2);
}

// ---------------------------------------------------------------------------
// Bad input

TEST_F(Value, BadInputNeverGivesNaNOrInfinity)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();

    auto shortArrays = newCompany();
    for (QVector<double> *series : {&shortArrays->vntYEPS, &shortArrays->vntYHigh, &shortArrays->vntYLow,
                                    &shortArrays->vntYSales, &shortArrays->vntYPTI, &shortArrays->vntQEPS,
                                    &shortArrays->vntQDiv, &shortArrays->vntYComEquity})
        series->clear();
    // One year of net income against an empty equity array tests that each series is checked
    // against its own length.
    shortArrays->vntYNetInc = {5};
    shortArrays->vntJAnalysis.reset();
    shortArrays->vntJGraph.reset();

    auto hostile = newCompany();
    // A value such as 1e300 is finite as a double but too large for a float, so a result can still
    // become infinite when it is narrowed.
    hostile->vntYEPS = {nan, inf, -inf, 1e300, 0, -1, 1e-300, 0, 0, 0};
    hostile->vntYHigh = {inf, nan, 1e300, 1, 1, 1, 1, 1, 1, 1};
    hostile->vntYLow = hostile->vntYHigh;
    hostile->vntQEPS = QVector<double>(36, nan);
    hostile->vntYSales = QVector<double>(10, 0.0);
    hostile->vntYPTI = {inf, 1e300, nan, 1, 1, 1, 1, 1, 1, 1};
    hostile->vntYTaxRate = QVector<double>(10, 100.0);
    hostile->sngCurPrice = std::numeric_limits<float>::max();
    // A rate of -3 makes the growth base 1 - 3 = -2, and a negative base raised to 2.5 is NaN.
    hostile->sngEPSProjGrRate = -3;
    // e^500 fits in a double but not in a float, so the overflow comes only with the conversion.
    hostile->vntJGraph->sngEPSProjY1 = 500;
    hostile->vntJGraph->sngEPSProjY2 = 500;
    hostile->vntJGraph->sngFactorEPS = 1;
    hostile->vntJAnalysis->sngEPSEstHigh = std::numeric_limits<float>::max();
    hostile->vntJAnalysis->sngAvgPayout = std::numeric_limits<float>::max();

    auto finite = [](float v) { return std::isfinite(v); };
    // Four companies go through the same calls: none at all, a fresh one, one with arrays and
    // records missing, and one full of extreme values.
    for (const ZRDCompanyPtr &c : {ZRDCompanyPtr(), newCompany(), shortArrays, hostile}) {
        EXPECT_TRUE(finite(value.sngEstimatedDividendYield(c)));
        EXPECT_TRUE(finite(value.sngProjEPS(c)));
        EXPECT_TRUE(finite(value.sngProjRev(c)));
        EXPECT_TRUE(finite(value.sngProjRV(c)));
        EXPECT_TRUE(finite(value.sngRV(c)));
        EXPECT_TRUE(finite(value.sngPEAvg(c)));
        EXPECT_TRUE(finite(value.sngPEAvg(c, 1)));
        EXPECT_TRUE(finite(value.sngCombinedEstYield(c)));
        EXPECT_TRUE(finite(value.sngPriceAppreciation(c)));
        EXPECT_TRUE(finite(value.sngUpDownRatio(c)));
        EXPECT_TRUE(finite(value.sngCurEPS(c)));
        EXPECT_TRUE(finite(value.sngCommonDiv(c)));
        EXPECT_TRUE(finite(value.sngPercentTotalCap(c)));
        EXPECT_TRUE(finite(value.Debt2CapitalRatio(c)));
        EXPECT_TRUE(finite(value.DividendYield(c)));
        QVector<double> series;
        // ROE and PTIOnRev leave the average alone when there is no company, so it needs a finite
        // start for the check below to mean anything.
        float average = 0;
        value.ROE(c, series, average, true);
        value.PTIOnRev(c, series, average);
        EXPECT_TRUE(finite(average));
        for (double v : series)
            EXPECT_TRUE(std::isfinite(v));
        QVector<double> high, low;
        value.vntPE(c, high, low);
        for (const QVector<double> &s : {value.vntYPTM(c), value.vntYROE(c), value.vntYPayout(c), high, low})
            for (double v : s)
                EXPECT_TRUE(std::isfinite(v));
    }

    float character = 0, quality = 0, high = 0, low = 0;
    value.GrowthCharacter(hostile->vntYEPS, character, quality);
    EXPECT_TRUE(finite(character) && finite(quality));
    value.HighLowRange(10, high, low, hostile->vntYHigh, hostile->vntYEPS);
    EXPECT_TRUE(finite(high) && finite(low));
    EXPECT_TRUE(finite(value.sngHistPEAverage(hostile->vntYEPS, hostile->vntYHigh, {}, {})));
    EXPECT_TRUE(finite(value.Last4QuartersEPS(vb::zeroDate(), QDateTime(), hostile->vntQEPS, 1)));
    EXPECT_TRUE(finite(value.sngQGrowthRate(hostile->vntYEPS, day(2024, 6, 30), day(2024, 6, 30))));
    // The quotient 1e308 / 1e-308 overflows even a double.
    EXPECT_TRUE(finite(value.CalculateCompoundedGrowthRate(1e308, 1e-308, 1)));
    EXPECT_TRUE(finite(value.sngCompoundedGrowthRate(hostile->vntYEPS, {}, ProjectionMethod::MidPoint)));
}

TEST(ValueFactory, CreatedByClassNameWhateverTheCase)
{
    ZRDFactory factory;
    // Registration must come first, since it tells the factory about the class name. The two names
    // below differ only in the case of their first letter, and both must give an object.
    registerZRD_Values(factory);
    EXPECT_NE(factory.create<zrdValue>(QStringLiteral("IZRD_Values.ZRDValue")), nullptr);
    EXPECT_NE(factory.create<zrdValue>(QStringLiteral("iZRD_Values.ZRDValue")), nullptr);
}
