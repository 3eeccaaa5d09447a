#include "ZRDDB.h"

#include <QAtomicInteger>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <optional>

namespace {

QAtomicInteger<quint64> g_connectionCounter;

const QString kDateFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

constexpr std::size_t kMaxPreparedStatements = 256;

// A statement that reads or writes rows (and nothing else): the statements
// worth keeping prepared.
bool isRowStatement(const QString &sql)
{
    for (const char *verb : {"SELECT", "INSERT", "UPDATE", "DELETE", "WITH"}) {
        const QLatin1String word(verb);
        if (sql.size() > word.size() && sql.startsWith(word, Qt::CaseInsensitive)
            && !sql[word.size()].isLetterOrNumber() && sql[word.size()] != QLatin1Char('_'))
            return true;
    }
    return false;
}

// Files the program creates are readable by their owner only.
constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;

bool createOwnerOnlyFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    file.close();
    return QFile::setPermissions(path, kOwnerOnly);
}

// Bound values go in as plain SQLite types: dates as our ISO text (Qt would
// write a "T" between date and time), a null date as NULL.
QVariant bindable(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return ZRDDB::dateValue(value.toDateTime());
    case QMetaType::QDate: {
        const QDate d = value.toDate();
        return d.isValid() ? ZRDDB::dateValue(QDateTime(d, QTime(0, 0))) : QVariant();
    }
    case QMetaType::Float:
        return QVariant(double(value.toFloat()));
    default:
        return value;
    }
}

} // namespace

ZRDDB::ZRDDB()
    : m_strConnection(QStringLiteral("ZRDDB_%1").arg(g_connectionCounter.fetchAndAddRelaxed(1)))
{
}

ZRDDB::~ZRDDB()
{
    close();
}

QSqlDatabase ZRDDB::connection() const
{
    if (!QSqlDatabase::contains(m_strConnection))
        return QSqlDatabase();
    return QSqlDatabase::database(m_strConnection, false);
}

bool ZRDDB::isOpen() const
{
    return m_blnOpen;
}

void ZRDDB::close()
{
    m_blnMayReconnect = false;
    closeConnection();
}

void ZRDDB::closeConnection()
{
    // Prepared statements go before the connection they belong to.
    m_statements.clear();
    if (QSqlDatabase::contains(m_strConnection)) {
        {
            QSqlDatabase db = QSqlDatabase::database(m_strConnection, false);
            if (db.isOpen()) {
                if (m_blnInTransaction)
                    db.rollback();
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(m_strConnection);
    }
    m_blnInTransaction = false;
    m_blnOpen = false;
}

bool ZRDDB::blnOpenDatabase(const QString &strDBFile, OpenMode mode)
{
    m_strDBFile = strDBFile;
    m_blnMayReconnect = true;
    if (strDBFile.isEmpty()) {
        setCodeError(QStringLiteral("blnOpenDatabase"), QStringLiteral("Not found <>"));
        return false;
    }
    if (!QFileInfo::exists(strDBFile)) {
        if (mode == OpenMode::MustExist) {
            setCodeError(QStringLiteral("blnOpenDatabase"), QStringLiteral("Not found <%1>").arg(strDBFile));
            return false;
        }
        closeConnection();
        if (!createOwnerOnlyFile(strDBFile)) {
            setCodeError(QStringLiteral("blnOpenDatabase"), QStringLiteral("Cannot create <%1>").arg(strDBFile));
            return false;
        }
    }
    const bool ok = openConnection(strDBFile);
    logLine(ok ? QStringLiteral("Database opened Successfully")
               : QStringLiteral("Unable to open database.  Missing or currently in use!"));
    return ok;
}

bool ZRDDB::openConnection(const QString &path)
{
    closeConnection();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_strConnection);
        db.setDatabaseName(path);
        if (!db.open()) {
            const QSqlError e = db.lastError();
            captureError(QStringLiteral("ZRDDB.blnOpenDatabase"), e.nativeErrorCode(), e.text());
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_strConnection);
            return false;
        }
    }
    m_blnOpen = true;
    // Qt opens lazily; the first statement shows whether the file is a
    // database at all. Foreign keys are off by default in SQLite and must be
    // switched on per connection, outside any transaction.
    if (!runPragma(QStringLiteral("PRAGMA foreign_keys=ON")) || !runPragma(QStringLiteral("SELECT count(*) FROM sqlite_schema"))) {
        const QString number = m_strErrNumber, source = m_strErrSource, description = m_strErrDescription;
        closeConnection();
        m_strErrNumber = number;
        m_strErrSource = source;
        m_strErrDescription = description;
        return false;
    }
    applyJournalSettings();
    return true;
}

