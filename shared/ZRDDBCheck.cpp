// The whole-file check of ZRDDB: at the open; after it, for an open that
// deferred it, in the background on a read-only connection of its own; and
// on demand, before the file is changed or copied as a whole and before the
// first statement that would write to it.

#include "ZRDDB.h"

#include "FileCause.h"

#include <QFileInfo>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

struct ZRDDB::CheckRun
{
    enum class Verdict { Unknown, Sound, Damaged };

    // What PRAGMA quick_check says of the file on that connection. It reads
    // every page (without comparing indexes to their tables), so a damaged
    // file is found here, not half-way through a save. A check that could
    // not tell leaves SQLite's code in rc.
    static Verdict read(sqlite3 *connection, int &rc)
    {
        sqlite3_stmt *statement = nullptr;
        Verdict found = Verdict::Unknown;
        rc = sqlite3_prepare_v2(connection, "PRAGMA quick_check", -1, &statement, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(statement);
            if (rc == SQLITE_ROW)
                found = qstrcmp(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)), "ok") == 0
                            ? Verdict::Sound
                            : Verdict::Damaged;
            else if (rc == SQLITE_DONE)
                found = Verdict::Damaged; // not even the one row of a whole file
        }
        if ((rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB)
            found = Verdict::Damaged;
        sqlite3_finalize(statement);
        return found;
    }

    // Checks the file on the given connection, which stays open.
    void readOn(sqlite3 *connection)
    {
        int rc = SQLITE_OK;
        verdict = read(connection, rc);
        if (verdict == Verdict::Unknown) {
            code = rc & 0xff;
            message = QString::fromUtf8(sqlite3_errmsg(connection));
        }
    }

    // Checks the file on a connection of its own.
    void run(const QByteArray &name, int flags)
    {
        sqlite3 *own = nullptr;
        int rc = sqlite3_open_v2(name.constData(), &own, flags, nullptr);
        Verdict found = Verdict::Unknown;
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(own, 5000);
            {
                const std::lock_guard<std::mutex> lock(mutex);
                connection = own;
            }
            if (!stop)
                found = read(own, rc);
            const std::lock_guard<std::mutex> lock(mutex);
            connection = nullptr;
        }
        if (found == Verdict::Unknown) {
            code = rc & 0xff;
            message = QString::fromUtf8(own ? sqlite3_errmsg(own) : sqlite3_errstr(rc));
        }
        sqlite3_close_v2(own);
        // A stopped check may have been cut short: it tells nothing.
        verdict = stop ? Verdict::Unknown : found;
    }

    std::thread thread;
    // The check's connection while its statement may run, for the
    // interrupt; guarded by the mutex, so it is never interrupted closed.
    std::mutex mutex;
    sqlite3 *connection = nullptr;
    std::atomic<bool> stop{false};
    std::atomic<bool> done{false};
    // Written by run() before done is set. For a check that could not
    // tell: SQLite's code and text of why.
    Verdict verdict = Verdict::Unknown;
    int code = 0;
    QString message;
};

bool ZRDDB::checkWholeFile()
{
    int rc = SQLITE_OK;
    if (CheckRun::read(m_connection, rc) == CheckRun::Verdict::Sound) {
        m_contentState = ContentState::Sound;
        return true;
    }
    // SQLite's own text where it stopped with an error ("file is not a
    // database"); the text of a damaged file where the check listed faults.
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        setOpenFailureFromSqlite(rc);
    else
        setOpenFailure(OpenFailure::Damaged, QString::number(SQLITE_CORRUPT),
                       QStringLiteral("database disk image is malformed"));
    return false;
}

ZRDDB::ContentState ZRDDB::contentState()
{
    if (m_check && m_check->done)
        takeContentCheck();
    return m_contentState;
}

void ZRDDB::takeContentCheck()
{
    // The one place that joins a check that is not being stopped, running
    // or ended: whoever needs the verdict first (contentState,
    // verifyContents, a write) waits for it here and takes it, and nobody
    // joins the thread again.
    const std::shared_ptr<CheckRun> check = std::move(m_check);
    check->thread.join();
    if (m_contentState == ContentState::Checking)
        takeVerdict(*check);
}

