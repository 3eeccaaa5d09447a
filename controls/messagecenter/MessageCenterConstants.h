/*
 * Gives numbers to the commands, pages and data fields of the message center, so that page texts
 * and code can refer to them by id. The enums are unscoped, so their values convert to int and
 * serve directly as case labels and in index arithmetic, as in MessageCenterFields. Page and data
 * ids overlap: 2001 is both idDOLMReportPage1 and idVNLHistSalesGrowth, and 2301 is both
 * idDOLMGraphPage1 and idKDRHistSalesGrowth. A bare number therefore means something only together
 * with its kind.
 */
#pragma once

// The published numbers of the message center: the command ids its links
// carry (and Action reports), the page ids and the data-field ids that page
// texts name. The names are published as they are spelt (idKDFraphPage,
// idFYNraph...). The edition is ZRD_Enum::enumProgramPlatform.

#include <QtGlobal>

// The numbers have gaps (110, and 115 to 149), and the start page uses some of the same ones for
// its own items: 100 is Start there and idNext here. An id must be read in the context of the
// control that reported it.
enum MessageCenterCommandConstants : qint32 {
    idNext = 100,
    idPrevious = 101,
    idPrint = 102,
    idOK = 103,
    idCancel = 104,
    idSave = 105,
    idFinish = 106,
    idMainPage = 107,
    idHelp = 108,
    idTutorial = 109,
    idTrendUp = 111,
    idTrendDown = 112,
    idTrendEven = 113,
    idTrendVarying = 114,
    idCMDVarnet = 150,
    idCMDKDFraph = 151,
    idCMDKDFAnalysis = 152,
    idCMDStockReport = 153,
    idCMDStockSummary = 154,
    idCMDHalvern = 155,
    idCMDStockAssessment = 156,
    idCMDFYNReport = 157,
    idCMDFYNGraph = 158,
    idCMDDOLMA = 159,
    idCMDDOLMB = 160,
    idCMDDOLMGraph = 161,
    idCMDDOLMReport = 162,
    idCMDDOLMFYNMainPage = 163,
};

// The command ids a left click reports.
inline constexpr qint32 firstCommandId = 100;
// Has to follow the highest command id. A command added above 163 without raising this bound would
// fall outside the range, while the gaps inside the range pass a plain range test.
inline constexpr qint32 lastCommandId = 163;

// In the groups below only the first page has a written number and the others count on from it. A
// page inserted in the middle would renumber those after it in its group, so stored or published
// ids would then point to other pages.
enum MessageCenterPageConstants : qint32 {
    idDefaultPage = 900,
    idDefaultCompanyPage = 910,
    idOpenCompany = 920,
    idSaveCompany = 930,
    idOpenComparison = 940,
    idSaveComparison = 950,
    idNewComparison = 960,
    idIntroduction = 970,
    idDefaultDOLMFYNPage = 980,

    // The pages with a letter take a number of their own, so page number and id drift apart:
    // idVNLPage1a is 1002, idVNLPage2 is 1003 and idVNLPage12 is 1016.
    idVNLPage1 = 1001, idVNLPage1a, idVNLPage2, idVNLPage2a, idVNLPage3, idVNLPage4, idVNLPage4a, idVNLPage5,
    idVNLPage6, idVNLPage7, idVNLPage8, idVNLPage8a, idVNLPage9, idVNLPage10, idVNLPage11, idVNLPage12,

    idKDFraphPage1 = 1101, idKDFraphPage1a, idKDFraphPage2, idKDFraphPage2a, idKDFraphPage3, idKDFraphPage4,
    idKDFraphPage5, idKDFraphPage6, idKDFraphPage6a, idKDFraphPage7, idKDFraphPage8, idKDFraphPage9,
    idKDFraphPage10, idKDFraphPage10a, idKDFraphPage11, idKDFraphPage12, idKDFraphPage12a, idKDFraphPage13,

    // Carries on directly from idKDFraphPage13, which is 1118. A page added to the graph group
    // would run into this one's 1119.
    idKDFAnalysisPage14 = 1119, idKDFAnalysisPage14a, idKDFAnalysisPage15, idKDFAnalysisPage16,
    idKDFAnalysisPage16a, idKDFAnalysisPage17, idKDFAnalysisPage18, idKDFAnalysisPage18a, idKDFAnalysisPage19,
    idKDFAnalysisPage20, idKDFAnalysisPage20a, idKDFAnalysisPage21, idKDFAnalysisPage22, idKDFAnalysisPage23,
    idKDFAnalysisPage24, idKDFAnalysisPage25, idKDFAnalysisPage26, idKDFAnalysisPage27, idKDFAnalysisPage28,
    idKDFAnalysisPage29, idKDFAnalysisPage30, idKDFAnalysisPage31,

    // The report's ninth page has the lowest id: pages are read 1302 to
    // 1309, then 1301, then 1310.
    idKDRPage9 = 1301, idKDRPage1, idKDRPage2, idKDRPage3, idKDRPage4, idKDRPage5, idKDRPage6, idKDRPage7,
    idKDRPage8, idKDRPage10,

    idPYTPage1 = 1401, idPYTPage2, idPYTPage3, idPYTPage4, idPYTPage5,

