// The files SQLite keeps beside a database in write-ahead-log mode (the log
// "-wal" and its index "-shm") as ZRDDB judges them: whether they let this
// process write, which ones a read-only connection made and takes away
// again, and which ones left behind are removed before an open.
//
// SQLite makes a side file with the database file's mode. A read-only
// connection to a file of mode 0444 in a folder that can be written makes
// both at mode 0444 and cannot remove them at its close (that needs a
// checkpoint, which it may not run). Once the user gives the file its write
// permission back, every connection opens the index read-only and refuses
// each write with "attempt to write a readonly database", while the file
// itself looks writable.

#include "ZRDDB.h"
#include "FileCause.h"
#include "ZRDDBFiles.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cerrno>
#include <climits>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

const char *const kLog = "-wal";
const char *const kIndex = "-shm";

// The byte of the index every connection holds a read lock on.
constexpr long kConnectionByte = 128;

bool exists(const QByteArray &name, struct stat *status = nullptr)
{
    struct stat own {};
    return ::lstat(name.constData(), status ? status : &own) == 0;
}

// A lock of the system's table (/proc/locks) on the file's inode that
// covers the connection byte. The table names each file "MAJOR:MINOR:INODE"
// of the file system that holds it, which an overlay file system reports
// otherwise: the inode alone is compared, so that a lock is never missed
// (a lock on another file of the same inode number counts as held).
// Nothing when the table cannot be read.
std::optional<bool> lockInTable(ino_t inode)
{
    QFile table(QStringLiteral("/proc/locks"));
    if (!table.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray suffix = ':' + QByteArray::number(qulonglong(inode));
    for (const QByteArray &line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        for (qsizetype i = 0; i + 2 < fields.size(); ++i) {
            if (!fields[i].endsWith(suffix) || fields[i].count(':') != 2)
                continue;
            bool ok = false;
            const qlonglong start = fields[i + 1].toLongLong(&ok);
            if (!ok)
                break;
            const qlonglong end = fields[i + 2] == "EOF" ? LLONG_MAX : fields[i + 2].toLongLong(&ok);
            if (ok && start <= kConnectionByte && kConnectionByte <= end)
                return true;
            break;
        }
    }
    return false;
}

} // namespace

namespace zrddbFiles {

bool sharedMemoryHeld(const QString &shmPath)
{
    const QByteArray name = QFile::encodeName(shmPath);
    struct stat status {};
    if (::stat(name.constData(), &status) != 0)
        return errno != ENOENT;
    // The table shows this process's locks and those of every process it
    // can see, without opening the file.
    const std::optional<bool> listed = lockInTable(status.st_ino);
    if (!listed || *listed)
        return true;
    // A process of another pid namespace (a sandboxed program) is left out
    // of the table: the file itself is asked, which may be opened now that
    // this process holds no lock on it.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return errno != ENOENT;
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = kConnectionByte;
    lock.l_len = 1;
    const bool held = ::fcntl(fd, F_GETLK, &lock) != 0 || lock.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

} // namespace zrddbFiles

ZRDDB::WriteBlock ZRDDB::fileOrFolderBlock(const QString &path)
{
    if (const QString file = fileUseCause(path, FileUse::Write); !file.isEmpty())
        return {file, path};
    // The folder holds the side files and a journal: without it, nothing
    // can be written. The cause is the folder's, and names it.
    if (const QString folder = fileUseCause(path, FileUse::WriteFolder); !folder.isEmpty())
        return {folder, QFileInfo(path).absolutePath()};
    return {};
}

ZRDDB::WriteBlock ZRDDB::writeBlock(const QString &path)
{
    if (WriteBlock block = fileOrFolderBlock(path); !block.reason.isEmpty())
        return block;
    // The index first: SQLite gives an empty log the file's mode by
    // itself, never the index.
    for (const char *side : {kIndex, kLog}) {
        const QString file = path + QLatin1String(side);
        if (!exists(QFile::encodeName(file)))
            continue;
        if (const QString cause = fileUseCause(file, FileUse::Write); !cause.isEmpty())
            return {cause, file};
    }
    return {};
}

void ZRDDB::mendSideFiles(const QString &path)
{
    const QString index = path + QLatin1String(kIndex);
    bool judged = false;
    bool free = false;
    for (const char *side : {kLog, kIndex}) {
        const QByteArray name = QFile::encodeName(path + QLatin1String(side));
        struct stat status {};
        if (!exists(name, &status) || !S_ISREG(status.st_mode) || ::access(name.constData(), W_OK) == 0)
            continue;
        // A log with commits in it keeps them: it is never removed. The
        // index holds nothing that a connection does not build again from
        // the log.
        if (side == kLog && status.st_size > 0)
            continue;
        if (!judged) {
            free = !zrddbFiles::sharedMemoryHeld(index);
            judged = true;
        }
        if (!free)
            return;
        ::unlink(name.constData());
    }
}

bool ZRDDB::readableAsImmutable(const QString &path)
{
    const QFileInfo log(path + QLatin1String(kLog));
    if (log.exists() && log.size() > 0)
        return false;
    return !zrddbFiles::sharedMemoryHeld(path + QLatin1String(kIndex));
}

void ZRDDB::removeMadeSideFiles()
{
    if (m_absentSideFiles.isEmpty())
        return;
    const QStringList made = std::exchange(m_absentSideFiles, QStringList());
    QString index = made.first();
    index.chop(int(qstrlen(kIndex)));
    index += QLatin1String(kIndex);
    // Another connection to the file uses them still (and removes them
    // itself, or a later open does).
    if (zrddbFiles::sharedMemoryHeld(index))
        return;
    for (const QString &file : made) {
        const QFileInfo info(file);
        if (!info.exists() || (file.endsWith(QLatin1String(kLog)) && info.size() > 0))
            continue;
        ::unlink(QFile::encodeName(file).constData());
    }
}

void ZRDDB::captureStepError(const char *source, int rc)
{
    if ((rc & 0xff) != SQLITE_READONLY || !m_connection || m_building) {
        captureSqliteError(source, rc);
        return;
    }
    // Outside write-ahead-log mode SQLite finds a moved file by itself: the
    // same state as when this class finds it.
    if (sqlite3_extended_errcode(m_connection) == SQLITE_READONLY_DBMOVED && !noteMoved())
        takeInChange(PlaceChange::Replaced);
    // SQLite found the file read-only only now (a side file it opened
    // read-only, a mount): from here on every write is refused with the
    // cause, as on a file opened read-only.
    if (!m_blnReadOnly && !m_moved) {
        WriteBlock block = writeBlock(m_strDBFile);
        if (block.reason.isEmpty()) {
            block.file = m_strDBFile;
            block.reason = QStringLiteral("the file cannot be written");
        }
        m_blnReadOnly = true;
        m_strReadOnlyReason = block.reason;
        m_strReadOnlyFile = block.file == m_strDBFile ? QString() : block.file;
    }
    captureError(QString::fromLatin1(source), QString::number(SQLITE_READONLY), writeRefusal());
}
