// The row figures of the summary report, the estimated-EPS methods and the
// text rules of the table's cells.

#include "DOLMReportCells.h"
#include "DOLMReportFixture.h"
#include "DOLMReportModel.h"
#include "DOLMReportRows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace dolmreport;

namespace {

struct FigureCase
{
    const char *name;
    float DOLMReportData::*field;
    double expected;
};

} // namespace

TEST(DOLMReportRows, FiguresOfOneCompany)
{
    const DOLMReportData row = ComputeRow(reviewFixtureCompany());
    // Current EPS 2.00 (the graph's projection start), grown a year at 12 %.
    const double e1 = 2.0 * 1.12;
    // The reported quarter sits at index 1, one behind the newest data, so the trailing four are 1
    // to 4 and the year before is 5 to 8: 1.85 and 1.49.
    const double n1 = 0.50 + 0.48 + 0.45 + 0.42, n2 = 0.40 + 0.38 + 0.36 + 0.35;
    // 40 / 1.85 is a P/E of 21.6 on trailing EPS, and 40 / 2.24 one of 17.9 on estimated EPS; the
    // relative values and the P/E on growth in the table build on these two.
    const double p1 = 40 / n1, p2 = 40 / e1;
    // Five years of EPS growing at 12 % from 2.24 sum to 14.23, and 30 % of that, 4.27, is paid
    // out. With the high price of 80 this makes 84.27 for 40 paid, and the fifth root of the ratio
    // less 1 is about 0.161 a year.
    double s = 0;
    for (int i = 0; i < 5; ++i)
        s += e1 * std::pow(1.12, i);
    const double yz2 = std::pow((80 + s * 0.3) / 40, 0.2) - 1;

    // Two entries worth tracing: the up/down ratio is (80 - 40) / (40 - 30) = 4, and the five-year
    // margin is the mean of 10, 12 and 8 per cent, since index 2 has no profit figure and index 3
    // is struck.
    const FigureCase cases[] = {
        {"BD1 yield", &DOLMReportData::sngColumnBD1, 0.02},
        {"BD2 dividend", &DOLMReportData::sngColumnBD2, 0.8},
        {"E1 estimated EPS", &DOLMReportData::sngColumnE1, e1},
        {"G1 latest quarter", &DOLMReportData::sngColumnG1, 0.50},
        {"G2 year earlier", &DOLMReportData::sngColumnG2, 0.40},
        {"H1 change", &DOLMReportData::sngColumnH1, 0.25},
        {"H3 projected growth", &DOLMReportData::sngColumnH3, 0.12},
        {"I1 sales", &DOLMReportData::sngColumnI1, 200},
        {"J1 sales change", &DOLMReportData::sngColumnJ1, 200.0 / 180 - 1},
        {"J3 sales growth", &DOLMReportData::sngColumnJ3, 0.10},
        {"L1 margin", &DOLMReportData::sngColumnL1, 0.15},
        {"L2 margin a year earlier", &DOLMReportData::sngColumnL2, 24.0 / 180},
        {"M1 profit change", &DOLMReportData::sngColumnM1, 0.25},
        {"M2 never computed", &DOLMReportData::sngColumnM2, 0},
        {"M3 five-year margin (struck and zero years out)", &DOLMReportData::sngColumnM3, 0.10},
        {"N1 trailing EPS", &DOLMReportData::sngColumnN1, n1},
        {"N2 a year earlier", &DOLMReportData::sngColumnN2, n2},
        {"O1 trailing change", &DOLMReportData::sngColumnO1, n1 / n2 - 1},
        {"P1 current P/E", &DOLMReportData::sngColumnP1, p1},
        {"P2 lead P/E", &DOLMReportData::sngColumnP2, p2},
        {"Q2 selected low price", &DOLMReportData::sngColumnQ2, 30},
        {"T1 average P/E", &DOLMReportData::sngColumnT1, 20},
        {"R1 relative value", &DOLMReportData::sngColumnR1, 100 * p1 / 20},
        {"R2 lead relative value", &DOLMReportData::sngColumnR2, 100 * p2 / 20},
        {"VW2 lead P/E on growth", &DOLMReportData::sngColumnVW2, p2 / 0.12},
        {"YZ1 up/down", &DOLMReportData::sngColumnYZ1, 4},
        {"YZ2 total return", &DOLMReportData::sngColumnYZ2, yz2},
        {"average margin in per cent", &DOLMReportData::sng5YrAvgPTISales, 10},
    };
    // The tolerance is relative above 1 and absolute below it, because singles are compared with
    // doubles: 200 may be off by 0.02, 0.25 by 0.0001.
    for (const FigureCase &c : cases)
        EXPECT_NEAR(row.*(c.field), c.expected, 1e-4 * std::max(1.0, std::fabs(c.expected))) << c.name;

    EXPECT_EQ(row.lCompanyID, 42);
    EXPECT_EQ(row.strColumnC1, QStringLiteral("Acme Tools"));
    EXPECT_EQ(row.strColumnE2, QStringLiteral("Gr = 12.0%"));
    EXPECT_EQ(row.datColumnF1, day(2026, 6, 30));
    EXPECT_EQ(row.datColumnF2, day(2025, 6, 30));
}

