#include "LineFile.h"

#include "VB.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstring>

ExchangeStatus LineFile::read(const QString &path, QStringList &lines)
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

ExchangeStatus LineFile::decode(const QByteArray &bytes, QStringList &lines)
{
    if (bytes.isEmpty())
        return ExchangeStatus::Empty;
    if (bytes.contains('\0'))
        return ExchangeStatus::Binary;

    static const QByteArray utf8Bom("\xEF\xBB\xBF", 3);
    QStringList result = bytes.startsWith(utf8Bom) ? splitLines(QString::fromUtf8(bytes.mid(3))) : splitCp1252(bytes);
    if (result.isEmpty())
        return ExchangeStatus::Empty;
    lines = std::move(result);
    return ExchangeStatus::Ok;
}

// The lines of Windows-1252 bytes, decoded line by line: the same as
// decoding the whole text and cutting it, without the copy of the whole.
QStringList LineFile::splitCp1252(const QByteArray &bytes)
{
    QStringList lines;
    lines.reserve(1024);
    const char *data = bytes.constData();
    const qsizetype n = bytes.size();
    auto line = [&](qsizetype start, qsizetype end) {
        // Latin-1 and Windows-1252 differ only in the bytes 0x80 to 0x9F.
        bool latin1 = true;
        for (qsizetype k = start; k < end && latin1; ++k)
            latin1 = quint8(data[k]) < 0x80 || quint8(data[k]) > 0x9F;
        lines.append(latin1 ? QString::fromLatin1(data + start, end - start)
                            : vb::fromCp1252(QByteArray::fromRawData(data + start, end - start)));
    };
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char c = data[i];
        if (c != '\r' && c != '\n')
            continue;
        line(start, i);
        if (c == '\r' && i + 1 < n && data[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        line(start, n);
    return lines;
}

QStringList LineFile::splitLines(const QString &text)
{
    QStringList lines;
    const qsizetype n = text.size();
    const QChar *data = text.constData();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = data[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(QString(data + start, i - start));
        if (c == u'\r' && i + 1 < n && data[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(QString(data + start, n - start));
    return lines;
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

bool LineFile::write(const QString &path, const QStringList &lines)
{
    if (path.isEmpty())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = encode(lines);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
