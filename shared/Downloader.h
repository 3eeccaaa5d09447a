#pragma once

// The program's one way to fetch something over the network: a data file,
// a quote reply, a version file, a patch. Each call blocks until the
// transfer has ended and returns 0 or a failure code that the callers turn
// into a message.
//
// download() writes the reply through QSaveFile, so a failed, cancelled or
// cut-off transfer never leaves a partial file: the target is either the
// whole new reply or whatever was there before. The target is a plain file
// name inside a folder; a name that would leave the folder is refused before
// any request. fetch() keeps the reply in memory, under the same checks.
//
// Only http and https are fetched. Plain http to another machine is used as
// is, moved to https or refused, as the caller chooses (an address that
// carries a login or the update service's address never goes out in the
// clear); plain http to this machine (loopback) is always accepted, for
// local services. Redirects are followed only when their target passes the
// same test, and never from https down to http.
//
// Only a 2xx reply counts: an error page is never taken for content. A
// transfer ends after a stretch of silence (15 s unless set), after a cap on
// its whole length, when it passes a size cap, or when cancel() is called.
// Bodies sent in chunks without a length are read whole.
//
// While the transfer runs, a local event loop keeps timers and sockets
// going. By default it holds back user input, so the caller's window behaves
// as if the thread were blocked; a caller that shows a modal progress window
// lets input through (setAcceptUserInput) so the window's Cancel works.
//
// Nothing here logs or shows the address: it can carry member
// credentials. errorText() names the kind of failure only; failure() names
// the address tried, stripped of every login and of the values given to
// setSecrets(), and the cause (the name does not resolve, the connection
// was refused, silence, an HTTP status with its standard reason, never the
// server's own phrase, a reply cut short, with how much of it came ("540
// of 1,080 bytes"), a TLS failure (through a proxy, told as the proxy's),
// a proxy that failed, named as the proxy, a redirection that was refused
// or that led to a server that could not be reached, named with the server
// that sent it), for DownloadFailureText to show. Through a proxy, a
// silence, the time limit and a broken connection are the proxy's: the
// cause names it with its port and the failure where it is set. When a
// secure server behind an HTTP proxy never answered, the proxy is asked
// once more for the way (ProxyTunnelProbe), so that what it sent in its
// place (a page of its own) is named.
//
// A name under ".invalid" is reserved never to resolve: it fails as a name
// that does not resolve without asking the name service.

#include "DownloadFailure.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QNetworkProxy>
#include <QObject>
#include <QString>
#include <QUrl>

#include <utility>

