#pragma once

// The graph control's state record and the two small classes it is made of.
//
// Plot units: x runs from 0 to 14, the latest fiscal year at x = 9 (yearly
// index i at x = 9 - i) and the five projection years at 10 to 14; y is the
// natural logarithm of a value over its series' scale factor, so y turns
// back into a value as e^y * factor. The paper spans y 0 to ln 200.
//
// The singles stay float: the change test compares them exactly with the
// company's stored judgement, which keeps them as singles too.

#include "ClickArea.h" // Point

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QVector>

#include "VB.h"

// A line in plot units: objPoint1 its start, objPoint2 its end.
class UserLine
{
public:
    Point objPoint1;
    Point objPoint2;
};

// Everything the graph draws from, and every place dragging, menu commands
// and property changes write into. One per control.
class GraphData
{
public:
    float sngHistRevGr = 0;   // growth of the sales trend line, fraction per year
    float sngHistEPSGr = 0;
    float sngProjRevGr = 0;   // projected growth, fraction per year; 0 = not set
    float sngProjEPSGr = 0;
    float sngEPSFactor = 0;   // scale factors; 0 while none is chosen
    float sngPreTaxFactor = 0;
    float sngRevenueFactor = 0;
    float sngHighPriceFactor = 0;
    float sngPrefOustanding = 0;
    float sngPrefStock = 0;   // carried from the load to the hand-back unchanged
    float sngCommOustanding = 0;
    float sngInsider = 0;     // percent
    float sngInstPercent = 0; // fraction; the header shows it x 100
    float sngDebt = 0;
    float sngPotDilPercent = 0; // fraction
    float sngTotalCapPercent = 0; // percent, as the value object returns it
    float sngBuyZone = 0;     // top of the buy zone
    float sngSellZone = 0;    // bottom of the sell zone
    float sngLowPrice52W = 0;
    float sngHighPrice52W = 0;
    float sngCurrentPrice = 0;
    QDateTime datFYYrEnd = vb::zeroDate();
    QDateTime datLatestQData = vb::zeroDate();
    QDateTime datLatestQEnding = vb::zeroDate();
    QDateTime datLastStudied = vb::zeroDate();
    int intCompanyUnit = 0;   // 3 thousands, 6 millions, 9 billions
    int intLastFullYear = 0;
    QString strCurSymbol;
    QString strSymbol;
    QString strCompany;
    QString strUser;
    QString strDataSource;
    QString strExchange;
    QString strIndustry;
    qint32 lngDataColor = 0;  // 0x00BBGGRR
    qint32 lngForeColor = 0;
    bool blnRevData = false;
    bool blnEPSData = false;
    bool blnFraction = false;
    bool blnTrendEPS = false;
    bool blnProjEPS = false;
    bool blnTrendRev = false;
    bool blnProjRev = false;
    bool blnPlotPreTax = false;
    bool blnPlotPrice = false;
    bool blnPlotRevenue = false;
    bool blnPlotEPS = false;
    bool blnShowZone = false;
    bool blnShowHeader = false;
    bool blnIncExclYears = false;
    bool blnShowRecentQFig = false;
    bool blnCompProj = false;
    bool blnRecentQPTI = false;
    bool blnRecentQExtra = false;
    bool blnREVProjYData = true; // projection base: true the latest year, false four quarters
    bool blnEPSProjYData = true;
    qint32 enumMethod = 0;        // 0 midpoint, 1 least squares, 2 set by the user
    qint32 enumDefaultMethod = 0; // 0 midpoint, 1 least squares
    qint32 enumZoneOption = 0;    // 0 thirds, 1 25/50/25
    qint32 enumPlatform = 0;
    qint32 enumUserMode = 0;      // 0 beginner, 1 experienced
    bool blnShowCircles = false;
    bool blnPlotQuarter = false;
    bool blnOptimizeScale = false;
    Point objlblRevMax;  // left and top of the value label at the start of the sales projection
    Point objlblEPSMax;
    Point objlblProjRev; // left and top of the value label at its end
    Point objlblProjEPS;
    UserLine objRevLine;
    UserLine objEPSLine;
    UserLine objProjRevLine; // x 9 (the base) to x 14
    UserLine objProjEPSLine;
    QVector<double> vntEPS = QVector<double>(10, 0.0);
    QVector<double> vntEPSQ = QVector<double>(8, 0.0);
    QVector<double> vntPreTaxQ = QVector<double>(8, 0.0);
    QVector<double> vntRevenueQ = QVector<double>(8, 0.0);
    QVector<double> vntPreTax = QVector<double>(10, 0.0);
    QVector<double> vntRevenue = QVector<double>(10, 0.0);
    QVector<double> vntLowPrice = QVector<double>(10, 0.0);
    QVector<double> vntHighPrice = QVector<double>(10, 0.0);
    QImage objLogo; // the printed logo; null for none
};

// Element i of a series as the graph reads it: 0 past either end and for a
// value that is not finite.
double seriesValue(const QVector<double> &values, qsizetype i);
