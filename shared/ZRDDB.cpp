#include "ZRDDB.h"

#include "FileCause.h"
#include "FileSync.h"
#include "WorkFiles.h"
#include "ZRDDBDates.h"
#include "ZRDDBFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRegularExpression>

#include <sqlite3.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// Statements blnExecute keeps prepared; texts built from a caller's choices
// (list queries) could pile up, so past this many they start over.
// Statements handed out by prepared() are never dropped.
constexpr std::size_t kMaxPreparedStatements = 256;

bool startsWithWord(std::string_view sql, std::string_view word)
{
    if (sql.size() <= word.size() || sqlite3_strnicmp(sql.data(), word.data(), int(word.size())) != 0)
        return false;
    const unsigned char next = static_cast<unsigned char>(sql[word.size()]);
    return !(std::isalnum(next) || next == '_' || next >= 0x80);
}

// A statement that reads or writes rows (and nothing else): the statements
// worth keeping prepared, and the ones whose changed-row count means
// something. A pragma or a schema statement takes effect when it is
// prepared, and is not run often.
bool isRowStatement(std::string_view sql)
{
    for (std::string_view verb : {"SELECT", "INSERT", "UPDATE", "DELETE", "WITH", "REPLACE"}) {
        if (startsWithWord(sql, verb))
            return true;
    }
    return false;
}

// A pragma that may write the log into the file itself: a checkpoint, or
// a change of the journal mode (out of write-ahead-log mode, or back).
bool foldsLog(std::string_view sql)
{
    if (!startsWithWord(sql, "PRAGMA"))
        return false;
    std::string lower(sql);
    for (char &c : lower)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return lower.find("checkpoint") != std::string::npos || lower.find("journal_mode") != std::string::npos;
}

std::string_view trimmedView(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// SQLite stops reading a text at its first NUL byte: whatever follows would
// be passed over without a word.
bool holdsUnreadByte(std::string_view text)
{
    return text.find('\0') != std::string_view::npos;
}

// Leave for nothing: a text prepared only to learn whether it holds a
// statement takes no effect (a PRAGMA applies as it is prepared).
int refuseAll(void *, int, const char *, const char *, const char *, const char *)
{
    return SQLITE_DENY;
}

// An authorizer set for one prepare, and taken away on every road out.
class AuthorizerScope
{
public:
    AuthorizerScope(sqlite3 *connection, int (*authorize)(void *, int, const char *, const char *, const char *,
                                                          const char *),
                    void *data)
        : m_connection(connection)
    {
        sqlite3_set_authorizer(m_connection, authorize, data);
    }
    ~AuthorizerScope() { sqlite3_set_authorizer(m_connection, nullptr, nullptr); }
    AuthorizerScope(const AuthorizerScope &) = delete;
    AuthorizerScope &operator=(const AuthorizerScope &) = delete;

private:
    sqlite3 *m_connection;
};

} // namespace

ZRDDB::ZRDDB() = default;

ZRDDB::~ZRDDB()
{
    close();
}

bool ZRDDB::isOpen() const
{
    return m_connection != nullptr;
}

void ZRDDB::close()
{
    m_blnMayReconnect = false;
    closeConnection();
}

void ZRDDB::closeConnection()
{
    // No check reads the file once it is closed (it may be swapped next).
    stopContentCheck();
    m_contentState = ContentState::Unchecked;
    m_uncheckedReason.clear();
    // Prepared statements go before the connection they belong to.
    m_statements.clear();
    bool moved = false;
    if (m_connection) {
        if (m_blnInTransaction && !sqlite3_get_autocommit(m_connection))
            sqlite3_exec(m_connection, "ROLLBACK", nullptr, nullptr, nullptr);
        // The last look before the close, which folds the log into the
        // file: a file moved, replaced or copied over while open has what
        // this connection saved kept first, its side files set aside, and
        // SQLite's close then neither folds the log into the file nor
        // removes side files by their names, which may now be another
        // file's.
        moved = noteMoved();
        sqlite3_close_v2(m_connection);
        m_connection = nullptr;
    }
    m_blnInTransaction = false;
    m_openFile = m_openLog = m_openIndex = FileIdentity();
    m_openPath.clear();
    m_openReached.clear();
    m_sideFilesBase.clear();
    m_moved = false;
    m_change = PlaceChange::None;
    m_leftKnown = false;
    m_saved = false;
    m_heldName.clear();
    m_sideFilesNow.clear();
    m_asideBase.clear();
    m_savesSettled = false;
    m_savesKeptIn.clear();
    // Those the connection made are gone from their names with the rest;
    // what is there now is another file's.
    if (moved)
        m_absentSideFiles.clear();
    removeMadeSideFiles();
}