void ZRDDB::applyJournalSettings()
{
    // A write-ahead log lets a commit append to the log instead of
    // rewriting pages through a rollback journal, and with synchronous=NORMAL
    // a commit no longer waits for the disk; the log is synced when it is
    // copied back into the file. A crash or power cut can lose the last
    // commits, but never leaves a half-done one: the database stays
    // consistent and every save is stored whole or not at all. A file that
    // cannot take the log (read-only media) keeps its rollback journal;
    // either way the connection works, so a refusal is not an error.
    QSqlQuery q(connection());
    q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    q.finish();
    q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    q.finish();
}

bool ZRDDB::runPragma(const QString &statement)
{
    QSqlQuery q(connection());
    if (!q.exec(statement)) {
        const QSqlError e = q.lastError();
        captureError(QStringLiteral("ZRDDB"), e.nativeErrorCode(), e.text());
        return false;
    }
    return true;
}

bool ZRDDB::checkpointLog()
{
    // A pending transaction would be rolled back by the close anyway; it
    // must not keep its pages out of the file.
    if (m_blnInTransaction)
        RollbackTrans();
    QStringList fields;
    ZRDDBData data;
    // One row: busy flag, frames in the log, frames copied (-1 and -1
    // without a log).
    if (!blnExecute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"), {}, fields, data) || data.size() < 3
        || data[0].isEmpty())
        return false;
    if (data[0][0].toInt() != 0 || data[1][0].toInt() != data[2][0].toInt()) {
        setCodeError(QStringLiteral("CloseNCompact"), QStringLiteral("Database in use <%1>").arg(m_strDBFile));
        return false;
    }
    return true;
}

bool ZRDDB::reconnect()
{
    if (m_blnOpen)
        return true;
    if (!m_blnMayReconnect || m_strDBFile.isEmpty() || !QFileInfo::exists(m_strDBFile)) {
        setCodeError(QStringLiteral("blnExecute"), QStringLiteral("Unable to re-establish conDB connection"));
        return false;
    }
    if (!openConnection(m_strDBFile)) {
        m_strErrDescription += QStringLiteral("\rZRDDB.blnExecute: Unable to re-establish conDB connection");
        return false;
    }
    return true;
}

