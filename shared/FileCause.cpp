#include "FileCause.h"

#include <QFile>
#include <QFileDevice>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

QString fileErrorCause(int error, FileUse use)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return use == FileUse::WriteFolder ? QStringLiteral("no such folder") : QStringLiteral("no such file");
    case EACCES:
    case EPERM:
        switch (use) {
        case FileUse::Read:
            return QStringLiteral("no permission to read the file");
        case FileUse::Write:
            return QStringLiteral("no permission to write the file");
        case FileUse::WriteFolder:
            return QStringLiteral("no permission to write the folder");
        case FileUse::Any:
            break;
        }
        return QStringLiteral("no permission");
    case EROFS:
        return QStringLiteral("on a read-only file system");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("the disk is full");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("in use by another program");
    case EISDIR:
        return QStringLiteral("it is a folder");
    default:
        break;
    }
    QString text = QString::fromLocal8Bit(std::strerror(error));
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    return text;
}

QString fileUseCause(const QString &path, FileUse use)
{
    if (path.isEmpty())
        return QStringLiteral("no such file");
    const QFileInfo info(path);
    const QByteArray name = QFile::encodeName(info.absoluteFilePath());
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    // The folders first: a file behind a folder that cannot be entered is
    // there all the same, and is not to be called missing.
    struct stat status {};
    if (::stat(folder.constData(), &status) != 0) {
        if (errno == EACCES)
            return QStringLiteral("no permission to open its folder");
        return fileErrorCause(errno, FileUse::WriteFolder);
    }
    if (::access(folder.constData(), X_OK) != 0)
        return errno == EACCES ? QStringLiteral("no permission to open its folder")
                               : fileErrorCause(errno, FileUse::Any);
    const bool exists = ::stat(name.constData(), &status) == 0;
    if (!exists && errno != ENOENT)
        return fileErrorCause(errno, use);
    switch (use) {
    case FileUse::Read:
        if (!exists)
            return fileErrorCause(ENOENT, use);
        if (S_ISDIR(status.st_mode))
            return fileErrorCause(EISDIR, use);
        if (::access(name.constData(), R_OK) != 0)
            return fileErrorCause(errno, use);
        break;
    case FileUse::WriteFolder:
    case FileUse::Write:
        // A new file, or one written through a saving file, is made in the
        // folder; a saving file also keeps an existing file's permission.
        if ((use == FileUse::WriteFolder || !exists) && ::access(folder.constData(), W_OK) != 0)
            return fileErrorCause(errno, FileUse::WriteFolder);
        if (exists && S_ISDIR(status.st_mode))
            return fileErrorCause(EISDIR, use);
        if (exists && ::access(name.constData(), W_OK) != 0)
            return fileErrorCause(errno, FileUse::Write);
        break;
    case FileUse::Any:
        if (!exists)
            return fileErrorCause(ENOENT, use);
        break;
    }
    return QString();
}

QString fileFailureCause(const QString &path, FileUse use, int error)
{
    const QString cause = fileUseCause(path, use);
    return cause.isEmpty() ? fileErrorCause(error, use) : cause;
}

QString fileDeviceCause(const QFileDevice &file, FileUse use)
{
    const QString cause = fileUseCause(file.fileName(), use);
    if (!cause.isEmpty())
        return cause;
    QString text = file.errorString();
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    return text;
}
