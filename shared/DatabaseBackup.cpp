#include "DatabaseBackup.h"

#include "FileCause.h"
#include "FileSync.h"
#include "SamePath.h"
#include "WorkFiles.h"
#include "ZRDDB.h"
#include "ZRDDBFiles.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cerrno>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace DatabaseBackup {

namespace {

// The side files that hold a database's data: the write-ahead log (commits
// not yet folded into the file) and a rollback journal left by a write cut
// short (the pages it must put back). The shared-memory index holds
// nothing SQLite cannot rebuild from the log.
const char *const kDataSides[] = {"-wal", "-journal"};

bool fail(QString *error, const QString &path, const QString &cause)
{
    if (error)
        *error = path + QStringLiteral(": ") + cause;
    return false;
}

// One file copied into a new file of its own, owner-only from its first
// byte, written whole and synced. A fault of the new file is named as
// shownAs (a work file's by the file it becomes).
bool copyOne(const QString &from, const QString &to, const QString &shownAs, QString *error)
{
    const int in = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return fail(error, from, fileErrorCause(errno, FileUse::Read));
    const int out = ::open(QFile::encodeName(to).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        const int why = errno;
        ::close(in);
        return fail(error, shownAs, fileErrorCause(why, FileUse::WriteFolder));
    }
    std::vector<char> buffer(std::size_t(1) << 20);
    QString where;
    QString cause;
    while (cause.isEmpty()) {
        const ssize_t got = ::read(in, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            where = from;
            cause = fileErrorCause(errno, FileUse::Read);
            break;
        }
        if (got == 0)
            break;
        for (ssize_t done = 0; done < got && cause.isEmpty();) {
            const ssize_t put = ::write(out, buffer.data() + done, std::size_t(got - done));
            if (put < 0 && errno == EINTR)
                continue;
            if (put < 0) {
                where = shownAs;
                cause = fileErrorCause(errno, FileUse::Write);
            } else {
                done += put;
            }
        }
    }
    if (cause.isEmpty() && ::fsync(out) != 0) {
        where = shownAs;
        cause = fileErrorCause(errno, FileUse::Write);
    }
    ::close(in);
    if (::close(out) != 0 && cause.isEmpty()) {
        where = shownAs;
        cause = fileErrorCause(errno, FileUse::Write);
    }
    return cause.isEmpty() || fail(error, where, cause);
}

// A copy by rows that failed on the library's own damage, rather than on
// the copy's file: the library's check found it damaged, or the copy met a
// page that is no page of a database.
bool failedOnDamage(const ZRDDB &db)
{
    const int code = db.errorCode() & 0xff;
    return db.isDamaged() || code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

// writeCopy with the file a user knows named for a fault of the copy's own
// file (the target, not its work name).
bool copyRows(ZRDDB &db, const QString &emptyFile, const QString &shownAs, QString *error)
{
    if (!db.verifyContents()) {
        // Another file copied over the library while open: the refusal is
        // the sentence every road gives, which names the file.
        if (db.placeChange() == ZRDDB::PlaceChange::CopiedOver) {
            if (error)
                *error = db.errorDescription();
            return false;
        }
        return fail(error, db.databaseFile(), db.errorDescription());
    }
    if (!db.blnExecute(QStringLiteral("VACUUM INTO ?"), {emptyFile}))
        return fail(error, failedOnDamage(db) ? db.databaseFile() : shownAs, db.errorDescription());
    return true;
}

// The copy under its work name, with its side files, takes its own name:
// the side files first, so that the copy is never seen without them.
bool placeAsItIs(const QString &work, const QString &target, QString *error)
{
    const auto rename = [error](const QString &from, const QString &to) {
        if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
            return true;
        return fail(error, to, fileErrorCause(errno, FileUse::WriteFolder));
    };
    for (const char *side : kDataSides) {
        const QString from = work + QLatin1String(side);
        if (QFileInfo::exists(from) && !rename(from, target + QLatin1String(side)))
            return false;
    }
    if (!rename(work, target))
        return false;
    QString syncError;
    if (!syncFolder(QFileInfo(target).absolutePath(), &syncError)) {
        if (error)
            *error = syncError;
        return false;
    }
    return true;
}

} // namespace

bool writeCopy(ZRDDB &db, const QString &emptyFile, QString *error)
{
    return copyRows(db, emptyFile, emptyFile, error);
}

namespace {

// copyAsItIs with the faults of the copy named as shownAs.
bool copyAsItIsShown(const QString &from, const QString &to, const QString &shownAs, QString *error)
{
    ZRDDB::removeDatabaseFile(to);
    bool ok = copyOne(from, to, shownAs, error);
    for (const char *side : kDataSides) {
        const QString source = from + QLatin1String(side);
        if (ok && QFileInfo::exists(source))
            ok = copyOne(source, to + QLatin1String(side), shownAs + QLatin1String(side), error);
    }
    QString syncError;
    if (ok && !syncFolder(QFileInfo(to).absolutePath(), &syncError)) {
        ok = false;
        if (error)
            *error = syncError;
    }
    if (!ok)
        ZRDDB::removeDatabaseFile(to);
    return ok;
}

} // namespace

bool copyAsItIs(const QString &from, const QString &to, QString *error)
{
    return copyAsItIsShown(from, to, to, error);
}

QString damagedCopyPath(const QString &target)
{
    return ZRDDB::markedPath(target, u"damaged");
}

Result backUp(ZRDDB *db, const QString &databaseFile, const QString &target)
{
    Result result;
    if (sameFile(target, databaseFile)) {
        result.cause = target + QStringLiteral(": the backup cannot replace the database itself");
        return result;
    }
    // Every copy is made under a work name of its own beside the target
    // (owner-only from its first byte) and takes its name only when whole.
    // What a backup killed part-way left there goes first (the target may
    // be in a folder of the user's: only a part with its lock beside it).
    removeLeftWorkFiles(QFileInfo(target).absolutePath(), {QStringLiteral("part")}, QString(), WithoutLock::Kept);
    QString error;
    const WorkFile held = WorkFile::create(target, QStringLiteral("part"), &error);
    const QString work = held.path();
    if (work.isEmpty()) {
        result.cause = error;
        return result;
    }
    const auto failed = [&] {
        ZRDDB::removeDatabaseFile(work);
        result.cause = error;
        return result;
    };
    if (db && db->isOpen()) {
        if (copyRows(*db, work, target, &error) && ZRDDB::replaceFile(work, target, &error)) {
            result.outcome = Result::Outcome::Copied;
            result.file = target;
            return result;
        }
        if (!failedOnDamage(*db))
            return failed();
        result.damage = error;
    } else if (!QFileInfo::exists(databaseFile)) {
        fail(&error, databaseFile, fileUseCause(databaseFile, FileUse::Read));
        return failed();
    }
    // The file's bytes, as they are. The program's own connection, which
    // may hold the file, is idle while this runs, and no other program
    // writes the library while the program's lock is held.
    // Its faults are the target's: the work name is the program's own.
    if (!copyAsItIsShown(databaseFile, work, target, &error))
        return failed();
    if (result.damage.isEmpty()) {
        // No connection held the library: its copy is checked as the
        // library's own open would check it.
        ZRDDB check;
        const bool whole = check.blnOpenDatabase(work);
        const ZRDDB::OpenFailure failure = check.openFailure();
        const QString cause = check.openFailureCause();
        check.close();
        if (whole) {
            if (!ZRDDB::replaceFile(work, target, &error))
                return failed();
            result.outcome = Result::Outcome::Copied;
            result.file = target;
            return result;
        }
        fail(&error, databaseFile, cause);
        if (failure != ZRDDB::OpenFailure::Damaged && failure != ZRDDB::OpenFailure::NotADatabase
            && failure != ZRDDB::OpenFailure::ZeroByte)
            return failed();
        result.damage = error;
        // What the refused open left beside the copy is not the library's.
        QFile::remove(work + QStringLiteral("-shm"));
    }
    const QString damaged = damagedCopyPath(target);
    if (!placeAsItIs(work, damaged, &error)) {
        for (const char *side : kDataSides)
            QFile::remove(damaged + QLatin1String(side));
        return failed();
    }
    result.outcome = Result::Outcome::CopiedAsItIs;
    result.file = damaged;
    return result;
}

} // namespace DatabaseBackup
