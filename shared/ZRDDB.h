#pragma once

// The one database class of the system: a company database file in SQLite,
// reached through the SQLite C API. It serves the loader, the update utility
// and the upgrade class, each of which owns its own instance (and so its own
// connection).
//
// Every value goes into a statement as a bound parameter ("?" placeholders,
// bound in order); the statement text itself is always a constant of the
// caller. Dates are bound as ISO text in local time, "YYYY-MM-DD HH:MM:SS"
// (see dateValue()).
//
// Every connection runs with foreign keys on, a write-ahead log with
// synchronous=FULL (a commit that reports success is on the disk), and a
// busy timeout, so that a briefly locked file is waited for rather than
// refused at once.
//
// Two ways to run a statement:
// - blnExecute: values as a QVariantList, rows handed back column first as
//   QVariants. Convenient; costs a QVariant per cell.
// - prepared(): a ZRDStatement bound and read by position with plain types,
//   for the paths that read or write many rows.
// Both keep a statement prepared per connection, keyed by its text, and
// reset it after use so that it holds no lock between runs.
//
// Nothing here throws; every failure is a false result with the error kept
// as three texts (number, source, description).
//
// Nothing is written into a file not known to be whole: on a connection
// whose whole-file check was left for later (ContentCheck::Deferred), the
// first statement that would change the file waits for the check that runs
// (or runs it) and is refused when the file is damaged or could not be
// checked. Reads never wait.

#include "FileIdentity.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>
#include <QVariantList>
#include <QVector>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

class QIODevice;
class ZRDDB;
struct sqlite3;
struct sqlite3_stmt;

// Rows of a select, column first, then row: data[c][r] is column c of row r.
using ZRDDBData = QVector<QVariantList>;

// A prepared statement owned by its ZRDDB; valid until the connection closes
// (close(), CloseNCompact, a new blnOpenDatabase, or the ZRDDB's end).
// Columns are 0-based; bound values 1-based, in the order of the "?" in the
// text. Reading a column that does not exist gives NULL / 0 / empty.
class ZRDStatement
{
public:
    ~ZRDStatement();
    ZRDStatement(const ZRDStatement &) = delete;
    ZRDStatement &operator=(const ZRDStatement &) = delete;

    void bindNull(int pos);
    void bindInt(int pos, qint64 value);
    void bindDouble(int pos, double value);
    // A null QString binds NULL; an empty one binds ''.
    void bindText(int pos, const QString &value);
    void bindText(int pos, QStringView value);
    // "YYYY-MM-DD HH:MM:SS" in local time; a null or invalid date binds NULL.
    void bindDate(int pos, const QDateTime &value);

    // Steps once: true with a row ready; false at the end of the rows or
    // after an error (which the ZRDDB records; ok() tells the two apart).
    bool next();
    // Runs to completion, skipping any rows; false on error. Sets the
    // ZRDDB's lngRowCount() (rows changed) and lastInsertId() (the new key
    // of an insert that inserted a row, else 0), then resets itself.
    bool exec();
    // False after a failed bind, step or run, until the next reset.
    bool ok() const { return m_ok; }

    int columnCount() const;
    // The position of a column by its name (the alias where the statement
    // gives one), without regard to letter case; -1 when absent.
    int columnIndex(std::string_view name) const;
    QString columnName(int col) const;
    bool isNull(int col) const;
    qint64 toInt(int col) const;
    double toDouble(int col) const;
    QString toText(int col) const; // NULL gives a null QString
    // The stored UTF-8 bytes of a text, valid until the next step; empty for NULL.
    QByteArrayView utf8(int col) const;
    // The stored ISO text ("YYYY-MM-DD", with " HH:MM" or " HH:MM:SS", "T"
    // allowed for the blank) as local time; NULL or unreadable text gives a
    // null QDateTime.
    QDateTime toDate(int col) const;
    // The cell as blnExecute hands it back: qint64, double, QString,
    // QByteArray, or an invalid QVariant for NULL.
    QVariant value(int col) const;

    // Ends the run (releasing its read lock) and clears the bindings. Done
    // by ZRDDB::prepared() each time it hands the statement out.
    void reset();

private:
    friend class ZRDDB;
    ZRDStatement(ZRDDB &db, sqlite3_stmt *statement, bool isInsert);
    bool colOk(int col) const { return col >= 0 && col < columnCount(); }
    void checkBind(int rc);

