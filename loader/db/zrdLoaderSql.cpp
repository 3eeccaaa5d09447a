/*
 * Turns query results into C++ values, and C++ values into bound SQL parameters. A result is held
 * column first, as data[column][row]; Cell() checks both positions, and CellByName() only finds
 * the column and leaves the row check to it. The conversions report no errors: a cell they cannot
 * use gives the same result as an empty one, so a caller cannot tell a stored 0 from unreadable
 * text.
 */
#include "zrdLoaderSql.h"

#include <charconv>

#include <cmath>

namespace zrdLoaderSql {

QVariant Cell(const ZRDDBData &data, qsizetype column, qsizetype row)
{
    if (column < 0 || column >= data.size())
        return QVariant();
    const QVariantList &rows = data[column];
    if (row < 0 || row >= rows.size())
        return QVariant();
    return rows[row];
}

QVariant CellByName(const QString &name, const QStringList &fields, const ZRDDBData &data, qsizetype row)
{
    for (qsizetype c = 0; c < fields.size(); ++c) {
        // The first match wins when a join yields two columns of the same name.
        if (fields[c].compare(name, Qt::CaseInsensitive) == 0)
            return Cell(data, c, row);
    }
    return QVariant();
}

QString CellText(const QVariant &cell)
{
    if (cell.isNull() || !cell.isValid())
        return QString();
    return cell.toString();
}

qint32 CellLong(const QVariant &cell)
{
    if (cell.isNull() || !cell.isValid())
        return 0;
    bool ok = false;
    const double v = cell.toDouble(&ok);
    // The range is tested before the cast, which is undefined for a value that does not fit. 2.5
    // becomes 3 and -2.5 becomes -3, but 3000000000 gives 0, not the nearest limit.
    if (!ok || !std::isfinite(v) || v > 2147483647.0 || v < -2147483648.0)
        return 0;
    return qint32(std::llround(v));
}

double CellDouble(const QVariant &cell)
{
    if (cell.isNull() || !cell.isValid())
        return 0.0;
    bool ok = false;
    const double v = cell.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

float CellSingle(const QVariant &cell)
{
    const double v = CellDouble(cell);
    // 1e39 is a finite double but too large for a float, so it becomes 0 here.
    if (std::fabs(v) > 3.4028234e38)
        return 0.0f;
    return float(v);
}

bool CellBool(const QVariant &cell)
{
    return CellDouble(cell) != 0.0;
}

QDateTime CellDate(const QVariant &cell)
{
    return ZRDDB::dateFromValue(cell);
}

double singleValue(float value)
{
    if (!std::isfinite(value))
        return 0.0;
    // Seven significant digits, correctly rounded both ways, without a
    // QString: a save binds some two hundred singles.
    char digits[32];
    // 12.3f widens to 12.300000190734863, is written as "12.3" and read back as the double nearest
    // 12.3. Neither call depends on the locale.
    const auto written = std::to_chars(digits, digits + sizeof digits, double(value), std::chars_format::general, 7);
    double rounded = 0;
    std::from_chars(digits, written.ptr, rounded);
    return rounded;
}

QDateTime dayOf(const QDateTime &date)
{
    if (!date.isValid())
        return QDateTime();
    return QDateTime(date.date(), QTime(0, 0));
}

bool DeleteRows(ZRDDB &db, const QString &table, const QVector<Condition> &conditions)
{
    // Names cannot be bound as parameters and go into the statement text, hence this check.
    if (!ZRDDB::isPlainIdentifier(table))
        return false;
    QStringList parts;
    QVariantList binds;
    for (const Condition &c : conditions) {
        if (!ZRDDB::isPlainIdentifier(c.column))
            return false;
        switch (c.value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::Float:
        case QMetaType::Double:
        case QMetaType::QString:
            // Text and value are added together, so the nth ? meets the nth bind.
            parts << c.column + QStringLiteral(" = ?");
            binds << c.value;
            break;
        default:
            break; // no condition from an empty value, a date or a flag
        }
    }
    if (parts.isEmpty())
        return false;
    return db.blnExecute(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ")
                             + parts.join(QStringLiteral(" AND ")),
                         binds);
}

} // namespace zrdLoaderSql
