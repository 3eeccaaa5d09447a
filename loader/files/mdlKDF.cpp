#include "mdlKDF.h"

#include "ExchangeFields.h"
#include "SafeDivide.h"
#include "ZRDClock.h"
#include "ZRDCompany.h"
#include "mdlKDFMisc.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace exchange;
using E = Encoding;

namespace {

using C = ZRDCompany;

// Company lines read and written the same way; the lines with rules of
// their own follow below.
const FieldLine<C> kdfCompanyLines[] = {
    {90, E::Decimal, &C::sngCurPrice},
    {91, E::Decimal, &C::sngCurPE},
    {94, E::Integer, &C::intNumDataYears},
    {95, E::Decimal, &C::sngHighPrice52W},
    {96, E::Decimal, &C::sngLowPrice52W},
    {97, E::Decimal, &C::sngCSO},
    {98, E::Decimal, &C::sngACS},
    {99, E::Decimal, &C::sngPSO},
    {100, E::Decimal, &C::sngAPS},
    {101, E::Decimal, &C::sngTotalDebt},
    {102, E::Decimal, &C::sngPotDilution},
    {103, E::Decimal, &C::sngLatestQRev},
    {104, E::Decimal, &C::sngYearAgoQRev},
    {106, E::Decimal, &C::sngYearAgoQEPS},
    {112, E::Decimal, &C::sngHighYield},
    {124, E::Decimal, &C::sngEPSQGrowth},
    {126, E::Decimal, &C::sngRevQGrowth},
    {127, E::Decimal, &C::sngRevProjGrRate},
    {129, E::Decimal, &C::sngAverageYield},
    {130, E::Decimal, &C::sngEPSHistGrowth},
    {131, E::Decimal, &C::sngPEAverage},
    {132, E::Decimal, &C::sngUpDownRatio},
    {133, E::Decimal, &C::sngRev5YrEst},
    {134, E::Decimal, &C::sngAvg5YrPTI},
    {135, E::Decimal, &C::sngTaxRate},
    {137, E::Decimal, &C::sngProjLiab},
    {138, E::Decimal, &C::sngProjOutstShares},
    {139, E::Decimal, &C::sngEPSPrefProc},
    {140, E::Decimal, &C::sngEPSVisualEst},
    {141, E::Decimal, &C::sngEPSLastCYTrend},
    {142, E::Decimal, &C::sngRevHistGrowth},
    {143, E::Decimal, &C::sngAvg5YrROE},
    {144, E::Decimal, &C::sngEstLowPrice},
    {145, E::Decimal, &C::sngEstAvgPrice},
    {146, E::Decimal, &C::sngSellLevelPrice},
    {147, E::Decimal, &C::sngProjDivPayout},
    {148, E::Decimal, &C::sngEPSPrevHigh},
    {151, E::Decimal, &C::sngCurCash},
    {152, E::Decimal, &C::sngCurAcctRec},
    {153, E::Decimal, &C::sngCurInv},
    {154, E::Decimal, &C::sngCurAssets},
    {155, E::Decimal, &C::sngShortTermDebt},
    {156, E::Decimal, &C::sngCurLiabilities},
    {157, E::Decimal, &C::sngYearAgoCash},
    {158, E::Decimal, &C::sngYearAgoAcctRec},
    {159, E::Decimal, &C::sngYearAgoInv},
    {160, E::Decimal, &C::sngYearAgoAssets},
    {161, E::Decimal, &C::sngYearAgoDebt},
    {162, E::Decimal, &C::sngYearAgoLiab},
    {163, E::Decimal, &C::sngTotalCap},
    {194, E::Decimal, &C::sngTotalAssets},
    {195, E::Decimal, &C::sngInterestCov},
    {196, E::Decimal, &C::sngTotalReturn},
    {198, E::Decimal, &C::sngSevereLowPrice},
    {225, E::Decimal, &C::sngInsideOwnership},
    {226, E::Decimal, &C::sngInstHoldings},
    {228, E::Decimal, &C::sngEPSACE5YrProjGr},
    {235, E::Text, &C::strName},
    {236, E::Text, &C::strSymbol},
    {237, E::Text, &C::strExchange},
    {240, E::Text, &C::strVLPage},
    {241, E::Text, &C::strCode},
    {244, E::Decimal, &C::sngSplitRatio},
    {245, E::Decimal, &C::sngPrefStock},
    {275, E::Text, &C::strSoftwareVersion},
    {278, E::Text, &C::strIndustry},
    {279, E::Text, &C::strSPStockRank},
    {280, E::Text, &C::strVLFinRating},
    {285, E::Decimal, &C::sngBeta},
    {346, E::Decimal, &C::sngEPSACE5YrEst},
    {347, E::Decimal, &C::sngEPSHist5YrGr},
    {349, E::Decimal, &C::sngSPRating},
    {355, E::Decimal, &C::sngRevHist5YrGr},
    {356, E::Decimal, &C::sngEPSHist5YrGrR2},
    {357, E::Text, &C::strIndustryGroup},
    {363, E::Decimal, &C::sngEPSNextYearEst},
    {364, E::Decimal, &C::sngRevHist5YrGrR2},
    {400, E::Text, &C::strSector},
    {540, E::Text, &C::strAddress1},
    {541, E::Text, &C::strPhoneNumber},
    {542, E::Text, &C::strContactName},
};

constexpr int LineCurDiv = 92;
constexpr int LineLastFY = 93;
constexpr int LineQuarterEPS = 105;
constexpr int LineEPSProjGrRate = 125;
constexpr int LineEPSProjGrRateCopy = 197;
constexpr int LineCurYieldWritten = 128;
constexpr int LineCurYieldRead = 353;
constexpr int LinePrefDiv = 136;
constexpr int LinePrefDivCopy = 246;
constexpr int LineLastFYMonth = 231;
constexpr int LineDataSource = 238;
constexpr int KdfLineDataUpdated = 239;
constexpr int LineQEndingDate = 254;
constexpr int LineLastFYDate = 255;
constexpr int LineQEndingMonth = 269;
constexpr int LineQEndingYear = 270;
constexpr int LineValueLineRank = 545;

const FieldLine<C> dataSourceLine{LineDataSource, E::Text, &C::strDataSource};
const FieldLine<C> lastFYYearLine{LineLastFY, E::StrictInteger, &C::intLastFY};
const FieldLine<C> prefDivLine{LinePrefDiv, E::Decimal, &C::sngPrefDiv};
const FieldLine<C> prefDivCopyLine{LinePrefDivCopy, E::Decimal, &C::sngPrefDiv};

// Yearly blocks: element i of a block starting at line B is on line B + 9 - i.
struct YearlyBlock
{
    int firstLine;
    QVector<double> ZRDCompany::*member;
};
const YearlyBlock yearlyBlocks[] = {
    {0, &C::vntYHigh},         {10, &C::vntYLow},       {20, &C::vntYSales},
    {30, &C::vntYTaxRate},     {40, &C::vntYPTI},       {50, &C::vntYNetInc},
    {60, &C::vntYBookVal},     {70, &C::vntYEPS},       {80, &C::vntYDiv},
    {164, &C::vntYLongTDebt},  {174, &C::vntYShareOust}, {184, &C::vntYCashFlow},
};
constexpr int BookValueLine = 60;

inline int yearlyLine(int firstLine, int index)
{
    return firstLine + C::YearCount - 1 - index;
}

// Quarterly blocks: a block ending at line K carries element s + i on line
// K - i. The first blocks hold eight quarters, the second blocks the twelve
// before those, the long blocks twenty.
struct QuarterBlock
{
    int lastLine;
    int count;
    int readStart;
    int writeOffset; // added to the quarter offset q when writing
};
constexpr QuarterBlock FirstEPS{216, 8, 4, 0};
constexpr QuarterBlock FirstSales{208, 8, 4, 0};
constexpr QuarterBlock FirstPTI{321, 8, 4, 0};
constexpr QuarterBlock FirstNetInc{329, 8, 4, 0};
constexpr QuarterBlock FirstDiv{224, 8, 4, 0};
constexpr QuarterBlock SecondEPS{424, 12, 12, 8};
constexpr QuarterBlock SecondSales{412, 12, 12, 8};
constexpr QuarterBlock SecondPTI{436, 12, 12, 8};
constexpr QuarterBlock SecondNetInc{615, 12, 12, 8};
constexpr QuarterBlock SecondDiv{563, 12, 12, 8};
constexpr QuarterBlock LongCSO{456, 20, 4, 0};
constexpr QuarterBlock LongTaxRate{476, 20, 4, 0};
constexpr QuarterBlock LongDeprec{603, 20, 4, 0};
constexpr QuarterBlock LongExDiv{583, 20, 4, 0};

static_assert(FirstEPS.readStart == mdlKDF::QuarterReadFirst && LongCSO.readStart == mdlKDF::QuarterReadFirst
              && SecondEPS.readStart + SecondEPS.count == mdlKDF::QuarterReadFirst + mdlKDF::QuarterReadCount
              && LongCSO.count == mdlKDF::QuarterReadCount && LongExDiv.count == mdlKDF::QuarterReadCount,
              "the quarters a read fills are the ones ExchangeCarriage names");

struct QuarterField
{
    QuarterBlock block;
    QVector<double> ZRDCompany::*member;
};
const QuarterField quarterFields[] = {
    {FirstEPS, &C::vntQEPS},       {SecondEPS, &C::vntQEPS},
    {FirstSales, &C::vntQSales},   {SecondSales, &C::vntQSales},
    {FirstPTI, &C::vntQPTI},       {SecondPTI, &C::vntQPTI},
    {FirstNetInc, &C::vntQNetInc}, {SecondNetInc, &C::vntQNetInc},
    {FirstDiv, &C::vntQDiv},       {SecondDiv, &C::vntQDiv},
    {LongCSO, &C::vntQCSO},        {LongTaxRate, &C::vntQTaxRate},
    {LongDeprec, &C::vntQDeprec},
};

// Monthly prices: element d + i on line 536 - i, sixty months.
constexpr int MonthlyLastLine = 536;
constexpr int MonthlyLines = mdlKDF::MonthReadCount;

// Analysis values of the judgement lines.
constexpr int LineProjPriceLow = 109;
constexpr int LineEstLowPrice = 144;
using A = ZRDJAnalysis;
const FieldLine<A> kdfAnalysisLines[] = {
    {LineProjPriceLow, E::Decimal, &A::sngProjPriceLow},
    {110, E::Decimal, &A::sngProjAvgPEHigh},
    {111, E::Decimal, &A::sngProjAvgPELow},
    {123, E::Decimal, &A::sngEstLowEPS},
    {149, E::Decimal, &A::sngEPSEstHigh},
    {150, E::Decimal, &A::sngEstHighPrice},
};

// Value of a decimal line by the number-prefix rule; 0 when the line is
// absent or its number does not fit.
float lineNumber(const FileLines &lines, int index)
{
    const QStringView *text = lineAt(lines, index);
    return text ? leadingSingle(*text).value_or(0.0f) : 0.0f;
}

// The value of a decimal element line; absent, empty and unreadable lines
// give 0.
double elementNumber(const FileLines &lines, qint64 index)
{
    if (index < 0 || index > std::numeric_limits<int>::max())
        return 0.0;
    return lineNumber(lines, int(index));
}

// Sets a line from an array element, leaving it empty when the array has no
// such element.
void setElementLine(QStringList &lines, int line, const QVector<double> &values, qint64 index)
{
    if (index >= 0 && index < values.size())
        setLine(lines, line, elementText(values[index]));
}

// The quarter offset between the latest reported quarter and the newest
// quarter slot, as the writer places quarters by it.
qint64 quarterOffset(const ZRDCompany &company)
{
    return vb::dateDiff(QStringLiteral("q"), vbDate(company.datLatestQEnding), vbDate(company.datLatestQData));
}

qint64 monthOffset(const ZRDCompany &company)
{
    return mdlKDF::MonthReadFirst(company);
}

bool equalsNoCase(const QString &a, const char *b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// The options that follow from the data source: figures by S&P come with
// pre-tax income, those of Value Line with tax rates; both with book value
// per share.
void applyDataSourceOptions(const QString &dataSource, ZRDOption &option)
{
    QString source = dataSource;
    mdlKDFMisc::ReplaceString(source, QStringLiteral(" "), QString());
    if (source.contains(QLatin1String("S&P"), Qt::CaseInsensitive)
        || source.contains(QLatin1String("SP"), Qt::CaseInsensitive)) {
        option.blnTaxRate = false;
        option.blnBookVal = true;
    } else if (source.contains(QLatin1String("ValueLine"), Qt::CaseInsensitive)
               || source.contains(QLatin1String("VL"), Qt::CaseInsensitive)) {
        option.blnTaxRate = true;
        option.blnBookVal = true;
    }
}

// A file without a fiscal-year end date gives the year and month instead:
// the year on line 93 (the next one for S&P data with a fiscal year ending
// before June) and the month on line 231.
void deriveLastFY(const FileLines &lines, ZRDCompany &company)
{
    const QStringView *monthView = lineAt(lines, LineLastFYMonth);
    if (!monthView)
        return;
    const QString monthLine = monthView->toString();
    const auto month = vb::toNumber(monthLine);
    if (!month)
        return;
    const double rounded = vb::roundHalfEven(*month + 1.0);
    if (!std::isfinite(rounded) || std::fabs(rounded) > 1.0e6)
        return;
    int year = company.intLastFY;
    if (vb::val(monthLine) < 6 && equalsNoCase(company.strDataSource, "S & P"))
        ++year;
    // Day 0 of month n is the last day of month n - 1.
    const QDateTime date = vb::dateSerial(year, int(rounded), 0);
    if (date.isValid())
        company.datLastFY = date;
}

} // namespace

namespace mdlKDF {

qint64 MonthReadFirst(const ZRDCompany &read)
{
    return vb::dateDiff(QStringLiteral("m"), vbDate(read.datDataUpdated), vbDate(read.datLatestMData));
}

void ReadKDFCompany(const FileLines &lines, ZRDCompany &company)
{
    company.lngCompanyID = 0;
    // A new options record, so that the caller's record is never changed
    // behind its back.
    auto option = company.vntOption ? std::make_shared<ZRDOption>(*company.vntOption)
                                    : std::make_shared<ZRDOption>();

    readFields(lines, kdfCompanyLines, company);

    readField(lines, dataSourceLine, company);
    if (equalsNoCase(company.strDataSource, "S"))
        company.strDataSource = QStringLiteral("S & P");

    if (const QStringView *text = lineAt(lines, KdfLineDataUpdated)) {
        const QDateTime date = parseDate(*text);
        if (date.isValid()) {
            company.datDataUpdated = date;
            company.datDataCreated = date;
        }
    }

    if (const QStringView *text = lineAt(lines, LineCurDiv)) {
        if (const auto value = leadingSingle(*text)) {
            company.sngCurDiv = *value;
            company.sngCommDiv = *value;
        }
    }

    float yield = lineNumber(lines, LineCurYieldRead);
    if (yield == 0.0f)
        yield = lineNumber(lines, LineCurYieldWritten);
    company.sngCurYield = yield;

    float growth = lineNumber(lines, LineEPSProjGrRate);
    if (growth == 0.0f)
        growth = lineNumber(lines, LineEPSProjGrRateCopy);
    company.sngEPSProjGrRate = growth;
    option->blnEPSProjLine = company.sngEPSProjGrRate != 0.0f;
    option->blnRevProjLine = company.sngRevProjGrRate != 0.0f;
    option->blnEPSTrendLine = company.sngEPSHistGrowth != 0.0f;
    option->blnRevTrendLine = company.sngRevHistGrowth != 0.0f;

    readField(lines, prefDivLine, company);
    if (company.sngPrefDiv == 0.0f)
        readField(lines, prefDivCopyLine, company);

    if (const QStringView *text = lineAt(lines, LineQEndingDate)) {
        const QDateTime date = parseDate(*text);
        if (date.isValid())
            company.datLatestQEnding = date;
    }
    const QDateTime qData = vb::dateAdd(QStringLiteral("yyyy"), 1, vbDate(company.datLatestQEnding));
    if (qData.isValid())
        company.datLatestQData = qData;

    readField(lines, lastFYYearLine, company);
    const QStringView *lastFYText = lineAt(lines, LineLastFYDate);
    const QDateTime lastFY = lastFYText ? parseDate(*lastFYText) : QDateTime();
    if (lastFY.isValid())
        company.datLastFY = lastFY;
    else
        deriveLastFY(lines, company);

    // The guide starts with the year after the last fiscal year, but never
    // after the current year.
    const int guideYear = vbDate(company.datLastFY).date().year() + 1;
    company.intLatestFYNFY = std::min(guideYear, ZRDClock::today().year());
    company.intFYNGraphDisplay = 0;

    // One line serves both Value Line ranks.
    if (const QStringView *text = lineAt(lines, LineValueLineRank)) {
        company.strVLTimeliness = text->toString();
        company.strVLSafety = company.strVLTimeliness;
    }

    applyDataSourceOptions(company.strDataSource, *option);
    company.vntOption = option;
}

void ReadKDFJudgments(const FileLines &lines, ZRDCompany &company)
{
    company.vntJVNL = std::make_shared<ZRDJCheckList>();
    company.vntJGraph = std::make_shared<ZRDJGraph>();
    auto analysis = std::make_shared<ZRDJAnalysis>();
    for (const FieldLine<A> &field : kdfAnalysisLines) {
        if (const QStringView *text = lineAt(lines, field.line))
            (*analysis).*std::get<float A::*>(field.member) = leadingSingle(*text).value_or(0.0f);
    }
    company.vntJAnalysis = analysis;
    company.vntJKDR = std::make_shared<ZRDJReport>();
    company.vntJAssessment = std::make_shared<ZRDJAssessment>();
    // The record keeps its full set of tax-rate flags, all clear.
    company.vntJPrefProc = std::make_shared<ZRDJPrefProc>();
    company.vntJFYN = std::make_shared<ZRDJFYN>();
}

void ReadKDFYearly(const FileLines &lines, ZRDCompany &company)
{
    const float shares = company.sngCSO;
    for (const YearlyBlock &block : yearlyBlocks) {
        QVector<double> values(C::YearCount, 0.0);
        for (int i = 0; i < C::YearCount; ++i)
            values[i] = elementNumber(lines, yearlyLine(block.firstLine, i));
        company.*block.member = values;
    }
    // Common equity is not in the file: book value per share times the
    // year's shares, or the current shares when the year has none.
    QVector<double> equity(C::YearCount, 0.0);
    for (int i = 0; i < C::YearCount; ++i) {
        const float bookValue = float(company.vntYBookVal[i]);
        const float yearShares = float(company.vntYShareOust[i]);
        equity[i] = bookValue * (yearShares != 0.0f ? yearShares : shares);
    }
    company.vntYComEquity = equity;
}

void ReadKDFQuarterly(const FileLines &lines, ZRDCompany &company)
{
    auto readBlockInto = [&](QVector<double> &values, const QuarterBlock &block) {
        for (int i = 0; i < block.count; ++i)
            values[block.readStart + i] = elementNumber(lines, block.lastLine - i);
    };
    QVector<double> eps(C::QuarterCount, 0.0), sales(C::QuarterCount, 0.0), pti(C::QuarterCount, 0.0),
        netInc(C::QuarterCount, 0.0), div(C::QuarterCount, 0.0), cso(C::QuarterCount, 0.0),
        taxRate(C::QuarterCount, 0.0), deprec(C::QuarterCount, 0.0);
    readBlockInto(eps, FirstEPS);
    readBlockInto(eps, SecondEPS);
    readBlockInto(sales, FirstSales);
    readBlockInto(sales, SecondSales);
    readBlockInto(pti, FirstPTI);
    readBlockInto(pti, SecondPTI);
    readBlockInto(netInc, FirstNetInc);
    readBlockInto(netInc, SecondNetInc);
    readBlockInto(div, FirstDiv);
    readBlockInto(div, SecondDiv);
    readBlockInto(cso, LongCSO);
    readBlockInto(taxRate, LongTaxRate);
    readBlockInto(deprec, LongDeprec);

    QVector<QDateTime> exDiv(C::QuarterCount);
    for (int i = 0; i < LongExDiv.count; ++i) {
        if (const QStringView *text = lineAt(lines, LongExDiv.lastLine - i)) {
            const QDateTime date = parseDate(*text);
            if (date.isValid())
                exDiv[LongExDiv.readStart + i] = date;
        }
    }

    // A quarter without net income gets it from pre-tax income and the tax
    // rate (a percentage).
    for (int k = 0; k < C::QuarterCount; ++k) {
        if (netInc[k] == 0.0)
            netInc[k] = float(pti[k] * (1.0 - taxRate[k] * 0.01));
    }

    company.vntQEPS = eps;
    company.vntQSales = sales;
    company.vntQPTI = pti;
    company.vntQNetInc = netInc;
    company.vntQDiv = div;
    company.vntQCSO = cso;
    company.vntQTaxRate = taxRate;
    company.vntQDeprec = deprec;
    company.vntQExDiv = exDiv;

    // The newest month of prices: the end of the calendar year after the
    // fiscal year's (of that calendar year when the fiscal year ends before
    // June), moved on by whole years when the fiscal year is long past.
    const QDateTime lastFY = vbDate(company.datLastFY);
    const int fyMonth = lastFY.date().month();
    const qint64 monthsSince = vb::dateDiff(QStringLiteral("m"), lastFY, ZRDClock::now());
    qint64 months = 12 - fyMonth;
    if (monthsSince > 12)
        months += 12 * (monthsSince / 12);
    if (fyMonth >= 6)
        months += 12;
    const QDateTime latestMData = vb::dateAdd(QStringLiteral("m"), months, lastFY);
    if (latestMData.isValid())
        company.datLatestMData = latestMData;

    const qint64 offset = monthOffset(company);
    QVector<double> prices(C::MonthCount, 0.0);
    for (int i = 0; i < MonthlyLines; ++i) {
        const qint64 index = offset + i;
        if (index >= 0 && index < C::MonthCount)
            prices[index] = elementNumber(lines, MonthlyLastLine - i);
    }
    company.vntMPrice = prices;
}

QString KDFIndustryName(const FileLines &lines)
{
    const QStringView *text = lineAt(lines, LineIndustryName);
    return text ? text->toString() : QString();
}

void WriteKDFCompany(const QString &industryName, const ZRDCompany &company, QStringList &lines)
{
    if (lines.isEmpty())
        lines = QStringList(LineCount, QString());
    writeFields(lines, kdfCompanyLines, company);
    setLine(lines, LineCurDiv, decimalText(company.sngCurDiv));
    setLine(lines, LineLastFY, QString::number(company.intLastFY));
    setElementLine(lines, LineQuarterEPS, company.vntQEPS, quarterOffset(company));
    setLine(lines, LineEPSProjGrRate, decimalText(company.sngEPSProjGrRate));
    setLine(lines, LineEPSProjGrRateCopy, decimalText(company.sngEPSProjGrRate));
    setLine(lines, LineCurYieldWritten, decimalText(company.sngCurYield));
    setLine(lines, LinePrefDiv, decimalText(company.sngPrefDiv));
    setLine(lines, LinePrefDivCopy, decimalText(company.sngPrefDiv));
    setLine(lines, LineDataSource, singleLine(company.strDataSource));
    setLine(lines, KdfLineDataUpdated, dateText(company.datDataUpdated));
    setLine(lines, LineIndustryName, singleLine(industryName));
    setLine(lines, LineQEndingDate, dateText(company.datLatestQEnding));
    setLine(lines, LineLastFYDate, dateText(company.datLastFY));
    if (company.datLastFY.isValid())
        setLine(lines, LineLastFYMonth, QString::number(company.datLastFY.date().month()));
    if (company.datLatestQEnding.isValid()) {
        setLine(lines, LineQEndingMonth, QString::number(company.datLatestQEnding.date().month()));
        setLine(lines, LineQEndingYear, QString::number(company.datLatestQEnding.date().year()));
    }
    // The format has one line for both Value Line ranks; it carries safety.
    setLine(lines, LineValueLineRank, singleLine(company.strVLSafety));
}

void WriteKDFJudgments(const ZRDCompany &company, QStringList &lines)
{
    if (!company.vntJAnalysis)
        return;
    const ZRDJAnalysis &analysis = *company.vntJAnalysis;
    // The projected low price also takes the place of the estimated low
    // price, so both read back as the projection.
    setLine(lines, LineEstLowPrice, decimalText(analysis.sngProjPriceLow));
    writeFields(lines, kdfAnalysisLines, analysis);
}

void WriteKDFYearly(const ZRDCompany &company, QStringList &lines)
{
    for (const YearlyBlock &block : yearlyBlocks) {
        const QVector<double> &values = company.*block.member;
        for (int i = 0; i < C::YearCount; ++i) {
            const int line = yearlyLine(block.firstLine, i);
            if (block.firstLine == BookValueLine && i < values.size() && values[i] == 0.0) {
                // A missing book value follows from the common equity, over
                // the shares the reader multiplies it by again: the year's,
                // or the current shares when the year has none (a company
                // typed in has no shares per year).
                const float yearShares = float(vb::at(company.vntYShareOust, i));
                const double shares = yearShares != 0.0f ? yearShares : company.sngCSO;
                const double bookValue = mdlKDFMisc::SafeDivide(vb::at(company.vntYComEquity, i), shares);
                setLine(lines, line, elementText(bookValue));
            } else {
                setElementLine(lines, line, values, i);
            }
        }
    }
}

void WriteKDFQuarterly(const ZRDCompany &company, QStringList &lines)
{
    const qint64 q = std::max<qint64>(0, quarterOffset(company));
    for (const QuarterField &field : quarterFields) {
        const QVector<double> &values = company.*field.member;
        for (int i = 0; i < field.block.count; ++i)
            setElementLine(lines, field.block.lastLine - i, values, q + field.block.writeOffset + i);
    }
    for (int i = 0; i < LongExDiv.count; ++i) {
        const qint64 index = q + LongExDiv.writeOffset + i;
        if (index < company.vntQExDiv.size())
            setLine(lines, LongExDiv.lastLine - i, dateText(company.vntQExDiv[index]));
    }

    const qint64 offset = monthOffset(company);
    for (int i = 0; i < MonthlyLines; ++i)
        setElementLine(lines, MonthlyLastLine - i, company.vntMPrice, offset + i);
}

ExchangeStatus ReadKDF(const FileLines &lines, ZRDCompany &company)
{
    if (lines.isEmpty())
        return ExchangeStatus::Empty;
    if (lines.size() < ReadLineCount)
        return ExchangeStatus::Truncated;
    // Read into a copy, so that nothing of a failed read reaches the
    // caller's company; the readers give it new child records.
    ZRDCompany fresh = company;
    ReadKDFCompany(lines, fresh);
    ReadKDFJudgments(lines, fresh);
    ReadKDFYearly(lines, fresh);
    ReadKDFQuarterly(lines, fresh);
    company = std::move(fresh);
    return ExchangeStatus::Ok;
}

QStringList WriteKDF(const ZRDCompany &company, const QString &industryName, const QString &industryCode)
{
    // The file carries the industry's code where the company keeps its name.
    ZRDCompany written = company;
    written.strIndustry = industryCode;
    QStringList lines;
    WriteKDFCompany(industryName, written, lines);
    WriteKDFJudgments(written, lines);
    WriteKDFYearly(written, lines);
    WriteKDFQuarterly(written, lines);
    return lines;
}

} // namespace mdlKDF
