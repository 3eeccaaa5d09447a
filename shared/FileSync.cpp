#include "FileSync.h"

#include "FileCause.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace {

bool syncFailed(QString *error, const char *what, const QString &path, int why, FileUse use)
{
    if (error)
        *error = QStringLiteral("%1 <%2>: %3").arg(QLatin1String(what), path, fileErrorCause(why, use));
    return false;
}

} // namespace

bool syncFile(const QString &path, QString *error)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return syncFailed(error, "cannot open", path, errno, FileUse::Any);
    const bool ok = ::fsync(fd) == 0;
    const int why = errno;
    ::close(fd);
    return ok || syncFailed(error, "cannot sync", path, why, FileUse::Any);
}

bool syncFolder(const QString &folder, QString *error)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        // Opening a folder to sync it needs the right to list it, which a
        // folder the user may write and enter need not give.
        if (errno == EACCES || errno == EPERM)
            return true;
        return syncFailed(error, "cannot open", folder, errno, FileUse::WriteFolder);
    }
    const bool ok = ::fsync(fd) == 0;
    const int why = errno;
    ::close(fd);
    // A file system that syncs no folder says EINVAL.
    return ok || why == EINVAL || syncFailed(error, "cannot sync", folder, why, FileUse::WriteFolder);
}