bool ZRDDB::blnOpenDatabase(const QString &strDBFile, OpenMode mode, ContentCheck check)
{
    m_strDBFile = strDBFile;
    m_blnMayReconnect = true;
    m_openFailure = OpenFailure::None;
    m_strOpenCause.clear();
    clearError();
    if (strDBFile.isEmpty()) {
        setCodeError(QStringLiteral("blnOpenDatabase"), QStringLiteral("Not found <>"));
        m_openFailure = OpenFailure::NotFound;
        return false;
    }
    bool created = false;
    struct stat there {};
    if (::stat(QFile::encodeName(strDBFile).constData(), &there) != 0 && errno != ENOENT) {
        // A folder on the way that cannot be entered hides a file that may
        // well be there: neither missing, nor to be made anew.
        closeConnection();
        const bool denied = errno == EACCES || errno == EPERM;
        m_strOpenCause = fileUseCause(strDBFile, FileUse::Read);
        setOpenFailure(denied ? OpenFailure::NoPermission : OpenFailure::Other,
                       QString::number(denied ? SQLITE_PERM : SQLITE_CANTOPEN), m_strOpenCause);
        logLine(QStringLiteral("Unable to open database.  ") + strDBFile + QStringLiteral(": ") + openFailureCause());
        return false;
    }
    if (!QFileInfo::exists(strDBFile)) {
        if (mode == OpenMode::MustExist) {
            setCodeError(QStringLiteral("blnOpenDatabase"),
                         QStringLiteral("Not found <%1>: no such file").arg(strDBFile));
            m_openFailure = OpenFailure::NotFound;
            return false;
        }
        closeConnection();
        if (!createDatabaseFile(strDBFile, &created)) {
            logLine(QStringLiteral("Unable to create the database."));
            return false;
        }
    }
    const bool ok = openConnection(strDBFile, created, check);
    // The log names the cause the open found, as the caller's message does.
    logLine(ok ? QStringLiteral("Database opened Successfully")
               : QStringLiteral("Unable to open database.  ") + strDBFile + QStringLiteral(": ") + openFailureCause());
    return ok;
}

bool ZRDDB::createDatabaseFile(const QString &path, bool *made)
{
    // Made whole under a work name beside its own and given its name only
    // then: killed at any moment, the folder holds no database or a whole
    // one, never a file without its tables (which a later start would take
    // for the user's). As nothing of the work file counts until it is
    // named, it is written without a journal or a sync of its own, and
    // synced once at the end.
    *made = false;
    QString error;
    const WorkFile held = WorkFile::create(path, QStringLiteral("new"), &error);
    const QString work = held.path();
    if (work.isEmpty()) {
        setCodeError(QStringLiteral("blnOpenDatabase"), QStringLiteral("Cannot create <%1>").arg(path));
        m_openFailure = OpenFailure::NoPermission;
        m_strOpenCause = fileUseCause(path, FileUse::WriteFolder);
        return false;
    }
    const auto abandon = [&] {
        const QString number = m_strErrNumber, source = m_strErrSource, description = m_strErrDescription;
        const OpenFailure failure = m_openFailure;
        m_building = false;
        closeConnection();
        removeDatabaseFile(work);
        m_strErrNumber = number;
        m_strErrSource = source;
        m_strErrDescription = description;
        m_openFailure = failure == OpenFailure::None ? OpenFailure::Other : failure;
        return false;
    };
    m_building = true;
    if (!openConnection(work, true, ContentCheck::AtOpen) || m_blnReadOnly) {
        if (m_strErrDescription.isEmpty())
            setCodeError(QStringLiteral("blnOpenDatabase"), QStringLiteral("Cannot create <%1>").arg(path));
        m_openFailure = OpenFailure::NoPermission;
        return abandon();
    }
    if (m_newFileContents && !m_newFileContents(*this)) {
        if (m_strErrDescription.isEmpty())
            setCodeError(QStringLiteral("blnOpenDatabase"), QStringLiteral("Cannot fill <%1>").arg(path));
        return abandon();
    }
    // The log mode lives in the file's header: set now, the first open
    // under the file's own name finds it and writes nothing.
    if (!runSimple("PRAGMA journal_mode=WAL", "ZRDDB.blnOpenDatabase"))
        return abandon();
    m_building = false;
    closeConnection();
    const auto failed = [&](const QString &why) {
        removeDatabaseFile(work);
        captureError(QStringLiteral("ZRDDB.blnOpenDatabase"), QStringLiteral("ZRD"), why);
        m_openFailure = OpenFailure::Other;
        return false;
    };
    if (!syncFile(work, &error))
        return failed(error);
    // The name is taken only if it is still free: a file made meanwhile
    // by another program is opened as it is, not replaced.
    const QByteArray from = QFile::encodeName(work);
    const QByteArray to = QFile::encodeName(path);
    int rc = ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
    if (rc != 0 && (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)) {
        // A file system without that rename: a second name, then the
        // work name goes.
        rc = ::link(from.constData(), to.constData());
        if (rc == 0) {
            ::unlink(from.constData());
        } else if (errno == EPERM || errno == EOPNOTSUPP || errno == ENOSYS) {
            // Nor hard links (SMB/CIFS, several FUSE file systems): a plain
            // rename onto the name, looked at just before. The program makes
            // a database only while it holds its lock, so no copy of it
            // makes one there in between.
            struct stat there {};
            if (::lstat(to.constData(), &there) == 0) {
                errno = EEXIST;
                rc = -1;
            } else if (errno == ENOENT) {
                rc = ::rename(from.constData(), to.constData());
            }
        }
    }
    if (rc != 0) {
        const int why = errno;
        removeDatabaseFile(work);
        if (why == EEXIST)
            return true;
        return failed(QStringLiteral("cannot name <%1>: %2").arg(path, fileErrorCause(why, FileUse::WriteFolder)));
    }
    *made = true;
    if (!syncFolder(QFileInfo(path).absolutePath(), &error)) {
        captureError(QStringLiteral("ZRDDB.blnOpenDatabase"), QStringLiteral("ZRD"), error);
        m_openFailure = OpenFailure::Other;
        return false;
    }
    return true;
}

