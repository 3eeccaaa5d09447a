#pragma once

#include <QMetaType>
#include <QObject>
#include <QVector>
#include <memory>

// Preferred-procedure judgements of a study.
// Plain stored fields; the properties let callers reach a member by name.
class ZRDJPrefProc
{
    Q_GADGET
    Q_PROPERTY(float sngTaxRate MEMBER sngTaxRate)
    Q_PROPERTY(float sngPTIRev MEMBER sngPTIRev)
    Q_PROPERTY(float sngStartRevenue MEMBER sngStartRevenue)
    Q_PROPERTY(float sngStartEPS MEMBER sngStartEPS)
    Q_PROPERTY(float sngRevenueGrowth MEMBER sngRevenueGrowth)
    Q_PROPERTY(float sngPrefDivPaid MEMBER sngPrefDivPaid)
    Q_PROPERTY(float sngNumShares MEMBER sngNumShares)
    Q_PROPERTY(QVector<bool> vntStrikeTaxRate MEMBER vntStrikeTaxRate)

public:
    float sngTaxRate = 0;
    float sngPTIRev = 0;
    float sngStartRevenue = 0;
    float sngStartEPS = 0;
    float sngRevenueGrowth = 0;
    float sngPrefDivPaid = 0;
    float sngNumShares = 0;
    QVector<bool> vntStrikeTaxRate = QVector<bool>(10, false);
};

using ZRDJPrefProcPtr = std::shared_ptr<ZRDJPrefProc>;
