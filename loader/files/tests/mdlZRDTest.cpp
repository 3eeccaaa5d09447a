#include "ExchangeTestSupport.h"
#include "LineFile.h"
#include "ZRDClock.h"
#include "mdlZRD.h"
#include "TestDates.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// A version 1.01 line array holding only the given lines.
QStringList sdf(const QList<QPair<int, QString>> &set)
{
    QStringList lines = linesWith(mdlZRD::LineCount, set);
    if (lines[0].isEmpty())
        lines[0] = QStringLiteral("1.01");
    return lines;
}

// Takes the company by value, so a base passed by a test keeps its own fields and can serve
// several reads. A failed read is recorded as a test failure but doesn't stop the test, and the
// company still comes back.
ZRDCompany readSdf(const FileLines &lines, ZRDCompany company = ZRDCompany())
{
    EXPECT_EQ(mdlZRD::ReadZRD(lines, company), ExchangeStatus::Ok);
    return company;
}

} // namespace

TEST(OwnFormat, RoundTripKeepsEveryMemberTheFormatCarries)
{
    ZRDFixedClock clock(QDate(2005, 3, 15));
    const ZRDCompanyPtr original = fullCompany();
    const QStringList lines = mdlZRD::WriteZRD(*original);
    ASSERT_EQ(lines.size(), 372);
    EXPECT_EQ(lines[0], "1.01");

    ZRDCompany target;
    // These presets differ from what fullCompany holds, so a value kept from the target can be
    // told from one read out of the lines.
    target.strSoftwareVersion = QStringLiteral("kept");
    target.strUpdatedPerson = QStringLiteral("kept too");
    target.datLastStudied = day(2003, 3, 3);
    ASSERT_EQ(mdlZRD::ReadZRD(lines, target), ExchangeStatus::Ok);

    // Not carried: the key is cleared, three fields keep the target's values.
    QStringList expected = {"lngCompanyID", "strSoftwareVersion", "datLastStudied", "strUpdatedPerson"};
    // The comparison covers the names and their order. Nested records don't show up in it,
    // although the preferred procedure does lose values, so each of them needs its own comparison
    // below.
    EXPECT_EQ(differences(*original, target), expected);
    EXPECT_EQ(target.lngCompanyID, 0);
    EXPECT_EQ(target.strSoftwareVersion, "kept");
    EXPECT_EQ(target.datLastStudied, day(2003, 3, 3));

    EXPECT_EQ(differences(*original->vntJVNL, *target.vntJVNL), QStringList());
    EXPECT_EQ(differences(*original->vntJGraph, *target.vntJGraph), QStringList());
    EXPECT_EQ(differences(*original->vntJAnalysis, *target.vntJAnalysis), QStringList());
    EXPECT_EQ(differences(*original->vntJKDR, *target.vntJKDR), QStringList());
    EXPECT_EQ(differences(*original->vntJAssessment, *target.vntJAssessment), QStringList());
    EXPECT_EQ(differences(*original->vntJFYN, *target.vntJFYN), QStringList());
    EXPECT_EQ(differences(*original->vntOption, *target.vntOption), QStringList());

    // The preferred procedure keeps two numbers and five of its ten flags;
    // the record still holds ten.
    const ZRDJPrefProc &pref = *target.vntJPrefProc;
    EXPECT_EQ(pref.sngTaxRate, original->vntJPrefProc->sngTaxRate);
    EXPECT_EQ(pref.sngPTIRev, original->vntJPrefProc->sngPTIRev);
    // The reader builds this record anew, so a number the format doesn't carry ends as zero and
    // not as the original's value.
    EXPECT_EQ(pref.sngStartRevenue, 0.0f);
    EXPECT_EQ(pref.sngNumShares, 0.0f);
    ASSERT_EQ(pref.vntStrikeTaxRate.size(), 10);
    EXPECT_EQ(pref.vntStrikeTaxRate.mid(0, 5), original->vntJPrefProc->vntStrikeTaxRate.mid(0, 5));
    EXPECT_EQ(pref.vntStrikeTaxRate.mid(5), QVector<bool>(5, false));

    // Review graphs: new records with the scale factors, kind by index.
    ASSERT_EQ(target.vntJDOLM.size(), 4);
    for (int i = 0; i < 4; ++i) {
        const ZRDJDOLM &graph = *target.vntJDOLM[i];
        // The factors are spaced so that a mixed-up index shows: for i = 2 they are 3.5 and -2.25,
        // with kind 3. All are exact in binary, so plain equality works after the trip through
        // text.
        EXPECT_EQ(graph.sngScaleFactorPositive, 1.5f + i);
        EXPECT_EQ(graph.sngScaleFactorNegative, -0.25f - i);
        EXPECT_EQ(int(graph.GraphType), i + 1);
        EXPECT_EQ(graph.lngJudgmentDOLMID, 0);
        // Compares the pointers, not the contents: the target must own separate graph records, or
        // a later edit of one company would change the other.
        EXPECT_NE(target.vntJDOLM[i], original->vntJDOLM[i]);
    }
}

