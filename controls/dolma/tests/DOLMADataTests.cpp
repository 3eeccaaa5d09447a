// Worksheet A's values: quarter alignment, the derived columns, the value
// routines and the alert rules with their messages.

#include "DOLMAAlerts.h"
#include "DOLMAData.h"
#include "DOLMATestSupport.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace dolma;

namespace {

// The preparer is fixed and the projections and strings are left empty, so differences between two
// builds come from the company alone.
QVector<ReportValue> build(const ZRDCompany &c)
{
    return BuildValues(c, QStringLiteral("JS"), Projections{}, {});
}

double num(const QVector<ReportValue> &v, int id)
{
    return v[id].numberOrZero();
}

// An empty value array with the given cells of one column (row, figure).
QVector<ReportValue> column(int first, std::initializer_list<std::pair<int, double>> cells)
{
    // Cells that are not named hold the number 0, which the alert rules treat as a missing
    // quarter. A list without row 33 therefore puts a gap at first + 33.
    QVector<ReportValue> v(ValueCount, ReportValue::fromNumber(0));
    for (const auto &[row, value] : cells)
        v[first + row] = ReportValue::fromNumber(value);
    return v;
}

} // namespace

TEST(DOLMAData, QuarterAlignment)
{
    struct Case
    {
        QDateTime data, fiscalEnd;
        // The aligned start is the first fiscal year end on or after the data. Data of 31 Mar 2008
        // with fiscal years ending in June gives 30 Jun 2008.
        QDate start;
        // Counted in quarters from the start back to the data: 30 Sep 2007 is one quarter before
        // 31 Dec 2007, so -1. 31 May 2008 lies inside the quarter that ends on 30 June, so it
        // gives 0.
        int offset;
    } cases[] = {
        {day(2007, 12, 31), day(2006, 12, 31), QDate(2007, 12, 31), 0},
        {day(2007, 9, 30), day(2006, 12, 31), QDate(2007, 12, 31), -1},
        {day(2008, 3, 31), day(2007, 6, 30), QDate(2008, 6, 30), -1},
        {day(2008, 5, 31), day(2007, 6, 30), QDate(2008, 6, 30), 0},
    };
    for (const Case &c : cases) {
        const QuarterAlignment a = AlignQuarters(c.data, c.fiscalEnd);
        EXPECT_EQ(a.start, c.start) << c.data.toString().toStdString();
        EXPECT_EQ(a.offset, c.offset) << c.data.toString().toStdString();
    }
    // Without a data date there is nothing to align to, and the invalid start is how a caller can
    // tell.
    EXPECT_FALSE(AlignQuarters(QDateTime(), day(2007, 12, 31)).start.isValid());
}

TEST(DOLMAData, ColumnsOfAnAlignedCompany)
{
    const ZRDCompanyPtr c = reviewCompany();
    const QVector<ReportValue> v = build(*c);
    EXPECT_EQ(v[cloPart0a].text, QStringLiteral("Tessel Tools Inc. (TTI)"));
    EXPECT_EQ(v[cloPart0e].text, QStringLiteral("MIL"));
    EXPECT_EQ(v[cloPart1a0 + 35].date, QDate(2007, 12, 31));
    // Row 0 lies 35 quarters, or 8 years and 9 months, before December 2007.
    EXPECT_EQ(v[cloPart1a0 + 0].date, QDate(1999, 3, 31));
    // Row 35 is company index 0, row 0 index 35.
    EXPECT_DOUBLE_EQ(num(v, cloPart1bc0 + 35), c->vntQEPS[0]);
    EXPECT_DOUBLE_EQ(num(v, cloPart1bc0 + 0), c->vntQEPS[35]);
    // 150 / 1000: the growth factor is the same in both series and cancels out. The tax rate below
    // is stored as 33.3 percent and shown as the fraction 0.333.
    EXPECT_NEAR(num(v, cloPart1f0 + 35), 0.15, 1e-9);
    EXPECT_NEAR(num(v, cloPart1j0 + 35), 0.333, 1e-9);
    // Four-quarter sums from row 3, a margin and a tax rate of them.
    EXPECT_EQ(num(v, cloPart1kl0 + 2), 0);
    const double kl = c->vntQEPS[0] + c->vntQEPS[1] + c->vntQEPS[2] + c->vntQEPS[3];
    // 0.85 + 0.84 + 0.83 + 0.82 = 3.34. The tolerance leaves room for single precision.
    EXPECT_NEAR(num(v, cloPart1kl0 + 35), kl, 1e-5);
    EXPECT_NEAR(num(v, cloPart1n0 + 35), 0.15, 1e-6);
    // Tax is pre-tax income less net income, so 150 - 100 = 50 out of 150, again free of the
    // growth factor.
    EXPECT_NEAR(num(v, cloPart1q0 + 35), 50.0 / 150.0, 1e-6);
    // A year-on-year change: rows 0 to 3 hold 0.
    EXPECT_NEAR(num(v, cloPart1d0 + 35), float(c->vntQEPS[0] / c->vntQEPS[4]) - 1.0f, 1e-6);
    EXPECT_EQ(num(v, cloPart1d0 + 3), 0);

    // Data one quarter short of the fiscal year end: row 35 holds only its
    // date, and its sums and changes are 0.
    c->datLatestQData = day(2007, 9, 30);
    const QVector<ReportValue> shifted = build(*c);
    EXPECT_EQ(shifted[cloPart1a0 + 35].date, QDate(2007, 12, 31));
    EXPECT_EQ(num(shifted, cloPart1bc0 + 35), 0);
    EXPECT_DOUBLE_EQ(num(shifted, cloPart1bc0 + 34), c->vntQEPS[0]);
    // The four-quarter window of row 35 includes the quarter that has no data yet, so the sum is 0
    // and not the total of the other three.
    EXPECT_EQ(num(shifted, cloPart1kl0 + 35), 0);
    EXPECT_EQ(num(shifted, cloPart1d0 + 35), 0);
}

