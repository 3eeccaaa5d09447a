#include "GuideRules.h"
#include "ProjectionLines.h"
#include "YearMove.h"
#include "ZRDCompany.h"

#include <gtest/gtest.h>

using namespace YearMove;

TEST(YearMove, ShiftMovesEntriesAndClearsThePlacesLeft)
{
    struct Case
    {
        int n;
        QVector<double> expected;
    };
    const Case cases[] = {
        {0, {1, 2, 3}}, {1, {0, 1, 2}},  {-1, {2, 3, 0}}, {2, {0, 0, 1}},
        {3, {0, 0, 0}}, {7, {0, 0, 0}},  {-3, {0, 0, 0}}, {-32768, {0, 0, 0}},
    };
    for (const Case &c : cases) {
        QVector<double> values{1, 2, 3};
        Shift(values, c.n);
        EXPECT_EQ(values, c.expected) << c.n;
    }
    QVector<double> empty;
    Shift(empty, 1);
    EXPECT_TRUE(empty.isEmpty());

    // Strike flags and dates leave "not struck" and "no date" behind.
    QVector<bool> struck{true, false, true};
    Shift(struck, 1);
    EXPECT_EQ(struck, (QVector<bool>{false, true, false}));
    QVector<QDateTime> dates{QDateTime(QDate(2005, 3, 31), QTime(0, 0)), QDateTime()};
    Shift(dates, -1);
    EXPECT_FALSE(dates[0].isValid());
    EXPECT_FALSE(dates[1].isValid());
}

namespace {

// A study of 2025 with every record filled: the guide's rows of 2026 down
// to 2022, struck years, averages, growth rates and a placed projection.
ZRDCompany studied()
{
    ZRDCompany c;
    c.intLastFY = 2025;
    c.intLatestFYNFY = 2026;
    for (int y = 0; y < ZRDCompany::YearCount; ++y) {
        c.vntYEPS[y] = 2.0 - 0.1 * y;
        c.vntYCashFlow[y] = 10 + y;
    }
    c.vntJFYN->vntHiPE = {20.5, 20.2, 19.9, 19.6, 19.3};
    c.vntJFYN->vntLowPE = {14.3, 14.1, 13.9, 13.7, 13.5};
    c.vntJFYN->vntBuyBelow = {30, 29, 28, 27, 26};
    c.vntJFYN->vntSellAbove = {50, 49, 48, 47, 46};
    c.vntJGraph->vntStrike[2] = true;
    c.vntJAnalysis->vntStrikeROE[4] = true;
    c.vntJAnalysis->vntStrikePELow = {true, false}; // a short list of an older file
    c.vntJAnalysis->sngAvgPEHigh = 18;
    c.vntJAnalysis->sngEPSEstHigh = 4;
    c.vntJVNL->vntStrikePELow[0] = true;
    c.vntJAssessment = std::make_shared<ZRDJAssessment>();
    c.vntJAssessment->vntStrikePEHigh[1] = true;
    c.vntJPrefProc->vntStrikeTaxRate[9] = true;
    c.sngEPSProjGrRate = 0.1000097f;
    c.sngRevProjGrRate = 0.1f;
    c.sngEPSHistGrowth = 0.08f;
    c.sngRevHistGrowth = 0.07f;
    c.vntJGraph->sngFactorEPS = 1;
    c.vntJGraph->sngEPSProjY1 = 0.17f;
    c.vntJGraph->sngEPSProjY2 = 0.65f;
    return c;
}

} // namespace

