// The thirty lines computed for each company, the price zones and the
// user-defined lines.

#include "ComparisonModel.h"
#include "ComparisonTestSupport.h"

#include <gtest/gtest.h>

namespace {

// A model showing the given companies, lines computed.
struct Compiled
{
    ComparisonModel model;
    explicit Compiled(const QVector<ZRDCompanyPtr> &companies, int zoneOption = 0)
    {
        // The model gets an empty record before any companies, and the zone kind before
        // CompileLines, since a later change would show only at the next compile.
        model.setObjCompare(std::make_shared<ZRDCompare>());
        model.data().enumZoneOption = zoneOption;
        model.setVntCompanies(companies);
        model.CompileLines();
    }
    QString line(int company, int number) const { return model.data().text(company, number - 1); }
};

} // namespace

TEST(ComparisonLines, AStudiedCompanysThirtyLines)
{
    ZRDCompanyPtr c = studiedCompany(QStringLiteral("Alpha, Inc."), QStringLiteral("ALP"), 7);
    c->vntOption->intUnit = 6;
    Compiled s({c});
    struct Case
    {
        int line;
        const char *text;
    };
    const Case cases[] = {
        {1, "10.0"},  {2, "9.0"},   {3, "12.0"}, {4, "10.0"},
        {5, "15.0"},  {6, "20.0"},  {7, "5.0"},
        // 2 x (1.1 + 1.21 + 1.331 + 1.4641 + 1.61051)
        {8, "13.43"},
        // highest high and lowest low of the five newest years
        {9, "94.32-38.65"},
        {10, "100.00"},
        {11, "20.0"}, {12, "20.0"}, {13, "16.0"}, {14, "12.0"}, {15, "12.0"},
        // 100 / (1.00 + 0.99 + 0.98 + 0.97)
        {16, "25.4"},
        {17, "80.00-106.67"}, {18, "106.67-133.33"}, {19, "133.33-160.00"}, {20, "BUY"},
        // (160 - 100) / (100 - 80)
        {21, "3.0"},
        {22, "2.0"},
        {24, "250.0 M"}, {25, "None"}, {26, "25.0"},
        {27, ""}, {28, ""},
        {29, "7/15/2024"}, {30, "NYSE"},
    };
    for (const Case &k : cases)
        EXPECT_EQ(s.line(0, k.line), QString::fromLatin1(k.text)) << "line " << k.line;
    EXPECT_EQ(s.model.data().text(0, ComparisonLayout::NameIndex), "Alpha, Inc.");
    EXPECT_EQ(s.model.data().vntData[0].size(), ComparisonLayout::EntryCount);
}

TEST(ComparisonLines, FormatLineValue)
{
    ComparisonModel model;
    struct Case
    {
        bool na;
        float value;
        const char *pattern;
        const char *text;
    };
    // The flag alone does not give N/A, the value must be negative too: 4 with the flag is still
    // formatted. Zero is empty with or without it.
    const Case cases[] = {
        {false, 12.34f, "0.0", "12.3"}, {false, 0.0f, "0.0", ""},     {false, -3.25f, "0.00", "-3.25"},
        {true, -3.25f, "0.0", "N/A"},   {true, 4.0f, "0.00", "4.00"}, {true, 0.0f, "0.0", ""},
    };
    for (const Case &k : cases)
        EXPECT_EQ(model.FormatLineValue(k.na, k.value, QString::fromLatin1(k.pattern)), QString::fromLatin1(k.text))
            << k.value;
}