TEST(DOLMAData, ChangesUnitsAndTaxes)
{
    auto c = std::make_shared<ZRDCompany>();
    c->datLastFY = day(2006, 12, 31);
    c->datLatestQData = day(2007, 12, 31);
    c->strName = QStringLiteral("Alone");
    // EPS now (index 0) against four quarters earlier (index 4).
    struct Case
    {
        // From a loss to a profit a percentage says nothing, so the cell gets the text NMF. A
        // current figure of zero or below gives 0 in these cases, and 0.60 against 0.50 gives 0.2.
        double now, before;
        ReportValue expected;
    } cases[] = {
        {0.50, -0.20, ReportValue::fromText(QStringLiteral("NMF"))},
        {0.00, -0.20, ReportValue::fromNumber(0)},
        {-0.20, 0.50, ReportValue::fromNumber(0)},
        {0.60, 0.50, ReportValue::fromNumber(double(0.6f / 0.5f - 1.0f))},
    };
    for (const Case &k : cases) {
        c->vntQEPS[0] = k.now;
        c->vntQEPS[4] = k.before;
        EXPECT_EQ(build(*c)[cloPart1d0 + 35], k.expected) << k.now << " " << k.before;
    }
    // Without a symbol the name stands alone, with no empty brackets after it.
    EXPECT_EQ(build(*c)[cloPart0a].text, QStringLiteral("Alone"));

    // Figures come in as millions, so unit 3 multiplies amounts by 1000: 2 becomes 2000 and 10
    // becomes 10000. The margin of 2 / 10 stays 0.2, because both sides scale alike.
    c->vntOption->intUnit = 3;
    c->vntQPTI[0] = 2;
    c->vntQSales[0] = 10;
    c->vntQNetInc[0] = 1.5;
    QVector<ReportValue> v = build(*c);
    EXPECT_EQ(v[cloPart0e].text, QStringLiteral("THOU"));
    EXPECT_DOUBLE_EQ(num(v, cloPart1e0 + 35), 2000);
    EXPECT_DOUBLE_EQ(num(v, cloPart1h0 + 35), 10000);
    EXPECT_DOUBLE_EQ(num(v, cloPart1f0 + 35), 0.2);
    // Unit 7 has no caption, so the header text is empty, yet amounts still scale by a tenth: 2
    // becomes 0.2.
    c->vntOption->intUnit = 7;
    v = build(*c);
    EXPECT_EQ(v[cloPart0e].text, QString());
    EXPECT_NEAR(num(v, cloPart1e0 + 35), 0.2, 1e-12);

    // Four quarters of taxes, one of them without net income: no P, no Q.
    for (int k = 0; k < 4; ++k) {
        c->vntQPTI[k] = 2;
        c->vntQNetInc[k] = 1.5;
        c->vntQSales[k] = 10;
    }
    // Unit 6 has a factor of 1, so the tax sum can be read directly: four quarters of 2 - 1.5 =
    // 0.5 make 2.0.
    c->vntOption->intUnit = 6;
    EXPECT_NEAR(num(build(*c), cloPart1p0 + 35), 2.0, 1e-6);
    // A net income of 0 counts as missing. Taken as a figure, it would turn that quarter's whole
    // pre-tax 2 into tax and make the sum 3.5.
    c->vntQNetInc[2] = 0;
    EXPECT_EQ(num(build(*c), cloPart1p0 + 35), 0);
    EXPECT_EQ(num(build(*c), cloPart1q0 + 35), 0);
}

