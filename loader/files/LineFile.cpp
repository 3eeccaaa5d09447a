#include "LineFile.h"

#include "VB.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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
    const QString text = bytes.startsWith(utf8Bom) ? QString::fromUtf8(bytes.mid(3)) : vb::fromCp1252(bytes);
    QStringList result = splitLines(text);
    if (result.isEmpty())
        return ExchangeStatus::Empty;
    lines = std::move(result);
    return ExchangeStatus::Ok;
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
    QString text;
    qsizetype total = 0;
    for (const QString &line : lines)
        total += line.size() + 2;
    text.reserve(total);
    for (const QString &line : lines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    return vb::toCp1252(text);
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
