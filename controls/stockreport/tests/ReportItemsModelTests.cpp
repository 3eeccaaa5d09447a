// The item array: which cells are answers and which are computed, the load
// and store through the company, the date rule and the zoning.

#include "ReportItems.h"
#include "StockReportModel.h"

#include "VB.h"
#include "ZRDClock.h"
#include "ZRDCompany.h"
#include "ZRDJAnalysis.h"
#include "ZRDJReport.h"
#include "zrdCompute.h"
#include "zrdValue.h"
#include "ReportTestSupport.h"
#include "TestDates.h"

#include <QMetaProperty>

#include <gtest/gtest.h>

using namespace StockReport;

namespace {

// Both child records are made here because LoadReportItems reads the answers from vntJKDR and the
// prices from vntJAnalysis. The result is shared, so whatever a test sets on it afterwards is what
// the load sees.
ZRDCompanyPtr company()
{
    auto c = std::make_shared<ZRDCompany>();
    c->vntJKDR = std::make_shared<ZRDJReport>();
    c->vntJAnalysis = std::make_shared<ZRDJAnalysis>();
    return c;
}

// Every field of an answers record set to a value of its own: texts
// "<name>", choices 1..13 in turn, singles 1.5, 2.5 ..., the date 5 May 2004.
void fillDistinct(ZRDJReport &r)
{
    // The walk starts at propertyOffset(), so it visits the fields ZRDJReport declares itself. A
    // new field is filled without a change here, and a field of another kind fails in the default
    // branch.
    const QMetaObject &meta = ZRDJReport::staticMetaObject;
    int whole = 0;
    // Raised before each write, so the first single becomes 1.5 and no field is left at a round or
    // zero value.
    float single = 0.5f;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty p = meta.property(i);
        switch (p.metaType().id()) {
        case QMetaType::QString: p.writeOnGadget(&r, QString::fromLatin1(p.name())); break;
        case QMetaType::Int: p.writeOnGadget(&r, ++whole); break;
        case QMetaType::Float: p.writeOnGadget(&r, single += 1.0f); break;
        case QMetaType::QDateTime: p.writeOnGadget(&r, day(2004, 5, 5)); break;
        default: ADD_FAILURE() << "unexpected field kind " << p.name();
        }
    }
}

} // namespace

TEST(ReportItems, EveryCellIsAnAnswerAComputedValueOrUnused)
{
    int answers = 0;
    int computed = 0;
    for (int code = 0; code < ItemCount; ++code) {
        // A code may be neither an answer nor computed, since the numbering has gaps, but never
        // both: a computed cell must not reach the store.
        EXPECT_FALSE(IsAnswerItem(code) && IsComputedItem(code)) << code;
        answers += IsAnswerItem(code);
        computed += IsComputedItem(code);
    }
    // The answers record has exactly one field per answer item.
    EXPECT_EQ(answers, ZRDJReport::staticMetaObject.propertyCount() - ZRDJReport::staticMetaObject.propertyOffset());
    EXPECT_EQ(computed, 24);
    // The trap of section 2: 2h..2j computed, 2l..2n answers.
    for (int code : {clostrKDR2h, clostrKDR2i, clostrKDR2j})
        EXPECT_TRUE(IsComputedItem(code)) << code;
    for (int code : {clostrKDR2l, clostrKDR2m, clostrKDR2n})
        EXPECT_TRUE(IsAnswerItem(code)) << code;
}