void ZRDDB::setOpenFailure(OpenFailure failure, const QString &number, const QString &description)
{
    m_openFailure = failure;
    captureError(QStringLiteral("ZRDDB.blnOpenDatabase"), number, description);
}

QString ZRDDB::openFailureCause() const
{
    if (!m_strOpenCause.isEmpty())
        return m_strOpenCause;
    switch (m_openFailure) {
    case OpenFailure::NotFound:
        return QStringLiteral("no such file");
    case OpenFailure::NoPermission:
        return QStringLiteral("no permission");
    default:
        return m_strErrDescription;
    }
}

ZRDDB::OpenFailure ZRDDB::failureOf(int rc)
{
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return OpenFailure::Locked;
    case SQLITE_CORRUPT:
        return OpenFailure::Damaged;
    case SQLITE_NOTADB:
        return OpenFailure::NotADatabase;
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return OpenFailure::NoPermission;
    default:
        return OpenFailure::Other;
    }
}

void ZRDDB::setOpenFailureFromSqlite(int rc)
{
    // SQLite's own message where it has one worth showing ("file is not a
    // database"); the general text of the code otherwise.
    captureSqliteError("ZRDDB.blnOpenDatabase", rc);
    m_openFailure = failureOf(rc);
}

bool ZRDDB::checkBeforeOpening(const QString &path)
{
    // Read by hand, before SQLite sees the file: SQLite takes an empty file
    // for a new database and would write its header into it, and a foreign
    // file should not even get a lock.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_strOpenCause = fileDeviceCause(file, FileUse::Read);
        if (file.error() == QFileDevice::PermissionsError)
            setOpenFailure(OpenFailure::NoPermission, QString::number(SQLITE_PERM), m_strOpenCause);
        else
            setOpenFailure(OpenFailure::Other, QStringLiteral("0"), m_strOpenCause);
        return false;
    }
    if (file.size() == 0) {
        setOpenFailure(OpenFailure::ZeroByte, QStringLiteral("ZRD"), QStringLiteral("zero-byte file"));
        return false;
    }
    static const QByteArray header("SQLite format 3\0", 16);
    if (file.read(16) != header) {
        setOpenFailure(OpenFailure::NotADatabase, QString::number(SQLITE_NOTADB),
                       QStringLiteral("file is not a database"));
        return false;
    }
    return true;
}

bool ZRDDB::inWriteAheadLogMode()
{
    // Asking for the mode reads the header; it changes nothing.
    sqlite3_stmt *mode = nullptr;
    bool wal = false;
    if (sqlite3_prepare_v2(m_connection, "PRAGMA journal_mode", -1, &mode, nullptr) == SQLITE_OK
        && sqlite3_step(mode) == SQLITE_ROW)
        wal = sqlite3_strnicmp(reinterpret_cast<const char *>(sqlite3_column_text(mode, 0)), "wal", 4) == 0;
    sqlite3_finalize(mode);
    return wal;
}

