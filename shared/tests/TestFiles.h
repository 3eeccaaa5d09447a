#pragma once

// Reading and writing a whole file in a test, without the QFile ceremony.

#include <QByteArray>
#include <QFile>
#include <QString>

// The file's bytes; empty when it cannot be read.
inline QByteArray readTestFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the file's content; false when it could not all be written.
inline bool writeTestFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The text in UTF-16, little end first unless told, after its byte-order
// mark unless told: as an editor saving "Unicode" writes it.
inline QByteArray utf16TestText(const QString &text, bool littleEnd = true, bool mark = true)
{
    QByteArray bytes;
    if (mark)
        bytes = littleEnd ? QByteArray("\xFF\xFE", 2) : QByteArray("\xFE\xFF", 2);
    for (const QChar ch : text) {
        const char low = char(ch.unicode() & 0xFF);
        const char high = char(ch.unicode() >> 8);
        bytes += littleEnd ? low : high;
        bytes += littleEnd ? high : low;
    }
    return bytes;
}
