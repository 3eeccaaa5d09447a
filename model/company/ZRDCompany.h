/*
 * Holds one study as a plain record of public data that other code reads and writes directly; the
 * class declares no method besides its constructor. A new object is filled in two steps: the
 * member initialisers give zeros, zero dates and full-length arrays, then the constructor replaces
 * the dates with ones drawn from today and creates the children. Each array has its meaning only
 * through an anchor outside it (intLastFY, datLatestQData or datLatestMData), and nothing here
 * ties the two, so code that changes an anchor must also see to the entries. YearMove does this
 * for the lists kept by year, and ProjectionLines works out the graph's lines from the growth
 * rates, figures and dates held here.
 */
#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVector>
#include <memory>

#include "VB.h"
#include "ZRDCompare.h"
#include "ZRDDOLMReport.h"
#include "ZRDJAnalysis.h"
#include "ZRDJAssessment.h"
#include "ZRDJCheckList.h"
#include "ZRDJDOLM.h"
#include "ZRDJFYN.h"
#include "ZRDJGraph.h"
#include "ZRDJPrefProc.h"
#include "ZRDJReport.h"
#include "ZRDOption.h"

// One company study: identity, price and share data, the period arrays, the
// single values the user enters or the study computes, and the child records
// with the user's judgements.
//
// Units: company totals (sales, incomes, equity, share counts, debt, capital,
// preferred figures) are in millions whatever the display unit.
//
// Period arrays: index 0 is the newest period. Year index k is fiscal year
// intLastFY - k; quarter index k ends k quarters before datLatestQData (the
// latest reported quarter, datLatestQEnding, sits at index d, the quarter
// distance between the two dates); month index k ends k months before
// datLatestMData. A new record holds zero arrays of full length; arrays
// loaded from old data may be shorter, so read them through vb::at().
//
// Children are shared: reading vntJGraph and changing the record changes
// this company, and copying a ZRDCompany object shares its children. A copy
// of the whole study with children of its own is made by ZRDCloneCompany.
// vntJAssessment is null in a new record; vntJDOLM holds four records, one
// per portfolio-review graph, GraphType index + 1.
//
// Every scalar and array member is a property, so it can be reached by name.
class ZRDCompany
{
    // Gives the class a meta-object without making it a QObject, so it stays copyable and has no
    // change signals: a write by name sets the member and tells nobody. The name in each line
    // below is the lookup key, so renaming a member there breaks callers that use the old string,
    // at run time rather than when compiling. The child records and the counts are not listed and
    // cannot be reached this way.
    Q_GADGET
    Q_PROPERTY(qint32 lngCompanyID MEMBER lngCompanyID)
    Q_PROPERTY(QString strSector MEMBER strSector)
    Q_PROPERTY(QString strExchange MEMBER strExchange)
    Q_PROPERTY(QString strIndustry MEMBER strIndustry)
    Q_PROPERTY(QString strDataSource MEMBER strDataSource)
    Q_PROPERTY(float sngCurPrice MEMBER sngCurPrice)
    Q_PROPERTY(float sngCurPE MEMBER sngCurPE)
    Q_PROPERTY(float sngCurDiv MEMBER sngCurDiv)
    Q_PROPERTY(int intLastFY MEMBER intLastFY)
    Q_PROPERTY(int intNumDataYears MEMBER intNumDataYears)
    Q_PROPERTY(float sngHighPrice52W MEMBER sngHighPrice52W)
    Q_PROPERTY(float sngLowPrice52W MEMBER sngLowPrice52W)
    Q_PROPERTY(float sngCSO MEMBER sngCSO)
    Q_PROPERTY(float sngACS MEMBER sngACS)
    Q_PROPERTY(float sngPSO MEMBER sngPSO)
    Q_PROPERTY(float sngAPS MEMBER sngAPS)
    Q_PROPERTY(float sngTotalDebt MEMBER sngTotalDebt)
    Q_PROPERTY(float sngPotDilution MEMBER sngPotDilution)
    Q_PROPERTY(float sngLatestQRev MEMBER sngLatestQRev)
    Q_PROPERTY(float sngYearAgoQRev MEMBER sngYearAgoQRev)
    Q_PROPERTY(float sngLatestQEPS MEMBER sngLatestQEPS)
    Q_PROPERTY(float sngYearAgoQEPS MEMBER sngYearAgoQEPS)
    Q_PROPERTY(float sngHighYield MEMBER sngHighYield)
    Q_PROPERTY(float sngEPSQGrowth MEMBER sngEPSQGrowth)
    Q_PROPERTY(float sngEPSProjGrRate MEMBER sngEPSProjGrRate)
    Q_PROPERTY(float sngEPSMinProjGrRate MEMBER sngEPSMinProjGrRate)
    Q_PROPERTY(float sngRevQGrowth MEMBER sngRevQGrowth)
    Q_PROPERTY(float sngRevProjGrRate MEMBER sngRevProjGrRate)
    Q_PROPERTY(float sngCurYield MEMBER sngCurYield)
    Q_PROPERTY(float sngAverageYield MEMBER sngAverageYield)
    Q_PROPERTY(float sngEPSHistGrowth MEMBER sngEPSHistGrowth)
    Q_PROPERTY(float sngPEAverage MEMBER sngPEAverage)
    Q_PROPERTY(float sngUpDownRatio MEMBER sngUpDownRatio)
    Q_PROPERTY(float sngRev5YrEst MEMBER sngRev5YrEst)
    Q_PROPERTY(float sngAvg5YrPTI MEMBER sngAvg5YrPTI)
    Q_PROPERTY(float sngTaxRate MEMBER sngTaxRate)
    Q_PROPERTY(float sngPrefDiv MEMBER sngPrefDiv)
    Q_PROPERTY(float sngProjLiab MEMBER sngProjLiab)
    Q_PROPERTY(float sngProjOutstShares MEMBER sngProjOutstShares)
    Q_PROPERTY(float sngEPSPrefProc MEMBER sngEPSPrefProc)
    Q_PROPERTY(float sngEPSVisualEst MEMBER sngEPSVisualEst)
    Q_PROPERTY(float sngEPSLastCYTrend MEMBER sngEPSLastCYTrend)
    Q_PROPERTY(float sngRevHistGrowth MEMBER sngRevHistGrowth)
    Q_PROPERTY(float sngAvg5YrROE MEMBER sngAvg5YrROE)
    Q_PROPERTY(float sngEstLowPrice MEMBER sngEstLowPrice)
    Q_PROPERTY(float sngEstAvgPrice MEMBER sngEstAvgPrice)
    Q_PROPERTY(float sngSellLevelPrice MEMBER sngSellLevelPrice)
    Q_PROPERTY(float sngProjDivPayout MEMBER sngProjDivPayout)
    Q_PROPERTY(float sngEPSPrevHigh MEMBER sngEPSPrevHigh)
    Q_PROPERTY(float sngCurCash MEMBER sngCurCash)
    Q_PROPERTY(float sngCurAcctRec MEMBER sngCurAcctRec)
    Q_PROPERTY(float sngCurInv MEMBER sngCurInv)
    Q_PROPERTY(float sngCurAssets MEMBER sngCurAssets)
    Q_PROPERTY(float sngShortTermDebt MEMBER sngShortTermDebt)
    Q_PROPERTY(float sngCurLiabilities MEMBER sngCurLiabilities)
    Q_PROPERTY(float sngYearAgoCash MEMBER sngYearAgoCash)
    Q_PROPERTY(float sngYearAgoAcctRec MEMBER sngYearAgoAcctRec)
    Q_PROPERTY(float sngYearAgoInv MEMBER sngYearAgoInv)
    Q_PROPERTY(float sngYearAgoAssets MEMBER sngYearAgoAssets)
    Q_PROPERTY(float sngYearAgoDebt MEMBER sngYearAgoDebt)
    Q_PROPERTY(float sngYearAgoLiab MEMBER sngYearAgoLiab)
    Q_PROPERTY(float sngTotalCap MEMBER sngTotalCap)
    Q_PROPERTY(float sngTotalAssets MEMBER sngTotalAssets)
    Q_PROPERTY(float sngInterestCov MEMBER sngInterestCov)
    Q_PROPERTY(float sngTotalReturn MEMBER sngTotalReturn)
    Q_PROPERTY(float sngSevereLowPrice MEMBER sngSevereLowPrice)
    Q_PROPERTY(float sngInsideOwnership MEMBER sngInsideOwnership)
    Q_PROPERTY(float sngInstHoldings MEMBER sngInstHoldings)
    Q_PROPERTY(float sngEPSACE5YrProjGr MEMBER sngEPSACE5YrProjGr)
    Q_PROPERTY(QString strName MEMBER strName)
    Q_PROPERTY(QString strSymbol MEMBER strSymbol)
    Q_PROPERTY(QDateTime datDataCreated MEMBER datDataCreated)
    Q_PROPERTY(QDateTime datDataUpdated MEMBER datDataUpdated)
    Q_PROPERTY(QString strVLPage MEMBER strVLPage)
    Q_PROPERTY(QString strCode MEMBER strCode)
    Q_PROPERTY(float sngSplitRatio MEMBER sngSplitRatio)
    Q_PROPERTY(float sngPrefStock MEMBER sngPrefStock)
    Q_PROPERTY(QDateTime datLatestQEnding MEMBER datLatestQEnding)
    Q_PROPERTY(QDateTime datLastFY MEMBER datLastFY)
    Q_PROPERTY(QString strSoftwareVersion MEMBER strSoftwareVersion)
    Q_PROPERTY(QString strSPStockRank MEMBER strSPStockRank)
    Q_PROPERTY(QString strVLFinRating MEMBER strVLFinRating)
    Q_PROPERTY(float sngBeta MEMBER sngBeta)
    Q_PROPERTY(float sngEPSACE5YrEst MEMBER sngEPSACE5YrEst)
    Q_PROPERTY(float sngEPSHist5YrGr MEMBER sngEPSHist5YrGr)
    Q_PROPERTY(float sngSPRating MEMBER sngSPRating)
    Q_PROPERTY(float sngRevHist5YrGr MEMBER sngRevHist5YrGr)
    Q_PROPERTY(float sngEPSHist5YrGrR2 MEMBER sngEPSHist5YrGrR2)
    Q_PROPERTY(QString strIndustryGroup MEMBER strIndustryGroup)
    Q_PROPERTY(float sngEPSNextYearEst MEMBER sngEPSNextYearEst)
    Q_PROPERTY(float sngRevHist5YrGrR2 MEMBER sngRevHist5YrGrR2)
    Q_PROPERTY(QString strAddress1 MEMBER strAddress1)
    Q_PROPERTY(QString strAddress2 MEMBER strAddress2)
    Q_PROPERTY(QString strCity MEMBER strCity)
    Q_PROPERTY(QString strProvState MEMBER strProvState)
    Q_PROPERTY(QString strPostalCode MEMBER strPostalCode)
    Q_PROPERTY(QString strCountry MEMBER strCountry)
    Q_PROPERTY(QString strURLAddress MEMBER strURLAddress)
    Q_PROPERTY(QString strPhoneNumber MEMBER strPhoneNumber)
    Q_PROPERTY(QString strContactName MEMBER strContactName)
    Q_PROPERTY(QString strVLTimeliness MEMBER strVLTimeliness)
    Q_PROPERTY(QString strVLSafety MEMBER strVLSafety)
    Q_PROPERTY(float sngCommDiv MEMBER sngCommDiv)
    Q_PROPERTY(QDateTime datLatestQData MEMBER datLatestQData)
    Q_PROPERTY(QDateTime datLastStudied MEMBER datLastStudied)
    Q_PROPERTY(QDateTime datLatestMData MEMBER datLatestMData)
    Q_PROPERTY(QString strNotes MEMBER strNotes)
    Q_PROPERTY(QString strUpdatedPerson MEMBER strUpdatedPerson)
    Q_PROPERTY(int intLatestFYNFY MEMBER intLatestFYNFY)
    Q_PROPERTY(int intFYNGraphDisplay MEMBER intFYNGraphDisplay)
    Q_PROPERTY(QVector<QDateTime> vntQExDiv MEMBER vntQExDiv)
    Q_PROPERTY(QVector<double> vntQDeprec MEMBER vntQDeprec)
    Q_PROPERTY(QVector<double> vntQTaxRate MEMBER vntQTaxRate)
    Q_PROPERTY(QVector<double> vntQCSO MEMBER vntQCSO)
    Q_PROPERTY(QVector<double> vntQDiv MEMBER vntQDiv)
    Q_PROPERTY(QVector<double> vntYShareOust MEMBER vntYShareOust)
    Q_PROPERTY(QVector<double> vntYBookVal MEMBER vntYBookVal)
    Q_PROPERTY(QVector<double> vntYTaxRate MEMBER vntYTaxRate)
    Q_PROPERTY(QVector<double> vntMPrice MEMBER vntMPrice)
    Q_PROPERTY(QVector<double> vntQNetInc MEMBER vntQNetInc)
    Q_PROPERTY(QVector<double> vntQSales MEMBER vntQSales)
    Q_PROPERTY(QVector<double> vntQPTI MEMBER vntQPTI)
    Q_PROPERTY(QVector<double> vntQEPS MEMBER vntQEPS)
    Q_PROPERTY(QVector<double> vntYComEquity MEMBER vntYComEquity)
    Q_PROPERTY(QVector<double> vntYLongTDebt MEMBER vntYLongTDebt)
    Q_PROPERTY(QVector<double> vntYDiv MEMBER vntYDiv)
    Q_PROPERTY(QVector<double> vntYCashFlow MEMBER vntYCashFlow)
    Q_PROPERTY(QVector<double> vntYSales MEMBER vntYSales)
    Q_PROPERTY(QVector<double> vntYHigh MEMBER vntYHigh)
    Q_PROPERTY(QVector<double> vntYNetInc MEMBER vntYNetInc)
    Q_PROPERTY(QVector<double> vntYPTI MEMBER vntYPTI)
    Q_PROPERTY(QVector<double> vntYLow MEMBER vntYLow)
    Q_PROPERTY(QVector<double> vntYEPS MEMBER vntYEPS)

public:
    // Also the length to which YearMove brings a shorter yearly list before shifting it. With
    // intLastFY 2024, index 0 is 2024 and index 9, the oldest, is 2015.
    static constexpr int YearCount = 10;
    // Includes the slots ahead of the latest reported quarter. In a new record that quarter sits
    // at index 4, so indexes 4 to 35 leave room for 32 reported quarters, eight years.
    static constexpr int QuarterCount = 36;
    static constexpr int MonthCount = 72;
    // The constructor casts 1 to this count to GraphTypeConstants, so raising it needs an
    // enumerator for each further value.
    static constexpr int DOLMCount = 4;

