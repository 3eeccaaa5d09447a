// Compaction and the file swap of ZRDDB: the steps that replace the
// database file, ordered so that a kill at any moment leaves the database
// whole under its own name.

#include "ZRDDB.h"
#include "DatabaseBackup.h"
#include "FileCause.h"
#include "FileSync.h"
#include "ZRDDBFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zrddbFiles {

namespace {

// "cannot open <path>: no permission to read the file", from errno.
QString systemError(const QString &what, const QString &path, FileUse use)
{
    return QStringLiteral("%1 <%2>: %3").arg(what, path, fileErrorCause(errno, use));
}

} // namespace

bool createOwnerOnly(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

} // namespace zrddbFiles

namespace {

// The files SQLite keeps beside a database while it is in use.
const char *const kSideFiles[] = {"-wal", "-shm", "-journal"};

// Another process holds the file open when it holds SQLite's lock byte of
// the shared-memory file (a connection keeps a read lock there for its
// life). Locks of this process are not seen: the contract is that its own
// connections are closed.
bool heldByAnotherProcess(const QString &shmPath)
{
    const int fd = ::open(QFile::encodeName(shmPath).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 128; // the byte every connection holds while open
    lock.l_len = 1;
    const bool held = ::fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

bool removeIfPresent(const QString &path, QString *error)
{
    if (::unlink(QFile::encodeName(path).constData()) == 0 || errno == ENOENT)
        return true;
    if (error)
        *error = zrddbFiles::systemError(QStringLiteral("cannot remove"), path, FileUse::WriteFolder);
    return false;
}

// A copy created owner-only from the start.
bool copyOwnerOnly(const QString &from, const QString &to)
{
    if (!zrddbFiles::createOwnerOnly(to))
        return false;
    QFile in(from);
    QFile out(to);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::ExistingOnly))
        return false;
    QByteArray chunk;
    while (!(chunk = in.read(1 << 20)).isEmpty()) {
        if (out.write(chunk) != chunk.size())
            return false;
    }
    return in.error() == QFileDevice::NoError && out.flush();
}

// A connection of its own for one step of the compaction.
class Connection
{
public:
    Connection(const QString &path, int flags)
    {
        m_rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, flags, nullptr);
        if (m_rc == SQLITE_OK)
            sqlite3_busy_timeout(m_db, 5000);
    }
    ~Connection() { sqlite3_close_v2(m_db); }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    bool ok() const { return m_rc == SQLITE_OK; }
    int code() const { return m_rc; }
    QString message() const
    {
        return QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(m_rc));
    }

    // The first column of every row; false on error.
    bool column(const char *sql, QStringList &out, const QByteArray &bind = QByteArray())
    {
        sqlite3_stmt *statement = nullptr;
        m_rc = sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr);
        if (m_rc == SQLITE_OK && !bind.isNull())
            sqlite3_bind_text(statement, 1, bind.constData(), int(bind.size()), SQLITE_TRANSIENT);
        while (m_rc == SQLITE_OK && (m_rc = sqlite3_step(statement)) == SQLITE_ROW) {
            out.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0))));
            m_rc = SQLITE_OK;
        }
        sqlite3_finalize(statement);
        if (m_rc == SQLITE_DONE)
            m_rc = SQLITE_OK;
        return m_rc == SQLITE_OK;
    }

    // user_version and the row count of every table, as one text per item,
    // so that two files compare as two lists.
    bool fingerprint(QStringList &out)
    {
        QStringList version;
        QStringList tables;
        if (!column("PRAGMA user_version", version)
            || !column("SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name", tables))
            return false;
        out << QStringLiteral("user_version ") + version.value(0);
        for (const QString &table : tables) {
            // The name comes from the file's own schema: quoted as an
            // identifier, any quote in it doubled.
            QString quoted = table;
            quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            QStringList count;
            if (!column(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(quoted).toUtf8().constData(), count))
                return false;
            out << table + QLatin1Char(' ') + count.value(0);
        }
        return true;
    }

    sqlite3 *handle() const { return m_db; }

private:
    sqlite3 *m_db = nullptr;
    int m_rc = SQLITE_OK;
};

} // namespace

