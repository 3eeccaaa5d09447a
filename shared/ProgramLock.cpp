#include "ProgramLock.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLockFile>

namespace {

// A program writes its name into the lock right after making it.
constexpr qint64 kUnnamedLockAgeMs = 5000;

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
    const QDateTime made = QFileInfo(lock.fileName()).lastModified();
    if (!made.isValid() || qAbs(made.msecsTo(QDateTime::currentDateTime())) < kUnnamedLockAgeMs)
        return false;
    return lock.removeStaleLockFile() && lock.tryLock(0);
}
