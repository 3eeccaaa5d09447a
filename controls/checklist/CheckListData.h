#pragma once

// The check list's sheet record: the display settings the control's
// properties set, the facts of the company on show, the user's answers and
// the values a drawing pass works out and keeps for later passes, with the
// published enumerations of the control. One record per control; nothing
// here is shared between controls.
//
// Conventions: index 0 of every yearly array is the last fiscal year
// (intLastFY); yearly index i is fiscal year intLastFY - i. Revenue is held
// in the unit intUnit names (3 thousands, 6 millions, 9 billions). Growth
// rates kept after a pass are percentages. y positions are twips.

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QVector>

// The items of the sheet; an item's code is also its click area's index.
enum CheckListObjectType : int {
    cloPart1 = 0,
    cloPart1a, cloPart1b, cloPart1c, cloPart1d, cloPart1e, cloPart1f, cloPart1g, cloPart1h, cloPart1i,
    cloPart1j, cloPart1k,
    cloPart2 = 12,
    cloPart2a, clopart2b, cloPart2c, cloPart2d, cloPart2e, cloPart2f, cloPart2g, cloPart2h, cloPart2i,
    cloPart2j, cloPart2k, cloPart2l, cloPart2m, cloPart2n, cloPart2o, cloPart2p, cloPart2q, cloPart2r,
    cloPart2s, cloPart2t, cloPart2u, cloPart2v, cloPart2w, cloPart2x,
    cloPart3 = 37,
    cloPart3a, cloPart3b,
    cloPart3EPSa = 40, cloPart3EPSb, cloPart3EPSc, cloPart3EPSd, cloPart3EPSe,
    cloPart3ca = 45, cloPart3cb, cloPart3cc, cloPart3cd, cloPart3ce, cloPart3cf, cloPart3cg, cloPart3ch,
    cloPart3ci, cloPart3cj, cloPart3ck,
    cloPart3d = 56, cloPart3e, cloPart3f, cloPart3fa, cloPart3fb, cloPart3g, cloPart3h, cloPart3ha,
    cloPart3hb, cloPart3i, cloPart3ia, cloPart3ib, cloPart3j, cloPart3k, cloPart3l, cloPart3m, cloPart3n,
    cloPart3o, cloPart3p,
    cloPart4 = 75,
    cloPart4a, cloPart4aa, cloPart4ab, cloPart4b, cloPart4ba, cloPart4bb, cloPart4c, cloPart4ca, cloPart4cb,
    cloPart4d, cloPart4da, cloPart4db,
    cloHeader = 88,
    cloCheckList = 89,
    cloPart3HiPr = 90, cloPart3HiPrTot, cloPart3HiPrAvg, cloPart3LoPr, cloPart3LoPrTot, cloPart3LoPrAvg,
    cloPart3HiPETot, cloPart3HiPEAvg, cloPart3LoPETot, cloPart3LoPEAvg,
};
inline constexpr int CheckListObjectCount = 100;

// The most characters the answer boxes take for an own answer or the Part 2
// explanation. Company files and other tools may bring longer texts: the
// record keeps them as they are, the sheet shows them shortened.
inline constexpr int AnswerLengthLimit = 255;

// -1 none; 0 the header block, 1 and 2 Part 1, 3 and 4 Part 2, 5 and 6 the
// Part 2 discussion, 7 and 8 the Part 3 table, 9 the Part 3 questions,
// 10 Part 4.
enum MarkSectionType : int {
    msNone = -1,
    msSection0 = 0, msSection1, msSection2, msSection3, msSection4, msSection5, msSection6, msSection7,
    msSection8, msSection9, msSection10,
};

enum AverageType : int { avgSimple = 0, avgWeighted = 1 };
enum PECompare : int { pecNone = 0, pecHigher = 1, pecSame = 2, pecLower = 3 };

struct CheckListData
{
    // --- Display settings ---------------------------------------------------
    bool blnShowPriceFormat = false; // the menu offers the price format (experienced mode)
    bool blnShowHeader = false;
    bool blnFractionPrice = false;
    bool blnShowHighlight = false;
    bool blnShowCircles = false;
    qint32 lngMarkColor = 0;
    qint32 lngForeColor = 0;
    qint32 lngDataColor = 0;
    qint32 lngStrikeColor = 0;
    int enumAverageMethod = avgSimple;
    // Both start at section 0 (everything after the header grey and idle)
    // until the user mode, Clear or MarkSection moves them.
    int enumMarkSection = msSection0;
    int enumGraySection = msSection0;
    float sngMarkWidth = 0;
    float sngFontFactor = 0;
    QImage objLogo; // printed in the page's corner block

    // --- Company facts ------------------------------------------------------
    QDateTime datLastUpdate;
    int intUnit = 0;
    int intLastFY = 0;
    QString strCompanyName;
    QString strPreparedBy;
    QString strCurrencySymbol = QStringLiteral("$");
    float sngCurrentPE = 0;
    float sngCurrentEPS = 0;
    float sngCurrentPrice = 0;
    QVector<double> vntYEPS = QVector<double>(10, 0.0);
    QVector<double> vntYRevenue = QVector<double>(10, 0.0);
    QVector<double> vntYHigh = QVector<double>(10, 0.0);
    QVector<double> vntYLow = QVector<double>(10, 0.0);

    // --- Answers ------------------------------------------------------------
    int enumPastPECompare = pecNone;
    QString strPart2Explanation;
    QString strPEChangeCompare;
    QString strPast5YSold;
    QString strUnusualPE;
    QString strSalesObjMeet;
    QString strEPSObjMeet;
    QString strEPSGrObjMeet;
    QString strPriceCondition;
    bool blnPEGrowthContinue = false;
    QVector<bool> vntGrowthDiscuss = QVector<bool>(9, false);
    float sngAdjustedLowPE = 0;
    float sngAdjustedHighPE = 0;
    QVector<bool> vntPELowStrike = QVector<bool>(5, false);
    QVector<bool> vntPEHighStrike = QVector<bool>(5, false);

    // --- Worked out by the drawing pass ----------------------------------------
    float sngPart1Top = 0, sngPart2Top = 0, sngPart2BTop = 0, sngPart3Top = 0, sngPart4top = 0;
    float sngYHighTot = 0, sngYHighAvg = 0, sngYLowTot = 0, sngYLowAvg = 0;
    float sngYPEHighTot = 0, sngYPEHighAvg = 0, sngYPELowTot = 0, sngYPELowAvg = 0;
    float sngEPSGrowth = 0;
    float sngSalesGrowth = 0;
    QVector<float> vntYPELow = QVector<float>(5, 0.0f);
    QVector<float> vntYPEHigh = QVector<float>(5, 0.0f);
};
