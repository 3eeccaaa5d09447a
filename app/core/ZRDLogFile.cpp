/*
 * Writes a log through one QFile member, so an object has at most one file open at a time.
 * OpenFile tests the name, then the folder, then the target, and the first test to fail decides
 * the number recorded; LogMessage then encodes and flushes one message per call. Failures meet in
 * SetError, which replaces number and text together so that the pair describes the same event.
 */
#include "ZRDLogFile.h"

#include "FileCause.h"

#include <QDir>
#include <QFileInfo>

ZRDLogFile::~ZRDLogFile()
{
    CloseFile();
}

void ZRDLogFile::SetError(qint32 number, const QString &text)
{
    m_errorNumber = number;
    m_errorMessage = text;
}

bool ZRDLogFile::OpenFile(const QString &strFileName, int nOpenMode)
{
    // Closed before the checks, so a refused name still ends the previous log.
    CloseFile();
    if (strFileName.trimmed().isEmpty()) {
        SetError(52, QStringLiteral("Bad file name or number"));
        return false;
    }
    const QFileInfo info(strFileName);
    if (!info.absoluteDir().exists()) {
        SetError(76, QStringLiteral("Path not found: ") + QDir::toNativeSeparators(info.absolutePath()));
        return false;
    }
    if (info.isDir()) {
        SetError(75, QStringLiteral("Path/File access error: ") + QDir::toNativeSeparators(strFileName)
                         + QStringLiteral(" is a folder"));
        return false;
    }
    // Asked before opening, because open creates a missing file and would make the answer yes.
    const bool existed = info.exists();
    m_file.setFileName(strFileName);
    const QIODevice::OpenMode mode = nOpenMode == Append ? QIODevice::WriteOnly | QIODevice::Append
                                                         : QIODevice::WriteOnly | QIODevice::Truncate;
    if (!m_file.open(mode)) {
        const qint32 number = m_file.error() == QFileDevice::PermissionsError ? 70 : 75;
        SetError(number, (number == 70 ? QStringLiteral("Permission denied: ")
                                       : QStringLiteral("Path/File access error: "))
                             + QDir::toNativeSeparators(strFileName) + QStringLiteral(": ")
                             + fileDeviceCause(m_file, FileUse::Write));
        return false;
    }
    if (!existed)
        m_file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

void ZRDLogFile::LogMessage(const QString &strMessage)
{
    if (!m_file.isOpen()) {
        SetError(52, QStringLiteral("Bad file name or number"));
        return;
    }
    const QByteArray bytes = (strMessage + QStringLiteral("\r\n")).toUtf8();
    // The flush hands each line to the system at once and brings a delayed write error out here.
    if (m_file.write(bytes) != bytes.size() || !m_file.flush())
        SetError(57, QStringLiteral("Device I/O error: ") + m_file.fileName() + QStringLiteral(": ")
                         + fileDeviceCause(m_file, FileUse::Write));
}

void ZRDLogFile::CloseFile()
{
    if (m_file.isOpen())
        m_file.close();
}