bool ZRDDB::replaceFile(const QString &newFile, const QString &target, QString *error)
{
    const QFileInfo from(newFile);
    const QFileInfo to(target);
    if (!from.isFile()) {
        if (error)
            *error = QStringLiteral("no such file <%1>").arg(newFile);
        return false;
    }
    // A rename is atomic only within one file system; within one folder it
    // certainly is.
    if (from.absoluteDir().canonicalPath() != to.absoluteDir().canonicalPath()) {
        if (error)
            *error = QStringLiteral("<%1> and <%2> are not in the same folder").arg(newFile, target);
        return false;
    }
    if (heldByAnotherProcess(target + QStringLiteral("-shm"))) {
        if (error)
            *error = QStringLiteral("database is locked: <%1> is open in another program").arg(target);
        return false;
    }
    // The new contents reach the disk before the name points at them.
    if (!syncFile(newFile, error))
        return false;
    // The old file's log and journal would be replayed into the new file at
    // its first open: they go first. Killed after this, the old file is
    // still whole (its connections were closed, so its log was folded in).
    for (const char *side : kSideFiles) {
        if (!removeIfPresent(target + QLatin1String(side), error))
            return false;
    }
    if (::rename(QFile::encodeName(newFile).constData(), QFile::encodeName(target).constData()) != 0) {
        if (error)
            // The new file's name is the program's own: the user knows the
            // target, and the cause is of putting a file in its place.
            *error = target + QStringLiteral(": ") + fileErrorCause(errno, FileUse::WriteFolder);
        return false;
    }
    // The rename itself is made durable by syncing the folder.
    return syncFolder(to.absolutePath(), error);
}

