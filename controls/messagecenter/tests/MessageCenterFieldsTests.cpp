// The live figures of the guidance pages against small fixed companies: the
// binding, the growth and P/E figures, the verdict, the P/E guidelines and
// the relative value, and how each kind of field is shown.

#include "MessageCenterConstants.h"
#include "MessageCenterFields.h"
#include "ZRDCompany.h"

#include <gtest/gtest.h>

namespace {

// Each call makes a new company, because binding writes the latest EPS into the object it is
// given.
ZRDCompanyPtr company()
{
    auto c = std::make_shared<ZRDCompany>();
    c->strName = QStringLiteral("Acme Tools");
    c->intLastFY = 2023;
    // The study's latest quarter is the newest one the arrays hold.
    c->datLatestQEnding = c->datLatestQData;
    return c;
}

// The marker keeps an id that is no field apart from a field that is shown empty.
QString shown(const MessageCenterFields &f, int id)
{
    return f.displayText(id).value_or(QStringLiteral("<no field>"));
}

} // namespace

TEST(MessageCenterFields, WithoutACompanyEveryFieldIsEmpty)
{
    MessageCenterFields f;
    for (int id : {int(idVNLHistSalesGrowth), int(idKDRCurrentPE_FY), int(idMainCompanyName), int(idFYNraphBuyHoldSellZone),
                   int(idFYNraphHighLowPEGuideline), 2000}) {
        // The text is empty for a field without a value and for an unknown id alike, so this loop
        // cannot tell 2000 from the real fields; displayText below does.
        EXPECT_EQ(f.GetDataFieldValue(id).toString(), QString()) << id;
    }
    // An id that is no field has no display at all (the page ends there).
    EXPECT_FALSE(f.displayText(2000));
    EXPECT_EQ(shown(f, idMainCompanyName), QString());
}

// Four quarters of 0.5 give 2.0 and the year's 1.7 is passed over; with quarters of 0 the year
// stands in. The P/E then divides the price by that figure: 30 / 2 = 15, and 30 / 1.7 is about
// 17.6.
TEST(MessageCenterFields, BindingFillsTheLatestEPSIntoTheHostsCompany)
{
    struct Case
    {
        double quarters;   // each of the four latest quarters
        double latestYear; // vntYEPS[0]
        float expected;
    };
    const Case cases[] = {{0.5, 1.7, 2.0f}, {0, 1.7, 1.7f}};
    for (const Case &k : cases) {
        ZRDCompanyPtr c = company();
        for (int q = 0; q < 4; ++q)
            c->vntQEPS[q] = k.quarters;
        c->vntYEPS[0] = k.latestYear;
        c->sngCurPrice = 30;
        MessageCenterFields f;
        f.BindCompany(c);
        EXPECT_FLOAT_EQ(c->sngLatestQEPS, k.expected);
        EXPECT_FLOAT_EQ(f.GetDataFieldValue(idVNLCurrentPE).toFloat(), 30 / k.expected);
    }
    // A latest EPS already there is kept.
    ZRDCompanyPtr c = company();
    c->sngLatestQEPS = 3;
    // The quarter of 9 would change the result if the quarters were still added up.
    c->vntQEPS[0] = 9;
    MessageCenterFields f;
    f.BindCompany(c);
    EXPECT_FLOAT_EQ(c->sngLatestQEPS, 3);
}

// The rate sets the mean of the two newest years against the mean of the two oldest of seven, five
// years apart, and takes the fifth root. Six years are one too few.
TEST(MessageCenterFields, CheckListGrowthAndItsUndefinedCases)
{
    struct Case
    {
        QVector<double> sales;
        const char *display;
    };
    const Case cases[] = {
        {{120, 100, 90, 80, 70, 60, 50}, "14.9%"},  // a 110, b 55: 2^0.2 - 1
        {{120, 100, 90, 80, 70, 0, 0}, ""},         // b 0: no rate, shown empty
        {{120, 100, 90, 80, 70, -60, -50}, ""},     // a negative base: no rate
        {{-120, -100, 90, 80, 70, 60, 50}, ""},     // the ratio has no fifth root
        {{120, 100, 90, 80, 70, 60}, ""},           // six years
    };
    for (const Case &k : cases) {
        ZRDCompanyPtr c = company();
        c->vntYSales = k.sales;
        MessageCenterFields f;
        f.BindCompany(c);
        EXPECT_EQ(shown(f, idVNLHistSalesGrowth), QString::fromLatin1(k.display)) << k.sales.size();
    }
    // The function keeps two cases apart that both show as empty: a base of 0 returns a rate of 0,
    // while a negative base, here -55, returns no value at all.
    EXPECT_NEAR(*MessageCenterFields::CheckListGrowthRate({120, 100, 90, 80, 70, 60, 50}), 0.1487, 1e-4);
    EXPECT_EQ(*MessageCenterFields::CheckListGrowthRate({120, 100, 90, 80, 70, 0, 0}), 0.0f);
    EXPECT_FALSE(MessageCenterFields::CheckListGrowthRate({120, 100, 90, 80, 70, -60, -50}));
}