    // Sets the defaults derived from today (ZRDClock) and creates the
    // default children.
    ZRDCompany();

    qint32 lngCompanyID = 0;
    QString strSector;
    QString strExchange;
    QString strIndustry;
    QString strDataSource;
    // The single values are float while the period arrays are double. A figure held in both need
    // not compare equal: 0.1 stored as float and widened again is about 0.1000000015. Compare with
    // a tolerance or at the precision shown.
    float sngCurPrice = 0;
    float sngCurPE = 0;
    float sngCurDiv = 0;
    // Names the year of index 0 in every yearly array. MoveYearlyRows, AddYears and TakeBack shift
    // the rows but leave this value and datLastFY to their caller; if it is not set afterwards,
    // every figure reads under the wrong year.
    int intLastFY = 0;
    int intNumDataYears = 0;
    float sngHighPrice52W = 0;
    float sngLowPrice52W = 0;
    float sngCSO = 0;
    float sngACS = 0;
    float sngPSO = 0;
    float sngAPS = 0;
    float sngTotalDebt = 0;
    float sngPotDilution = 0;
    float sngLatestQRev = 0;
    float sngYearAgoQRev = 0;
    float sngLatestQEPS = 0;
    float sngYearAgoQEPS = 0;
    float sngHighYield = 0;
    float sngEPSQGrowth = 0;
    // A fraction, 0.12 for 12 %. The value 0 is a marker, not a rate of no growth: it says the
    // study has no EPS projection of its own and the graph places one from the latest figures.
    // Setting it to 0 therefore discards the stored line, which is how a data entry's year move
    // gets a fresh one.
    float sngEPSProjGrRate = 0;
    float sngEPSMinProjGrRate = 0;
    float sngRevQGrowth = 0;
    // The same marker for the sales projection. When this and sngEPSProjGrRate are both 0, both
    // trend lines are fitted anew as well, even if sngEPSHistGrowth or sngRevHistGrowth still
    // holds a rate.
    float sngRevProjGrRate = 0;
    float sngCurYield = 0;
    float sngAverageYield = 0;
    // The rate of the EPS trend line, with 0 again meaning that the line is fitted anew. A rate
    // other than 0 is not enough to keep the stored trend: its two ends must also stand at
    // different places of x, and at least one projection must be kept.
    float sngEPSHistGrowth = 0;
    float sngPEAverage = 0;
    float sngUpDownRatio = 0;
    // A year move does not clear the estimates and averages held directly in this class. Of the
    // floats here it zeroes just the four growth rates; the twelve averages and estimates it also
    // drops belong to vntJAnalysis.
    float sngRev5YrEst = 0;
    float sngAvg5YrPTI = 0;
    float sngTaxRate = 0;
    float sngPrefDiv = 0;
    float sngProjLiab = 0;
    float sngProjOutstShares = 0;
    float sngEPSPrefProc = 0;
    float sngEPSVisualEst = 0;
    float sngEPSLastCYTrend = 0;
    float sngRevHistGrowth = 0;
    float sngAvg5YrROE = 0;
    float sngEstLowPrice = 0;
    float sngEstAvgPrice = 0;
    float sngSellLevelPrice = 0;
    float sngProjDivPayout = 0;
    float sngEPSPrevHigh = 0;
    float sngCurCash = 0;
    float sngCurAcctRec = 0;
    float sngCurInv = 0;
    float sngCurAssets = 0;
    float sngShortTermDebt = 0;
    float sngCurLiabilities = 0;
    float sngYearAgoCash = 0;
    float sngYearAgoAcctRec = 0;
    float sngYearAgoInv = 0;
    float sngYearAgoAssets = 0;
    float sngYearAgoDebt = 0;
    float sngYearAgoLiab = 0;
    float sngTotalCap = 0;
    float sngTotalAssets = 0;
    float sngInterestCov = 0;
    float sngTotalReturn = 0;
    float sngSevereLowPrice = 0;
    float sngInsideOwnership = 0;
    float sngInstHoldings = 0;
    float sngEPSACE5YrProjGr = 0;
    QString strName;
    QString strSymbol;
    // The zero date in this and the other date members lasts only until the constructor body runs,
    // which sets all seven of them.
    QDateTime datDataCreated = vb::zeroDate();
    QDateTime datDataUpdated = vb::zeroDate();
    QString strVLPage;
    QString strCode;
    float sngSplitRatio = 0;
    float sngPrefStock = 0;
    // Its distance from datLatestQData gives the index where the trailing four quarters begin to
    // be looked for. Changing one of the two dates alone moves that index: with the dates a year
    // apart it is 4, with equal dates 0.
    QDateTime datLatestQEnding = vb::zeroDate();
    // Goes together with intLastFY, and StoreLastFY writes both. It compares this value with its
    // time of day included, so the same day at another hour counts as a changed date; the
    // constructor uses midnight.
    QDateTime datLastFY = vb::zeroDate();
    QString strSoftwareVersion;
    QString strSPStockRank;
    QString strVLFinRating;
    float sngBeta = 0;
    float sngEPSACE5YrEst = 0;
    float sngEPSHist5YrGr = 0;
    float sngSPRating = 0;
    float sngRevHist5YrGr = 0;
    float sngEPSHist5YrGrR2 = 0;
    QString strIndustryGroup;
    float sngEPSNextYearEst = 0;
    float sngRevHist5YrGrR2 = 0;
    QString strAddress1;
    QString strAddress2;
    QString strCity;
    QString strProvState;
    QString strPostalCode;
    QString strCountry;
    QString strURLAddress;
    QString strPhoneNumber;
    QString strContactName;
    QString strVLTimeliness;
    QString strVLSafety;

