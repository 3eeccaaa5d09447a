/*
 * Runs one prepared SQLite statement: values are bound by position, next() steps row by row or
 * exec() runs to the end, and the column readers take cells of the current row. m_ok ties these
 * steps together: a failed bind, a refusal by mayRun or a failed step clears it, and next() and
 * exec() then return false without stepping until reset() sets it again. Errors are reported to
 * the ZRDDB given at construction, which also receives exec()'s row count and insert id. The
 * object owns the statement handle and finalizes it.
 */
#include "ZRDDB.h"
#include "ZRDDBDates.h"

#include <sqlite3.h>

#include <cstring>

ZRDStatement::ZRDStatement(ZRDDB &db, sqlite3_stmt *statement, bool isInsert)
    : m_db(db), m_statement(statement), m_isInsert(isInsert)
{
}

ZRDStatement::~ZRDStatement()
{
    sqlite3_finalize(m_statement);
}

void ZRDStatement::checkBind(int rc)
{
    // Later failures are not reported, so the first one, usually the cause, is what the database
    // object is told.
    if (rc != SQLITE_OK && m_ok) {
        m_ok = false;
        m_db.captureSqliteError("ZRDStatement.bind", rc);
    }
}

void ZRDStatement::bindNull(int pos)
{
    checkBind(sqlite3_bind_null(m_statement, pos));
}

void ZRDStatement::bindInt(int pos, qint64 value)
{
    checkBind(sqlite3_bind_int64(m_statement, pos, value));
}

void ZRDStatement::bindDouble(int pos, double value)
{
    checkBind(sqlite3_bind_double(m_statement, pos, value));
}

void ZRDStatement::bindText(int pos, const QString &value)
{
    if (value.isNull())
        bindNull(pos);
    else
        bindText(pos, QStringView(value));
}

void ZRDStatement::bindText(int pos, QStringView value)
{
    // A view of a null QString is still empty text here: the caller chose
    // the view.
    static const char16_t empty = 0;
    // SQLite binds NULL for a null data pointer, so empty text needs a real address with length 0.
    const void *data = value.isEmpty() ? static_cast<const void *>(&empty) : value.utf16();
    // The length is in bytes, two for each UTF-16 unit: "abc" gives 6. SQLITE_TRANSIENT makes
    // SQLite copy the text, so the caller's buffer need not outlive this call.
    checkBind(sqlite3_bind_text16(m_statement, pos, data, int(value.size() * 2), SQLITE_TRANSIENT));
}

void ZRDStatement::bindDate(int pos, const QDateTime &value)
{
    char text[19];
    if (zrddbDates::format(value, text)) {
        checkBind(sqlite3_bind_text(m_statement, pos, text, 19, SQLITE_TRANSIENT));
        return;
    }
    if (!value.isValid()) {
        bindNull(pos);
        return;
    }
    // A year outside 1..9999: the general formatter, as dateText() does.
    bindText(pos, ZRDDB::dateText(value));
}

bool ZRDStatement::next()
{
    if (!m_ok)
        return false;
    if (!m_db.mayRun(m_statement, "ZRDStatement.next", m_rowStatement, m_foldsLog)) {
        m_ok = false;
        return false;
    }
    const int rc = sqlite3_step(m_statement);
    if (m_foldsLog)
        m_db.recordLeftFile();
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE) {
        m_ok = false;
        m_db.captureStepError("ZRDStatement.next", rc);
        sqlite3_reset(m_statement);
    }
    // False stands for the end of the rows as well as for a failure; m_ok tells them apart.
    return false;
}

bool ZRDStatement::exec()
{
    // Cleared first, so that a run that fails or changes nothing does not leave the counts of an
    // earlier statement.
    m_db.m_lngRowCount = 0;
    m_db.m_lastInsertId = 0;
    if (!m_ok)
        return false;
    if (!m_db.mayRun(m_statement, "ZRDStatement.exec", m_rowStatement, m_foldsLog)) {
        m_ok = false;
        return false;
    }
    int rc;
    // Rows the statement returns are stepped over and dropped; it has finished its work only at
    // SQLITE_DONE.
    while ((rc = sqlite3_step(m_statement)) == SQLITE_ROW) {
    }
    if (m_foldsLog)
        m_db.recordLeftFile();
    if (rc != SQLITE_DONE) {
        m_ok = false;
        m_db.captureStepError("ZRDStatement.exec", rc);
        sqlite3_reset(m_statement);
        return false;
    }
    // Schema statements and pragmas change no rows: sqlite3_changes would
    // still tell the last insert's, update's or delete's count.
    if (m_rowStatement && !sqlite3_stmt_readonly(m_statement)) {
        sqlite3 *connection = sqlite3_db_handle(m_statement);
        m_db.m_lngRowCount = qint32(sqlite3_changes(connection));
        // SQLite keeps the rowid of the connection's last successful insert, so an insert that
        // added no row (INSERT OR IGNORE on a duplicate) must leave the id at 0.
        if (m_isInsert && m_db.m_lngRowCount > 0)
            m_db.m_lastInsertId = sqlite3_last_insert_rowid(connection);
    }
    // Resetting keeps the bindings, so exec() can run again with the same values or with some
    // bound anew.
    sqlite3_reset(m_statement);
    return true;
}

