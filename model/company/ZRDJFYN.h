#pragma once

#include <QMetaType>
#include <QObject>
#include <QVector>
#include <memory>

// Portfolio-guide judgements: five guide years per array, each index a year
// relative to the company's intLatestFYNFY.
// Plain stored fields; the properties let callers reach a member by name.
class ZRDJFYN
{
    Q_GADGET
    Q_PROPERTY(QVector<double> vntHiPE MEMBER vntHiPE)
    Q_PROPERTY(QVector<double> vntLowPE MEMBER vntLowPE)
    Q_PROPERTY(QVector<double> vntBuyBelow MEMBER vntBuyBelow)
    Q_PROPERTY(QVector<double> vntSellAbove MEMBER vntSellAbove)
    Q_PROPERTY(float sngPEScaleFactor MEMBER sngPEScaleFactor)
    Q_PROPERTY(float sngPriceZoneScaleFactor MEMBER sngPriceZoneScaleFactor)
    Q_PROPERTY(float sngRVScaleFactor MEMBER sngRVScaleFactor)

public:
    QVector<double> vntHiPE = QVector<double>(5, 0.0);
    QVector<double> vntLowPE = QVector<double>(5, 0.0);
    QVector<double> vntBuyBelow = QVector<double>(5, 0.0);
    QVector<double> vntSellAbove = QVector<double>(5, 0.0);
    float sngPEScaleFactor = 0;
    float sngPriceZoneScaleFactor = 0;
    float sngRVScaleFactor = 0;
};

using ZRDJFYNPtr = std::shared_ptr<ZRDJFYN>;
