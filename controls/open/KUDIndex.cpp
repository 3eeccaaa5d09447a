/*
 * Reads, rewrites and judges the files and texts of the data service. An index passes through
 * preProcess, which swaps its first two fields byte by byte, and readIndexFile then turns such a
 * file into rows of four fields; writeIndexFile puts rows back in that form. For a download,
 * fillTemplate sets the encoded values into an address template and requestUrl decides whether,
 * and under which scheme, the result may be requested. The functions share no state, and failures
 * come back as return values or texts.
 */
#include "KUDIndex.h"

#include "FileCause.h"
#include "FileText.h"
#include "VB.h"
#include "mdlKDFMisc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QSaveFile>

namespace KUDIndex {

QString joinPath(const QString &folder, const QString &name)
{
    if (folder.isEmpty())
        return name;
    if (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

QString findFileNoCase(const QString &folder, const QString &name)
{
    if (folder.isEmpty() || name.isEmpty())
        return {};
    const QString exact = joinPath(folder, name);
    // Tried before the folder is listed, so the exact name wins when several entries differ only
    // in case. It also spares the listing in the common case.
    if (QFileInfo(exact).isFile())
        return exact;
    const QDir dir(folder);
    if (!dir.exists())
        return {};
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return joinPath(folder, entry);
    }
    return {};
}

namespace {

// Cuts a text into lines at CR LF, LF or CR.
QStringList splitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines.append(text.mid(start, i - start));
            // CR LF counts as one line end: "a\r\n\r\nb" gives "a", "" and "b", not extra empty
            // lines.
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
    }
    // A last line without a line end is kept, while a text that ends with one gives no empty line
    // after it.
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

bool readText(const QString &path, QString &text, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = fileDeviceCause(file, FileUse::Read);
        return false;
    }
    if (file.size() > MaxFileBytes) {
        if (error)
            *error = QStringLiteral("the file is too large");
        return false;
    }
    // The service's index by the rule for every file another program
    // wrote: its own single-byte code page, or UTF-8 where it is that.
    if (!decodeFileText(file.readAll(), text)) {
        if (error)
            *error = QStringLiteral("the file is not text");
        return false;
    }
    return true;
}

} // namespace

bool readIndexFile(const QString &path, QVector<QStringList> &rows, QString *error)
{
    QString text;
    if (!readText(path, text, error))
        return false;
    // The index keeps an apostrophe as the character of code 255.
    text.replace(QChar(0xFF), QLatin1Char('\''));
    const QStringList lines = splitLines(text);
    // Rows are built aside and moved to the caller at the end, so a failed read leaves the
    // caller's rows as they were.
    QVector<QStringList> result;
    result.reserve(lines.size());
    for (const QString &line : lines) {
        if (line.isEmpty())
            continue;
        QStringList fields = line.split(QLatin1Char('\t'));
        // A short line is padded, so callers can use columns 0 to 3 without a size check: "A\tB"
        // becomes "A", "B", "", "".
        while (fields.size() < 4)
            fields.append(QString());
        if (fields.size() > 4) {
            // Keep the rest of the line in the last column.
            const QString rest = fields.mid(3).join(QLatin1Char('\t'));
            fields = fields.mid(0, 3);
            fields.append(rest);
        }
        result.append(fields);
    }
    rows = std::move(result);
    return true;
}

bool writeIndexFile(const QString &path, const QVector<QStringList> &rows)
{
    QString text;
    for (const QStringList &row : rows) {
        for (int c = 0; c < 4; ++c) {
            if (c > 0)
                text += QLatin1Char('\t');
            // value() gives an empty text for a missing column, so a short row still gets its
            // three tabs. Columns past the fourth are not written.
            text += row.value(c);
        }
        text += QLatin1String("\r\n");
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(vb::toCp1252(text));
    // QSaveFile remembers a failed write and commit() then returns false, so the result of write()
    // need not be checked apart. Until the commit, the old file stays as it is.
    return file.commit();
}

QString preProcess(const QString &oldPath, const QString &newPath)
{
    const QString prefix = QStringLiteral("PreProcessKDFIndex: ");
    if (!QFileInfo(oldPath).isFile())
        return QStringLiteral("File not found");
    QFile in(oldPath);
    if (!in.open(QIODevice::ReadOnly))
        return prefix + fileDeviceCause(in, FileUse::Read);
    if (in.size() > MaxFileBytes)
        return prefix + QStringLiteral("the index is too large");
    const QByteArray bytes = in.readAll();
    in.close();

    // Bytes are kept as they are (the code-255 apostrophes included); only
    // the tab and line-end bytes matter here.
    QByteArray out;
    out.reserve(bytes.size() + 64);
    int used = 0;
    for (const QByteArray &raw : bytes.split('\n')) {
        QByteArray line = raw;
        // The CR of a CR LF pair goes first; a CR still left in the line is then a line end of its
        // own and is cut by the inner split.
        if (line.endsWith('\r'))
            line.chop(1);
        for (const QByteArray &piece : line.split('\r')) {
            const qsizetype first = piece.indexOf('\t');
            const qsizetype second = first < 0 ? -1 : piece.indexOf('\t', first + 1);
            if (second < 0)
                continue; // not a company line: no symbol field to swap
            // For "ACME Co\tACM\tTools\tNYSE" first is 7 and second is 11: the symbol is the 3
            // bytes from 8, the company the first 7 bytes, and mid(11) brings the rest with its
            // leading tab. The result is "ACM\tACME Co\tTools\tNYSE".
            out += piece.mid(first + 1, second - first - 1);
            out += '\t';
            out += piece.left(first);
            out += piece.mid(second);
            out += "\r\n";
            ++used;
        }
    }
    // Checked before the new file is opened, so a useless download does not replace a usable
    // index.
    if (used == 0)
        return prefix + QStringLiteral("the index holds no company line");
    QSaveFile file(newPath);
    if (!file.open(QIODevice::WriteOnly))
        return prefix + fileDeviceCause(file, FileUse::WriteFolder);
    file.write(out);
    if (!file.commit())
        return prefix + fileDeviceCause(file, FileUse::WriteFolder);
    return QStringLiteral("OK");
}

std::optional<QDate> fileDate(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return std::nullopt;
    const QDateTime written = info.lastModified().toUTC();
    if (!written.isValid())
        return std::nullopt;
    // The day is taken in UTC before one is subtracted. A file written on the 10th at 00:30 in a
    // zone one hour ahead of UTC counts as the 9th at 23:30, and the result is the 8th.
    return written.date().addDays(-1);
}

bool isSafeSymbol(const QString &symbol)
{
    // The leading dot rules out "." and ".." along with hidden file names. A symbol of 32
    // characters passes, one of 33 does not.
    if (symbol.isEmpty() || symbol.size() > 32 || symbol.startsWith(QLatin1Char('.')))
        return false;
    for (const QChar c : symbol) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c == QLatin1Char('/') || c == QLatin1Char('\\')
            || c == QLatin1Char(':'))
            return false;
    }
    return true;
}