    // Counts from page 0, so page n has the id 1501 + n and idVRQPage5 is 1506.
    idVRQPage0 = 1501, idVRQPage1, idVRQPage2, idVRQPage3, idVRQPage4, idVRQPage5,

    idStockAssessmentPage1 = 1601, idStockAssessmentPage2, idStockAssessmentPage3, idStockAssessmentPage4,
    idStockAssessmentPage5, idStockAssessmentPage6, idStockAssessmentPage7, idStockAssessmentPage8,
    idStockAssessmentPage9, idStockAssessmentPage10, idStockAssessmentPage11, idStockAssessmentPage12,

    idFYNReportPage1 = 1701, idFYNReportPage2, idFYNReportPage3, idFYNReportPage4, idFYNReportPage5,
    idFYNReportPage5a, idFYNReportPage6, idFYNReportPage6a, idFYNReportPage7,

    idFYNGraphPage1 = 1801, idFYNGraphPage2, idFYNGraphPage2a, idFYNGraphPage3, idFYNGraphPage4,
    idFYNGraphPage4a, idFYNGraphPage5, idFYNGraphPage6, idFYNGraphPage7, idFYNGraphPage8,

    idDOLMReportPage1 = 2001, idDOLMReportPage2, idDOLMReportPage3, idDOLMReportPage4, idDOLMReportPage5,
    idDOLMReportPage6, idDOLMReportPage7, idDOLMReportPage8, idDOLMReportPage9,

    // With the three lettered pages counted in, idDOLMAPage16 is 2119.
    idDOLMAPage1 = 2101, idDOLMAPage2, idDOLMAPage3, idDOLMAPage3a, idDOLMAPage4, idDOLMAPage5, idDOLMAPage5a,
    idDOLMAPage6, idDOLMAPage7, idDOLMAPage7a, idDOLMAPage8, idDOLMAPage9, idDOLMAPage10, idDOLMAPage11,
    idDOLMAPage12, idDOLMAPage13, idDOLMAPage14, idDOLMAPage15, idDOLMAPage16,

    idDOLMBPage1 = 2201, idDOLMBPage2, idDOLMBPage3, idDOLMBPage4, idDOLMBPage5, idDOLMBPage6, idDOLMBPage7,

    idDOLMGraphPage1 = 2301, idDOLMGraphPage2, idDOLMGraphPage3, idDOLMGraphPage4, idDOLMGraphPage5,
    idDOLMGraphPage6,
};

// A field added here also needs a case in GetDataFieldValue and in fieldKind, otherwise
// displayText treats its id as unknown, and one in missingReason if a hint is wanted when it is
// blank.
enum MessageCenterDataConstants : qint32 {
    idVNLHistSalesGrowth = 2001,
    idVNLHistEPSGrowth = 2002,
    idVNLCurrentPE = 2003,
    idVNLHistAvgPE = 2004,
    idKDRHistSalesGrowth = 2301,
    idKDRHistEPSGrowth = 2302,
    idKDRHistAvgSharePriceGrowth = 2303,
    idKDRHistAvgEOS = 2304,
    idKDRHistAvgEOSTrend = 2305,
    idKDRHistAvgROE = 2306,
    idKDRHistAvgROETrend = 2307,
    idKDRHistAvgDebtEquity = 2308,
    idKDRHistAvgDebtEquityTrend = 2309,
    idKDRCurrentPE = 2310,
    idKDRCurrentPE_FY = 2311,
    // Year1 to Year5 must stay consecutive and in this order: the array index is the id minus
    // idKDRCurrentPE_Year1, so 2314 reads element 2.
    idKDRCurrentPE_Year1 = 2312,
    idKDRCurrentPE_Year2 = 2313,
    idKDRCurrentPE_Year3 = 2314,
    idKDRCurrentPE_Year4 = 2315,
    idKDRCurrentPE_Year5 = 2316,
    idKDRHighPrice = 2317,
    idKDRHighPrice_FY = 2318,
    // The same rule holds for the yearly high prices, whose index is the id minus
    // idKDRHighPrice_Year1.
    idKDRHighPrice_Year1 = 2319,
    idKDRHighPrice_Year2 = 2320,
    idKDRHighPrice_Year3 = 2321,
    idKDRHighPrice_Year4 = 2322,
    idKDRHighPrice_Year5 = 2323,
    idKDRCurrentPE_FYMinus5 = 2324,
    idKDRHighPrice_FYMinus5 = 2325,
    idFYNHighPE = 2401,
    idFYNLowPE = 2402,
    idMainCompanyName = 2500,
    idDOLMAProjEPSGrowth = 2501,
    idDOLMAProjSalesGrowth = 2502,
    idDOLMAPTIGrowth = 2503,
    idDOLMAHistEpsGrowth = 2504,
    idDOLMAHistSalesGrowth = 2505,
    idFYNraphCurrentPrice = 2601,
    idFYNraphBuyHoldSellZone = 2602,
    idFYNraphCurrentPE = 2603,
    idFYNraphAboveBelowPE = 2604,
    idFYNraphHighLowPEGuideline = 2605,
    idFYNraphCurrentRV = 2606,
    idFYNraphValuation = 2607,
};