TEST(MessageCenterFields, YearsFiveBackAndYearlyFigures)
{
    struct Case
    {
        int lastFY;
        const char *fiveBack;
    };
    // Year 5 less 5 is 0, and a zero is shown as nothing; 6 less 5 gives 1, the smallest year that
    // shows.
    for (const Case &k : {Case{5, ""}, Case{6, "1"}, Case{2023, "2018"}}) {
        ZRDCompanyPtr c = company();
        c->intLastFY = k.lastFY;
        MessageCenterFields f;
        f.BindCompany(c);
        EXPECT_EQ(shown(f, idKDRCurrentPE_FYMinus5), QString::fromLatin1(k.fiveBack)) << k.lastFY;
        EXPECT_EQ(shown(f, idKDRHighPrice_FYMinus5), QString::fromLatin1(k.fiveBack)) << k.lastFY;
    }
    ZRDCompanyPtr c = company();
    c->vntYHigh = {40, 36};
    c->vntYLow = {20, 18};
    c->vntYEPS = {2, 2};
    c->sngHighPrice52W = 41.25f;
    MessageCenterFields f;
    f.BindCompany(c);
    EXPECT_EQ(shown(f, idKDRCurrentPE_Year1), QStringLiteral("15.0")); // (20 + 10) / 2
    EXPECT_EQ(shown(f, idKDRHighPrice_Year2), QStringLiteral("36.000"));
    EXPECT_EQ(shown(f, idKDRHighPrice_Year3), QString()); // no such year
    EXPECT_EQ(shown(f, idKDRHighPrice), QStringLiteral("41.250"));
    EXPECT_EQ(shown(f, idMainCompanyName), QStringLiteral("Acme Tools"));
    // The prices are taken at binding.
    c->vntYHigh[1] = 99;
    EXPECT_EQ(shown(f, idKDRHighPrice_Year2), QStringLiteral("36.000"));
}

// Zoning 0 splits the range from low to high into thirds, and 1 takes a quarter at each end. From
// 20 to 50 that gives limits of 30 and 40, or 27.5 and 42.5, and a price exactly on a limit still
// counts as BUY or SELL. A low or high of 0 gives no word.
TEST(MessageCenterFields, VerdictBetweenTheJudgedPrices)
{
    struct Case
    {
        float low, high;
        int zoning;
        float price;
        const char *word;
    };
    const Case cases[] = {
        {20, 50, 0, 30, "BUY"},   {20, 50, 0, 30.01f, "HOLD"}, {20, 50, 0, 40, "SELL"},
        {20, 50, 1, 27.5f, "BUY"}, {20, 50, 1, 27.6f, "HOLD"}, {20, 50, 1, 42.5f, "SELL"},
        // No verdict from a price nobody chose.
        {0, 0, 0, 12, ""},        {0, 0, 0, 0, ""},            {0, 50, 0, 12, ""},
        {20, 0, 1, 30, ""},
    };
    for (const Case &k : cases) {
        ZRDCompanyPtr c = company();
        c->vntJAnalysis->sngProjPriceLow = k.low;
        c->vntJAnalysis->sngEstHighPrice = k.high;
        c->sngCurPrice = k.price;
        MessageCenterFields f;
        f.setZoning(k.zoning);
        f.BindCompany(c);
        EXPECT_EQ(shown(f, idFYNraphBuyHoldSellZone), QString::fromLatin1(k.word)) << k.price << " " << k.zoning;
    }
}

