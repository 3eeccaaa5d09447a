// The years of the portfolio guide's rows as its three readers take them
// (the guide report, the guide chart and the study's analysis), without a
// window: a company that never had a year added reads as it always did, and
// after the guide's own Add Year, a fiscal year added, or both, each row
// stands under its own year in every reader and every monthly price in its
// own month.

#include "AnalysisCompute.h"
#include "AnalysisLoad.h"
#include "FYNDEValues.h"
#include "FYNGraphModel.h"
#include "FYNReportModel.h"
#include "GuideChartMonths.h"
#include "GuideRules.h"
#include "TestDates.h"
#include "YearMove.h"
#include "ZRDJAnalysis.h"
#include "ZRDJFYN.h"
#include "mdlKDFMisc.h"

#include <QMap>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// The company of the road: the last fiscal year 2025 ends Dec 31, 2025;
// the guide's rows of 2026 down to 2022 read 20.5 / 14.3 to 19.3 / 13.5;
// quarterly data to Sep 2026, prices to Nov 2026, each month's price its
// own (100 + its index), so that a price tells its month.
ZRDCompanyPtr guideCompany()
{
    auto c = std::make_shared<ZRDCompany>();
    c->strName = QStringLiteral("Guide Years");
    c->datLastFY = day(2025, 12, 31);
    c->intLastFY = 2025;
    c->intLatestFYNFY = 2026;
    c->datLatestQEnding = day(2026, 9, 30);
    c->datLatestQData = day(2026, 9, 30);
    c->datLatestMData = day(2026, 11, 30);
    for (int y = 0; y < ZRDCompany::YearCount; ++y) {
        c->vntYEPS[y] = 2.0 - 0.1 * y;
        c->vntYHigh[y] = 50 - 2 * y;
        c->vntYLow[y] = 30 - y;
    }
    for (int q = 0; q < ZRDCompany::QuarterCount; ++q)
        c->vntQEPS[q] = 0.5;
    for (int m = 0; m < ZRDCompany::MonthCount; ++m)
        c->vntMPrice[m] = guideChartMonths::priceOf(m);
    c->vntJFYN->vntHiPE = {20.5, 20.2, 19.9, 19.6, 19.3};
    c->vntJFYN->vntLowPE = {14.3, 14.1, 13.9, 13.7, 13.5};
    return c;
}

// The high P/E the company's guide holds for each year, as stored.
QMap<int, double> storedHighs()
{
    return {{2026, 20.5}, {2025, 20.2}, {2024, 19.9}, {2023, 19.6}, {2022, 19.3}};
}

// The guide data entry's Add Year, Yes answered.
void guideAddYear(ZRDCompany &c)
{
    fynde::FYNDEValues values;
    values.load(c);
    ASSERT_TRUE(fynde::CanAddYear(values, c.datLastFY));
    fynde::AddYear(values, c.datLastFY);
    values.store(c);
}

// A fiscal year added in a window that holds the yearly figures, the new
// year's row typed.
void fiscalYearAdded(ZRDCompany &c)
{
    YearMove::MoveYearlyRows(c, 1, YearMove::Afresh::DrawnFromTheYears);
    c.intLastFY += 1;
    c.datLastFY = mdlKDFMisc::FiscalYearEndAfter(c.datLastFY, 1);
    c.vntYEPS[0] = 2.1;
    c.vntYHigh[0] = 52;
    c.vntYLow[0] = 31;
}

struct Move
{
    const char *name;
    std::function<void(ZRDCompany &)> apply;
    int newestGuideYear;
};

const Move moves[] = {
    {"never moved", [](ZRDCompany &) {}, 2026},
    {"the guide's Add Year", guideAddYear, 2027},
    {"a fiscal year added", fiscalYearAdded, 2027},
    {"the guide's Add Year, then a fiscal year added",
     [](ZRDCompany &c) {
         guideAddYear(c);
         fiscalYearAdded(c);
     },
     2028},
};

} // namespace