// A year added: every row keeps its year, the new year starts empty, what
// was drawn from the old years starts afresh, and the graph places both
// projection lines anew.
TEST(YearMove, AYearAddedMovesEveryRowWithItsYear)
{
    ZRDCompany c = studied();
    MoveYearlyRows(c, 1, Afresh::DrawnFromTheYears);
    EXPECT_EQ(c.vntYEPS[0], 0.0);
    EXPECT_DOUBLE_EQ(c.vntYEPS[1], 2.0);
    EXPECT_DOUBLE_EQ(c.vntYEPS[9], 2.0 - 0.8);
    EXPECT_DOUBLE_EQ(c.vntYCashFlow[1], 10);
    EXPECT_EQ(c.intLastFY, 2025) << "the year itself is the caller's";

    // The guide's rows under their years: 2027 new and empty, 2026 to 2023.
    EXPECT_EQ(c.intLatestFYNFY, 2027);
    EXPECT_EQ(c.vntJFYN->vntHiPE, (QVector<double>{0, 20.5, 20.2, 19.9, 19.6}));
    EXPECT_EQ(c.vntJFYN->vntLowPE, (QVector<double>{0, 14.3, 14.1, 13.9, 13.7}));
    EXPECT_EQ(c.vntJFYN->vntBuyBelow, (QVector<double>{0, 30, 29, 28, 27}));
    EXPECT_EQ(c.vntJFYN->vntSellAbove, (QVector<double>{0, 50, 49, 48, 47}));

    EXPECT_TRUE(c.vntJGraph->vntStrike[3]);
    EXPECT_FALSE(c.vntJGraph->vntStrike[2]);
    EXPECT_FALSE(c.vntJAnalysis->vntStrikeROE[4]); // fell off the five years
    EXPECT_EQ(c.vntJAnalysis->vntStrikePELow, (QVector<bool>{false, true, false, false, false}));
    EXPECT_TRUE(c.vntJVNL->vntStrikePELow[1]);
    EXPECT_TRUE(c.vntJAssessment->vntStrikePEHigh[2]);
    EXPECT_FALSE(c.vntJPrefProc->vntStrikeTaxRate[9]);
    EXPECT_EQ(c.vntJAnalysis->sngAvgPEHigh, 0.0f);
    EXPECT_EQ(c.vntJAnalysis->sngEPSEstHigh, 0.0f);
    for (float rate : {c.sngEPSProjGrRate, c.sngRevProjGrRate, c.sngEPSHistGrowth, c.sngRevHistGrowth})
        EXPECT_EQ(rate, 0.0f);
    EXPECT_TRUE(ProjectionLines::BothPlacedAnew(c));
    EXPECT_FALSE(ProjectionLines::EPSLineKept(c));

    // Taken back: the rows come back to their years, the newest dropped.
    MoveYearlyRows(c, -1, Afresh::DrawnFromTheYears);
    EXPECT_EQ(c.intLatestFYNFY, 2026);
    EXPECT_EQ(c.vntJFYN->vntHiPE, (QVector<double>{20.5, 20.2, 19.9, 19.6, 0}));
    EXPECT_DOUBLE_EQ(c.vntYEPS[0], 2.0);
}

// A data file's new year moves every row as a data entry's does, and keeps
// what the user drew from the old years: the analysis' averages and
// estimates, the four growth rates and the lines they keep.
TEST(YearMove, ADataFilesYearMovesTheSameRowsAndKeepsTheJudgement)
{
    ZRDCompany entry = studied();
    ZRDCompany file = studied();
    MoveYearlyRows(entry, 1, Afresh::DrawnFromTheYears);
    MoveYearlyRows(file, 1, Afresh::Nothing);
    EXPECT_EQ(file.vntYEPS, entry.vntYEPS);
    EXPECT_EQ(file.vntYCashFlow, entry.vntYCashFlow);
    EXPECT_EQ(file.intLatestFYNFY, entry.intLatestFYNFY);
    EXPECT_EQ(file.vntJFYN->vntHiPE, entry.vntJFYN->vntHiPE);
    EXPECT_EQ(file.vntJGraph->vntStrike, entry.vntJGraph->vntStrike);
    EXPECT_EQ(file.vntJAnalysis->vntStrikePELow, entry.vntJAnalysis->vntStrikePELow);
    EXPECT_EQ(file.vntJPrefProc->vntStrikeTaxRate, entry.vntJPrefProc->vntStrikeTaxRate);

    const ZRDCompany before = studied();
    EXPECT_EQ(file.vntJAnalysis->sngAvgPEHigh, 18.0f);
    EXPECT_EQ(file.vntJAnalysis->sngEPSEstHigh, 4.0f);
    EXPECT_EQ(file.sngEPSProjGrRate, before.sngEPSProjGrRate);
    EXPECT_EQ(file.sngRevProjGrRate, before.sngRevProjGrRate);
    EXPECT_EQ(file.sngEPSHistGrowth, before.sngEPSHistGrowth);
    EXPECT_EQ(file.sngRevHistGrowth, before.sngRevHistGrowth);
    EXPECT_TRUE(ProjectionLines::EPSLineKept(file));
}

