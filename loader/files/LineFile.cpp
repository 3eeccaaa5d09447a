#include "LineFile.h"

#include "FileCause.h"
#include "FileText.h"
#include "VB.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

FileLines::FileLines(QString text) : m_text(std::move(text))
{
    const char16_t *data = reinterpret_cast<const char16_t *>(m_text.constData());
    const qsizetype n = m_text.size();
    // Exchange files hold a few characters a line.
    m_lines.reserve(n / 4 + 16);
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        // Every character above CR is part of a line.
        while (i < n && data[i] > u'\r')
            ++i;
        if (i == n)
            break;
        const char16_t c = data[i];
        if (c != u'\r' && c != u'\n')
            continue;
        m_lines.append(QStringView(data + start, i - start));
        if (c == u'\r' && i + 1 < n && data[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        m_lines.append(QStringView(data + start, n - start));
}

FileLines::FileLines(const QStringList &lines)
{
    qsizetype total = 0;
    for (const QString &line : lines)
        total += line.size();
    m_text.reserve(total);
    for (const QString &line : lines)
        m_text += line;
    m_lines.reserve(lines.size());
    const QChar *data = m_text.constData();
    qsizetype at = 0;
    for (const QString &line : lines) {
        m_lines.append(QStringView(data + at, line.size()));
        at += line.size();
    }
}

void FileLines::setStatic(qsizetype index, QStringView text)
{
    if (index >= 0 && index < m_lines.size())
        m_lines[index] = text;
}

QStringList FileLines::toStringList() const
{
    QStringList lines;
    lines.reserve(m_lines.size());
    for (QStringView line : m_lines)
        lines.append(line.toString());
    return lines;
}

ExchangeStatus LineFile::read(const QString &path, FileLines &lines)
{
    // Only regular files: a directory or a device must not be read, and a
    // pipe could block for ever.
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile())
        return ExchangeStatus::Unreadable;
    if (info.size() > MaxBytes)
        return ExchangeStatus::TooLarge;

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ExchangeStatus::Unreadable;
    // Read one byte more than allowed, so a file that grew since the size
    // check is still caught.
    const QByteArray bytes = file.read(MaxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return ExchangeStatus::Unreadable;
    if (bytes.size() > MaxBytes)
        return ExchangeStatus::TooLarge;
    return decode(bytes, lines);
}

ExchangeStatus LineFile::read(const QString &path, QStringList &lines)
{
    FileLines read;
    const ExchangeStatus status = LineFile::read(path, read);
    if (status == ExchangeStatus::Ok)
        lines = read.toStringList();
    return status;
}

ExchangeStatus LineFile::decode(const QByteArray &bytes, FileLines &lines)
{
    if (bytes.isEmpty())
        return ExchangeStatus::Empty;
    // Which text the bytes are, as for every file a user or another program
    // wrote; a NUL is no character of a company file in any of them.
    QString text;
    if (!decodeFileText(bytes, text) || text.contains(QChar(0)))
        return ExchangeStatus::Binary;
    FileLines result(std::move(text));
    if (result.isEmpty())
        return ExchangeStatus::Empty;
    lines = std::move(result);
    return ExchangeStatus::Ok;
}

ExchangeStatus LineFile::decode(const QByteArray &bytes, QStringList &lines)
{
    FileLines decoded;
    const ExchangeStatus status = decode(bytes, decoded);
    if (status == ExchangeStatus::Ok)
        lines = decoded.toStringList();
    return status;
}

QStringList LineFile::splitLines(const QString &text)
{
    return FileLines(text).toStringList();
}

QByteArray LineFile::encode(const QStringList &lines)
{
    qsizetype total = 0;
    for (const QString &line : lines)
        total += line.size() + 2;
    QByteArray bytes(total, Qt::Uninitialized);
    char *out = bytes.data();
    for (const QString &line : lines) {
        const char16_t *p = reinterpret_cast<const char16_t *>(line.constData());
        const qsizetype n = line.size();
        qsizetype i = 0;
        // Printable ASCII and Latin-1 letters are their own byte.
        while (i < n && (p[i] < 0x80 || (p[i] >= 0xA0 && p[i] <= 0xFF)))
            *out++ = char(p[i++]);
        if (i < n) {
            const QByteArray rest = vb::toCp1252(line.mid(i));
            std::memcpy(out, rest.constData(), size_t(rest.size()));
            out += rest.size();
        }
        *out++ = '\r';
        *out++ = '\n';
    }
    bytes.truncate(out - bytes.constData());
    return bytes;
}

bool LineFile::write(const QString &path, const QStringList &lines, QString *cause)
{
    if (path.isEmpty()) {
        if (cause)
            *cause = fileErrorCause(ENOENT, FileUse::Write);
        return false;
    }
    QSaveFile file(path);
    // The saving file is made in the folder and replaces the file there.
    const auto failed = [&] {
        if (cause)
            *cause = fileDeviceCause(file, FileUse::WriteFolder);
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return failed();
    const QByteArray bytes = encode(lines);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return failed();
    }
    return file.commit() || failed();
}