TEST(DOLMReportRows, ChangeOfAFigureAgainstItsBase)
{
    // With a positive base the change is a / b - 1, so 1.00 on 0.80 gives 0.25; with a negative
    // one it is a / b alone. A 0 comes back both for equal figures and for a missing one, so the
    // cell text has to look at the figures themselves to tell 0.0% from a blank.
    struct Case
    {
        float a, b, expected;
    } cases[] = {
        {1.00f, 0.80f, 0.25f},
        {-0.40f, 0.80f, -1.5f}, // a loss after a profit: the true fall, not -50 %
        {0.80f, -0.40f, -2.0f}, // a negative base: the plain ratio, printed "NMF"
        {0.50f, 0.0f, 0.0f},    // no base: no change
        {0.0f, 0.80f, 0.0f},    // no figure: no change
        {0.50f, 0.50f, 0.0f},
    };
    for (const Case &c : cases)
        EXPECT_FLOAT_EQ(chg(c.a, c.b), c.expected) << c.a << " against " << c.b;
}

TEST(DOLMReportRows, EstimatedEPSByMethod)
{
    struct Case
    {
        const char *name;
        // Changes the fixture company before its row is computed. The text below is the label
        // expected in strColumnE2, empty where the row gets none.
        std::function<void(ZRDCompany &)> setUp;
        float eps;
        const char *text;
    } cases[] = {
        {"growth, the default method", [](ZRDCompany &) {}, 2.24f, "Gr = 12.0%"},
        {"estimate below the current EPS: no growth",
         [](ZRDCompany &c) {
             // Method 1 takes the estimate for next year. 1.5 is under the current 2.00, and the
             // growth is then held at none, so the result stays 2.00 instead of falling.
             c.vntOption->intPEMethod = 1;
             c.sngEPSNextYearEst = 1.5f;
         },
         2.0f, "ACE 4Q"},
        {"estimate 25 % up over a lead of 8 quarters",
         [](ZRDCompany &c) {
             // 2.5 on 2.00 is a growth factor of 1.25 a year, and 8 quarters are two years: 2.00 x
             // 1.25 x 1.25 = 3.125.
             c.vntOption->intPEMethod = 1;
             c.sngEPSNextYearEst = 2.5f;
             c.vntJAnalysis->intLeadPeriod = 8;
         },
         3.125f, "ACE 8Q"},
        {"four quarters from the newest reported one",
         [](ZRDCompany &c) { c.vntOption->intPEMethod = 0; }, 0.55f + 0.50f + 0.48f + 0.45f, "Q =  1"},
        {"four quarters summing to 0 and no yearly EPS fall back to growth",
         [](ZRDCompany &c) {
             c.vntOption->intPEMethod = 0;
             // Indexes 0 to 4 cover both the newest four quarters and the four that end with the
             // reported one, so no trailing sum is left to use either.
             for (int i = 0; i < 5; ++i)
                 c.vntQEPS[i] = 0;
             c.vntYEPS[0] = 0;
         },
         2.24f, "Gr = 12.0%"},
        // A rate of 0 also leaves the line the graph's to place anew: the
        // current EPS is where the graph starts it, the latest year.
        {"growth of 0 leaves no label",
         [](ZRDCompany &c) { c.sngEPSProjGrRate = 0; }, 1.9f, ""},
        {"a lead period of 0 counts as 4", [](ZRDCompany &c) { c.vntJAnalysis->intLeadPeriod = 0; }, 2.24f,
         "Gr = 12.0%"},
        {"a lead period of 9 counts as 4", [](ZRDCompany &c) { c.vntJAnalysis->intLeadPeriod = 9; }, 2.24f,
         "Gr = 12.0%"},
        {"an unknown method estimates nothing", [](ZRDCompany &c) { c.vntOption->intPEMethod = 7; }, 0.0f, ""},
    };
    for (const Case &c : cases) {
        auto company = reviewFixtureCompany();
        c.setUp(*company);
        const DOLMReportData row = ComputeRow(company);
        EXPECT_NEAR(row.sngColumnE1, c.eps, 1e-5) << c.name;
        EXPECT_EQ(row.strColumnE2, QString::fromLatin1(c.text)) << c.name;
    }
}

