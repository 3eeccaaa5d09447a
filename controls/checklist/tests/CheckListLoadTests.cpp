/*
 * Checks the way between a company and the check list's record: LoadSheet fills a CheckListData,
 * StoreAnswers turns it back into a judgement record, and IsSheetDirty compares the two. Each test
 * builds its own company from the fixture and changes only the fields it is about, so the tests
 * share no state. Several load twice into one record, which shows that nothing of the earlier
 * company stays behind. Nothing is drawn here.
 */
#include "CheckListFixture.h"

#include <gtest/gtest.h>

TEST(CheckListLoad, RevenueIsScaledToTheCompanysUnitAndTheCompanyKeepsItsSales)
{
    // The expected figure is the sales times 10 to the power of 6 minus the unit: unit 3 gives
    // 12.5 * 1000, unit 6 leaves 12.5, unit 9 gives 12.5 / 1000.
    const struct
    {
        int unit;
        double shown;
        const char *letter;
    } cases[] = {{3, 12500, "T"}, {6, 12.5, "M"}, {9, 0.0125, "B"}};
    for (const auto &c : cases) {
        auto company = checkListCompany();
        company->vntYSales[0] = 12.5;
        company->vntOption->intUnit = c.unit;
        CheckListData data;
        mdlCheckList::LoadSheet(data, company.get());
        // The tolerance is relative, one millionth of the figure, because the expected values lie
        // a factor of a million apart.
        EXPECT_NEAR(data.vntYRevenue[0], c.shown, c.shown * 1e-6) << c.unit;
        EXPECT_EQ(company->vntYSales[0], 12.5);
        EXPECT_EQ(mdlCheckList::UnitLetter(c.unit), QString::fromLatin1(c.letter));
    }
}

TEST(CheckListLoad, CurrentEpsAndPe)
{
    auto company = checkListCompany();
    // The fixture sets 2.5 here; with 0 the load has to add up the quarters instead: 0.5 + 0.5 +
    // 0.25 + 0.25 = 1.5, and the price of 15 over that gives a PE of 10.
    company->sngLatestQEPS = 0;
    company->datLatestQEnding = QDateTime(QDate(2024, 6, 30), QTime(0, 0));
    company->datLatestQData = company->datLatestQEnding;
    company->vntQEPS = QVector<double>(36, 0.0);
    company->vntQEPS[0] = 0.5;
    company->vntQEPS[1] = 0.5;
    company->vntQEPS[2] = 0.25;
    company->vntQEPS[3] = 0.25;
    CheckListData data;
    mdlCheckList::LoadSheet(data, company.get());
    EXPECT_FLOAT_EQ(data.sngCurrentEPS, 1.5f); // the last four quarters
    EXPECT_FLOAT_EQ(data.sngCurrentPE, 10.0f);

    company->sngCurPrice = 30;
    // The quarters still add up to 1.5, yet the figure given here wins: 30 / -1.5 = -20. A loss
    // keeps its negative PE.
    company->sngLatestQEPS = -1.5f;
    mdlCheckList::LoadSheet(data, company.get());
    EXPECT_FLOAT_EQ(data.sngCurrentPE, -20.0f);

    // With no latest figure, empty quarters and no EPS for the last year there is nothing to
    // divide by, and the PE has to come out as 0.
    company->sngLatestQEPS = 0;
    company->vntQEPS = QVector<double>(36, 0.0);
    company->vntYEPS[0] = 0;
    mdlCheckList::LoadSheet(data, company.get());
    EXPECT_EQ(data.sngCurrentPE, 0.0f);
}

