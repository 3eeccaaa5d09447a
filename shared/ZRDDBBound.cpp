// The bounds on statements that come from outside the program: a progress
// handler for the time and the stop, temporary storage in memory under
// SQLite's memory limit for the working space, and the page-count limit for
// the growth of the file.

#include "ZRDDB.h"

#include "FreedMemory.h"

#include <sqlite3.h>

#include <chrono>


struct ZRDDB::BoundRun
{
    StatementBound bound;
    std::chrono::steady_clock::time_point deadline;
    BoundReached reached = BoundReached::None;
    // What the bound changed, given back when it goes; -1: left as it was.
    qint64 tempStore = -1;
    qint64 maxPageCount = -1;
    bool heapLimited = false;
    sqlite3_int64 hardHeapLimit = 0;
    sqlite3_int64 softHeapLimit = 0;
};

namespace {

// Steps of a running statement between two looks at the time and the stop:
// a few microseconds of work.
constexpr int kStepsBetweenLooks = 1000;

// An integer setting of the connection; -1 when it cannot be read.
qint64 pragmaNumber(sqlite3 *connection, const char *sql)
{
    sqlite3_stmt *statement = nullptr;
    qint64 value = -1;
    if (sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr) == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW)
        value = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return value;
}

bool setPragma(sqlite3 *connection, const char *name, qint64 value)
{
    const QByteArray sql = QByteArray("PRAGMA ") + name + " = " + QByteArray::number(value);
    return sqlite3_exec(connection, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

} // namespace

int ZRDDB::boundProgress(void *data)
{
    auto &run = *static_cast<BoundRun *>(data);
    if (run.reached != BoundReached::None)
        return 1;
    if (run.bound.stop && run.bound.stop())
        run.reached = BoundReached::Stopped;
    else if (run.bound.milliseconds > 0 && std::chrono::steady_clock::now() >= run.deadline)
        run.reached = BoundReached::Time;
    return run.reached != BoundReached::None ? 1 : 0;
}

ZRDDB::BoundReached ZRDDB::checkBoundNow()
{
    if (!m_bound)
        return BoundReached::None;
    boundProgress(m_bound.get());
    return m_bound->reached == BoundReached::Time || m_bound->reached == BoundReached::Stopped ? m_bound->reached
                                                                                                 : BoundReached::None;
}

bool ZRDDB::setStatementBound(StatementBound bound)
{
    clearError();
    // Refused before anything changes: a bound that is set stays.
    if (m_blnInTransaction) {
        setCodeError(QStringLiteral("setStatementBound"), QStringLiteral("a transaction is open"));
        return false;
    }
    clearStatementBound();
    if (!reconnect("setStatementBound"))
        return false;
    auto run = std::make_shared<BoundRun>();
    run->bound = std::move(bound);
    m_bound = run;
    const auto fail = [this](int rc) {
        captureSqliteError("ZRDDB.setStatementBound", rc);
        const QString number = m_strErrNumber, source = m_strErrSource, description = m_strErrDescription;
        clearStatementBound();
        captureError(source, number, description);
        return false;
    };

    if (run->bound.workingBytes > 0) {
        // Kept in memory, the temporary storage is bounded by the memory
        // limit; in a file it would grow on the disk without one.
        const qint64 tempStore = pragmaNumber(m_connection, "PRAGMA temp_store");
        const int rc = sqlite3_exec(m_connection, "PRAGMA temp_store = MEMORY", nullptr, nullptr, nullptr);
        if (tempStore < 0 || rc != SQLITE_OK)
            return fail(rc != SQLITE_OK ? rc : SQLITE_ERROR);
        run->tempStore = tempStore;
        run->hardHeapLimit = sqlite3_hard_heap_limit64(-1);
        run->softHeapLimit = sqlite3_soft_heap_limit64(-1);
        sqlite3_int64 limit = sqlite3_memory_used() + run->bound.workingBytes;
        // A tighter limit set by someone else stays.
        if (run->hardHeapLimit > 0 && run->hardHeapLimit < limit)
            limit = run->hardHeapLimit;
        sqlite3_hard_heap_limit64(limit);
        run->heapLimited = true;
    }
    if (run->bound.growthBytes > 0) {
        const qint64 pageSize = pragmaNumber(m_connection, "PRAGMA page_size");
        const qint64 pages = pragmaNumber(m_connection, "PRAGMA page_count");
        const qint64 maxPages = pragmaNumber(m_connection, "PRAGMA max_page_count");
        if (pageSize <= 0 || pages < 0 || maxPages <= 0)
            return fail(sqlite3_errcode(m_connection) != SQLITE_OK ? sqlite3_errcode(m_connection) : SQLITE_ERROR);
        const qint64 bounded = pages + (run->bound.growthBytes + pageSize - 1) / pageSize;
        if (bounded < maxPages) {
            if (!setPragma(m_connection, "max_page_count", bounded))
                return fail(sqlite3_errcode(m_connection));
            run->maxPageCount = maxPages;
        }
    }
    if (run->bound.milliseconds > 0)
        run->deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(run->bound.milliseconds);
    if (run->bound.milliseconds > 0 || run->bound.stop)
        sqlite3_progress_handler(m_connection, kStepsBetweenLooks, &ZRDDB::boundProgress, run.get());
    return true;
}

void ZRDDB::clearStatementBound()
{
    if (!m_bound)
        return;
    const std::shared_ptr<BoundRun> run = std::move(m_bound);
    m_bound.reset();
    if (m_connection) {
        sqlite3_progress_handler(m_connection, 0, nullptr, nullptr);
        if (run->maxPageCount > 0)
            setPragma(m_connection, "max_page_count", run->maxPageCount);
        if (run->tempStore >= 0)
            setPragma(m_connection, "temp_store", run->tempStore);
    }
    if (run->heapLimited) {
        sqlite3_hard_heap_limit64(run->hardHeapLimit);
        sqlite3_soft_heap_limit64(run->softHeapLimit);
        // What the bounded statements took is given back to the system, not
        // only to the allocator: the start's road should not leave the
        // program the size of its largest update.
        if (m_connection)
            sqlite3_db_release_memory(m_connection);
        giveBackFreedMemory();
    }
}

ZRDDB::BoundReached ZRDDB::boundReached() const
{
    if (!m_bound)
        return BoundReached::None;
    if (m_bound->reached != BoundReached::None)
        return m_bound->reached;
    const int code = errorCode();
    if (code == SQLITE_NOMEM && m_bound->heapLimited)
        return BoundReached::WorkingSpace;
    if (code == SQLITE_FULL && m_bound->maxPageCount > 0)
        return BoundReached::Growth;
    return BoundReached::None;
}