TEST(OwnFormat, WrittenFileHasTheFixedFrame)
{
    const ZRDCompanyPtr company = fullCompany();
    // The writer has to cope with null records and still leave their lines in place, because a
    // block that vanished would shift all the lines behind it.
    company->vntJAssessment.reset();
    company->vntJKDR.reset();
    const QStringList lines = mdlZRD::WriteZRD(*company);

    // Both ends of a pair belong to the range, so {107, 123} stands for 17 lines. A new field
    // placed on one of these lines makes this test fail.
    const QList<QPair<int, int>> reserved = {{107, 123}, {125, 128}, {138, 143}, {157, 158}, {174, 178},
                                             {206, 208}, {242, 248}, {305, 308}, {327, 338}, {354, 358},
                                             {366, 369}};
    for (const auto &[first, last] : reserved)
        for (int i = first; i <= last; ++i)
            EXPECT_TRUE(lines[i].isEmpty()) << "reserved line " << i;
    // Missing records leave their blocks empty.
    for (int i = 249; i <= 304; ++i)
        EXPECT_TRUE(lines[i].isEmpty()) << "report line " << i;
    for (int i = 339; i <= 353; ++i)
        EXPECT_TRUE(lines[i].isEmpty()) << "assessment line " << i;
    // Notes fold into one line; the review graphs are TAB-terminated lists.
    EXPECT_EQ(lines[100], QStringLiteral("First line \u00e9\u00feSecond line \u20ac"));
    // Here a TAB follows each value, the last one too, so four factors give four TABs. The arrays
    // checked below have TABs only between values: 10 values give 9, 36 give 35 and 72 give 71.
    EXPECT_EQ(lines[370], "1.5\t2.5\t3.5\t4.5\t");
    EXPECT_EQ(lines[144].count(u'\t'), 9);
    EXPECT_EQ(lines[129].count(u'\t'), 35);
    EXPECT_EQ(lines[124].count(u'\t'), 71);
}

TEST(OwnFormat, VersionLineDecidesWhetherTheFileIsRead)
{
    struct Case
    {
        const char *version;
        ExchangeStatus status;
    };
    // What counts is the number on the line: a text without one is refused just like "0", whereas
    // 2 and even -1 pass. The version is therefore no upper limit for what gets read.
    const Case cases[] = {
        {"", ExchangeStatus::BadVersion},  {"0", ExchangeStatus::BadVersion}, {"abc", ExchangeStatus::BadVersion},
        {"1.01", ExchangeStatus::Ok},      {"2", ExchangeStatus::Ok},         {"-1", ExchangeStatus::Ok},
        {"1", ExchangeStatus::Ok},         {"1.00", ExchangeStatus::Ok},
    };
    for (const Case &c : cases) {
        ZRDCompany company;
        company.strName = QStringLiteral("before");
        company.lngCompanyID = 7;
        QStringList lines = sdf({{0, QString::fromLatin1(c.version)}, {3, "after"}});
        // Set once more because sdf replaces an empty version by 1.01, and the first case would
        // then test a valid file.
        lines[0] = QString::fromLatin1(c.version);
        EXPECT_EQ(mdlZRD::ReadZRD(lines, company), c.status) << c.version;
        const bool read = c.status == ExchangeStatus::Ok;
        EXPECT_EQ(company.strName, read ? "after" : "before") << c.version;
        EXPECT_EQ(company.lngCompanyID, read ? 0 : 7) << c.version;
    }
}

