#pragma once

// The one database class of the system: a company database file in SQLite,
// reached through Qt Sql. It serves the loader, the update utility and the
// upgrade class, each of which owns its own instance (and so its own
// connection).
//
// Every value goes into a statement as a bound parameter ("?" placeholders,
// bound in order from a QVariantList); the statement text itself is always a
// constant of the caller. Dates are bound as ISO text in local time,
// "YYYY-MM-DD HH:MM:SS" (see dateValue()).
//
// Nothing here throws; every failure is a false result with the error kept
// as three texts (number, source, description).

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVector>

#include <unordered_map>

class QIODevice;

// Rows of a select, column first, then row: data[c][r] is column c of row r.
using ZRDDBData = QVector<QVariantList>;

class ZRDDB
{
public:
    ZRDDB();
    ~ZRDDB();
    ZRDDB(const ZRDDB &) = delete;
    ZRDDB &operator=(const ZRDDB &) = delete;

    enum class OpenMode {
        MustExist,       // a missing file is a failure
        CreateIfMissing, // a missing file is created, readable by its owner only
    };

    // Opens the database file, closing one that is open. Records the path
    // first, so that a later statement can reopen it. Runs
    // PRAGMA foreign_keys=ON on the new connection, and puts the file in
    // write-ahead-log mode with synchronous=NORMAL (see the source for why
    // that is safe). False (with an error text) when the file is missing
    // (MustExist), cannot be created, or is no database. A failed open
    // leaves no database open.
    bool blnOpenDatabase(const QString &strDBFile, OpenMode mode = OpenMode::MustExist);

    bool isOpen() const;
    // The path last given to blnOpenDatabase.
    QString databaseFile() const { return m_strDBFile; }

    // Closes the connection (a pending transaction is rolled back). Unlike
    // after CloseNCompact, a later statement does not reopen the file: the
    // file may be replaced while it is closed.
    void close();

    // Closes the database, renames the file to its backup name
    // (backupPath()), and writes a compacted copy under the original name
    // (owner-only). When the compaction fails the backup is renamed back.
    // Commits still in the write-ahead log are copied into the file first;
    // when another connection keeps them there, nothing is renamed and the
    // result is false.
    // The database stays closed; the next statement reopens it.
    bool CloseNCompact(const QString &strDBFile);

    // The backup name of a database file: a trailing ".db" or ".mdb" (any
    // letter case) becomes ".bak"; any other name gets ".bak" appended.
    static QString backupPath(const QString &strDBFile);

    // Runs one statement with its bound values. A select (any statement that
    // returns columns) sets lngRowCount() to the rows read; any other
    // statement to the rows it changed, and lastInsertId() to the new row's
    // key. An empty statement is a failure. When the database is closed,
    // the recorded file is reopened first (never created). A select,
    // insert, update or delete stays prepared for the next call with the
    // same text, until the connection closes.
    bool blnExecute(const QString &strSQL, const QVariantList &binds = {});
    // As above; for a select, vntField receives the column names and vntData
    // the rows (column first, then row). Both are cleared first: a select
    // without rows gives the column names and no data, a failed statement
    // neither.
    bool blnExecute(const QString &strSQL, const QVariantList &binds, QStringList &vntField,
                    ZRDDBData &vntData);

    // Rows read by the last select, or rows changed by the last other
    // statement; 0 after a failure.
    qint32 lngRowCount() const { return m_lngRowCount; }
    // Key of the row inserted by the last statement; 0 when none.
    qint64 lastInsertId() const { return m_lastInsertId; }

    // One transaction over every statement run until commit or rollback.
    // Begin fails when a transaction is already open or no database is;
    // commit and rollback without an open transaction do nothing and give
    // false.
    bool BeginTrans();
    bool CommitTrans();
    bool RollbackTrans();
    bool inTransaction() const { return m_blnInTransaction; }

    // The last error as three texts, and joined:
    // "Error:  " number CR "Source: " source CR "Detail: " description.
    QString strErr() const;
    QString errorNumber() const { return m_strErrNumber; }
    QString errorSource() const { return m_strErrSource; }
    QString errorDescription() const { return m_strErrDescription; }
    // The SQLite error code of the last failure, or 0 (an error this class
    // finds itself has the number "ZRD" and code 0).
    int errorCode() const;