TEST(DOLMAData, ValueRoutines)
{
    // The expected value is worked out in float as well, since the comparison is exact and a
    // double 0.2 would differ. The newer figure is the first argument.
    EXPECT_EQ(GetPercentChange(0.6f, 0.5f), 0.6f / 0.5f - 1.0f);
    EXPECT_EQ(GetPercentChange(0, 0.5f), 0);
    EXPECT_EQ(GetPercentChange(-0.2f, 0.5f), 0);
    EXPECT_EQ(GetPercentChange(0.5f, 0), 0);
    // The factor is ten to the power of the first unit less the second: 6 - 3 gives 1000 and 6 - 9
    // gives 0.001.
    EXPECT_DOUBLE_EQ(GetUnitFactor(6, 3), 1000);
    EXPECT_DOUBLE_EQ(GetUnitFactor(6, 9), 0.001);

    QVector<ReportValue> v = column(cloPart1d0, {{30, 0.2}, {33, 0.1}});
    // The search runs backwards from item 235 to 200. It passes the zeros at 235 and 234 and stops
    // at 233, which is row 33.
    auto latest = GetLatestValue(v, 235, 200);
    ASSERT_TRUE(latest);
    EXPECT_EQ(latest->second, 233);
    // Text met before a figure ends the search with no result. It is not skipped as a zero is, so
    // the 0.1 at 233 is no longer reached.
    v[234] = ReportValue::fromText(QStringLiteral("NMF"));
    EXPECT_FALSE(GetLatestValue(v, 235, 200));
    latest = GetLatestValue(column(cloPart1d0, {}), 235, 200);
    ASSERT_TRUE(latest);
    // A column of zeros still gives a result, but its item 998 lies outside the column, so the
    // item must be checked before it is used as a cell.
    EXPECT_EQ(*latest, std::make_pair(0.0f, 998));

    ZRDCompany c;
    // True strikes a year out of the average. With all five struck the margin is 0, not empty.
    c.vntJAnalysis->vntStrikePTI = {true, true, true, true, true};
    EXPECT_EQ(GetAvgPreTaxMargin(c), 0.0f);
    // Two years are counted, with margins of 10 / 100 and 20 / 100, which average 0.15.
    c.vntJAnalysis->vntStrikePTI = {false, false, true, true, true};
    c.vntYSales[0] = 100;
    c.vntYPTI[0] = 10;
    c.vntYSales[1] = 100;
    c.vntYPTI[1] = 20;
    EXPECT_FLOAT_EQ(*GetAvgPreTaxMargin(c), 0.15f);
    // One counted year that cannot be divided makes the whole average empty. It is not left out,
    // as a struck year is.
    c.vntJAnalysis->vntStrikePTI[3] = false; // a counted year without sales
    EXPECT_FALSE(GetAvgPreTaxMargin(c));
}

