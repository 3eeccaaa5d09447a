/*
 * Checks how check-list values travel between a company record and the values object, and how
 * typed text becomes a figure. LoadCompany copies out of a ZRDCompany and repairs what is short or
 * empty, AddFiscalYear changes just the copy, and StoreCompany writes it back, so the company has
 * to stay as it was until that last call. The entry helpers are checked with small tables of text
 * and expected result.
 */
#include "CheckListDEValues.h"

#include "QtPrinters.h"
#include "TestDates.h"
#include "ZRDClock.h"

#include <gtest/gtest.h>

using namespace checklistde;

namespace {

ZRDCompanyPtr fixtureCompany()
{
    auto c = std::make_shared<ZRDCompany>();
    c->strName = QStringLiteral("Example Works");
    c->intLastFY = 2004;
    c->datLastFY = day(2004, 12, 31);
    c->datLastStudied = day(2005, 3, 1);
    // Yearly arrays run from the newest year back, so 12.5 belongs to 2004 and 3 to 1995.
    c->vntYSales = {12.5, 11, 10, 9, 8, 7, 6, 5, 4, 3};
    c->vntYEPS = {2.15, 2, 1.8, 1.6, 1.4, 1.2, 1, 0.8, 0.6, 0.4};
    c->sngCurPrice = 12.345678f;
    c->sngLatestQEPS = 1;
    return c;
}

} // namespace

TEST(CheckListDEValues, LastFourQuartersEps)
{
    auto c = fixtureCompany();
    c->sngLatestQEPS = 0;
    c->datLatestQEnding = day(2004, 6, 30);
    c->datLatestQData = day(2004, 12, 31); // two quarters later
    c->vntQEPS = QVector<double>(36, 0.0);
    // The two dates lie two quarters apart, so the sum starts at index 2: 0.3 + 0.4 + 0.5 + 0.6 =
    // 1.8.
    for (int i = 0; i < 6; ++i)
        c->vntQEPS[i] = 0.1 * (i + 1);
    CheckListDEValues v;
    LoadCompany(v, *c);
    EXPECT_DOUBLE_EQ(v.m_curLast4QEPS, 1.8); // quarters 2 to 5

    c->vntQEPS = QVector<double>(36, 0.0);
    LoadCompany(v, *c);
    EXPECT_DOUBLE_EQ(v.m_curLast4QEPS, 2.15); // the last fiscal year's EPS
    StoreCompany(v, *c);
    EXPECT_FLOAT_EQ(c->sngLatestQEPS, 2.15f);
}

TEST(CheckListDEValues, LoadRepairsAndPads)
{
    // The clock is fixed because the repairs use today's date: a last fiscal year of 0 becomes the
    // year before, 2007, and an empty study date becomes 29 February 2008.
    ZRDFixedClock clock(QDate(2008, 2, 29));
    auto c = fixtureCompany();
    c->intLastFY = 0;
    c->vntOption->intUnit = 4;
    c->vntOption->strCurSymbol = QStringLiteral("  ");
    c->datLastStudied = vb::zeroDate();
    c->vntYHigh = {20, 18}; // a short array from old data
    c->vntJAssessment.reset();
    CheckListDEValues v;
    // With no assessment in the company there is nothing to copy over these flags, so the load has
    // to reset them itself or they would carry over from one company to the next.
    v.m_vntAsStrikePEHigh = {true, true, true, true, true}; // from a company shown before
    LoadCompany(v, *c);
    EXPECT_EQ(v.m_intLastFiscalYear, 2007);
    EXPECT_EQ(v.m_lngUnit, 6);
    EXPECT_EQ(v.m_strCurSymbol, QStringLiteral("$"));
    EXPECT_EQ(v.m_dtmStudyDate.date(), QDate(2008, 2, 29));
    EXPECT_EQ(v.m_vntYHigh.size(), 10);
    EXPECT_EQ(v.m_vntQEPS.size(), 36);
    EXPECT_EQ(v.m_vntAsStrikePEHigh, QVector<bool>(5, false));
    // The float 12.345678 is held to four decimals as 12.3457, and the three-place format then
    // shows 12.346.
    EXPECT_DOUBLE_EQ(v.m_curCurrentPrice, 12.3457);
    EXPECT_EQ(FormatEntry(vb::cstrDouble(v.m_curCurrentPrice), QStringLiteral("0.000"), false),
              QStringLiteral("12.346"));
}