// Readies the statement for a new set of values: parameters not bound again are NULL, and an
// earlier failure no longer blocks it.
void ZRDStatement::reset()
{
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
    m_ok = true;
}

int ZRDStatement::columnCount() const
{
    // Asked each time: a statement prepared before a schema change is
    // prepared again by SQLite, and "SELECT *" may then have more columns.
    return sqlite3_column_count(m_statement);
}

int ZRDStatement::columnIndex(std::string_view name) const
{
    for (int c = 0, count = columnCount(); c < count; ++c) {
        const char *column = sqlite3_column_name(m_statement, c);
        // The lengths are compared first because sqlite3_strnicmp looks at no more than
        // name.size() characters: "Price" would otherwise match a column "PriceHigh". Of several
        // equal names the first wins.
        if (column && std::strlen(column) == name.size()
            && sqlite3_strnicmp(column, name.data(), int(name.size())) == 0)
            return c;
    }
    return -1;
}

QString ZRDStatement::columnName(int col) const
{
    if (!colOk(col))
        return QString();
    // Quotes around a name in the select list are not part of the name.
    QString name = QString::fromUtf8(sqlite3_column_name(m_statement, col));
    if (name.contains(QLatin1Char('"')))
        name.remove(QLatin1Char('"'));
    return name;
}

bool ZRDStatement::isNull(int col) const
{
    // A column that colOk refuses reads as NULL, in line with the 0 or empty value the other
    // readers give for it.
    return !colOk(col) || sqlite3_column_type(m_statement, col) == SQLITE_NULL;
}

qint64 ZRDStatement::toInt(int col) const
{
    return colOk(col) ? sqlite3_column_int64(m_statement, col) : 0;
}

double ZRDStatement::toDouble(int col) const
{
    return colOk(col) ? sqlite3_column_double(m_statement, col) : 0.0;
}

QString ZRDStatement::toText(int col) const
{
    // NULL gives a null QString and empty text a non-null one, the same distinction bindText()
    // keeps when writing.
    if (isNull(col))
        return QString();
    const char *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, col));
    // Asked after sqlite3_column_text, which may convert the cell: the count is then that of the
    // UTF-8 text.
    const int bytes = sqlite3_column_bytes(m_statement, col);
    if (!text)
        return QString();
    return bytes == 0 ? QString(QLatin1String("")) : QString::fromUtf8(text, bytes);
}

// The view points into SQLite's own memory and copies nothing. It must be used before the
// statement is stepped, reset or finalized, or the cell is read in another form.
QByteArrayView ZRDStatement::utf8(int col) const
{
    if (isNull(col))
        return QByteArrayView();
    const char *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, col));
    const int bytes = sqlite3_column_bytes(m_statement, col);
    return text ? QByteArrayView(text, bytes) : QByteArrayView();
}

QDateTime ZRDStatement::toDate(int col) const
{
    if (!colOk(col))
        return QDateTime();
    if (sqlite3_column_type(m_statement, col) != SQLITE_TEXT)
        return ZRDDB::dateFromValue(value(col));
    const char *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, col));
    const int bytes = sqlite3_column_bytes(m_statement, col);
    // The stored form is tried first; text it does not accept goes to the general conversion
    // below.
    const QDateTime stored = zrddbDates::parse(text, bytes);
    if (stored.isValid())
        return stored;
    return ZRDDB::dateFromValue(QString::fromUtf8(text, bytes));
}

QVariant ZRDStatement::value(int col) const
{
    if (!colOk(col))
        return QVariant();
    switch (sqlite3_column_type(m_statement, col)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(m_statement, col)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_statement, col));
    case SQLITE_BLOB: {
        const void *blob = sqlite3_column_blob(m_statement, col);
        const int bytes = sqlite3_column_bytes(m_statement, col);
        // QByteArray copies the bytes, so the value outlives the current row.
        return QVariant(QByteArray(static_cast<const char *>(blob), bytes));
    }
    case SQLITE_TEXT:
        return QVariant(toText(col));
    default:
        return QVariant();
    }
}
