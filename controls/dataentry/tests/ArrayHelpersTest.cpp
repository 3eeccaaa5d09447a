// Year-indexed data when the last fiscal year moves, and the values the
// data-entry page derives when they are missing.

#include "mdlDataEntry.h"
#include "zrdValue.h"

#include <gtest/gtest.h>

using namespace mdlDataEntry;

TEST(ShiftArray, MovesEntriesAndClearsThePlacesLeft)
{
    struct Case { int n; QVector<double> expected; };
    const Case cases[] = {
        {0, {1, 2, 3}},  {1, {0, 1, 2}},   {-1, {2, 3, 0}}, {2, {0, 0, 1}},
        {3, {0, 0, 0}},  {7, {0, 0, 0}},   {-3, {0, 0, 0}}, {-32768, {0, 0, 0}},
    };
    for (const Case &c : cases) {
        QVector<double> values{1, 2, 3};
        ShiftArray(c.n, values);
        EXPECT_EQ(values, c.expected) << c.n;
    }
    QVector<double> empty;
    ShiftArray(1, empty);
    EXPECT_TRUE(empty.isEmpty());

    // Strike flags and dates leave "not struck" and "no date" behind.
    QVector<bool> struck{true, false, true};
    ShiftArray(1, struck);
    EXPECT_EQ(struck, (QVector<bool>{false, true, false}));
    QVector<QDateTime> dates{QDateTime(QDate(2005, 3, 31), QTime(0, 0)), QDateTime()};
    ShiftArray(-1, dates);
    EXPECT_FALSE(dates[0].isValid());
    EXPECT_FALSE(dates[1].isValid());
}

TEST(FillDerivedValues, DividendsDilutionAndLatestEPS)
{
    const zrdValue value;

    auto company = std::make_shared<ZRDCompany>();
    company->sngACS = 110;
    company->sngCSO = 100;
    company->sngCurDiv = 0.5f;
    company->sngLatestQEPS = 1.25f;
    FillDerivedValues(company, &value);
    EXPECT_FLOAT_EQ(company->sngPotDilution, 0.1f);
    EXPECT_FLOAT_EQ(company->sngCommDiv, 0.5f);
    EXPECT_FLOAT_EQ(company->sngCurDiv, 0.5f);
    EXPECT_FLOAT_EQ(company->sngLatestQEPS, 1.25f); // a value given stays

    // Without diluted shares there is no dilution, also after an earlier one.
    company->sngACS = 0;
    FillDerivedValues(company, &value);
    EXPECT_EQ(company->sngPotDilution, 0.0f);

    // Both dividends missing: taken from the quarterly dividends.
    auto fresh = std::make_shared<ZRDCompany>();
    fresh->vntQDiv = QVector<double>(36, 0.0);
    for (int k = 4; k < 8; ++k)
        fresh->vntQDiv[k] = 0.25;
    FillDerivedValues(fresh, &value);
    EXPECT_FLOAT_EQ(fresh->sngCommDiv, 1.0f);
    EXPECT_FLOAT_EQ(fresh->sngCurDiv, 1.0f);

    // Without a value object what it would give stays.
    auto bare = std::make_shared<ZRDCompany>();
    FillDerivedValues(bare, nullptr);
    EXPECT_EQ(bare->sngCommDiv, 0.0f);
    FillDerivedValues(nullptr, &value); // no company: nothing happens
}

TEST(ShiftJudgmentYears, StruckYearsFollowTheirYear)
{
    auto company = std::make_shared<ZRDCompany>();
    company->vntJGraph->vntStrike = QVector<bool>(10, false);
    company->vntJGraph->vntStrike[2] = true;
    company->vntJAnalysis->vntStrikeROE[4] = true;
    company->vntJAnalysis->sngAvgPEHigh = 18;
    company->vntJAnalysis->sngEPSEstHigh = 4;
    company->vntJVNL->vntStrikePELow[0] = true;
    company->vntJPrefProc->vntStrikeTaxRate[9] = true;
    company->sngEPSProjGrRate = 0.12f;
    company->sngRevProjGrRate = 0.1f;
    company->sngEPSHistGrowth = 0.08f;
    company->sngRevHistGrowth = 0.07f;

    ShiftJudgmentYears(1, company);
    EXPECT_TRUE(company->vntJGraph->vntStrike[3]);
    EXPECT_FALSE(company->vntJGraph->vntStrike[2]);
    EXPECT_FALSE(company->vntJGraph->vntStrike[0]);
    EXPECT_FALSE(company->vntJAnalysis->vntStrikeROE[4]); // fell off the five-year array
    EXPECT_TRUE(company->vntJVNL->vntStrikePELow[1]);
    EXPECT_FALSE(company->vntJPrefProc->vntStrikeTaxRate[9]);
    EXPECT_EQ(company->vntJAnalysis->sngAvgPEHigh, 0.0f);
    EXPECT_EQ(company->vntJAnalysis->sngEPSEstHigh, 0.0f);
    EXPECT_EQ(company->sngEPSProjGrRate, 0.0f);
    EXPECT_EQ(company->sngRevProjGrRate, 0.0f);
    EXPECT_EQ(company->sngEPSHistGrowth, 0.0f);
    EXPECT_EQ(company->sngRevHistGrowth, 0.0f);

    // A company without judgement records still gets its rates cleared.
    auto bare = std::make_shared<ZRDCompany>();
    bare->vntJAnalysis.reset();
    bare->vntJGraph.reset();
    bare->vntJVNL.reset();
    bare->vntJPrefProc.reset();
    bare->sngEPSProjGrRate = 0.2f;
    ShiftJudgmentYears(-1, bare);
    EXPECT_EQ(bare->sngEPSProjGrRate, 0.0f);
}
