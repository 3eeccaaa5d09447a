#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <memory>

#include "VB.h"

// Answers of the study report form, one member per item (section digit and
// letter). datKDR8g, the date of the report, starts as today.
// Plain stored fields; the properties let callers reach a member by name.
class ZRDJReport
{
    Q_GADGET
    Q_PROPERTY(QString strKDR0a MEMBER strKDR0a)
    Q_PROPERTY(int intKDR0b MEMBER intKDR0b)
    Q_PROPERTY(int intKDR0c MEMBER intKDR0c)
    Q_PROPERTY(int intKDR0d MEMBER intKDR0d)
    Q_PROPERTY(int intKDR0e MEMBER intKDR0e)
    Q_PROPERTY(int intKDR0f MEMBER intKDR0f)
    Q_PROPERTY(int intKDR0g MEMBER intKDR0g)
    Q_PROPERTY(int intKDR0h MEMBER intKDR0h)
    Q_PROPERTY(int intKDR0i MEMBER intKDR0i)
    Q_PROPERTY(int intKDR0j MEMBER intKDR0j)
    Q_PROPERTY(int intKDR0k MEMBER intKDR0k)
    Q_PROPERTY(int intKDR0l MEMBER intKDR0l)
    Q_PROPERTY(int intKDR0m MEMBER intKDR0m)
    Q_PROPERTY(int intKDR0n MEMBER intKDR0n)
    Q_PROPERTY(QString strKDR1a MEMBER strKDR1a)
    Q_PROPERTY(QString strKDR1b MEMBER strKDR1b)
    Q_PROPERTY(QString strKDR1c MEMBER strKDR1c)
    Q_PROPERTY(QString strKDR1d MEMBER strKDR1d)
    Q_PROPERTY(QString strKDR1e MEMBER strKDR1e)
    Q_PROPERTY(QString strKDR1f MEMBER strKDR1f)
    Q_PROPERTY(QString strKDR1g MEMBER strKDR1g)
    Q_PROPERTY(QString strKDR1h MEMBER strKDR1h)
    Q_PROPERTY(QString strKDR1i MEMBER strKDR1i)
    Q_PROPERTY(QString strKDR1j MEMBER strKDR1j)
    Q_PROPERTY(QString strKDR2a MEMBER strKDR2a)
    Q_PROPERTY(QString strKDR2c MEMBER strKDR2c)
    Q_PROPERTY(QString strKDR2d MEMBER strKDR2d)
    Q_PROPERTY(QString strKDR2h MEMBER strKDR2h)
    Q_PROPERTY(QString strKDR2i MEMBER strKDR2i)
    Q_PROPERTY(QString strKDR2j MEMBER strKDR2j)
    Q_PROPERTY(QString strKDR3a MEMBER strKDR3a)
    Q_PROPERTY(QString strKDR3b MEMBER strKDR3b)
    Q_PROPERTY(QString strKDR3c MEMBER strKDR3c)
    Q_PROPERTY(QString strKDR3g MEMBER strKDR3g)
    Q_PROPERTY(QString strKDR4b MEMBER strKDR4b)
    Q_PROPERTY(QString strKDR4d MEMBER strKDR4d)
    Q_PROPERTY(QString strKDR4e MEMBER strKDR4e)
    Q_PROPERTY(QString strKDR5a MEMBER strKDR5a)
    Q_PROPERTY(QString strKDR5b MEMBER strKDR5b)
    Q_PROPERTY(QString strKDR5c MEMBER strKDR5c)
    Q_PROPERTY(QString strKDR5d MEMBER strKDR5d)
    Q_PROPERTY(QString strKDR5e MEMBER strKDR5e)
    Q_PROPERTY(QString strKDR5f MEMBER strKDR5f)
    Q_PROPERTY(QString strKDR5g MEMBER strKDR5g)
    Q_PROPERTY(QString strKDR5h MEMBER strKDR5h)
    Q_PROPERTY(QString strKDR5i MEMBER strKDR5i)
    Q_PROPERTY(QString strKDR5j MEMBER strKDR5j)
    Q_PROPERTY(QString strKDR5k MEMBER strKDR5k)
    Q_PROPERTY(QString strKDR6b MEMBER strKDR6b)
    Q_PROPERTY(QString strKDR6c MEMBER strKDR6c)
    Q_PROPERTY(QString strKDR6d MEMBER strKDR6d)
    Q_PROPERTY(QString strKDR6e MEMBER strKDR6e)
    Q_PROPERTY(QString strKDR6f MEMBER strKDR6f)
    Q_PROPERTY(QString strKDR6g MEMBER strKDR6g)
    Q_PROPERTY(QString strKDR6h MEMBER strKDR6h)
    Q_PROPERTY(QString strKDR6i MEMBER strKDR6i)
    Q_PROPERTY(QString strKDR6j MEMBER strKDR6j)
    Q_PROPERTY(QString strKDR7a MEMBER strKDR7a)
    Q_PROPERTY(QString strKDR7b MEMBER strKDR7b)
    Q_PROPERTY(QString strKDR7c MEMBER strKDR7c)
    Q_PROPERTY(QString strKDR7d MEMBER strKDR7d)
    Q_PROPERTY(float sngKDR8b MEMBER sngKDR8b)
    Q_PROPERTY(float sngKDR8c MEMBER sngKDR8c)
    Q_PROPERTY(float sngKDR8d MEMBER sngKDR8d)
    Q_PROPERTY(QString strKDR8e MEMBER strKDR8e)
    Q_PROPERTY(QString strKDR8f MEMBER strKDR8f)
    Q_PROPERTY(QDateTime datKDR8g MEMBER datKDR8g)
    Q_PROPERTY(float sngKDR8h MEMBER sngKDR8h)

public:
    ZRDJReport();

