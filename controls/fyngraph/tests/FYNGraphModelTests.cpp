// The guide chart's items, axis tops, display switches, alerts and menu
// without a window.

#include "FYNGraphModel.h"

#include "QtPrinters.h"
#include "TestDates.h"

#include <gtest/gtest.h>

using namespace fyngraph;

namespace {

// Fiscal years end in December; the latest quarterly data is Sep 2008, so
// the fiscal-year end after it is Dec 2008 and the window closes Mar 2009.
// Prices run to Dec 2008.
ZRDCompanyPtr chartCompany(const std::function<void(ZRDCompany &)> &change = {})
{
    auto c = std::make_shared<ZRDCompany>();
    c->strName = QStringLiteral("Acme Tools");
    c->strSymbol = QStringLiteral("ACME");
    c->datLastFY = day(2007, 12, 31);
    c->intLastFY = 2007;
    c->intLatestFYNFY = 2008;
    c->datLatestQData = day(2008, 9, 30);
    c->datLatestQEnding = day(2008, 9, 30);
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
    if (change)
        change(*c);
    return c;
}

FYNGraphModel loaded(const std::function<void(ZRDCompany &)> &change = {}, int method = 2)
{
    FYNGraphModel m;
    m.setHighPEGuideCalcMethod(method);
    m.setCompany(chartCompany(change));
    return m;
}

TEST(FYNGraphItems, TheWindowPlacesQuartersAndMonths)
{
    const FYNGraphModel m = loaded([](ZRDCompany &c) {
        c.vntQEPS[0] = 0.9;
        c.vntMPrice[0] = 44;
    });
    EXPECT_EQ(m.title(), QStringLiteral("Acme Tools (ACME)"));
    EXPECT_EQ(m.windowEnd(), day(2009, 3, 31));
    EXPECT_EQ(m.guideYearEnd(), day(2008, 12, 31));
    EXPECT_EQ(m.value(cloPart0d), 2007);
    // The quarter of the data (Sep 2008) lies one quarter before the
    // fiscal-year end: item 263 (Dec 2008) stays empty.
    EXPECT_EQ(m.value(263), 0);
    EXPECT_EQ(m.value(262), 0.9);
    // Months after the latest price (Jan to Mar 2009) stay empty.
    EXPECT_EQ(m.value(91), 0);
    EXPECT_EQ(m.value(89), 0);
    EXPECT_EQ(m.value(88), 44);
    EXPECT_EQ(m.monthsToRightEdge(), 9);

    // Data on the fiscal-year end itself; prices later than the window.
    const FYNGraphModel onEnd = loaded([](ZRDCompany &c) {
        c.datLatestQData = day(2008, 12, 31);
        c.vntQEPS[0] = 0.9;
        c.datLatestMData = day(2009, 5, 31);
        c.vntMPrice[2] = 47; // Mar 2009, the window's last month
    });
    EXPECT_EQ(onEnd.value(263), 0.9);
    EXPECT_EQ(onEnd.value(91), 47);

    // No symbol: the bare name.
    EXPECT_EQ(loaded([](ZRDCompany &c) { c.strSymbol.clear(); }).title(), QStringLiteral("Acme Tools"));
}

TEST(FYNGraphItems, FourQuarterSumsAndMonthlyRatios)
{
    const FYNGraphModel m = loaded([](ZRDCompany &c) {
        c.vntQEPS[10] = 0;    // a missing quarter
        c.vntQEPS[20] = -3;   // a loss
    });
    // Quarter item of vntQEPS(i) is 262 - i.
    EXPECT_EQ(m.value(270), 0);
    EXPECT_EQ(m.value(272), 0);
    EXPECT_DOUBLE_EQ(m.value(290), 2.0);
    // Every sum that takes in the missing quarter (item 252) is 0, and so
    // is the ratio of every month that uses it.
    for (int k = 12; k <= 15; ++k)
        EXPECT_EQ(m.value(270 + k), 0) << k;
    EXPECT_EQ(m.value(100 + 3 * 12), 0);
    // The loss (item 242) makes the sums that hold it negative, and the
    // ratios too.
    EXPECT_LT(m.value(270 + 5), 0);
    EXPECT_LT(m.value(100 + 3 * 5), 0);
    // A month's ratio: its price over the four quarters before its quarter.
    EXPECT_DOUBLE_EQ(m.value(100 + 60), 40 / 2.0);
}

TEST(FYNGraphItems, GuideRatiosAveragesAndGuideLines)
{
    struct Case
    {
        double high, low;
        int method;
        double average, oneAndHalf, guideLine;
    };
    const Case cases[] = {
        {20, 10, 2, 15, 22.5, 22.5},
        {20, 10, 1, 15, 22.5, 20},
        {20, 0.001, 2, 10.0005, 15.00075, 15.00075},
        {20, -1, 2, 0, 0, 0},
        {20, -1, 1, 0, 0, 20},
    };
    for (const Case &c : cases) {
        // A history of ratios that are all 0 leaves the low ratio empty when
        // the guide has none.
        const FYNGraphModel m = loaded(
            [&](ZRDCompany &co) {
                co.vntJFYN->vntHiPE[0] = c.high;
                co.vntJFYN->vntLowPE[0] = c.low;
                co.vntYLow.fill(0);
            },
            c.method);
        EXPECT_NEAR(m.value(204), c.average, 1e-4);
        EXPECT_NEAR(m.value(214), c.oneAndHalf, 1e-4);
        EXPECT_NEAR(m.value(304), c.guideLine, 1e-4);
    }
    // A new method recomputes the lines.
    FYNGraphModel m = loaded([](ZRDCompany &c) {
        c.vntJFYN->vntHiPE[0] = 20;
        c.vntJFYN->vntLowPE[0] = 10;
    });
    EXPECT_TRUE(m.setHighPEGuideCalcMethod(1));
    EXPECT_EQ(m.value(304), 20);
    EXPECT_FALSE(m.setHighPEGuideCalcMethod(1));
}

TEST(FYNGraphItems, EmptyGuideRatiosComeFromTheHistory)
{
    // Ten years of high ratio 25 (price 50 over EPS 2) and low ratio 15.
    const FYNGraphModel full = loaded();
    EXPECT_EQ(full.value(cloHighYrsData), 10);
    for (int g = 0; g < 5; ++g) {
        EXPECT_FLOAT_EQ(float(full.value(184 - g)), 25.0f) << g;
        EXPECT_FLOAT_EQ(float(full.value(194 - g)), 15.0f) << g;
    }
    // Six years of history fill guide year 0 only; a loss in the year before
    // a guide year leaves it empty; a loss year's ratio does not count.
    const FYNGraphModel six = loaded([](ZRDCompany &c) {
        for (int i = 6; i < 10; ++i)
            c.vntYEPS[i] = 0;
        c.vntYEPS[2] = -1;
    });
    EXPECT_EQ(six.value(cloHighYrsData), 6);
    EXPECT_FLOAT_EQ(float(six.value(184)), 25.0f); // -50 of year 2 left out
    EXPECT_EQ(six.value(183), 0);
    const FYNGraphModel loss = loaded([](ZRDCompany &c) { c.vntYEPS[1] = -2; });
    EXPECT_EQ(loss.value(182), 0);
}

TEST(FYNGraphItems, RelativeValueDividesByTheBucketsGuideYear)
{
    // Guide years' average ratios 10 (oldest, item 200) to 14 (newest, 204).
    const FYNGraphModel m = loaded([](ZRDCompany &c) {
        for (int g = 0; g < 5; ++g) {
            c.vntJFYN->vntHiPE[g] = 2 * (14 - g) - 1;
            c.vntJFYN->vntLowPE[g] = 1;
        }
    });
    EXPECT_EQ(m.value(200), 10);
    EXPECT_EQ(m.value(204), 14);
    struct Case
    {
        int k, bucket, averageItem;
    };
    // Months 45 to 56 divide by item 204, the newest guide year, although
    // they lie in the year before it: the months are bucketed from item
    // 310 + 9, not by the year of each month.
    const Case cases[] = {{0, 0, 200}, {8, 0, 200}, {9, 1, 201}, {20, 1, 201}, {45, 4, 204},
                          {56, 4, 204}, {57, 5, 204}, {71, 6, 204}};
    for (const Case &c : cases) {
        EXPECT_EQ(m.RelativeValueRow(c.k), 204 - c.averageItem) << c.k << " (bucket " << c.bucket << ")";
        EXPECT_FLOAT_EQ(float(m.value(310 + c.k)), float(m.value(100 + c.k) / m.value(c.averageItem))) << c.k;
    }
    // An average of 0 gives a relative value of 0.
    const FYNGraphModel none = loaded([](ZRDCompany &c) { c.vntYLow.fill(0); });
    EXPECT_EQ(none.value(204), 0);
    EXPECT_EQ(none.value(381 - 10), 0);
}

TEST(FYNGraphItems, TheCompanyGoesBackWithTheAxisTops)
{
    FYNGraphModel m;
    ZRDCompanyPtr before = m.company();
    EXPECT_EQ(before->vntJFYN->sngPEScaleFactor, 0);
    m.setCompany(nullptr);
    EXPECT_TRUE(m.hasCompany());
    EXPECT_EQ(m.value(91), 0);
    m.setCompany(chartCompany([](ZRDCompany &c) { c.vntJFYN->sngRVScaleFactor = 2; }));
    m.scales().pe = 50;
    const ZRDCompanyPtr one = m.company();
    const ZRDCompanyPtr two = m.company();
    EXPECT_NE(one.get(), two.get());
    EXPECT_EQ(one->vntJFYN->sngPEScaleFactor, 50);
    EXPECT_EQ(one->vntJFYN->sngRVScaleFactor, 2);
    one->vntJFYN->sngPEScaleFactor = 7;
    EXPECT_EQ(two->vntJFYN->sngPEScaleFactor, 50);
    EXPECT_EQ(m.company()->vntJFYN->sngPEScaleFactor, 50);
}

TEST(FYNGraphScale, StepsThroughTheTable)
{
    struct Case
    {
        double value, floor;
        int direction;
        std::optional<double> top;
    };
    const Case cases[] = {
        {30, 20, 0, 50},       {50, 20, -1, 20},  {20, 20, -1, 20},       {1, 1, -1, 1},
        {0.5, 1, 0, 1},        {50, 1, 1, 100},   {30, 1, 1, 100},        {30, 1, -1, 20},
        {1000000, 1, 1, {}},   {2000000, 1, 0, 2000000}, {2500000, 1, 0, 5000000}, {2000000, 1, -1, 1000000},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetScaleValue(c.value, c.floor, c.direction), c.top) << c.value << " " << c.direction;
    EXPECT_EQ(GetNextScaleFactor(50, 200, 0), 50);
    EXPECT_EQ(GetNextScaleFactor(50, 200, 1), 100);
    EXPECT_EQ(GetNextScaleFactor(200, 200, 1), 200);
    EXPECT_EQ(GetNextScaleFactor(1000000, 2000000, 1), 1000000);
    EXPECT_EQ(GetNextScaleFactor(3, 200, 1), 3);
}

TEST(FYNGraphScale, AxisTopsFitTheDataAndKeepTheirCaps)
{
    // Prices from 12.5 to 38 and a sell-above price of 45: floor 20, top 50.
    FYNGraphModel m = loaded([](ZRDCompany &c) {
        for (int i = 0; i < 72; ++i)
            c.vntMPrice[i] = 12.5 + (i % 20) * 1.3;
        c.vntJFYN->vntSellAbove[0] = 45;
    });
    AxisFit price = m.fitPrice();
    EXPECT_EQ(price.floor, 20);
    EXPECT_EQ(price.top, 50);
    EXPECT_EQ(m.scales().price, 50);
    // A stored top below the floor stays.
    m.scales().price = 10;
    EXPECT_EQ(m.fitPrice().top, 10);

    // A stored P/E top of 2000 is drawn and stored as 1000; a fit to a
    // ratio of 1500 is capped at once.
    FYNGraphModel pe = loaded();
    pe.scales().pe = 2000;
    EXPECT_EQ(pe.fitPE().top, 1000);
    EXPECT_EQ(pe.scales().pe, 1000);
    FYNGraphModel high = loaded([](ZRDCompany &c) { c.vntMPrice[5] = 1500; c.vntQEPS.fill(0.25); });
    EXPECT_EQ(high.fitPE().top, 1000);

    // No price at all and no zone: no top, nothing to draw.
    FYNGraphModel empty = loaded([](ZRDCompany &c) {
        c.vntMPrice.fill(0);
        c.vntJFYN->vntSellAbove.fill(0);
    });
    const AxisFit none = empty.fitPrice();
    EXPECT_EQ(none.top, 0);
    EXPECT_FALSE(none.anyValue);
    EXPECT_EQ(none.floor, 1000000);
}

TEST(FYNGraphScale, RelativeValueTopsFitAndKeepTheirCap)
{
    struct Case
    {
        double largest, stored, top;
    };
    // Largest value 1.5 with no stored top: 2; a stored 50 becomes 20; a
    // fit to 25 is capped at once.
    const Case cases[] = {{1.5, 0, 2}, {1.5, 50, 20}, {25, 0, 20}, {0, 0, 0}};
    // One month's relative value: its ratio 20 over the newest guide
    // year's average 20 / largest.
    for (const Case &c : cases) {
        FYNGraphModel m = loaded([&](ZRDCompany &co) {
            co.vntJFYN->sngRVScaleFactor = float(c.stored);
            co.vntQEPS.fill(0.5);
            co.vntMPrice.fill(0);
            co.vntMPrice[0] = c.largest > 0 ? 40 : 0;
            co.vntJFYN->vntHiPE[0] = c.largest > 0 ? 20 / c.largest : 0;
            co.vntJFYN->vntLowPE[0] = c.largest > 0 ? 20 / c.largest : 0;
        });
        EXPECT_EQ(m.fitRV().top, c.top) << c.largest << " " << c.stored;
    }
}

TEST(FYNGraphDisplay, TheMaskSwitchesThePlots)
{
    FYNGraphModel m;
    m.setCompany(chartCompany());
    EXPECT_TRUE(m.plotRV); // a new chart's switches are all on ...
    EXPECT_TRUE(m.setDisplayPlot(32)); // ... and its first mask is a change
    EXPECT_FALSE(m.setDisplayPlot(32));
    EXPECT_EQ(m.DisplayPlot(), 31);
    EXPECT_TRUE(m.setDisplayPlot(32)); // 31 is stored now, so 32 is a change
    EXPECT_TRUE(m.setDisplayPlot(5));
    EXPECT_TRUE(m.plotMonthlyPrices);
    EXPECT_TRUE(m.plotPriceZones);
    EXPECT_FALSE(m.plotPE);
    EXPECT_FALSE(m.plotRV);
    EXPECT_EQ(m.DisplayPlot(), 5);
    EXPECT_EQ(m.heldCompany().intFYNGraphDisplay, 5);
    EXPECT_FALSE(m.setDisplayPlot(5));
    EXPECT_TRUE(m.setDisplayPlot(33)); // bit 32 counts only as the whole value
    EXPECT_EQ(m.DisplayPlot(), 1);
    EXPECT_EQ(m.heldCompany().intFYNGraphDisplay, 1);
    EXPECT_TRUE(m.setDisplayPlot(70000));
    EXPECT_EQ(m.heldCompany().intFYNGraphDisplay, 70000 & 31);
    EXPECT_EQ(m.company()->intFYNGraphDisplay, 70000 & 31);
}

TEST(FYNGraphAlerts, NewestFiguresAgainstTheirRules)
{
    struct Case
    {
        const char *name;
        std::function<void(ZRDCompany &)> change;
        int item;
        int code;
    };
    // The newest price is item 88 (Dec 2008); the typical swing of highs 50
    // and lows 30 is 0.5 (so 0.1, 0.15 and 0.2 are the bounds).
    const Case cases[] = {
        {"a move of 12.5 %", [](ZRDCompany &c) { c.vntMPrice[0] = 45; }, 88, 104},
        {"a move of 25 %", [](ZRDCompany &c) { c.vntMPrice[0] = 50; }, 88, 105},
        {"no yearly prices", [](ZRDCompany &c) { c.vntMPrice[0] = 50; c.vntYHigh.fill(0); }, 88, 0},
        {"25 % over three months",
         [](ZRDCompany &c) {
             c.vntMPrice[0] = 40; c.vntMPrice[1] = 38.5; c.vntMPrice[3] = 32;
         },
         88, 106},
        {"P/E below the guide's low",
         [](ZRDCompany &c) { c.vntJFYN->vntLowPE[0] = 25; c.vntJFYN->vntHiPE[0] = 30; }, 100 + 68, 107},
        {"P/E above the guide line",
         [](ZRDCompany &c) { c.vntJFYN->vntLowPE[0] = 5; c.vntJFYN->vntHiPE[0] = 8; }, 100 + 68, 108},
        {"below the low and above the line", [](ZRDCompany &c) {
             c.vntJFYN->vntLowPE[0] = 24; c.vntJFYN->vntHiPE[0] = 2; // line 19.5, P/E 20
         }, 100 + 68, 108},
    };
    for (const Case &c : cases) {
        FYNGraphModel m = loaded(c.change);
        const QVector<int> circled = m.CheckAssistantData();
        EXPECT_EQ(m.alertCode(c.item), c.code) << c.name;
        EXPECT_EQ(circled.contains(c.item), c.code != 0) << c.name;
    }
    // The newest price in item 21: the one-month rules run, the three-month
    // rule does not.
    FYNGraphModel early = loaded([](ZRDCompany &c) {
        c.vntMPrice.fill(0);
        c.datLatestMData = day(2003, 5, 31); // 70 months before Mar 2009
        c.vntMPrice[0] = 50;
        c.vntMPrice[1] = 40;
    });
    early.CheckAssistantData();
    EXPECT_EQ(early.value(21), 50);
    EXPECT_EQ(early.alertCode(21), 105);
}

TEST(FYNGraphAlerts, RelativeValueBoundsAndTheAssistantsText)
{
    struct Case
    {
        double rv;
        int code;
    };
    const Case cases[] = {{0.75, 109}, {1.5, 0}, {1.6, 110}, {1.0, 0}};
    for (const Case &c : cases) {
        FYNGraphModel m = loaded([&](ZRDCompany &co) {
            co.vntJFYN->vntHiPE[0] = 20 / c.rv;
            co.vntJFYN->vntLowPE[0] = 20 / c.rv;
        });
        m.CheckAssistantData();
        const auto [rv, item] = m.GetLatestValue(381, 310);
        EXPECT_NEAR(rv, c.rv, 1e-5);
        EXPECT_EQ(m.alertCode(item), c.code) << c.rv;
        if (c.code) {
            const QString text = m.AssistantMessage(item, [](int id, const QString &) {
                return id == 109 ? QStringLiteral("Relative value <%1> is low.") : QString();
            });
            if (c.code == 109) {
                EXPECT_EQ(text, QStringLiteral("Relative value 75.0% is low."));
            }
        }
    }
    // An item circled by the host without a rule: "Pelbo ID: 0".
    FYNGraphModel m = loaded();
    EXPECT_EQ(m.AssistantMessage(50, {}), QStringLiteral("Pelbo ID: 0"));
}

TEST(FYNGraphMenu, EntriesAndScaleCommands)
{
    using E = FYNGraphModel::MenuEntry;
    auto commands = [](const QVector<E> &entries) {
        QVector<int> list;
        for (const E &e : entries)
            list << e.command;
        return list;
    };
    FYNGraphModel m = loaded();
    EXPECT_EQ(commands(m.PopupEntries(cloGeneral, 0, true, false, false)), QVector<int>({50}));
    EXPECT_EQ(commands(m.PopupEntries(cloGeneral, 1, true, false, false)), QVector<int>({53, 51, 50}));
    EXPECT_EQ(commands(m.PopupEntries(40, 0, true, true, false)), QVector<int>({58, 57, 56, 51, 54, 50}));
    EXPECT_EQ(commands(m.PopupEntries(40, 0, false, false, false)), QVector<int>({50}));
    EXPECT_TRUE(m.PopupEntries(cloGeneral, 1, true, false, true)[0].checked);

    m.fitPrice();
    ASSERT_EQ(m.scales().price, 50); // prices of 40, floor 50
    ASSERT_EQ(m.scales().priceFloor, 50);
    EXPECT_TRUE(m.ApplyScaleCommand(40, zrdMoveDown)); // at the floor: stays
    EXPECT_EQ(m.scales().price, 50);
    EXPECT_TRUE(m.ApplyScaleCommand(225, zrdMoveUp));  // a price zone item
    EXPECT_EQ(m.scales().price, 100);
    m.scales().price = 1000000;
    m.ApplyScaleCommand(40, zrdMoveUp);
    EXPECT_EQ(m.scales().price, 1000000);
    EXPECT_TRUE(m.ApplyScaleCommand(330, zrdResetScale));
    EXPECT_EQ(m.scales().rv, 0);
    EXPECT_FALSE(m.ApplyScaleCommand(250, zrdMoveUp)); // a quarter: no axis

    EXPECT_EQ(FYNGraphModel::GetSectionByDataItemID(2), 1);
    EXPECT_EQ(FYNGraphModel::GetSectionByDataItemID(293), 2);
    EXPECT_EQ(FYNGraphModel::GetSectionByDataItemID(310), 3);
    for (int id : {3, 4, 300, 400})
        EXPECT_EQ(FYNGraphModel::GetSectionByDataItemID(id), -1) << id;
    EXPECT_EQ(FYNGraphModel::ItemBlock(45), 20);
    EXPECT_EQ(FYNGraphModel::ItemBlock(250), 240);
    EXPECT_EQ(FYNGraphModel::BlockHelpTopic(240), -1);
    EXPECT_EQ(FYNGraphModel::BlockHelpTopic(190), 23780);
}

TEST(FYNGraphGeometry, YearLabelsFollowTheGuideYear)
{
    EXPECT_EQ(loaded().YearLabel(0), 2005); // Dec: item 4 - 2
    const FYNGraphModel june = loaded([](ZRDCompany &c) { c.datLastFY = day(2007, 6, 30); });
    EXPECT_EQ(june.guideYearEnd(), day(2008, 6, 30));
    EXPECT_EQ(june.YearLabel(0), 2004); // Jan to Nov: item 4 - 3
    EXPECT_EQ(june.YearLabel(4), 2008);
}

} // namespace

#include "FYNGraphStrings.h"
#include "Localizer.h"
#include "ZRDFactory.h"

TEST(FYNGraphStringTable, TheChartsTextsComeByNumber)
{
    ZRDFactory factory;
    registerZRD_FYNGraph(factory);
    const auto strings = factory.create<Localizer>(QStringLiteral("IZRD_FYNGRAPH.localizer"));
    ASSERT_TRUE(strings);
    EXPECT_EQ(strings->LoadString(20, QStringLiteral("x")), QStringLiteral("RELATIVE VALUE"));
    EXPECT_TRUE(strings->LoadString(30).contains(QStringLiteral("<%2>")));
    EXPECT_EQ(strings->LoadString(9999, QStringLiteral("Resource ID: 9999")), QStringLiteral("Resource ID: 9999"));
    for (int id : {50, 51, 53, 54, 56, 57, 58, 104, 105, 106, 107, 108, 109, 110, 1020, 1100, 1310, 1499})
        EXPECT_FALSE(strings->LoadString(id).isEmpty()) << id;
}