TEST(ReportItems, SectionsAndRowSlots)
{
    // byCode is the section a number falls in, byItem the same but -1 where no item has that
    // number, and slot the first code of a choice row. Rows take three codes each from 2 on, so 7
    // belongs to the row 5, 6, 7 and gives 5, while 40 gives 38.
    struct Case { int code; int byCode; int byItem; int slot; };
    const Case cases[] = {
        {0, 0, -1, -1},     {1, 0, 0, -1},      {2, 0, 0, 2},        {4, 0, 0, 2},
        {7, 0, 0, 5},       {40, 0, 0, 38},     {41, 0, -1, -1},     {100, 1, -1, -1},
        {110, 1, 1, -1},    {111, 1, -1, -1},   {214, 2, 2, -1},     {215, 2, -1, -1},
        {313, 3, 3, -1},    {408, 4, 4, -1},    {511, 5, 5, -1},     {601, 6, 6, -1},
        {704, 7, 7, -1},    {808, 8, 8, -1},    {800, 8, -1, -1},    {999, 8, -1, -1},
        {1000, -1, -1, -1}, {-1, -1, -1, -1},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(SectionOfCode(c.code), c.byCode) << c.code;
        EXPECT_EQ(SectionOfItem(c.code), c.byItem) << c.code;
        EXPECT_EQ(ChoiceRowSlot(c.code), c.slot) << c.code;
    }
}

TEST(ReportItems, StoreGivesBackEveryLoadedAnswer)
{
    FixedToday today;
    auto c = company();
    fillDistinct(*c->vntJKDR);
    // This is the loaded record itself and not a copy. Its date of 5 May 2004 lies within the
    // range the date rule accepts, so the load leaves it alone and every field can be compared
    // below.
    const ZRDJReportPtr before = c->vntJKDR;
    const ReportItemArray items = LoadReportItems(c, nullptr, nullptr, ZRD_Enum::ZoneType::Thirds);
    ASSERT_EQ(items.size(), ItemCount);

    // Answers typed into 2l..2n live in strKDR2h..strKDR2j.
    EXPECT_EQ(items[clostrKDR2l].toString(), QStringLiteral("strKDR2h"));
    EXPECT_EQ(items[clostrKDR2n].toString(), QStringLiteral("strKDR2j"));
    // A choice row keeps its whole answer as a number in the first of its three cells. The other
    // two stay invalid, so code that reads a choice has to go to the row's first cell.
    EXPECT_EQ(items[clogapKDR0c1].toInt(), 2);
    EXPECT_FALSE(items[clogapKDR0c2].isValid());

    // The store gets nothing but the array, so a field that comes out equal must have travelled
    // through a cell of its own. The distinct values of fillDistinct would show two fields that
    // were swapped.
    const ZRDJReportPtr after = StoreReportItems(items);
    const QMetaObject &meta = ZRDJReport::staticMetaObject;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty p = meta.property(i);
        EXPECT_EQ(p.readOnGadget(after.get()), p.readOnGadget(before.get())) << p.name();
    }
}

TEST(ReportItems, ComputedItemsAreNeverStored)
{
    auto c = company();
    c->vntJKDR->strKDR2h = QStringLiteral("answer 2l");
    ReportItemArray items = LoadReportItems(c, nullptr, nullptr, ZRD_Enum::ZoneType::Thirds);
    // Cell 2h is computed although a field named strKDR2h exists; that field belongs to cell 2l. A
    // store that matched cells and fields by their letters would overwrite the answer with
    // "margin" here.
    items[clostrKDR2h] = QStringLiteral("margin");
    items[clostrKDR3d] = QStringLiteral("99");
    const ZRDJReportPtr stored = StoreReportItems(items);
    EXPECT_EQ(stored->strKDR2h, QStringLiteral("answer 2l"));
}

TEST(ReportItems, StoreConvertsCellsToTheFieldKinds)
{
    FixedToday today;
    // Cells that are not set below stay invalid variants, as in a report nobody has answered yet.
    ReportItemArray items(ItemCount);
    // Number fields take text that reads as a number, turn other text into 0 and narrow a double
    // to a float. Text fields go the other way: 1.5f in 5a becomes "1.5".
    items[clostrKDR8b] = QStringLiteral("12.5");
    items[clostrKDR8c] = QStringLiteral("abc");
    items[clostrKDR8d] = 3.25;
    items[clogapKDR0d1] = 7; // no range check on choices
    items[clostrKDR5a] = 1.5f;
    items[clostrKDR8g] = QVariant();
    const ZRDJReportPtr r = StoreReportItems(items);
    EXPECT_FLOAT_EQ(r->sngKDR8b, 12.5f);
    EXPECT_FLOAT_EQ(r->sngKDR8c, 0.0f);
    EXPECT_FLOAT_EQ(r->sngKDR8d, 3.25f);
    EXPECT_EQ(r->intKDR0d, 7);
    EXPECT_EQ(r->strKDR5a, QStringLiteral("1.5"));
    EXPECT_TRUE(vb::isZeroDate(r->datKDR8g));

    // Never filled: a record of start values, dated today.
    const ZRDJReportPtr blank = StoreReportItems(ReportItemArray());
    // An array without cells is not the same as an array with an empty date cell. The first gives
    // today's date, the second gave the zero date above.
    EXPECT_EQ(blank->datKDR8g.date(), QDate(2026, 12, 17));
    EXPECT_TRUE(blank->strKDR0a.isEmpty());
}

