// The report's items: one company turned into texts, by unit, edition,
// currency and fraction setting, with the yearly columns oldest first and
// the quarterly columns newest first.

#include "DataReportEnums.h"
#include "DataReportItems.h"
#include "DataReportTestSupport.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

DataReportValues build(const ZRDCompany &company, qint32 platform = 0, bool fractions = false)
{
    DataReportItems::BuildOptions options;
    options.strings = &reportStrings();
    options.platform = platform;
    options.numberFormat = DataReportItems::NumberFormatFor(platform);
    options.fractionPrice = fractions;
    DataReportValues values;
    QString symbol;
    DataReportItems::Build(company, options, values, symbol);
    return values;
}

} // namespace

TEST(DataReportItems, DefaultCompanyGivesEmptyTextsAndBlankZeros)
{
    ZRDCompany company;
    company.intLastFY = 2020;
    const DataReportValues v = build(company);
    ASSERT_EQ(v.size(), DataReportItems::ItemCount);
    EXPECT_EQ(v[cloPart0a].text, "");
    EXPECT_EQ(v[cloPart0b].text, "");   // no parentheses without an exchange
    EXPECT_EQ(v[cloPart1l].text, "   "); // a zero amount is three blanks
    EXPECT_EQ(v[cloPart2d].series.value(10), "2020");
    EXPECT_EQ(v[cloPart2d].series.value(1), "2011");
    // Entries no item fills stay empty.
    EXPECT_FALSE(v[117].isSeries());
    EXPECT_EQ(v[117].text, "");
    EXPECT_EQ(v[cloGeneral].text, "");
}

TEST(DataReportItems, SingleItemsByUnitCurrencyAndSign)
{
    struct Case
    {
        const char *what;
        int unit;
        float debt;
        const char *expected;
    };
    const Case cases[] = {
        {"millions", 6, 1234.56f, "$1,234.6 millions"},
        {"thousands, single precision", 3, 1234.56f, "$1,234,560.0 thousands"},
        {"billions", 9, 1234.56f, "$1.2 billions"},
        {"zero", 6, 0, "   "},
        {"negative: no symbol, no unit", 6, -5, "-5.0 "},
    };
    for (const Case &c : cases) {
        ZRDCompany company;
        company.vntOption->intUnit = c.unit;
        company.sngTotalDebt = c.debt;
        EXPECT_EQ(build(company)[cloPart1l].text, QString::fromLatin1(c.expected)) << c.what;
    }

    auto company = filledCompany();
    company->strExchange = QStringLiteral(" XYZ ");
    company->strSymbol = QStringLiteral("ABC");
    DataReportValues v = build(*company);
    EXPECT_EQ(v[cloPart0b].text, "ABC (XYZ)");
    EXPECT_EQ(v[cloPart1o].text, "250.0 (000)");
    EXPECT_EQ(v[cloPart1n].text, "12.5%");
    EXPECT_EQ(v[cloPart1j].text, "$3.100");
    EXPECT_EQ(v[cloPart1p].text, "12.0 millions"); // no symbol
    EXPECT_EQ(v[cloPart2a].text, "Dec 31, 2023");
    company->strExchange = QStringLiteral("   ");
    company->sngInstHoldings = 0;
    v = build(*company);
    EXPECT_EQ(v[cloPart0b].text, "ABC");
    EXPECT_EQ(v[cloPart1o].text, "   ");
}

TEST(DataReportItems, OtherEditionsHaveTwoDecimalsAndNoSymbol)
{
    auto company = filledCompany();
    const DataReportValues edition0 = build(*company, 0);
    const DataReportValues edition1 = build(*company, 1);
    EXPECT_EQ(edition0[cloPart1f].text, "$42.500");
    EXPECT_EQ(edition1[cloPart1f].text, "42.50");
    EXPECT_EQ(edition1[cloPart1l].text, "120.5 millions");
    for (int k = 1; k <= 10; ++k) {
        EXPECT_FALSE(edition1[cloPart2e].series[k].contains(u'$')) << k;
        EXPECT_FALSE(edition1[cloPart2i].series[k].contains(u'$')) << k;
    }
}