void ZRDDB::takeVerdict(const CheckRun &check)
{
    m_contentState = ContentState::Unchecked;
    m_uncheckedReason.clear();
    switch (check.verdict) {
    case CheckRun::Verdict::Sound:
        m_contentState = ContentState::Sound;
        break;
    case CheckRun::Verdict::Damaged:
        markDamaged();
        break;
    case CheckRun::Verdict::Unknown:
        m_uncheckedReason = check.message.isEmpty() ? QStringLiteral("the file could not be read") : check.message;
        break;
    }
}

void ZRDDB::markDamaged()
{
    m_contentState = ContentState::Damaged;
    // A write into a damaged file can spread the damage, and would hide it
    // from a later check: from now on this connection only reads. The
    // write gate refuses first; this stays as the last word.
    if (m_connection)
        sqlite3_exec(m_connection, "PRAGMA query_only=ON", nullptr, nullptr, nullptr);
    setOpenFailure(OpenFailure::Damaged, QString::number(SQLITE_CORRUPT),
                   QStringLiteral("database disk image is malformed"));
    if (m_damageFound)
        m_damageFound();
}

bool ZRDDB::verifyContents()
{
    // A check that runs is nearly as far as one started now would get: it
    // is waited for.
    if (m_check)
        takeContentCheck();
    // A file copied over is no longer what any check found it: what this
    // connection reads of it pairs its log with bytes it does not fit,
    // which is no damage of the file, and nothing of it is to be copied.
    if (m_connection && noteMoved() && m_change == PlaceChange::CopiedOver) {
        captureError(QStringLiteral("ZRDDB.verifyContents"), QString::number(SQLITE_READONLY),
                     placeSentence(QStringLiteral("used")));
        return false;
    }
    switch (m_contentState) {
    case ContentState::Sound:
        return true;
    case ContentState::Damaged:
        setOpenFailure(OpenFailure::Damaged, QString::number(SQLITE_CORRUPT),
                       QStringLiteral("database disk image is malformed"));
        return false;
    case ContentState::Checking:
    case ContentState::Unchecked:
        break;
    }
    if (!m_connection) {
        setCodeError(QStringLiteral("verifyContents"), QStringLiteral("no database is open"));
        return false;
    }
    CheckRun now;
    // A connection of its own would open the path, where another file is
    // now: the file this one holds is checked through this connection.
    if (noteMoved())
        now.readOn(m_connection);
    else
        now.run(m_checkName, m_checkFlags);
    takeVerdict(now);
    switch (m_contentState) {
    case ContentState::Sound:
        return true;
    case ContentState::Damaged:
        return false; // markDamaged gave the cause
    case ContentState::Checking:
    case ContentState::Unchecked:
        break;
    }
    setOpenFailure(failureOf(now.code), QString::number(now.code), m_uncheckedReason);
    return false;
}

namespace {

QString readOnlySentence(const QString &reason, const QString &file)
{
    return QStringLiteral("The database cannot be changed: it is read-only (")
           + (reason.isEmpty() ? file : reason + QStringLiteral(": ") + file) + QStringLiteral(").");
}

} // namespace

bool ZRDDB::isReadOnly() const
{
    return m_blnReadOnly || noteMoved();
}

QString ZRDDB::readOnlyReason() const
{
    if (m_blnReadOnly)
        return m_strReadOnlyReason;
    if (!noteMoved())
        return QString();
    switch (m_change) {
    case PlaceChange::CopiedOver:
        return QStringLiteral("another file was copied over it while open");
    case PlaceChange::Replaced:
        return QStringLiteral("another file was put in its place while open");
    case PlaceChange::Moved:
        return QStringLiteral("it was moved while open");
    default:
        return QStringLiteral("it was deleted while open");
    }
}