TEST(OwnFormat, Version10FileIsUpgradedBeforeReading)
{
    ZRDFixedClock clock(QDate(2006, 1, 10));
    // The lines that 1.01 added hold leftovers in this 1.0 file.
    FileLines lines = sdf({{0, "1.0"},
                             {6, "Jun/30/2004"},
                             {101, "9"},
                             {103, "Jan/31/2006"},
                             {104, "2010"},
                             {105, "16"},
                             {204, "3"},
                             {232, "4"},
                             {238, "5"},
                             {326, "-1"}});
    // The helper receives the lines as const, so what the upgrade does to the caller's array is
    // checked separately below, on a direct call of CheckZRDVersion.
    const ZRDCompany company = readSdf(lines);
    EXPECT_EQ(company.sngEPSMinProjGrRate, 0.0f);
    EXPECT_EQ(company.datLatestMData, day(2005, 12, 30));
    EXPECT_EQ(company.intLatestFYNFY, 2005);
    EXPECT_EQ(company.intFYNGraphDisplay, 0);
    EXPECT_EQ(company.vntJGraph->sngEPSMinProjY1, 0.0f);
    EXPECT_EQ(company.vntJAnalysis->sngIndusAvgPTI, 0.0f);
    EXPECT_EQ(company.vntJAnalysis->sngSelLowPrice, 0.0f);
    EXPECT_FALSE(company.vntOption->blnEPSMinProjLine);

    // The upgrade works in place on the caller's array; the version line
    // keeps its text.
    EXPECT_TRUE(mdlZRD::CheckZRDVersion(lines));
    const QStringList upgraded = lines.toStringList();
    EXPECT_EQ(upgraded[0], "1.0");
    EXPECT_EQ(upgraded[101], "0");
    EXPECT_EQ(upgraded[103], "");
    EXPECT_EQ(upgraded[326], "0");
    EXPECT_EQ(upgraded[6], "Jun/30/2004");
}

TEST(OwnFormat, DerivedDatesAndYears)
{
    ZRDFixedClock clock(QDate(2006, 1, 10));
    struct Case
    {
        const char *lastFY;
        const char *line103;
        const char *line104;
        QDateTime latestMData;
        int latestFYNFY;
    };
    const Case cases[] = {
        {"Dec/31/2004", "", "", day(2005, 12, 31), 2005},
        {"Jun/30/2004", "n/a", "2003", day(2005, 12, 30), 2005},
        {"Mar/31/2004", "", "2008", day(2004, 12, 31), 2008},
        // A date on line 103 is taken even outside the usual range.
        {"Dec/31/2004", "Dec/30/1899", "2005.5", day(1899, 12, 30), 2006},
    };
    for (const Case &c : cases) {
        const ZRDCompany company = readSdf(sdf({{6, c.lastFY}, {103, c.line103}, {104, c.line104}}));
        EXPECT_EQ(company.datLatestMData, c.latestMData) << c.lastFY << " " << c.line103;
        EXPECT_EQ(company.intLatestFYNFY, c.latestFYNFY) << c.lastFY << " " << c.line104;
    }

    // A zero date is written unchecked on line 103 and comes back.
    ZRDCompany zero;
    zero.datLatestMData = vb::zeroDate();
    const QStringList lines = mdlZRD::WriteZRD(zero);
    EXPECT_EQ(lines[103], "Dec/30/1899");
    EXPECT_EQ(readSdf(lines).datLatestMData, vb::zeroDate());
}

TEST(OwnFormat, CreationDateFallsBackToUpdateDate)
{
    ZRDCompany base;
    // Two different dates, so that the results below show which source the creation date came
    // from.
    base.datDataUpdated = day(2001, 1, 1);
    base.datDataCreated = day(2000, 1, 1);

    ZRDCompany fromLine1 = readSdf(sdf({{1, "Feb/03/2005"}, {106, ""}}), base);
    EXPECT_EQ(fromLine1.datDataUpdated, day(2005, 2, 3));
    EXPECT_EQ(fromLine1.datDataCreated, day(2005, 2, 3));

    // Neither line yields a date: 1 January 1900 is out of range and "soon" is no date. The update
    // date stays at the base's value, and the creation date still falls back to it, giving up its
    // own 1 January 2000.
    ZRDCompany neither = readSdf(sdf({{1, "Jan/01/1900"}, {106, "soon"}}), base);
    EXPECT_EQ(neither.datDataUpdated, day(2001, 1, 1));
    EXPECT_EQ(neither.datDataCreated, day(2001, 1, 1));

    ZRDCompany both = readSdf(sdf({{1, "Feb/03/2005"}, {106, "Nov/30/2004"}}), base);
    EXPECT_EQ(both.datDataCreated, day(2004, 11, 30));
}

