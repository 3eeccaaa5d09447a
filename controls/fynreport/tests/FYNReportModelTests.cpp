// The guide report's items, section-1 sums, editing, alerts and menu
// without a window.

#include "FYNReportModel.h"

#include "FYNReportStrings.h"
#include "Localizer.h"
#include "QtPrinters.h"
#include "TestDates.h"
#include "ZRDFactory.h"

#include <gtest/gtest.h>

using namespace fynreport;

namespace {

// Fiscal years end in December 2007; quarterly data runs to Sep 2008 and
// prices to Dec 2008, so the sheet's reference date is Mar 31, 2009.
ZRDCompanyPtr guideCompany(const std::function<void(ZRDCompany &)> &change = {})
{
    auto c = std::make_shared<ZRDCompany>();
    c->strName = QStringLiteral("Acme Tools");
    c->strSymbol = QStringLiteral("ACME");
    c->datLastFY = day(2007, 12, 31);
    c->intLastFY = 2007;
    c->datLatestQData = day(2008, 9, 30);
    c->datLatestQEnding = day(2008, 6, 30);
    c->datLatestMData = day(2008, 12, 31);
    for (int k = 0; k < 36; ++k)
        c->vntQEPS[k] = 0.5;
    for (int i = 0; i < 72; ++i)
        c->vntMPrice[i] = 40;
    for (int i = 0; i < 10; ++i) {
        c->vntYHigh[i] = 50;
        c->vntYLow[i] = 30;
        c->vntYEPS[i] = 2;
    }
    c->vntJAnalysis->sngAvgPEHigh = 0; // no analysis figures unless a case sets them
    if (change)
        change(*c);
    return c;
}

FYNReportModel loaded(const std::function<void(ZRDCompany &)> &change = {}, int method = 2)
{
    FYNReportModel m;
    m.setHighPEGuideCalcMethod(method);
    m.setCompany(guideCompany(change));
    return m;
}

TEST(FYNReportItems, TheLoadFillsHeaderColumnsAndHistory)
{
    const FYNReportModel m = loaded();
    EXPECT_EQ(m.title(), QStringLiteral("Acme Tools (ACME)"));
    EXPECT_EQ(m.date(cloPart0c), QDate(2008, 6, 30));
    EXPECT_EQ(m.number(cloPart04), 2);
    EXPECT_EQ(m.number(cloPart0d), 2007);
    // Columns: the newest (2008) on the bottom row.
    EXPECT_EQ(m.number(104), 2008);
    EXPECT_EQ(m.number(100), 2004);
    EXPECT_EQ(m.number(204), 2008);
    // Ten years of ratios 25 and 15 fill every guide P/E.
    EXPECT_EQ(m.number(cloHighYrsData), 10);
    for (int k = 0; k < 5; ++k) {
        EXPECT_FLOAT_EQ(float(m.number(114 - k)), 25.0f);
        EXPECT_FLOAT_EQ(float(m.number(124 - k)), 15.0f);
    }
    EXPECT_EQ(loaded([](ZRDCompany &c) { c.strSymbol.clear(); }).title(), QStringLiteral("Acme Tools"));
}

TEST(FYNReportItems, TheNewestColumnComesFromTheAnalysisAndTheHistory)
{
    struct Case
    {
        const char *name;
        std::function<void(ZRDCompany &)> change;
        double high, low, buy, sell;
    };
    const Case cases[] = {
        {"analysis figures",
         [](ZRDCompany &c) {
             c.vntJAnalysis->sngAvgPEHigh = 25;
             c.vntJAnalysis->sngAvgPELow = 12;
             c.vntJAnalysis->sngProjPriceLow = 30;
             c.vntJAnalysis->sngEstHighPrice = 90;
         },
         25, 12, 50, 70},
        // No zone prices until the study's low price is chosen (not 33.57
        // and 67.14 from a third of the high price).
        {"no low price chosen",
         [](ZRDCompany &c) {
             c.vntJAnalysis->sngProjPriceLow = 0;
             c.vntJAnalysis->sngEstHighPrice = 100.71f;
         },
         25, 15, 0, 0},
        {"the guide's own values win",
         [](ZRDCompany &c) {
             c.vntJAnalysis->sngAvgPEHigh = 25;
             c.vntJFYN->vntHiPE[0] = 21;
             c.vntJFYN->vntBuyBelow[0] = 33;
         },
         21, 15, 33, 0},
        // A loss year's ratio is no P/E: 25, 25, -25, 25, 25 average 25.
        {"loss years left out", [](ZRDCompany &c) { c.vntYEPS[2] = -2; }, 25, 15, 0, 0},
        // Seven years of history fill columns 0 and 1 only.
        {"short history",
         [](ZRDCompany &c) {
             for (int i = 7; i < 10; ++i)
                 c.vntYEPS[i] = 0;
         },
         25, 15, 0, 0},
    };
    for (const Case &c : cases) {
        const FYNReportModel m = loaded(c.change);
        EXPECT_FLOAT_EQ(float(m.number(114)), float(c.high)) << c.name;
        EXPECT_FLOAT_EQ(float(m.number(124)), float(c.low)) << c.name;
        EXPECT_FLOAT_EQ(float(m.number(214)), float(c.buy)) << c.name;
        EXPECT_FLOAT_EQ(float(m.number(224)), float(c.sell)) << c.name;
    }
    const FYNReportModel shortHistory = loaded([](ZRDCompany &c) {
        for (int i = 7; i < 10; ++i)
            c.vntYEPS[i] = 0;
    });
    EXPECT_EQ(shortHistory.number(cloHighYrsData), 7);
    EXPECT_FLOAT_EQ(float(shortHistory.number(113)), 25.0f);
    EXPECT_EQ(shortHistory.number(112), 0);
}

TEST(FYNReportItems, SectionOneSumsAndGuideLines)
{
    struct Case
    {
        double high, low;
        int method;
        double sum, half, guideLine;
    };
    const Case cases[] = {
        {20, 10, 2, 30, 15, 22.5},
        {20, 10, 1, 30, 15, 20},
        {20, 0, 2, 0, 0, 0},
        {20, 0, 1, 0, 0, 20},
        {-3, 10, 1, 0, 0, -3},
        {20, 10, 3, 30, 15, 22.5}, // any method but 1 works as method 2
    };
    for (const Case &c : cases) {
        FYNReportModel m = loaded({}, c.method);
        m.setEditedValue(114, c.high);
        if (c.low > 0)
            m.setEditedValue(124, c.low);
        else
            m.clearValue(124);
        EXPECT_FLOAT_EQ(float(m.number(134)), float(c.sum)) << c.high << " " << c.low << " " << c.method;
        EXPECT_FLOAT_EQ(float(m.number(144)), float(c.half));
        EXPECT_FLOAT_EQ(float(m.number(154)), float(c.guideLine));
    }
}

TEST(FYNReportItems, TheReferenceDateAndSectionThree)
{
    const FYNReportModel m = loaded([](ZRDCompany &c) {
        c.vntQEPS[0] = 0.9;
        c.vntQEPS[5] = 0;
        c.vntQEPS[12] = -4;
        c.vntMPrice[0] = 44;
    });
    // Quarter dates end at the reference date, Mar 31, 2009.
    EXPECT_EQ(m.date(324), QDate(2009, 3, 31));
    EXPECT_EQ(m.date(323), QDate(2008, 12, 31));
    EXPECT_EQ(m.date(300), QDate(2003, 3, 31));
    EXPECT_EQ(m.date(471), QDate(2009, 3, 31));
    EXPECT_EQ(m.date(400), QDate(2003, 4, 30));
    // The quarters after the latest data are empty; Sep 2008 holds the
    // newest EPS.
    EXPECT_EQ(m.number(349), 0);
    EXPECT_EQ(m.number(348), 0);
    EXPECT_EQ(m.number(347), 0.9);
    // Sums: 350 to 352 and 374 always 0; a missing quarter empties the four
    // sums that hold it.
    for (int id : {350, 351, 352, 374})
        EXPECT_EQ(m.number(id), 0) << id;
    EXPECT_FLOAT_EQ(float(m.number(347 + 25)), 0.9f + 1.5f);
    for (int id = 342 + 25; id <= 345 + 25; ++id)
        EXPECT_EQ(m.number(id), 0) << id; // item 342 holds vntQEPS(5) = 0
    // Months after the latest price are empty; a month whose four quarters
    // lost money has no ratio (-1).
    EXPECT_EQ(m.number(571), 0);
    EXPECT_EQ(m.number(568), 44);
    for (int id = 600; id <= 608; ++id)
        EXPECT_EQ(m.number(id), 0) << id;
    const int lossSum = 335 + 25; // item 335 holds vntQEPS(12) = -4
    ASSERT_LT(m.number(lossSum), 0);
    const int firstMonth = 600 + 3 * (lossSum - 350);
    for (int id = firstMonth; id < firstMonth + 3; ++id)
        EXPECT_EQ(m.number(id), -1) << id;
    EXPECT_DOUBLE_EQ(m.number(600 + 3 * (371 - 350)), 40 / 2.0); // four quarters of 0.5
    // The bold row: the quarter ending in the month of the latest quarter
    // ending (Jun 2008).
    EXPECT_EQ(m.HighlightedQuarterRow(), 321 - 300);
    // Data on the fiscal-year end: its quarter is the row before the
    // reference quarter.
    const FYNReportModel onEnd = loaded([](ZRDCompany &c) {
        c.datLatestQData = day(2008, 12, 31);
        c.vntQEPS[0] = 0.7;
    });
    EXPECT_EQ(onEnd.date(324), QDate(2009, 3, 31));
    EXPECT_EQ(onEnd.number(348), 0.7);
    // Dates that do not fit end the walk: no sheet of months at all.
    const FYNReportModel noDates = loaded([](ZRDCompany &c) { c.datLastFY = QDateTime(); });
    EXPECT_FALSE(noDates.date(324).isValid());
    EXPECT_EQ(noDates.number(568), 0);
}

TEST(FYNReportEditing, EditingAndClearingARatio)
{
    FYNReportModel m = loaded({}, 1);
    EXPECT_EQ(m.EditPrompt(122), QStringLiteral("Enter Low P/E Ratio for 2006"));
    EXPECT_EQ(m.EditPrompt(110), QStringLiteral("Enter High P/E Ratio for 2004"));
    EXPECT_EQ(m.EditPrompt(214), QStringLiteral("Enter Buy Price for 2008"));
    EXPECT_EQ(m.EditPrompt(220), QStringLiteral("Enter Sell Price for 2004"));
    EXPECT_EQ(m.EditPrompt(134), QString());
    EXPECT_FALSE(FYNReportModel::isEditable(134));

    EXPECT_TRUE(m.setEditedValue(124, 14));
    EXPECT_FLOAT_EQ(float(m.number(134)), 39.0f);
    EXPECT_FALSE(m.setEditedValue(124, 14)); // the same number is no change
    // Clearing the high P/E empties the year's sum and half; under method 1
    // the guide line is the high P/E itself, now 0.
    EXPECT_TRUE(m.clearValue(114));
    EXPECT_TRUE(m.isCleared(114));
    EXPECT_EQ(m.number(114), 0);
    EXPECT_EQ(m.number(134), 0);
    EXPECT_EQ(m.number(154), 0);
    EXPECT_FALSE(m.clearValue(114)); // already empty
    // A value of 0 cleared counts as a change.
    m.setEditedValue(213, 0);
    EXPECT_TRUE(m.clearValue(213));
    // The edits travel in the copy handed back, cleared as 0.
    const ZRDCompanyPtr back = m.company();
    EXPECT_EQ(back->vntJFYN->vntHiPE[0], 0);
    EXPECT_EQ(back->vntJFYN->vntLowPE[0], 14);
    EXPECT_FLOAT_EQ(float(back->vntJFYN->vntLowPE[1]), 15.0f);
    // Loading it again shows the same sheet.
    FYNReportModel again;
    again.setHighPEGuideCalcMethod(1);
    again.setCompany(back);
    EXPECT_EQ(again.number(124), 14);
}

TEST(FYNReportAlerts, EveryRuleAsATable)
{
    struct Case
    {
        const char *name;
        std::function<void(ZRDCompany &)> change;
        int item;
        int code;
    };
    // Quarter items: vntQEPS(i) is item 347 - i; the four-quarter sum
    // ending at it is item 372 - i. Month items: vntMPrice(i) is 568 - i.
    // The typical yearly swing of highs 50 and lows 30 is 0.5.
    const Case cases[] = {
        {"EPS down 15 %", [](ZRDCompany &c) { c.vntQEPS[0] = 0.425; }, 347, 100},
        {"EPS down 5 %", [](ZRDCompany &c) { c.vntQEPS[0] = 0.475; }, 347, 0},
        {"EPS below 0", [](ZRDCompany &c) { c.vntQEPS[0] = -0.2; }, 347, 101},
        {"a recovery after a loss",
         [](ZRDCompany &c) {
             c.vntQEPS[3] = -1.5;
             c.vntQEPS[0] = 0.3;
         },
         347, 0},
        {"four quarters down", [](ZRDCompany &c) { c.vntQEPS[0] = 0.1; }, 372, 102},
        {"four quarters below 0", [](ZRDCompany &c) { c.vntQEPS[0] = -2; }, 372, 103},
        {"price moved 12.5 %", [](ZRDCompany &c) { c.vntMPrice[0] = 45; }, 568, 104},
        {"price moved 25 %", [](ZRDCompany &c) { c.vntMPrice[0] = 50; }, 568, 105},
        {"price moved without a swing",
         [](ZRDCompany &c) {
             c.vntMPrice[0] = 50;
             c.vntYLow.fill(0);
         },
         568, 0},
        {"price 25 % in three months",
         [](ZRDCompany &c) {
             c.vntMPrice[0] = 40;
             c.vntMPrice[1] = 38.5;
             c.vntMPrice[3] = 32;
         },
         568, 106},
        {"P/E below the low", [](ZRDCompany &c) { c.vntJFYN->vntLowPE[0] = 25; c.vntJFYN->vntHiPE[0] = 30; }, 668,
         107},
        {"P/E above the guide line",
         [](ZRDCompany &c) { c.vntJFYN->vntLowPE[0] = 5; c.vntJFYN->vntHiPE[0] = 8; }, 668, 108},
    };
    for (const Case &c : cases) {
        FYNReportModel m = loaded(c.change);
        const QVector<int> circled = m.CheckAssistantData();
        EXPECT_EQ(m.alertCode(c.item), c.code) << c.name;
        EXPECT_EQ(circled.contains(c.item), c.code != 0) << c.name;
    }
}

TEST(FYNReportAlerts, NoRatioIsNeverReadAsOne)
{
    // The last four quarters lost money: the newest months' ratio is -1.
    FYNReportModel m = loaded([](ZRDCompany &c) {
        for (int k = 0; k < 5; ++k)
            c.vntQEPS[k] = -0.5;
        c.vntJFYN->vntLowPE[0] = 25;
        c.vntJFYN->vntHiPE[0] = 30;
    });
    EXPECT_EQ(m.number(668), -1);
    EXPECT_FALSE(m.GetCurrentPE().has_value());
    m.CheckAssistantData();
    for (int id = 600; id <= 671; ++id) {
        EXPECT_NE(m.alertCode(id), 107) << id;
        EXPECT_NE(m.alertCode(id), 108) << id;
    }
    const QString text = m.AssistantMessage(668, [](int, const QString &) { return QStringLiteral("P/E <%1>"); });
    EXPECT_EQ(text, QStringLiteral("P/E N/A"));

    FYNReportModel ok = loaded();
    ok.CheckAssistantData();
    const auto pe = ok.GetCurrentPE();
    ASSERT_TRUE(pe.has_value());
    EXPECT_EQ(pe->second, 668);
    EXPECT_EQ(ok.AssistantMessage(668, [](int, const QString &) { return QStringLiteral("P/E <%1>"); }),
              QStringLiteral("P/E 20.0"));
    EXPECT_EQ(ok.AssistantMessage(347, {}), QStringLiteral("Pelbo ID: 0"));
}

TEST(FYNReportMenu, EntriesFollowTheItemAndTheUser)
{
    using E = FYNReportModel::MenuEntry;
    auto commands = [](const QVector<E> &entries) {
        QVector<int> list;
        for (const E &e : entries)
            list << e.command;
        return list;
    };
    const FYNReportModel m = loaded();
    FYNReportModel::MenuState beginner;
    EXPECT_EQ(commands(m.PopupEntries(cloGeneral, beginner)), QVector<int>({50}));
    FYNReportModel::MenuState experienced;
    experienced.userMode = 1;
    experienced.shading = true;
    const QVector<E> top = m.PopupEntries(cloGeneral, experienced);
    EXPECT_EQ(commands(top), QVector<int>({56, 60, 52, 53, 51, 50}));
    EXPECT_TRUE(top[1].checked);
    FYNReportModel::MenuState editable;
    editable.sectionEnabled = true;
    editable.areaReadOnly = false;
    editable.circled = true;
    EXPECT_EQ(commands(m.PopupEntries(112, editable)), QVector<int>({55, 58, 51, 54, 50}));
    editable.sectionEnabled = false;
    EXPECT_EQ(commands(m.PopupEntries(112, editable)), QVector<int>({54, 50}));
    // The guide line offers the methods whatever the section's state.
    FYNReportModel::MenuState guide;
    guide.methods = FYNReportModel::GuideMethodNames(QStringLiteral("First|Second"));
    const QVector<E> methods = m.PopupEntries(152, guide);
    ASSERT_EQ(commands(methods), QVector<int>({0, 59, 59, 51, 50}));
    EXPECT_EQ(methods[1].caption, QStringLiteral("First"));
    EXPECT_FALSE(methods[1].checked);
    EXPECT_TRUE(methods[2].checked); // method 2

    QString many;
    for (int i = 0; i < 40; ++i)
        many += QStringLiteral("m%1|").arg(i);
    EXPECT_EQ(FYNReportModel::GuideMethodNames(many).size(), MaxGuideMethods);
    EXPECT_TRUE(FYNReportModel::GuideMethodNames(QString()).isEmpty());

    EXPECT_EQ(FYNReportModel::ItemBlock(112), 110);
    EXPECT_EQ(FYNReportModel::BlockHelpTopic(FYNReportModel::ItemBlock(650)), 23015);
    EXPECT_EQ(FYNReportModel::BlockHelpTopic(FYNReportModel::ItemBlock(cloGeneral)), 23000);
    EXPECT_EQ(FYNReportModel::GetSectionByDataItemID(154), 2);
    EXPECT_EQ(FYNReportModel::GetSectionByDataItemID(224), 3);
    EXPECT_EQ(FYNReportModel::GetSectionByDataItemID(671), 4);
    EXPECT_EQ(FYNReportModel::GetSectionByDataItemID(4), -1);
}

TEST(FYNReportStringTable, TheReportsTextsComeByNumber)
{
    ZRDFactory factory;
    registerZRD_FYNReport(factory);
    const auto strings = factory.create<Localizer>(QStringLiteral("iZRD_FYNReport.Localizer"));
    ASSERT_TRUE(strings);
    EXPECT_EQ(strings->LoadString(10), QStringLiteral("1  PRICE EARNINGS ZONES"));
    EXPECT_EQ(FYNReportModel::GuideMethodNames(strings->LoadString(63)).size(), 2);
    for (int id : {3, 4, 7, 8, 13, 33, 46, 47, 48, 50, 52, 53, 54, 55, 56, 58, 62, 100, 108, 1110, 1999})
        EXPECT_FALSE(strings->LoadString(id).isEmpty()) << id;
}

} // namespace