TEST(DOLMReportRows, MissingFiguresLeaveZeros)
{
    // No price: no yield, no P/E, no total return.
    auto company = reviewFixtureCompany();
    company->sngCurPrice = 0;
    DOLMReportData row = ComputeRow(company);
    EXPECT_EQ(row.sngColumnBD1, 0);
    EXPECT_EQ(row.sngColumnP1, 0);
    EXPECT_EQ(row.sngColumnP2, 0);
    EXPECT_EQ(row.sngColumnYZ2, 0);

    // One zero quarter among the four trailing ones: the three are no
    // four-quarter EPS. The trailing EPS, and the current P/E on it, are the
    // stored figure, as in every other view; without one, the latest year.
    company = reviewFixtureCompany();
    company->vntQEPS[3] = 0;
    row = ComputeRow(company);
    EXPECT_FLOAT_EQ(row.sngColumnN1, 1.9f);
    EXPECT_FLOAT_EQ(row.sngColumnP1, 40 / 1.9f);
    company->sngLatestQEPS = 2.5f;
    row = ComputeRow(company);
    EXPECT_FLOAT_EQ(row.sngColumnN1, 2.5f);
    EXPECT_FLOAT_EQ(row.sngColumnP1, 16);
    // A P/E of 16 on the average of 20 is a relative value of 80, so the stored EPS carries on
    // into the figures built on it.
    EXPECT_FLOAT_EQ(row.sngColumnR1, 80);

    // Quarters beyond the array (data 34 quarters after the reported one).
    company = reviewFixtureCompany();
    company->datLatestQEnding = day(2018, 3, 31);
    row = ComputeRow(company);
    // The reported quarter would now be at index 34 and its year-earlier one at 38, so there is
    // nothing to compare: G2, H1 and the second trailing sum stay 0, and the trailing EPS falls
    // back to the latest year's 1.9.
    EXPECT_EQ(row.sngColumnG2, 0);
    EXPECT_EQ(row.sngColumnH1, 0);
    EXPECT_FLOAT_EQ(row.sngColumnN1, 1.9f);
    EXPECT_EQ(row.sngColumnN2, 0);

    // Every year struck: no average margin.
    company = reviewFixtureCompany();
    company->vntJAnalysis->vntStrikePTI = QVector<bool>(5, true);
    // With no year left the mean has nothing to divide by, and the margin stays 0.
    EXPECT_EQ(ComputeRow(company).sngColumnM3, 0);

    // The up/down ratio for prices at, between and above the estimates.
    for (auto [price, expected] : {std::pair{30.0f, 0.0f}, {40.0f, 4.0f}, {90.0f, 0.0f}}) {
        // At 30 the price equals the low one and the divisor is 0; at 90 it is above the high of
        // 80 and the ratio would be negative. Both give 0, which the rules read as no figure.
        company = reviewFixtureCompany();
        company->sngCurPrice = price;
        EXPECT_FLOAT_EQ(ComputeRow(company).sngColumnYZ1, expected) << price;
    }

    // No low price chosen: no up/down ratio, and so no alert from it.
    company = reviewFixtureCompany();
    company->sngCurPrice = 40;
    // Taken as a price, 0 would give (80 - 40) / (40 - 0) = 1, and with it an up/down alert for a
    // company where no low was chosen.
    company->vntJAnalysis->sngProjPriceLow = 0;
    row = ComputeRow(company);
    EXPECT_EQ(row.sngColumnYZ1, 0);
    for (const AlertHit &hit : AlertRules(row, 0))
        EXPECT_NE(hit.cell, cloColumnYZ1) << hit.code;
}