// With guides of 20 and 10, method 2 counts a P/E from 15 to 22.5 as in between, both ends
// included, while method 1 already puts 21 above. With the high guide alone, 20 itself is in
// between and 19 is below; with the low guide of 10 alone, 11 is above.
TEST(MessageCenterFields, PriceEarningsGuidelines)
{
    struct Case
    {
        double hi, lo;
        int method;
        float pe; // price over a latest EPS of 1
        const char *names;
        const char *position;
    };
    const Case cases[] = {
        {20, 10, 2, 15, "Low and High", "in between"}, {20, 10, 2, 14.9f, "Low and High", "below"},
        {20, 10, 2, 22.6f, "Low and High", "above"},   {20, 10, 2, 22.5f, "Low and High", "in between"},
        {20, 10, 1, 21, "Low and High", "above"},      {20, 0, 2, 19, "High", "below"},
        {20, 0, 2, 20, "High", "in between"},          {0, 10, 2, 11, "Low", "above"},
        {0, 0, 2, 11, "", ""},
    };
    for (const Case &k : cases) {
        ZRDCompanyPtr c = company();
        c->vntJFYN->vntHiPE[0] = k.hi;
        c->vntJFYN->vntLowPE[0] = k.lo;
        c->sngLatestQEPS = 1;
        c->sngCurPrice = k.pe;
        MessageCenterFields f;
        f.setHighPEGuideCalcMethod(k.method);
        f.BindCompany(c);
        EXPECT_EQ(shown(f, idFYNraphHighLowPEGuideline), QString::fromLatin1(k.names)) << k.pe;
        EXPECT_EQ(shown(f, idFYNraphAboveBelowPE), QString::fromLatin1(k.position)) << k.pe << " " << k.method;
    }
    // With no guideline the names are nothing at all, not an empty text.
    ZRDCompanyPtr c = company();
    MessageCenterFields f;
    f.BindCompany(c);
    // An invalid value and an empty string would look the same through shown(), so the value
    // itself is tested.
    EXPECT_FALSE(f.GetDataFieldValue(idFYNraphHighLowPEGuideline).isValid());
}

TEST(MessageCenterFields, RelativeValueAndValuation)
{
    struct Case
    {
        float price;
        float eps;
        const char *rv;
        const char *valuation;
    };
    // Average high and low P/E 20 and 10: an average of 15.
    const Case cases[] = {
        {30, 2, "100.0%", "good"}, {27, 2, "90.0%", "good"},   {26.9f, 2, "89.7%", "under"},
        {33, 2, "110.0%", "good"}, {33.2f, 2, "110.7%", "over"}, {30, 0, "", ""},
    };
    for (const Case &k : cases) {
        ZRDCompanyPtr c = company();
        c->vntJAnalysis->sngAvgPEHigh = 20;
        c->vntJAnalysis->sngAvgPELow = 10;
        c->sngCurPrice = k.price;
        c->sngLatestQEPS = k.eps;
        MessageCenterFields f;
        f.BindCompany(c);
        EXPECT_EQ(shown(f, idFYNraphCurrentRV), QString::fromLatin1(k.rv)) << k.price;
        EXPECT_EQ(shown(f, idFYNraphValuation), QString::fromLatin1(k.valuation)) << k.price;
    }
    // No average P/E: no relative value, no valuation (never an infinity).
    ZRDCompanyPtr c = company();
    c->sngCurPrice = 30;
    c->sngLatestQEPS = 2;
    MessageCenterFields f;
    f.BindCompany(c);
    EXPECT_EQ(shown(f, idFYNraphCurrentRV), QString());
    EXPECT_EQ(shown(f, idFYNraphValuation), QString());
    // The current P/E needs no average and is still shown: 30 / 2 = 15.
    EXPECT_EQ(shown(f, idVNLCurrentPE), QStringLiteral("15.0"));
}

// Both methods expect the same two texts, so a method that leaked into the projected P/E would
// fail here.
TEST(MessageCenterFields, ProjectedPEFollowsTheAnalysisWhateverTheMethod)
{
    for (int method : {1, 2}) {
        ZRDCompanyPtr c = company();
        c->vntJAnalysis->sngProjAvgPEHigh = 22.5f;
        c->vntJAnalysis->sngProjAvgPELow = 11;
        MessageCenterFields f;
        f.setHighPEGuideCalcMethod(method);
        f.BindCompany(c);
        EXPECT_EQ(shown(f, idFYNHighPE), QStringLiteral("22.5"));
        EXPECT_EQ(shown(f, idFYNLowPE), QStringLiteral("11.0"));
    }
}

// Kind 4 turns a fraction into a percentage with one decimal, 8 groups thousands and keeps two
// decimals, 11 keeps one and 13 three. Kind 0 shows a whole number without grouping, as a year
// needs, and 1 passes text through. A zero of kind 0 or 4 gives an empty text, the same as no
// value.
TEST(MessageCenterFields, EachKindShownInItsFormat)
{
    struct Case
    {
        QVariant value;
        int kind;
        const char *text;
    };
    const Case cases[] = {
        {QVariant(0.1487f), 4, "14.9%"}, {QVariant(1234.5f), 8, "1,234.50"}, {QVariant(15.0f), 11, "15.0"},
        {QVariant(41.25f), 13, "41.250"}, {QVariant(2018), 0, "2018"},       {QVariant(0.0f), 4, ""},
        {QVariant(QStringLiteral("UP")), 1, "UP"}, {QVariant(), 1, ""},      {QVariant(0), 0, ""},
    };
    for (const Case &k : cases)
        EXPECT_EQ(MessageCenterFields::FormatValue(k.value, k.kind), QString::fromLatin1(k.text)) << k.text;
}