TEST(CheckListLoad, ACompanyWithoutRecordsStartsFresh)
{
    CheckListData data;
    auto first = checkListCompany();
    first->vntOption->intUnit = 3;
    first->vntOption->strCurSymbol = QStringLiteral("EUR");
    first->vntJVNL->strRevObj = QStringLiteral("YES");
    first->vntJVNL->vntStrikePEHigh[2] = true;
    mdlCheckList::LoadSheet(data, first.get());
    // Stops the test if the first answer never arrived, since finding it empty after the second
    // load would then prove nothing.
    ASSERT_EQ(data.strSalesObjMeet, QStringLiteral("YES"));

    auto second = checkListCompany();
    // Both records are gone, so the answers must turn empty and the unit and symbol must come from
    // the load's own defaults, replacing the 3 and EUR of the first company.
    second->vntJVNL.reset();
    second->vntOption.reset();
    second->vntYSales = {7, 6}; // a short array from old data
    mdlCheckList::LoadSheet(data, second.get());
    EXPECT_EQ(data.strSalesObjMeet, QString());
    EXPECT_FALSE(data.vntPEHighStrike[2]);
    EXPECT_EQ(data.intUnit, 6);
    EXPECT_EQ(data.strCurrencySymbol, QStringLiteral("$"));
    // Two years are filled up to ten, so code that reads by year index stays in range. At unit 6
    // the factor is 1 and the 6 stays 6.
    EXPECT_EQ(data.vntYRevenue.size(), 10);
    EXPECT_EQ(data.vntYRevenue[1], 6.0);

    // No company keeps the record as it is.
    data.strUnusualPE = QStringLiteral("OWN");
    mdlCheckList::LoadSheet(data, nullptr);
    EXPECT_EQ(data.strUnusualPE, QStringLiteral("OWN"));
}

TEST(CheckListLoad, StoreAndDirtyTest)
{
    auto company = checkListCompany();
    // Mixed case, so that the first row below differs from it in letter case alone.
    company->vntJVNL->strEPSObj = QStringLiteral("Yes");
    CheckListData data;
    mdlCheckList::LoadSheet(data, company.get());
    EXPECT_FALSE(mdlCheckList::IsSheetDirty(data, company->vntJVNL.get()));

    // Each row changes one answer from the loaded record.
    const struct
    {
        const char *what;
        std::function<void(CheckListData &)> change;
        // The last row expects a clean sheet although all its strikes are set: nine entries do not
        // match the record's length, and such an array does not count as a change.
        bool dirty;
    } cases[] = {
        {"choice word in other case", [](CheckListData &d) { d.strEPSObjMeet = QStringLiteral("YES"); }, false},
        {"other choice word", [](CheckListData &d) { d.strEPSObjMeet = QStringLiteral("NO"); }, true},
        {"explanation", [](CheckListData &d) { d.strPart2Explanation = QStringLiteral("x"); }, true},
        {"adjusted high PE", [](CheckListData &d) { d.sngAdjustedHighPE = 12.5f; }, true},
        {"past PE compare", [](CheckListData &d) { d.enumPastPECompare = pecSame; }, true},
        {"PE continues", [](CheckListData &d) { d.blnPEGrowthContinue = true; }, true},
        {"discussion tick", [](CheckListData &d) { d.vntGrowthDiscuss[8] = true; }, true},
        {"struck low PE", [](CheckListData &d) { d.vntPELowStrike[0] = true; }, true},
        {"strikes of another length", [](CheckListData &d) { d.vntPEHighStrike = QVector<bool>(9, true); }, false},
    };
    for (const auto &c : cases) {
        // A fresh copy for each row keeps one change from leaking into the next.
        CheckListData changed = data;
        c.change(changed);
        EXPECT_EQ(mdlCheckList::IsSheetDirty(changed, company->vntJVNL.get()), c.dirty) << c.what;
    }

    // Letter case: choice words are case-blind, the explanation is not.
    company->vntJVNL->strRevObj = QStringLiteral("yes");
    company->vntJVNL->strReason = QStringLiteral("Margins grew");
    // Loading again makes the sheet equal to the edited record, so each check below sees just the
    // change made before it.
    mdlCheckList::LoadSheet(data, company.get());
    data.strSalesObjMeet = QStringLiteral("YES");
    EXPECT_FALSE(mdlCheckList::IsSheetDirty(data, company->vntJVNL.get()));
    data.strPart2Explanation = QStringLiteral("margins grew");
    EXPECT_TRUE(mdlCheckList::IsSheetDirty(data, company->vntJVNL.get()));

    // The new record takes the sheet's spelling, not that of the company's record, and compares
    // clean with the sheet it came from.
    const ZRDJCheckListPtr stored = mdlCheckList::StoreAnswers(data);
    EXPECT_EQ(stored->strRevObj, QStringLiteral("YES"));
    EXPECT_EQ(stored->strReason, QStringLiteral("margins grew"));
    EXPECT_FALSE(mdlCheckList::IsSheetDirty(data, stored.get()));
}