    QString strKDR0a;
    int intKDR0b = 0;
    int intKDR0c = 0;
    int intKDR0d = 0;
    int intKDR0e = 0;
    int intKDR0f = 0;
    int intKDR0g = 0;
    int intKDR0h = 0;
    int intKDR0i = 0;
    int intKDR0j = 0;
    int intKDR0k = 0;
    int intKDR0l = 0;
    int intKDR0m = 0;
    int intKDR0n = 0;
    QString strKDR1a;
    QString strKDR1b;
    QString strKDR1c;
    QString strKDR1d;
    QString strKDR1e;
    QString strKDR1f;
    QString strKDR1g;
    QString strKDR1h;
    QString strKDR1i;
    QString strKDR1j;
    QString strKDR2a;
    QString strKDR2c;
    QString strKDR2d;
    QString strKDR2h;
    QString strKDR2i;
    QString strKDR2j;
    QString strKDR3a;
    QString strKDR3b;
    QString strKDR3c;
    QString strKDR3g;
    QString strKDR4b;
    QString strKDR4d;
    QString strKDR4e;
    QString strKDR5a;
    QString strKDR5b;
    QString strKDR5c;
    QString strKDR5d;
    QString strKDR5e;
    QString strKDR5f;
    QString strKDR5g;
    QString strKDR5h;
    QString strKDR5i;
    QString strKDR5j;
    QString strKDR5k;
    QString strKDR6b;
    QString strKDR6c;
    QString strKDR6d;
    QString strKDR6e;
    QString strKDR6f;
    QString strKDR6g;
    QString strKDR6h;
    QString strKDR6i;
    QString strKDR6j;
    QString strKDR7a;
    QString strKDR7b;
    QString strKDR7c;
    QString strKDR7d;
    float sngKDR8b = 0;
    float sngKDR8c = 0;
    float sngKDR8d = 0;
    QString strKDR8e;
    QString strKDR8f;
    QDateTime datKDR8g = vb::zeroDate();
    float sngKDR8h = 0;
};

using ZRDJReportPtr = std::shared_ptr<ZRDJReport>;