TEST(CheckListDEValues, FormatEntry)
{
    const struct
    {
        const char *text, *format;
        bool keepZero;
        const char *result;
    } cases[] = {
        {" 12 3/4 ", "0.000", false, "12.750"}, {"0", "0.000", false, ""},    {"0", "0.000", true, "0.000"},
        {"-", "0.000", false, ""},             {"abc", "0.000", false, "abc"}, {"", "0.00", false, ""},
        {"1/15/2005", "mmm/dd/yyyy", false, "Jan/15/2005"},
        {"-2.5", "0.00", false, "-2.50"},      {"12.5", "0.0", false, "12.5"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatEntry(QString::fromLatin1(c.text), QString::fromLatin1(c.format), c.keepZero),
                  QString::fromLatin1(c.result))
            << c.text;
    // A second slash, or a number as large as 10 to the 12th, yields no value, whereas "12 1/2" is
    // read as 12 plus a half.
    EXPECT_FALSE(EntryNumber(QStringLiteral("1/2/3")).has_value());
    EXPECT_FALSE(EntryNumber(QStringLiteral("1000000000000")).has_value());
    EXPECT_EQ(EntryNumber(QStringLiteral("12 1/2")).value_or(0), 12.5);
}

TEST(CheckListDEValues, FiscalYearBoundsAndFormats)
{
    const struct
    {
        const char *text;
        bool valid;
    } years[] = {{"1900", true}, {"3000", true}, {"1899", false}, {"3001", false}, {"20x5", false}, {"", false}};
    for (const auto &y : years)
        EXPECT_EQ(IsValidFiscalYear(QString::fromLatin1(y.text)), y.valid) << y.text;
    EXPECT_EQ(FormatsFor(0).value, QStringLiteral("0.000"));
    EXPECT_EQ(FormatsFor(0).sales, QStringLiteral("0.000"));
    EXPECT_EQ(FormatsFor(1).value, QStringLiteral("0.00"));
    EXPECT_EQ(FormatsFor(2).sales, QStringLiteral("0.0"));
    // The factor is 10 to the power of the first unit less the second: 6 to 3 gives 1000, 6 to 9
    // gives 0.001.
    EXPECT_DOUBLE_EQ(UnitFactor(6, 3), 1000);
    EXPECT_DOUBLE_EQ(UnitFactor(6, 9), 0.001);
}

TEST(CheckListDEValues, AddFiscalYearMovesEveryYearAndClearsEstimatesOnlyOnWriteBack)
{
    auto c = fixtureCompany();
    c->vntJAnalysis->sngEstHighPrice = 50;
    c->sngEPSProjGrRate = 0.12f;
    c->vntJVNL->vntStrikePEHigh = {false, true, false, false, false};
    c->vntJPrefProc->vntStrikeTaxRate = QVector<bool>(10, false);
    // This flag sits on the tenth and oldest year, so adding a year has to drop it along with that
    // year.
    c->vntJPrefProc->vntStrikeTaxRate[9] = true;
    c->intLatestFYNFY = 2005;
    c->vntJFYN->vntLowPE = {14.3, 14.1, 13.9, 13.7, 13.5};
    CheckListDEValues v;
    LoadCompany(v, *c);
    AddFiscalYear(v);
    EXPECT_EQ(v.m_intLastFiscalYear, 2005);
    EXPECT_EQ(v.m_vntYSales[0], 0.0);
    EXPECT_EQ(v.m_vntYSales[1], 12.5);
    EXPECT_EQ(v.m_vntYSales[9], 4.0); // the oldest year dropped
    EXPECT_EQ(v.m_vntCLStrikePEHigh, (QVector<bool>{false, false, true, false, false}));
    EXPECT_FALSE(v.m_vntPPStrikeTaxRate[9]);
    // Nothing reaches the company before the write-back.
    EXPECT_EQ(c->vntJAnalysis->sngEstHighPrice, 50.0f);
    EXPECT_EQ(c->intLastFY, 2004);
    StoreCompany(v, *c);
    EXPECT_EQ(c->intLastFY, 2005);
    EXPECT_EQ(c->vntYSales[1], 12.5);
    EXPECT_EQ(c->vntJAnalysis->sngEstHighPrice, 0.0f);
    EXPECT_EQ(c->sngEPSProjGrRate, 0.0f);
    // The guide's rows stay under their years.
    EXPECT_EQ(c->intLatestFYNFY, 2006);
    EXPECT_EQ(c->vntJFYN->vntLowPE, (QVector<double>{0, 14.3, 14.1, 13.9, 13.7}));

    // Without an added year the estimates stay.
    auto d = fixtureCompany();
    d->vntJAnalysis->sngEstHighPrice = 50;
    LoadCompany(v, *d);
    StoreCompany(v, *d);
    EXPECT_EQ(d->vntJAnalysis->sngEstHighPrice, 50.0f);
}