TEST(ComparisonLines, PriceZonesByZoneKindAndPrice)
{
    struct Case
    {
        int zone;
        float low, high, price;
        const char *buy, *hold, *sell, *verdict;
    };
    // From 20 to 40, quarters make the outer zones 5 wide and the middle one 10, so the bounds are
    // 25 and 35; thirds put them at 26.67 and 33.33. That is why a price of 26 is HOLD in the
    // first case and BUY in the second.
    const Case cases[] = {
        {1, 20, 40, 26, "20.00-25.00", "25.00-35.00", "35.00-40.00", "HOLD"},
        {0, 20, 40, 26, "20.00-26.67", "26.67-33.33", "33.33-40.00", "BUY"},
        // a price on a bound falls in the lower zone
        {1, 20, 40, 25, "20.00-25.00", "25.00-35.00", "35.00-40.00", "BUY"},
        {1, 20, 40, 39, "20.00-25.00", "25.00-35.00", "35.00-40.00", "SELL"},
        // a judged low of 0, or no price: all four empty
        {0, 0, 40, 26, "", "", "", ""},
        {0, 20, 40, 0, "", "", "", ""},
    };
    for (const Case &k : cases) {
        ZRDCompanyPtr c = studiedCompany(QStringLiteral("Z"), QStringLiteral("Z"));
        c->vntJAnalysis->sngProjPriceLow = k.low;
        c->vntJAnalysis->sngEstHighPrice = k.high;
        c->sngCurPrice = k.price;
        // A new model for each case, so no zone text can remain from the one before.
        Compiled s({c}, k.zone);
        EXPECT_EQ(s.line(0, 17), QString::fromLatin1(k.buy)) << k.zone << " " << k.price;
        EXPECT_EQ(s.line(0, 18), QString::fromLatin1(k.hold)) << k.zone << " " << k.price;
        EXPECT_EQ(s.line(0, 19), QString::fromLatin1(k.sell)) << k.zone << " " << k.price;
        EXPECT_EQ(s.line(0, 20), QString::fromLatin1(k.verdict)) << k.zone << " " << k.price;
    }
}

TEST(ComparisonLines, EmptyAndNegativeFigures)
{
    // No price: the present price, the current PE and the zones are empty.
    ZRDCompanyPtr noPrice = studiedCompany(QStringLiteral("A"), QStringLiteral("A"));
    // Only the price is cleared; the study's own figures stay, so the empty lines come from the
    // price alone.
    noPrice->sngCurPrice = 0;
    // No yearly figures at all: no price range, no PE history.
    ZRDCompanyPtr noHistory = studiedCompany(QStringLiteral("B"), QStringLiteral("B"));
    // Filling with 0 keeps the length of the lists, so this covers years without figures, not
    // missing entries.
    for (QVector<double> *v : {&noHistory->vntYHigh, &noHistory->vntYLow, &noHistory->vntYEPS})
        v->fill(0);
    noHistory->vntQEPS.fill(0);
    // A loss in one year: a negative lowest PE; a loss over the last four
    // quarters: a negative current PE.
    ZRDCompanyPtr loss = studiedCompany(QStringLiteral("C"), QStringLiteral("C"));
    loss->vntYEPS[2] = -1.0;
    for (int q = 0; q < 4; ++q)
        loss->vntQEPS[q] = -1.0;
    // An EPS projection that starts at 0: the study's own estimate.
    ZRDCompanyPtr noProjection = studiedCompany(QStringLiteral("D"), QStringLiteral("D"));
    noProjection->vntJGraph->sngFactorEPS = 0;
    noProjection->sngEPSACE5YrEst = 9.5f;
    ZRDCompanyPtr nothing = studiedCompany(QStringLiteral("E"), QStringLiteral("E"));
    nothing->vntJGraph->sngFactorEPS = 0;
    // A dividend yield of 0.04 %: one decimal shows nothing.
    nothing->sngCurDiv = 0.04f;

    // The order here gives the company index used below, from 0 for the one without a price to 4
    // for the last.
    Compiled s({noPrice, noHistory, loss, noProjection, nothing});
    EXPECT_EQ(s.line(0, 10), "");
    EXPECT_EQ(s.line(0, 16), "");
    EXPECT_EQ(s.line(0, 17), "");
    EXPECT_EQ(s.line(0, 20), "");

    // The range keeps its dash when both of its ends are empty.
    EXPECT_EQ(s.line(1, 9), "-");
    for (int line : {11, 12, 14, 15})
        EXPECT_EQ(s.line(1, line), "") << line;
    EXPECT_EQ(s.line(1, 13), "0.0");

    // The two negative PEs differ: the lowest one reads N/A, the current one keeps its negative
    // number.
    EXPECT_EQ(s.line(2, 15), "N/A");
    EXPECT_EQ(s.line(2, 16), "-25.0");

    // Both companies have no projection factor. The one with an estimate of 9.5 shows it, the
    // other shows 0.00 and not an empty text.
    EXPECT_EQ(s.line(3, 8), "9.50");
    EXPECT_EQ(s.line(4, 8), "0.00");
    EXPECT_EQ(s.line(4, 22), "");
}

