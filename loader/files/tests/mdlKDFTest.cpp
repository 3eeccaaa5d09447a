/*
 * Checks mdlKDF, which turns a company into a fixed layout of text lines and back, where the line
 * index alone says what a value means. One test sends a fully filled company through WriteKDF and
 * ReadKDF and accounts for the fields that change. The others set a few lines through kdf, read
 * them with readKdf, and check placement, fallbacks and derived figures, or look at single lines
 * that WriteKDF produces. Several results depend on the current date, so those tests hold it still
 * with ZRDFixedClock.
 */
#include "ExchangeTestSupport.h"
#include "ZRDClock.h"
#include "mdlKDF.h"
#include "TestDates.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Indexes are zero-based and lines not listed stay empty, so a test names just the lines its
// figures depend on.
QStringList kdf(const QList<QPair<int, QString>> &set)
{
    return linesWith(mdlKDF::ReadLineCount, set);
}

// The company is a copy, but its child records sit behind shared pointers, so ReadKDF starts with
// the caller's own records. EXPECT is used because ASSERT cannot stand in a function that returns
// a value.
ZRDCompany readKdf(const QStringList &lines, ZRDCompany company = ZRDCompany())
{
    EXPECT_EQ(mdlKDF::ReadKDF(lines, company), ExchangeStatus::Ok);
    return company;
}

QSet<QString> asSet(const QStringList &names)
{
    return QSet<QString>(names.begin(), names.end());
}

} // namespace