    // Child records.
    ZRDJGraphPtr vntJGraph;
    // Copying a company copies this pointer but gives the copy arrays of its own once either side
    // writes to them. A copy kept as a picture of the state before a change thus holds the old
    // yearly figures, yet shows the new struck years and averages.
    ZRDJAnalysisPtr vntJAnalysis;
    ZRDJReportPtr vntJKDR;
    ZRDJCheckListPtr vntJVNL;
    ZRDJPrefProcPtr vntJPrefProc;
    // Test for null before use. Creating it between AddYears and TakeBack also changes what
    // TakeBack can restore: its two struck lists turn the 11 of a new record into 13, the counts
    // no longer match, and the years move back without the oldest entries and the drawn values
    // being returned.
    ZRDJAssessmentPtr vntJAssessment;
    // Its rows are dated by intLatestFYNFY, not by intLastFY, so rows and year have to move
    // together.
    ZRDJFYNPtr vntJFYN;
    QVector<ZRDJDOLMPtr> vntJDOLM;
    // Supplies the method by which the graph fits a trend; without this record the midpoint is
    // used.
    ZRDOptionPtr vntOption;

    float sngCommDiv = 0;
    // Dates every quarterly array. With December 31, 2025 here, index 5 ends on September 30,
    // 2024. A year move touches neither this date nor the quarterly arrays, so code that starts a
    // new year in the quarters has to shift them itself.
    QDateTime datLatestQData = vb::zeroDate();
    QDateTime datLastStudied = vb::zeroDate();
    // The constructor takes the day before the first of this month, which also works across a
    // year's end: on March 15, 2025 it gives February 28, 2025, and in January it gives December
    // 31 of the year before.
    QDateTime datLatestMData = vb::zeroDate();
    QString strNotes;
    QString strUpdatedPerson;
    // The year of the portfolio guide's row 0. A new record has the year after the last fiscal
    // year: 2025 after 2024, so its five rows stand for 2025 back to 2021. The value 0 means never
    // set, and a year move then shifts the rows but leaves this at 0.
    int intLatestFYNFY = 0;
    int intFYNGraphDisplay = 0;

