#include "zrdLoaderCompanyRows.h"

#include "zrdLoaderSql.h"

#include "mdlKDFMisc.h"

#include <cmath>
#include <limits>

namespace zrdCompanyRows {

namespace {

struct ColumnIndex
{
    QStringList fields;
    QHash<QString, int> lower;
    QHash<QString, int> exact;
};

// The column index of the last result of each statement text, per thread.
// A statement run again nearly always has the same columns; its index is
// then reused rather than built anew, which folds the case of every name.
// It is used only for exactly the same column names, so no result depends
// on what it holds.
QHash<QString, ColumnIndex> &columnIndexCache()
{
    thread_local QHash<QString, ColumnIndex> cache;
    return cache;
}

constexpr qsizetype kMaxCachedIndexes = 128;

} // namespace

bool ResultRows::select(ZRDDB &db, const QString &sql, const QVariantList &binds)
{
    m_fields.clear();
    m_data.clear();
    m_index.clear();
    m_exact.clear();
    m_rows = 0;
    if (!db.blnExecute(sql, binds, m_fields, m_data))
        return false;
    m_rows = m_data.isEmpty() ? 0 : int(m_data[0].size());

    QHash<QString, ColumnIndex> &cache = columnIndexCache();
    const auto cached = cache.constFind(sql);
    if (cached != cache.cend() && cached->fields == m_fields) {
        m_index = cached->lower;
        m_exact = cached->exact;
        return true;
    }
    for (int c = 0; c < m_fields.size(); ++c) {
        // The first of two equal names wins, as a search from the left would.
        const QString key = m_fields[c].toLower();
        if (!m_index.contains(key)) {
            m_index.insert(key, c);
            // Callers name columns as the schema spells them: that spelling
            // is found without folding the name's case on every lookup.
            m_exact.insert(m_fields[c], c);
        }
    }
    if (cache.size() >= kMaxCachedIndexes)
        cache.clear();
    cache.insert(sql, ColumnIndex{m_fields, m_index, m_exact});
    return true;
}

int ResultRows::column(const QString &name) const
{
    const auto exact = m_exact.constFind(name);
    if (exact != m_exact.cend())
        return *exact;
    return m_index.value(name.toLower(), -1);
}

QVariant ResultRows::cell(int column, int row) const
{
    if (column < 0 || column >= m_data.size() || row < 0 || row >= m_data[column].size())
        return QVariant();
    return m_data[column][row];
}

bool cellNumber(const QVariant &cell, double &out)
{
    if (!cell.isValid() || cell.isNull())
        return false;
    bool ok = false;
    double value = 0;
    if (cell.typeId() == QMetaType::QString) {
        const QString text = cell.toString().trimmed();
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            value = -1, ok = true;
        else if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            value = 0, ok = true;
        else
            value = text.toDouble(&ok); // C locale
    } else if (cell.typeId() == QMetaType::Bool) {
        value = cell.toBool() ? -1 : 0;
        ok = true;
    } else {
        value = cell.toDouble(&ok);
    }
    if (!ok || !std::isfinite(value))
        return false;
    out = value;
    return true;
}

bool cellFloat(const QVariant &cell, float &out)
{
    double value = 0;
    if (!cellNumber(cell, value) || std::fabs(value) > double(std::numeric_limits<float>::max()))
        return false;
    out = float(value);
    return true;
}

bool cellInt(const QVariant &cell, int &out)
{
    double value = 0;
    if (!cellNumber(cell, value))
        return false;
    value = std::round(value);
    if (value < double(std::numeric_limits<int>::min()) || value > double(std::numeric_limits<int>::max()))
        return false;
    out = int(value);
    return true;
}

bool cellBool(const QVariant &cell, bool &out)
{
    double value = 0;
    if (!cellNumber(cell, value))
        return false;
    // Stored as 1; older data held -1 for true.
    out = value != 0;
    return true;
}

bool cellText(const QVariant &cell, QString &out)
{
    if (!cell.isValid() || cell.isNull())
        return false;
    out = cell.toString();
    return true;
}

QVariant textValue(const QString &text)
{
    return QVariant(storedText(text));
}

QString storedText(const QString &text)
{
    // Blanks around a text are never kept: " ONL " is stored, and so found,
    // as "ONL". A null text is stored as the empty text, not as NULL.
    QString trimmed = mdlKDFMisc::TrimBlanks(text);
    return trimmed.isNull() ? QStringLiteral("") : trimmed;
}

QVariant floatValue(float value)
{
    return zrdLoaderSql::singleValue(value);
}

QVariant dayValue(const QDateTime &date)
{
    // A local date at midnight is its own day: making it anew would cost a
    // look at the time zone for the same value.
    if (date.isValid() && date.timeSpec() == Qt::LocalTime && date.time() == QTime(0, 0))
        return ZRDDB::dateValue(date);
    return ZRDDB::dateValue(zrdLoaderSql::dayOf(date));
}

QString flagsText(const QVector<bool> &flags)
{
    QString text;
    text.reserve(flags.size());
    for (bool flag : flags)
        text += flag ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}

QString fiveFlags(const QVector<bool> &flags)
{
    QString text;
    for (int i = 0; i < 5; ++i)
        text += vb::at(flags, i, false) ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}

QVector<bool> flagsOfText(const QString &text, int minLength)
{
    QVector<bool> flags(qMax(int(text.size()), minLength), false);
    for (int i = 0; i < text.size(); ++i)
        flags[i] = text[i] == QLatin1Char('1');
    return flags;
}

QVector<bool> fiveFlagsAt(const QString &text, int start)
{
    QVector<bool> flags(5, false);
    for (int i = 0; i < 5; ++i) {
        const int at = start - 1 + i;
        flags[i] = at >= 0 && at < text.size() && text[at] == QLatin1Char('1');
    }
    return flags;
}

QString updateStatement(const QString &table, const QStringList &columns, const QString &where)
{
    QString sql = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ");
    for (int i = 0; i < columns.size(); ++i) {
        if (i > 0)
            sql += QLatin1Char(',');
        sql += columns[i] + QStringLiteral("=?");
    }
    return sql + QStringLiteral(" WHERE ") + where;
}

QString insertStatement(const QString &table, const QStringList &columns)
{
    QString marks;
    for (int i = 0; i < columns.size(); ++i)
        marks += i > 0 ? QStringLiteral(",?") : QStringLiteral("?");
    return QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + columns.join(QLatin1Char(','))
        + QStringLiteral(") VALUES (") + marks + QLatin1Char(')');
}

bool upsertCompanyRow(ZRDDB &db, const QString &table, qint32 lngCompanyID, const QStringList &columns,
                      const QVariantList &values)
{
    QVariantList binds = values;
    binds.append(lngCompanyID);
    if (!db.blnExecute(updateStatement(table, columns, QStringLiteral("CompanyID=?")), binds))
        return false;
    if (db.lngRowCount() > 0)
        return true;
    QStringList insertColumns{QStringLiteral("CompanyID")};
    insertColumns += columns;
    QVariantList insertBinds{lngCompanyID};
    insertBinds += values;
    return db.blnExecute(insertStatement(table, insertColumns), insertBinds) && db.lngRowCount() > 0;
}

} // namespace zrdCompanyRows