bool ZRDDB::checkSchema()
{
    if (m_schemaCheck.requiredTable.isEmpty() && m_schemaCheck.minUserVersion <= 0
        && m_schemaCheck.maxUserVersion == INT_MAX)
        return true;

    qint64 version = 0, tables = 0, required = 0;
    sqlite3_stmt *read = nullptr;
    static const char *const kRead =
        "SELECT (SELECT user_version FROM pragma_user_version), "
        "(SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%'), "
        "(SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = ?1 COLLATE NOCASE)";
    int rc = sqlite3_prepare_v2(m_connection, kRead, -1, &read, nullptr);
    if (rc == SQLITE_OK) {
        const QByteArray table = m_schemaCheck.requiredTable.toUtf8();
        sqlite3_bind_text(read, 1, table.constData(), int(table.size()), SQLITE_TRANSIENT);
        rc = sqlite3_step(read);
        if (rc == SQLITE_ROW) {
            version = sqlite3_column_int64(read, 0);
            tables = sqlite3_column_int64(read, 1);
            required = sqlite3_column_int64(read, 2);
        }
    }
    sqlite3_finalize(read);
    if (rc != SQLITE_ROW) {
        setOpenFailureFromSqlite(rc);
        return false;
    }
    if (tables == 0 && version == 0)
        return true;
    if (!m_schemaCheck.requiredTable.isEmpty() && required == 0) {
        setOpenFailure(OpenFailure::NotOurs, QStringLiteral("ZRD"),
                       QStringLiteral("file holds no table %1").arg(m_schemaCheck.requiredTable));
        return false;
    }
    if (version > m_schemaCheck.maxUserVersion) {
        // Written by a later program, whose tables this one does not know:
        // left exactly as it is.
        setOpenFailure(OpenFailure::NewerVersion, QStringLiteral("ZRD"),
                       QStringLiteral("made by a newer version of Tessel (schema version %1)").arg(version));
        return false;
    }
    if (version < m_schemaCheck.minUserVersion) {
        setOpenFailure(OpenFailure::UnknownVersion, QStringLiteral("ZRD"),
                       QStringLiteral("unknown schema version %1").arg(version));
        return false;
    }
    return true;
}

bool ZRDDB::openConnection(const QString &path, bool justCreated, ContentCheck check)
{
    closeConnection();
    m_openFailure = OpenFailure::None;
    m_strOpenCause.clear();
    m_blnReadOnly = false;
    m_strReadOnlyReason.clear();
    m_strReadOnlyFile.clear();
    m_absentSideFiles.clear();
    if (!justCreated && !checkBeforeOpening(path))
        return false;

    // Side files that a read-only run left where it could not remove them
    // would keep this connection from writing: those that hold nothing go
    // first.
    if (!m_building)
        mendSideFiles(path);
    // Without write permission on the file, or on its folder (where the
    // log files live), or on a side file, or on a read-only mount, the
    // file is opened read-only from the start rather than failing at the
    // first save.
    const QByteArray name = QFile::encodeName(path);
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const bool folderReadOnly = ::access(folder.constData(), W_OK) != 0;
    const WriteBlock block = writeBlock(path);
    m_strReadOnlyReason = block.reason;
    if (block.file != path)
        m_strReadOnlyFile = block.file;
    m_blnReadOnly = !m_strReadOnlyReason.isEmpty();

    // The file exists (created owner-only when new): SQLite is not asked
    // to create it, which would give it the umask's mode. A file read-only
    // for this process in a folder it can write is read as immutable where
    // nothing is missed so: the side files a read-only connection makes
    // there would take the file's mode, and keep a later connection from
    // writing once the file can be written again.
    int rc = SQLITE_OK;
    if (m_blnReadOnly && !folderReadOnly && readableAsImmutable(path)) {
        rc = openImmutable(path) ? SQLITE_OK : sqlite3_errcode(m_connection);
    } else {
        if (m_blnReadOnly && !folderReadOnly) {
            for (const char *side : {"-wal", "-shm"}) {
                if (!QFileInfo::exists(path + QLatin1String(side)))
                    m_absentSideFiles << path + QLatin1String(side);
            }
        }
        rc = sqlite3_open_v2(name.constData(), &m_connection,
                             m_blnReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, nullptr);
        m_checkName = name;
        m_checkFlags = SQLITE_OPEN_READONLY;
    }
    const auto fail = [this] {
        const QString number = m_strErrNumber, source = m_strErrSource, description = m_strErrDescription;
        const OpenFailure failure = m_openFailure;
        closeConnection();
        m_strErrNumber = number;
        m_strErrSource = source;
        m_strErrDescription = description;
        m_openFailure = failure;
        m_blnReadOnly = false;
        return false;
    };
    if (rc != SQLITE_OK) {
        setOpenFailureFromSqlite(rc);
        return fail();
    }
    if (folderReadOnly && !openInUnwritableFolder(path))
        return fail();
    sqlite3_busy_timeout(m_connection, m_busyTimeoutMs);
    // Foreign keys are off by default in SQLite and must be switched on per
    // connection, outside any transaction; this writes nothing.
    if (!runSimple("PRAGMA foreign_keys=ON", "ZRDDB.blnOpenDatabase")) {
        setOpenFailureFromSqlite(sqlite3_errcode(m_connection));
        return fail();
    }
    // Nothing is written before the file proved to be a sound database of
    // the expected kind.
    if (justCreated)
        m_contentState = ContentState::Sound;
    else if ((check == ContentCheck::AtOpen && !checkWholeFile()) || !checkSchema())
        return fail();
    if (!m_blnReadOnly && sqlite3_db_readonly(m_connection, "main") == 1) {
        m_blnReadOnly = true;
        m_strReadOnlyReason = QStringLiteral("the file cannot be written");
    }
    if (!m_blnReadOnly) {
        // A write-ahead log lets a commit append to the log instead of
        // rewriting pages through a rollback journal; synchronous=FULL syncs
        // the log at every commit, so a save that reported success survives
        // a crash or a power cut. Switching needs a moment alone with the
        // file: a lock held elsewhere is waited for, then reported.
        // The schema is read once more in the new mode: right after the
        // switch, a checkpoint on this connection would otherwise fail
        // with "database table is locked".
        // The switch writes the file's header: a file whose check was
        // deferred is checked whole before that.
        if (m_contentState == ContentState::Unchecked && !inWriteAheadLogMode() && !checkWholeFile())
            return fail();
        if (m_building) {
            // A file not yet named: its rollback journal is kept in memory
            // (a failed statement still rolls back) and nothing is synced
            // until it is whole. It is renamed on purpose, so nothing
            // watches its name.
            if (!runSimple("PRAGMA journal_mode=MEMORY", "ZRDDB.blnOpenDatabase")
                || !runSimple("PRAGMA synchronous=OFF", "ZRDDB.blnOpenDatabase")) {
                setOpenFailureFromSqlite(sqlite3_errcode(m_connection));
                return fail();
            }
            return true;
        }
        if (!runSimple("PRAGMA journal_mode=WAL", "ZRDDB.blnOpenDatabase")
            || !runSimple("PRAGMA synchronous=FULL", "ZRDDB.blnOpenDatabase")
            || !runSimple("SELECT count(*) FROM sqlite_schema", "ZRDDB.blnOpenDatabase")) {
            setOpenFailureFromSqlite(sqlite3_errcode(m_connection));
            return fail();
        }
    }
    recordOpenFiles();
    return true;
}