TEST(KdfFormat, RoundTripKeepsWhatTheFormatCarries)
{
    ZRDFixedClock clock(QDate(2005, 3, 15));
    const ZRDCompanyPtr original = fullCompany();
    // ReadKDF works some of these fields out for itself, so they are set to what it will arrive
    // at. The guide year, for example, is the year after the 2004 fiscal year, 2005, and not the
    // 2007 that fullCompany gives.
    original->datDataUpdated = day(2005, 3, 15);
    original->datLatestMData = day(2005, 12, 31);
    original->intLatestFYNFY = 2005;
    original->intFYNGraphDisplay = 0;
    original->strDataSource = QStringLiteral("Own research");

    const QStringList lines = mdlKDF::WriteKDF(*original, QStringLiteral("Steel \u00e9"), QStringLiteral("17"));
    ASSERT_EQ(lines.size(), 738);
    for (int i = 616; i < 738; ++i)
        EXPECT_TRUE(lines[i].isEmpty()) << "line " << i;
    // The industry travels as a name and a key. The name is fetched with KDFIndustryName, while
    // ReadKDF puts the key, "17", into strIndustry.
    EXPECT_EQ(mdlKDF::KDFIndustryName(lines), QStringLiteral("Steel \u00e9"));
    EXPECT_EQ(lines[278], "17");

    ZRDCompany read;
    ASSERT_EQ(mdlKDF::ReadKDF(lines, read), ExchangeStatus::Ok);

    // Scalars the format does not carry keep the new company's values; the
    // rest come back, apart from the fields the reader derives.
    const QSet<QString> notCarried = {"lngCompanyID", "sngLatestQEPS", "sngEPSMinProjGrRate", "strAddress2",
                                      "strCity", "strProvState", "strPostalCode", "strCountry", "strURLAddress",
                                      "strNotes", "strUpdatedPerson", "datLastStudied"};
    const QSet<QString> derived = {"sngCommDiv", "datDataCreated", "strVLTimeliness", "strIndustry",
                                   "sngEstLowPrice"};
    QSet<QString> arrays;
    const QMetaObject &meta = ZRDCompany::staticMetaObject;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        if (QByteArray(meta.property(i).name()).startsWith("vnt"))
            arrays << QString::fromLatin1(meta.property(i).name());
    }
    // fullCompany moves fields away from their defaults, so one that the format drops shows up as
    // a difference. Comparing whole sets also fails when a field listed as lost starts to come
    // back, so the lists must follow any change to the format.
    EXPECT_EQ(asSet(differences(*original, read)) - arrays, notCarried + derived);
    EXPECT_EQ(read.lngCompanyID, 0);
    EXPECT_EQ(read.sngCommDiv, original->sngCurDiv);
    EXPECT_EQ(read.datDataCreated, original->datDataUpdated);
    EXPECT_EQ(read.strVLTimeliness, original->strVLSafety);
    EXPECT_EQ(read.strIndustry, "17");
    EXPECT_EQ(read.sngEstLowPrice, original->vntJAnalysis->sngProjPriceLow);

    // Yearly arrays come back whole; common equity is derived.
    EXPECT_EQ(read.vntYHigh, original->vntYHigh);
    EXPECT_EQ(read.vntYShareOust, original->vntYShareOust);
    EXPECT_EQ(read.vntYCashFlow, original->vntYCashFlow);
    EXPECT_EQ(read.vntYLongTDebt, original->vntYLongTDebt);
    // The product is narrowed to float because the reader derives equity in single precision;
    // products of this size can need more digits than a float holds.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(read.vntYComEquity[i], float(original->vntYBookVal[i] * original->vntYShareOust[i]));
    // Quarters 4 to 23 and 60 months travel; the rest read as 0.
    const QVector<double> ZRDCompany::*quarterly[] = {&ZRDCompany::vntQEPS, &ZRDCompany::vntQSales,
                                                      &ZRDCompany::vntQPTI, &ZRDCompany::vntQNetInc,
                                                      &ZRDCompany::vntQDiv, &ZRDCompany::vntQCSO,
                                                      &ZRDCompany::vntQTaxRate, &ZRDCompany::vntQDeprec};
    for (auto member : quarterly) {
        const QVector<double> &values = read.*member;
        ASSERT_EQ(values.size(), 36);
        // Of the 36 quarters, 4 newer and 12 older ones lie outside the 20 that travel, and they
        // must read as 0 although the original had values there.
        EXPECT_EQ(values.mid(4, 20), (original.get()->*member).mid(4, 20));
        EXPECT_EQ(values.mid(0, 4), QVector<double>(4, 0.0));
        EXPECT_EQ(values.mid(24), QVector<double>(12, 0.0));
    }
    EXPECT_EQ(read.vntQExDiv.mid(4, 20), original->vntQExDiv.mid(4, 20));
    // The offset 9 is the distance from March 2005, the month of the update, to the data date in
    // December 2005.
    EXPECT_EQ(read.vntMPrice.mid(9, 60), original->vntMPrice.mid(9, 60));
    EXPECT_EQ(read.vntMPrice.mid(0, 9), QVector<double>(9, 0.0));

    // Of the judgements only six analysis values travel; every other record
    // is new.
    const ZRDJAnalysis &analysis = *read.vntJAnalysis;
    EXPECT_EQ(analysis.sngProjPriceLow, original->vntJAnalysis->sngProjPriceLow);
    EXPECT_EQ(analysis.sngProjAvgPEHigh, original->vntJAnalysis->sngProjAvgPEHigh);
    EXPECT_EQ(analysis.sngProjAvgPELow, original->vntJAnalysis->sngProjAvgPELow);
    EXPECT_EQ(analysis.sngEstLowEPS, original->vntJAnalysis->sngEstLowEPS);
    EXPECT_EQ(analysis.sngEPSEstHigh, original->vntJAnalysis->sngEPSEstHigh);
    EXPECT_EQ(analysis.sngEstHighPrice, original->vntJAnalysis->sngEstHighPrice);
    EXPECT_EQ(analysis.sngAvgPEHigh, 0.0f);
    EXPECT_EQ(analysis.vntStrikeROE, QVector<bool>(5, false));
    // Comparing with a newly built record shows that none of the original's judgments leak
    // through.
    EXPECT_EQ(differences(*read.vntJVNL, ZRDJCheckList()), QStringList());
    EXPECT_EQ(differences(*read.vntJGraph, ZRDJGraph()), QStringList());
    EXPECT_EQ(differences(*read.vntJKDR, ZRDJReport()), QStringList());
    EXPECT_EQ(differences(*read.vntJPrefProc, ZRDJPrefProc()), QStringList());
    ASSERT_TRUE(read.vntJAssessment);
    EXPECT_EQ(differences(*read.vntJFYN, ZRDJFYN()), QStringList());
    // The plot options follow the figures.
    EXPECT_TRUE(read.vntOption->blnEPSProjLine);
    EXPECT_TRUE(read.vntOption->blnRevTrendLine);
}