TEST(ComparisonLines, SharesShowInTheCompanysUnit)
{
    struct Case
    {
        int unit;
        const char *text;
    };
    // The count is held in millions: 250 million shares.
    const Case cases[] = {{6, "250.0 M"}, {3, "250000.0 T"}, {9, "0.3 B"}, {0, "250.0 "}};
    // Unit 3 multiplies the 250 by 1000 and unit 9 divides it by 1000. The resulting 0.25 must
    // round up to 0.3, which a formatter rounding halves to even would miss. Unit 0 leaves the
    // number alone but keeps the trailing space.
    for (const Case &k : cases) {
        ZRDCompanyPtr c = studiedCompany(QStringLiteral("A"), QStringLiteral("A"));
        c->vntOption->intUnit = k.unit;
        Compiled s({c});
        EXPECT_EQ(s.line(0, 24), QString::fromLatin1(k.text)) << k.unit;
    }
}

TEST(ComparisonLines, ACompanyWithoutSymbolKeepsAnEmptyColumn)
{
    ZRDCompanyPtr unnamed = studiedCompany(QStringLiteral("No symbol"), QString());
    // One column lacks a symbol and the next has no company at all; both stand between two
    // ordinary ones to show whether positions shift.
    Compiled s({studiedCompany(QStringLiteral("A"), QStringLiteral("A")), unnamed, nullptr,
                studiedCompany(QStringLiteral("D"), QStringLiteral("D"))});
    const ComparisonData &d = s.model.data();
    // Asserted, because the checks below index into the columns and could not go on with fewer.
    ASSERT_EQ(d.vntData.size(), 4);
    EXPECT_TRUE(d.vntData[1].isEmpty());
    EXPECT_TRUE(d.vntData[2].isEmpty());
    // The last company keeps index 3 and does not move up into an empty column.
    EXPECT_EQ(d.text(3, ComparisonLayout::NameIndex), "D");
    // Asking for a mark in an empty column has to answer false for each row.
    for (int row = 0; row < ComparisonLayout::EntryCount; ++row) {
        EXPECT_FALSE(d.mark(1, row)) << row;
        EXPECT_FALSE(d.mark(2, row)) << row;
    }
}

TEST(ComparisonLines, TypedUserLinesStayWithTheirCompanyOnRecompile)
{
    Compiled s({studiedCompany(QStringLiteral("A"), QStringLiteral("A")),
                studiedCompany(QStringLiteral("B"), QStringLiteral("B"))});
    ComparisonModel &m = s.model;
    // The current object is set to the line's own row before the text is entered.
    m.current().enumObject = coSection4Row4;
    m.SetUserLine(26, QStringLiteral("Brand strength"), {QStringLiteral("strong, global"), QStringLiteral("weak")});
    // The constructor has compiled once already; this second run must leave the typed texts and
    // the label in place.
    m.CompileLines();
    EXPECT_EQ(s.line(0, 27), "strong, global");
    EXPECT_EQ(s.line(1, 27), "weak");
    EXPECT_EQ(m.data().strField27, "Brand strength");
}