    // Period arrays.
    // A null element means no ex-dividend date.
    QVector<QDateTime> vntQExDiv = QVector<QDateTime>(QuarterCount);
    // The round brackets matter in these initialisers: they make 36 zeros, whereas braces would
    // make a list of two elements, 36 and 0.
    QVector<double> vntQDeprec = QVector<double>(QuarterCount, 0.0);
    QVector<double> vntQTaxRate = QVector<double>(QuarterCount, 0.0);
    QVector<double> vntQCSO = QVector<double>(QuarterCount, 0.0);
    QVector<double> vntQDiv = QVector<double>(QuarterCount, 0.0);
    // YearMove's keptByYear names each of the thirteen yearly arrays. One added here must be added
    // there too, or its entries stay in place while the years move past them.
    QVector<double> vntYShareOust = QVector<double>(YearCount, 0.0);
    QVector<double> vntYBookVal = QVector<double>(YearCount, 0.0);
    QVector<double> vntYTaxRate = QVector<double>(YearCount, 0.0);
    QVector<double> vntMPrice = QVector<double>(MonthCount, 0.0);
    QVector<double> vntQNetInc = QVector<double>(QuarterCount, 0.0);
    QVector<double> vntQSales = QVector<double>(QuarterCount, 0.0);
    QVector<double> vntQPTI = QVector<double>(QuarterCount, 0.0);
    // A 0 counts as a missing quarter when a line is to start from the trailing four quarters. The
    // figures 0.50, 0.55, 0.60 and 0.65 give 2.30; with one of them 0, or a sum that is not
    // positive, that window is passed over.
    QVector<double> vntQEPS = QVector<double>(QuarterCount, 0.0);
    QVector<double> vntYComEquity = QVector<double>(YearCount, 0.0);
    QVector<double> vntYLongTDebt = QVector<double>(YearCount, 0.0);
    QVector<double> vntYDiv = QVector<double>(YearCount, 0.0);
    QVector<double> vntYCashFlow = QVector<double>(YearCount, 0.0);
    QVector<double> vntYSales = QVector<double>(YearCount, 0.0);
    QVector<double> vntYHigh = QVector<double>(YearCount, 0.0);
    QVector<double> vntYNetInc = QVector<double>(YearCount, 0.0);
    QVector<double> vntYPTI = QVector<double>(YearCount, 0.0);
    QVector<double> vntYLow = QVector<double>(YearCount, 0.0);
    // On the graph's paper index k stands at x = 9 - k, so ten usable years give a trend from 0.5
    // to 8.5. Years at or below 0 have no logarithm and stay out of the fit. Index 0 is also the
    // usual start of a projection placed anew. Code that changes these figures should take a
    // StudyAcrossFigures or FittedLines first, since rates fitted by the program can be recognised
    // only against the old figures.
    QVector<double> vntYEPS = QVector<double>(YearCount, 0.0);
};

using ZRDCompanyPtr = std::shared_ptr<ZRDCompany>;