TEST(KdfFormat, ArrayLinesRunFromOldestToNewest)
{
    ZRDCompany company;
    company.vntYHigh = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    company.vntQEPS = QVector<double>(36, 0.0);
    for (int i = 0; i < 36; ++i)
        company.vntQEPS[i] = 100 + i;
    company.datLatestQEnding = day(2004, 12, 31);
    company.datLatestQData = day(2005, 12, 31);
    QStringList lines = mdlKDF::WriteKDF(company, QString(), "0");
    EXPECT_EQ(lines[0], "19");
    EXPECT_EQ(lines[9], "10");
    EXPECT_EQ(lines[216], "104");
    EXPECT_EQ(lines[209], "111");
    EXPECT_EQ(lines[424], "112");
    EXPECT_EQ(lines[105], "104");

    // Two quarters later the same quarters move by two indexes on writing,
    // and reading puts them back at the fixed places.
    company.datLatestQData = day(2005, 6, 30);
    lines = mdlKDF::WriteKDF(company, QString(), "0");
    EXPECT_EQ(lines[216], "102");
    EXPECT_EQ(lines[424], "110");
    const ZRDCompany read = readKdf(lines);
    EXPECT_EQ(read.vntQEPS[4], 102);
    EXPECT_EQ(read.vntQEPS[12], 110);
    EXPECT_EQ(read.vntYHigh, company.vntYHigh);

    // Short arrays leave their missing elements' lines empty.
    company.vntQEPS = {1, 2, 3};
    lines = mdlKDF::WriteKDF(company, QString(), "0");
    EXPECT_EQ(lines[216], "3");
    EXPECT_EQ(lines[215], "");
    EXPECT_EQ(lines[424], "");
}

TEST(KdfFormat, MonthlyPricesArePlacedByTheDataDate)
{
    struct Case
    {
        QDate lastFY;
        QDateTime latestMData;
        int indexOfLine536; // may lie outside the array
    };
    const Case cases[] = {
        {QDate(2004, 12, 31), day(2005, 12, 31), 9},
        {QDate(2004, 3, 31), day(2004, 12, 31), -3},
        {QDate(2003, 6, 30), day(2005, 12, 30), 9},
    };
    ZRDFixedClock clock(QDate(2005, 3, 15));
    QList<QPair<int, QString>> prices;
    for (int i = 0; i < 60; ++i)
        prices.append({536 - i, QString::number(1000 + i)});
    for (const Case &c : cases) {
        QList<QPair<int, QString>> set = prices;
        set.append({255, vb::formatDate(c.lastFY, "mmm/dd/yyyy")});
        set.append({239, "Mar/15/2005"});
        const ZRDCompany company = readKdf(kdf(set));
        EXPECT_EQ(company.datLatestMData, c.latestMData) << c.lastFY.toString().toStdString();
        for (int index = 0; index < 72; ++index) {
            // With -3 the three newest prices fall off the front and index 0 holds 1003; indexes
            // 57 and up have no line and read 0. With 9, index 9 holds 1000 and index 68 holds
            // 1059.
            const int i = index - c.indexOfLine536;
            const double expected = i >= 0 && i < 60 ? 1000 + i : 0;
            EXPECT_EQ(company.vntMPrice[index], expected) << "index " << index;
        }
    }
}

TEST(KdfFormat, DerivedCompanyFields)
{
    ZRDFixedClock clock(QDate(2005, 3, 15));
    // This date appears in the result only when the reader leaves the caller's fiscal year end
    // alone, as with the empty month.
    ZRDCompany base;
    base.datLastFY = day(2001, 1, 31);

    struct Case
    {
        const char *source;
        const char *month;
        QDateTime lastFY;
    };
    const Case cases[] = {
        {"S & P", "3", day(2005, 3, 31)}, {"s", "3", day(2005, 3, 31)},     {"S&P", "3", day(2004, 3, 31)},
        {"Other", "3", day(2004, 3, 31)}, {"S & P", "9", day(2004, 9, 30)}, {"S & P", "", day(2001, 1, 31)},
        {"Other", "0", day(2003, 12, 31)},
    };
    for (const Case &c : cases) {
        const ZRDCompany company = readKdf(kdf({{93, "2004"}, {231, c.month}, {238, c.source}}), base);
        EXPECT_EQ(company.datLastFY, c.lastFY) << c.source << " month " << c.month;
    }

    // Yields and growth rates come from their second line when the first
    // gives 0; the guide year is capped at the current year.
    ZRDCompany company = readKdf(kdf({{353, "0"}, {128, "2.5"}, {197, "0.12"}, {255, "Jun/30/2004"},
                                      {254, "Dec/31/2004"}, {92, "1.2"}, {136, "0"}, {246, "3"}}));
    EXPECT_EQ(company.sngCurYield, 2.5f);
    EXPECT_EQ(company.sngEPSProjGrRate, 0.12f);
    EXPECT_TRUE(company.vntOption->blnEPSProjLine);
    EXPECT_EQ(company.sngCommDiv, 1.2f);
    EXPECT_EQ(company.sngPrefDiv, 3.0f);
    EXPECT_EQ(company.intLatestFYNFY, 2005);
    EXPECT_EQ(company.datLatestQData, day(2005, 12, 31));
    company = readKdf(kdf({{353, "3"}, {128, "2.5"}}));
    EXPECT_EQ(company.sngCurYield, 3.0f);
    {
        // The year after this fiscal year would be 2005, but the clock stands in 2004 and limits
        // it.
        ZRDFixedClock earlier(QDate(2004, 8, 1));
        EXPECT_EQ(readKdf(kdf({{255, "Jun/30/2004"}})).intLatestFYNFY, 2004);
    }

    // An empty array still gives new arrays and records and clears the key.
    ZRDCompany blank;
    blank.lngCompanyID = 5;
    blank.sngCurYield = 4;
    blank.vntYEPS[0] = 3;
    ASSERT_EQ(mdlKDF::ReadKDF(QStringList(), blank), ExchangeStatus::Empty);
    EXPECT_EQ(blank.lngCompanyID, 5);
    // A list of 615 lines is too short to be read. After both failures the caller's earnings
    // figure of 3 is still in place.
    EXPECT_EQ(mdlKDF::ReadKDF(kdf({}).mid(0, 615), blank), ExchangeStatus::Truncated);
    EXPECT_EQ(blank.vntYEPS[0], 3);
}