    ZRDDB &m_db;
    sqlite3_stmt *m_statement;
    bool m_isInsert;
    bool m_rowStatement = false; // reads or writes rows (no pragma, no schema change)
    // A pragma that may fold the log into the file (a checkpoint, a change
    // of the journal mode): a write of the connection's own into the file.
    bool m_foldsLog = false;
    bool m_ok = true;
    bool m_pinned = false;    // handed out by prepared(): never evicted
    qint32 m_lastRows = 0;    // rows of its last select through blnExecute
};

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

    // How much of an existing file an open reads before it succeeds.
    enum class ContentCheck {
        // Every page (PRAGMA quick_check) besides the header and the schema:
        // a damaged file is refused at the open. Reads the whole file, so
        // the open takes as long as the file is large.
        AtOpen,
        // The header and the schema only; the whole file is checked later
        // (verifyContents, startContentCheck). For an open that has no
        // reason to doubt the file, such as the start after a run that
        // closed it. An open that must write to the file to finish (the
        // switch to a write-ahead log) checks the whole file first all the
        // same.
        Deferred,
    };

    // Opens the database file, closing one that is open. Records the path
    // first, so that a later statement can reopen it.
    //
    // An existing file is checked before anything is written to it: it must
    // not be empty (unless this call just created it), must start with the
    // SQLite header, pass PRAGMA quick_check (unless deferred, see
    // ContentCheck), and meet the schema check (setSchemaCheck). A file
    // that fails is refused and left byte for byte as it was; openFailure()
    // and errorDescription() tell the cause ("file is not a database",
    // "database disk image is malformed", "database is locked", ...). A
    // locked file is waited for (setBusyTimeout) first. A reopen of the
    // recorded file (after CloseNCompact) always checks the whole file.
    //
    // Then foreign keys go on, and a writable file is put in write-ahead-log
    // mode with synchronous=FULL. A file or folder this process cannot
    // write, or a log ("-wal") or shared-memory file ("-shm") beside the
    // file that it cannot write (SQLite would take the connection for
    // read-only at its first write), is opened read-only (isReadOnly(),
    // readOnlyFile() names which); writes are then refused (writeRefusal).
    //
    // Nothing is left beside a file opened read-only that a later
    // connection could not write: SQLite makes a read-only connection's
    // side files with the file's mode, so that once the user gave the file
    // back its write permission, they would keep it read-only. Such a file
    // is read as immutable (nothing of it is made, written or locked)
    // while no connection holds it and no log beside it holds commits;
    // else the side files the connection made are removed at its close,
    // when no other connection holds them. A side file this process cannot
    // write that no connection holds and that holds nothing (the index, an
    // empty log), as a run killed before its close leaves it, is removed
    // before the open.
    //
    // In a folder that cannot be written, a file in write-ahead-log mode
    // cannot have its log and shared-memory files made beside it: it is
    // then opened as immutable, unless a log left beside it holds commits
    // that such an open would not see.
    //
    // False (with an error text) when the file is missing (MustExist),
    // cannot be created, or is refused. A failed open leaves no database
    // open. New files are created readable and writable by their owner only.
    bool blnOpenDatabase(const QString &strDBFile, OpenMode mode = OpenMode::MustExist,
                         ContentCheck check = ContentCheck::AtOpen);

    // Where the whole-file check stands for the open connection.
    enum class ContentState {
        Unchecked, // opened with the check deferred, and not checked since
        Checking,  // a background check runs (startContentCheck)
        Sound,     // checked and found whole, or made by this open
        Damaged,   // checked and found damaged: the connection writes nothing more
    };
    // The state, with a background check that has finished taken in (on
    // the thread that uses this object). Unchecked when no database is open.
    ContentState contentState();
    // True once a check of this connection found the file damaged.
    bool isDamaged() const { return m_contentState == ContentState::Damaged; }
    // Checks the whole file now, unless that was done on this connection
    // already (a background check that runs is waited for, or one that
    // ended is taken). Call it before changing the file as a whole or
    // copying it (the update script, a compaction, a backup); the first
    // write on the connection calls it by itself. False when no database
    // is open, when the check could not tell (uncheckedReason() says why;
    // the next call tries again), or when the file is damaged: then
    // openFailure() is Damaged, errorDescription() "database disk image is
    // malformed", and every later write on this connection is refused with
    // that text, so that nothing is written into a damaged file.
    bool verifyContents();
    // Why the last whole-file check of this connection could not tell
    // whether the file is whole (SQLite's text: "unable to open database
    // file", "database is locked"); empty once a check came to a verdict,
    // and for a new connection.
    QString uncheckedReason() const { return m_uncheckedReason; }
    // Starts the whole-file check on a read-only connection of its own in a
    // thread of its own, so that nobody waits for it. `finished` runs on
    // that thread when the check has come to an end by itself (never after
    // stopContentCheck returned); contentState() then gives the outcome,
    // taken on the thread that uses this object. A check that cannot tell
    // (the file could not be read) leaves the state Unchecked, with
    // uncheckedReason() set. False, with nothing started, unless the state
    // is Unchecked.
    bool startContentCheck(std::function<void()> finished = {});
    // Stops a background check at once and waits for its thread. Closing
    // the connection (close, a new open, CloseNCompact, the end of the
    // object) does it, so no check reads a file that is being swapped.
    void stopContentCheck();
    // For tests that need a check that runs: `hold` runs on the check's
    // thread once the check has read the file and before it hands over its
    // verdict, so that the state stays Checking until it returns. Taken by
    // the checks started after it is set; empty for none.
    void setContentCheckHold(std::function<void()> hold) { m_checkHold = std::move(hold); }
    // Runs on the thread that uses this object when a check of the open
    // connection finds the file damaged, whichever road ran the check (a
    // write's own check, verifyContents, a background check's verdict
    // taken), once for each connection: the one place where the user of
    // the object hears of it. It may not use this object; it runs in the
    // middle of the call that found the damage. Empty for none.
    void setDamageFound(std::function<void()> found) { m_damageFound = std::move(found); }

    // What an existing file must hold to be opened, for callers that know
    // their schema. A file with no tables at all and user_version 0 passes
    // (nothing in it to lose; the caller creates its schema there).
    struct SchemaCheck
    {
        QString requiredTable; // empty: any tables
        int minUserVersion = 0;
        int maxUserVersion = INT_MAX;
    };
    void setSchemaCheck(const SchemaCheck &check) { m_schemaCheck = check; }

    // What a file made by blnOpenDatabase (CreateIfMissing) holds before it
    // takes its name: `fill` runs on this object's connection to the file
    // under a work name beside it, and the file appears, synced, only once
    // it returned true, so that a start cut short leaves either no database
    // or a whole one. False from `fill` fails the open (its error kept);
    // nothing is left behind. Without one, a new file holds no table.
    void setNewFileContents(std::function<bool(ZRDDB &)> fill) { m_newFileContents = std::move(fill); }

    // Why the last blnOpenDatabase (or reopen) failed; Damaged also once a
    // later check of the open file found it damaged (verifyContents).
    enum class OpenFailure {
        None,
        NotFound,       // "ZRDDB.blnOpenDatabase Not found <path>: no such file"
        ZeroByte,       // "zero-byte file"
        NoPermission,   // "no permission"
        NotADatabase,   // "file is not a database"
        Damaged,        // "database disk image is malformed"
        Locked,         // "database is locked"
        NotOurs,        // "file holds no table <name>"
        UnknownVersion, // "unknown schema version <n>" (older than the check allows)
        NewerVersion,   // "made by a newer version of Tessel (schema version <n>)"
        Other,          // SQLite's own text
    };
    OpenFailure openFailure() const { return m_openFailure; }
    // The same as a user reads it after the file's path: "no such file",
    // the file-access cause ("no permission to open its folder", "no
    // permission to read the file", see FileCause.h), else the error's
    // description ("file is not a database", "database is locked").
    QString openFailureCause() const;

    // True when the open database could not be opened for writing, or
    // SQLite refused a write as read-only since (SQLITE_READONLY: a side
    // file, a mount), or the file at its path is no longer the file that
    // is open (isMovedWhileOpen); the reason is a short text ("no
    // permission to write the file", "no permission to write the folder",
    // "on a read-only file system", "the file cannot be written", "the
    // file was moved or replaced while open"), and readOnlyFile() the file
    // it is about: the database file, its folder (for "no permission to
    // write the folder"), or the side file ("<file>-shm", "<file>-wal")
    // that cannot be written.
    bool isReadOnly() const;
    QString readOnlyReason() const;
    QString readOnlyFile() const { return m_strReadOnlyFile.isEmpty() ? m_strDBFile : m_strReadOnlyFile; }

    // True once the file at the database's path is not the file this
    // connection holds as the connection left it: it was moved, renamed or
    // deleted; another file was moved over it (a file manager's replace, a
    // sync tool); or another program wrote its bytes in place (cp or rsync
    // --inplace of a backup onto it: the same device and inode, other
    // bytes); or it was moved and a link to it put at the path (the next
    // open would look for the log beside the name the link leads to). In
    // write-ahead-log mode SQLite would go on committing into
    // the file it holds, and its log pairs with the bytes it last saw:
    // folded into bytes copied in since, it cuts and damages them. So from
    // then on this connection writes nothing: every statement that would
    // change rows is refused with writeRefusal(), as is a commit of a
    // transaction that wrote; on a file copied over, every statement is
    // refused (the log and the page cache no longer match the file, so a
    // read would mix two libraries). Asked of the file system each time
    // (placeChange(), the one rule) until it is found so: by this,
    // isReadOnly(), writeRefusal(), every statement, a commit, a check or
    // the close. It then stays so for the life of the connection.
    //
    // What is done the moment it is found (nothing of it ever reaches the
    // file now at the path, and SQLite's close folds nothing):
    // - Copied over: the log and index, named after the path, are set
    //   aside under markedPath(path, "replaced") when they hold saves (for
    //   salvage: their pages fit the bytes that were overwritten), else
    //   removed; the file copied in stays byte for byte as it was copied.
    //   A log copied over this one with the file (its header is not the
    //   one this connection left) is the new file's, and stays with it.
    // - Moved, replaced or deleted: the log and index are set aside at
    //   once (a run killed from then on leaves none beside the path), and,
    //   as soon as no transaction is open, the log is folded into the file
    //   the connection holds through its own handles. Where that file still
    //   has a name (renamed, moved to another folder of the same file
    //   system), it now holds every save and the side files go. Where it
    //   has none (deleted, moved to another file system, or another file
    //   moved over its only name), a whole copy of it, every save in it, is
    //   written under markedPath(path, mark) beside the path ("replaced" or
    //   "deleted"), if this connection saved anything; the set-aside log
    //   stays only where that copy cannot be made. writeRefusal() names the
    //   file that holds the saves.
    // Side files that are not the connection's own (a sync tool moved the
    // new file's log in with it) stay where they are.
    bool isMovedWhileOpen() const;
    // What became of the file the connection holds (None while it is the
    // file at the path as the connection left it).
    enum class PlaceChange {
        None,
        CopiedOver, // the same file, its bytes written by another program
        Replaced,   // another file is at the path
        Moved,      // nothing is at the path, or only a link to the file
                    // held, which has another name (an open from then on
                    // would look for its log beside that name)
        Deleted,    // nothing is at the path, and the file held has no name
                    // this program can find (deleted, or moved to another
                    // file system)
    };
    PlaceChange placeChange() const;
    // The file that holds every save of this connection once its file was
    // moved, replaced or deleted (the file held under its new name, or the
    // copy written beside the path), or the set-aside log where nothing
    // better could be kept; empty while none is (no change, nothing saved,
    // or a transaction still open).
    QString savesKeptIn() const;
    // The newest whole copy a run wrote beside databaseFile when the file
    // went while open (markedPath(databaseFile, "deleted"), numbered or
    // not); empty when there is none.
    static QString keptCopyOf(const QString &databaseFile);
    // Where the log and index of a database that was moved or replaced
    // while open are set aside: "-replaced" before the extension, and a
    // number after it when that name, or a side file of it, is taken:
    //   "/d/Tessel.db"  -> "/d/Tessel-replaced.db" (+ "-wal", "-shm")
    //   taken           -> "/d/Tessel-replaced-2.db"
    //   "/d/club"       -> "/d/club-replaced"
    static QString setAsidePath(const QString &databaseFile);
    // The file's name with "-<mark>" before its extension, and a number
    // after the mark when that name, or a side file of it ("-wal", "-shm",
    // "-journal"), is taken by a file or a link:
    //   ("/d/Tessel.db", "damaged") -> "/d/Tessel-damaged.db"
    //   taken                       -> "/d/Tessel-damaged-2.db"
    //   ("/d/club", "replaced")     -> "/d/club-replaced"
    static QString markedPath(const QString &file, QStringView mark);

    // Why the open database takes no writes, in the one sentence every
    // refusal of a write gives: "The database cannot be changed: it is
    // damaged (<file>)." once a check found it damaged; once the file at
    // its path is not the one held as it was left (isMovedWhileOpen), what
    // became of it, where the saves are and what to do, as in "The
    // database cannot be changed: another file was copied over it while
    // open (<file>). Start Tessel again to open the file that is now at
    // that place." or "The database cannot be changed: it was moved to
    // <new name> while open (<file>). Every save is in that file. Start
    // Tessel again to open it there, or move it back first."; "The
    // database cannot be changed: it is read-only (<reason>: <file>)."
    // while it was opened read-only, or once SQLite refused a write as
    // read-only (that write fails with this text too, code
    // SQLITE_READONLY, and the cause asked of the files then). Empty while
    // it takes writes, also while its
    // check could not tell (the next write tries the check again), and
    // while no database is open. A statement that would change the file's
    // rows is then refused before it runs, with this text as
    // errorDescription().
    QString writeRefusal() const;
    // The refusal an open of path would give now because the file or its
    // folder cannot be written (asked of the files, nothing opened or
    // made); empty when they can, or when there is no such file. The side
    // files are judged by the open.
    static QString fileWriteRefusal(const QString &path);

    bool isOpen() const;
    // The path last given to blnOpenDatabase.
    QString databaseFile() const { return m_strDBFile; }

    // Closes the connection (a pending transaction is rolled back). Unlike
    // after CloseNCompact, a later statement does not reopen the file: the
    // file may be replaced while it is closed.
    void close();

    // Closes the database and compacts the file. Killed at any moment, the
    // database stays whole under its own name:
    // - commits still in the write-ahead log are copied into the file first
    //   (when another connection keeps them there, nothing happens and the
    //   result is false);
    // - a compacted copy is written beside the file (owner-only), checked
    //   (integrity, the same user_version and the same row count in every
    //   table) and synced;
    // - the file as it was becomes the new backup (backupPath()) under a
    //   temporary name, the copy replaces the file (replaceFile()), and only
    //   then does the new backup replace the old one.
    // On any failure the database is left as it was. The database stays
    // closed; the next statement reopens it. Other connections to the file
    // must be closed first (see replaceFile()).
    //
    // With keepBackup false no backup is made or touched: the compacted
    // copy is written under the ".TMP" name (tmpPath()) and replaces the
    // file; an earlier ".BAK" stays as it was.
    bool CloseNCompact(const QString &strDBFile, bool keepBackup = true);

    // The backup name of a database file: a trailing ".db" or ".mdb" (any
    // letter case) becomes ".BAK"; any other name gets ".BAK" appended.
    static QString backupPath(const QString &strDBFile);
    // The same name with ".TMP": the work file of a compaction without a
    // backup.
    static QString tmpPath(const QString &strDBFile);

    // Work on a copy. A database is changed as a whole (an upgrade, a
    // restore, a backup) by writing a copy under a work name of its own
    // (WorkFile, WorkFiles.h) and swapping it in with replaceFile().
    // Copies a database file that no connection holds to `to` (replacing
    // it; owner-only), with its write-ahead log and rollback journal, so
    // commits still in the log come along (DatabaseBackup::copyAsItIs).
    // The source is only read.
    static bool copyDatabaseFile(const QString &from, const QString &to, QString *error);
    // Removes a database file with its -wal, -shm and -journal.
    static void removeDatabaseFile(const QString &path);

    // Puts newFile in the place of target, for compaction, restore and
    // migration: syncs newFile, removes the target's leftover "-wal",
    // "-shm" and "-journal" (they belong to the old file and would be
    // replayed into the new one), renames newFile over target and syncs the
    // folder. Either target is the old file or the new one, never a mix.
    // Contract: the caller has closed every connection to target first
    // (its own and its other ZRDDB objects'). A connection of another
    // process is detected through the lock it holds on "-shm", and the
    // swap is refused. Both files must be in the same folder. False with
    // the reason in *error (may be null); target is then unchanged.
    static bool replaceFile(const QString &newFile, const QString &target, QString *error);

    // Runs one statement with its bound values. A select (any statement that
    // returns columns) sets lngRowCount() to the rows read; any other
    // statement to the rows it changed, and lastInsertId() to the new row's
    // key. An empty statement, or more than one statement in the text, is a
    // failure (blanks and comments around the one do not count), as is a
    // number of values other than the statement's "?".
    // When the database is closed, the recorded file is reopened first
    // (never created). A select, insert, update or delete stays prepared
    // for the next call with the same text, until the connection closes.
    // A null QString, QByteArray, QDate or QDateTime binds NULL.
    bool blnExecute(const QString &strSQL, const QVariantList &binds = {});
    // As above; for a select, vntField receives the column names and vntData
    // the rows (column first, then row). Both are cleared first: a select
    // without rows gives the column names and no data, a failed statement
    // neither. Cells are qint64, double, QString, QByteArray, or an invalid
    // QVariant for NULL.
    bool blnExecute(const QString &strSQL, const QVariantList &binds, QStringList &vntField,
                    ZRDDBData &vntData);

    // The statement of this text, prepared on first use and kept for the
    // connection's life; reset and unbound on each call. Reopens the
    // recorded file when the database is closed (as blnExecute does).
    // nullptr on failure, with the error recorded (strErr()). The text must
    // hold one statement.
    ZRDStatement *prepared(std::string_view sql);

    // What a text of SQL holds and what its statement would do, as SQLite's
    // own parser finds them in preparing it on this connection; nothing is
    // run, and nothing takes effect: every action outside `allowed` is
    // refused while the statement is prepared (a PRAGMA applies as it is
    // prepared, not as it runs), and the text after the statement is
    // prepared with leave for nothing. Blanks, comments and empty
    // statements (";") around the one statement do not count. The work is
    // that of the statement itself: what the database's own triggers and
    // views do is left out.
    //   OneStatement, NoStatement: the work is all in `allowed`.
    //   SeveralStatements: a further statement follows the first.
    //   Refused: the statement does something outside `allowed` (work says
    //     what it asked for up to the refusal).
    //   NotPrepared: the statement's own fault on this database (a table it
    //     does not have, a syntax error): run, it fails the same way; the
    //     error is set as blnExecute sets it.
    //   NotJudged: it could not be prepared for another cause (the file is
    //     busy, no memory, no connection): nothing can be said of it; the
    //     error is set.
    //   UnreadText: the text holds a NUL character, where SQLite stops
    //     reading: what follows it would be passed over unseen.
    enum class TextShape { OneStatement, NoStatement, SeveralStatements, Refused, NotPrepared, NotJudged, UnreadText };
    struct StatementWork
    {
        bool reads = false;   // reads rows, calls functions
        bool inserts = false;
        bool updates = false;
        bool deletes = false;
        bool other = false;   // anything else: schema, settings (PRAGMA),
                              // other files (ATTACH), transactions
    };
    TextShape statementWork(const QString &strSQL, const StatementWork &allowed, StatementWork &work);

    // Bounds on the statements run on this connection, for statements that
    // come from outside the program (the update script), so that whatever
    // they ask they end in a bounded time and space. Each bound that is not
    // zero holds from setStatementBound until clearStatementBound:
    // - milliseconds: a statement still running that long after the bound
    //   was set is interrupted ("interrupted"); so is one while stop()
    //   says true, asked every thousand steps of the running statement.
    // - workingBytes: temporary tables, sorts and statement journals are
    //   kept in memory, never in a file, and SQLite may take that much
    //   more memory than it held when the bound was set ("out of memory").
    //   The memory limit is SQLite's own for the whole process
    //   (sqlite3_hard_heap_limit64): set it only while no other connection
    //   of the process works.
    // - growthBytes: the file may grow that much ("database or disk is
    //   full").
    // A statement that is interrupted or refused so inside a transaction
    // ends the transaction: SQLite rolls it back, and inTransaction() is
    // then false. Set before a transaction begins and clear after it ends
    // (the temporary storage cannot change within one). False, with the
    // error, when no database is open (nothing is set) or a transaction is
    // (a bound set before stays as it was).
    struct StatementBound
    {
        int milliseconds = 0;
        qint64 workingBytes = 0;
        qint64 growthBytes = 0;
        std::function<bool()> stop;
    };
    bool setStatementBound(StatementBound bound);
    // Gives the connection (and the process's memory limit) back what it
    // had before; the last error stays as it was.
    void clearStatementBound();
    // Which bound a statement met since the bound was set: a running
    // statement stopped for time or by stop(), or the last failure one of
    // the space bounds gave. None while no bound is set.
    enum class BoundReached { None, Time, Stopped, WorkingSpace, Growth };
    BoundReached boundReached() const;
    // Asks the time and the stop now, between statements (a statement of
    // few steps never reaches the progress handler): Time or Stopped when
    // one is met, and boundReached() then says so too; None otherwise.
    BoundReached checkBoundNow();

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
    void logLine(const QString &line) const;

    // How long a statement waits for a lock another connection holds before
    // it fails with "database is locked". Applies to the next open.
    void setBusyTimeout(int milliseconds) { m_busyTimeoutMs = milliseconds; }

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

