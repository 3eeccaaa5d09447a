#pragma once

// Files and texts of the member data service: the index files kept in the
// download folder, the request templates, and the rules that judge a reply.
// Plain functions, so that they test without a window or a network.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVector>

#include <optional>

namespace KUDIndex {

// Most bytes of an index text or a data file that are read or accepted.
constexpr qint64 MaxFileBytes = 64 * 1024 * 1024;

// The name of an existing entry of the folder that equals name without
// regard to letter case ("symbolindex.txt" finds "symbolIndex.txt"), as a
// full path; the exact name wins. Empty when there is none.
QString findFileNoCase(const QString &folder, const QString &name);
// folder + name, with one separator between them.
QString joinPath(const QString &folder, const QString &name);

// Reads an index file in the list's row form (tab-separated fields, lines
// ended by CR LF, LF or CR, Windows-1252 text). The character of code 255
// stands for an apostrophe and comes back as "'". Empty lines are dropped;
// each row has exactly four fields. False (rows untouched) when the file
// cannot be read or exceeds MaxFileBytes.
bool readIndexFile(const QString &path, QVector<QStringList> &rows, QString *error = nullptr);
// Writes rows in the same form, four fields a line, CR LF line ends; the
// file is replaced as a whole or not at all.
bool writeIndexFile(const QString &path, const QVector<QStringList> &rows);

// Rewrites the service's index (company, symbol, industry, exchange) with
// its first two fields swapped. A line with fewer than two tabs is skipped.
// "OK"; "File not found"; "PreProcessKDFIndex: " and the reason when the
// old file cannot be read, the new one cannot be written, or no line of the
// old file could be used (the new file is then not written).
QString preProcess(const QString &oldPath, const QString &newPath);

// The date of the index: the file's last-write time in UTC, its calendar
// day less one. nullopt when the file does not exist.
std::optional<QDate> fileDate(const QString &path);

// A ticker symbol from the index that may become a file name and a request
// value: not empty, at most 32 characters, no path separator, colon or
// control character, not starting with a dot.
bool isSafeSymbol(const QString &symbol);

// Replaces the placeholders <E>, <P> and <K> (letter case ignored, in that
// order) by the percent-encoded e-mail address, password and client key.
QString fillTemplate(const QString &urlTemplate, const QString &email, const QString &password,
                     const QString &clientKey);

// The address to request for a filled template: no scheme means https;
// plain http stays only for an address on this machine and becomes https
// for any other; any other scheme is refused (an invalid QUrl).
QUrl requestUrl(const QString &filledTemplate);

// The reason of a short error reply: the text before its first ":", or an
// empty text when there is none.
QString replyReason(const QString &reply);

// The message of a download failure code.
QString statusText(qint32 code);

} // namespace KUDIndex
