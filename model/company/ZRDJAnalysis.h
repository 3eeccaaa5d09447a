#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVector>
#include <memory>

// Analysis judgements of a study.
// Plain stored fields; the properties let callers reach a member by name.
class ZRDJAnalysis
{
    Q_GADGET
    Q_PROPERTY(QString strTrendROE MEMBER strTrendROE)
    Q_PROPERTY(QString strTrendPTI MEMBER strTrendPTI)
    Q_PROPERTY(QString strTrendDebt2Eq MEMBER strTrendDebt2Eq)
    Q_PROPERTY(float sngIndusAvgPTI MEMBER sngIndusAvgPTI)
    Q_PROPERTY(float sngIndusAvgROE MEMBER sngIndusAvgROE)
    Q_PROPERTY(float sngIndusAvgDebt2Eq MEMBER sngIndusAvgDebt2Eq)
    Q_PROPERTY(int intLeadPeriod MEMBER intLeadPeriod)
    Q_PROPERTY(float sngAvgPEHigh MEMBER sngAvgPEHigh)
    Q_PROPERTY(float sngAvgLowPrice MEMBER sngAvgLowPrice)
    Q_PROPERTY(float sngAvgPayout MEMBER sngAvgPayout)
    Q_PROPERTY(float sngAvgPELow MEMBER sngAvgPELow)
    Q_PROPERTY(float sngProjAvgLowPrice MEMBER sngProjAvgLowPrice)
    Q_PROPERTY(float sngProjPriceLow MEMBER sngProjPriceLow)
    Q_PROPERTY(float sngProjAvgPEHigh MEMBER sngProjAvgPEHigh)
    Q_PROPERTY(float sngProjAvgPELow MEMBER sngProjAvgPELow)
    Q_PROPERTY(float sngEstLowEPS MEMBER sngEstLowEPS)
    Q_PROPERTY(float sngEPSEstHigh MEMBER sngEPSEstHigh)
    Q_PROPERTY(float sngEPSMinEstHigh MEMBER sngEPSMinEstHigh)
    Q_PROPERTY(float sngEstHighPrice MEMBER sngEstHighPrice)
    Q_PROPERTY(float sngEstMinHighPrice MEMBER sngEstMinHighPrice)
    Q_PROPERTY(float sngRecentLow MEMBER sngRecentLow)
    Q_PROPERTY(float sngSelHighPrice MEMBER sngSelHighPrice)
    Q_PROPERTY(float sngSelLowPrice MEMBER sngSelLowPrice)
    Q_PROPERTY(QVector<bool> vntStrikeD2Eq MEMBER vntStrikeD2Eq)
    Q_PROPERTY(QVector<bool> vntStrikeROE MEMBER vntStrikeROE)
    Q_PROPERTY(QVector<bool> vntStrikePTI MEMBER vntStrikePTI)
    Q_PROPERTY(QVector<bool> vntStrikeLowPrice MEMBER vntStrikeLowPrice)
    Q_PROPERTY(QVector<bool> vntStrikePEHigh MEMBER vntStrikePEHigh)
    Q_PROPERTY(QVector<bool> vntStrikePELow MEMBER vntStrikePELow)
    Q_PROPERTY(QVector<bool> vntStrikePayout MEMBER vntStrikePayout)

public:
    QString strTrendROE;
    QString strTrendPTI;
    QString strTrendDebt2Eq;
    float sngIndusAvgPTI = 0;
    float sngIndusAvgROE = 0;
    float sngIndusAvgDebt2Eq = 0;
    // lead period of the projected EPS, in quarters
    int intLeadPeriod = 4;
    float sngAvgPEHigh = 0;
    float sngAvgLowPrice = 0;
    float sngAvgPayout = 0;
    float sngAvgPELow = 0;
    float sngProjAvgLowPrice = 0;
    float sngProjPriceLow = 0;
    float sngProjAvgPEHigh = 0;
    float sngProjAvgPELow = 0;
    float sngEstLowEPS = 0;
    float sngEPSEstHigh = 0;
    float sngEPSMinEstHigh = 0;
    float sngEstHighPrice = 0;
    float sngEstMinHighPrice = 0;
    float sngRecentLow = 0;
    float sngSelHighPrice = 0;
    float sngSelLowPrice = 0;
    // strike arrays: element i true = year i left out of that average
    QVector<bool> vntStrikeD2Eq = QVector<bool>(5, false);
    QVector<bool> vntStrikeROE = QVector<bool>(5, false);
    QVector<bool> vntStrikePTI = QVector<bool>(5, false);
    QVector<bool> vntStrikeLowPrice = QVector<bool>(5, false);
    QVector<bool> vntStrikePEHigh = QVector<bool>(5, false);
    QVector<bool> vntStrikePELow = QVector<bool>(5, false);
    QVector<bool> vntStrikePayout = QVector<bool>(5, false);
};

using ZRDJAnalysisPtr = std::shared_ptr<ZRDJAnalysis>;
