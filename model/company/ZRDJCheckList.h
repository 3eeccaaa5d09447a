#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVector>
#include <memory>

// Check-list judgements of a study.
// Plain stored fields; the properties let callers reach a member by name.
class ZRDJCheckList
{
    Q_GADGET
    Q_PROPERTY(QString strReason MEMBER strReason)
    Q_PROPERTY(QVector<bool> vntDiscuss MEMBER vntDiscuss)
    Q_PROPERTY(QString strCompare MEMBER strCompare)
    Q_PROPERTY(QString strStockSold MEMBER strStockSold)
    Q_PROPERTY(QString strUnusualPE MEMBER strUnusualPE)
    Q_PROPERTY(int intPastCompare MEMBER intPastCompare)
    Q_PROPERTY(bool blnPEContinue MEMBER blnPEContinue)
    Q_PROPERTY(float sngPELow MEMBER sngPELow)
    Q_PROPERTY(float sngPEHigh MEMBER sngPEHigh)
    Q_PROPERTY(QVector<bool> vntStrikePEHigh MEMBER vntStrikePEHigh)
    Q_PROPERTY(QVector<bool> vntStrikePELow MEMBER vntStrikePELow)
    Q_PROPERTY(QString strRevObj MEMBER strRevObj)
    Q_PROPERTY(QString strEPSObj MEMBER strEPSObj)
    Q_PROPERTY(QString strProjEPSObj MEMBER strProjEPSObj)
    Q_PROPERTY(QString strStockPrice MEMBER strStockPrice)

public:
    QString strReason;
    QVector<bool> vntDiscuss = QVector<bool>(9, false);
    QString strCompare;
    QString strStockSold;
    QString strUnusualPE;
    int intPastCompare = 0;
    bool blnPEContinue = false;
    float sngPELow = 0;
    float sngPEHigh = 0;
    QVector<bool> vntStrikePEHigh = QVector<bool>(5, false);
    QVector<bool> vntStrikePELow = QVector<bool>(5, false);
    QString strRevObj;
    QString strEPSObj;
    QString strProjEPSObj;
    QString strStockPrice;
};

using ZRDJCheckListPtr = std::shared_ptr<ZRDJCheckList>;
