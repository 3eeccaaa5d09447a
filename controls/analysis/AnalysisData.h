#pragma once

// The analysis page's data record: the company's figures as the page reads
// them, the user's judgement, the page options and the results the page
// writes. One record per control; nothing here is shared between controls.
//
// Conventions: index 0 of every yearly array is the latest fiscal year,
// index 0 of vntQEPS the quarter of datLatestQData. Growth rates, payouts
// and yields are fractions (0.12 is 12 %); Part 2 averages are percentages.
// A judgement value of 0 means "take the computed value at the next
// computation".

#include <QDateTime>
#include <QString>
#include <QVector>

// Trend words as stored in the company's judgement.
namespace TrendWord {
inline const QString Up = QStringLiteral("UP");
inline const QString Down = QStringLiteral("DOWN");
inline const QString Even = QStringLiteral("EVEN");
inline const QString Varying = QStringLiteral("VARYING");
} // namespace TrendWord

enum class ProjectedEPSType : int { peFYN4Q = 0, peACE = 1, peEPSGrowth = 2 };

enum class KDFMarkSection : int {
    smsNone = -1,
    smsSection0 = 0,
    smsSection1 = 1,
    smsSection2 = 2,
    smsSection3 = 3,
    smsSection3b = 4,
    smsSection3c = 5,
    smsSection4 = 6,
    smsSection5 = 7,
    smsSection6 = 8,
    smsSection7 = 9,
    smsSection8 = 10,
    smsSection9 = 11,
};

struct AnalysisData
{
    // --- Figures of the company -------------------------------------------
    QVector<double> vntRev = QVector<double>(10, 0.0);
    QVector<double> vntPreTax = QVector<double>(10, 0.0);
    QVector<double> vntNetInc = QVector<double>(10, 0.0);
    QVector<double> vntComEquity = QVector<double>(10, 0.0);
    QVector<double> vntTDebt = QVector<double>(10, 0.0);
    QVector<double> vntYEPS = QVector<double>(10, 0.0);
    QVector<double> vntYBookVal = QVector<double>(10, 0.0);
    QVector<double> vntHighPrice = QVector<double>(5, 0.0);
    QVector<double> vntLowPrice = QVector<double>(5, 0.0);
    QVector<double> vntDiv = QVector<double>(5, 0.0);
    QVector<double> vntQEPS = QVector<double>(36, 0.0);

    // Struck years, index 0 the latest year; a missing element is not struck.
    QVector<bool> vntExcPTI = QVector<bool>(5, false);
    QVector<bool> vntExcROE = QVector<bool>(5, false);
    QVector<bool> vntExcDbt2Eq = QVector<bool>(5, false);
    QVector<bool> vntExcPrice = QVector<bool>(5, false);
    QVector<bool> vntExcHiPE = QVector<bool>(5, false);
    QVector<bool> vntExcLoPE = QVector<bool>(5, false);
    QVector<bool> vntExcPayout = QVector<bool>(5, false);

    QString strCompany;
    QDateTime datLastStudied;
    int intLastFullYear = 0;
    QDateTime datLatestQData;
    QDateTime datLatestQEnding;
    float sngLatestQEPS = 0; // the company's stored four-quarter EPS
    float sngCurrentPrice = 0;
    float sngHighPrice52W = 0;
    float sngLowPrice52W = 0;
    float sngCommonDividends = 0;
    float sngEstEPSGrowth = 0;
    float sngEstEPS = 0;
    float sngCurrentEPS = 0;
    float sngProjEPS = 0;
    float sngCalc10YrLow = 0;
    // The guide's row of the study's year (GuideRules::GuideYears'
    // studyRow), which the averages and zone prices are written into; -1
    // when the guide holds none.
    int intFYNYearOffset = -1;
    QVector<double> vntFYNHiPE = QVector<double>(5, 0.0);
    QVector<double> vntFYNLowPE = QVector<double>(5, 0.0);
    QVector<double> vntFYNBuyBelow = QVector<double>(5, 0.0);
    QVector<double> vntFYNSellAbove = QVector<double>(5, 0.0);

    // --- The user's judgement -----------------------------------------------
    float sngAvgHighPE = 0;
    float sngAvgLowPE = 0;
    float sngAvgLowPr = 0;
    float sngAvgPayout = 0;
    float sngJudAvgHighPE = 0;
    float sngJudAvgLowPE = 0;
    float sngJudAvgLowPr = 0;
    float sngRecentLow = 0;
    float sngSelHighPrice = 0;
    float sngSelLowPrice = 0;
    QString strTrendPTI;
    QString strTrendROE;
    QString strTrendDbtEq;
    int intLeadPeriod = 4;

    // --- Options ---------------------------------------------------------------
    int enumUserMode = 1;
    int enumPlatform = 0;
    int enumEPSType = int(ProjectedEPSType::peACE);
    int enumAverageMethod = 0;
    int enumZoneOption = 0;
    int enumMarkSection = 0;
    int enumGraySection = 0;
    bool blnDebt2Equity = true;
    bool blnPart3Extras = true;
    bool blnBookValue = false;
    bool blnFraction = false;
    bool blnShowHighlight = true;
    bool blnShowCircles = true;
    bool blnSimpleLowPrice = false;
    bool blnShowFYNProjEPS = false;
    QString strCurSymbol;
    qint32 lngForeColor = 0;
    qint32 lngDataColor = 0xFF0000;
    qint32 lngStrikeColor = 0xFF;
    qint32 lngMarkColor = 0xFF;
    float sngMarkWidth = 2;
    float sngFontFactor = 1;

    // --- Results the page writes ------------------------------------------------
    float sngAvg5YrPTI = 0;
    float sngAvg5YrROE = 0;
    float sngAvg5YrDbtEq = 0;
    float sngSection2Top = 0;
    float sngSection3Top = 0;
    float sngSection4Top = 0;
    float sngSection5Top = 0;
    QVector<double> vntHighPEList;
    QVector<double> vntLowPEList;
    float sngRelVal = 0;
    QVector<double> vntLowPriceList;
    float sngUpDownRatio = 0;
    float sngPriceApp = 0;
    float sngDivYield = 0;
    float sngTotalReturn = 0;

    bool operator==(const AnalysisData &) const = default;
};