    // Optional log: lines (ending CR LF) go to this device, which the caller
    // opened for writing and keeps open while the object uses it. Null stops
    // logging. Only progress lines are written, never bound values.
    void setOutputFile(QIODevice *device) { m_log = device; }
    void logLine(const QString &line);

    // Schema information (the tables and columns of the open database).
    QStringList tableNames();
    bool tableExists(const QString &table);
    QStringList columnNames(const QString &table);
    bool columnExists(const QString &table, const QString &column);
    // Adds a column (ALTER TABLE ... ADD COLUMN column definition). The
    // names must be plain identifiers; the definition is the caller's
    // constant (type, default, checks).
    enum class ColumnResult { Added, Present, TableMissing, Failed };
    ColumnResult addColumn(const QString &table, const QString &column, const QString &definition);
    // PRAGMA user_version: the schema version of the file; -1 on failure.
    int userVersion();
    bool setUserVersion(int version);
    // Foreign keys are on for every connection. A table rebuild (the only
    // way to add a relation to an existing table) switches them off around
    // its transaction, since dropping a parent table would otherwise delete
    // its child rows; it cannot be switched inside a transaction.
    bool setForeignKeys(bool on);
    // PRAGMA foreign_key_check: true when no row refers to a missing parent.
    bool foreignKeyCheck();
    // PRAGMA quick_check: true when the file reports "ok". Reports only,
    // never repairs.
    bool quickCheck();

    // True for a plain SQL identifier (letters, digits, underscore, not
    // starting with a digit): the only names this class and its callers put
    // into statement text besides their constants.
    static bool isPlainIdentifier(const QString &name);

    // Date binding: a valid QDateTime becomes "YYYY-MM-DD HH:MM:SS" in local
    // time; a null or invalid one becomes NULL.
    static QVariant dateValue(const QDateTime &date);
    static QString dateText(const QDateTime &date);
    // Reads a stored date back: the ISO text (with a blank or "T" between
    // date and time, time optional), or NULL / unreadable text as a null
    // QDateTime.
    static QDateTime dateFromValue(const QVariant &value);

    // The connection itself, for code that needs the Qt Sql API directly.
    QSqlDatabase connection() const;

private:
    bool openConnection(const QString &path);
    void closeConnection();
    bool reconnect();
    void clearError();
    void setCodeError(const QString &procedure, const QString &message);
    void captureError(const QString &source, const QString &number, const QString &description);
    bool runPragma(const QString &statement);
    void applyJournalSettings();
    bool checkpointLog();

    // A statement prepared once and run again with new values. bindCount is
    // the number of values it last ran with: a call with another number
    // prepares afresh, so that SQLite still reports the mismatch.
    struct PreparedStatement
    {
        QSqlQuery query;
        qsizetype bindCount = 0;
        qint32 lastRows = 0; // rows of its last select
    };
    // Prepared statements by their text, for this connection only: emptied
    // before the connection closes. Every statement is reset after use, so
    // none holds a lock or blocks a schema change.
    std::unordered_map<QString, PreparedStatement> m_statements;

    QString m_strConnection; // unique per instance
    QString m_strDBFile;
    QString m_strErrNumber;
    QString m_strErrSource;
    QString m_strErrDescription;
    qint32 m_lngRowCount = 0;
    qint64 m_lastInsertId = 0;
    bool m_blnInTransaction = false;
    bool m_blnOpen = false;
    bool m_blnMayReconnect = true;
    QIODevice *m_log = nullptr;
};

// Holds a transaction for its lifetime: rolls back in the destructor unless
// commit() succeeded, so that every early return is safe.
class ZRDDBTransaction
{
public:
    explicit ZRDDBTransaction(ZRDDB &db) : m_db(db), m_blnActive(db.BeginTrans()) {}
    ~ZRDDBTransaction()
    {
        if (m_blnActive)
            m_db.RollbackTrans();
    }
    ZRDDBTransaction(const ZRDDBTransaction &) = delete;
    ZRDDBTransaction &operator=(const ZRDDBTransaction &) = delete;

    // False when the transaction could not be begun.
    bool isActive() const { return m_blnActive; }
    bool commit()
    {
        if (!m_blnActive)
            return false;
        m_blnActive = false;
        if (m_db.CommitTrans())
            return true;
        m_db.RollbackTrans();
        return false;
    }
    void rollback()
    {
        if (m_blnActive)
            m_db.RollbackTrans();
        m_blnActive = false;
    }

private:
    ZRDDB &m_db;
    bool m_blnActive;
};