// Never moved: the report names row k the year after the last fiscal year
// less k, the chart labels its years from the last fiscal year, and each
// month's relative value is divided by the row its bucket gives, exactly as
// before.
TEST(GuideRowYears, AGuideNeverMovedReadsAsItAlwaysDid)
{
    const ZRDCompanyPtr c = guideCompany();
    fynreport::FYNReportModel report;
    report.setCompany(c);
    fyngraph::FYNGraphModel chart;
    chart.setCompany(c);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(report.number(fynreport::cloPart1a4 - k), c->intLastFY + 1 - k);
        EXPECT_FLOAT_EQ(float(report.number(fynreport::clopart1b4 - k)), float(c->vntJFYN->vntHiPE[k]));
        EXPECT_FLOAT_EQ(float(chart.value(fyngraph::clopart1e4 - k)), float(c->vntJFYN->vntHiPE[k]));
        EXPECT_EQ(chart.YearLabel(k), c->intLastFY + k - 2) << "a year ending in December";
    }
    EXPECT_EQ(chart.guideYearEnd(), day(2026, 12, 31));
    EXPECT_EQ(chart.monthsToRightEdge(), 9);
    for (int k = 0; k < 72; ++k) {
        const int bucket = int(std::floor((k - 9) / 12.0)) + 1;
        EXPECT_EQ(fyngraph::cloPart1G4 - chart.RelativeValueRow(k), bucket >= 5 ? 204 : 200 + bucket) << k;
    }
    // A year that ends in September: the chart names its years by the
    // calendar year they begin in, as before.
    c->datLastFY = day(2025, 9, 30);
    chart.setCompany(c);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(chart.YearLabel(i), c->intLastFY + i - 3);

    AnalysisData data;
    AnalysisResults results;
    mdlAnalysis::LoadAnalysisData(data, results, guideCompany());
    EXPECT_EQ(data.intFYNYearOffset, 0);
}

