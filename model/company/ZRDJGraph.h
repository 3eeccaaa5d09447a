#pragma once

#include <QMetaType>
#include <QObject>
#include <QVector>
#include <memory>

// Graph judgements of a study. Heights are natural logarithms of the value
// over the curve's scale factor; x positions are in the graph's own units.
// Plain stored fields; the properties let callers reach a member by name.
class ZRDJGraph
{
    Q_GADGET
    Q_PROPERTY(float sngEPSProjLabel1X MEMBER sngEPSProjLabel1X)
    Q_PROPERTY(float sngEPSProjLabel1Y MEMBER sngEPSProjLabel1Y)
    Q_PROPERTY(float sngEPSProjLabel2X MEMBER sngEPSProjLabel2X)
    Q_PROPERTY(float sngEPSProjLabel2Y MEMBER sngEPSProjLabel2Y)
    Q_PROPERTY(float sngRevProjLabel1X MEMBER sngRevProjLabel1X)
    Q_PROPERTY(float sngRevProjLabel1Y MEMBER sngRevProjLabel1Y)
    Q_PROPERTY(float sngRevProjLabel2X MEMBER sngRevProjLabel2X)
    Q_PROPERTY(float sngRevProjLabel2Y MEMBER sngRevProjLabel2Y)
    Q_PROPERTY(float sngRevTrendX1 MEMBER sngRevTrendX1)
    Q_PROPERTY(float sngRevTrendY1 MEMBER sngRevTrendY1)
    Q_PROPERTY(float sngRevTrendX2 MEMBER sngRevTrendX2)
    Q_PROPERTY(float sngRevTrendY2 MEMBER sngRevTrendY2)
    Q_PROPERTY(float sngEPSTrendX1 MEMBER sngEPSTrendX1)
    Q_PROPERTY(float sngEPSTrendY1 MEMBER sngEPSTrendY1)
    Q_PROPERTY(float sngEPSTrendX2 MEMBER sngEPSTrendX2)
    Q_PROPERTY(float sngEPSTrendY2 MEMBER sngEPSTrendY2)
    Q_PROPERTY(float sngRevProjY1 MEMBER sngRevProjY1)
    Q_PROPERTY(float sngRevProjY2 MEMBER sngRevProjY2)
    Q_PROPERTY(float sngEPSProjY1 MEMBER sngEPSProjY1)
    Q_PROPERTY(float sngEPSProjY2 MEMBER sngEPSProjY2)
    Q_PROPERTY(float sngEPSMinProjY1 MEMBER sngEPSMinProjY1)
    Q_PROPERTY(float sngEPSMinProjY2 MEMBER sngEPSMinProjY2)
    Q_PROPERTY(float sngFactorPrice52W MEMBER sngFactorPrice52W)
    Q_PROPERTY(float sngFactorEPS MEMBER sngFactorEPS)
    Q_PROPERTY(float sngFactorPTI MEMBER sngFactorPTI)
    Q_PROPERTY(float sngFactorRev MEMBER sngFactorRev)
    Q_PROPERTY(QVector<bool> vntStrike MEMBER vntStrike)

public:
    float sngEPSProjLabel1X = 0;
    float sngEPSProjLabel1Y = 0;
    float sngEPSProjLabel2X = 0;
    float sngEPSProjLabel2Y = 0;
    float sngRevProjLabel1X = 0;
    float sngRevProjLabel1Y = 0;
    float sngRevProjLabel2X = 0;
    float sngRevProjLabel2Y = 0;
    float sngRevTrendX1 = 0;
    float sngRevTrendY1 = 0;
    float sngRevTrendX2 = 0;
    float sngRevTrendY2 = 0;
    float sngEPSTrendX1 = 0;
    float sngEPSTrendY1 = 0;
    float sngEPSTrendX2 = 0;
    float sngEPSTrendY2 = 0;
    float sngRevProjY1 = 0;
    float sngRevProjY2 = 0;
    float sngEPSProjY1 = 0;
    float sngEPSProjY2 = 0;
    float sngEPSMinProjY1 = 0;
    float sngEPSMinProjY2 = 0;
    float sngFactorPrice52W = 0;
    float sngFactorEPS = 0;
    float sngFactorPTI = 0;
    float sngFactorRev = 0;
    // years (yearly index) left out of the graph's trend fits
    QVector<bool> vntStrike = QVector<bool>(10, false);
};

using ZRDJGraphPtr = std::shared_ptr<ZRDJGraph>;
