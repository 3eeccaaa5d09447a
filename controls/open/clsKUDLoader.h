#pragma once

// One request to the member data service per call: the index archive or
// one company's data file. The outcome is a text in Result(): "OK", or the
// message to show. Nothing is thrown, and neither the password nor the
// client key ever appears in a Result text, a log or a file name.
//
// A reply is written only when it is accepted: a failed transfer, an HTTP
// error status or a short error reply writes nothing (an earlier data file
// of the same symbol is removed on an error reply, so a refused symbol is
// never taken for a fresh download). Files are replaced as a whole.
//
// The request blocks the caller: a local event loop runs the transfer with
// user input held back, bounded by a time limit.

#include <QString>
#include <QVariant>

class QUrl;

class clsKUDLoader
{
public:
    // Download failure codes (the values the service's callers map to texts).
    static constexpr qint32 InvalidAddress = qint32(0x800C0002u);
    static constexpr qint32 CannotConnect = qint32(0x800C0004u);
    static constexpr qint32 NoConnection = qint32(0x800C0005u);
    static constexpr qint32 NotFound = qint32(0x800C0006u);
    static constexpr qint32 DownloadFailed = qint32(0x800C0008u);
    static constexpr qint32 NoAuthentication = qint32(0x800C0009u);
    static constexpr qint32 ServerError = qint32(0x800C000Au);
    static constexpr qint32 TimedOut = qint32(0x800C000Bu);
    static constexpr qint32 InvalidRequest = qint32(0x800C000Cu);
    static constexpr qint32 InvalidProtocol = qint32(0x800C000Du);
    static constexpr qint32 SecurityError = qint32(0x800C000Eu);

    explicit clsKUDLoader(const QString &clientKey = QString());

    // Always empty.
    QVariant CurrentFile() const { return {}; }
    // 2 while a request runs, otherwise 0.
    int Status() const { return m_status; }
    QString Result() const { return m_result; }

    // Time limit of one transfer in milliseconds (default 60 s).
    void setTimeout(int msec) { m_timeoutMsec = msec; }

    // Fetches the index archive into strSavePath + "kdf_index.zip".
    void GetKDFIndex(const QString &strEmail, const QString &strPassword, const QString &strSavePath,
                     const QString &strKUDURL);
    // Fetches the data file of one symbol into strKUDPath + symbol + ".KDF";
    // the symbol is appended to the filled template, percent-encoded.
    void ImportKUDDatafile(const QString &strSymbol, const QString &strEmail, const QString &strPassword,
                           const QString &strKUDPath, const QString &strKUDURL);

    // The text of a known error reason of the service; an unknown reason
    // comes back unchanged, an empty one as a general message.
    static QString reasonText(const QString &reason, const QString &symbol);

private:
    // Runs one GET; 0 and the body, or a failure code.
    qint32 fetch(const QUrl &url, QByteArray &body);

    QString m_clientKey;
    int m_status = 0;
    QString m_result;
    int m_timeoutMsec = 60000;
};
