#pragma once

// Statement helpers of the loader's database files: reading cells of a
// result by column name, converting cells, single-precision values for
// binding, and the one generic delete (conditions bound, refused without a
// condition).

#include "ZRDDB.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace zrdLoaderSql {

// The cell of the named column (letter case ignored) in the given row; an
// invalid QVariant when no column has that name or the row is outside the
// result.
QVariant CellByName(const QString &name, const QStringList &fields, const ZRDDBData &data, qsizetype row);
// A cell by position; an invalid QVariant outside the result.
QVariant Cell(const ZRDDBData &data, qsizetype column, qsizetype row);

// Cell conversions. Text is stored as typed and comes back verbatim; NULL
// gives the empty text, 0, or a null date.
QString CellText(const QVariant &cell);
qint32 CellLong(const QVariant &cell);
float CellSingle(const QVariant &cell);
double CellDouble(const QVariant &cell);
bool CellBool(const QVariant &cell);
// A stored date; NULL or unreadable text gives a null QDateTime.
QDateTime CellDate(const QVariant &cell);

// A single-precision value as it is stored: rounded to seven significant
// digits, so that 12.3f is stored as 12.3 and not 12.300000190734863.
// A value that is not finite is stored as 0.
double singleValue(float value);

// The calendar day of a date at 00:00, for the columns that hold a day.
QDateTime dayOf(const QDateTime &date);

// One equality condition of a delete.
struct Condition
{
    QString column;
    QVariant value;
};

// Deletes the rows of table that meet every condition ("column = value",
// bound). A condition whose value is neither a number nor a text is left
// out; when no condition is left, nothing is deleted and the result is
// false: a delete never empties a table by accident. Table and column names
// must be plain identifiers (the callers pass constants).
bool DeleteRows(ZRDDB &db, const QString &table, const QVector<Condition> &conditions);

} // namespace zrdLoaderSql