TEST(KdfFormat, DataSourceSetsEntryOptions)
{
    struct Case
    {
        const char *source;
        bool taxRate;
        bool bookVal;
    };
    const Case cases[] = {
        {"s", false, true},         {"S & P", false, true}, {"Morningstar Spec", false, true},
        {"Value Line", true, true}, {"VL", true, true},     {"Other", false, false},
    };
    for (const Case &c : cases) {
        ZRDCompany company;
        company.vntOption->blnTaxRate = false;
        company.vntOption->blnBookVal = false;
        // This second pointer keeps the original options record reachable after company is
        // overwritten. The copy passed to readKdf shares that record, so the reader has to set its
        // flags in a new one.
        const ZRDOptionPtr before = company.vntOption;
        company = readKdf(kdf({{238, c.source}}), company);
        EXPECT_EQ(company.vntOption->blnTaxRate, c.taxRate) << c.source;
        EXPECT_EQ(company.vntOption->blnBookVal, c.bookVal) << c.source;
        EXPECT_FALSE(before->blnTaxRate) << "the caller's options record is not changed";
    }
    EXPECT_EQ(readKdf(kdf({{238, "s"}})).strDataSource, "S & P");
}

TEST(KdfFormat, DerivedYearlyAndQuarterlyFigures)
{
    const ZRDCompany company = readKdf(kdf({{97, "12"},
                                            {69, "4"},  // book value, index 0
                                            {183, "10"}, // shares, index 0
                                            {68, "4"},  // book value, index 1; no shares
                                            {321, "100"}, // pre-tax income, quarter 4
                                            {476, "35"},  // tax rate, quarter 4
                                            {320, "100"}, // quarter 5 with its own net income
                                            {328, "5"}}));
    EXPECT_EQ(company.vntYComEquity[0], 40);
    EXPECT_EQ(company.vntYComEquity[1], 48);
    EXPECT_EQ(company.vntQNetInc[4], 65);
    EXPECT_EQ(company.vntQNetInc[5], 5);

    // A missing book value is written from equity over shares.
    ZRDCompany writer;
    writer.vntYBookVal[0] = 0;
    writer.vntYComEquity[0] = 40;
    writer.vntYShareOust[0] = 10;
    writer.vntYComEquity[1] = 40;
    QStringList lines = mdlKDF::WriteKDF(writer, QString(), "0");
    // Equity 40 over 10 shares gives 4. Index 1 has equity but no shares, so nothing is divided
    // and the line says 0. The computed value goes to the lines only, and the company itself stays
    // as it was.
    EXPECT_EQ(lines[69], "4");
    EXPECT_EQ(lines[68], "0");
    EXPECT_EQ(writer.vntYBookVal[0], 0);
}

TEST(KdfFormat, JudgmentLines)
{
    ZRDCompany company;
    company.sngEstLowPrice = 19;
    company.vntJAnalysis->sngProjPriceLow = 21.5f;
    QStringList lines = mdlKDF::WriteKDF(company, QString(), "0");
    // The analysis record's 21.5 wins over the company's own 19 and is written to both lines;
    // reading then puts it in both fields.
    EXPECT_EQ(lines[109], "21.5");
    EXPECT_EQ(lines[144], "21.5");
    const ZRDCompany read = readKdf(lines);
    EXPECT_EQ(read.sngEstLowPrice, 21.5f);
    EXPECT_EQ(read.vntJAnalysis->sngProjPriceLow, 21.5f);

    company.vntJAnalysis.reset();
    lines = mdlKDF::WriteKDF(company, QString(), "0");
    EXPECT_EQ(lines[144], "19");
    for (int line : {109, 110, 111, 123, 149, 150})
        EXPECT_EQ(lines[line], "") << "line " << line;
}