QString ZRDDB::backupPath(const QString &strDBFile)
{
    static const QRegularExpression suffix(QStringLiteral("\\.(db|mdb)$"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString path = strDBFile;
    const QRegularExpressionMatch m = suffix.match(path);
    if (m.hasMatch())
        path.truncate(m.capturedStart());
    return path + QStringLiteral(".bak");
}

bool ZRDDB::CloseNCompact(const QString &strDBFile)
{
    // Commits still in the write-ahead log are copied into the file first:
    // the file is renamed below, and its log does not follow it. When
    // another connection keeps part of the log from being copied back, the
    // file is left as it is rather than compacted without those commits.
    if (m_blnOpen && !checkpointLog()) {
        closeConnection();
        return false;
    }
    // The next statement reopens the compacted file.
    closeConnection();
    if (strDBFile.isEmpty() || !QFileInfo::exists(strDBFile)) {
        setCodeError(QStringLiteral("CloseNCompact"), QStringLiteral("Not found <%1>").arg(strDBFile));
        return false;
    }
    const QString backup = backupPath(strDBFile);
    if (QFileInfo::exists(backup) && !QFile::remove(backup))
        return false;
    if (!QFile::rename(strDBFile, backup))
        return false;

    bool ok = false;
    if (createOwnerOnlyFile(strDBFile)) {
        const QString name = m_strConnection + QStringLiteral("_compact");
        {
            QSqlDatabase src = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            src.setDatabaseName(backup);
            if (src.open()) {
                QSqlQuery q(src);
                // VACUUM INTO writes into an empty file, keeping its
                // owner-only mode; it copies user_version along.
                q.prepare(QStringLiteral("VACUUM INTO ?"));
                q.addBindValue(strDBFile);
                ok = q.exec();
                if (!ok)
                    captureError(QStringLiteral("ZRDDB.CloseNCompact"), q.lastError().nativeErrorCode(),
                                 q.lastError().text());
                q.finish();
                src.close();
            }
        }
        QSqlDatabase::removeDatabase(name);
    }
    if (!ok) {
        // Put the original back rather than leave the database under the
        // backup name.
        QFile::remove(strDBFile);
        QFile::rename(backup, strDBFile);
    }
    return ok;
}

void ZRDDB::clearError()
{
    m_strErrNumber.clear();
    m_strErrSource.clear();
    m_strErrDescription.clear();
}

void ZRDDB::setCodeError(const QString &procedure, const QString &message)
{
    m_strErrNumber = QStringLiteral("ZRD");
    m_strErrSource = QStringLiteral("CODE ERROR");
    m_strErrDescription = QStringLiteral("ZRDDB.") + procedure + QLatin1Char(' ') + message;
}

void ZRDDB::captureError(const QString &source, const QString &number, const QString &description)
{
    m_strErrNumber = number.isEmpty() ? QStringLiteral("0") : number;
    m_strErrSource = source;
    m_strErrDescription = description;
}

int ZRDDB::errorCode() const
{
    bool ok = false;
    const int code = m_strErrNumber.toInt(&ok);
    return ok ? code : 0;
}

QString ZRDDB::strErr() const
{
    return QStringLiteral("Error:  ") + m_strErrNumber + QLatin1Char('\r') + QStringLiteral("Source: ") + m_strErrSource
        + QLatin1Char('\r') + QStringLiteral("Detail: ") + m_strErrDescription;
}

void ZRDDB::logLine(const QString &line)
{
    if (m_log && m_log->isWritable())
        m_log->write((line + QStringLiteral("\r\n")).toUtf8());
}

bool ZRDDB::blnExecute(const QString &strSQL, const QVariantList &binds)
{
    QStringList fields;
    ZRDDBData data;
    return blnExecute(strSQL, binds, fields, data);
}

bool ZRDDB::blnExecute(const QString &strSQL, const QVariantList &binds, QStringList &vntField, ZRDDBData &vntData)
{
    m_lngRowCount = 0;
    m_lastInsertId = 0;
    vntField.clear();
    vntData.clear();
    clearError();

    const QString sql = strSQL.trimmed();
    if (sql.isEmpty()) {
        setCodeError(QStringLiteral("blnExecute"), QStringLiteral("strExecute is empty"));
        return false;
    }
    if (!reconnect())
        return false;

    // A statement run before with the same text and as many values is run
    // again as prepared; preparing (parsing and planning) costs more than
    // running most of the statements of this program. Only row statements
    // are kept: a pragma or a schema statement takes effect when it is
    // prepared, and is not run often.
    const bool reusable = isRowStatement(sql);
    auto entry = m_statements.end();
    if (reusable) {
        entry = m_statements.find(sql);
        if (entry != m_statements.end() && entry->second.bindCount != binds.size()) {
            m_statements.erase(entry);
            entry = m_statements.end();
        }
    }
    std::optional<PreparedStatement> once;
    if (entry == m_statements.end()) {
        QSqlQuery prepared(connection());
        prepared.setForwardOnly(true);
        if (!prepared.prepare(sql)) {
            captureError(QStringLiteral("ZRDDB.blnExecute"), prepared.lastError().nativeErrorCode(),
                         prepared.lastError().text());
            return false;
        }
        if (reusable) {
            // Texts built from a caller's choices (list queries) could pile
            // up; past a bound, start over.
            if (m_statements.size() >= kMaxPreparedStatements)
                m_statements.clear();
            entry = m_statements.emplace(sql, PreparedStatement{std::move(prepared), binds.size(), 0}).first;
        } else {
            once.emplace(PreparedStatement{std::move(prepared), binds.size(), 0});
        }
    }
    PreparedStatement &statement = entry != m_statements.end() ? entry->second : *once;
    const auto forget = [&] {
        statement.query.finish();
        if (entry != m_statements.end())
            m_statements.erase(entry);
    };
    QSqlQuery &q = statement.query;
    for (qsizetype i = 0; i < binds.size(); ++i)
        q.bindValue(int(i), bindable(binds[i]));
    if (!q.exec()) {
        captureError(QStringLiteral("ZRDDB.blnExecute"), q.lastError().nativeErrorCode(), q.lastError().text());
        forget();
        return false;
    }

    if (q.isSelect()) {
        const QSqlRecord rec = q.record();
        const int columns = rec.count();
        for (int c = 0; c < columns; ++c)
            vntField.append(rec.fieldName(c));
        vntData.resize(columns);
        // SQLite cannot tell the row count in advance: count while fetching,
        // with room for as many rows as the statement gave last time.
        for (QVariantList &column : vntData)
            column.reserve(statement.lastRows);
        qint32 rows = 0;
        while (q.next()) {
            for (int c = 0; c < columns; ++c) {
                QVariant v = q.value(c);
                vntData[c].append(v.isNull() ? QVariant() : std::move(v));
            }
            ++rows;
        }
        if (q.lastError().isValid()) {
            captureError(QStringLiteral("ZRDDB.blnExecute"), q.lastError().nativeErrorCode(), q.lastError().text());
            forget();
            vntField.clear();
            vntData.clear();
            return false;
        }
        m_lngRowCount = rows;
        statement.lastRows = rows;
        if (rows == 0)
            vntData.clear();
    } else {
        m_lngRowCount = q.numRowsAffected() < 0 ? 0 : q.numRowsAffected();
        const QVariant id = q.lastInsertId();
        // lastInsertId reports the connection's last insert even for an
        // update; only an insert's own key is wanted.
        if (id.isValid() && sql.startsWith(QStringLiteral("insert"), Qt::CaseInsensitive))
            m_lastInsertId = id.toLongLong();
    }
    // Reset, so that the statement holds no lock until its next run.
    q.finish();
    return true;
}

bool ZRDDB::BeginTrans()
{
    clearError();
    if (m_blnInTransaction) {
        setCodeError(QStringLiteral("BeginTrans"), QStringLiteral("a transaction is already open"));
        return false;
    }
    if (!reconnect())
        return false;
    QSqlDatabase db = connection();
    if (!db.transaction()) {
        captureError(QStringLiteral("ZRDDB.BeginTrans"), db.lastError().nativeErrorCode(), db.lastError().text());
        return false;
    }
    m_blnInTransaction = true;
    return true;
}

bool ZRDDB::CommitTrans()
{
    if (!m_blnInTransaction || !m_blnOpen)
        return false;
    QSqlDatabase db = connection();
    if (!db.commit()) {
        // The transaction stays open; the caller rolls it back.
        captureError(QStringLiteral("ZRDDB.CommitTrans"), db.lastError().nativeErrorCode(), db.lastError().text());
        return false;
    }
    m_blnInTransaction = false;
    return true;
}

bool ZRDDB::RollbackTrans()
{
    if (!m_blnInTransaction || !m_blnOpen)
        return false;
    m_blnInTransaction = false;
    QSqlDatabase db = connection();
    return db.rollback();
}

QStringList ZRDDB::tableNames()
{
    QStringList names;
    QStringList fields;
    ZRDDBData data;
    if (blnExecute(QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table' "
                                  "AND name NOT LIKE 'sqlite_%' ORDER BY name"),
                   {}, fields, data)
        && !data.isEmpty()) {
        for (const QVariant &v : data[0])
            names.append(v.toString());
    }
    return names;
}

bool ZRDDB::tableExists(const QString &table)
{
    // Names compare without regard to letter case, as in SQL.
    return tableNames().contains(table, Qt::CaseInsensitive);
}

QStringList ZRDDB::columnNames(const QString &table)
{
    QStringList names;
    if (!isPlainIdentifier(table))
        return names;
    QStringList fields;
    ZRDDBData data;
    // table_info takes its table as an argument, which can be bound.
    if (blnExecute(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table}, fields, data) && !data.isEmpty()) {
        for (const QVariant &v : data[0])
            names.append(v.toString());
    }
    return names;
}