private:
    friend class ZRDStatement;

    bool openConnection(const QString &path, bool justCreated, ContentCheck check);
    bool createDatabaseFile(const QString &path, bool *made);
    bool checkBeforeOpening(const QString &path);
    // PRAGMA quick_check on the connection; a failure is recorded as the
    // open's (openFailure, error texts).
    bool checkWholeFile();
    bool checkSchema();
    bool inWriteAheadLogMode();
    void markDamaged();
    // The whole-file check on a connection of its own (ZRDDBCheck.cpp).
    struct CheckRun;
    // Joins the background check and takes its verdict (once).
    void takeContentCheck();
    void takeVerdict(const CheckRun &check);
    // Whether the statement may take its first step now: none may on a
    // file copied over while open, and the file system is asked so before
    // the first statement of every transaction (admitAtPlace); one that
    // would change a file not yet known to be whole waits for its check
    // first, and one that would change the rows of a file that takes no
    // writes is refused (admitWrite); a refusal is recorded under source.
    // rowStatement: the statement reads or writes rows (no pragma, no
    // schema change).
    // foldsLog: the statement may fold the log into the file (asked of the
    // file system also inside a transaction).
    bool mayRun(sqlite3_stmt *statement, const char *source, bool rowStatement, bool foldsLog)
    {
        return admitAtPlace(statement, source, foldsLog) && admitWrite(statement, source, rowStatement);
    }
    bool admitAtPlace(sqlite3_stmt *statement, const char *source, bool foldsLog);
    bool admitWrite(sqlite3_stmt *statement, const char *source, bool rowStatement);
    // Takes down which files the connection just opened holds, and the
    // file as the connection leaves it (recordLeftFile).
    void recordOpenFiles();
    // Takes down the file at the path as this connection leaves it: its
    // size, its time of last change and its header. Done once it is open
    // and after each checkpoint of its own, the only times it writes the
    // file itself (the rest of its writes go to the log).
    void recordLeftFile() const;
    // The file's header (its first 100 bytes) as it is on the disk, read
    // through SQLite's own handle of it (a descriptor of this process's
    // own would drop the connection's locks when closed); empty when it
    // cannot be read.
    QByteArray headerOnDisk() const;
    // The same of the log: its header (32 bytes: page size, checkpoint
    // count and the salts its frames carry), which only this connection
    // changes (when it starts the log anew after a checkpoint), read
    // through SQLite's handle of it; zeros while it is empty, empty when
    // the log is not open.
    QByteArray logHeaderOnDisk() const;
    // The one decision whether the file at the path is still the file the
    // connection holds, as the connection left it: Replaced for another
    // file there, Deleted for none (Moved or Deleted is told by noteMoved),
    // CopiedOver for its own bytes changed by no write of its own. Asks
    // the file system, changes nothing.
    PlaceChange changeAtPath() const;
    // Whether the file was moved, replaced or copied over while open: the
    // first time that is found (takeInChange), the connection takes no
    // writes any more and its side files are set aside; each time, once
    // no transaction is open, what the connection saved is kept
    // (keepSaves). The work changes only what the object keeps of a
    // change it found, which is why these are const.
    bool noteMoved() const;
    void takeInChange(PlaceChange change) const;
    void keepSaves() const;
    void settleSaves() const;
    // Writes a whole copy of the file held, through the connection, under
    // path; false (nothing left) when it cannot.
    bool writeKeptCopy(const QString &path) const;
    void setSideFilesAside() const;
    // Removes the connection's own side files from wherever they are now.
    void dropSideFiles() const;
    // What became of the file, with where the saves are and what to do, in
    // the sentence the refusals give: verb "changed" for a write, "used"
    // for any statement on a file copied over.
    QString placeSentence(const QString &verb) const;
    // After each commit SQLite tells how long the log is; a checkpoint of
    // this class's own takes the place of SQLite's automatic one, so that
    // the log is never folded into a file that changed under the
    // connection.
    static int logCommitted(void *self, sqlite3 *connection, const char *name, int frames);
    void checkpointAfterCommit(int frames) const;
    static OpenFailure failureOf(int rc);
    bool openInUnwritableFolder(const QString &path);
    bool openImmutable(const QString &path);
    // What keeps this process from writing the database at path (the
    // file, its folder, a side file), asked of the system now; an empty
    // reason when nothing does (ZRDDBSideFiles.cpp).
    struct WriteBlock
    {
        QString reason;
        QString file;
    };
    static WriteBlock writeBlock(const QString &path);
    // The part of writeBlock that needs nothing opened: the file itself,
    // then its folder.
    static WriteBlock fileOrFolderBlock(const QString &path);
    // Removes the side files of path that this process cannot write, no
    // connection holds and that hold nothing.
    static void mendSideFiles(const QString &path);
    // Whether the file at path can be read as immutable without missing
    // anything: no log with commits beside it, no connection holding it.
    static bool readableAsImmutable(const QString &path);
    // The side files the read-only connection made, removed at its close
    // when no other connection holds them.
    void removeMadeSideFiles();
    // Records a failed step (a statement, a commit) under source: a write
    // SQLite refused as read-only turns the connection read-only with the
    // cause the files give, and fails with writeRefusal().
    void captureStepError(const char *source, int rc);
    void setOpenFailure(OpenFailure failure, const QString &number, const QString &description);
    void setOpenFailureFromSqlite(int rc);
    void closeConnection();
    bool reconnect(const char *procedure);
    void clearError();
    void setCodeError(const QString &procedure, const QString &message);
    void captureError(const QString &source, const QString &number, const QString &description);
    // Records the connection's last error (code and message) under source.
    void captureSqliteError(const char *source, int rc);
    bool runSimple(const char *sql, const char *source);
    bool checkpointLog();
    void resetAll();
    // The cached statement for sql (UTF-8), preparing it when new; nullptr
    // with the error recorded on failure.
    ZRDStatement *statementFor(std::string_view sql, const char *source);
    // True when the rest of a text after its first statement holds another
    // statement, or anything SQLite cannot read as blanks and comments.
    bool holdsAnotherStatement(std::string_view rest);
    bool bindVariant(ZRDStatement &statement, int pos, const QVariant &value);

    sqlite3 *m_connection = nullptr;
    // Prepared statements by their text, for this connection only: finalized
    // before the connection closes.
    // Looked up by a string_view of the caller's text, without a copy.
    struct TextHash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, std::unique_ptr<ZRDStatement>, TextHash, std::equal_to<>> m_statements;

    QString m_strDBFile;
    QString m_strErrNumber;
    QString m_strErrSource;
    QString m_strErrDescription;
    qint32 m_lngRowCount = 0;
    qint64 m_lastInsertId = 0;
    int m_busyTimeoutMs = 5000;
    SchemaCheck m_schemaCheck;
    OpenFailure m_openFailure = OpenFailure::None;
    // The cause of a failed open as a user reads it after the path, where
    // it is more than the failure's kind says ("no permission to open its
    // folder").
    QString m_strOpenCause;
    bool m_blnReadOnly = false;
    QString m_strReadOnlyReason;
    // The file the reason is about, when it is not the database file.
    QString m_strReadOnlyFile;
    // A read-only connection's side files that were not there before it
    // opened (SQLite makes them at its first read).
    QStringList m_absentSideFiles;
    // The files the connection holds: the database, and its log and index
    // as they were beside it once it was open. SQLite names the side files
    // after its own full name of the file (m_sideFilesBase), not after the
    // path as given. None for a file being built under its work name.
    QByteArray m_openPath; // the path as the system takes it
    // Where the path led at the open when it was a link (links followed);
    // empty when it was the file's own name.
    QByteArray m_openReached;
    FileIdentity m_openFile;
    FileIdentity m_openLog;
    FileIdentity m_openIndex;
    QByteArray m_sideFilesBase;
    // The file as this connection last left it (recordLeftFile).
    mutable bool m_leftKnown = false;
    mutable qint64 m_leftSize = 0;
    mutable qint64 m_leftChangedNs = 0;
    mutable QByteArray m_leftHeader;
    // The log's header as this connection last left it (after its open,
    // each commit and each checkpoint of its own): a log with another
    // header was written by another program (copied over with the file),
    // and is that file's, not this connection's.
    mutable QByteArray m_leftLogHeader;
    // Whether this connection saved anything: a commit into its log (for
    // a log left by a run that was killed: one that held frames at the
    // open).
    mutable bool m_saved = false;
    // Found moved, replaced or copied over while open (noteMoved): no more
    // writes. What became of it, the name the file held has now (empty
    // when it has none this program can find), where its own side files
    // are now, the name set aside for them and for a copy, whether the
    // saves were kept, and in which file.
    mutable bool m_moved = false;
    mutable PlaceChange m_change = PlaceChange::None;
    mutable QString m_heldName;
    mutable QStringList m_sideFilesNow;
    mutable QString m_asideBase;
    mutable bool m_savesSettled = false;
    mutable QString m_savesKeptIn;
    bool m_blnInTransaction = false;
    bool m_blnMayReconnect = true;
    QIODevice *m_log = nullptr;
    ContentState m_contentState = ContentState::Unchecked;
    QString m_uncheckedReason;
    std::function<bool(ZRDDB &)> m_newFileContents;
    // The connection is to a new file under its work name: nothing of it
    // needs to reach the disk until the whole is synced at once.
    bool m_building = false;
    // How a second connection opens the file as this one did (a file in a
    // folder that cannot be written is opened as immutable), for the
    // background check.
    QByteArray m_checkName;
    int m_checkFlags = 0;
    // The background check's state, shared with its thread.
    std::shared_ptr<CheckRun> m_check;
    std::function<void()> m_checkHold;
    std::function<void()> m_damageFound;
    // The statement bound that is set, and what it changed (ZRDDBBound.cpp).
    struct BoundRun;
    static int boundProgress(void *run);
    std::shared_ptr<BoundRun> m_bound;
};

// Holds a statement bound for its lifetime (ZRDDB::setStatementBound).
class ZRDDBStatementBound
{
public:
    ZRDDBStatementBound(ZRDDB &db, ZRDDB::StatementBound bound) : m_db(db), m_set(db.setStatementBound(std::move(bound)))
    {
    }
    ~ZRDDBStatementBound()
    {
        if (m_set)
            m_db.clearStatementBound();
    }
    ZRDDBStatementBound(const ZRDDBStatementBound &) = delete;
    ZRDDBStatementBound &operator=(const ZRDDBStatementBound &) = delete;

    bool isSet() const { return m_set; }

private:
    ZRDDB &m_db;
    bool m_set;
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
