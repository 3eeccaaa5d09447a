#include "ProgramUpdateFiles.h"

#include "Downloader.h"
#include "IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

#ifndef TESSEL_VERSION
#define TESSEL_VERSION "0.0"
#endif

namespace {

// The marker the update reads back from the program file. "used" keeps it
// in the binary although nothing reads it by name.
[[gnu::used]] const char productVersionMarker[] = "@(#)TESSEL-PRODUCT-VERSION:" TESSEL_VERSION;

// The search text is put together at run time, so the binary holds the
// marker's prefix only where the marker itself is.
QByteArray markerPrefix()
{
    QByteArray prefix("@(#)TESSEL-PRODUCT");
    prefix += "-VERSION:";
    return prefix;
}

bool isVersionCharacter(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '.' || c == '-'
           || c == '+' || c == '~' || c == '_';
}

// The nearest folder of the path that exists (the path itself when it does).
QString nearestExisting(const QString &path)
{
    QFileInfo info(QDir::cleanPath(QDir(path).absolutePath()));
    while (!info.exists()) {
        const QString parent = info.absolutePath();
        if (parent == info.absoluteFilePath())
            break;
        info = QFileInfo(parent);
    }
    return info.absoluteFilePath();
}

} // namespace

namespace PrivateProfileString {

QString ReadIniValue(const QString &section, const QString &key, const QString &file)
{
    IniFile ini;
    if (!QFileInfo(file).isFile() || !ini.load(file))
        return QStringLiteral("Empty");
    return ini.value(section, key, QStringLiteral("Empty")).left(511);
}

QString GetProductVersion(const QString &file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return QString::fromUtf16(NoVersionInfo);
    const QByteArray prefix = markerPrefix();
    // Read in blocks that overlap by the marker's length, so a marker across
    // a block boundary is still found.
    constexpr qint64 blockSize = 1 << 20;
    const qint64 overlap = prefix.size() + 64;
    QByteArray carry;
    while (!in.atEnd()) {
        const QByteArray block = carry + in.read(blockSize);
        qsizetype from = 0;
        while ((from = block.indexOf(prefix, from)) >= 0) {
            qsizetype end = from + prefix.size();
            while (end < block.size() && isVersionCharacter(block.at(end)) && end - from - prefix.size() < 64)
                ++end;
            // A version ends in a null byte; a prefix without a version (or cut
            // by the block's end) is skipped.
            if (end < block.size() && block.at(end) == '\0' && end > from + prefix.size())
                return QString::fromLatin1(block.mid(from + prefix.size(), end - from - prefix.size()));
            ++from;
        }
        carry = block.right(overlap);
    }
    return QString::fromUtf16(NoVersionInfo);
}

QString RunningProductVersion()
{
    return QString::fromLatin1(productVersionMarker + markerPrefix().size());
}

bool IsUsableVersion(const QString &version)
{
    return !version.trimmed().isEmpty() && version != QString::fromUtf16(NoVersionInfo);
}

} // namespace PrivateProfileString

namespace FileMgr {

QString GetFileLength(const QString &path)
{
    if (path.isEmpty())
        return QString();
    const QFileInfo info(path);
    if (!info.isFile())
        return QString();
    return QString::number(info.size());
}

double GetDriveFreeSpace(const QString &path)
{
    const QStorageInfo storage(nearestExisting(path));
    return storage.isValid() ? double(storage.bytesAvailable()) : 0.0;
}

bool IsDriveReady(const QString &path)
{
    const QStorageInfo storage(nearestExisting(path));
    return storage.isValid() && storage.isReady();
}

QString CopyFileChecked(const QString &sourceFolder, const QString &sourceName, const QString &targetFolder,
                        const QString &targetName, bool move, bool askBeforeOverwrite, const CopyPrompts &prompts)
{
    const QString source = Downloader::pathInFolder(sourceFolder, sourceName);
    const QString target = Downloader::pathInFolder(targetFolder, targetName);
    if (source.isEmpty() || target.isEmpty())
        return QStringLiteral("NOTPLAINNAME");

    while (!IsDriveReady(targetFolder)) {
        if (!prompts.retryCancel
            || !prompts.retryCancel(QStringLiteral("          Drive ") + nearestExisting(targetFolder).toUpper()
                                    + QStringLiteral(" is not ready")))
            return QStringLiteral("DRIVENOTREADY");
    }
    const QFileInfo sourceInfo(source);
    if (!sourceInfo.isFile())
        return QString::fromLocal8Bit(std::strerror(ENOENT)).toUpper();
    if (!move && double(sourceInfo.size()) > GetDriveFreeSpace(targetFolder))
        return QStringLiteral("NOROOM");

    if (QFileInfo(targetFolder).isDir()) {
        if (QFileInfo::exists(target) && askBeforeOverwrite
            && (!prompts.replaceFile
                || !prompts.replaceFile(QStringLiteral("The file ") + target + QStringLiteral(" already exists.  Overwrite?"))))
            return QStringLiteral("FILEEXISTS");
    } else if (!MakePath(targetFolder)) {
        return QStringLiteral("PATH NOT FOUND");
    }

    // The old target stays until the new one is complete: the copy goes to a
    // temporary name beside it and is renamed over it. Each attempt gives
    // the error number of its failure (0 for none) and its text.
    const auto attempt = [&](QString &error) -> int {
        const auto failed = [&error](int number) {
            error = QString::fromLocal8Bit(std::strerror(number)).toUpper();
            return number;
        };
        if (move)
            return ::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0
                       ? 0
                       : failed(errno);
        const QString temporary = target + QString::fromUtf16(CopySuffix);
        QFile::remove(temporary);
        QFile in(source);
        QFile out(temporary);
        if (!in.open(QIODevice::ReadOnly))
            return failed(ENOENT);
        if (!out.open(QIODevice::WriteOnly))
            return failed(out.error() == QFileDevice::PermissionsError ? EACCES : EIO);
        char buffer[64 * 1024];
        for (;;) {
            const qint64 n = in.read(buffer, sizeof buffer);
            if (n < 0 || (n > 0 && out.write(buffer, n) != n)) {
                out.remove();
                return failed(EIO);
            }
            if (n == 0)
                break;
        }
        if (!out.flush() || ::fsync(out.handle()) != 0) {
            out.remove();
            return failed(EIO);
        }
        out.close();
        QFile::setPermissions(temporary, sourceInfo.permissions());
        if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0) {
            const int number = errno;
            QFile::remove(temporary);
            return failed(number);
        }
        return 0;
    };

    QString error;
    int number = attempt(error);
    // No permission: the user may free the target and try again; each try
    // reports its own outcome.
    while (number == EACCES || number == EPERM || number == EROFS) {
        if (!prompts.retryCancel
            || !prompts.retryCancel(QStringLiteral("The disk in ") + nearestExisting(targetFolder).toUpper()
                                    + QStringLiteral(" is Write-protected.") + QStringLiteral("\r\n")
                                    + QStringLiteral(" Please remove the write-protection or use another disk")))
            return QStringLiteral("WRITEPROTECTED");
        number = attempt(error);
    }
    return number == 0 ? QString() : error;
}

bool MakePath(const QString &path)
{
    if (path.isEmpty())
        return false;
    return QDir().mkpath(path) && QFileInfo(path).isDir();
}

} // namespace FileMgr
