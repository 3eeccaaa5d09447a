#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

#include "VB.h"

// One saved comparison of up to five companies. The company list is three
// parallel arrays: position i of vntData and vntSelected belongs to the
// company whose key is position i of vntCompanyID; a key of 0 or less marks
// an empty position. Empty arrays mean "no list".
// Plain stored fields; the properties let callers reach a member by name.
class ZRDCompare
{
    Q_GADGET
    Q_PROPERTY(qint32 lngComparisonID MEMBER lngComparisonID)
    Q_PROPERTY(QString strName MEMBER strName)
    Q_PROPERTY(QString strDescription MEMBER strDescription)
    Q_PROPERTY(QString strPreparedBy MEMBER strPreparedBy)
    Q_PROPERTY(QDateTime datLastUpdate MEMBER datLastUpdate)
    Q_PROPERTY(int intDoneSection MEMBER intDoneSection)
    Q_PROPERTY(QString strField27 MEMBER strField27)
    Q_PROPERTY(QString strField28 MEMBER strField28)
    Q_PROPERTY(QVector<QStringList> vntData MEMBER vntData)
    Q_PROPERTY(QVector<QVector<bool>> vntSelected MEMBER vntSelected)
    Q_PROPERTY(QVector<qint32> vntCompanyID MEMBER vntCompanyID)

public:
    qint32 lngComparisonID = 0;
    QString strName;
    QString strDescription;
    QString strPreparedBy;
    QDateTime datLastUpdate = vb::zeroDate();
    int intDoneSection = 0;
    QString strField27;
    QString strField28;
    QVector<QStringList> vntData;
    QVector<QVector<bool>> vntSelected;
    QVector<qint32> vntCompanyID;
};

using ZRDComparePtr = std::shared_ptr<ZRDCompare>;