// Years added and taken back give back what the add took: the oldest
// entries of every list kept by year and what was drawn from the old years,
// while the year added goes. An empty record of an add does nothing; a
// record that came since leaves a plain move back.
TEST(YearMove, YearsTakenBackGiveBackWhatTheAddTook)
{
    ZRDCompany c = studied();
    const YearsAdded added = AddYears(c, 2);
    EXPECT_EQ(added.years(), 2);
    EXPECT_EQ(c.intLatestFYNFY, 2028);
    EXPECT_EQ(c.vntJFYN->vntHiPE, (QVector<double>{0, 0, 20.5, 20.2, 19.9}));
    EXPECT_EQ(c.sngEPSProjGrRate, 0.0f);
    c.vntYEPS[0] = 2.2; // the newest year typed
    c.vntYEPS[9] = 1.4; // and the oldest shown
    TakeBack(c, added);

    const ZRDCompany before = studied();
    EXPECT_EQ(c.intLatestFYNFY, 2026);
    EXPECT_EQ(c.vntJFYN->vntHiPE, before.vntJFYN->vntHiPE);
    EXPECT_EQ(c.vntJFYN->vntSellAbove, before.vntJFYN->vntSellAbove);
    EXPECT_EQ(c.vntYEPS[7], 1.4) << "a figure typed since stays under its year";
    for (int y : {0, 1, 2, 3, 4, 5, 6, 8, 9})
        EXPECT_DOUBLE_EQ(c.vntYEPS[y], before.vntYEPS[y]) << y;
    EXPECT_EQ(c.vntYCashFlow, before.vntYCashFlow);
    EXPECT_EQ(c.vntJGraph->vntStrike, before.vntJGraph->vntStrike);
    EXPECT_TRUE(c.vntJAnalysis->vntStrikeROE[4]);
    EXPECT_TRUE(c.vntJAssessment->vntStrikePEHigh[1]);
    EXPECT_TRUE(c.vntJPrefProc->vntStrikeTaxRate[9]);
    EXPECT_EQ(c.vntJAnalysis->sngAvgPEHigh, 18.0f);
    EXPECT_EQ(c.vntJAnalysis->sngEPSEstHigh, 4.0f);
    EXPECT_EQ(c.sngEPSProjGrRate, 0.1000097f);
    EXPECT_EQ(c.sngRevHistGrowth, 0.07f);
    EXPECT_FALSE(ProjectionLines::BothPlacedAnew(c));

    ZRDCompany untouched = studied();
    TakeBack(untouched, YearsAdded());
    EXPECT_DOUBLE_EQ(untouched.vntYEPS[0], 2.0);
    EXPECT_EQ(untouched.intLatestFYNFY, 2026);

    ZRDCompany changed = studied();
    changed.vntJAssessment.reset();
    const YearsAdded beforeAssessment = AddYears(changed, 1);
    changed.vntJAssessment = std::make_shared<ZRDJAssessment>();
    TakeBack(changed, beforeAssessment);
    EXPECT_DOUBLE_EQ(changed.vntYEPS[0], 2.0);
    EXPECT_EQ(changed.vntYEPS[9], 0.0);
    EXPECT_EQ(changed.sngEPSProjGrRate, 0.0f);
}