TEST(ReportItems, ReportDateRule)
{
    FixedToday today;
    const QDateTime now = day(2026, 12, 17);
    struct Case { QDateTime report; QDateTime studied; QDateTime reportAfter; QDateTime studiedAfter; };
    // A report date from 2 January 1900 to 30 November 2999 stands, and the last studied date is
    // then left alone, even a zero date. Otherwise the last studied date takes its place. If that
    // is no use either, both become today: 1 January 1900 is already too early, so the first case
    // ends with today twice.
    const Case cases[] = {
        {vb::zeroDate(), day(1900, 1, 1), now, now},
        {vb::zeroDate(), day(2004, 5, 5), day(2004, 5, 5), day(2004, 5, 5)},
        {day(1900, 1, 2), vb::zeroDate(), day(1900, 1, 2), vb::zeroDate()},
        {day(2999, 11, 30), vb::zeroDate(), day(2999, 11, 30), vb::zeroDate()},
        {day(2999, 12, 1), day(2010, 3, 4), day(2010, 3, 4), day(2010, 3, 4)},
    };
    for (const Case &k : cases) {
        // Each case needs a company of its own, because the load writes the corrected dates back
        // into the company and not only into the cells.
        auto c = company();
        c->vntJKDR->datKDR8g = k.report;
        c->datLastStudied = k.studied;
        const ReportItemArray items = LoadReportItems(c, nullptr, nullptr, ZRD_Enum::ZoneType::Thirds);
        EXPECT_EQ(c->vntJKDR->datKDR8g, k.reportAfter) << k.report.toString().toStdString();
        EXPECT_EQ(c->datLastStudied, k.studiedAfter) << k.report.toString().toStdString();
        EXPECT_EQ(items[clostrKDR8g].toDateTime(), k.reportAfter);
    }
}

