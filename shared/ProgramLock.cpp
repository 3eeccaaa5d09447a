#include "ProgramLock.h"

#include "FileCause.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QList>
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

// One file: the same device and inode (whatever else of it changed since).
bool sameInode(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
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
    if (::fstat(fd, &look.info) != 0 || !sameInode(look.info, atPath)) {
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
    if (!sameInode(again, look.info))
        return Removal::Kept; // a new maker's
    if (::unlink(name.constData()) != 0) {
        // Its holder may let it go between the look and the removal: a
        // lock that is gone is as free as one removed.
        if (errno == ENOENT)
            return Removal::Absent;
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
    if (owner && !owner->program.isEmpty())
        return QStringLiteral("it is held by process %1 (%2)").arg(owner->pid).arg(owner->program);
    if (owner)
        return QStringLiteral("it is held by process %1").arg(owner->pid);
    return QStringLiteral("it is held by a running program");
}

} // namespace

// ---------------------------------------------------------------------------
// The lock this process holds

namespace {

// The owner's lines, as QLockFile writes them: the process number, the
// program file's name and the host, then the machine's and the boot's ids.
QByteArray ownerLines()
{
    const qint64 pid = ::getpid();
    return QByteArray::number(pid) + '\n' + programOfProcess(pid).toUtf8() + '\n'
           + QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n'
           + QSysInfo::bootUniqueId() + '\n';
}

// Where the open file is now, as the system knows it (its folder renamed
// or moved since); empty when it is no longer at any name.
QByteArray currentPathOf(int fd)
{
    char target[4096];
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
    const ssize_t length = ::readlink(link.constData(), target, sizeof target - 1);
    if (length <= 0 || target[0] != '/')
        return QByteArray();
    const QByteArray path(target, int(length));
    return path.endsWith(" (deleted)") ? QByteArray() : path;
}

} // namespace

ProgramLockFile::ProgramLockFile(const QString &path) : m_path(path)
{
}

ProgramLockFile::~ProgramLockFile()
{
    release();
}

ProgramLockResult ProgramLockFile::take(QString *cause)
{
    if (m_fd >= 0)
        return ProgramLockResult::Taken;
    const QByteArray name = QFile::encodeName(m_path);
    // Made new, or taken over once when left behind: a lock made by another
    // start in the meantime is that one's.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Owner-only, as everything the program keeps beside its files.
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd >= 0) {
            // Held from the moment it is made, before its owner is written
            // (a file system that keeps no flock judges it by its owner).
            int rc;
            do
                rc = ::flock(fd, LOCK_EX | LOCK_NB);
            while (rc != 0 && errno == EINTR);
            // A taker that looked at the file before its flock was taken
            // here, and waited out an empty lock's grace in vain (this
            // process was kept from running all that while), took it for
            // one left behind: it holds the flock while it removes the
            // file, or has removed it. The file is not this one's lock then.
            struct stat made {};
            struct stat atPath {};
            if ((rc != 0 && errno == EWOULDBLOCK) || ::fstat(fd, &made) != 0
                || ::lstat(name.constData(), &atPath) != 0 || !sameInode(made, atPath)) {
                ::close(fd);
                continue;
            }
            const QByteArray owner = ownerLines();
            // An owner that cannot be written (a full disk) leaves the lock
            // held all the same.
            if (::write(fd, owner.constData(), size_t(owner.size())) != owner.size())
                ::ftruncate(fd, 0);
            m_file = made;
            m_fd = fd;
            return ProgramLockResult::Taken;
        }
        if (errno != EEXIST) {
            setCause(cause, cannotMakeCause(m_path));
            return ProgramLockResult::NotTaken;
        }
        switch (removeLeftLock(m_path, cause)) {
        case Removal::Kept:
            return ProgramLockResult::HeldByRunning;
        case Removal::Failed:
            return ProgramLockResult::NotTaken;
        case Removal::Absent:
        case Removal::Removed:
            break;
        }
    }
    return ProgramLockResult::HeldByRunning;
}

