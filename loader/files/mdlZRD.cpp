/*
 * Converts a company and its judgement records to and from the numbered text lines of the exchange
 * format. Tables pair a line number and an encoding with a record member, and the same table
 * serves reading and writing, so both directions stay in step. Lines that need a fallback, a
 * packed layout or a value from another field have helpers of their own. Reading goes from the
 * version check, which may fill in lines, to the company fields and then the judgement records,
 * all on a copy of the company. Writing starts with the company, because that step creates the
 * line array the judgement step fills.
 */
#include "mdlZRD.h"

#include "ExchangeFields.h"
#include "ZRDCompany.h"

#include <algorithm>
#include <iterator>

using namespace exchange;
using E = Encoding;

namespace {

// Company lines that follow the plain encodings; lines 1, 103, 104 and 106
// have rules of their own. Scalars first, then the notes, then the arrays.
using C = ZRDCompany;
const FieldLine<C> companyLines[] = {
    {2, E::Text, &C::strCode},
    {3, E::Text, &C::strName},
    {4, E::Text, &C::strSymbol},
    {5, E::Date, &C::datLatestQEnding},
    {6, E::Date, &C::datLastFY},
    {7, E::Integer, &C::intLastFY},
    {8, E::Integer, &C::intNumDataYears},
    {9, E::Date, &C::datLatestQData},
    {105, E::StrictInteger, &C::intFYNGraphDisplay},
    {102, E::Text, &C::strDataSource},
    {10, E::Text, &C::strSector},
    {11, E::Text, &C::strExchange},
    {12, E::Text, &C::strIndustry},
    {13, E::Decimal, &C::sngCurPrice},
    {14, E::Decimal, &C::sngCurPE},
    {15, E::Decimal, &C::sngCurDiv},
    {16, E::Decimal, &C::sngHighPrice52W},
    {17, E::Decimal, &C::sngLowPrice52W},
    {18, E::Decimal, &C::sngCSO},
    {19, E::Decimal, &C::sngACS},
    {20, E::Decimal, &C::sngPSO},
    {21, E::Decimal, &C::sngAPS},
    {22, E::Decimal, &C::sngTotalDebt},
    {23, E::Decimal, &C::sngPotDilution},
    {24, E::Decimal, &C::sngLatestQRev},
    {25, E::Decimal, &C::sngYearAgoQRev},
    {26, E::Decimal, &C::sngLatestQEPS},
    {27, E::Decimal, &C::sngYearAgoQEPS},
    {28, E::Decimal, &C::sngEPSQGrowth},
    {29, E::Decimal, &C::sngEPSProjGrRate},
    {101, E::Decimal, &C::sngEPSMinProjGrRate},
    {30, E::Decimal, &C::sngRevQGrowth},
    {31, E::Decimal, &C::sngRevProjGrRate},
    {32, E::Decimal, &C::sngCurYield},
    {33, E::Decimal, &C::sngAverageYield},
    {34, E::Decimal, &C::sngHighYield},
    {35, E::Decimal, &C::sngEPSHistGrowth},
    {36, E::Decimal, &C::sngPEAverage},
    {37, E::Decimal, &C::sngUpDownRatio},
    {38, E::Decimal, &C::sngRev5YrEst},
    {39, E::Decimal, &C::sngAvg5YrPTI},
    {40, E::Decimal, &C::sngTaxRate},
    {41, E::Decimal, &C::sngPrefDiv},
    {42, E::Decimal, &C::sngProjLiab},
    {43, E::Decimal, &C::sngProjOutstShares},
    {44, E::Decimal, &C::sngEPSPrefProc},
    {45, E::Decimal, &C::sngEPSVisualEst},
    {46, E::Decimal, &C::sngEPSLastCYTrend},
    {47, E::Decimal, &C::sngRevHistGrowth},
    {48, E::Decimal, &C::sngAvg5YrROE},
    {49, E::Decimal, &C::sngEstLowPrice},
    {50, E::Decimal, &C::sngEstAvgPrice},
    {51, E::Decimal, &C::sngSellLevelPrice},
    {52, E::Decimal, &C::sngProjDivPayout},
    {53, E::Decimal, &C::sngEPSPrevHigh},
    {54, E::Decimal, &C::sngCurCash},
    {55, E::Decimal, &C::sngCurAcctRec},
    {56, E::Decimal, &C::sngCurInv},
    {57, E::Decimal, &C::sngCurAssets},
    {58, E::Decimal, &C::sngShortTermDebt},
    {59, E::Decimal, &C::sngCurLiabilities},
    {60, E::Decimal, &C::sngYearAgoCash},
    {61, E::Decimal, &C::sngYearAgoAcctRec},
    {62, E::Decimal, &C::sngYearAgoInv},
    {63, E::Decimal, &C::sngYearAgoAssets},
    {64, E::Decimal, &C::sngYearAgoDebt},
    {65, E::Decimal, &C::sngYearAgoLiab},
    {66, E::Decimal, &C::sngTotalCap},
    {67, E::Decimal, &C::sngTotalAssets},
    {68, E::Decimal, &C::sngInterestCov},
    {69, E::Decimal, &C::sngTotalReturn},
    {70, E::Decimal, &C::sngSevereLowPrice},
    {71, E::Decimal, &C::sngInsideOwnership},
    {72, E::Decimal, &C::sngInstHoldings},
    {73, E::Decimal, &C::sngEPSACE5YrProjGr},
    {74, E::Text, &C::strVLPage},
    {75, E::Decimal, &C::sngSplitRatio},
    {76, E::Decimal, &C::sngPrefStock},
    {77, E::Text, &C::strSPStockRank},
    {78, E::Text, &C::strVLFinRating},
    {79, E::Decimal, &C::sngBeta},
    {80, E::Decimal, &C::sngEPSACE5YrEst},
    {81, E::Decimal, &C::sngEPSHist5YrGr},
    {82, E::Decimal, &C::sngSPRating},
    {83, E::Decimal, &C::sngRevHist5YrGr},
    {84, E::Decimal, &C::sngEPSHist5YrGrR2},
    {85, E::Text, &C::strIndustryGroup},
    {86, E::Decimal, &C::sngEPSNextYearEst},
    {87, E::Decimal, &C::sngRevHist5YrGrR2},
    {91, E::Text, &C::strAddress1},
    {92, E::Text, &C::strAddress2},
    {93, E::Text, &C::strCity},
    {94, E::Text, &C::strProvState},
    {95, E::Text, &C::strPostalCode},
    {96, E::Text, &C::strCountry},
    {97, E::Text, &C::strURLAddress},
    {98, E::Text, &C::strPhoneNumber},
    {99, E::Text, &C::strContactName},
    {88, E::Text, &C::strVLTimeliness},
    {89, E::Text, &C::strVLSafety},
    {90, E::Decimal, &C::sngCommDiv},
    {100, E::Notes, &C::strNotes},
    {148, E::DecimalArray, &C::vntYHigh, C::YearCount},
    {145, E::DecimalArray, &C::vntYLow, C::YearCount},
    {149, E::DecimalArray, &C::vntYSales, C::YearCount},
    {146, E::DecimalArray, &C::vntYPTI, C::YearCount},
    {147, E::DecimalArray, &C::vntYNetInc, C::YearCount},
    {144, E::DecimalArray, &C::vntYEPS, C::YearCount},
    {151, E::DecimalArray, &C::vntYDiv, C::YearCount},
    {152, E::DecimalArray, &C::vntYLongTDebt, C::YearCount},
    {156, E::DecimalArray, &C::vntYShareOust, C::YearCount},
    {150, E::DecimalArray, &C::vntYCashFlow, C::YearCount},
    {154, E::DecimalArray, &C::vntYTaxRate, C::YearCount},
    {155, E::DecimalArray, &C::vntYBookVal, C::YearCount},
    {153, E::DecimalArray, &C::vntYComEquity, C::YearCount},
    {129, E::DecimalArray, &C::vntQEPS, C::QuarterCount},
    {131, E::DecimalArray, &C::vntQSales, C::QuarterCount},
    {130, E::DecimalArray, &C::vntQPTI, C::QuarterCount},
    {132, E::DecimalArray, &C::vntQNetInc, C::QuarterCount},
    {133, E::DecimalArray, &C::vntQDiv, C::QuarterCount},
    {134, E::DecimalArray, &C::vntQCSO, C::QuarterCount},
    {135, E::DecimalArray, &C::vntQTaxRate, C::QuarterCount},
    {136, E::DecimalArray, &C::vntQDeprec, C::QuarterCount},
    {137, E::DateArray, &C::vntQExDiv, C::QuarterCount},
    {124, E::DecimalArray, &C::vntMPrice, C::MonthCount},
};

constexpr int LineDataUpdated = 1;
constexpr int LineLatestMData = 103;
constexpr int LineLatestFYNFY = 104;
constexpr int LineDataCreated = 106;

// The two dates are single entries so that ReadZRDCompany can copy one to the other between the
// two reads.
const FieldLine<C> dataUpdatedLine{LineDataUpdated, E::Date, &C::datDataUpdated};
const FieldLine<C> dataCreatedLine{LineDataCreated, E::Date, &C::datDataCreated};

using CL = ZRDJCheckList;
const FieldLine<CL> checkListLines[] = {
    {159, E::Text, &CL::strReason},
    {160, E::BooleanArray, &CL::vntDiscuss, 9},
    {161, E::Text, &CL::strCompare},
    {162, E::Text, &CL::strStockSold},
    {163, E::Text, &CL::strUnusualPE},
    {164, E::StrictInteger, &CL::intPastCompare},
    {165, E::Boolean, &CL::blnPEContinue},
    {166, E::Decimal, &CL::sngPELow},
    {167, E::Decimal, &CL::sngPEHigh},
    {168, E::BooleanArray, &CL::vntStrikePEHigh, 5},
    {169, E::BooleanArray, &CL::vntStrikePELow, 5},
    {170, E::Text, &CL::strRevObj},
    {171, E::Text, &CL::strEPSObj},
    {172, E::Text, &CL::strProjEPSObj},
    {173, E::Text, &CL::strStockPrice},
};

using G = ZRDJGraph;
const FieldLine<G> graphLines[] = {
    {179, E::Decimal, &G::sngEPSProjLabel1X},
    {180, E::Decimal, &G::sngEPSProjLabel1Y},
    {181, E::Decimal, &G::sngEPSProjLabel2X},
    {182, E::Decimal, &G::sngEPSProjLabel2Y},
    {183, E::Decimal, &G::sngRevProjLabel1X},
    {184, E::Decimal, &G::sngRevProjLabel1Y},
    {185, E::Decimal, &G::sngRevProjLabel2X},
    {186, E::Decimal, &G::sngRevProjLabel2Y},
    {187, E::Decimal, &G::sngRevTrendX1},
    {188, E::Decimal, &G::sngRevTrendY1},
    {189, E::Decimal, &G::sngRevTrendX2},
    {190, E::Decimal, &G::sngRevTrendY2},
    {191, E::Decimal, &G::sngEPSTrendX1},
    {192, E::Decimal, &G::sngEPSTrendY1},
    {193, E::Decimal, &G::sngEPSTrendX2},
    {194, E::Decimal, &G::sngEPSTrendY2},
    {195, E::Decimal, &G::sngRevProjY1},
    {196, E::Decimal, &G::sngRevProjY2},
    {197, E::Decimal, &G::sngEPSProjY1},
    {198, E::Decimal, &G::sngEPSProjY2},
    {199, E::Decimal, &G::sngFactorPrice52W},
    {200, E::Decimal, &G::sngFactorEPS},
    {201, E::Decimal, &G::sngFactorPTI},
    {202, E::Decimal, &G::sngFactorRev},
    {203, E::BooleanArray, &G::vntStrike, 10},
    {204, E::Decimal, &G::sngEPSMinProjY1},
    {205, E::Decimal, &G::sngEPSMinProjY2},
};

using A = ZRDJAnalysis;
const FieldLine<A> analysisLines[] = {
    {209, E::Text, &A::strTrendROE},
    {210, E::Text, &A::strTrendPTI},
    {211, E::Text, &A::strTrendDebt2Eq},
    {212, E::StrictInteger, &A::intLeadPeriod},
    {213, E::Decimal, &A::sngAvgPEHigh},
    {214, E::Decimal, &A::sngAvgLowPrice},
    {215, E::Decimal, &A::sngAvgPayout},
    {216, E::Decimal, &A::sngAvgPELow},
    {217, E::Decimal, &A::sngProjAvgLowPrice},
    {218, E::Decimal, &A::sngProjPriceLow},
    {219, E::Decimal, &A::sngProjAvgPEHigh},
    {220, E::Decimal, &A::sngProjAvgPELow},
    {221, E::Decimal, &A::sngEstLowEPS},
    {222, E::Decimal, &A::sngEPSEstHigh},
    {223, E::Decimal, &A::sngEstHighPrice},
    {224, E::Decimal, &A::sngRecentLow},
    {225, E::BooleanArray, &A::vntStrikeD2Eq, 5},
    {226, E::BooleanArray, &A::vntStrikeROE, 5},
    {227, E::BooleanArray, &A::vntStrikePTI, 5},
    {228, E::BooleanArray, &A::vntStrikeLowPrice, 5},
    {229, E::BooleanArray, &A::vntStrikePEHigh, 5},
    {230, E::BooleanArray, &A::vntStrikePELow, 5},
    {231, E::BooleanArray, &A::vntStrikePayout, 5},
    {232, E::StrictDecimal, &A::sngIndusAvgPTI},
    {233, E::StrictDecimal, &A::sngIndusAvgROE},
    {234, E::StrictDecimal, &A::sngIndusAvgDebt2Eq},
    {235, E::Decimal, &A::sngEPSMinEstHigh},
    {236, E::Decimal, &A::sngEstMinHighPrice},
    {237, E::Decimal, &A::sngSelHighPrice},
    {238, E::Decimal, &A::sngSelLowPrice},
};

// The file keeps five tax-rate strike flags, the record ten.
constexpr int FileTaxRateFlags = 5;
using P = ZRDJPrefProc;
// Only the first five tax-rate flags reach the file, so flags six to ten come back as false after
// a write and a read, whatever they were before.
const FieldLine<P> prefProcLines[] = {
    {239, E::Decimal, &P::sngTaxRate},
    {240, E::Decimal, &P::sngPTIRev},
    {241, E::BooleanArray, &P::vntStrikeTaxRate, FileTaxRateFlags},
};

using R = ZRDJReport;
const FieldLine<R> reportLines[] = {
    {249, E::Text, &R::strKDR0a},
    {251, E::Text, &R::strKDR1a},
    {252, E::Text, &R::strKDR1b},
    {253, E::Text, &R::strKDR1c},
    {254, E::Text, &R::strKDR1d},
    {255, E::Text, &R::strKDR1e},
    {256, E::Text, &R::strKDR1f},
    {257, E::Text, &R::strKDR1g},
    {258, E::Text, &R::strKDR1h},
    {259, E::Text, &R::strKDR1i},
    {260, E::Text, &R::strKDR1j},
    {261, E::Text, &R::strKDR2a},
    {262, E::Text, &R::strKDR2c},
    {263, E::Text, &R::strKDR2d},
    {264, E::Text, &R::strKDR2h},
    {265, E::Text, &R::strKDR2i},
    {266, E::Text, &R::strKDR2j},
    {267, E::Text, &R::strKDR3a},
    {268, E::Text, &R::strKDR3b},
    {269, E::Text, &R::strKDR3c},
    {270, E::Text, &R::strKDR3g},
    {271, E::Text, &R::strKDR4b},
    {272, E::Text, &R::strKDR4d},
    {273, E::Text, &R::strKDR4e},
    {274, E::Text, &R::strKDR5a},
    {275, E::Text, &R::strKDR5b},
    {276, E::Text, &R::strKDR5c},
    {277, E::Text, &R::strKDR5d},
    {278, E::Text, &R::strKDR5e},
    {279, E::Text, &R::strKDR5f},
    {280, E::Text, &R::strKDR5g},
    {281, E::Text, &R::strKDR5h},
    {282, E::Text, &R::strKDR5i},
    {283, E::Text, &R::strKDR5j},
    {284, E::Text, &R::strKDR5k},
    {285, E::Text, &R::strKDR6b},
    {286, E::Text, &R::strKDR6c},
    {287, E::Text, &R::strKDR6d},
    {288, E::Text, &R::strKDR6e},
    {289, E::Text, &R::strKDR6f},
    {290, E::Text, &R::strKDR6g},
    {291, E::Text, &R::strKDR6h},
    {292, E::Text, &R::strKDR6i},
    {293, E::Text, &R::strKDR6j},
    {294, E::Text, &R::strKDR7a},
    {295, E::Text, &R::strKDR7b},
    {296, E::Text, &R::strKDR7c},
    {297, E::Text, &R::strKDR7d},
    {298, E::Decimal, &R::sngKDR8b},
    {299, E::Decimal, &R::sngKDR8c},
    {300, E::Decimal, &R::sngKDR8d},
    {301, E::Text, &R::strKDR8e},
    {302, E::Text, &R::strKDR8f},
    {303, E::Date, &R::datKDR8g},
    {304, E::Decimal, &R::sngKDR8h},
};

// Line 250: the thirteen marks of section 0, TAB-separated.
constexpr int LineReportMarks = 250;
int R::*const reportMarks[] = {
    &R::intKDR0b, &R::intKDR0c, &R::intKDR0d, &R::intKDR0e, &R::intKDR0f, &R::intKDR0g, &R::intKDR0h,
    &R::intKDR0i, &R::intKDR0j, &R::intKDR0k, &R::intKDR0l, &R::intKDR0m, &R::intKDR0n,
};
// Taken from the array, so that the loops and the split and join calls follow when a mark is
// added.
constexpr int ReportMarkCount = int(std::size(reportMarks));

using O = ZRDOption;
const FieldLine<O> optionLines[] = {
    {309, E::Boolean, &O::blnBookVal},
    {310, E::Boolean, &O::blnTaxRate},
    {311, E::Boolean, &O::blnLockBasicInfo},
    {312, E::Boolean, &O::blnRevPlot},
    {313, E::Boolean, &O::blnRevTrendLine},
    {314, E::Boolean, &O::blnRevProjLine},
    {315, E::Boolean, &O::blnEPSPlot},
    {316, E::Boolean, &O::blnEPSTrendLine},
    {317, E::Boolean, &O::blnEPSProjLine},
    {318, E::Boolean, &O::blnPricePlot},
    {319, E::Boolean, &O::blnPTIPlot},
    {320, E::StrictInteger, &O::intUnit},
    {321, E::StrictInteger, &O::intPEMethod},
    {322, E::Text, &O::strCurSymbol},
    {323, E::Boolean, &O::blnDebt2Eq},
    {324, E::Boolean, &O::blnPart3Extra},
    {325, E::StrictInteger, &O::intReportPeriod},
    {326, E::Boolean, &O::blnEPSMinProjLine},
};

using S = ZRDJAssessment;
// This block starts at 339 while the options end at 326; no table entry uses the lines between
// them.
const FieldLine<S> assessmentLines[] = {
    {339, E::Text, &S::strSalesIncreasing},
    {340, E::Decimal, &S::sngProjSalesGrowth},
    {341, E::BooleanArray, &S::vntContribFactors, 5},
    {342, E::Text, &S::strOtherFactors},
    {343, E::Text, &S::strEPSIncreasing},
    {344, E::Decimal, &S::sngProjEPSGrowth},
    {345, E::Text, &S::strHistSalesEPSGrowth},
    {346, E::Text, &S::strHistEPSGrowthToSales},
    {347, E::Text, &S::strSalesEPSObjectives},
    {348, E::BooleanArray, &S::vntStrikePEHigh, 5},
    {349, E::BooleanArray, &S::vntStrikePELow, 5},
    {350, E::Decimal, &S::sngHistAvgPE},
    {351, E::Text, &S::strPriceAppreciation},
    {352, E::Text, &S::strCurPECompareAvgPE},
    {353, E::Text, &S::strFactorsToContinue},
};

using F = ZRDJFYN;
const FieldLine<F> guideLines[] = {
    {359, E::DecimalArray, &F::vntHiPE, 5},
    {360, E::DecimalArray, &F::vntLowPE, 5},
    {361, E::DecimalArray, &F::vntBuyBelow, 5},
    {362, E::DecimalArray, &F::vntSellAbove, 5},
    {363, E::Decimal, &F::sngPEScaleFactor},
    {364, E::Decimal, &F::sngPriceZoneScaleFactor},
    {365, E::Decimal, &F::sngRVScaleFactor},
};

// Both lines hold one value for each review graph, in the order of vntJDOLM. The file does not
// store the number of graphs or their types.
constexpr int LineDOLMPositive = 370;
constexpr int LineDOLMNegative = 371;

// Lines that version 1.01 added, with the neutral value a 1.0 file gets.
struct UpgradeLine
{
    // Index into the line array, counted from 0 with the version line as 0.
    int line;
    // Points to string literals, which exist for the whole run, so a view of the text handed to
    // the line array cannot outlive it.
    const char16_t *text;
};
const UpgradeLine upgradeLines[] = {
    {101, u"0"}, {204, u"0"}, {205, u"0"}, {232, u"0"}, {233, u"0"}, {234, u"0"}, {235, u"0"},
    {236, u"0"}, {237, u"0"}, {238, u"0"}, {326, u"0"}, {103, u""},  {104, u""},  {105, u"0"},
};

// The version number of line 0; 0 for an absent line or one that does not
// start with a number. A number beyond single precision counts as some
// version other than 0 and 1.
float versionOf(const FileLines &lines)
{
    const QStringView *versionLine = lineAt(lines, 0);
    if (!versionLine)
        return 0.0f;
    const auto version = leadingSingle(*versionLine);
    // The value -1 is neither 0 nor 1, so CheckZRDVersion() accepts such a file and leaves its
    // lines as they are.
    return version ? *version : -1.0f;
}

// A block read into a new record with its class defaults.
template <class Rec, std::size_t N>
std::shared_ptr<Rec> readBlock(const FileLines &lines, const FieldLine<Rec> (&table)[N])
{
    // The record is never null, and members that the table does not name keep the values its
    // constructor gave them. The table's length is deduced from the array, so a new entry needs no
    // count changed.
    auto record = std::make_shared<Rec>();
    readFields(lines, table, *record);
    return record;
}

// A block written only when the company holds its record.
template <class Rec, std::size_t N>
void writeBlock(QStringList &lines, const FieldLine<Rec> (&table)[N], const std::shared_ptr<Rec> &record)
{
    // A missing record leaves its lines as they were in the array, which means empty in an array
    // that WriteZRDCompany() has just created.
    if (record)
        writeFields(lines, table, *record);
}

// The latest month of price data that a file without one implies: the end
// of the calendar year after the fiscal year's (or of that calendar year
// when the fiscal year ends before June).
void deriveLatestMData(ZRDCompany &company)
{
    const QDateTime lastFY = vbDate(company.datLastFY);
    const int month = lastFY.date().month();
    // The sum always lands in a December. A fiscal year ending in May 2020 gives 12 - 5 = 7 months
    // and so December 2020; one ending in June 2020 gives 6 + 12 = 18 months and so December 2021;
    // one ending in December 2020 gives 0 + 12 and also December 2021.
    const int months = 12 - month + (month >= 6 ? 12 : 0);
    const QDateTime derived = vb::dateAdd(QStringLiteral("m"), months, lastFY);
    if (derived.isValid())
        company.datLatestMData = derived;
}

// There are three outcomes: an absent line keeps the company's present date, a readable date is
// taken over, and text that is no date leads to the date derived from datLastFY. That field must
// therefore hold the file's value before this runs.
void readLatestMData(const FileLines &lines, ZRDCompany &company)
{
    const QStringView *text = lineAt(lines, LineLatestMData);
    if (!text)
        return;
    // Any date is taken here, also one outside the usual range: the writer
    // puts this date in unchecked.
    const QDateTime date = parseDate(*text);
    if (date.isValid())
        company.datLatestMData = date;
    else
        deriveLatestMData(company);
}

// The portfolio guide never starts before the year after the last fiscal
// year.
void readLatestFYNFY(const FileLines &lines, ZRDCompany &company)
{
    const int firstYear = vbDate(company.datLastFY).date().year() + 1;
    if (const QStringView *text = lineAt(lines, LineLatestFYNFY)) {
        if (const auto year = strictInteger(*text))
            company.intLatestFYNFY = *year;
        else
            company.intLatestFYNFY = firstYear;
    }
    // Stands outside the branch so that the lower limit also holds when the line is absent and the
    // company's earlier value remains.
    company.intLatestFYNFY = std::max(company.intLatestFYNFY, firstYear);
}

void readReviewGraphs(const FileLines &lines, ZRDCompany &company)
{
    const int count = int(company.vntJDOLM.size());
    if (count == 0)
        return;
    const QStringView *positiveLine = lineAt(lines, LineDOLMPositive);
    const QStringView *negativeLine = lineAt(lines, LineDOLMNegative);
    // An absent line is passed on as an empty view. The loop below indexes both results up to
    // count - 1, so they must have count elements however few values the line holds.
    const QVector<double> positive = splitDecimals(positiveLine ? *positiveLine : QStringView(), count);
    const QVector<double> negative = splitDecimals(negativeLine ? *negativeLine : QStringView(), count);
    QVector<ZRDJDOLMPtr> graphs(count);
    for (int i = 0; i < count; ++i) {
        auto graph = std::make_shared<ZRDJDOLM>();
        // The type follows from the position, starting at 1 for the first graph, so the order of
        // vntJDOLM and the order of the enumeration values belong together.
        graph->GraphType = static_cast<GraphTypeConstants>(i + 1);
        graph->sngScaleFactorPositive = float(positive[i]);
        graph->sngScaleFactorNegative = float(negative[i]);
        graphs[i] = std::move(graph);
    }
    // The old graph objects are replaced and not changed, because a copied company shares them
    // through its pointers.
    company.vntJDOLM = std::move(graphs);
}

void writeReviewGraphs(const ZRDCompany &company, QStringList &lines)
{
    // Every value is followed by a TAB, the last one included.
    QString positive;
    QString negative;
    for (const ZRDJDOLMPtr &graph : company.vntJDOLM) {
        // A missing graph contributes no text but still gets its TAB below, so later values keep
        // their positions. Three graphs of which the second is missing give value, TAB, TAB,
        // value, TAB.
        if (graph) {
            positive += decimalText(graph->sngScaleFactorPositive);
            negative += decimalText(graph->sngScaleFactorNegative);
        }
        positive += u'\t';
        negative += u'\t';
    }
    setLine(lines, LineDOLMPositive, positive);
    setLine(lines, LineDOLMNegative, negative);
}

} // namespace