TEST(ReportItems, PricesZonesAndTheFiveYearReturn)
{
    struct Case { float low; float high; float price; int zone; float buy; float sell; int years; float rate; };
    // Zone 0 cuts the price range in thirds: 20 to 50 gives limits of 30 and 40. Zone 1 takes a
    // quarter at each end: 20 to 60 gives 30 and 50. The rate is the yearly growth that leads from
    // the price to the high in five years: (60 / 30) to the power 1/5, less 1, is 0.1487.
    const Case cases[] = {
        {20, 60, 30, 1, 30, 50, 5, 0.148698f},
        {20, 50, 30, 0, 30, 40, 5, 0.107566f},
        // No zones until both prices are chosen: not 13.33 and 6.67 from a
        // high of 0, nor a third of the high from a low nobody chose.
        {20, 0, 30, 0, 0, 0, 0, 0},
        {0, 100.71f, 61.2f, 0, 0, 0, 5, 0.104751f},
        {20, 60, 0, 0, 33.3333f, 46.6667f, 5, 0}, // no price: no rate
        // A negative estimate has no yearly rate (no fifth root of -0.5).
        {5, -10, 20, 0, 0, 0, 5, 0},
    };
    zrdCompute compute;
    for (const Case &k : cases) {
        auto c = company();
        c->vntJAnalysis->sngProjPriceLow = k.low;
        c->vntJAnalysis->sngEstHighPrice = k.high;
        c->sngCurPrice = k.price;
        const ReportItemArray items = LoadReportItems(c, nullptr, &compute, ZRD_Enum::ZoneType(k.zone));
        EXPECT_EQ(items[clostrKDR4g].toInt(), k.years) << k.high;
        EXPECT_NEAR(items[clostrKDR4h].toFloat(), k.rate, 1e-6) << k.high;
        // Checked for the zero rates too: the cell holds a float in every case, so its kind does
        // not depend on whether a rate could be worked out.
        EXPECT_EQ(items[clostrKDR4h].typeId(), QMetaType::Float);
        // The case with a negative high is compared by years and rate alone; its buy and sell
        // columns are not read.
        if (k.high < 0)
            continue;
        // Neighbouring zones share a limit, so each limit stands in two cells: 3i ends the buy
        // zone and 3j starts the hold zone, 3k ends the hold zone and 3l starts the sell zone.
        EXPECT_NEAR(items[clostrKDR3i].toFloat(), k.buy, 1e-4) << k.high;
        EXPECT_NEAR(items[clostrKDR3j].toFloat(), k.buy, 1e-4);
        EXPECT_NEAR(items[clostrKDR3k].toFloat(), k.sell, 1e-4);
        EXPECT_NEAR(items[clostrKDR3l].toFloat(), k.sell, 1e-4);
        EXPECT_FLOAT_EQ(items[clostrKDR3d].toFloat(), k.high);
        EXPECT_FLOAT_EQ(items[clostrKDR3m].toFloat(), k.high);
        EXPECT_FLOAT_EQ(items[clostrKDR3h].toFloat(), k.low);
        EXPECT_FLOAT_EQ(items[clostrKDR3f].toFloat(), k.price);
        EXPECT_FLOAT_EQ(items[clostrKDR8a].toFloat(), k.price);
    }
}

TEST(ReportItems, ZoningRecomputesTheLimitsFromTheShownPrices)
{
    ZRDStockReportModel model;
    auto c = company();
    c->vntJAnalysis->sngProjPriceLow = 20;
    c->vntJAnalysis->sngEstHighPrice = 40;
    model.setObjCompany(c);
    // The model starts with thirds: 20 + 20 / 3 = 26.67. After the switch to quarters the limits
    // are 20 + 5 = 25 and 40 - 5 = 35, without the company being set again.
    EXPECT_NEAR(model.ReportItems()[clostrKDR3i].toFloat(), 26.6667f, 1e-3);
    model.setZoning(1);
    EXPECT_FLOAT_EQ(model.ReportItems()[clostrKDR3i].toFloat(), 25);
    EXPECT_FLOAT_EQ(model.ReportItems()[clostrKDR3j].toFloat(), 25);
    EXPECT_FLOAT_EQ(model.ReportItems()[clostrKDR3k].toFloat(), 35);
    EXPECT_FLOAT_EQ(model.ReportItems()[clostrKDR3l].toFloat(), 35);
    EXPECT_EQ(model.Zoning(), 1);

    // Without a chosen low price the other split has no zones either.
    auto unchosen = company();
    unchosen->vntJAnalysis->sngProjPriceLow = 0;
    // Thirds of 0 to 40 would be 13.33 and 26.67. A low of 0 counts as not chosen, so all four
    // limits have to stay 0.
    unchosen->vntJAnalysis->sngEstHighPrice = 40;
    model.setObjCompany(unchosen);
    model.setZoning(0);
    for (int item : {clostrKDR3i, clostrKDR3j, clostrKDR3k, clostrKDR3l})
        EXPECT_EQ(model.ReportItems()[item].toFloat(), 0) << item;

    // Before any company: only the zone kind is kept.
    ZRDStockReportModel empty;
    empty.setZoning(1);
    EXPECT_EQ(empty.Zoning(), 1);
    // The item array has no cells yet, so setZoning must not index into it or create one.
    EXPECT_TRUE(empty.ReportItems().isEmpty());
}

