#pragma once

// Blocking download of one address into one file, the way the data-file and
// quote updates need it: the call returns when the transfer has ended, with
// 0 or a failure code that the callers turn into a message.
//
// The reply is written through QSaveFile, so a failed or cut-off transfer
// never leaves a partial file: the target is either the whole new reply or
// whatever was there before. The target is a plain file name inside a
// folder; a name that would leave the folder is refused before any request.
// Only http and https are fetched. Plain http to another machine is used as
// is or moved to https, as the caller chooses; plain http to this machine
// (loopback) is always accepted. Redirects are followed only when their
// target passes the same test, and never from https down to http.
//
// While the transfer runs, a local event loop keeps timers and sockets
// going but holds back user input, so the caller's window behaves as if the
// thread were blocked. The whole transfer is bounded by a time limit.
//
// Nothing here logs or stores the address: it can carry member credentials.

#include <QObject>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;

class Downloader : public QObject
{
    Q_OBJECT

public:
    // Result codes, the values of the platform download these callers were
    // written against, so the callers' tables of messages apply unchanged.
    static constexpr qint32 Ok = 0;
    static constexpr qint32 InvalidAddress = qint32(0x800C0002u);    // "Invalid site address"
    static constexpr qint32 NoSession = qint32(0x800C0003u);         // no event loop to run on
    static constexpr qint32 CannotConnect = qint32(0x800C0004u);     // connection refused
    static constexpr qint32 HostNotFound = qint32(0x800C0005u);      // name lookup failed, no network
    static constexpr qint32 NotFound = qint32(0x800C0006u);          // HTTP 404 or 410
    static constexpr qint32 DownloadFailed = qint32(0x800C0008u);    // any other failed transfer
    static constexpr qint32 AuthenticationRequired = qint32(0x800C0009u); // HTTP 401, 407
    static constexpr qint32 ServerError = qint32(0x800C000Au);       // HTTP 5xx
    static constexpr qint32 TimedOut = qint32(0x800C000Bu);
    static constexpr qint32 InvalidRequest = qint32(0x800C000Cu);    // HTTP 400
    static constexpr qint32 UnknownProtocol = qint32(0x800C000Du);   // not http or https
    static constexpr qint32 SecurityError = qint32(0x800C000Eu);     // TLS failure, refused redirect
    static constexpr qint32 CannotWrite = qint32(0x80070005u);       // target cannot be written
    static constexpr qint32 UnsafeTarget = qint32(0x80070057u);      // file name leaves its folder

    // What to do with a plain http address of another machine.
    enum class PlainHttp {
        Allow,   // fetch it as given
        Upgrade, // fetch the same address over https (it carries secrets)
    };

    explicit Downloader(QObject *parent = nullptr);
    ~Downloader() override;

    // Time limit of one whole transfer, in milliseconds (default 60 s).
    void setTimeout(int msec);
    int timeout() const { return m_timeoutMsec; }

    void setPlainHttp(PlainHttp policy) { m_plainHttp = policy; }
    PlainHttp plainHttp() const { return m_plainHttp; }

    // Fetches the address into folder/fileName and returns Ok or one of the
    // codes above. On failure the target keeps its earlier content (or stays
    // absent). Needs a QCoreApplication; without one the result is NoSession.
    qint32 download(const QUrl &address, const QString &folder, const QString &fileName);

    // A short description of the last failure, without the address; empty
    // after a success.
    QString errorText() const { return m_errorText; }

    // The full path of fileName inside folder, or an empty text when the name
    // is not a plain file name (empty, ".", "..", holding a path separator or
    // a control character) or the folder is empty.
    static QString pathInFolder(const QString &folder, const QString &fileName);

signals:
    // Bytes received so far, and the total when the server announced it
    // (otherwise -1).
    void progress(qint64 received, qint64 total);

private:
    // The address to fetch, after the scheme checks; an invalid QUrl and a
    // failure code in `code` when it is refused.
    QUrl checkedAddress(const QUrl &address, qint32 &code) const;

    QNetworkAccessManager *m_manager = nullptr;
    int m_timeoutMsec = 60000;
    PlainHttp m_plainHttp = PlainHttp::Allow;
    QString m_errorText;
};