// A window that holds the yearly figures itself moves the rest as it
// writes them back; records the company lacks are passed over.
TEST(YearMove, WhatAWindowDoesNotHoldMovesAsItStores)
{
    ZRDCompany c = studied();
    MoveKeptByYear(c, 2, Afresh::DrawnFromTheYears);
    EXPECT_DOUBLE_EQ(c.vntYEPS[0], 2.0) << "the window's own";
    EXPECT_EQ(c.intLatestFYNFY, 2028);
    EXPECT_EQ(c.vntJFYN->vntLowPE, (QVector<double>{0, 0, 14.3, 14.1, 13.9}));

    ZRDCompany bare;
    bare.vntJAnalysis.reset();
    bare.vntJGraph.reset();
    bare.vntJVNL.reset();
    bare.vntJPrefProc.reset();
    bare.vntJFYN.reset();
    bare.sngEPSProjGrRate = 0.2f;
    bare.intLatestFYNFY = 0;
    MoveKeptByYear(bare, -1, Afresh::DrawnFromTheYears);
    EXPECT_EQ(bare.sngEPSProjGrRate, 0.0f);
    EXPECT_EQ(bare.intLatestFYNFY, 0) << "a guide year never set stays unset";

    ZRDCompany unmoved = studied();
    MoveYearlyRows(unmoved, 0, Afresh::DrawnFromTheYears);
    EXPECT_EQ(unmoved.sngEPSProjGrRate, 0.1000097f);
}

// The last fiscal year as a window writes it back: a year or date typed
// names the years anew and keeps the guide beside its start, its rows
// where they are; the years the window's own Add New Year moved take the
// guide on with them, once, whatever is typed with them.
TEST(YearMove, ALastFiscalYearTypedKeepsTheGuideBesideItsStart)
{
    struct Case
    {
        const char *name;
        int latestGuideYear;
        int n;
        int lastFY;
        QDate end;
        int expected;
    };
    const Case cases[] = {
        {"at its start, typed a year back", 2026, 0, 2024, {2024, 12, 31}, 2025},
        {"a year on by its Add Year, typed a year back", 2027, 0, 2024, {2024, 12, 31}, 2026},
        {"at its start, typed a year on", 2026, 0, 2026, {2026, 12, 31}, 2027},
        {"at its start, another month of the same year", 2026, 0, 2025, {2025, 6, 30}, 2026},
        {"the year's name alone typed", 2027, 0, 2024, {2025, 12, 31}, 2027},
        {"one no move reaches, typed a year back", 2031, 0, 2024, {2024, 12, 31}, 2025},
        {"a year added", 2026, 1, 2026, {2026, 12, 31}, 2027},
        {"a year on by its Add Year, a year added", 2027, 1, 2026, {2026, 12, 31}, 2028},
        {"a year added, its date typed into the next year", 2026, 1, 2026, {2027, 1, 31}, 2028},
        {"a year taken back", 2026, -1, 2024, {2024, 12, 31}, 2025},
    };
    for (const Case &t : cases) {
        SCOPED_TRACE(t.name);
        ZRDCompany c = studied();
        c.datLastFY = QDateTime(QDate(2025, 12, 31), QTime(0, 0));
        c.intLatestFYNFY = t.latestGuideYear;
        const int beyond = GuideRules::GuideYears(c.intLatestFYNFY, c.intLastFY, c.datLastFY).beyondStart();
        StoreLastFY(c, t.n, t.lastFY, QDateTime(t.end, QTime(0, 0)));
        EXPECT_EQ(c.intLastFY, t.lastFY);
        EXPECT_EQ(c.datLastFY, QDateTime(t.end, QTime(0, 0)));
        EXPECT_EQ(c.intLatestFYNFY, t.expected);
        EXPECT_EQ(GuideRules::GuideYears(c.intLatestFYNFY, c.intLastFY, c.datLastFY).beyondStart(), beyond);
        QVector<double> rows{20.5, 20.2, 19.9, 19.6, 19.3};
        Shift(rows, t.n);
        EXPECT_EQ(c.vntJFYN->vntHiPE, rows) << "the rows move with the years added only";
    }

    ZRDCompany unset = studied();
    unset.intLatestFYNFY = 0;
    StoreLastFY(unset, 0, 2024, QDateTime(QDate(2024, 12, 31), QTime(0, 0)));
    EXPECT_EQ(unset.intLatestFYNFY, 0) << "a guide year never set stays unset";
}
