/*
 * Holds one company's settings as a plain value whose defaults apply until a caller changes them.
 * ZRDMembers reads and writes the same fields by name, with no range check in between. Copies of a
 * ZRDOptionPtr share one record.
 */
#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>
#include <memory>

// Per-company options. intUnit only selects the unit totals are shown and
// typed in (3 thousands, 6 millions, 9 billions); the company keeps millions.
// Plain stored fields; the properties let callers reach a member by name.
class ZRDOption
{
    // Supplies the staticMetaObject that ZRDMembers needs, while the class stays copyable, unlike
    // a QObject. A field without a Q_PROPERTY line still compiles but cannot be found by name.
    Q_GADGET
    Q_PROPERTY(bool blnBookVal MEMBER blnBookVal)
    Q_PROPERTY(bool blnTaxRate MEMBER blnTaxRate)
    Q_PROPERTY(bool blnLockBasicInfo MEMBER blnLockBasicInfo)
    Q_PROPERTY(bool blnRevPlot MEMBER blnRevPlot)
    Q_PROPERTY(bool blnRevTrendLine MEMBER blnRevTrendLine)
    Q_PROPERTY(bool blnRevProjLine MEMBER blnRevProjLine)
    Q_PROPERTY(bool blnEPSPlot MEMBER blnEPSPlot)
    Q_PROPERTY(bool blnEPSTrendLine MEMBER blnEPSTrendLine)
    Q_PROPERTY(bool blnEPSProjLine MEMBER blnEPSProjLine)
    Q_PROPERTY(bool blnPricePlot MEMBER blnPricePlot)
    Q_PROPERTY(bool blnPTIPlot MEMBER blnPTIPlot)
    Q_PROPERTY(bool blnEPSMinProjLine MEMBER blnEPSMinProjLine)
    Q_PROPERTY(int intUnit MEMBER intUnit)
    Q_PROPERTY(int intPEMethod MEMBER intPEMethod)
    Q_PROPERTY(QString strCurSymbol MEMBER strCurSymbol)
    Q_PROPERTY(int intReportPeriod MEMBER intReportPeriod)
    Q_PROPERTY(bool blnDebt2Eq MEMBER blnDebt2Eq)
    Q_PROPERTY(bool blnPart3Extra MEMBER blnPart3Extra)

public:
    bool blnBookVal = true;
    bool blnTaxRate = true;
    bool blnLockBasicInfo = false;
    bool blnRevPlot = true;
    bool blnRevTrendLine = false;
    bool blnRevProjLine = false;
    bool blnEPSPlot = true;
    bool blnEPSTrendLine = false;
    bool blnEPSProjLine = false;
    bool blnPricePlot = true;
    bool blnPTIPlot = true;
    bool blnEPSMinProjLine = false;
    // A power of ten: a stored total of 2400 reads as 2.4 under 9.
    int intUnit = 6;
    // Affects the trend fit: with the newest of ten years empty and 10 % growth before it, 2 gives
    // 8.8 %, 1 gives 10 %.
    int intPEMethod = 2;
    QString strCurSymbol = QStringLiteral("$");
    int intReportPeriod = 0;
    bool blnDebt2Eq = false;
    bool blnPart3Extra = false;
};

using ZRDOptionPtr = std::shared_ptr<ZRDOption>;
