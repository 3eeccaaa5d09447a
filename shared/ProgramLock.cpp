#include "ProgramLock.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QLockFile>
#include <QString>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <limits>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace {

// A program writes its name into the lock right after making it; a lock
// that names nobody for longer than this was left so.
constexpr qint64 kUnnamedLockAgeMs = 5000;

class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// Empty, a plain file, and held by nobody (taking the file's flock without
// waiting succeeds). The flock is given back at once unless keep is set: a
// maker that has just made the file must be able to take it.
bool emptyAndFree(int fd, bool keep, struct stat &info)
{
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size != 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        return false;
    // Written between the look above and the flock.
    struct stat again {};
    if (::fstat(fd, &again) != 0 || again.st_size != 0) {
        ::flock(fd, LOCK_UN);
        return false;
    }
    if (!keep)
        ::flock(fd, LOCK_UN);
    return true;
}

qint64 millisecondsSince(const struct timespec &then)
{
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return qint64(now.tv_sec - then.tv_sec) * 1000 + (now.tv_nsec - then.tv_nsec) / 1000000;
}

void setCause(QString *cause, const QString &text)
{
    if (cause)
        *cause = text;
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(::strerror(error));
}

// The owner a QLockFile writes into its file, one a line: the process
// number, the program's name and the host.
struct LockOwner
{
    qint64 pid = 0;
    QString program;
    QString host;
};

std::optional<LockOwner> ownerIn(int fd)
{
    char buffer[4096];
    const ssize_t got = ::pread(fd, buffer, sizeof buffer, 0);
    if (got <= 0)
        return std::nullopt;
    const QList<QByteArray> lines = QByteArray(buffer, int(got)).split('\n');
    bool ok = false;
    const qint64 pid = lines.value(0).toLongLong(&ok);
    if (!ok || pid <= 0)
        return std::nullopt;
    return LockOwner{pid, QString::fromUtf8(lines.value(1)), QString::fromUtf8(lines.value(2))};
}

// The file name of the program that runs as the process; empty when it is
// not known (another user's process).
QString programOfProcess(qint64 pid)
{
    char target[4096];
    const QByteArray link = "/proc/" + QByteArray::number(pid) + "/exe";
    const ssize_t length = ::readlink(link.constData(), target, sizeof target - 1);
    if (length <= 0)
        return QString();
    QByteArray path(target, int(length));
    if (path.endsWith(" (deleted)"))
        path.chop(10);
    return QFileInfo(QFile::decodeName(path)).fileName();
}

// Whether the lock's named owner is no longer its owner: gone from this
// machine, its number given to another program since, or this very
// process, which looks at the lock and so does not hold it.
bool ownerGone(const LockOwner &owner)
{
    // A lock made on another machine (a shared home folder) is for that
    // machine to judge.
    if (!owner.host.isEmpty() && owner.host != QSysInfo::machineHostName())
        return false;
    if (owner.pid == qint64(::getpid()))
        return true;
    if (owner.pid > std::numeric_limits<pid_t>::max() || (::kill(pid_t(owner.pid), 0) == -1 && errno == ESRCH))
        return true;
    const QString running = programOfProcess(owner.pid);
    return !running.isEmpty() && !owner.program.isEmpty() && running != QFileInfo(owner.program).fileName();
}

enum class Removal { Gone, Kept, Failed };

// Removes the lock at the path when its program left it behind: nobody
// holds its flock, and it names an owner that is gone (ownerGone), or it
// names none and is older than a maker takes to write its name. Gone when
// it was removed or there was none; Kept while it may be a live program's;
// Failed, with the cause, when it cannot be removed.
Removal removeLeftLock(const QString &path, QString *cause)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat atPath {};
    if (::lstat(name.constData(), &atPath) != 0) {
        if (errno == ENOENT)
            return Removal::Gone;
        setCause(cause, QStringLiteral("it cannot be looked at (%1)").arg(systemError(errno)));
        return Removal::Failed;
    }
    // QLockFile waits for ever on a folder or a link there.
    if (!S_ISREG(atPath.st_mode)) {
        setCause(cause, QStringLiteral("it is not a plain file"));
        return Removal::Failed;
    }
    const FileDescriptor fd(::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (fd.get() < 0) {
        if (errno == ENOENT)
            return Removal::Gone;
        setCause(cause, QStringLiteral("it cannot be read (%1)").arg(systemError(errno)));
        return Removal::Failed;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || info.st_dev != atPath.st_dev || info.st_ino != atPath.st_ino)
        return Removal::Kept; // replaced in the meantime
    // A maker between making the file and taking it must be able to take
    // it: a young empty lock is not even looked at (a clock set back counts
    // as a lock just made).
    const qint64 age = qAbs(millisecondsSince(info.st_mtim));
    if (info.st_size == 0 && age < UnownedLockGraceMs)
        return Removal::Kept;
    // Held through the removal, as QLockFile's own remover holds it: a live
    // holder keeps it, and two removers never remove one lock.
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
        return Removal::Kept;
    const std::optional<LockOwner> owner = ownerIn(fd.get());
    const bool left = owner ? ownerGone(*owner) : info.st_size == 0 || age >= kUnnamedLockAgeMs;
    if (!left)
        return Removal::Kept;
    struct stat again {};
    if (::lstat(name.constData(), &again) != 0 || again.st_dev != info.st_dev || again.st_ino != info.st_ino)
        return Removal::Kept;
    if (::unlink(name.constData()) != 0) {
        setCause(cause, QStringLiteral("it cannot be removed (%1)").arg(systemError(errno)));
        return Removal::Failed;
    }
    return Removal::Gone;
}

