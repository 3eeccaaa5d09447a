#include "ProgramLock.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QString>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace {

// A program writes its name into the lock right after making it.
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

} // namespace

bool tryProgramLock(QLockFile &lock)
{
    if (lock.tryLock(0))
        return true;
    if (lock.error() != QLockFile::LockFailedError)
        return false;
    qint64 pid = 0;
    QString hostName, appName;
    if (lock.getLockInfo(&pid, &hostName, &appName))
        return false; // a named owner: QLockFile has judged it alive
    // Empty and held by no process: its maker was killed before it wrote
    // its name. Taken at once, so that a start right after such a kill
    // does not hand its command line to a copy that is not running.
    if (removeUnownedLockFile(lock.fileName()))
        return lock.tryLock(0);
    // Something unreadable that nobody holds either.
    const QDateTime made = QFileInfo(lock.fileName()).lastModified();
    if (!made.isValid() || qAbs(made.msecsTo(QDateTime::currentDateTime())) < kUnnamedLockAgeMs)
        return false;
    return lock.removeStaleLockFile() && lock.tryLock(0);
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