QString ZRDDB::writeRefusal() const
{
    if (!m_connection)
        return QString();
    if (isDamaged())
        return QStringLiteral("The database cannot be changed: it is damaged (") + m_strDBFile + QStringLiteral(").");
    // What can be done differs from a read-only file's: the file at the
    // path is another one, which the next start opens, or none.
    if (noteMoved())
        return placeSentence(QStringLiteral("changed"));
    if (m_blnReadOnly)
        return readOnlySentence(m_strReadOnlyReason, readOnlyFile());
    return QString();
}

QString ZRDDB::fileWriteRefusal(const QString &path)
{
    // A file that is not there is the open's to tell.
    if (!QFileInfo(path).isFile())
        return QString();
    const WriteBlock block = fileOrFolderBlock(path);
    return block.reason.isEmpty() ? QString() : readOnlySentence(block.reason, block.file);
}

bool ZRDDB::admitWrite(sqlite3_stmt *statement, const char *source, bool rowStatement)
{
    // Reads never wait. A statement that runs already was let through at
    // its first step.
    if (sqlite3_stmt_readonly(statement) || sqlite3_stmt_busy(statement))
        return true;
    // A file moved, replaced or copied over while open takes every commit
    // without a word in write-ahead-log mode: asked before each write that
    // begins a change, a statement of its own or a transaction's first
    // (admitAtPlace asks before every statement outside a transaction; a
    // transaction that only read so far is asked here); the commit asks
    // again (CommitTrans), so that a transaction's later statements need
    // not.
    if (sqlite3_txn_state(m_connection, "main") == SQLITE_TXN_READ)
        noteMoved();
    // A file opened read-only refuses a change of its rows with the reason
    // a user reads everywhere else, not SQLite's own words for it: a road
    // that did not ask first still tells the right cause. A pragma that
    // only reads (journal_mode) counts as a write to SQLite: it is left to
    // SQLite, which refuses one that would write. So is a copy of the
    // moved file into another (VACUUM INTO, a backup of what the program
    // shows); the compaction, which would go on with the file now at the
    // path, refuses a moved file itself.
    if (m_blnReadOnly || m_moved) {
        if (!rowStatement)
            return true;
        captureError(QString::fromLatin1(source), QString::number(SQLITE_READONLY), writeRefusal());
        return false;
    }
    if (m_contentState == ContentState::Sound)
        return true;
    // The first write on a file whose check was left for later waits for
    // the check (or runs it): what is saved from now on must not go into a
    // file that turns out damaged, after the save was reported done.
    if (verifyContents())
        return true;
    if (isDamaged())
        captureError(QString::fromLatin1(source), QString::number(SQLITE_CORRUPT), writeRefusal());
    else
        captureError(QString::fromLatin1(source), m_strErrNumber,
                     QStringLiteral("the database could not be checked, so nothing was written to it: ")
                         + m_strErrDescription);
    return false;
}

bool ZRDDB::startContentCheck(std::function<void()> finished)
{
    // The check's own connection would open the path, where another file
    // is now.
    if (!m_connection || noteMoved() || contentState() != ContentState::Unchecked)
        return false;
    auto check = std::make_shared<CheckRun>();
    m_check = check;
    m_contentState = ContentState::Checking;
    check->thread = std::thread([raw = check.get(), name = m_checkName, flags = m_checkFlags,
                                 finished = std::move(finished), hold = m_checkHold] {
        raw->run(name, flags);
        if (hold)
            hold();
        raw->done = true;
        if (!raw->stop && finished)
            finished();
    });
    return true;
}

void ZRDDB::stopContentCheck()
{
    if (!m_check)
        return;
    CheckRun &check = *m_check;
    check.stop = true;
    // An interrupt reaches only a statement that runs: it is given again
    // until the thread is through.
    while (!check.done) {
        {
            const std::lock_guard<std::mutex> lock(check.mutex);
            if (check.connection)
                sqlite3_interrupt(check.connection);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    check.thread.join();
    m_check.reset();
    if (m_contentState == ContentState::Checking)
        m_contentState = ContentState::Unchecked;
}