TEST(DOLMAAlerts, RulesByColumn)
{
    struct Case
    {
        const char *what;
        QVector<ReportValue> values;
        std::optional<float> margin;
        // An item is its column's first item plus the row: EPS starts at 150, so 184 is row 34,
        // and D starts at 200, so 235 is row 35.
        int id;
        // Codes 1 and 2 add up. With item 9 at 0.20, a latest D of 0.15 is below 0.9 x 0.20 = 0.18
        // and also ends three declines, which gives 3.
        qint16 code;
    };
    // Takes the array by value, so dFalling stays unchanged for the other cases that use it.
    auto with = [](QVector<ReportValue> v, int id, double value) {
        v[id] = ReportValue::fromNumber(value);
        return v;
    };
    const QVector<ReportValue> dFalling = column(cloPart1d0, {{32, 0.30}, {33, 0.25}, {34, 0.20}, {35, 0.15}});
    // Row 33 is left out because it gets a text next, which breaks the run of declines just as a
    // zero or a tie does.
    QVector<ReportValue> nmfInD = column(cloPart1d0, {{32, 0.30}, {34, 0.20}, {35, 0.15}});
    nmfInD[233] = ReportValue::fromText(QStringLiteral("NMF"));
    const Case cases[] = {
        {"EPS fell 20% against three rows earlier", column(cloPart1bc0, {{31, 0.50}, {34, 0.40}}), 0, 184, 100},
        {"EPS 4% lower", column(cloPart1bc0, {{31, 0.50}, {34, 0.48}}), 0, 184, 0},
        {"latest EPS in row 3", column(cloPart1bc0, {{0, 0.50}, {3, 0.10}}), 0, 153, 0},
        {"an improvement from a loss", column(cloPart1bc0, {{31, -0.20}, {34, 0.10}}), 0, 184, 0},
        {"a negative EPS", column(cloPart1bc0, {{20, -0.10}, {34, 0.40}}), 0, 170, 101},
        {"D below 0.9 x item 9", with(column(cloPart1d0, {{35, 0.08}}), cloPart0i, 0.10), 0, 235, 1},
        {"D equal is not below", with(column(cloPart1d0, {{35, 0.09}}), cloPart0i, 0.10), 0, 235, 0},
        {"D three declines", dFalling, 0, 235, 2},
        {"D both", with(dFalling, cloPart0i, 0.20), 0, 235, 3},
        {"D a tie", column(cloPart1d0, {{32, 0.30}, {33, 0.25}, {34, 0.25}, {35, 0.15}}), 0, 235, 0},
        {"D a zero among the three", column(cloPart1d0, {{32, 0.30}, {34, 0.20}, {35, 0.15}}), 0, 235, 0},
        {"D an NMF among the three", nmfInD, 0, 235, 0},
        {"J 12.5% lower", column(cloPart1j0, {{34, 0.40}, {35, 0.35}}), 0, 535, 110},
        {"Q a fall never fires", column(cloPart1q0, {{34, 0.40}, {35, 0.35}}), 0, 835, 0},
        {"Q a rise", column(cloPart1q0, {{34, 0.40}, {35, 0.45}}), 0, 835, 115},
        {"G against item 8", with(with(column(cloPart1g0, {{35, 0.05}}), cloPart0h, 0.10), cloPart0i, 0.02), 0,
         385, 1},
        {"F below 0.8 of the margin", column(cloPart1f0, {{35, 0.079}}), 0.10f, 335, 1},
        {"N below 0.9 of the margin", column(cloPart1n0, {{35, 0.089}}), 0.10f, 685, 1},
        {"F without a margin", column(cloPart1f0, {{35, 0.01}}), std::nullopt, 335, 0},
        {"K L negative", column(cloPart1kl0, {{30, -0.10}, {31, 0.20}, {32, 0.30}, {33, 0.40}, {34, 0.50}}), 0,
         580, 2},
        {"K L rising: no code on the latest", column(cloPart1kl0, {{30, -0.10}, {31, 0.20}, {32, 0.30}, {33, 0.40},
                                                                  {34, 0.50}}),
         0, 584, 0},
    };
    for (const Case &c : cases) {
        const AlertResult r = CheckAlerts(c.values, c.margin);
        EXPECT_EQ(r.codes[c.id], c.code) << c.what;
        // Circles and codes must agree both ways: a coded item is circled, and an item with code 0
        // is not.
        EXPECT_EQ(r.circled.contains(c.id), c.code != 0) << c.what;
    }
    // Nothing to check: no circles, every code 0.
    const AlertResult none = CheckAlerts(QVector<ReportValue>(ValueCount, ReportValue::fromNumber(0)), 0.1f);
    // A zero is a missing quarter and not a figure below the limit. Otherwise the margin of 0.1
    // would circle the zeros in F and N.
    EXPECT_TRUE(none.circled.isEmpty());
}

TEST(DOLMAAlerts, Messages)
{
    // The angle brackets belong to the placeholder and vanish with it when a figure is put in. Ids
    // without a text here return the fallback, so code 101 shows the message code's own wording.
    const ReportStrings strings = [](int id, const QString &fallback) {
        switch (id) {
        case 102: return QStringLiteral("D <%1> vs <%2>");
        case 103: return QStringLiteral("D falls <%1>");
        case 111: return QStringLiteral("KL fell");
        default: return fallback;
        }
    };
    QVector<ReportValue> v = column(cloPart1d0, {{35, 0.153}});
    v[cloPart0i] = ReportValue::fromNumber(-0.042);
    struct Case
    {
        int item;
        qint16 code;
        // The line break belongs to the text of code 1, so it also ends that message when it
        // stands alone, while code 2 has none. Code 3 is the two texts joined.
        const char *expected;
    } cases[] = {
        {235, 3, "D 15.3% vs -4.2% \r\nD falls <%1>"},
        {235, 2, "D falls <%1>"},
        {235, 0, ""},
        {584, 1, "KL fell\r\n"},
        {170, 101, "Pelbo ID: 101"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AlertMessage(c.item, c.code, v, 0.1f, strings), QString::fromLatin1(c.expected)) << c.item;
    // A reference that cannot be read, and a column of zeros, show blanks.
    v[cloPart0i] = ReportValue::fromText(QStringLiteral("n/a"));
    // Three blanks take the place of a figure that cannot be shown, so the sentence stays whole
    // and no 0.0% is claimed.
    EXPECT_EQ(AlertMessage(235, 1, v, 0.1f, strings), QStringLiteral("D 15.3% vs    \r\n"));
    EXPECT_EQ(AlertMessage(235, 1, column(cloPart1d0, {}), 0.1f, strings), QStringLiteral("D     vs    \r\n"));
}