class QNetworkAccessManager;
class QNetworkReply;
class ProxyTunnelProbe;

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
    static constexpr qint32 NotData = qint32(0x800C0007u);           // a success reply that is not what was asked
    static constexpr qint32 DownloadFailed = qint32(0x800C0008u);    // any other failed transfer
    static constexpr qint32 AuthenticationRequired = qint32(0x800C0009u); // HTTP 401, 407
    static constexpr qint32 ServerError = qint32(0x800C000Au);       // HTTP 5xx
    static constexpr qint32 TimedOut = qint32(0x800C000Bu);          // silence or whole-transfer limit
    static constexpr qint32 InvalidRequest = qint32(0x800C000Cu);    // HTTP 400
    static constexpr qint32 UnknownProtocol = qint32(0x800C000Du);   // not http or https
    static constexpr qint32 SecurityError = qint32(0x800C000Eu);     // TLS failure, refused redirect or plain http
    static constexpr qint32 CannotWrite = qint32(0x80070005u);       // target cannot be written
    static constexpr qint32 UnsafeTarget = qint32(0x80070057u);      // file name leaves its folder
    static constexpr qint32 TooLarge = qint32(0x80070018u);          // reply passes the size cap
    static constexpr qint32 Cancelled = qint32(0x80004004u);         // cancel() was called
    static constexpr qint32 Busy = qint32(0x800700AAu);              // a transfer of this object runs

    // What to do with a plain http address of another machine.
    enum class PlainHttp {
        Allow,   // fetch it as given (a stored quote template "http://...")
        Upgrade, // fetch the same address over https (it carries secrets)
        Refuse,  // fail with SecurityError without a request (update service)
    };

    // Query fields in order; values are taken as typed and encoded here.
    using QueryItems = QList<std::pair<QString, QString>>;

    explicit Downloader(QObject *parent = nullptr);
    ~Downloader() override;

    // Cap on one whole transfer, in milliseconds (default 60 s).
    void setTimeout(int msec);
    int timeout() const { return m_timeoutMsec; }

    // Longest stretch without a received byte, in milliseconds (default
    // 15 s). A server that accepts the request and then goes quiet is left.
    void setSilenceTimeout(int msec);
    int silenceTimeout() const { return m_silenceMsec; }

    // Largest reply accepted, in bytes (default 64 MiB). A larger announced
    // length fails before the body is read; a body without a length fails
    // as soon as it passes the cap.
    void setMaxSize(qint64 bytes) { m_maxSize = bytes > 0 ? bytes : 1; }
    qint64 maxSize() const { return m_maxSize; }

    // The proxy every later request of this object goes through, its login
    // (given only to the proxy, and never shown) included. Unset, or
    // DefaultProxy: the application's, which is this computer's own proxy
    // setting (its environment, its desktop) unless the program sets one,
    // never for this machine's addresses; a failure that is such a proxy's
    // names this computer's settings as its place. A proxy set here is used
    // for this machine's addresses as well. `place` says where the proxy is
    // set (a whole sentence); a failure that is the proxy's names it in
    // place of the address's setting.
    void setProxy(const QNetworkProxy &proxy, const QString &place = QString())
    {
        m_proxy = proxy;
        m_proxyPlace = place;
    }
    QNetworkProxy proxy() const { return m_proxy; }

    void setPlainHttp(PlainHttp policy) { m_plainHttp = policy; }

    // Set, a success reply that is empty or an HTML page (an error page
    // sent with a success status, a network's sign-in page) is no content:
    // the transfer fails with NotData, its cause says what came ("The
    // server H answered with an HTML page."), and nothing of it is kept.
    // Each part of an answer asked for in parts is judged so.
    void setPagesRefused(bool refused) { m_pagesRefused = refused; }

    // Values the address may carry that failure() must never show (the
    // member's e-mail address and password, a client key). The proxy's
    // login and password count among them without being named here.
    void setSecrets(const QStringList &values) { m_secrets = values; }
    PlainHttp plainHttp() const { return m_plainHttp; }

    // Whether the local event loop passes user input on (false by default).
    // Set it only while a modal window (a progress window) keeps the user
    // away from everything but its Cancel.
    void setAcceptUserInput(bool accept) { m_acceptUserInput = accept; }

    // Fetches the address into folder/fileName and returns Ok or one of the
    // codes above. On failure the target keeps its earlier content (or stays
    // absent). Needs a QCoreApplication; without one the result is NoSession.
    qint32 download(const QUrl &address, const QString &folder, const QString &fileName);
    // The same for an answer asked for in parts: the replies of the
    // addresses, in their order, make the one file (a line end put between
    // two where the first has none), kept only when every part came.
    qint32 download(const QList<QUrl> &addresses, const QString &folder, const QString &fileName);

    // Fetches the address into `body` (emptied first; left empty on failure).
    qint32 fetch(const QUrl &address, QByteArray &body);

    // Whether a transfer of this object is under way.
    bool isRunning() const { return m_running; }

    // The HTTP status of the last reply (0 when none arrived).
    int httpStatus() const { return m_httpStatus; }

    // A short description of the last failure, without the address; empty
    // after a success.
    QString errorText() const { return m_errorText; }

    // The last failure: its code, the address tried (fit to be shown) and
    // its cause. Empty (code Ok) after a success.
    const DownloadFailure &failure() const { return m_failure; }

    // The description errorText() gives for a code.
    static QString textForCode(qint32 code);

    // The failure of a request that was refused before it was sent (an
    // address that is no web address, a scheme refused): its code, the
    // address without `secrets`, and the cause the code gives.
    static DownloadFailure failureBeforeRequest(qint32 code, const QUrl &address, const QStringList &secrets);

    // The failure of a request whose reply came with a success status but
    // is not what was asked: code NotData, the address without `secrets`,
    // and the cause "The server HOST answered with WHAT." followed by
    // `detail` when given. `what` and `detail` are the caller's own words
    // ("an HTML page"), never the reply's text.
    static DownloadFailure failureOfReply(const QUrl &address, const QStringList &secrets, const QString &what,
                                          const QString &detail = QString());

    // `base` with the fields appended to its query, every value encoded, so
    // that "&", "=", "#", "+", "%" and blanks in a value stay inside it:
    // ("/kdffile", {{"email","a+b@c"}}) -> "/kdffile?email=a%2Bb%40c".
    static QUrl withQuery(const QUrl &base, const QueryItems &items);

    // The full path of fileName inside folder, or an empty text when the name
    // is not a plain file name (empty, ".", "..", holding a path separator or
    // a control character) or the folder is empty.
    static QString pathInFolder(const QString &folder, const QString &fileName);

