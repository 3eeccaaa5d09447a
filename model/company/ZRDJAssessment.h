#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVector>
#include <memory>

// Assessment judgements; only the sibling edition fills them, so a new
// company of the main edition holds none.
// Plain stored fields; the properties let callers reach a member by name.
class ZRDJAssessment
{
    Q_GADGET
    Q_PROPERTY(QString strSalesIncreasing MEMBER strSalesIncreasing)
    Q_PROPERTY(float sngProjSalesGrowth MEMBER sngProjSalesGrowth)
    Q_PROPERTY(QString strEPSIncreasing MEMBER strEPSIncreasing)
    Q_PROPERTY(float sngProjEPSGrowth MEMBER sngProjEPSGrowth)
    Q_PROPERTY(QString strHistSalesEPSGrowth MEMBER strHistSalesEPSGrowth)
    Q_PROPERTY(QString strHistEPSGrowthToSales MEMBER strHistEPSGrowthToSales)
    Q_PROPERTY(QString strSalesEPSObjectives MEMBER strSalesEPSObjectives)
    Q_PROPERTY(QVector<bool> vntContribFactors MEMBER vntContribFactors)
    Q_PROPERTY(QString strOtherFactors MEMBER strOtherFactors)
    Q_PROPERTY(QVector<bool> vntStrikePEHigh MEMBER vntStrikePEHigh)
    Q_PROPERTY(QVector<bool> vntStrikePELow MEMBER vntStrikePELow)
    Q_PROPERTY(float sngHistAvgPE MEMBER sngHistAvgPE)
    Q_PROPERTY(QString strPriceAppreciation MEMBER strPriceAppreciation)
    Q_PROPERTY(QString strCurPECompareAvgPE MEMBER strCurPECompareAvgPE)
    Q_PROPERTY(QString strFactorsToContinue MEMBER strFactorsToContinue)

public:
    QString strSalesIncreasing;
    float sngProjSalesGrowth = 0;
    QString strEPSIncreasing;
    float sngProjEPSGrowth = 0;
    QString strHistSalesEPSGrowth;
    QString strHistEPSGrowthToSales;
    QString strSalesEPSObjectives;
    QVector<bool> vntContribFactors = QVector<bool>(5, false);
    QString strOtherFactors;
    QVector<bool> vntStrikePEHigh = QVector<bool>(5, false);
    QVector<bool> vntStrikePELow = QVector<bool>(5, false);
    float sngHistAvgPE = 0;
    QString strPriceAppreciation;
    QString strCurPECompareAvgPE;
    QString strFactorsToContinue;
};

using ZRDJAssessmentPtr = std::shared_ptr<ZRDJAssessment>;
