#pragma once

#include "ExchangeStatus.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVector>

// A file's lines as views into its one decoded text, the form the exchange
// readers take: reading a file makes one string, not one a line. Copies
// share the text, which never changes, so every view stays valid as long
// as any copy lives.
class FileLines
{
public:
    FileLines() = default;
    // The lines of a text, cut at CR LF, LF or CR as LineFile::splitLines
    // cuts it.
    explicit FileLines(QString text);
    // The lines of an array made in memory, each kept as it is.
    FileLines(const QStringList &lines);

    qsizetype size() const { return m_lines.size(); }
    bool isEmpty() const { return m_lines.isEmpty(); }
    // The line at index, or nullptr when there is none.
    const QStringView *at(qsizetype index) const
    {
        return index >= 0 && index < m_lines.size() ? m_lines.constData() + index : nullptr;
    }
    // Replaces a line by a text that lives as long as the program (a
    // literal); an index outside the lines changes nothing.
    void setStatic(qsizetype index, QStringView text);
    QStringList toStringList() const;

private:
    QString m_text;
    QVector<QStringView> m_lines;
};

// A text file handled as a list of lines, the form both company exchange
// formats work on. Reading takes the text as decodeFileText (FileText.h)
// finds it: by a byte-order mark (UTF-8, UTF-16), else UTF-8 when the bytes
// are valid UTF-8, else Windows-1252; it accepts CR LF, LF or CR line ends.
// Writing is Windows-1252, as the peers that read these files expect,
// always ends every line with CR LF and replaces the file atomically.
class LineFile
{
public:
    // Exchange files are a few kilobytes; anything above this is refused
    // rather than read into memory.
    static constexpr qint64 MaxBytes = 4 * 1024 * 1024;

    // Reads the file into lines. On any failure lines is left untouched.
    // Bytes that are no text (a NUL without a UTF-16 mark, broken UTF-16,
    // a NUL character in the text) are Binary.
    static ExchangeStatus read(const QString &path, FileLines &lines);
    static ExchangeStatus read(const QString &path, QStringList &lines);

    // Decodes file content into lines (the checks of read() apart from
    // the size of the file).
    static ExchangeStatus decode(const QByteArray &bytes, FileLines &lines);
    static ExchangeStatus decode(const QByteArray &bytes, QStringList &lines);

    // Cuts a text into lines at CR LF, LF or CR. A line end at the very end
    // of the text does not start another line, so "a\r\nb\r\n" is two
    // lines; an empty text gives no lines.
    static QStringList splitLines(const QString &text);

    // Writes one line per element, each ended by CR LF, in Windows-1252
    // (a character the code page lacks becomes "?"). An element must not
    // hold a line break; the exchange writers remove them beforehand.
    // False when the file could not be written, with the system's cause
    // in *cause ("no permission to write the folder", "the disk is full").
    static bool write(const QString &path, const QStringList &lines, QString *cause = nullptr);

    // The bytes write() would put in the file.
    static QByteArray encode(const QStringList &lines);
};