TEST(ReportItems, ReturnOnEquityExtremes)
{
    struct Case { QVector<double> roe; double min; double max; };
    // A zero stands for a year without a figure and is skipped by both functions. If zeros were
    // compared, the minimum of a row of profits would be 0 instead of the poorest year. With
    // nothing left to compare the result is 0.
    const Case cases[] = {
        {{30, 10, 0, -3, 22, 0, 0, 0, 0, 0}, -3, 30},
        {{0, -4, -2, 0, 0}, -4, -2}, // a run of losses: the smallest loss, not 0
        {{-5, -3}, -5, -3},
        {{0, 0, 0}, 0, 0},
        {{}, 0, 0},
    };
    for (const Case &c : cases) {
        EXPECT_DOUBLE_EQ(MinNonZero(c.roe), c.min);
        EXPECT_DOUBLE_EQ(MaxNonZero(c.roe), c.max);
    }

    // Through the load: fractions, the latest year (element 0) counted.
    auto c = company();
    // With an equity of 100 in every year each net income reads as a percentage, and the cells
    // hold it as a fraction: 30 becomes 0.30 and -3 becomes -0.03.
    c->vntYComEquity = QVector<double>(10, 100.0);
    c->vntYNetInc = {22, 30, 10, 0, -3, 0, 0, 0, 0, 0};
    zrdValue values;
    const ReportItemArray items = LoadReportItems(c, &values, nullptr, ZRD_Enum::ZoneType::Thirds);
    EXPECT_NEAR(items[clostrKDR2j].toDouble(), -0.03, 1e-9);
    EXPECT_NEAR(items[clostrKDR2k].toDouble(), 0.30, 1e-9);
}

TEST(ReportItems, MarginsRunFromTheOldestOfTheFiveLatestYears)
{
    auto c = company();
    c->vntYSales = QVector<double>(10, 100.0);
    c->vntYPTI = {15, 14, 13, 12, 11, 10, 9, 8, 7, 6};
    zrdValue values;
    const QVector<double> ptm = values.vntYPTM(c);
    const ReportItemArray items = LoadReportItems(c, &values, nullptr, ZRD_Enum::ZoneType::Thirds);
    // The series run from the latest year back, the cells from the oldest year forward, so 2e
    // takes element 4 and 2i element 0.
    for (int k = 0; k < 5; ++k)
        EXPECT_DOUBLE_EQ(items[clostrKDR2e + k].toDouble(), ptm[4 - k]) << k;
    // The loop above compares with values from the same zrdValue object and so proves only the
    // order. These two fixed numbers, 11 and 15 on sales of 100, prove the margins themselves.
    EXPECT_DOUBLE_EQ(items[clostrKDR2e].toDouble(), 11.0);
    EXPECT_DOUBLE_EQ(items[clostrKDR2i].toDouble(), 15.0);
}

TEST(ReportItems, MissingRecordsAndShortArraysLoadWithoutHarm)
{
    FixedToday today;
    zrdValue values;
    zrdCompute compute;

    // A company with no child records and short arrays.
    auto bare = std::make_shared<ZRDCompany>();
    bare->vntJKDR.reset();
    bare->vntJAnalysis.reset();
    // The series differ in length on purpose, one year of sales against no pre-tax income, so a
    // calculation that trusts the length of one of them for the other would read past an end.
    bare->vntYSales = {100};
    bare->vntYPTI = {};
    bare->vntYNetInc = {5};
    bare->vntYComEquity = {};
    const ReportItemArray items = LoadReportItems(bare, &values, &compute, ZRD_Enum::ZoneType::Thirds);
    ASSERT_EQ(items.size(), ItemCount);
    EXPECT_FALSE(items[clostrKDR0a].isValid());
    EXPECT_FALSE(items[clostrKDR3d].isValid());
    EXPECT_FALSE(items[clostrKDR4g].isValid());
    // toFloat() gives 0 for an invalid variant as well, so this line and the next accept an empty
    // cell or a stored zero.
    EXPECT_FLOAT_EQ(items[clostrKDR3i].toFloat(), 0);
    EXPECT_FLOAT_EQ(items[clostrKDR4h].toFloat(), 0);
    EXPECT_EQ(bare->datLastStudied.date(), QDate(2026, 12, 17));

    // Without value and compute objects.
    const ReportItemArray plain = LoadReportItems(company(), nullptr, nullptr, ZRD_Enum::ZoneType::Thirds);
    EXPECT_FALSE(plain[clostrKDR2e].isValid());
    EXPECT_FALSE(plain[clostrKDR4a].isValid());
    EXPECT_DOUBLE_EQ(plain[clostrKDR2j].toDouble(), 0);

    // Without a company the array has no cells at all, not ItemCount empty ones, so a caller has
    // to check the size before indexing.
    EXPECT_TRUE(LoadReportItems(nullptr, &values, &compute, ZRD_Enum::ZoneType::Thirds).isEmpty());
}