TEST(DOLMReportRows, AFigureBeyondASingleLeavesItsStepAtItsStart)
{
    // A price of 3e38: the P/E ratios still fit, the relative values and the
    // P/E on growth would not. Those steps fail and their fields stay 0;
    // nothing infinite reaches the cells or the alert rules.
    auto company = reviewFixtureCompany();
    // A single ends near 3.4e38. Over 1.85 and 2.24 this price gives 1.6e38 and 1.3e38, which fit;
    // 100 times the first over 20 is 8.1e38, which does not.
    company->sngCurPrice = 3e38f;
    const DOLMReportData row = ComputeRow(company);
    EXPECT_FLOAT_EQ(row.sngColumnQ1, 3e38f);
    EXPECT_GT(row.sngColumnP1, 1e38f);
    EXPECT_GT(row.sngColumnP2, 1e38f);
    EXPECT_EQ(row.sngColumnR1, 0);
    EXPECT_EQ(row.sngColumnR2, 0);
    EXPECT_EQ(row.sngColumnVW2, 0);
    EXPECT_FLOAT_EQ(row.sngColumnVW1, 0.12f); // the step's first field was stored
    for (int cell : {cloColumnR1, cloColumnR2, cloColumnVW2})
        EXPECT_EQ(cellText(row, cell), QStringLiteral(" ")) << cell;
    // No rule circles an empty relative value.
    DOLMReportModel model;
    model.setCompanies({company});
    model.CheckAssistantData();
    EXPECT_EQ(model.alertCode(0, cloColumnR1), 0);
    EXPECT_FALSE(model.IsDataCircled(cloColumnR1, 0));

    // A quarterly figure beyond a single: its step stores nothing.
    company = reviewFixtureCompany();
    company->vntQSales[1] = 1e300;
    const DOLMReportData sales = ComputeRow(company);
    EXPECT_EQ(sales.sngColumnI1, 0);
    // The year-earlier sales of 180 would fit by themselves, yet this field stays 0 as well,
    // because the step fails before it stores its first figure.
    EXPECT_EQ(sales.sngColumnI2, 0);
    EXPECT_EQ(sales.sngColumnJ1, 0);
    EXPECT_TRUE(std::isfinite(sales.sngColumnL1));

    // Every figure of a company of extremes stays finite.
    company = reviewFixtureCompany();
    company->sngCurPrice = 3e38f;
    company->sngCurDiv = 3e38f;
    company->vntJAnalysis->sngAvgPEHigh = 3e38f;
    company->vntJAnalysis->sngAvgPELow = 3e38f;
    company->vntJAnalysis->sngEstHighPrice = -3e38f;
    // The fixture's 0 puts the current EPS at 2.00; 200 puts it near 1e87, far outside a single,
    // so E1 has to end at 0.
    company->vntJGraph->sngEPSProjY1 = 200;
    const DOLMReportData extreme = ComputeRow(company);
    for (float DOLMReportData::*field :
         {&DOLMReportData::sngColumnBD1, &DOLMReportData::sngColumnE1, &DOLMReportData::sngColumnP1,
          &DOLMReportData::sngColumnP2, &DOLMReportData::sngColumnT1, &DOLMReportData::sngColumnR1,
          &DOLMReportData::sngColumnR2, &DOLMReportData::sngColumnVW2, &DOLMReportData::sngColumnYZ1,
          &DOLMReportData::sngColumnYZ2})
        EXPECT_TRUE(std::isfinite(extreme.*field));
    EXPECT_EQ(extreme.sngColumnE1, 0); // its current EPS, e^200, does not fit
}

