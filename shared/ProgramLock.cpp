#include "ProgramLock.h"

#include "FileCause.h"
#include "FileIdentity.h"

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
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace {

// Where no flock is kept: a program writes its name into the lock right
// after making it, so a lock that names nobody for longer than this was
// left so.
constexpr qint64 kUnnamedLockAgeMs = 5000;

class FileDescriptor
{
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(FileDescriptor &&other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    FileDescriptor &operator=(FileDescriptor &&other) noexcept
    {
        std::swap(m_fd, other.m_fd);
        return *this;
    }
    int get() const { return m_fd; }

private:
    int m_fd = -1;
};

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


// The owner a QLockFile writes into its file, one a line: the process
// number, the program's name and the host.
struct LockOwner
{
    qint64 pid = 0;
    QString program;
    QString host;
};

// Nothing when the file names no owner: empty, NUL bytes, a number that is
// no process number.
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

// A lock made on another machine (a shared home folder) is for that
// machine to judge.
bool madeElsewhere(const LockOwner &owner)
{
    return !owner.host.isEmpty() && owner.host != QSysInfo::machineHostName();
}

// Where the file system keeps no flock: whether the lock's named owner is
// no longer its owner: gone from this machine, its number given to another
// program since, or this very process, which looks at the lock and so does
// not hold it.
bool ownerGone(const LockOwner &owner)
{
    if (owner.pid == qint64(::getpid()))
        return true;
    if (owner.pid > std::numeric_limits<pid_t>::max() || (::kill(pid_t(owner.pid), 0) == -1 && errno == ESRCH))
        return true;
    const QString running = programOfProcess(owner.pid);
    return !running.isEmpty() && !owner.program.isEmpty() && running != QFileInfo(owner.program).fileName();
}

enum class Verdict {
    Absent,   // no lock there
    Held,     // a running program's
    Left,     // left behind by its program
    Unusable  // no lock file can be there (see cause)
};

// A look at the lock at a path: the one decision of the header.
struct Look
{
    Verdict verdict = Verdict::Absent;
    std::optional<LockOwner> owner;
    QString cause;
    // Left: the file, its flock held where the file system keeps one, as
    // QLockFile's own remover holds it through a removal: a maker cannot
    // take it meanwhile, and two removers never remove one lock.
    FileDescriptor file;
    struct stat info {};
};

Look lookAt(const QString &path)
{
    Look look;
    const QByteArray name = QFile::encodeName(path);
    struct stat atPath {};
    if (::lstat(name.constData(), &atPath) != 0) {
        if (errno != ENOENT) {
            look.verdict = Verdict::Unusable;
            look.cause = QStringLiteral("it cannot be looked at (%1)").arg(fileFailureCause(path, FileUse::Any, errno));
        }
        return look;
    }
    // QLockFile waits for ever on a folder or a link there.
    if (!S_ISREG(atPath.st_mode)) {
        look.verdict = Verdict::Unusable;
        look.cause = QStringLiteral("it is not a plain file");
        return look;
    }
    // Opened for writing where it may be: a network file system keeps a
    // flock as a lock of the whole file, which it takes only on a file
    // open for writing.
    constexpr int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    look.file = FileDescriptor(::open(name.constData(), O_RDWR | flags));
    if (look.file.get() < 0 && errno != ENOENT)
        look.file = FileDescriptor(::open(name.constData(), O_RDONLY | flags));
    const int fd = look.file.get();
    if (fd < 0) {
        if (errno != ENOENT) {
            look.verdict = Verdict::Unusable;
            look.cause = QStringLiteral("it cannot be read (%1)").arg(fileFailureCause(path, FileUse::Read, errno));
        }
        return look;
    }
    // Replaced in the meantime: a new maker's.
    if (::fstat(fd, &look.info) != 0 || FileIdentity::of(look.info) != FileIdentity::of(atPath)) {
        look.verdict = Verdict::Held;
        return look;
    }
    // A maker between making the file and taking its flock is given the
    // rest of the moment it needs (a clock set back counts as a lock just
    // made).
    const qint64 age = millisecondsSince(look.info.st_mtim);
    if (look.info.st_size == 0 && age < UnownedLockGraceMs)
        ::usleep(useconds_t((UnownedLockGraceMs - qMax<qint64>(0, age)) * 1000));

    int rc;
    do
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    const int flockError = rc == 0 ? 0 : errno;
    ::fstat(fd, &look.info);
    look.owner = ownerIn(fd);
    if (rc == 0) {
        // Nobody holds it: left behind, whatever it names (an empty lock,
        // NUL bytes, a process number given to another program or to this
        // one since), unless another machine made it.
        if (look.owner && madeElsewhere(*look.owner)) {
            ::flock(fd, LOCK_UN);
            look.verdict = Verdict::Held;
        } else {
            look.verdict = Verdict::Left;
        }
        return look;
    }
    if (flockError == EWOULDBLOCK) {
        look.verdict = Verdict::Held;
        return look;
    }
    // A file system that keeps no flock: the process the lock names tells.
    if (look.owner)
        look.verdict = madeElsewhere(*look.owner) || !ownerGone(*look.owner) ? Verdict::Held : Verdict::Left;
    else
        look.verdict = qAbs(millisecondsSince(look.info.st_mtim)) >= kUnnamedLockAgeMs ? Verdict::Left : Verdict::Held;
    return look;
}

enum class Removal { Absent, Removed, Kept, Failed };

// Removes the lock at the path when its program left it behind. Kept while
// a running program holds it; Failed, with the cause, when it cannot be
// removed or is no lock file.
Removal removeLeftLock(const QString &path, QString *cause)
{
    const Look look = lookAt(path);
    switch (look.verdict) {
    case Verdict::Absent:
        return Removal::Absent;
    case Verdict::Held:
        return Removal::Kept;
    case Verdict::Unusable:
        setCause(cause, look.cause);
        return Removal::Failed;
    case Verdict::Left:
        break;
    }
    const QByteArray name = QFile::encodeName(path);
    struct stat again {};
    if (::lstat(name.constData(), &again) != 0)
        return errno == ENOENT ? Removal::Absent : Removal::Kept;
    if (FileIdentity::of(again) != FileIdentity::of(look.info))
        return Removal::Kept; // a new maker's
    if (::unlink(name.constData()) != 0) {
        setCause(cause,
                 QStringLiteral("it cannot be removed (%1)").arg(fileFailureCause(path, FileUse::WriteFolder, errno)));
        return Removal::Failed;
    }
    return Removal::Removed;
}

// Why QLockFile could not make the lock, which it does not say: asked of
// the system (a folder that cannot be entered, or written, or is missing),
// as every file cause is.
QString cannotMakeCause(const QString &path)
{
    const QString why = fileUseCause(path, FileUse::WriteFolder);
    if (why.isEmpty())
        return QStringLiteral("it cannot be made");
    return QStringLiteral("it cannot be made (%1)").arg(why);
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
        setCause(cause, cannotMakeCause(lock.fileName()));
        return ProgramLockResult::NotTaken;
    }
    // QLockFile takes over only a lock that names a process that is gone
    // or runs another program; whatever else was left behind is taken over
    // here (an empty lock at once, so that a start right after a kill does
    // not hand its command line to a copy that is not running).
    switch (removeLeftLock(lock.fileName(), cause)) {
    case Removal::Kept:
        return ProgramLockResult::HeldByRunning;
    case Removal::Failed:
        return ProgramLockResult::NotTaken;
    case Removal::Absent:
    case Removal::Removed:
        break;
    }
    if (lock.tryLock(0))
        return ProgramLockResult::Taken;
    // Another start made it in the meantime.
    if (lock.error() == QLockFile::LockFailedError)
        return ProgramLockResult::HeldByRunning;
    setCause(cause, cannotMakeCause(lock.fileName()));
    return ProgramLockResult::NotTaken;
}

bool tryProgramLock(QLockFile &lock)
{
    return takeProgramLock(lock) == ProgramLockResult::Taken;
}

bool programLockHeld(const QString &path, ProgramLockHolder *holder)
{
    const Look look = lookAt(path);
    if (look.verdict != Verdict::Held)
        return false;
    if (holder && look.owner)
        *holder = ProgramLockHolder{look.owner->pid, look.owner->program};
    return true;
}

bool settleLockForWriter(const QString &path, int waitMs, QString *cause)
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        switch (removeLeftLock(path, cause)) {
        case Removal::Absent:
        case Removal::Removed:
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

bool removeLeftLockFile(const QString &path)
{
    return removeLeftLock(path, nullptr) == Removal::Removed;
}
