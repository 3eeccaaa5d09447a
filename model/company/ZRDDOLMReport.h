#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVector>
#include <memory>

#include "VB.h"

// One saved portfolio-review report: a named list of company keys in report
// order. datLastUpdate starts as today.
// Plain stored fields; the properties let callers reach a member by name.
class ZRDDOLMReport
{
    Q_GADGET
    Q_PROPERTY(QString strName MEMBER strName)
    Q_PROPERTY(QString strDescription MEMBER strDescription)
    Q_PROPERTY(QString strPreparedBy MEMBER strPreparedBy)
    Q_PROPERTY(QDateTime datLastUpdate MEMBER datLastUpdate)
    Q_PROPERTY(QVector<qint32> vntCompanyID MEMBER vntCompanyID)
    Q_PROPERTY(qint32 lngDOLMReportID MEMBER lngDOLMReportID)

public:
    ZRDDOLMReport();

    QString strName;
    QString strDescription;
    QString strPreparedBy;
    QDateTime datLastUpdate = vb::zeroDate();
    QVector<qint32> vntCompanyID;
    qint32 lngDOLMReportID = 0;
};

using ZRDDOLMReportPtr = std::shared_ptr<ZRDDOLMReport>;