TEST(ReportModel, LoadKeepsTheCallersCompanyAndStoreHangsANewRecord)
{
    ZRDStockReportModel model;
    EXPECT_EQ(model.objCompany(), nullptr);

    auto c = company();
    c->vntJKDR->strKDR1a = QStringLiteral("Up");
    // Holding the old record keeps it alive. That lets its text be read after the store, and it
    // also ensures that the new record cannot be given the same address, which would spoil the
    // last comparison.
    const ZRDJReportPtr old = c->vntJKDR;
    model.setObjCompany(c);
    model.setIsDirty(true);

    // A null company changes nothing.
    model.setObjCompany(nullptr);
    EXPECT_EQ(model.objCompany(), c);
    EXPECT_TRUE(model.IsDirty());

    StockReport::ReportItemArray items = model.ReportItems();
    items[clostrKDR1a] = QStringLiteral("Down");
    // The change goes straight through to the caller's company, whose vntJKDR then points to a
    // record newly built from the array.
    model.setReportItems(items);
    EXPECT_EQ(model.objCompany(), c);
    EXPECT_EQ(c->vntJKDR->strKDR1a, QStringLiteral("Down"));
    EXPECT_EQ(old->strKDR1a, QStringLiteral("Up")) << "an earlier holder keeps the old answers";
    EXPECT_NE(c->vntJKDR, old);
}

TEST(ReportModel, UserModeFractionsAndTheGuidedMode)
{
    ZRDStockReportModel model;
    model.setFractionPrice(true);
    EXPECT_FALSE(model.FractionPrice()) << "a beginner never sees fractions";
    model.setUserMode(1);
    model.setFractionPrice(true);
    EXPECT_TRUE(model.FractionPrice());
    EXPECT_FALSE(model.ShowSectionOutline());

    // The beginner mode turns the guided flag on but leaves the sections.
    model.reportData().blnPartEnabled[5] = false;
    model.setUserMode(0);
    EXPECT_TRUE(model.ShowSectionOutline());
    EXPECT_FALSE(model.FractionPrice());
    EXPECT_FALSE(model.SectionEnabled(5));

    // The experienced mode: every section active again.
    model.setUserMode(1);
    for (int s = 0; s <= 8; ++s)
        EXPECT_TRUE(model.SectionEnabled(s)) << s;
    EXPECT_EQ(model.reportData().enumCurHighlightSection, csSectionInvalid);

    // Other values are only stored.
    model.reportData().blnShowSectionOutline = true;
    model.setUserMode(2);
    EXPECT_EQ(model.UserMode(), 2);
    EXPECT_TRUE(model.ShowSectionOutline());

    // Guided steps: 1..highest active, those above not; section 0 untouched.
    model.reportData().blnPartEnabled.fill(false);
    // The result lists the sections whose state changed, not those that are active. Going to 5
    // from 2 reports 3, 4, 5, and going back to 3 reports 4 and 5, which were closed.
    EXPECT_EQ(model.EnableSectionsUpTo(2), (QVector<int>{1, 2}));
    EXPECT_FALSE(model.SectionEnabled(0));
    EXPECT_EQ(model.EnableSectionsUpTo(5), (QVector<int>{3, 4, 5}));
    EXPECT_EQ(model.EnableSectionsUpTo(3), (QVector<int>{4, 5}));
}