bool ZRDDB::columnExists(const QString &table, const QString &column)
{
    return columnNames(table).contains(column, Qt::CaseInsensitive);
}

ZRDDB::ColumnResult ZRDDB::addColumn(const QString &table, const QString &column, const QString &definition)
{
    if (!isPlainIdentifier(table) || !isPlainIdentifier(column))
        return ColumnResult::Failed;
    if (!tableExists(table))
        return ColumnResult::TableMissing;
    // SQLite has no distinct error for a column defined twice: look first.
    if (columnExists(table, column))
        return ColumnResult::Present;
    return blnExecute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(table, column, definition))
        ? ColumnResult::Added
        : ColumnResult::Failed;
}

int ZRDDB::userVersion()
{
    QStringList fields;
    ZRDDBData data;
    if (!blnExecute(QStringLiteral("PRAGMA user_version"), {}, fields, data) || data.isEmpty() || data[0].isEmpty())
        return -1;
    return data[0][0].toInt();
}

bool ZRDDB::setUserVersion(int version)
{
    // A pragma takes no bound value; the number is formatted from an int.
    return blnExecute(QStringLiteral("PRAGMA user_version = %1").arg(version));
}

bool ZRDDB::setForeignKeys(bool on)
{
    if (m_blnInTransaction)
        return false;
    return blnExecute(on ? QStringLiteral("PRAGMA foreign_keys=ON") : QStringLiteral("PRAGMA foreign_keys=OFF"));
}

bool ZRDDB::foreignKeyCheck()
{
    QStringList fields;
    ZRDDBData data;
    return blnExecute(QStringLiteral("PRAGMA foreign_key_check"), {}, fields, data) && m_lngRowCount == 0;
}

