#pragma once

// One request to the member data service per call: the index archive or
// one company's data file. The outcome is a text in Result(): "OK", or the
// message to show. Nothing is thrown, and neither the password nor the
// client key ever appears in a Result text, a log or a file name.
//
// A reply is written only when it is accepted: a failed transfer, an HTTP
// error status, a short error reply, an HTML page, or a body that the
// host's data-file check (the exchange-file reader's) refuses writes
// nothing (an earlier data file of the same symbol is removed on a refused
// reply, so a refused symbol is never taken for a fresh download); the
// index must be a ZIP archive. Files are replaced as a whole. A refused
// reply is told in our words, never in the service's own text as it came
// (only the service's error texts this loader knows are named).
//
// The request blocks the caller through the program's download layer
// (Downloader): a local event loop runs the transfer, bounded by a time
// limit and a limit on silence; cancel() ends it from a progress window.

#include "DownloadFailure.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class Downloader;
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
    // When the last request failed, in its transfer or by a reply that is
    // not what was asked (an error text of the service, an HTML page, a
    // reply the data-file check refuses): the address tried, without the
    // e-mail address, password and key, and the cause; for
    // DownloadFailureText to show after Result(). Empty after a file was
    // stored, a cancel or a request never made.
    const DownloadFailure &failure() const { return m_failure; }

    // Why a reply that should be a company data file is none, in a sentence
    // or two; empty when it is one.
    using DataFileCheck = std::function<QString(const QByteArray &reply)>;
    // The check a data file of the service must pass before it is stored:
    // the host's exchange-file reader. Without one, every reply of the
    // service's error-text length or more that is no HTML page is stored.
    void setDataFileCheck(DataFileCheck check) { m_dataFileCheck = std::move(check); }

    // Time limit of one transfer in milliseconds (default 60 s), and the
    // longest silence it waits through (default 15 s).
    void setTimeout(int msec) { m_timeoutMsec = msec; }
    void setSilenceTimeout(int msec) { m_silenceMsec = msec; }
    // Lets user input through while a request runs; set it only while a
    // modal progress window is up, so that its Cancel can be pressed.
    void setAcceptUserInput(bool accept) { m_acceptUserInput = accept; }
    // Ends the running request; its Result() is "Download cancelled" and
    // nothing is written. Does nothing between requests.
    void cancel();

    // Fetches the index archive into strSavePath + "kdf_index.zip".
    void GetKDFIndex(const QString &strEmail, const QString &strPassword, const QString &strSavePath,
                     const QString &strKUDURL);
    // Fetches the data file of one symbol into strKUDPath +
    // dataFileName(symbol); the symbol is appended to the filled template,
    // percent-encoded.
    void ImportKUDDatafile(const QString &strSymbol, const QString &strEmail, const QString &strPassword,
                           const QString &strKUDPath, const QString &strKUDURL);

    // The name a symbol's data file is stored and looked up under: every
    // "." becomes "_", and the extension is ".KDF" ("BRK.B" -> "BRK_B.KDF"),
    // so the data-file update finds what the service delivered.
    static QString dataFileName(const QString &symbol);

    // Whether the reason is one of the service's own error texts ("Bad
    // key", "Email not in database", "Password does not match", "Ticker not
    // found").
    static bool isServiceReason(const QString &reason);
    // The text of a known error reason of the service; any other reason,
    // which may be anything a server sends, as a general message.
    static QString reasonText(const QString &reason, const QString &symbol);

private:
    // Runs one GET of `url`, the request address made of `filled` (invalid
    // when it is none); 0 and the body, or a failure code, with the failure
    // told in m_failure without `secrets`.
    qint32 fetch(const QUrl &url, const QString &filled, const QStringList &secrets, QByteArray &body);

    // Refuses a reply that came with a success status: nothing of it is
    // kept, and the failure names what came back.
    void refuseReply(const QUrl &url, const QStringList &secrets, const QString &target, const QString &what,
                     const QString &detail = QString());

    QString m_clientKey;
    DataFileCheck m_dataFileCheck;
    int m_status = 0;
    QString m_result;
    DownloadFailure m_failure;
    int m_timeoutMsec = 60000;
    int m_silenceMsec = 15000;
    bool m_acceptUserInput = false;
    Downloader *m_active = nullptr;
};