namespace mdlZRD {

bool CheckZRDVersion(FileLines &lines)
{
    const float version = versionOf(lines);
    if (version == 0.0f)
        return false;
    // The exact comparison works because 0 and 1 have exact single-precision forms. The text "1.0"
    // gives 1 and is upgraded, while "1.01" differs from 1 and is left alone.
    if (version == 1.0f) {
        for (const UpgradeLine &upgrade : upgradeLines)
            lines.setStatic(upgrade.line, QStringView(upgrade.text));
    }
    return true;
}

void ReadZRDCompany(const FileLines &lines, ZRDCompany &company)
{
    // Set ahead of the version test, so the ID is cleared even when a version of 0 makes the
    // routine leave every other field alone.
    company.lngCompanyID = 0;
    if (versionOf(lines) == 0.0f)
        return;

    // A file without a valid creation date takes the update date.
    readField(lines, dataUpdatedLine, company);
    // The copy must stand between the two reads: made earlier it would take the old update date,
    // made later it would overwrite the creation date of the file.
    company.datDataCreated = company.datDataUpdated;
    readField(lines, dataCreatedLine, company);

    readFields(lines, companyLines, company);
    // Both derive from the last fiscal year read above.
    readLatestMData(lines, company);
    readLatestFYNFY(lines, company);
}

// Unlike ReadZRDCompany(), this does not look at the version line. Called directly on an array
// with version 0 it would still replace the records, so the caller has to check first.
void ReadZRDJudgments(const FileLines &lines, ZRDCompany &company)
{
    company.vntJVNL = readBlock(lines, checkListLines);
    company.vntJGraph = readBlock(lines, graphLines);
    company.vntJAnalysis = readBlock(lines, analysisLines);

    // Held in a local variable first, because its flags need their full length before the company
    // gets the record.
    auto prefProc = readBlock(lines, prefProcLines);
    // Keep the record's full set of flags; the file holds only the first five.
    prefProc->vntStrikeTaxRate.resize(ZRDJPrefProc().vntStrikeTaxRate.size(), false);
    company.vntJPrefProc = prefProc;

    auto report = readBlock(lines, reportLines);
    // When the line is absent the marks keep the defaults of the new record; when it is present
    // all thirteen are set.
    if (const QStringView *marks = lineAt(lines, LineReportMarks)) {
        const QVector<int> values = splitIntegers(*marks, ReportMarkCount);
        for (int i = 0; i < ReportMarkCount; ++i)
            (*report).*reportMarks[i] = values[i];
    }
    company.vntJKDR = report;

    company.vntJAssessment = readBlock(lines, assessmentLines);
    company.vntOption = readBlock(lines, optionLines);
    company.vntJFYN = readBlock(lines, guideLines);
    // Relies on the vntJDOLM the company already holds, because its length decides how many scale
    // factors are read.
    readReviewGraphs(lines, company);
}

void WriteZRDCompany(const ZRDCompany &company, QStringList &lines)
{
    // WriteZRDJudgments() does not size the array, so with an empty list this routine has to be
    // called first.
    if (lines.isEmpty())
        lines = QStringList(LineCount, QString());
    // The current version is written for every company, also for one that was read from a version
    // 1.0 file, since all lines added in 1.01 are part of what is written.
    setLine(lines, 0, QString::fromLatin1(Version));
    writeField(lines, dataUpdatedLine, company);
    writeField(lines, dataCreatedLine, company);
    writeFields(lines, companyLines, company);
    // Written without the range check of the other dates, so that the zero
    // date comes back as itself.
    setLine(lines, LineLatestMData, dateText(company.datLatestMData));
    // Written as it stands, even when it lies before the year after the last fiscal year; the
    // lower limit is applied when the file is read back.
    setLine(lines, LineLatestFYNFY, QString::number(company.intLatestFYNFY));
}

void WriteZRDJudgments(const ZRDCompany &company, QStringList &lines)
{
    writeBlock(lines, checkListLines, company.vntJVNL);
    writeBlock(lines, graphLines, company.vntJGraph);
    writeBlock(lines, analysisLines, company.vntJAnalysis);
    writeBlock(lines, prefProcLines, company.vntJPrefProc);
    writeBlock(lines, reportLines, company.vntJKDR);
    // writeBlock() covers only the table, so the marks need their own test before the record is
    // dereferenced.
    if (company.vntJKDR) {
        QVector<int> marks(ReportMarkCount);
        for (int i = 0; i < ReportMarkCount; ++i)
            marks[i] = (*company.vntJKDR).*reportMarks[i];
        setLine(lines, LineReportMarks, joinIntegers(marks, ReportMarkCount));
    }
    writeBlock(lines, assessmentLines, company.vntJAssessment);
    writeBlock(lines, optionLines, company.vntOption);
    writeBlock(lines, guideLines, company.vntJFYN);
    // Needs no test for a missing record: an empty array gives two empty lines, and a missing
    // graph is handled inside.
    writeReviewGraphs(company, lines);
}

// The lines are taken by value because the version check may fill some of them in; the caller's
// array is not meant to change.
ExchangeStatus ReadZRD(FileLines lines, ZRDCompany &company)
{
    if (lines.isEmpty())
        return ExchangeStatus::Empty;
    // The version is tested before the length, so a short array with version 0 reports BadVersion
    // and not Truncated.
    if (!CheckZRDVersion(lines))
        return ExchangeStatus::BadVersion;
    if (lines.size() < LineCount)
        return ExchangeStatus::Truncated;
    // Read into a copy, so that nothing of a failed read reaches the
    // caller's company. The readers replace child records with new ones and
    // never change the ones the copy shares with the caller.
    ZRDCompany fresh = company;
    // The copy starts from the caller's company and not from an empty one, because fields without
    // a line keep their values and the number of review graphs is taken from it.
    ReadZRDCompany(lines, fresh);
    ReadZRDJudgments(lines, fresh);
    // The only change to the caller's company, made after both readers are through.
    company = std::move(fresh);
    return ExchangeStatus::Ok;
}

QStringList WriteZRD(const ZRDCompany &company)
{
    // Starting with an empty list makes WriteZRDCompany() create all 372 lines, so lines that no
    // table names are present and empty.
    QStringList lines;
    WriteZRDCompany(company, lines);
    WriteZRDJudgments(company, lines);
    return lines;
}

} // namespace mdlZRD