bool ZRDDB::quickCheck()
{
    QStringList fields;
    ZRDDBData data;
    if (!blnExecute(QStringLiteral("PRAGMA quick_check"), {}, fields, data) || data.isEmpty() || data[0].isEmpty())
        return false;
    return data[0].size() == 1 && data[0][0].toString() == QStringLiteral("ok");
}

bool ZRDDB::isPlainIdentifier(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}

namespace {

// Two or four digits at text[at]; -1 when a character is not a digit.
int digits(const QChar *text, int at, int count)
{
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const char16_t c = text[at + i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// The stored forms "yyyy-MM-dd", "yyyy-MM-dd HH:mm" and "yyyy-MM-dd
// HH:mm:ss" (a "T" in place of the blank), read without the general date
// parser, which costs several time-zone lookups per value. Null for any
// other text, which then takes the general path.
QDateTime parseStoredDate(const QString &text)
{
    const int length = int(text.size());
    if (length != 10 && length != 16 && length != 19)
        return QDateTime();
    const QChar *t = text.constData();
    if (t[4] != u'-' || t[7] != u'-')
        return QDateTime();
    const int year = digits(t, 0, 4), month = digits(t, 5, 2), day = digits(t, 8, 2);
    if (year < 1 || month < 0 || day < 0 || !QDate::isValid(year, month, day))
        return QDateTime();
    int hour = 0, minute = 0, second = 0;
    if (length > 10) {
        if ((t[10] != u' ' && t[10] != u'T') || t[13] != u':')
            return QDateTime();
        hour = digits(t, 11, 2);
        minute = digits(t, 14, 2);
        if (length == 19) {
            if (t[16] != u':')
                return QDateTime();
            second = digits(t, 17, 2);
        }
        if (!QTime::isValid(hour, minute, second))
            return QDateTime();
    }
    const QDateTime result(QDate(year, month, day), QTime(hour, minute, second), Qt::LocalTime);
    // A local time that does not exist (a clock moved forward) is left to
    // the general path.
    if (!result.isValid() || result.date().day() != day || result.time().hour() != hour
        || result.time().minute() != minute)
        return QDateTime();
    return result;
}

void appendDigits(char16_t *out, int &at, int value, int count)
{
    for (int i = count - 1; i >= 0; --i) {
        out[at + i] = char16_t(u'0' + value % 10);
        value /= 10;
    }
    at += count;
}

} // namespace

QString ZRDDB::dateText(const QDateTime &date)
{
    if (!date.isValid())
        return QString();
    // A local time is written as it reads; only another time spec needs
    // converting (which looks up the time zone).
    const QDateTime local = date.timeSpec() == Qt::LocalTime ? date : date.toLocalTime();
    const QDate d = local.date();
    const QTime t = local.time();
    if (d.year() < 1 || d.year() > 9999)
        return local.toString(kDateFormat);
    char16_t text[19];
    int at = 0;
    appendDigits(text, at, d.year(), 4);
    text[at++] = u'-';
    appendDigits(text, at, d.month(), 2);
    text[at++] = u'-';
    appendDigits(text, at, d.day(), 2);
    text[at++] = u' ';
    appendDigits(text, at, t.hour(), 2);
    text[at++] = u':';
    appendDigits(text, at, t.minute(), 2);
    text[at++] = u':';
    appendDigits(text, at, t.second(), 2);
    return QString(reinterpret_cast<const QChar *>(text), 19);
}

QVariant ZRDDB::dateValue(const QDateTime &date)
{
    if (!date.isValid())
        return QVariant();
    return QVariant(dateText(date));
}

QDateTime ZRDDB::dateFromValue(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return QDateTime();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    QString text = value.toString().trimmed();
    if (text.isEmpty())
        return QDateTime();
    const QDateTime stored = parseStoredDate(text);
    if (stored.isValid())
        return stored;
    text.replace(QLatin1Char('T'), QLatin1Char(' '));
    for (const QString &format : {kDateFormat, QStringLiteral("yyyy-MM-dd HH:mm"), QStringLiteral("yyyy-MM-dd")}) {
        QDateTime d = QDateTime::fromString(text, format);
        if (d.isValid()) {
            d.setTimeSpec(Qt::LocalTime);
            return d;
        }
    }
    // Fractions of a second, as SQLite's own functions may write them.
    QDateTime d = QDateTime::fromString(text.left(19), kDateFormat);
    if (d.isValid())
        d.setTimeSpec(Qt::LocalTime);
    return d;
}
