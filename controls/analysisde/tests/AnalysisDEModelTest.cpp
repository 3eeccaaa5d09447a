/*
 * Checks the rules for typed entries and the model that holds a company's figures between loading
 * and writing back. The rule tests run tables of input and expected result through free functions
 * and need no fixture. The model tests change a model, often one loaded from a made-up company,
 * and then look at the model itself or at the company after writeBack. Money is held in millions,
 * and yearly arrays run from the latest year at index 0 backwards. The fixture fixes the clock,
 * because the year used when none is valid depends on the date.
 */
#include "AnalysisDEModel.h"

#include "ZRDClock.h"

#include <gtest/gtest.h>

using namespace AnalysisDE;

namespace {

// Holds the clock at June 2026 during each test, so the fallback for the last fiscal year is 2025,
// and releases it afterwards so that later tests see the normal clock.
class ModelTest : public ::testing::Test
{
protected:
    void SetUp() override { ZRDClock::setFixed(QDateTime(QDate(2026, 6, 15), QTime(12, 0))); }
    void TearDown() override { ZRDClock::reset(); }

    // A company with figures in every money column and every record.
    static ZRDCompanyPtr company()
    {
        auto c = std::make_shared<ZRDCompany>();
        c->intLastFY = 2024;
        c->sngCurPrice = 10;
        c->sngHighPrice52W = 12;
        c->sngLowPrice52W = 8;
        c->sngCommDiv = 0.5f;
        c->vntOption->blnTaxRate = true;
        c->vntOption->blnBookVal = false;
        c->vntOption->intUnit = 6;
        // Made by hand so that tests can write into this record; the option, analysis, graph and
        // FYN records are used without being made here.
        c->vntJAssessment = std::make_shared<ZRDJAssessment>();
        for (int i = 0; i < 10; ++i) {
            // Sales differ from row to row, 100 down to 91, so a test can tell which row a figure
            // came from after a shift.
            c->vntYSales[i] = 100 - i;
            c->vntYNetInc[i] = 10;
            c->vntYTaxRate[i] = 35;
            c->vntYPTI[i] = 15;
            c->vntYEPS[i] = 1.25;
        }
        return c;
    }
};

// An entry loses its blanks, may be a fraction or carry its minus at the end, and is rounded to
// the format; the number returned is the rounded one, 1234.568 for 1234.5678. A typed zero counts
// as empty, while 0.0004 is a real entry that merely rounds to 0. What cannot be read keeps its
// text without blanks and gives no number.
TEST(AnalysisDERules, FormatEntryCleansAndFormats)
{
    struct Case
    {
        const char *text;
        const char *format;
        const char *shown;
        std::optional<double> number;
    } cases[] = {
        {" - ", "0.000", "", std::nullopt},
        {"0", "0.000", "", std::nullopt},
        {"0.000", "0.00", "", std::nullopt},
        {"3/4", "0.00", "0.75", 0.75},
        {"1 1/2", "0.000", "1.500", 1.5},
        {"-1 1/2", "0.000", "-1.500", -1.5},
        {"1234.5678", "0.000", "1234.568", 1234.568},
        {"12", "0.00", "12.00", 12.0},
        {"0.0004", "0.000", "0.000", 0.0},
        {"5-", "0.00", "-5.00", -5.0},
        {"-5-", "0.00", "-5-", std::nullopt},
        {"abc", "0.00", "abc", std::nullopt},
        {" a b ", "0.00", "ab", std::nullopt},
    };
    for (const Case &c : cases) {
        const CleanEntry e = FormatEntry(QString::fromUtf8(c.text), QString::fromUtf8(c.format));
        EXPECT_EQ(e.text, QString::fromUtf8(c.shown)) << c.text;
        // ASSERT rather than EXPECT, because the comparison below dereferences e.number, which
        // must hold a value whenever the case expects one.
        ASSERT_EQ(e.number.has_value(), c.number.has_value()) << c.text;
        if (c.number) {
            EXPECT_DOUBLE_EQ(*e.number, *c.number) << c.text;
        }
    }
}

// A box takes what it can show: nothing, or a number whose text in the
// box's format fits its length.
TEST(AnalysisDERules, CheckEntryRefusesWhatTheBoxCannotHold)
{
    // The length that counts is that of the formatted text, not of the typed one. "1e39" is four
    // characters, but in "0.00" it becomes 40 digits, a point and two decimals, 43 characters
    // against a limit of 20.
    struct Case
    {
        const char *text;
        const char *format;
        int maxLength;
        EntryCheck expected;
    } cases[] = {
        {"", "0.000", 15, EntryCheck::Fits},
        {" - ", "0.000", 15, EntryCheck::Fits},
        {"12 1/2", "0.000", 15, EntryCheck::Fits},
        {"12345678901", "0.000", 15, EntryCheck::Fits},    // "12345678901.000": 15 characters
        {"123456789012", "0.000", 15, EntryCheck::TooLong}, // 16
        {"10611612613714415817", "0.000", 20, EntryCheck::TooLong},
        {"1e39", "0.00", 20, EntryCheck::TooLong},
        {"abc", "0.00", 20, EntryCheck::NotANumber},
        {"1.2.3", "0.00", 20, EntryCheck::NotANumber},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CheckEntry(QString::fromUtf8(c.text), QString::fromUtf8(c.format), c.maxLength), c.expected) << c.text;
}

// The key is judged against the text that remains once the selection is gone. Point and slash
// exclude each other: "12.5" refuses a slash, but with ".5" selected only "12" remains and the
// slash passes. Plus and minus both count as signs and need a signed box. Backspace and blank
// pass.
TEST(AnalysisDERules, FilterKeyAllowsOneSeparatorAndOneSign)
{
    struct Case
    {
        char key;
        const char *text;
        const char *selected;
        bool signedBox;
        bool passes;
    } cases[] = {
        {'5', "", "", false, true},
        {'-', "12", "", false, false},     // unsigned box
        {'+', "12", "", false, false},
        {'-', "12", "", true, true},       // sign may follow the digits
        {'-', "-12", "", true, false},     // second sign
        {'+', "-12", "-", true, true},     // the selection covers the sign
        {'.', "12.5", "", false, false},
        {'/', "12.5", "", false, false},
        {'/', "12.5", ".5", false, true},  // replaces the selected point
        {'a', "", "", true, false},
        {',', "1", "", true, false},
        {'\b', "12.5", "", false, true},
        {' ', "12.5", "", false, true},
    };
    for (const Case &c : cases) {
        const int got = FilterKey(c.key, QString::fromUtf8(c.text), QString::fromUtf8(c.selected), c.signedBox);
        // A result of 0 means the key is swallowed; any other value lets a character through.
        EXPECT_EQ(got != 0, c.passes) << c.key << " in " << c.text;
    }
    bool next = false;
    // Enter types nothing, so the result is 0, but it reports through the last argument that the
    // focus should move on. That argument is optional, as the loop above shows.
    EXPECT_EQ(FilterKey(13, QStringLiteral("1"), QString(), true, &next), 0);
    EXPECT_TRUE(next);
}

TEST(AnalysisDERules, CheckYearAndUnitFactor)
{
    // Both limits, 1900 and 3000, are valid years themselves.
    EXPECT_TRUE(CheckYear(QStringLiteral("1900")));
    EXPECT_TRUE(CheckYear(QStringLiteral("3000")));
    for (const char *bad : {"1899", "3001", "abcd", ""})
        EXPECT_FALSE(CheckYear(QString::fromUtf8(bad))) << bad;
    // Units are powers of ten, and the factor is ten to the first minus the second: from 6 to 3 is
    // 10^3 = 1000, from 6 to 9 is 10^-3 = 0.001.
    EXPECT_DOUBLE_EQ(UnitFactor(6, 3), 1000.0);
    EXPECT_DOUBLE_EQ(UnitFactor(6, 9), 0.001);
    EXPECT_DOUBLE_EQ(UnitFactor(3, 6), 0.001);
}

// A source is recognised in loose spellings: in lower case, with blanks or an ampersand between
// the letters, or followed by more words. An empty name is not a known source.
TEST(AnalysisDERules, KnownSources)
{
    for (const char *known : {"Value Line", "S & P", "sp", "V L report"})
        EXPECT_TRUE(isKnownSource(QString::fromUtf8(known))) << known;
    for (const char *other : {"Annual report", ""})
        EXPECT_FALSE(isKnownSource(QString::fromUtf8(other))) << other;
}

// Loading brings a damaged company into a usable state: short yearly arrays are filled with zeros
// to ten rows, short strike lists with false, a blank currency symbol becomes "$", unit 12 becomes
// 6 and an impossible year becomes the year before the clock's.
TEST_F(ModelTest, LoadPadsShortArraysAndRepairs)
{
    auto c = company();
    c->vntYSales = {5, 4, 3};
    c->vntYHigh.clear();
    c->vntJAnalysis->vntStrikePTI = {true, false};
    c->vntJGraph->vntStrike = {true};
    c->vntOption->strCurSymbol = QStringLiteral("  ");
    c->vntOption->intUnit = 12;
    c->intLastFY = 1899;

    AnalysisDEModel m;
    m.load(c);
    EXPECT_EQ(m.vntYSales.size(), 10);
    EXPECT_EQ(m.vntYSales.mid(0, 4), (QVector<double>{5, 4, 3, 0}));
    EXPECT_EQ(m.vntYHigh, QVector<double>(10, 0.0));
    EXPECT_EQ(m.vntStrikePTI, (QVector<bool>{true, false, false, false, false}));
    EXPECT_EQ(m.vntGraphStrike.size(), 10);
    EXPECT_EQ(m.strCurSymbol, QStringLiteral("$"));
    EXPECT_EQ(m.lngUnit, 6);
    EXPECT_EQ(m.intLastFY, 2025);

    // A typed figure in a row the company's array did not hold is kept.
    m.enterYearly(Column::EOSSales, 8, QStringLiteral("7"));
    m.writeBack();
    // value(8) on the original three entries would give 0, so 7 shows that the write-back
    // lengthened the company's array.
    EXPECT_DOUBLE_EQ(c->vntYSales.value(8), 7.0);
    EXPECT_EQ(c->vntOption->intUnit, 6);
    EXPECT_EQ(c->vntOption->strCurSymbol, QStringLiteral("  ")); // never written back
}

TEST_F(ModelTest, LoadYearBounds)
{
    // Tests each limit and its neighbour outside. The first pair is spelled out so that the
    // compiler can deduce the type of the bare ones after it.
    for (const auto &[stored, held] : {std::pair{1900, 1900}, {3000, 3000}, {1899, 2025}, {3001, 2025}}) {
        auto c = company();
        c->intLastFY = stored;
        AnalysisDEModel m;
        m.load(c);
        EXPECT_EQ(m.intLastFY, held) << stored;
    }
}

// Loading fills whichever of equity and book value is missing, using the shares outstanding: 2 x 5
// = 10 gives the equity of row 0, 20 / 4 = 5 the book value of row 1. Without shares nothing can
// be derived.
TEST_F(ModelTest, LoadCompletesBookValueAndEquityAndDividend)
{
    auto c = company();
    c->sngCommDiv = 0;
    c->vntQDiv = QVector<double>(36, 0.0);
    // Only quarters 4 to 7 are filled. Their sum, 4 x 0.25 = 1.0, becomes the dividend because the
    // company has none stored.
    for (int q = 4; q < 8; ++q)
        c->vntQDiv[q] = 0.25;
    c->vntYShareOust[0] = 2;
    c->vntYBookVal[0] = 5; // equity from book value
    c->vntYShareOust[1] = 4;
    c->vntYComEquity[1] = 20; // book value from equity
    c->vntYBookVal[2] = 3; // no shares: equity stays 0 x 3 = 0

    AnalysisDEModel m;
    m.load(c);
    EXPECT_DOUBLE_EQ(m.vntYComEquity[0], 10.0);
    EXPECT_DOUBLE_EQ(m.vntYBookVal[1], 5.0);
    EXPECT_DOUBLE_EQ(m.vntYComEquity[2], 0.0);
    EXPECT_DOUBLE_EQ(m.curCommDiv, 1.0);
    m.writeBack();
    EXPECT_FLOAT_EQ(c->sngCommDiv, 1.0f);
    EXPECT_FLOAT_EQ(c->sngCurDiv, 1.0f);
}

// The order of preference is the common dividend, then the current dividend, then the sum of four
// quarters. A zero counts as not stored and passes the choice on to the next source.
TEST_F(ModelTest, CurrentDividendComesFromEitherDividendFieldOrTheQuarters)
{
    struct Case
    {
        float commDiv, curDiv, quarter; // quarter: each of the latest four quarters' dividends
        double shown;
    };
    const Case cases[] = {
        {0.5f, 1.2f, 0.25f, 0.5}, // the common dividend as stored comes first
        {0, 1.2f, 0.25f, 1.2},    // a company whose data file filled the current dividend only
        {0, 0, 0.25f, 1.0},
        {0, 0, 0, 0},
    };
    for (const Case &t : cases) {
        auto c = company();
        c->sngCommDiv = t.commDiv;
        c->sngCurDiv = t.curDiv;
        c->vntQDiv = QVector<double>(36, 0.0);
        for (int q = 4; q < 8; ++q)
            c->vntQDiv[q] = t.quarter;
        AnalysisDEModel m;
        m.load(c);
        // The stored 1.2f is not exactly 1.2 once widened to double, hence a tolerance instead of
        // an exact comparison.
        EXPECT_NEAR(m.curCommDiv, t.shown, 1e-6) << t.commDiv << " " << t.curDiv << " " << t.quarter;
        EXPECT_EQ(m.commDivText().isEmpty(), t.shown == 0) << m.commDivText().toStdString();
        m.writeBack();
        // Whichever source supplied the figure, the write-back puts it into both dividend fields,
        // so they agree afterwards.
        EXPECT_FLOAT_EQ(c->sngCommDiv, float(t.shown));
        EXPECT_FLOAT_EQ(c->sngCurDiv, float(t.shown));
    }
}

// One model serves several companies in turn, so a load must clear even those fields whose record
// the new company lacks. Otherwise the 0.2 average and the strikes of the first company would be
// written into the second.
TEST_F(ModelTest, LoadResetsWhatThePreviousCompanyLeft)
{
    AnalysisDEModel m;
    auto first = company();
    first->vntJAnalysis->sngIndusAvgPTI = 0.2f;
    first->vntJAssessment->vntStrikePEHigh[0] = true;
    m.load(first);
    auto second = company();
    second->vntJAnalysis.reset();
    second->vntJAssessment.reset();
    m.load(second);
    EXPECT_EQ(m.sngIndusAvgPTI, 0.0f);
    EXPECT_TRUE(m.vntAsmtStrikePEHigh.isEmpty());

    // Loading null leaves an empty model with ten zero rows, and writing it back returns null.
    m.load(nullptr);
    EXPECT_EQ(m.writeBack(), nullptr);
    EXPECT_EQ(m.vntYSales, QVector<double>(10, 0.0));
}

// The unit changes only how money is shown and read: 12 million appears as 12000.000 in thousands
// and 0.012 in billions, while earnings per share stay 1.25. The model holds millions throughout.
TEST_F(ModelTest, UnitsScaleMoneyOnly)
{
    struct Case
    {
        int unit;
        const char *sales;
        const char *eps;
    } cases[] = {{3, "12000.000", "1.25"}, {6, "12.000", "1.25"}, {9, "0.012", "1.25"}};
    for (const Case &c : cases) {
        auto co = company();
        co->vntYSales[0] = 12;
        co->vntOption->intUnit = c.unit;
        AnalysisDEModel m;
        m.load(co);
        EXPECT_EQ(m.fieldText(Column::EOSSales, 0), QString::fromUtf8(c.sales)) << c.unit;
        EXPECT_EQ(m.fieldText(Column::PriceEPS, 0), QString::fromUtf8(c.eps)) << c.unit;
    }

    // Thousands: typed 500 holds 0.5 million; back in millions it shows 0.500.
    AnalysisDEModel m;
    m.load(company());
    ASSERT_TRUE(m.setUnit(3));
    EXPECT_EQ(m.enterYearly(Column::EOSSales, 0, QStringLiteral("500")), QStringLiteral("500.000"));
    EXPECT_DOUBLE_EQ(m.vntYSales[0], 0.5);
    m.setUnit(6);
    EXPECT_EQ(m.fieldText(Column::EOSSales, 0), QStringLiteral("0.500"));
    // An unknown unit is refused and reported by the return value.
    EXPECT_FALSE(m.setUnit(12));

    // Edition 1 shows amounts with one decimal and prices with two.
    m.setEdition(1);
    m.vntYHigh[0] = 12.5;
    EXPECT_EQ(m.fieldText(Column::PriceHigh, 0), QStringLiteral("12.50"));
    EXPECT_EQ(m.fieldText(Column::EOSSales, 0), QStringLiteral("0.5"));
}

// Net income, pre-tax income and tax rate with what each derives. Rows
// are in millions unless unit says otherwise.
TEST_F(ModelTest, IncomeAndTaxRateDerivations)
{
    // The mode says which of pre-tax income and tax rate the user supplies; the other one follows
    // from net income. With a rate of 35, net income 10 gives 10 / 0.65, about 15.38 before tax.
    // The other way, 13 out of 20 gives 100 x (1 - 13 / 20) = 35. Zero or negative net income
    // derives no rate, and a rate of 100 gives 0 because the division would have a zero divisor.
    struct Case
    {
        const char *what;
        int mode;
        int unit;
        double ni, pti, rate; // held before
        Column column;
        const char *typed;
        double wantNi, wantPti, wantRate;
    } cases[] = {
        {"NI derives PTI from rate", TaxRate, 6, 0, 0, 35, Column::EOSNetIncome, "10", 10, 10 / 0.65, 35},
        {"NI on the ROE page derives the same", TaxRate, 6, 0, 0, 35, Column::ROENetIncome, "10", 10, 10 / 0.65, 35},
        {"NI derives rate from PTI", PreTaxIncome, 6, 0, 20, 0, Column::EOSNetIncome, "13", 13, 20, 35},
        {"loss NI stored, derives nothing", TaxRate, 6, 5, 7, 35, Column::EOSNetIncome, "-2", -2, 7, 35},
        {"PTI with NI derives rate", PreTaxIncome, 6, 13, 0, 0, Column::EOSPreTaxIncome, "20", 13, 20, 35},
        {"PTI with zero NI keeps rate", PreTaxIncome, 6, 0, 0, 30, Column::EOSPreTaxIncome, "20", 0, 20, 30},
        {"PTI with loss keeps rate", PreTaxIncome, 6, -2, 0, 30, Column::EOSPreTaxIncome, "20", -2, 20, 30},
        {"rate 100 gives PTI 0", TaxRate, 6, 10, 5, 0, Column::EOSTaxRate, "100", 10, 0, 100},
        {"rate 0 keeps PTI", TaxRate, 6, 10, 5, 35, Column::EOSTaxRate, "0", 10, 5, 0},
        {"negative rate keeps PTI", TaxRate, 6, 10, 5, 35, Column::EOSTaxRate, "-5", 10, 5, -5},
        // In thousands 1234.4 differs from a held 1.234 million shown as
        // 1234.000, so it is stored.
        {"NI compared in the unit shown", TaxRate, 3, 1.234, 0, 0, Column::EOSNetIncome, "1234.4", 1.2344, 0, 0},
        // What reaches the model was edited: it is taken as typed, also
        // where the box showed the held figure the same way.
        {"NI typed as shown is taken as typed", TaxRate, 6, 1.2344, 99, 35, Column::EOSNetIncome, "1.2340", 1.234,
         1.234 / 0.65, 35},
    };
    for (const Case &c : cases) {
        AnalysisDEModel m;
        m.load(company());
        // Setting the fields directly derives nothing, so the single entry below meets exactly the
        // figures listed in the case.
        m.lngTaxRatePTI = c.mode;
        m.lngUnit = c.unit;
        m.vntYNetInc[3] = c.ni;
        m.vntYPTI[3] = c.pti;
        m.vntYTaxRate[3] = c.rate;
        m.enterYearly(c.column, 3, QString::fromUtf8(c.typed));
        EXPECT_NEAR(m.vntYNetInc[3], c.wantNi, 1e-5) << c.what;
        EXPECT_NEAR(m.vntYPTI[3], c.wantPti, 1e-4) << c.what;
        EXPECT_NEAR(m.vntYTaxRate[3], c.wantRate, 1e-4) << c.what;
    }
}

// With 4 shares, equity of 20 fills the empty book value with 5. The later 40 would give 10, but a
// figure already present is not overwritten. Row 1 goes the other way: 2 x 3 = 6.
TEST_F(ModelTest, EquityAndBookValueFillEachOtherOnlyWhenEmpty)
{
    AnalysisDEModel m;
    m.load(company());
    m.vntYShareOust[0] = 4;
    m.enterYearly(Column::ROEComEquity, 0, QStringLiteral("20"));
    EXPECT_DOUBLE_EQ(m.vntYBookVal[0], 5.0);
    m.enterYearly(Column::ROEComEquity, 0, QStringLiteral("40"));
    EXPECT_DOUBLE_EQ(m.vntYBookVal[0], 5.0); // an existing book value stays

    m.vntYShareOust[1] = 2;
    m.enterYearly(Column::ROEBookValue, 1, QStringLiteral("3"));
    EXPECT_DOUBLE_EQ(m.vntYComEquity[1], 6.0);
}

// A new price stretches the 52-week range only if a price was held before: 15 lifts the high from
// 12, 5 lowers the low from 8, and 11 lies inside. A bound of 0 counts as unset, so after a price
// of 20 the entry 21 sets both. Clearing the price leaves the range alone, although an empty price
// is lower than any low.
TEST_F(ModelTest, CurrentPriceMovesBoundsOnlyAfterAPrice)
{
    struct Case
    {
        double price, high, low;
        const char *typed;
        double wantHigh, wantLow;
        bool moved;
    } cases[] = {
        {10, 12, 8, "15", 15, 8, true},
        {10, 12, 8, "5", 12, 5, true},
        {10, 12, 8, "11", 12, 8, false},
        {0, 0, 0, "20", 0, 0, false},
        {20, 0, 0, "21", 21, 21, true},
        {10, 12, 8, "", 12, 8, false},
    };
    for (const Case &c : cases) {
        AnalysisDEModel m;
        m.curCurPrice = c.price;
        m.curHighPrice52W = c.high;
        m.curLowPrice52W = c.low;
        bool moved = false;
        m.enterCurrentPrice(QString::fromUtf8(c.typed), &moved);
        EXPECT_EQ(m.curHighPrice52W, c.wantHigh) << c.typed;
        EXPECT_EQ(m.curLowPrice52W, c.wantLow) << c.typed;
        EXPECT_EQ(moved, c.moved) << c.typed;
    }
}

// A refused year leaves the held one in place. A blank entry is accepted and means the year before
// the clock's, here 2025.
TEST_F(ModelTest, LastFiscalYearEntryAndSpinner)
{
    AnalysisDEModel m;
    m.intLastFY = 2004;
    EXPECT_EQ(m.enterLastFY(QStringLiteral("2004")), YearEntry::Unchanged);
    EXPECT_EQ(m.enterLastFY(QStringLiteral("1899")), YearEntry::Refused);
    EXPECT_EQ(m.intLastFY, 2004);
    EXPECT_EQ(m.enterLastFY(QStringLiteral(" ")), YearEntry::Accepted);
    EXPECT_EQ(m.intLastFY, 2025);
    m.intLastFY = 1900;
    // The spinner stops at the limits and reports false instead of wrapping round or leaving the
    // range.
    EXPECT_FALSE(m.stepLastFY(-1));
    m.intLastFY = 3000;
    EXPECT_FALSE(m.stepLastFY(+1));
    EXPECT_TRUE(m.stepLastFY(-1));
    EXPECT_EQ(m.intLastFY, 2999);
}

// Adding a year moves each entry one place back within its own array. Index 0 becomes zero or
// false, the oldest entry drops out, and the length stays as it was.
TEST_F(ModelTest, AddNewYearShiftsEveryArrayOverItsOwnBounds)
{
    auto c = company();
    // Twelve entries show that the shift follows the array's real length: the last place must
    // receive the 10 from index 10, which a shift fixed at ten rows would miss.
    c->vntYCashFlow = QVector<double>(12, 0.0); // longer than ten
    c->vntYCashFlow[11] = 11;
    c->vntYCashFlow[10] = 10;
    for (int i = 0; i < 5; ++i)
        c->vntJAnalysis->vntStrikeROE[i] = i % 2 == 0;
    // The strike at index 9 falls off the end, while the one at index 3 must turn up at index 4
    // and nowhere else.
    c->vntJGraph->vntStrike[9] = true;
    c->vntJGraph->vntStrike[3] = true;

    AnalysisDEModel m;
    m.load(c);
    m.addNewYear();
    EXPECT_EQ(m.intLastFY, 2025);
    EXPECT_EQ(m.vntYSales.size(), 10);
    EXPECT_DOUBLE_EQ(m.vntYSales[0], 0.0);
    EXPECT_DOUBLE_EQ(m.vntYSales[9], 92.0); // 100 - 8
    EXPECT_EQ(m.vntYCashFlow.size(), 12);
    EXPECT_DOUBLE_EQ(m.vntYCashFlow[11], 10.0);
    EXPECT_EQ(m.vntStrikeROE, (QVector<bool>{false, true, false, true, false}));
    EXPECT_TRUE(m.vntGraphStrike[4]);
    EXPECT_FALSE(m.vntGraphStrike[3]);
    EXPECT_EQ(m.vntGraphStrike.size(), 10);
}

// A missing record does not stop the write-back. It is named in skippedRecords and not created,
// and the other records are still written.
TEST_F(ModelTest, WriteBackSkipsAnAbsentRecordAndWritesTheRest)
{
    auto c = company();
    c->vntJAssessment.reset(); // a new company has none
    c->vntJGraph->vntStrike[0] = true;
    c->datLastFY = QDateTime(QDate(2024, 12, 31), QTime(0, 0));
    c->intLatestFYNFY = 2025;
    c->vntJFYN->vntHiPE = {20.5, 20.2, 19.9, 19.6, 19.3};
    AnalysisDEModel m;
    m.load(c);
    m.addNewYear();
    m.sngIndusAvgROE = 12.5f;
    EXPECT_EQ(m.writeBack(), c);
    // What the window does not hold goes with the year, once however often
    // the company is written back.
    m.writeBack();
    EXPECT_EQ(c->intLatestFYNFY, 2026);
    // The five ratios move one place back like the yearly rows: 0 enters at the front and 19.3 is
    // lost. A second shift would have put another 0 in front.
    EXPECT_EQ(c->vntJFYN->vntHiPE, (QVector<double>{0, 20.5, 20.2, 19.9, 19.6}));
    EXPECT_EQ(m.skippedRecords(), QStringList{QStringLiteral("vntJAssessment")});
    EXPECT_FALSE(c->vntJGraph->vntStrike[0]);
    EXPECT_TRUE(c->vntJGraph->vntStrike[1]);
    // The model holds the industry average as a percentage and the company as a fraction, so 12.5
    // is stored as 0.125.
    EXPECT_FLOAT_EQ(c->vntJAnalysis->sngIndusAvgROE, 0.125f);
    EXPECT_EQ(c->intLastFY, 2025);
    // The year's end goes with the year, so the quarters keep their years.
    EXPECT_EQ(c->datLastFY, QDateTime(QDate(2025, 12, 31), QTime(0, 0)));
    EXPECT_EQ(c->vntJAssessment, nullptr);
}

// wouldChange must answer as the write-back would act: false right after a save and reload, true
// after a real edit. If the two drifted apart, an untouched company would look changed or an edit
// would go unnoticed.
TEST_F(ModelTest, ChangeTestMirrorsTheWriteBack)
{
    // A short stored array and a completed equity: the first write-back
    // pads and completes, after which a reload is clean.
    auto c = company();
    c->vntYSales = {1, 2};
    c->vntYShareOust[0] = 2;
    c->vntYBookVal[0] = 5;
    // A price with many decimals shows that passing from float to the model and back does not by
    // itself count as a change.
    c->sngCurPrice = 10.123456f;
    AnalysisDEModel m;
    m.load(c);
    m.writeBack();
    m.load(c);
    EXPECT_FALSE(m.wouldChange());

    // Short strike arrays count their missing entries as False.
    c->vntJAnalysis->vntStrikePTI = {false};
    m.load(c);
    EXPECT_FALSE(m.wouldChange());

    // The edits share one company and each is saved before the next, so every edit has to differ
    // from what the earlier ones left behind. A new entry that repeats a stored value would fail
    // the first check.
    struct Edit
    {
        const char *what;
        std::function<void(AnalysisDEModel &)> apply;
    } edits[] = {
        {"sales", [](AnalysisDEModel &x) { x.enterYearly(Column::EOSSales, 2, QStringLiteral("9")); }},
        {"year", [](AnalysisDEModel &x) { x.addNewYear(); }},
        {"unit", [](AnalysisDEModel &x) { x.setUnit(9); }},
        {"choice", [](AnalysisDEModel &x) { x.setComEqBkVal(BookValue); }},
        {"dividend", [](AnalysisDEModel &x) { x.enterCommDiv(QStringLiteral("0.7")); }},
        {"industry", [](AnalysisDEModel &x) { x.enterIndusAvgPTI(QStringLiteral("4")); }},
    };
    for (const Edit &e : edits) {
        m.load(c);
        e.apply(m);
        EXPECT_TRUE(m.wouldChange()) << e.what;
        m.writeBack();
        // Reloading the saved company and finding nothing to change proves that the edit was
        // written in full.
        m.load(c);
        EXPECT_FALSE(m.wouldChange()) << e.what;
    }
}

} // namespace