// Why a writer gave up waiting on the lock.
QString heldCause(const QString &path)
{
    const FileDescriptor fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    const std::optional<LockOwner> owner = fd.get() >= 0 ? ownerIn(fd.get()) : std::nullopt;
    if (owner)
        return QStringLiteral("it is held by process %1 (%2)").arg(owner->pid).arg(owner->program);
    return QStringLiteral("it is held by a running program");
}

} // namespace

ProgramLockResult takeProgramLock(QLockFile &lock, QString *cause)
{
    if (lock.tryLock(0))
        return ProgramLockResult::Taken;
    if (lock.error() != QLockFile::LockFailedError) {
        setCause(cause, lock.error() == QLockFile::PermissionError
                            ? QStringLiteral("it cannot be made (no permission to write in its folder)")
                            : QStringLiteral("it cannot be made"));
        return ProgramLockResult::NotTaken;
    }
    // Empty and held by no process: its maker was killed before it wrote
    // its name. Taken at once, so that a start right after such a kill
    // does not hand its command line to a copy that is not running. Then
    // whatever else was left behind, which QLockFile could not take over
    // or takes for a live lock.
    removeUnownedLockFile(lock.fileName());
    switch (removeLeftLock(lock.fileName(), cause)) {
    case Removal::Kept:
        return ProgramLockResult::HeldByRunning;
    case Removal::Failed:
        return ProgramLockResult::NotTaken;
    case Removal::Gone:
        break;
    }
    if (lock.tryLock(0))
        return ProgramLockResult::Taken;
    // Another start made it in the meantime.
    if (lock.error() == QLockFile::LockFailedError)
        return ProgramLockResult::HeldByRunning;
    setCause(cause, QStringLiteral("it cannot be made"));
    return ProgramLockResult::NotTaken;
}

bool tryProgramLock(QLockFile &lock)
{
    return takeProgramLock(lock) == ProgramLockResult::Taken;
}

bool settleLockForWriter(const QString &path, int waitMs, QString *cause)
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        removeUnownedLockFile(path);
        switch (removeLeftLock(path, cause)) {
        case Removal::Gone:
            return true;
        case Removal::Failed:
            return false;
        case Removal::Kept:
            break;
        }
        if (waited.elapsed() >= waitMs) {
            setCause(cause, heldCause(path));
            return false;
        }
        ::usleep(20 * 1000);
    }
}

bool removeUnownedLockFile(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    const FileDescriptor fd(::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (fd.get() < 0)
        return false;
    struct stat info {};
    if (!emptyAndFree(fd.get(), false, info))
        return false;
    // A maker between making the file and taking it: give it the rest of
    // the moment it needs to take it and write its name (a clock set back
    // counts as a lock just made).
    const qint64 age = millisecondsSince(info.st_mtim);
    if (age < UnownedLockGraceMs) {
        const qint64 rest = UnownedLockGraceMs - qMax<qint64>(0, age);
        ::usleep(useconds_t(rest * 1000));
    }
    // Held through the removal: a remover of QLockFile's own takes the same
    // flock before it removes a stale lock, so two never remove one lock,
    // and the path still names this file (nobody can make another there
    // while it exists).
    if (!emptyAndFree(fd.get(), true, info))
        return false;
    struct stat atPath {};
    if (::lstat(name.constData(), &atPath) != 0 || atPath.st_dev != info.st_dev || atPath.st_ino != info.st_ino)
        return false;
    return ::unlink(name.constData()) == 0;
}
