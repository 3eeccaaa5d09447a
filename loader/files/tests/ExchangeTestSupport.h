#pragma once

// Helpers for the exchange-file tests: records filled with a distinct value
// in every member, member-by-member comparison, and small line arrays.

#include "ZRDCompany.h"

#include <QMetaProperty>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>

#include <ostream>

// Readable texts in test failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace testsupport {

// Gives every property of the record a value of its own, different from the
// class default: numbers grow with the seed, texts carry the seed and
// Windows-1252 letters beyond ASCII, Booleans are flipped, arrays keep their
// length and get a pattern that no two arrays share.
template <class Rec>
void fillDistinct(Rec &record, int &seed)
{
    const QMetaObject &meta = Rec::staticMetaObject;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        const QVariant current = property.readOnGadget(&record);
        const QMetaType type = property.metaType();
        ++seed;
        QVariant value;
        if (type == QMetaType::fromType<float>()) {
            value = float(seed) + 0.25f;
        } else if (type == QMetaType::fromType<int>()) {
            value = seed;
        } else if (type == QMetaType::fromType<qint32>()) {
            value = qint32(seed);
        } else if (type == QMetaType::fromType<bool>()) {
            value = !current.toBool();
        } else if (type == QMetaType::fromType<QString>()) {
            value = QStringLiteral("Text %1 \u00e9\u20ac\tend").arg(seed);
        } else if (type == QMetaType::fromType<QDateTime>()) {
            value = QDateTime(QDate(2001, 1, 1).addDays(seed * 7), QTime(0, 0));
        } else if (type == QMetaType::fromType<QVector<double>>()) {
            QVector<double> values = current.value<QVector<double>>();
            for (qsizetype k = 0; k < values.size(); ++k)
                values[k] = seed * 100 + k + 0.5;
            value = QVariant::fromValue(values);
        } else if (type == QMetaType::fromType<QVector<bool>>()) {
            QVector<bool> values = current.value<QVector<bool>>();
            for (qsizetype k = 0; k < values.size(); ++k)
                values[k] = (k + seed) % 3 == 0;
            value = QVariant::fromValue(values);
        } else if (type == QMetaType::fromType<QVector<QDateTime>>()) {
            QVector<QDateTime> values = current.value<QVector<QDateTime>>();
            for (qsizetype k = 0; k < values.size(); ++k) {
                if (k % 5 != 3)
                    values[k] = QDateTime(QDate(2002, 3, 1).addDays(seed + k * 31), QTime(0, 0));
            }
            value = QVariant::fromValue(values);
        } else {
            continue;
        }
        property.writeOnGadget(&record, value);
    }
}

// Names of the properties whose values differ.
template <class Rec>
QStringList differences(const Rec &a, const Rec &b)
{
    QStringList names;
    const QMetaObject &meta = Rec::staticMetaObject;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        if (property.readOnGadget(&a) != property.readOnGadget(&b))
            names << QString::fromLatin1(property.name());
    }
    return names;
}

// A company with a distinct value in every member and every child record
// (another first seed gives other values, Booleans aside), and dates that keep the quarter and month placement of both formats
// simple: latest quarter at index 4, newest month of prices at index 0.
inline ZRDCompanyPtr fullCompany(int firstSeed = 0)
{
    auto company = std::make_shared<ZRDCompany>();
    int seed = firstSeed;
    fillDistinct(*company, seed);
    company->vntJAssessment = std::make_shared<ZRDJAssessment>();
    fillDistinct(*company->vntJVNL, seed);
    fillDistinct(*company->vntJGraph, seed);
    fillDistinct(*company->vntJAnalysis, seed);
    fillDistinct(*company->vntJKDR, seed);
    fillDistinct(*company->vntJPrefProc, seed);
    fillDistinct(*company->vntJAssessment, seed);
    fillDistinct(*company->vntJFYN, seed);
    fillDistinct(*company->vntOption, seed);
    for (int i = 0; i < company->vntJDOLM.size(); ++i) {
        company->vntJDOLM[i]->lngJudgmentDOLMID = 900 + i;
        company->vntJDOLM[i]->sngScaleFactorPositive = 1.5f + i;
        company->vntJDOLM[i]->sngScaleFactorNegative = -0.25f - i;
    }
    company->strNotes = QStringLiteral("First line \u00e9\r\nSecond line \u20ac");
    company->datLastFY = QDateTime(QDate(2004, 12, 31), QTime(0, 0));
    company->datLatestQEnding = QDateTime(QDate(2004, 12, 31), QTime(0, 0));
    company->datLatestQData = QDateTime(QDate(2005, 12, 31), QTime(0, 0));
    company->intLastFY = 2004;
    company->intLatestFYNFY = 2007;
    return company;
}

// A line array of the given size with the given lines set.
inline QStringList linesWith(int count, const QList<QPair<int, QString>> &set)
{
    QStringList lines(count, QString());
    for (const auto &[index, text] : set)
        lines[index] = text;
    return lines;
}

} // namespace testsupport