public slots:
    // Ends the running transfer with Cancelled; nothing is kept. Safe to
    // call when nothing runs (it then does nothing).
    void cancel();

signals:
    // Bytes received so far, and the total when the server announced it
    // (otherwise -1).
    void progress(qint64 received, qint64 total);

private:
    // The address to fetch, after the scheme checks; an invalid QUrl and a
    // failure code in `code` when it is refused.
    QUrl checkedAddress(const QUrl &address, qint32 &code) const;

    // Runs one request, handing each piece of a 2xx body to `sink`, which
    // returns false when it cannot take it (CannotWrite).
    template <typename Sink>
    qint32 transfer(const QUrl &url, Sink &&sink);

    qint32 fail(qint32 code);
    // Clears what the last request left and notes the address of this one.
    void startRequest(const QUrl &address);
    // The proxy a request to `url` goes through: the one set here, else the
    // application's or this computer's (NoProxy when none).
    QNetworkProxy proxyFor(const QUrl &url) const;
    // The proxy of the last request as a cause names it after "The proxy"
    // (" p.lan (port 3128)", never its login); empty when the request went
    // straight out.
    QString proxyName() const;
    // Where that proxy is set, a whole sentence: the place given with
    // setProxy(), or this computer's settings (for `url`) for a proxy not
    // set here.
    QString proxyPlace(const QUrl &url) const;
    // Every value a failure must not show: those of setSecrets() and the
    // proxy's login, also as the header that carries it.
    QStringList secrets() const;

    QNetworkAccessManager *m_manager = nullptr;
    QNetworkReply *m_reply = nullptr;
    int m_timeoutMsec = 60000;
    int m_silenceMsec = 15000;
    qint64 m_maxSize = qint64(64) * 1024 * 1024;
    QNetworkProxy m_proxy{QNetworkProxy::DefaultProxy};
    QString m_proxyPlace;
    bool m_proxyFailed = false;
    QString m_failedProxyPlace;
    // The proxy the last request went through, and the probe that asks it
    // again after a failure (null while none runs).
    QNetworkProxy m_lastProxy{QNetworkProxy::NoProxy};
    ProxyTunnelProbe *m_probe = nullptr;
    PlainHttp m_plainHttp = PlainHttp::Allow;
    bool m_pagesRefused = false;
    bool m_acceptUserInput = false;
    bool m_running = false;
    bool m_cancelRequested = false;
    int m_httpStatus = 0;
    QString m_errorText;
    QStringList m_secrets;
    // The address of the request under way and, once it has failed, what
    // the transfer found out; fail() turns them into m_failure.
    QUrl m_tried;
    QString m_cause;
    DownloadFailure m_failure;
};