TEST(DataReportItems, YearlySeriesRunOldestFirstWithTheirHeadings)
{
    auto company = filledCompany();
    company->intLastFY = 2007;
    const DataReportValues v = build(*company);
    const QStringList years = v[cloPart2d].series;
    ASSERT_EQ(years.size(), 11);
    EXPECT_EQ(years[0], "Fiscal|Year");
    EXPECT_EQ(years[1], "1998");
    EXPECT_EQ(years[10], "2007");
    // Element 10 holds the company's element 0, the last fiscal year.
    EXPECT_EQ(v[cloPart2i].series[10], "$2.900");
    EXPECT_EQ(v[cloPart2i].series[1], "$1.100");
    EXPECT_EQ(v[cloPart2e].series[0], "Sales|Millions");
    // Tax rates as percent, book value per share with their own headings.
    EXPECT_EQ(v[cloPart2f].series[0], "Tax|Rate");
    EXPECT_EQ(v[cloPart2f].series[10], "30.0%");
    EXPECT_EQ(v[cloPart2h].series[0], "Book|Value|per Share");
    EXPECT_EQ(v[cloPart2h].series[10], "$18.000");
    EXPECT_EQ(v[cloPart2k].series[10], "$50.000");
    EXPECT_EQ(v[cloPart2l].series[1], "$16.500");

    // Without stored tax rates and book values: pre-tax income and common
    // equity as amounts, under the other variant of the heading.
    company->vntOption->blnTaxRate = false;
    company->vntOption->blnBookVal = false;
    const DataReportValues w = build(*company);
    EXPECT_EQ(w[cloPart2f].series[0], "Pre-tax|Income|Millions");
    EXPECT_EQ(w[cloPart2f].series[10], "$" + vb::formatSingle(float(company->vntYPTI[0]), "#,##0.0"));
    EXPECT_EQ(w[cloPart2h].series[0], "Common|Equity|Millions");
    EXPECT_EQ(w[cloPart2h].series[10], "$900.0");
    EXPECT_EQ(w[cloPart3e].series[0], "Pre-tax Income|Millions");

    // A yearly array shorter than ten years leaves the older years "0".
    company->vntYEPS = {2.5, 2.0};
    const DataReportValues s = build(*company);
    EXPECT_EQ(s[cloPart2i].series[10], "$2.500");
    EXPECT_EQ(s[cloPart2i].series[9], "$2.000");
    EXPECT_EQ(s[cloPart2i].series[8], "0");
}