bool ProgramLockFile::atItsPath() const
{
    struct stat now {};
    return m_fd >= 0 && ::lstat(QFile::encodeName(m_path).constData(), &now) == 0 && sameInode(now, m_file);
}

void ProgramLockFile::release()
{
    if (m_fd < 0)
        return;
    // Removed while still held, so that no taker takes it over in between;
    // and only where it is: after a rename of its folder its name may hold
    // another copy's lock, and the file itself is in the folder's new place.
    const QByteArray where = atItsPath() ? QFile::encodeName(m_path) : currentPathOf(m_fd);
    struct stat there {};
    if (!where.isEmpty() && ::lstat(where.constData(), &there) == 0 && sameInode(there, m_file))
        ::unlink(where.constData());
    ::close(m_fd);
    m_fd = -1;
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

WorkLock::WorkLock(const QString &path, int waitMs) : m_file(path)
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        switch (m_file.take(&m_cause)) {
        case ProgramLockResult::Taken:
            m_state = State::Held;
            m_cause.clear();
            return;
        case ProgramLockResult::NotTaken:
            m_state = State::CannotBeMade;
            return;
        case ProgramLockResult::HeldByRunning:
            break;
        }
        if (waited.elapsed() >= waitMs) {
            m_state = State::Busy;
            m_cause = heldCause(path);
            return;
        }
        ::usleep(10 * 1000);
    }
}

// ---------------------------------------------------------------------------
// The mark of a library

namespace {

// SQLite locks the bytes from 1 GiB on: the pending byte, the reserved
// byte and 510 bytes for readers. The mark is a byte well past them, on the
// page SQLite leaves unused for its locks.
constexpr off_t kLibraryMarkByte = off_t(0x40000000) + 1024;

struct flock markRegion(short type)
{
    struct flock region {};
    region.l_type = type;
    region.l_whence = SEEK_SET;
    region.l_start = kLibraryMarkByte;
    region.l_len = 1;
    return region;
}

} // namespace

LibraryLock::~LibraryLock()
{
    release();
}

LibraryLock::Result LibraryLock::take(const QString &library)
{
    const QByteArray name = QFile::encodeName(library);
    struct stat now {};
    if (::stat(name.constData(), &now) != 0)
        return Result::NoFile;
    if (m_fd >= 0 && sameInode(now, m_file))
        return Result::Taken;
    // A copy that can write the file keeps every other copy out; one that
    // only reads it, writers only.
    bool writable = true;
    int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        writable = false;
        fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    }
    if (fd < 0)
        return errno == ENOENT ? Result::NoFile : Result::CannotTell;
    struct flock region = markRegion(writable ? F_WRLCK : F_RDLCK);
    int rc;
    do
        rc = ::fcntl(fd, F_OFD_SETLK, &region);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int why = errno;
        ::close(fd);
        return why == EAGAIN || why == EACCES ? Result::HeldByRunning : Result::CannotTell;
    }
    release();
    m_fd = fd;
    ::fstat(fd, &m_file);
    return Result::Taken;
}

bool LibraryLock::holds(const QString &library) const
{
    struct stat now {};
    return m_fd >= 0 && ::stat(QFile::encodeName(library).constData(), &now) == 0 && sameInode(now, m_file);
}

void LibraryLock::release()
{
    if (m_fd < 0)
        return;
    ::close(m_fd);
    m_fd = -1;
}

void LibraryLock::keepUntilExit()
{
    // The file stays open, unnamed by any object, until the process ends.
    m_fd = -1;
}

bool libraryHeldByRunning(const QString &library)
{
    const int fd = ::open(QFile::encodeName(library).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Asked as a writer would take it: any mark there, a reader's too, is
    // a running copy's.
    struct flock region = markRegion(F_WRLCK);
    const bool held = ::fcntl(fd, F_OFD_GETLK, &region) == 0 && region.l_type != F_UNLCK;
    // The caller holds no connection to the file: closing it ends no lock
    // of SQLite's.
    ::close(fd);
    return held;
}

QString libraryHeldCause()
{
    return QStringLiteral("it is open in another running copy of Tessel");
}