namespace {

QString withExtension(const QString &strDBFile, const QString &extension)
{
    static const QRegularExpression suffix(QStringLiteral("\\.(db|mdb)$"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString path = strDBFile;
    const QRegularExpressionMatch m = suffix.match(path);
    if (m.hasMatch())
        path.truncate(m.capturedStart());
    return path + extension;
}

} // namespace

QString ZRDDB::backupPath(const QString &strDBFile)
{
    return withExtension(strDBFile, QStringLiteral(".BAK"));
}

QString ZRDDB::tmpPath(const QString &strDBFile)
{
    return withExtension(strDBFile, QStringLiteral(".TMP"));
}

void ZRDDB::removeDatabaseFile(const QString &path)
{
    removeIfPresent(path, nullptr);
    for (const char *side : kSideFiles)
        removeIfPresent(path + QLatin1String(side), nullptr);
}

bool ZRDDB::copyDatabaseFile(const QString &from, const QString &to, QString *error)
{
    return DatabaseBackup::copyAsItIs(from, to, error);
}

bool ZRDDB::checkpointLog()
{
    // A pending transaction would be rolled back by the close anyway; it
    // must not keep its pages out of the file. Nor may a statement left
    // part-way through its rows keep an old snapshot.
    if (m_blnInTransaction)
        RollbackTrans();
    resetAll();
    ZRDStatement *checkpoint = prepared("PRAGMA wal_checkpoint(TRUNCATE)");
    // One row: busy flag, frames in the log, frames copied (-1 and -1
    // without a log).
    if (!checkpoint || !checkpoint->next())
        return false;
    const bool complete = checkpoint->toInt(0) == 0 && checkpoint->toInt(1) == checkpoint->toInt(2);
    checkpoint->reset();
    if (!complete) {
        setCodeError(QStringLiteral("CloseNCompact"), QStringLiteral("Database in use <%1>").arg(m_strDBFile));
        return false;
    }
    return true;
}

bool ZRDDB::CloseNCompact(const QString &strDBFile, bool keepBackup)
{
    clearError();
    // A file moved or replaced while open: the work below would go on with
    // the file now at the path, which this connection never held, and
    // make it the backup in the place of the last one. The connection is
    // closed as the contract says, and not opened again by itself.
    if (m_connection && noteMoved()) {
        captureError(QStringLiteral("ZRDDB.CloseNCompact"), QString::number(SQLITE_READONLY), writeRefusal());
        m_blnMayReconnect = false;
        closeConnection();
        return false;
    }
    // A damaged file is not compacted: the copy would keep only what can
    // still be read, and take the file's place. A file this object holds
    // is checked once (at its open, or since); one it does not hold is
    // checked below.
    const bool verified = m_connection != nullptr;
    if (m_connection && !verifyContents()) {
        closeConnection();
        return false;
    }
    // Commits still in the write-ahead log are copied into the file first.
    // When another connection keeps part of the log from being copied back,
    // the file is left as it is rather than compacted without those
    // commits.
    if (m_connection && !checkpointLog()) {
        closeConnection();
        return false;
    }
    // The next statement reopens the compacted file.
    closeConnection();
    if (strDBFile.isEmpty() || !QFileInfo::exists(strDBFile)) {
        setCodeError(QStringLiteral("CloseNCompact"), QStringLiteral("Not found <%1>").arg(strDBFile));
        return false;
    }
    const auto fail = [this](const QString &message) {
        setCodeError(QStringLiteral("CloseNCompact"), message);
        return false;
    };
    // A file that cannot be written cannot be compacted in place; said
    // before any work file is made.
    if (::access(QFile::encodeName(strDBFile).constData(), W_OK) != 0
        || ::access(QFile::encodeName(QFileInfo(strDBFile).absolutePath()).constData(), W_OK) != 0)
        return fail(QStringLiteral("read-only <%1>").arg(strDBFile));

    // Work files beside the database: left over by a run that was killed,
    // they are never the database and go first.
    // Without a backup, the compacted copy goes under the ".TMP" name and
    // the ".BAK" of an earlier compaction is never touched.
    const QString compacted = keepBackup ? strDBFile + QStringLiteral(".compact") : tmpPath(strDBFile);
    const QString backup = backupPath(strDBFile);
    const QString newBackup = backup + QStringLiteral(".new");
    QString error;
    for (const QString &stale : keepBackup ? QStringList{compacted, newBackup} : QStringList{compacted}) {
        for (const char *side : kSideFiles)
            removeIfPresent(stale + QLatin1String(side), nullptr);
        if (!removeIfPresent(stale, &error))
            return fail(error);
    }
    if (!zrddbFiles::createOwnerOnly(compacted))
        return fail(zrddbFiles::systemError(QStringLiteral("cannot create"), compacted, FileUse::WriteFolder));
    const auto abandon = [&](const QString &message) {
        for (const char *side : kSideFiles)
            removeIfPresent(compacted + QLatin1String(side), nullptr);
        removeIfPresent(compacted, nullptr);
        if (keepBackup)
            removeIfPresent(newBackup, nullptr);
        return fail(message);
    };

    QStringList before;
    {
        Connection source(strDBFile, SQLITE_OPEN_READWRITE);
        // A log left by a connection that ended without folding it in
        // (a killed program) goes into the file first, so that the backup
        // holds it too. A busy flag other than 0 means another connection
        // is at work.
        QStringList busy;
        if (!source.ok() || !source.column("PRAGMA wal_checkpoint(TRUNCATE)", busy))
            return abandon(source.message());
        if (busy.value(0) != QLatin1String("0"))
            return abandon(QStringLiteral("Database in use <%1>").arg(strDBFile));
        QStringList check;
        if (!verified && !source.column("PRAGMA quick_check", check))
            return abandon(source.message());
        if (!verified && check != QStringList{QStringLiteral("ok")})
            return abandon(QStringLiteral("database disk image is malformed"));
        if (!source.fingerprint(before))
            return abandon(source.message());
        // VACUUM INTO writes into the empty file, keeping its owner-only
        // mode; it copies user_version along.
        sqlite3_stmt *vacuum = nullptr;
        int rc = sqlite3_prepare_v2(source.handle(), "VACUUM INTO ?", -1, &vacuum, nullptr);
        if (rc == SQLITE_OK) {
            const QByteArray into = QFile::encodeName(compacted);
            sqlite3_bind_text(vacuum, 1, into.constData(), int(into.size()), SQLITE_TRANSIENT);
            rc = sqlite3_step(vacuum);
        }
        sqlite3_finalize(vacuum);
        if (rc != SQLITE_DONE)
            return abandon(source.message());
    }
    {
        // The copy is trusted only when it reads back whole and holds what
        // the database held.
        Connection copy(compacted, SQLITE_OPEN_READONLY);
        QStringList integrity;
        QStringList after;
        if (!copy.ok() || !copy.column("PRAGMA integrity_check", integrity) || !copy.fingerprint(after))
            return abandon(copy.message());
        if (integrity != QStringList{QStringLiteral("ok")})
            return abandon(QStringLiteral("compacted copy is damaged: ") + integrity.value(0));
        if (after != before)
            return abandon(QStringLiteral("compacted copy differs: ") + after.join(u',') + QStringLiteral(" for ")
                           + before.join(u','));
    }

    if (!keepBackup) {
        if (!replaceFile(compacted, strDBFile, &error))
            return abandon(error);
        return true;
    }
    // The database as it was becomes the new backup: a second name for the
    // same file, complete at once. Where the file system has no hard links,
    // a synced copy.
    if (::link(QFile::encodeName(strDBFile).constData(), QFile::encodeName(newBackup).constData()) != 0) {
        if (!copyOwnerOnly(strDBFile, newBackup) || !syncFile(newBackup, &error))
            return abandon(error.isEmpty() ? QStringLiteral("cannot write <%1>").arg(newBackup) : error);
    }
    if (!replaceFile(compacted, strDBFile, &error))
        return abandon(error);
    // Only now, with the new backup complete, does it replace the old one.
    if (::rename(QFile::encodeName(newBackup).constData(), QFile::encodeName(backup).constData()) != 0
        || !syncFolder(QFileInfo(strDBFile).absolutePath(), &error)) {
        // The database is compacted; only the backup is not where it should
        // be. Reported, not undone.
        return fail(error.isEmpty() ? QStringLiteral("cannot rename <%1> to <%2>").arg(newBackup, backup) : error);
    }
    return true;
}