bool ZRDDB::openInUnwritableFolder(const QString &path)
{
    // A file in write-ahead-log mode is read through a shared-memory file
    // beside it, which cannot be made here, so the first read fails: for
    // the super-user with "unable to open database file" (CANTOPEN), for an
    // ordinary user with "attempt to write a readonly database" (the
    // extended code READONLY_DIRECTORY). The file is then read as immutable
    // (no lock, no side file), which is sound as long as nothing else can
    // change it, and nothing can without writing the folder. A log left
    // beside it with commits in it would go unseen that way: refused.
    if (sqlite3_exec(m_connection, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    const int refused = sqlite3_extended_errcode(m_connection);
    if ((refused & 0xff) != SQLITE_CANTOPEN && refused != SQLITE_READONLY_DIRECTORY) {
        setOpenFailureFromSqlite(sqlite3_errcode(m_connection));
        return false;
    }
    const QFileInfo log(path + QStringLiteral("-wal"));
    if (log.exists() && log.size() > 0) {
        QString folder = fileUseCause(path, FileUse::WriteFolder);
        if (folder.isEmpty())
            folder = QStringLiteral("no permission to write the folder");
        m_strOpenCause = folder + QStringLiteral(", and its changes in <%1> cannot be read without it").arg(log.fileName());
        setOpenFailure(OpenFailure::NoPermission, QString::number(SQLITE_CANTOPEN), m_strOpenCause);
        return false;
    }
    sqlite3_close_v2(m_connection);
    m_connection = nullptr;
    if (!openImmutable(path)) {
        setOpenFailureFromSqlite(sqlite3_errcode(m_connection));
        return false;
    }
    return true;
}

bool ZRDDB::openImmutable(const QString &path)
{
    // A URI, with every byte of the path but the plain ones escaped.
    QByteArray uri("file:");
    for (const char c : QFile::encodeName(QFileInfo(path).absoluteFilePath())) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || std::strchr("/-_.~", u))
            uri += c;
        else
            uri += '%' + QByteArray::number(u, 16).rightJustified(2, '0');
    }
    uri += "?immutable=1";
    m_checkName = uri;
    m_checkFlags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
    return sqlite3_open_v2(uri.constData(), &m_connection, m_checkFlags, nullptr) == SQLITE_OK;
}