TEST(DataReportItems, QuarterHeadingsNameFiscalQuartersNewestFirst)
{
    struct Case
    {
        QDateTime lastFY;
        QDateTime qEnding;
        int k;
        const char *expected;
    };
    const Case cases[] = {
        {testDay(2007, 12, 31), testDay(2007, 9, 30), 1, "  Q3 - Sep 2007"},
        {testDay(2007, 12, 31), testDay(2007, 9, 30), 2, "  Q2 - Jun 2007"},
        {testDay(2007, 12, 31), testDay(2007, 9, 30), 3, "  Q1 - Mar 2007"},
        {testDay(2007, 12, 31), testDay(2007, 9, 30), 4, "  Q4 - Dec 2006"},
        {testDay(2007, 6, 30), testDay(2008, 3, 31), 1, "  Q3 - Mar 2008"},
        // Dates not whole quarters apart: the quarter is not guessed.
        {testDay(2007, 12, 31), testDay(2007, 8, 31), 1, "  Q? - Aug 2007"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DataReportItems::QuarterHeading(c.qEnding, c.lastFY, c.k), QString::fromLatin1(c.expected))
            << c.expected;
}

TEST(DataReportItems, QuarterlyValuesStartAtTheReportedQuarter)
{
    auto company = filledCompany();
    // Data two quarters newer than the latest reported quarter: d = 2.
    company->datLatestQData = testDay(2024, 3, 31);
    EXPECT_EQ(DataReportItems::QuarterDistance(company->datLatestQEnding, company->datLatestQData), 2);
    const DataReportValues v = build(*company);
    EXPECT_EQ(v[cloPart3c].series[1], "$396.0"); // vntQSales[2]
    EXPECT_EQ(v[cloPart3b].series[1], "  Q3 - Sep 2023");
    EXPECT_EQ(v[cloPart3e].series[1], "31.0%");
    // Indexes past the array's end stay "0".
    company->datLatestQData = testDay(2031, 12, 31);
    const DataReportValues late = build(*company);
    EXPECT_EQ(late[cloPart3c].series[10], "0");
    // The four quarters of the latest year, or the year's EPS when empty.
    EXPECT_EQ(v[cloPart2c].text, "$2.860");
}

// "Last 4Q EPS" is the four-quarter EPS every view takes: the stored
// figure; without one, the latest four quarters when each holds a figure,
// else the last year's EPS, never a sum of three.
TEST(DataReportItems, TheLastFourQuartersEPSIsTheOneEveryViewTakes)
{
    auto company = filledCompany(); // the latest four: 0.75, 0.74, 0.73, 0.72
    EXPECT_EQ(build(*company)[cloPart2c].text, "$2.940");
    company->vntQEPS[0] = 0; // the latest quarter empty: three are no figure
    EXPECT_EQ(build(*company)[cloPart2c].text, "$2.900");
    company->sngLatestQEPS = 2.36f;
    EXPECT_EQ(build(*company)[cloPart2c].text, "$2.360");
    company->vntQEPS[0] = 0.75; // the four whole again: the stored figure stays
    EXPECT_EQ(build(*company)[cloPart2c].text, "$2.360");
}

TEST(DataReportItems, PricesAsFractionsOrDecimals)
{
    struct Case
    {
        float price;
        const char *fraction;
        const char *decimal;
    };
    const Case cases[] = {
        {12.375f, "$12 3/8", "$12.375"},
        {0.5f, "$1/2", "$0.500"},
        {12, "$12", "$12.000"},
        {12.95f, "$13", "$12.950"}, // the eighths carry to a whole
        {0, "$", "   "},
    };
    const QString format = DataReportItems::NumberFormatFor(0);
    for (const Case &c : cases) {
        EXPECT_EQ(DataReportItems::PriceText(c.price, "$", format, true), QString::fromLatin1(c.fraction)) << c.price;
        EXPECT_EQ(DataReportItems::PriceText(c.price, "$", format, false), QString::fromLatin1(c.decimal)) << c.price;
    }
    auto company = filledCompany();
    const DataReportValues v = build(*company, 0, true);
    EXPECT_EQ(v[cloPart1h].text, "$31 1/8");
    EXPECT_EQ(v[cloPart2k].series[10], "$50");
    EXPECT_EQ(v[cloPart2k].series[9], "$47 1/2");
    EXPECT_EQ(v[cloPart2k].series[0], "High|Price");
}

TEST(DataReportItems, NotesKeepTheirTextWithLineBreakTags)
{
    ZRDCompany company;
    company.strNotes = QStringLiteral("a\r\nb ~F50 ~203");
    EXPECT_EQ(build(company)[cloPart4a].text, "a ~CR~b ~F50 ~203");
    EXPECT_EQ(DataReportItems::NotesParagraphs(company.strNotes), QStringList({"a", "b ~F50 ~203"}));
    EXPECT_EQ(DataReportItems::NotesParagraphs("x\ny\rz"), QStringList({"x", "y", "z"}));
}

TEST(DataReportItems, UnitFactorAndWords)
{
    EXPECT_FLOAT_EQ(DataReportItems::GetUnitFactor(6, 3), 1000.0f);
    EXPECT_FLOAT_EQ(DataReportItems::GetUnitFactor(6, 9), 0.001f);
    struct Case
    {
        int unit;
        const char *heading;
        const char *amount;
    };
    const Case cases[] = {{1, "Tens", "tens"},           {3, "Thousands", "thousands"},
                          {6, "Millions", "millions"},   {9, "Billions", "billions"},
                          {12, "Trillions", "trillions"}, {4, "Millions", "millions"}};
    for (const Case &c : cases) {
        EXPECT_EQ(DataReportItems::GetUnitCaption(&reportStrings(), c.unit, true), c.heading) << c.unit;
        EXPECT_EQ(DataReportItems::GetUnitCaption(&reportStrings(), c.unit, false), c.amount) << c.unit;
    }
    EXPECT_EQ(DataReportItems::GetUnitCaption(nullptr, 6, true), "");
}