TEST(DOLMReportRows, NoCompaniesGiveOneEmptyRow)
{
    // An empty list still yields one row, with zeros and the default currency sign, so row 0 can
    // be read without a check on the count.
    const QVector<DOLMReportData> rows = BuildRows({});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].strCurSymbol, QStringLiteral("$"));
    EXPECT_EQ(rows[0].sngColumnE1, 0);
    EXPECT_EQ(rows[0].lCompanyID, 0);
    // A slot whose company did not load is an empty row in its place.
    const auto two = BuildRows({reviewFixtureCompany(), nullptr});
    ASSERT_EQ(two.size(), 2);
    EXPECT_EQ(two[1].strColumnC1, QString());
}

TEST(DOLMReportCells, TextRules)
{
    struct Case
    {
        const char *name;
        std::function<void(DOLMReportData &)> setUp;
        int cell;
        // Three outcomes are kept apart: no value means that there is no cell, an empty string is
        // a cell without text, and a single space is a printed blank.
        std::optional<QString> expected;
    };
    // The cases set figures by hand, and cellText takes them as they are without working them out
    // anew. Sales print one decimal below 100 and none from there, by size and not by sign: 99.94
    // gives 99.9, -250.4 gives -250.
    const Case cases[] = {
        {"standstill", [](DOLMReportData &r) { r.sngColumnG1 = r.sngColumnG2 = 0.5f; }, cloColumnH1,
         QStringLiteral("0.0%")},
        {"nothing to compare", [](DOLMReportData &) {}, cloColumnH1, QStringLiteral(" ")},
        {"negative base", [](DOLMReportData &r) {
             // The sign of the base decides, not that of the change: G2 below 0 makes the cell
             // print NMF, and the sales case further down gets the same with no change set at all.
             r.sngColumnG2 = -0.4f;
             r.sngColumnH1 = -2;
         }, cloColumnH1, QStringLiteral("NMF")},
        {"loss after a profit", [](DOLMReportData &r) {
             r.sngColumnG1 = -0.4f;
             r.sngColumnG2 = 0.8f;
             r.sngColumnH1 = -1.5f;
         }, cloColumnH1, QStringLiteral("-150.0%")},
        {"sales base negative", [](DOLMReportData &r) { r.sngColumnI2 = -5; }, cloColumnJ1, QStringLiteral("NMF")},
        {"sales below 100", [](DOLMReportData &r) { r.sngColumnI1 = 99.94f; }, cloColumnI1, QStringLiteral("99.9")},
        {"sales of 100", [](DOLMReportData &r) { r.sngColumnI1 = 100; }, cloColumnI1, QStringLiteral("100")},
        {"negative sales", [](DOLMReportData &r) { r.sngColumnI2 = -250.4f; }, cloColumnI2, QStringLiteral("-250")},
        {"projected growth", [](DOLMReportData &r) { r.sngColumnH3 = 0.125f; }, cloColumnH3,
         QStringLiteral("Proj Gr  12.5%")},
        {"no projected growth: no cell", [](DOLMReportData &) {}, cloColumnJ3, std::nullopt},
        {"average margin", [](DOLMReportData &r) { r.sngColumnM3 = 0.1234f; }, cloColumnM3,
         QStringLiteral("Avg PTP  12.3%")},
        {"no average margin: an empty cell", [](DOLMReportData &) {}, cloColumnM3, QString()},
        {"E only with a projected low price", [](DOLMReportData &r) { r.sngColumnE1 = 2; }, cloColumnE1,
         std::nullopt},
        {"E with one", [](DOLMReportData &r) {
             r.sngColumnE1 = 2.246f;
             r.sngColumnAAAB1 = 30;
         }, cloColumnE1, QStringLiteral("2.25")},
        {"Y/Z only with a projected low price", [](DOLMReportData &r) { r.sngColumnYZ2 = 0.15f; }, cloColumnYZ2,
         std::nullopt},
        {"relative value", [](DOLMReportData &r) { r.sngColumnR1 = 85.4f; }, cloColumnR1, QStringLiteral("85")},
        {"price", [](DOLMReportData &r) { r.sngColumnQ1 = 1234.5f; }, cloColumnQ1, QStringLiteral("1,234.50")},
        {"M2 prints a blank", [](DOLMReportData &) {}, cloColumnM2, QStringLiteral(" ")},
        {"quarter end", [](DOLMReportData &r) { r.datColumnF1 = day(2026, 6, 30); }, cloColumnF1,
         QStringLiteral("06/26")},
        {"no quarter end", [](DOLMReportData &r) { r.datColumnF1 = vb::zeroDate(); }, cloColumnF1, QString()},
        {"an id with no cell", [](DOLMReportData &) {}, cloColumnC2, std::nullopt},
        // Figures that round to zero print without a sign.
        {"a change just below nothing", [](DOLMReportData &r) {
             r.sngColumnG1 = 0.4998f;
             r.sngColumnG2 = 0.5f;
             // -0.04 % rounds to zero at one decimal, and plain formatting would print it as
             // -0.0%. The two quarters are present, so the cell shows a zero and not a blank.
             r.sngColumnH1 = -0.0004f;
         }, cloColumnH1, QStringLiteral("0.0%")},
        {"a margin just below nothing", [](DOLMReportData &r) { r.sngColumnL1 = -0.0004f; }, cloColumnL1,
         QStringLiteral("0.0%")},
        {"a relative value just below nothing", [](DOLMReportData &r) { r.sngColumnR1 = -0.4f; }, cloColumnR1,
         QStringLiteral("0")},
        {"a total return just below nothing", [](DOLMReportData &r) {
             r.sngColumnAAAB1 = 30;
             r.sngColumnYZ2 = -0.0002f;
         }, cloColumnYZ2, QStringLiteral("0.0%")},
    };
    for (const Case &c : cases) {
        DOLMReportData row;
        c.setUp(row);
        EXPECT_EQ(cellText(row, c.cell), c.expected) << c.name;
    }
}

TEST(DOLMReportCells, TableLayoutConstants)
{
    // Adding or dropping a heading, letter, separator, highlight span or cell means changing these
    // numbers along with the layout tables.
    EXPECT_EQ(headingTable().size(), 53u);
    EXPECT_EQ(letterTable().size(), 22u);
    EXPECT_EQ(letterTable().back().cellRight, 25);
    EXPECT_EQ(separatorPositions().size(), 15u);
    EXPECT_EQ(highlightSpans().size(), 8u);
    EXPECT_EQ(cellTable().size(), 37u);
    // Every figure cell is a cell of the table, once.
    QVector<int> seen;
    for (const CellSpec &spec : cellTable()) {
        EXPECT_TRUE(isTableCell(spec.id));
        EXPECT_FALSE(seen.contains(spec.id)) << spec.id;
        seen.append(spec.id);
    }
}