bool ZRDDB::runSimple(const char *sql, const char *source)
{
    const int rc = sqlite3_exec(m_connection, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        captureStepError(source, rc);
        return false;
    }
    return true;
}

void ZRDDB::resetAll()
{
    for (auto &entry : m_statements)
        sqlite3_reset(entry.second->m_statement);
}

bool ZRDDB::reconnect(const char *procedure)
{
    if (m_connection)
        return true;
    if (!m_blnMayReconnect || m_strDBFile.isEmpty() || !QFileInfo::exists(m_strDBFile)) {
        setCodeError(QString::fromLatin1(procedure), QStringLiteral("Unable to re-establish conDB connection"));
        return false;
    }
    if (!openConnection(m_strDBFile, false, ContentCheck::AtOpen)) {
        m_strErrDescription += QStringLiteral("\rZRDDB.%1: Unable to re-establish conDB connection")
                                   .arg(QString::fromLatin1(procedure));
        return false;
    }
    return true;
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

void ZRDDB::captureSqliteError(const char *source, int rc)
{
    // The connection's message is the more precise ("no such column: x");
    // without a connection, the code's general text.
    const char *message = m_connection ? sqlite3_errmsg(m_connection) : sqlite3_errstr(rc);
    captureError(QString::fromLatin1(source), QString::number(rc & 0xff), QString::fromUtf8(message));
    // Some failures (an interrupt, a full disk, no memory) end the
    // transaction inside SQLite: the statements after it would each be
    // committed on their own, so it is not open here either.
    if (m_blnInTransaction && m_connection && sqlite3_get_autocommit(m_connection))
        m_blnInTransaction = false;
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

void ZRDDB::logLine(const QString &line) const
{
    if (m_log && m_log->isWritable())
        m_log->write((line + QStringLiteral("\r\n")).toUtf8());
}

// --- Statements ---------------------------------------------------------------

ZRDStatement *ZRDDB::statementFor(std::string_view sql, const char *source)
{
    auto found = m_statements.find(sql);
    if (found != m_statements.end())
        return found->second.get();
    if (holdsUnreadByte(sql)) {
        setCodeError(QStringLiteral("blnExecute"), QStringLiteral("the text holds a NUL character"));
        return nullptr;
    }

    sqlite3_stmt *statement = nullptr;
    const char *tail = nullptr;
    // Persistent: the statement is kept and run many times.
    const int rc = sqlite3_prepare_v3(m_connection, sql.data(), int(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                      &statement, &tail);
    if (rc != SQLITE_OK) {
        captureSqliteError(source, rc);
        return nullptr;
    }
    if (!statement) {
        setCodeError(QStringLiteral("blnExecute"), QStringLiteral("strExecute is empty"));
        return nullptr;
    }
    // One statement per text: a second one would not run, or worse, run
    // unseen by the caller.
    if (holdsAnotherStatement(std::string_view(tail, sql.data() + sql.size() - tail))) {
        sqlite3_finalize(statement);
        setCodeError(QStringLiteral("blnExecute"), QStringLiteral("more than one statement in one text"));
        return nullptr;
    }
    const std::string_view text = trimmedView(sql);
    auto *created = new ZRDStatement(*this, statement, startsWithWord(text, "INSERT"));
    created->m_rowStatement = isRowStatement(text);
    created->m_foldsLog = !created->m_rowStatement && foldsLog(text);
    if (m_statements.size() >= kMaxPreparedStatements) {
        for (auto it = m_statements.begin(); it != m_statements.end();) {
            if (it->second->m_pinned)
                ++it;
            else
                it = m_statements.erase(it);
        }
    }
    m_statements.emplace(std::string(sql), std::unique_ptr<ZRDStatement>(created));
    return created;
}

bool ZRDDB::holdsAnotherStatement(std::string_view rest)
{
    rest = trimmedView(rest);
    if (rest.empty())
        return false;
    // SQLite passes over comments and empty statements by itself: what it
    // prepares from the rest, or fails to, is a further statement. It is
    // prepared with leave for nothing, so that it takes no effect.
    const AuthorizerScope refused(m_connection, refuseAll, nullptr);
    sqlite3_stmt *next = nullptr;
    const int rc = sqlite3_prepare_v2(m_connection, rest.data(), int(rest.size()), &next, nullptr);
    sqlite3_finalize(next);
    return rc != SQLITE_OK || next;
}

namespace {

struct WorkRecord
{
    const ZRDDB::StatementWork &allowed;
    ZRDDB::StatementWork &work;
    bool refused = false;
};

// Records what a statement does while SQLite prepares it: every action its
// parser asks leave for, outside the database's triggers and views (those
// name themselves in the last argument). An action the caller does not
// allow is refused, so that it takes no effect while it is prepared.
int recordWork(void *data, int action, const char *, const char *, const char *, const char *insideOf)
{
    if (insideOf)
        return SQLITE_OK;
    auto &record = *static_cast<WorkRecord *>(data);
    bool ZRDDB::StatementWork::*kind = &ZRDDB::StatementWork::other;
    switch (action) {
    case SQLITE_READ:
    case SQLITE_SELECT:
    case SQLITE_FUNCTION:
    case SQLITE_RECURSIVE:
        kind = &ZRDDB::StatementWork::reads;
        break;
    case SQLITE_INSERT:
        kind = &ZRDDB::StatementWork::inserts;
        break;
    case SQLITE_UPDATE:
        kind = &ZRDDB::StatementWork::updates;
        break;
    case SQLITE_DELETE:
        kind = &ZRDDB::StatementWork::deletes;
        break;
    default:
        break;
    }
    record.work.*kind = true;
    if (record.allowed.*kind)
        return SQLITE_OK;
    record.refused = true;
    return SQLITE_DENY;
}

} // namespace

ZRDDB::TextShape ZRDDB::statementWork(const QString &strSQL, const StatementWork &allowed, StatementWork &work)
{
    work = StatementWork();
    clearError();
    const QByteArray text = strSQL.toUtf8();
    if (holdsUnreadByte(std::string_view(text.constData(), std::size_t(text.size())))) {
        setCodeError(QStringLiteral("statementWork"), QStringLiteral("the text holds a NUL character"));
        return TextShape::UnreadText;
    }
    if (!reconnect("statementWork"))
        return TextShape::NotJudged;
    sqlite3_stmt *statement = nullptr;
    const char *tail = nullptr;
    WorkRecord record{allowed, work};
    int rc = SQLITE_OK;
    {
        const AuthorizerScope recorded(m_connection, recordWork, &record);
        rc = sqlite3_prepare_v2(m_connection, text.constData(), int(text.size()), &statement, &tail);
    }
    if (record.refused) {
        sqlite3_finalize(statement);
        clearError();
        return TextShape::Refused;
    }
    if (rc != SQLITE_OK) {
        captureSqliteError("ZRDDB.statementWork", rc);
        work = StatementWork();
        // The statement's own fault on this database (a table it does not
        // have, a syntax error) comes back the same when it runs; any
        // other (busy, out of memory) says nothing of the statement.
        return (rc & 0xff) == SQLITE_ERROR ? TextShape::NotPrepared : TextShape::NotJudged;
    }
    sqlite3_finalize(statement);
    if (!statement)
        return TextShape::NoStatement;
    if (holdsAnotherStatement(std::string_view(tail, text.constData() + text.size() - tail)))
        return TextShape::SeveralStatements;
    return TextShape::OneStatement;
}

ZRDStatement *ZRDDB::prepared(std::string_view sql)
{
    clearError();
    if (!reconnect("prepared"))
        return nullptr;
    ZRDStatement *statement = statementFor(sql, "ZRDDB.prepared");
    if (!statement)
        return nullptr;
    statement->m_pinned = true;
    statement->reset();
    return statement;
}

bool ZRDDB::bindVariant(ZRDStatement &statement, int pos, const QVariant &value)
{
    // Nulls of every kind bind NULL, as a null text, date or byte array
    // always has.
    if (!value.isValid() || value.isNull()) {
        statement.bindNull(pos);
        return statement.ok();
    }
    switch (value.typeId()) {
    case QMetaType::QString: {
        const QString *text = static_cast<const QString *>(value.constData());
        statement.bindText(pos, *text);
        break;
    }
    case QMetaType::QByteArray: {
        const QByteArray *bytes = static_cast<const QByteArray *>(value.constData());
        if (bytes->isNull())
            statement.bindNull(pos);
        else
            statement.checkBind(sqlite3_bind_blob(statement.m_statement, pos, bytes->constData(),
                                                  int(bytes->size()), SQLITE_TRANSIENT));
        break;
    }
    case QMetaType::QDateTime:
        // Our ISO text (Qt would write a "T" between date and time).
        statement.bindDate(pos, value.toDateTime());
        break;
    case QMetaType::QDate: {
        const QDate d = value.toDate();
        if (d.isValid())
            statement.bindDate(pos, QDateTime(d, QTime(0, 0)));
        else
            statement.bindNull(pos);
        break;
    }
    case QMetaType::Bool:
        statement.bindInt(pos, value.toBool() ? 1 : 0);
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        statement.bindInt(pos, value.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        statement.bindDouble(pos, value.toDouble());
        break;
    default:
        statement.bindText(pos, value.toString());
        break;
    }
    return statement.ok();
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
    if (!reconnect("blnExecute"))
        return false;

    // A statement run before with the same text is run again as prepared;
    // preparing (parsing and planning) costs more than running most of the
    // statements of this program. Only row statements are kept.
    const QByteArray utf8 = sql.toUtf8();
    const std::string_view text(utf8.constData(), std::size_t(utf8.size()));
    ZRDStatement *statement = statementFor(text, "ZRDDB.blnExecute");
    if (!statement)
        return false;
    statement->reset();
    const bool keep = statement->m_rowStatement || statement->m_pinned;
    const auto done = [&] {
        if (keep)
            return;
        const auto it = m_statements.find(text);
        if (it != m_statements.end())
            m_statements.erase(it);
    };

    const int expected = sqlite3_bind_parameter_count(statement->m_statement);
    if (expected != binds.size()) {
        setCodeError(QStringLiteral("blnExecute"),
                     QStringLiteral("%1 values given for %2 parameters").arg(binds.size()).arg(expected));
        done();
        return false;
    }
    for (int i = 0; i < int(binds.size()); ++i) {
        if (!bindVariant(*statement, i + 1, binds[i])) {
            statement->reset();
            done();
            return false;
        }
    }

    const int columns = statement->columnCount();
    if (columns == 0) {
        const bool ok = statement->exec();
        done();
        return ok;
    }

    // A select: rows are counted while fetched (SQLite cannot tell the
    // count in advance), with room for as many as the statement gave last
    // time.
    bool ok = true;
    qint32 rows = 0;
    while (statement->next()) {
        if (rows == 0) {
            // Columns are known for certain once the first row is there
            // (a statement prepared again after a schema change may have
            // gained some).
            const int now = statement->columnCount();
            vntData.resize(now);
            for (QVariantList &column : vntData)
                column.reserve(statement->m_lastRows);
        }
        for (int c = 0; c < int(vntData.size()); ++c)
            vntData[c].append(statement->value(c));
        ++rows;
    }
    ok = statement->ok();
    if (ok) {
        for (int c = 0, count = statement->columnCount(); c < count; ++c)
            vntField.append(statement->columnName(c));
        m_lngRowCount = rows;
        statement->m_lastRows = rows;
        if (rows == 0)
            vntData.clear();
    } else {
        vntData.clear();
    }
    // Reset, so that the statement holds no lock until its next run.
    statement->reset();
    done();
    return ok;
}

// --- Transactions ---------------------------------------------------------------

bool ZRDDB::BeginTrans()
{
    clearError();
    if (m_blnInTransaction) {
        setCodeError(QStringLiteral("BeginTrans"), QStringLiteral("a transaction is already open"));
        return false;
    }
    if (!reconnect("BeginTrans"))
        return false;
    if (!runSimple("BEGIN", "ZRDDB.BeginTrans"))
        return false;
    m_blnInTransaction = true;
    return true;
}

bool ZRDDB::CommitTrans()
{
    if (!m_blnInTransaction || !m_connection)
        return false;
    // Asked once more just before the commit: the file may have been moved
    // or replaced after the transaction's last write was let through. A
    // transaction that only read commits as ever.
    if (sqlite3_txn_state(m_connection, "main") == SQLITE_TXN_WRITE && noteMoved()) {
        captureError(QStringLiteral("ZRDDB.CommitTrans"), QString::number(SQLITE_READONLY), writeRefusal());
        return false;
    }
    if (!runSimple("COMMIT", "ZRDDB.CommitTrans")) {
        // Normally the transaction stays open and the caller rolls it back;
        // some errors end it inside SQLite already.
        if (sqlite3_get_autocommit(m_connection))
            m_blnInTransaction = false;
        return false;
    }
    m_blnInTransaction = false;
    // A transaction that only read, on a file found moved while it ran:
    // what this connection saved before is kept now that none is open.
    if (m_moved)
        keepSaves();
    return true;
}

bool ZRDDB::RollbackTrans()
{
    if (!m_blnInTransaction || !m_connection)
        return false;
    m_blnInTransaction = false;
    // An error such as a full disk may have rolled it back already.
    const bool ok = sqlite3_get_autocommit(m_connection) || runSimple("ROLLBACK", "ZRDDB.RollbackTrans");
    // What this connection saved into a file found moved in the middle of
    // the transaction is kept now that none is open.
    if (m_moved)
        keepSaves();
    return ok;
}

// --- Schema information ------------------------------------------------------------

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

// --- Dates -------------------------------------------------------------------------

QString ZRDDB::dateText(const QDateTime &date)
{
    if (!date.isValid())
        return QString();
    char text[19];
    if (zrddbDates::format(date, text))
        return QString::fromLatin1(text, 19);
    return date.toLocalTime().toString(kDateFormat);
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
    const QDateTime stored = zrddbDates::parse(text.constData(), text.size());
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