QString fillTemplate(const QString &urlTemplate, const QString &email, const QString &password,
                     const QString &clientKey)
{
    // Encoded values hold no "<" or ">", so a value can never bring in a
    // placeholder of its own.
    QString url = urlTemplate;
    // Percent-encoding yields plain ASCII, so fromLatin1 loses nothing. It also keeps characters
    // such as "&" or "+" in a password from being read as part of the query: "a+b" becomes
    // "a%2Bb".
    mdlKDFMisc::ReplaceString(url, QStringLiteral("<E>"), QString::fromLatin1(QUrl::toPercentEncoding(email)));
    mdlKDFMisc::ReplaceString(url, QStringLiteral("<P>"), QString::fromLatin1(QUrl::toPercentEncoding(password)));
    mdlKDFMisc::ReplaceString(url, QStringLiteral("<K>"), QString::fromLatin1(QUrl::toPercentEncoding(clientKey)));
    return url;
}

QUrl requestUrl(const QString &filledTemplate)
{
    QString text = filledTemplate.trimmed();
    if (text.isEmpty())
        return {};
    // Must come before parsing: without a scheme QUrl would take "host/path" as a relative path
    // and find no host.
    if (!text.contains(QLatin1String("://")))
        text.prepend(QLatin1String("https://"));
    QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return {};
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return url;
    if (scheme != QLatin1String("http"))
        return {};
    const QString host = url.host();
    const QHostAddress address(host);
    // A host that is a name and not a numeric address gives a null QHostAddress, so apart from
    // "localhost" names count as remote. No name is looked up here.
    const bool local = host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0
        || (!address.isNull() && address.isLoopback());
    if (!local) {
        // The request carries the member's password: never in clear over
        // the network.
        url.setScheme(QStringLiteral("https"));
        // An explicit port 80 would send the https request to the plain http port; -1 selects the
        // default port of the scheme. Other explicit ports are kept.
        if (url.port() == 80)
            url.setPort(-1);
    }
    return url;
}

QString replyReason(const QString &reply)
{
    const qsizetype colon = reply.indexOf(QLatin1Char(':'));
    // A reply that starts with the colon gives an empty text too, so callers cannot tell it from
    // one without a colon.
    return colon < 0 ? QString() : reply.left(colon);
}

QString statusText(qint32 code)
{
    // These codes have the top bit set and are negative as qint32: -2146697211 is 0x800C0005. The
    // cast lets them match the unsigned labels.
    switch (quint32(code)) {
    case 0x800C0002u: return QStringLiteral("Invalid site address");
    case 0x800C0003u: return QStringLiteral("Cannot start Internet session");
    case 0x800C0004u: return QStringLiteral("Cannot connect to internet server");
    case 0x800C0005u: return QStringLiteral("No Internet connection");
    case 0x800C0006u: return QStringLiteral("Item not found (404)");
    case 0x800C0007u: return QStringLiteral("No data available");
    case 0x800C0008u: return QStringLiteral("Cannot download information");
    case 0x800C0009u: return QStringLiteral("No authentication");
    case 0x800C000Au: return QStringLiteral("Site cannot complete request");
    case 0x800C000Bu: return QStringLiteral("Request timed out");
    case 0x800C000Cu: return QStringLiteral("Invalid request");
    case 0x800C000Du: return QStringLiteral("Invalid protocol or link request");
    case 0x800C000Eu: return QStringLiteral("Security error");
    // Unlike the other texts this one ends in a colon and a space, and the code itself is not part
    // of it.
    default: return QStringLiteral("Processing error: ");
    }
}

} // namespace KUDIndex