TEST(OwnFormat, LineEncodings)
{
    ZRDFixedClock clock(QDate(2006, 1, 10));
    ZRDCompany base;
    // The nines separate two outcomes that would look alike with a base of zero: a bad text read
    // as 0, and a line not taken, which leaves the 9.
    base.sngCurPE = 9;
    base.intNumDataYears = 9;
    base.intFYNGraphDisplay = 9;
    base.datLatestQData = day(2003, 3, 31);

    struct Case
    {
        int line;
        const char *text;
        std::function<QVariant(const ZRDCompany &)> field;
        QVariant expected;
    };
    auto pe = [](const ZRDCompany &c) { return QVariant(c.sngCurPE); };
    auto years = [](const ZRDCompany &c) { return QVariant(c.intNumDataYears); };
    auto display = [](const ZRDCompany &c) { return QVariant(c.intFYNGraphDisplay); };
    auto qdata = [](const ZRDCompany &c) { return QVariant(c.datLatestQData); };
    // Examples of the rules: "1,5" stops at the comma and gives 1, and 7.5 and 6.5 go to the even
    // neighbours 8 and 6. The value 40000 exceeds 32767 and leaves the preset 9, whereas "abc" on
    // the same line gives 0.
    const Case cases[] = {
        // Decimal: the leading number, blanks skipped.
        {14, "1,5", pe, 1.0f},
        {14, "1 000", pe, 1000.0f},
        {14, "2.5E3", pe, 2500.0f},
        {14, "-0.25x", pe, -0.25f},
        {14, "", pe, 0.0f},
        {14, "abc", pe, 0.0f},
        // Integer: rounded half to even, the 16-bit range.
        {8, "7.5", years, 8},
        {8, "6.5", years, 6},
        {8, "abc", years, 0},
        {8, "40000", years, 9},
        // Strict integer: a line that is not one number is not taken.
        {105, "3", display, 3},
        {105, "3 apples", display, 9},
        {105, "", display, 9},
        // Dates: English months whatever the locale, range-checked.
        {9, "Dec/31/2004", qdata, day(2004, 12, 31)},
        {9, "dec/31/2004", qdata, day(2004, 12, 31)},
        {9, "12/31/2004", qdata, day(2004, 12, 31)},
        {9, "Jan/01/1900", qdata, day(2003, 3, 31)},
        {9, "Dec/01/2999", qdata, day(2003, 3, 31)},
        {9, "31.12.2004", qdata, day(2003, 3, 31)},
        {9, "", qdata, day(2003, 3, 31)},
    };
    for (const Case &c : cases) {
        const ZRDCompany company = readSdf(sdf({{c.line, QString::fromUtf8(c.text)}}), base);
        EXPECT_EQ(c.field(company), c.expected) << "line " << c.line << " \"" << c.text << "\"";
    }
}

