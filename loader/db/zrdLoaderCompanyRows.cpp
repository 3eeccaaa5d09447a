/*
 * Reads the cells of a statement's current row into plain types, binds members back in their
 * stored form, and builds and runs the statements around them. The number, float, int and bool
 * readers all go through cellNumber, so NULL and non-finite values are turned away in one place.
 * NamedSelect and upsertCompanyRow work on statements that ZRDDB hands out by pointer and do not
 * delete them.
 */
#include "zrdLoaderCompanyRows.h"

#include "zrdLoaderSql.h"

#include "mdlKDFMisc.h"

#include <cmath>
#include <limits>

namespace zrdCompanyRows {

bool cellNumber(const ZRDStatement &row, int column, double &out)
{
    if (row.isNull(column))
        return false;
    const double value = row.toDouble(column);
    // A NaN must stop here: each comparison with it is false, so it would slip through the range
    // test in cellInt and reach an undefined conversion.
    if (!std::isfinite(value))
        return false;
    out = value;
    return true;
}

bool cellFloat(const ZRDStatement &row, int column, float &out)
{
    double value = 0;
    // The range is tested before narrowing, because converting a double beyond float's range is
    // undefined: 1e39 is refused and out keeps its value.
    if (!cellNumber(row, column, value) || std::fabs(value) > double(std::numeric_limits<float>::max()))
        return false;
    out = float(value);
    return true;
}

bool cellInt(const ZRDStatement &row, int column, int &out)
{
    double value = 0;
    if (!cellNumber(row, column, value))
        return false;
    // Halves round away from zero, 2.5 to 3 and -2.5 to -3. The range is tested on the rounded
    // value: 2147483647.4 still fits, 2147483647.5 becomes 2147483648 and is refused.
    value = std::round(value);
    if (value < double(std::numeric_limits<int>::min()) || value > double(std::numeric_limits<int>::max()))
        return false;
    out = int(value);
    return true;
}

bool cellBool(const ZRDStatement &row, int column, bool &out)
{
    // Nothing is rounded, so 0.4 counts as true. The text is fetched only when the number is 0.
    double value = 0;
    if (!cellNumber(row, column, value))
        return false;
    // Stored as 1; older data held -1, or the words, for true.
    out = value != 0
        || (value == 0 && row.toText(column).trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
    return true;
}

bool cellText(const ZRDStatement &row, int column, QString &out)
{
    if (row.isNull(column))
        return false;
    out = row.toText(column);
    return true;
}

QDateTime cellDate(const ZRDStatement &row, int column)
{
    return column < 0 ? QDateTime() : row.toDate(column);
}

QString storedText(const QString &text)
{
    // Blanks around a text are never kept: " ONL " is stored, and so found,
    // as "ONL". A null text is stored as the empty text, not as NULL.
    QString trimmed = mdlKDFMisc::TrimBlanks(text);
    return trimmed.isNull() ? QStringLiteral("") : trimmed;
}

void bindStoredText(ZRDStatement &statement, int pos, const QString &text)
{
    // A view: a text without blanks around it is bound without a copy.
    qsizetype first = 0;
    // last is exclusive: for " ONL " the loops end at 1 and 4, and three characters are bound. A
    // text of blanks only ends with first equal to last, an empty view. Tabs are kept.
    qsizetype last = text.size();
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    statement.bindText(pos, QStringView(text).mid(first, last - first));
}

void bindFloat(ZRDStatement &statement, int pos, float value)
{
    statement.bindDouble(pos, zrdLoaderSql::singleValue(value));
}

void bindDay(ZRDStatement &statement, int pos, const QDateTime &date)
{
    // A local date at midnight is its own day: making it anew would cost a
    // look at the time zone for the same value.
    if (date.isValid() && date.timeSpec() == Qt::LocalTime && date.time() == QTime(0, 0))
        statement.bindDate(pos, date);
    else
        statement.bindDate(pos, zrdLoaderSql::dayOf(date));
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
    // "101" with a minLength of 5 gives 1,0,1,0,0; a text longer than minLength keeps its full
    // length.
    QVector<bool> flags(qMax(int(text.size()), minLength), false);
    for (int i = 0; i < text.size(); ++i)
        flags[i] = text[i] == QLatin1Char('1');
    return flags;
}

QVector<bool> fiveFlagsAt(const QString &text, int start)
{
    QVector<bool> flags(5, false);
    for (int i = 0; i < 5; ++i) {
        // For start 6, the second array of a packed column, the indexes run from 5 to 9. A text of
        // seven characters fills the first two flags and leaves three false.
        const int at = start - 1 + i;
        flags[i] = at >= 0 && at < text.size() && text[at] == QLatin1Char('1');
    }
    return flags;
}

std::string selectStatement(const std::vector<const char *> &columns, const char *table, const char *tail)
{
    std::string sql = "SELECT ";
    for (size_t i = 0; i < columns.size(); ++i) {
        if (i > 0)
            sql += ',';
        sql += columns[i];
    }
    return sql + " FROM " + table + " WHERE " + tail;
}

std::string updateStatement(const char *table, const std::vector<const char *> &columns, const char *where)
{
    std::string sql = std::string("UPDATE ") + table + " SET ";
    for (size_t i = 0; i < columns.size(); ++i) {
        if (i > 0)
            sql += ',';
        sql += columns[i];
        sql += "=?";
    }
    return sql + " WHERE " + where;
}

// Names and marks grow in the same loop, so the n-th mark belongs to the n-th name; values must be
// bound in that order.
std::string insertStatement(const char *table, const std::vector<const char *> &columns)
{
    std::string names;
    std::string marks;
    for (size_t i = 0; i < columns.size(); ++i) {
        if (i > 0) {
            names += ',';
            marks += ',';
        }
        names += columns[i];
        marks += '?';
    }
    return std::string("INSERT INTO ") + table + " (" + names + ") VALUES (" + marks + ")";
}

bool NamedSelect::prepare(ZRDDB &db, const std::string &named, const std::string &all,
                          const std::vector<const char *> &columns)
{
    // An empty index makes column() return i itself. Without the clearing, a select prepared again
    // would keep the positions of an earlier fallback.
    m_index.clear();
    m_statement = db.prepared(named);
    if (m_statement)
        return true;
    m_statement = db.prepared(all);
    if (!m_statement)
        return false;
    // If a, b and c are wanted and the table holds c and a in that order, the index becomes 1, -1,
    // 0.
    m_index.reserve(columns.size());
    for (const char *c : columns)
        m_index.push_back(m_statement->columnIndex(c));
    return true;
}

bool upsertCompanyRow(ZRDDB &db, const std::string &update, const std::string &insert, qint32 lngCompanyID,
                      const std::function<int(ZRDStatement &, int)> &bindValuesFrom)
{
    ZRDStatement *changed = db.prepared(update);
    if (!changed)
        return false;
    // The callback returns the next free position: three values take 1 to 3 and the key goes to 4,
    // the mark of the WHERE clause.
    const int keyPos = bindValuesFrom(*changed, 1);
    changed->bindInt(keyPos, lngCompanyID);
    if (!changed->exec())
        return false;
    if (db.lngRowCount() > 0)
        return true;
    ZRDStatement *added = db.prepared(insert);
    if (!added)
        return false;
    // Here the key comes first, so the insert statement must name the key column ahead of the
    // values.
    added->bindInt(1, lngCompanyID);
    bindValuesFrom(*added, 2);
    return added->exec() && db.lngRowCount() > 0;
}

} // namespace zrdCompanyRows
