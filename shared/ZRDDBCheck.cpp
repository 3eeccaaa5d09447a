// The whole-file check of ZRDDB after the open: on demand, before the file
// is changed or copied as a whole, and in the background, on a read-only
// connection of its own, for an open that deferred it.

#include "ZRDDB.h"

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

struct ZRDDB::BackgroundCheck
{
    enum class Verdict { Unknown, Sound, Damaged };

    // What PRAGMA quick_check says of the file on a connection of its own.
    Verdict run(const QByteArray &name, int flags)
    {
        sqlite3 *own = nullptr;
        Verdict found = Verdict::Unknown;
        if (sqlite3_open_v2(name.constData(), &own, flags, nullptr) == SQLITE_OK) {
            sqlite3_busy_timeout(own, 5000);
            {
                const std::lock_guard<std::mutex> lock(mutex);
                connection = own;
            }
            sqlite3_stmt *statement = nullptr;
            if (!stop && sqlite3_prepare_v2(own, "PRAGMA quick_check", -1, &statement, nullptr) == SQLITE_OK) {
                const int rc = sqlite3_step(statement);
                if (rc == SQLITE_ROW)
                    found = qstrcmp(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)), "ok") == 0
                                ? Verdict::Sound
                                : Verdict::Damaged;
                else if ((rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB)
                    found = Verdict::Damaged;
            }
            sqlite3_finalize(statement);
            const std::lock_guard<std::mutex> lock(mutex);
            connection = nullptr;
        }
        sqlite3_close_v2(own);
        // A stopped check may have been cut short: it tells nothing.
        return stop ? Verdict::Unknown : found;
    }

    std::thread thread;
    // The check's connection while its statement may run, for the
    // interrupt; guarded by the mutex, so it is never interrupted closed.
    std::mutex mutex;
    sqlite3 *connection = nullptr;
    std::atomic<bool> stop{false};
    std::atomic<bool> done{false};
    // Written by the thread before done is set.
    Verdict verdict = Verdict::Unknown;
};

ZRDDB::ContentState ZRDDB::contentState()
{
    if (m_check && m_check->done)
        takeContentCheck();
    return m_contentState;
}

void ZRDDB::takeContentCheck()
{
    m_check->thread.join();
    const BackgroundCheck::Verdict verdict = m_check->verdict;
    m_check.reset();
    if (m_contentState != ContentState::Checking)
        return;
    m_contentState = ContentState::Unchecked;
    if (verdict == BackgroundCheck::Verdict::Sound)
        m_contentState = ContentState::Sound;
    else if (verdict == BackgroundCheck::Verdict::Damaged)
        markDamaged();
}

void ZRDDB::markDamaged()
{
    m_contentState = ContentState::Damaged;
    // A write into a damaged file can spread the damage, and would hide it
    // from a later check: from now on this connection only reads.
    if (m_connection)
        sqlite3_exec(m_connection, "PRAGMA query_only=ON", nullptr, nullptr, nullptr);
    setOpenFailure(OpenFailure::Damaged, QString::number(SQLITE_CORRUPT),
                   QStringLiteral("database disk image is malformed"));
}

bool ZRDDB::verifyContents()
{
    if (m_check) {
        // A check that runs is nearly as far as one started now would get.
        m_check->thread.join();
        takeContentCheck();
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
    if (checkWholeFile())
        return true;
    if (m_openFailure == OpenFailure::Damaged || m_openFailure == OpenFailure::NotADatabase)
        markDamaged();
    return false;
}

bool ZRDDB::startContentCheck(std::function<void()> finished)
{
    if (!m_connection || contentState() != ContentState::Unchecked)
        return false;
    auto check = std::make_shared<BackgroundCheck>();
    m_check = check;
    m_contentState = ContentState::Checking;
    check->thread = std::thread([raw = check.get(), name = m_checkName, flags = m_checkFlags,
                                 finished = std::move(finished)] {
        raw->verdict = raw->run(name, flags);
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
    BackgroundCheck &check = *m_check;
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