TEST(OwnFormat, ArrayLines)
{
    const ZRDCompany company = readSdf(sdf({{144, "1\t2\t3"},
                                            {145, "1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12"},
                                            {146, "1.5\t\t2"},
                                            {147, ""},
                                            {137, "Mar/15/2005\t\tsoon\t12/31/2004"}}));
    EXPECT_EQ(company.vntYEPS, QVector<double>({1, 2, 3, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(company.vntYLow, QVector<double>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(company.vntYPTI, QVector<double>({1.5, 0, 2, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(company.vntYNetInc, QVector<double>(10, 0.0));
    ASSERT_EQ(company.vntQExDiv.size(), 36);
    // Parts that are no date become null dates but keep their position, so the fourth part still
    // lands at index 3 and the dates stay matched to their quarters.
    EXPECT_EQ(company.vntQExDiv[0], day(2005, 3, 15));
    EXPECT_TRUE(company.vntQExDiv[1].isNull());
    EXPECT_TRUE(company.vntQExDiv[2].isNull());
    EXPECT_EQ(company.vntQExDiv[3], day(2004, 12, 31));

    // Short arrays write what they have; invalid dates become empty parts.
    ZRDCompany shortArrays;
    // Writing doesn't pad: two values give a single TAB, unlike the nine of a full array. The
    // dates do keep a place for each entry, so three entries with one valid date give that date
    // and two TABs.
    shortArrays.vntYEPS = {1.25, -2};
    shortArrays.vntQExDiv = {day(2005, 3, 15), QDateTime(), day(1899, 12, 30)};
    const QStringList lines = mdlZRD::WriteZRD(shortArrays);
    EXPECT_EQ(lines[144], "1.25\t-2");
    EXPECT_EQ(lines[137], "Mar/15/2005\t\t");
}

TEST(OwnFormat, JudgmentLines)
{
    ZRDFixedClock clock(QDate(2006, 1, 10));
    // Fifteen parts, the second not a number. The unreadable part counts as 0 without shifting the
    // 3 behind it, and intKDR0n takes the thirteenth part, a 0, not the 7 or 8 that follow.
    const QString marks = QStringLiteral("1\tx\t3\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t7\t8");
    const ZRDCompany company = readSdf(sdf({{164, "2.5"},
                                            {165, "1"},
                                            {203, "-1\t0\t0"},
                                            {212, "four"},
                                            {213, "12.5x"},
                                            {232, "12.5x"},
                                            {233, " 7.5 "},
                                            {250, marks},
                                            {303, "n/a"},
                                            {309, "0"},
                                            {310, "yes"},
                                            {320, "9.5"},
                                            {322, ""},
                                            {370, "1.5\t2\t\t3\t"},
                                            {371, "1\t2"}}));
    EXPECT_EQ(company.vntJVNL->intPastCompare, 2);
    EXPECT_TRUE(company.vntJVNL->blnPEContinue);
    EXPECT_EQ(company.vntJGraph->vntStrike, QVector<bool>({true, false, false, false, false, false, false, false,
                                                           false, false}));
    EXPECT_EQ(company.vntJAnalysis->intLeadPeriod, 4);
    EXPECT_EQ(company.vntJAnalysis->sngAvgPEHigh, 12.5f);
    EXPECT_EQ(company.vntJAnalysis->sngIndusAvgPTI, 0.0f);
    EXPECT_EQ(company.vntJAnalysis->sngIndusAvgROE, 7.5f);
    const ZRDJReport &report = *company.vntJKDR;
    EXPECT_EQ(report.intKDR0b, 1);
    EXPECT_EQ(report.intKDR0c, 0);
    EXPECT_EQ(report.intKDR0d, 3);
    EXPECT_EQ(report.intKDR0n, 0);
    EXPECT_EQ(report.datKDR8g, day(2006, 1, 10));
    EXPECT_FALSE(company.vntOption->blnBookVal);
    EXPECT_TRUE(company.vntOption->blnTaxRate);
    EXPECT_EQ(company.vntOption->intUnit, 10);
    EXPECT_EQ(company.vntOption->strCurSymbol, "");
    ASSERT_EQ(company.vntJDOLM.size(), 4);
    EXPECT_EQ(company.vntJDOLM[0]->sngScaleFactorPositive, 1.5f);
    // The empty third part gives 0 and keeps the 3 for the fourth graph. The negative list has two
    // parts, so the third graph gets 0 there as well.
    EXPECT_EQ(company.vntJDOLM[2]->sngScaleFactorPositive, 0.0f);
    EXPECT_EQ(company.vntJDOLM[3]->sngScaleFactorPositive, 3.0f);
    EXPECT_EQ(company.vntJDOLM[2]->sngScaleFactorNegative, 0.0f);
    // Every record is new, also the assessment a new company lacks.
    ASSERT_TRUE(company.vntJAssessment);
    EXPECT_EQ(company.vntJAssessment->vntContribFactors, QVector<bool>(5, false));
}

TEST(OwnFormat, TextFieldsStayOnOneLine)
{
    ZRDCompany company;
    // A CR LF pair counts as one break and becomes one space. Replacing the two characters
    // separately would leave two.
    company.strName = QStringLiteral("two\r\nlines\rand\nmore");
    company.vntJVNL->strReason = QStringLiteral("a\nb");
    company.strNotes = QStringLiteral("a\nb\r\nc\rd");
    const QStringList lines = mdlZRD::WriteZRD(company);
    EXPECT_EQ(lines[3], "two lines and more");
    EXPECT_EQ(lines[159], "a b");
    EXPECT_EQ(lines[100], QStringLiteral("a\u00feb\u00fec\u00fed")) << "a lone LF is a line break too";

    // Both letter cases of the marker unfold, a typed one included.
    const ZRDCompany read = readSdf(sdf({{100, QStringLiteral("x\u00fey\u00dez")}}));
    // Unfolding gives CR LF whichever break was folded, so notes written with a lone LF don't come
    // back character for character.
    EXPECT_EQ(read.strNotes, "x\r\ny\r\nz");
}

TEST(OwnFormat, ShortOrEmptyArraysAreRefusedAndLeaveTheCompany)
{
    ZRDCompany company;
    company.strName = QStringLiteral("unchanged");
    // Keeps a pointer to the record from before the calls. The comparison at the end then shows
    // that a refused read didn't even swap in an equal new record.
    const ZRDJGraphPtr graph = company.vntJGraph;

    QStringList truncated = mdlZRD::WriteZRD(*fullCompany()).mid(0, 201);
    EXPECT_EQ(mdlZRD::ReadZRD(truncated, company), ExchangeStatus::Truncated);
    EXPECT_EQ(mdlZRD::ReadZRD(QStringList(), company), ExchangeStatus::Empty);
    EXPECT_EQ(company.strName, "unchanged");
    EXPECT_EQ(company.vntJGraph, graph);
}