// After each move the report, the chart and the analysis put each stored
// row under its own year and each monthly price in its own month.
TEST(GuideRowYears, EveryReaderPutsEachRowUnderItsYearAfterAMove)
{
    const QMap<int, double> highs = storedHighs();
    for (const Move &move : moves) {
        SCOPED_TRACE(move.name);
        const ZRDCompanyPtr c = guideCompany();
        move.apply(*c);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        EXPECT_EQ(c->intLatestFYNFY, move.newestGuideYear);
        const GuideRules::GuideYears years(c->intLatestFYNFY, c->intLastFY, c->datLastFY);

        // The report and the chart: the same year on each row, and the row
        // of a stored year shows what was stored for it.
        fynreport::FYNReportModel report;
        report.setCompany(c);
        fyngraph::FYNGraphModel chart;
        chart.setCompany(c);
        for (int k = 0; k < 5; ++k) {
            const int year = move.newestGuideYear - k;
            EXPECT_EQ(report.number(fynreport::cloPart1a4 - k), year) << "row " << k;
            EXPECT_EQ(report.number(fynreport::cloPart2a4 - k), year) << "row " << k;
            // The chart's bands of row k stand over the columns of year k,
            // which the label under them names.
            EXPECT_EQ(chart.YearLabel(3 - k), year) << "row " << k;
            if (highs.contains(year)) {
                EXPECT_FLOAT_EQ(float(report.number(fynreport::clopart1b4 - k)), float(highs[year])) << year;
                EXPECT_FLOAT_EQ(float(chart.value(fyngraph::clopart1e4 - k)), float(highs[year])) << year;
            } else if (year > c->intLastFY + 1) {
                // A guide year beyond the study's next year starts empty:
                // the history holds none of the years before it.
                EXPECT_EQ(report.number(fynreport::clopart1b4 - k), 0) << year;
                EXPECT_EQ(chart.value(fyngraph::clopart1e4 - k), 0) << year;
            }
        }
        EXPECT_EQ(chart.guideYearEnd(), day(move.newestGuideYear, 12, 31));

        // Every monthly price in its own month, under its own year: price
        // 100 + m is the month m months before Nov 2026.
        EXPECT_EQ(guideChartMonths::pricesOutOfPlace(chart, day(2026, 11, 30)), QStringList());
        for (int item = fyngraph::cloPart1c0; item <= fyngraph::cloPart1c71; ++item) {
            const double price = chart.value(item);
            if (price == 0)
                continue;
            const QDateTime month = guideChartMonths::monthOfPrice(price, day(2026, 11, 30));
            // Its relative value is measured by the row of the year after
            // its own (the newest row at the latest, the oldest at the
            // earliest).
            const int row = chart.RelativeValueRow(item - fyngraph::cloPart1c0);
            EXPECT_EQ(years.yearOfRow(row),
                      std::clamp(month.date().year() + 1, move.newestGuideYear - 4, move.newestGuideYear))
                << "price " << price;
        }
        // The latest price stood in Nov 2026 before every move.
        EXPECT_EQ(chart.GetLatestValue(fyngraph::cloPart1c71, fyngraph::cloPart1c0).first, 100);

        // The analysis writes its averages into the row of the year after
        // the last fiscal year, which the report then shows under that year;
        // every other row keeps what it held.
        AnalysisData data;
        AnalysisResults results;
        mdlAnalysis::LoadAnalysisData(data, results, c);
        mdlAnalysis::ComputeAnalysisPage(data, results);
        const int studyRow = move.newestGuideYear - (c->intLastFY + 1);
        EXPECT_EQ(data.intFYNYearOffset, studyRow);
        ASSERT_GT(data.sngAvgHighPE, 0);
        const ZRDCompanyPtr studied = mdlAnalysis::StoreAnalysisData(data, c);
        ASSERT_TRUE(studied);
        report.setCompany(studied);
        for (int k = 0; k < 5; ++k) {
            const int year = move.newestGuideYear - k;
            if (k == studyRow) {
                EXPECT_FLOAT_EQ(float(report.number(fynreport::clopart1b4 - k)), data.sngAvgHighPE) << year;
            } else {
                EXPECT_FLOAT_EQ(float(studied->vntJFYN->vntHiPE[k]), float(c->vntJFYN->vntHiPE[k])) << year;
            }
        }
    }
}

// The last fiscal-year end typed a year back with the year left as it was
// (2025 ending Dec 31, 2024), as every window that takes the date writes it
// back: the chart's months and their labels both follow the end, so every
// monthly price stands under its own year, and the date typed forward
// again gives the chart it had.
TEST(GuideRowYears, AFiscalYearEndTypedBackKeepsEveryPriceUnderItsYear)
{
    const ZRDCompanyPtr c = guideCompany();
    fyngraph::FYNGraphModel before;
    before.setCompany(c);
    const struct
    {
        const char *name;
        QDateTime end;
        QDateTime guideYearEnd;
    } typed[] = {
        {"typed a year back", day(2024, 12, 31), day(2025, 12, 31)},
        {"typed forward again", day(2025, 12, 31), day(2026, 12, 31)},
    };
    for (const auto &t : typed) {
        SCOPED_TRACE(t.name);
        YearMove::StoreLastFY(*c, 0, 2025, t.end);
        ASSERT_EQ(c->intLastFY, 2025);
        fyngraph::FYNGraphModel chart;
        chart.setCompany(c);
        EXPECT_EQ(chart.guideYearEnd(), t.guideYearEnd);
        int placed = 0;
        EXPECT_EQ(guideChartMonths::pricesOutOfPlace(chart, day(2026, 11, 30), &placed), QStringList());
        EXPECT_GT(placed, 12);
        // Each label names the twelve months over it: a December year by
        // the year its months lie in.
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(chart.YearLabel(i), t.guideYearEnd.date().year() - 3 + i) << "label " << i;
            if (t.end == day(2025, 12, 31)) {
                EXPECT_EQ(chart.YearLabel(i), before.YearLabel(i)) << "label " << i;
            }
        }
    }
}
