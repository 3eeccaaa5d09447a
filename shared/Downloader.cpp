#include "Downloader.h"

#include "FileCause.h"
#include "ProxyTunnelProbe.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QHostAddress>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkProxyFactory>
#include <QNetworkRequest>
#include <QSaveFile>
#if QT_CONFIG(ssl)
#include <QSslError>
#endif
#include <QTimer>
#include <QUrlQuery>

#include <memory>

namespace {

bool isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    QHostAddress address;
    return address.setAddress(host) && address.isLoopback();
}

bool isHttps(const QUrl &url)
{
    return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

// The HTTP status decides first: a server can refuse in many ways that the
// network layer reports under one error.
qint32 codeForReply(QNetworkReply::NetworkError error, int status)
{
    if (status >= 400) {
        switch (status) {
        case 400:
            return Downloader::InvalidRequest;
        case 401:
        case 407:
            return Downloader::AuthenticationRequired;
        case 404:
        case 410:
            return Downloader::NotFound;
        default:
            return status >= 500 ? Downloader::ServerError : Downloader::DownloadFailed;
        }
    }
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::ProxyConnectionRefusedError:
        return Downloader::CannotConnect;
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
        return Downloader::HostNotFound;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError:
        return Downloader::TimedOut;
    case QNetworkReply::SslHandshakeFailedError:
        return Downloader::SecurityError;
    case QNetworkReply::ContentNotFoundError:
    case QNetworkReply::ContentGoneError:
        return Downloader::NotFound;
    case QNetworkReply::AuthenticationRequiredError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
        return Downloader::AuthenticationRequired;
    case QNetworkReply::ProtocolUnknownError:
        return Downloader::UnknownProtocol;
    case QNetworkReply::ProtocolInvalidOperationError:
        return Downloader::InvalidRequest;
    default:
        return Downloader::DownloadFailed;
    }
}

// Descriptions name what went wrong but never the address.
QString describeCode(qint32 code)
{
    switch (code) {
    case Downloader::InvalidAddress:
        return QStringLiteral("The address is not a valid web address.");
    case Downloader::NoSession:
        return QStringLiteral("The download cannot start without a running application.");
    case Downloader::CannotConnect:
        return QStringLiteral("The server refused the connection.");
    case Downloader::HostNotFound:
        return QStringLiteral("The server could not be found.");
    case Downloader::NotFound:
        return QStringLiteral("The server does not have the file.");
    case Downloader::AuthenticationRequired:
        return QStringLiteral("The server asks for a login.");
    case Downloader::ServerError:
        return QStringLiteral("The server could not complete the request.");
    case Downloader::TimedOut:
        return QStringLiteral("The transfer did not end within the time limit.");
    case Downloader::InvalidRequest:
        return QStringLiteral("The server rejected the request.");
    case Downloader::UnknownProtocol:
        return QStringLiteral("Only http and https addresses are downloaded.");
    case Downloader::SecurityError:
        return QStringLiteral("The secure connection failed or a redirection was refused.");
    case Downloader::CannotWrite:
        return QStringLiteral("The downloaded file cannot be written.");
    case Downloader::UnsafeTarget:
        return QStringLiteral("The file name is not a plain file name.");
    case Downloader::TooLarge:
        return QStringLiteral("The reply is larger than expected.");
    case Downloader::Cancelled:
        return QStringLiteral("The download was cancelled.");
    case Downloader::Busy:
        return QStringLiteral("Another download is still running.");
    case Downloader::NotData:
        return QStringLiteral("The reply is not what was asked for.");
    default:
        return QStringLiteral("The download failed.");
    }
}


// A name reserved never to resolve (RFC 6761): answered here, as name
// services should, without a question to one.
bool neverResolves(const QString &host)
{
    QString name = host.toLower();
    if (name.endsWith(QLatin1Char('.')))
        name.chop(1);
    return name == QLatin1String("invalid") || name.endsWith(QLatin1String(".invalid"));
}

QString serverOf(const QUrl &url)
{
    return url.host().isEmpty() ? QStringLiteral("the server") : url.host();
}

// "The server H answered with WHAT.", WHAT in our words ("an HTML page").
QString answeredWith(const QUrl &url, const QString &what)
{
    return QStringLiteral("The server %1 answered with %2.").arg(serverOf(url), what);
}

// Redirections are followed up to this many in one transfer; one more
// is taken for a loop.
constexpr int kMaxRedirections = 10;

// The statuses whose Location is followed. 305 (Use Proxy) is not: it
// would send the request through a proxy the server chose.
bool isFollowedRedirection(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

int portOf(const QUrl &url)
{
    return url.port(isHttps(url) ? 443 : 80);
}

QString secondsText(int msec)
{
    const double seconds = msec / 1000.0;
    return QString::number(seconds, 'g', 4) + (seconds == 1.0 ? QStringLiteral(" second") : QStringLiteral(" seconds"));
}

QString sizeText(qint64 bytes)
{
    if (bytes < 1024 * 1024)
        return QStringLiteral("%1 bytes").arg(bytes);
    return QString::number(double(bytes) / (1024.0 * 1024.0), 'g', 4) + QStringLiteral(" MB");
}

// A count as a reader reads it: "1,080".
QString countText(qint64 count)
{
    return QLocale(QLocale::English).toString(count);
}

// "1,080 bytes", "1 byte".
QString bytesText(qint64 count)
{
    return countText(count) + (count == 1 ? QStringLiteral(" byte") : QStringLiteral(" bytes"));
}

// "540 of 1,080 bytes", "540 bytes" (-1: no length announced).
QString partText(qint64 received, qint64 announced)
{
    return announced >= 0 ? QStringLiteral("%1 of %2").arg(countText(received), bytesText(announced))
                          : bytesText(received);
}

// How far a reply's body came: "after 540 of 1,080 bytes of its reply",
// "after 540 bytes of its reply", "before the first byte of its reply
// (1,080 bytes announced)". `announced` is -1 when the server gave no
// length (or gave the length of a packed body).
QString howFarPhrase(qint64 received, qint64 announced, const QString &whose = QStringLiteral("its reply"))
{
    if (received <= 0)
        return QStringLiteral("before the first byte of %1%2")
            .arg(whose, announced > 0 ? QStringLiteral(" (%1 announced)").arg(bytesText(announced)) : QString());
    return QStringLiteral("after %1 of %2").arg(partText(received, announced), whose);
}

// The standard reason of a status, from our own table: the phrase a server
// sends may be anything, the request it answers included, and is never
// shown. Empty for a status HTTP does not define.
QString reasonOf(int status)
{
    switch (status) {
    case 300: return QStringLiteral("Multiple Choices");
    case 301: return QStringLiteral("Moved Permanently");
    case 302: return QStringLiteral("Found");
    case 303: return QStringLiteral("See Other");
    case 304: return QStringLiteral("Not Modified");
    case 305: return QStringLiteral("Use Proxy");
    case 307: return QStringLiteral("Temporary Redirect");
    case 308: return QStringLiteral("Permanent Redirect");
    case 400: return QStringLiteral("Bad Request");
    case 401: return QStringLiteral("Unauthorized");
    case 402: return QStringLiteral("Payment Required");
    case 403: return QStringLiteral("Forbidden");
    case 404: return QStringLiteral("Not Found");
    case 405: return QStringLiteral("Method Not Allowed");
    case 406: return QStringLiteral("Not Acceptable");
    case 407: return QStringLiteral("Proxy Authentication Required");
    case 408: return QStringLiteral("Request Timeout");
    case 409: return QStringLiteral("Conflict");
    case 410: return QStringLiteral("Gone");
    case 411: return QStringLiteral("Length Required");
    case 412: return QStringLiteral("Precondition Failed");
    case 413: return QStringLiteral("Content Too Large");
    case 414: return QStringLiteral("URI Too Long");
    case 415: return QStringLiteral("Unsupported Media Type");
    case 416: return QStringLiteral("Range Not Satisfiable");
    case 417: return QStringLiteral("Expectation Failed");
    case 421: return QStringLiteral("Misdirected Request");
    case 422: return QStringLiteral("Unprocessable Content");
    case 423: return QStringLiteral("Locked");
    case 425: return QStringLiteral("Too Early");
    case 426: return QStringLiteral("Upgrade Required");
    case 428: return QStringLiteral("Precondition Required");
    case 429: return QStringLiteral("Too Many Requests");
    case 431: return QStringLiteral("Request Header Fields Too Large");
    case 451: return QStringLiteral("Unavailable For Legal Reasons");
    case 500: return QStringLiteral("Internal Server Error");
    case 501: return QStringLiteral("Not Implemented");
    case 502: return QStringLiteral("Bad Gateway");
    case 503: return QStringLiteral("Service Unavailable");
    case 504: return QStringLiteral("Gateway Timeout");
    case 505: return QStringLiteral("HTTP Version Not Supported");
    case 507: return QStringLiteral("Insufficient Storage");
    case 511: return QStringLiteral("Network Authentication Required");
    default: return QString();
    }
}

QString hostNotFoundCause(const QUrl &url)
{
    return QStringLiteral("The server name %1 does not resolve: the name service does not know it, or this "
                          "computer has no network connection.")
        .arg(serverOf(url));
}

// "HTTP status 404 Not Found"; "HTTP status 499" for a status without a
// standard reason.
QString statusWords(int status)
{
    const QString reason = reasonOf(status);
    return QStringLiteral("HTTP status %1%2").arg(status).arg(reason.isEmpty() ? QString() : QLatin1Char(' ') + reason);
}

QString statusCause(const QUrl &url, int status)
{
    // A redirection that reaches here was not followed: it named no
    // address, or one of a kind that is not followed.
    const bool redirection = status >= 300 && status < 400 && status != 304;
    return QStringLiteral("The server %1 answered with %2%3.")
        .arg(serverOf(url), statusWords(status),
             redirection ? QStringLiteral(", a redirection, which is not followed") : QString());
}

// Qt's own text of a failure may hold the address and the server's reason
// phrase; it is used only with every form of the address and the phrase
// taken out.
QString withoutAddress(QString text, const QUrl &url)
{
    const qsizetype replied = text.indexOf(QLatin1String(" - server replied"));
    if (replied >= 0)
        text.truncate(replied);
    for (const QString &form : {url.toString(), url.toString(QUrl::FullyEncoded), url.toDisplayString(),
                                QString::fromLatin1(url.toEncoded()), url.toString(QUrl::RemoveQuery)}) {
        if (!form.isEmpty())
            text.replace(form, QStringLiteral("the address"));
    }
    if (text.contains(QLatin1String("://")) || text.contains(QLatin1Char('?')))
        return QString();
    return text.trimmed();
}

// What the network layer knew when a transfer ended with an error.
struct ReplyFacts
{
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    int status = 0;            // the status of the last answer received
    QUrl url;                  // the address last asked
    QStringList tlsErrors;
    QString qtText;
    QString proxy;             // " p.lan (port 3128)", empty without a proxy
    // When a redirection was followed: the server that sent it, its status
    // and where it led (shown form).
    QString redirectedBy;
    int redirectStatus = 0;
    QString redirectShown;
    // How the transfer ended: the network layer's error, a silence longer
    // than the limit, or the whole transfer's time limit.
    enum class Ending { Error, Silence, Overtime };
    Ending ending = Ending::Error;
    int silenceMsec = 0;
    int timeoutMsec = 0;
    // Of a success reply: the bytes of its body that came, and its
    // announced length (-1 when none was, or when the body came packed).
    qint64 received = 0;
    qint64 announced = -1;
    // Through an HTTP proxy to a secure server, with no answer of the
    // server: what the proxy answered when asked again for the way.
    ProxyTunnelProbe::Answer tunnel;
};

// The first sentence of a failure met after a redirection was followed.
QString redirectLead(const QString &by, int status, const QString &shownTarget)
{
    return QStringLiteral("The server %1 answered with %2, a redirection to %3, which was followed. ")
        .arg(by, statusWords(status), shownTarget);
}

struct ReplyCause
{
    QString cause;
    bool proxyFailed = false; // the proxy, not the server, failed
};

// Whether the network layer's error is the server's answer (an HTTP
// refusal of the content or by the server); otherwise the connection
// broke off before an answer.
bool errorHasItsOwnStatus(QNetworkReply::NetworkError error)
{
    const int value = int(error);
    return (value >= 201 && value <= 299) || (value >= 401 && value <= 499);
}

// "for 15 seconds" after a silence, "within 60 seconds" after the whole
// transfer's limit.
QString quietPhrase(const ReplyFacts &facts)
{
    return facts.ending == ReplyFacts::Ending::Overtime ? QStringLiteral("within ") + secondsText(facts.timeoutMsec)
                                                        : QStringLiteral("for ") + secondsText(facts.silenceMsec);
}

// What a proxy sent with its status 200 to the request for the way to a
// server, in our words; empty when nothing came with it.
QString tunnelPageKind(const ProxyTunnelProbe::Answer &tunnel)
{
    const QString kind = DownloadFailureText::pageOrEmptyKind(tunnel.body);
    if (!tunnel.body.isEmpty())
        return kind.isEmpty() ? QStringLiteral("a reply of %1").arg(bytesText(qMax<qint64>(tunnel.announced, tunnel.body.size())))
                              : kind;
    if (tunnel.announced > 0)
        return QStringLiteral("a reply of %1").arg(bytesText(tunnel.announced));
    return QString();
}

// Through an HTTP proxy to a secure server that never answered: what the
// proxy answered when asked again for the way, as the cause; empty when
// the second asking told nothing more.
QString tunnelCause(const ReplyFacts &facts, const QString &proxy, const QString &server)
{
    using Kind = ProxyTunnelProbe::Answer::Kind;
    const ProxyTunnelProbe::Answer &tunnel = facts.tunnel;
    const bool closed = facts.ending == ReplyFacts::Ending::Error;
    const QString gaveUp = QStringLiteral(", so the request was given up");
    if (tunnel.kind == Kind::Silent && !closed)
        return QStringLiteral("The proxy%1 sent nothing %2%3: it did not answer the request to open the way to the "
                              "server %4.")
            .arg(proxy, quietPhrase(facts), gaveUp, server);
    if (tunnel.kind != Kind::Answered)
        return QString();
    if (tunnel.status == 200) {
        const QString page = tunnelPageKind(tunnel);
        if (!page.isEmpty())
            return QStringLiteral("The proxy%1 answered the request to open the way to the server %2 with HTTP status "
                                  "200 and %3 of its own in place of the server's secure (TLS) answer, as the proxy "
                                  "of a hotel's or another public network does with its sign-in page.%4")
                .arg(proxy, server, page,
                     closed ? QString()
                            : QStringLiteral(" Nothing more came %1%2.").arg(quietPhrase(facts), gaveUp));
        return closed ? QStringLiteral("The proxy%1 opened the way to the server %2, and the connection through it "
                                       "closed before the server's secure (TLS) answer came.")
                            .arg(proxy, server)
                      : QStringLiteral("The proxy%1 opened the way to the server %2, and nothing came from the server "
                                       "through it %3%4.")
                            .arg(proxy, server, quietPhrase(facts), gaveUp);
    }
    return QStringLiteral("No answer of the server %1 came through the proxy%2; asked again for the way to the "
                          "server, the proxy answered with %3.")
        .arg(server, proxy, statusWords(tunnel.status));
}

// Why a transfer given up for silence or for its time limit failed. With
// a proxy every connection is the proxy's, so it is named.
QString quietCause(const ReplyFacts &facts, const QString &proxy, const QString &server)
{
    const bool answered = facts.status >= 200 && facts.status < 300;
    const QString gaveUp = QStringLiteral(", so the request was given up");
    if (facts.ending == ReplyFacts::Ending::Overtime) {
        const QString howFar =
            answered ? QLatin1Char(' ') + howFarPhrase(facts.received, facts.announced) : QString();
        if (!proxy.isEmpty() && !answered) {
            const QString tunnel = tunnelCause(facts, proxy, server);
            if (!tunnel.isEmpty())
                return tunnel;
        }
        return QStringLiteral("The transfer from the server %1%2 did not end within %3, so it was given up%4.")
            .arg(server, proxy.isEmpty() ? QString() : QStringLiteral(" through the proxy") + proxy,
                 secondsText(facts.timeoutMsec), howFar);
    }
    const QString seconds = secondsText(facts.silenceMsec);
    if (proxy.isEmpty()) {
        if (answered && facts.received > 0)
            return QStringLiteral("The server %1 sent nothing more for %2 %3%4.")
                .arg(server, seconds, howFarPhrase(facts.received, facts.announced), gaveUp);
        if (answered)
            return QStringLiteral("The server %1 sent the head of its reply and then nothing for %2%3.")
                .arg(server, seconds, gaveUp);
        return QStringLiteral("The server %1 sent nothing for %2%3.").arg(server, seconds, gaveUp);
    }
    if (answered && facts.received > 0)
        return QStringLiteral("The reply of the server %1 stopped after %2: nothing more came through the proxy%3 for "
                              "%4%5.")
            .arg(server, partText(facts.received, facts.announced), proxy, seconds, gaveUp);
    if (answered)
        return QStringLiteral("The head of the reply of the server %1 came through the proxy%2, and then nothing for "
                              "%3%4.")
            .arg(server, proxy, seconds, gaveUp);
    const QString tunnel = tunnelCause(facts, proxy, server);
    if (!tunnel.isEmpty())
        return tunnel;
    return QStringLiteral("Nothing came through the proxy%1 for %2%3: the proxy did not answer, or the server %4 "
                          "behind it did not.")
        .arg(proxy, seconds, gaveUp, server);
}

// Why a transfer that the network layer ended failed, in the user's words.
ReplyCause causeOfReply(ReplyFacts facts)
{
    const QUrl &url = facts.url;
    const QString server = serverOf(url);
    const QString &proxy = facts.proxy;
    QNetworkReply::NetworkError error = facts.error;
    const int status = facts.status;
    QString lead;
    // The server a redirection led to never answered: the redirection is
    // named first.
    if (!facts.redirectedBy.isEmpty() && (facts.ending != ReplyFacts::Ending::Error || !errorHasItsOwnStatus(error)))
        lead = redirectLead(facts.redirectedBy, facts.redirectStatus, facts.redirectShown);
    const auto told = [&lead](const QString &cause, bool proxyFailed = false) {
        return ReplyCause{lead + cause, proxyFailed};
    };
    if (facts.ending != ReplyFacts::Ending::Error)
        return told(quietCause(facts, proxy, server), !proxy.isEmpty());

    if (status == 407)
        return told(QStringLiteral("The proxy%1 answered with HTTP status 407 Proxy Authentication Required: it "
                                   "refused the login given, or asks for one.")
                        .arg(proxy),
                    true);
    if (!proxy.isEmpty() && (status == 502 || status == 504))
        return told(QStringLiteral("The proxy%1 answered with %2: it got no answer from the server %3.")
                        .arg(proxy, statusWords(status), server),
                    true);
    if (status >= 300)
        return told(statusCause(url, status));
    // An answer came and its connection closed before its end.
    if (status >= 200 && error == QNetworkReply::RemoteHostClosedError) {
        if (proxy.isEmpty())
            return told(QStringLiteral("The server %1 closed the connection %2: the reply was cut short.")
                            .arg(server, howFarPhrase(facts.received, facts.announced)));
        return told(QStringLiteral("The connection through the proxy%1 closed %2: the reply was cut short.")
                        .arg(proxy, howFarPhrase(facts.received, facts.announced,
                                                 QStringLiteral("the reply of the server ") + server)),
                    true);
    }
    // A secure connection through the proxy closed before the server's
    // answer: the proxy's second answer says whether it was the proxy's
    // page.
    if (!proxy.isEmpty() && status == 0 && error == QNetworkReply::RemoteHostClosedError) {
        const QString tunnel = tunnelCause(facts, proxy, server);
        if (!tunnel.isEmpty())
            return told(tunnel, true);
    }
    const QString detail = withoutAddress(facts.qtText, url);
    // Through a proxy every connection is the proxy's: the network layer
    // tells its refusal, silence or unknown name as the server's, and the
    // failures of a secure connection's tunnel by the proxy as unknown
    // ones.
    if (!proxy.isEmpty()) {
        switch (error) {
        case QNetworkReply::ConnectionRefusedError:
            error = QNetworkReply::ProxyConnectionRefusedError;
            break;
        case QNetworkReply::RemoteHostClosedError:
            error = QNetworkReply::ProxyConnectionClosedError;
            break;
        case QNetworkReply::HostNotFoundError:
            error = QNetworkReply::ProxyNotFoundError;
            break;
        case QNetworkReply::TimeoutError:
            error = QNetworkReply::ProxyTimeoutError;
            break;
        case QNetworkReply::UnknownNetworkError:
        case QNetworkReply::UnknownProxyError:
        case QNetworkReply::ProtocolFailure:
            if (facts.qtText.contains(QLatin1String("refused"), Qt::CaseInsensitive))
                error = QNetworkReply::ProxyConnectionRefusedError;
            else if (facts.qtText.contains(QLatin1String("authentication"), Qt::CaseInsensitive))
                error = QNetworkReply::ProxyAuthenticationRequiredError;
            else
                return told(QStringLiteral("The proxy%1 did not pass the connection on to the server %2: it refused "
                                           "to open the way to it, or did not answer as an HTTP proxy does.")
                                .arg(proxy, server),
                            true);
            break;
        default:
            break;
        }
    }
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
        return told(QStringLiteral("The server %1 refused the connection on port %2: no service listens there, or a "
                                   "firewall turns the connection away.")
                        .arg(server)
                        .arg(portOf(url)));
    case QNetworkReply::RemoteHostClosedError:
        return told(QStringLiteral("The server %1 closed the connection before it answered.").arg(server));
    case QNetworkReply::HostNotFoundError:
        return told(hostNotFoundCause(url));
    case QNetworkReply::TimeoutError:
        return told(QStringLiteral("The connection to the server %1 timed out.").arg(server));
    case QNetworkReply::SslHandshakeFailedError: {
        // The certificate's faults are told in Qt's words; without them
        // only the library's own codes are left.
        QString words = facts.tlsErrors.join(QStringLiteral("; "));
        if (words.isEmpty() && proxy.isEmpty()) {
            // Qt's text repeats what the sentence says before the
            // library's own words.
            words = detail;
            for (const QLatin1String lead : {QLatin1String("SSL handshake failed: "),
                                             QLatin1String("Error during SSL handshake: ")}) {
                if (words.startsWith(lead))
                    words.remove(0, lead.size());
            }
        }
        if (words.endsWith(QLatin1Char('.')))
            words.chop(1);
        if (proxy.isEmpty())
            return told(QStringLiteral("The secure (TLS) connection to the server %1 failed%2.")
                            .arg(server, words.isEmpty() ? QString() : QStringLiteral(": ") + words));
        // Through a proxy, a handshake that broke with no certificate to
        // judge met something other than the server's secure answer: most
        // often the proxy's own page. The proxy is named, and so is its
        // setting.
        if (words.isEmpty())
            words = QStringLiteral("the proxy answered in place of the server, as a proxy does that shows a page of "
                                   "its own (the sign-in page of a hotel's or another public network), or it does "
                                   "not pass secure connections on");
        return told(QStringLiteral("The secure (TLS) connection to the server %1 through the proxy%2 failed: %3.")
                        .arg(server, proxy, words),
                    true);
    }
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
        return told(QStringLiteral("The network is not available: this computer has no network connection."));
    case QNetworkReply::ProxyConnectionRefusedError:
        return told(QStringLiteral("The proxy%1 refused the connection.").arg(proxy), true);
    case QNetworkReply::ProxyConnectionClosedError:
        return told(QStringLiteral("The proxy%1 closed the connection before it answered.").arg(proxy), true);
    case QNetworkReply::ProxyNotFoundError:
        return told(QStringLiteral("The name of the proxy%1 does not resolve.").arg(proxy), true);
    case QNetworkReply::ProxyTimeoutError:
        return told(QStringLiteral("The proxy%1 did not answer in time.").arg(proxy), true);
    case QNetworkReply::ProxyAuthenticationRequiredError:
        return told(QStringLiteral("The proxy%1 refused the login given, or asks for one.").arg(proxy), true);
    case QNetworkReply::UnknownProxyError:
        return told(QStringLiteral("The proxy%1 failed%2.")
                        .arg(proxy, detail.isEmpty() ? QString() : QStringLiteral(": ") + detail),
                    true);
    case QNetworkReply::AuthenticationRequiredError:
        return told(QStringLiteral("The server %1 asks for a login.").arg(server));
    case QNetworkReply::ProtocolUnknownError:
        return told(QStringLiteral("Only http and https addresses are downloaded."));
    case QNetworkReply::ProtocolFailure:
        return told(QStringLiteral("The reply of the server %1 could not be read as HTTP.").arg(server));
    default:
        break;
    }
    return told(QStringLiteral("The transfer from the server %1 failed%2.")
                    .arg(server, detail.isEmpty() ? QStringLiteral(" (network error %1)").arg(int(error))
                                                  : QStringLiteral(": ") + detail));
}

// A proxy's name as a message shows it: a server setting written as an
// address ("http://ann:pw@p.lan") names the proxy by its host alone.
QString proxyHostShown(QString host)
{
    const qsizetype scheme = host.indexOf(QLatin1String("://"));
    if (scheme >= 0)
        host.remove(0, scheme + 3);
    const qsizetype login = host.lastIndexOf(QLatin1Char('@'));
    if (login >= 0)
        host.remove(0, login + 1);
    return host;
}

// Where a proxy that Tessel was not given comes from: this computer's
// settings, by the environment variable that names it when one does.
QString systemProxyPlace(const QNetworkProxy &proxy, const QUrl &url)
{
    if (proxy.type() == QNetworkProxy::NoProxy || proxy.hostName().isEmpty())
        return QString();
    const QString scheme = url.scheme().toLower();
    QStringList names{scheme + QStringLiteral("_proxy"), scheme.toUpper() + QStringLiteral("_PROXY")};
    for (const QString &name : {QStringLiteral("all_proxy"), QStringLiteral("ALL_PROXY"),
                                QStringLiteral("http_proxy"), QStringLiteral("HTTP_PROXY")}) {
        if (!names.contains(name))
            names << name;
    }
    for (const QString &name : std::as_const(names)) {
        const QString value = qEnvironmentVariable(name.toLatin1().constData()).trimmed();
        if (value.isEmpty())
            continue;
        const QUrl named(value.contains(QLatin1String("://")) ? value : QStringLiteral("http://") + value);
        if (named.host().compare(proxyHostShown(proxy.hostName()), Qt::CaseInsensitive) == 0
            && named.port(proxy.port()) == proxy.port())
            return QStringLiteral("The proxy is this computer's own setting, the environment variable %1.").arg(name);
    }
    return QStringLiteral("The proxy is this computer's own setting: its desktop's network proxy settings, or the "
                          "environment variables http_proxy, https_proxy and all_proxy.");
}

// Why a redirection to `next` is not followed: `code` is what the address
// checks made of it, `downgrade` whether it leaves https for plain http.
QString refusedRedirectReason(const QUrl &next, qint32 code, bool downgrade)
{
    switch (code) {
    case Downloader::UnknownProtocol:
        return next.scheme().isEmpty()
            ? QStringLiteral("a redirection is followed only to an http or https address")
            : QStringLiteral("a redirection is followed only to an http or https address, and this one begins with "
                             "\"%1:\"")
                  .arg(next.scheme());
    case Downloader::InvalidAddress:
        return QStringLiteral("it is not a complete web address");
    default:
        break;
    }
    if (downgrade)
        return QStringLiteral("a redirection may not leave https for plain http");
    // The service is asked only over https, and the redirection leads to
    // plain http of another machine.
    return QStringLiteral("this service is asked only over https, and the redirection leads to plain http");
}

// Why a request failed that never reached the network, or ended without
// anything further known.
QString causeOfCode(qint32 code, const QUrl &url)
{
    switch (code) {
    case Downloader::InvalidAddress:
        return QStringLiteral("The address is not a complete web address: it needs http:// or https:// and the "
                              "name of a server.");
    case Downloader::UnknownProtocol:
        return url.scheme().isEmpty()
            ? QStringLiteral("Only http and https addresses are downloaded.")
            : QStringLiteral("Only http and https addresses are downloaded; this one begins with \"%1:\".")
                  .arg(url.scheme());
    case Downloader::SecurityError:
        return QStringLiteral("The address is plain http; this service is asked only over https, so that nothing "
                              "it carries goes over the network in the clear.");
    case Downloader::HostNotFound:
        return hostNotFoundCause(url);
    default:
        return describeCode(code);
    }
}

} // namespace

Downloader::Downloader(QObject *parent)
    : QObject(parent)
{
}

Downloader::~Downloader() = default;

void Downloader::setTimeout(int msec)
{
    m_timeoutMsec = msec > 0 ? msec : 1;
}

void Downloader::setSilenceTimeout(int msec)
{
    m_silenceMsec = msec > 0 ? msec : 1;
}

QString Downloader::textForCode(qint32 code)
{
    return describeCode(code);
}

DownloadFailure Downloader::failureBeforeRequest(qint32 code, const QUrl &address, const QStringList &secrets)
{
    DownloadFailure failure;
    failure.code = code;
    failure.address = DownloadFailureText::shownAddress(address, secrets);
    failure.cause =
        code == Ok ? QString() : DownloadFailureText::withoutSecrets(causeOfCode(code, address), secrets);
    failure.secrets = secrets;
    failure.secrets.removeAll(QString());
    return failure;
}

QNetworkProxy Downloader::proxyFor(const QUrl &url) const
{
    if (m_proxy.type() != QNetworkProxy::DefaultProxy)
        return m_proxy;
    // As the network layer asks: the application's proxy, else this
    // computer's settings (its environment, its desktop), none for this
    // machine's own addresses.
    return QNetworkProxyFactory::proxyForQuery(QNetworkProxyQuery(url)).value(0, QNetworkProxy::NoProxy);
}

DownloadFailure Downloader::failureOfReply(const QUrl &address, const QStringList &secrets, const QString &what,
                                           const QString &detail)
{
    DownloadFailure failure;
    failure.code = NotData;
    failure.address = DownloadFailureText::shownAddress(address, secrets);
    failure.cause = DownloadFailureText::withoutSecrets(
        answeredWith(address, what) + (detail.isEmpty() ? QString() : QLatin1Char(' ') + detail), secrets);
    failure.secrets = secrets;
    failure.secrets.removeAll(QString());
    return failure;
}

QString Downloader::proxyName() const
{
    const QNetworkProxy &proxy = m_lastProxy;
    if (proxy.type() == QNetworkProxy::NoProxy || proxy.type() == QNetworkProxy::DefaultProxy
        || proxy.hostName().isEmpty())
        return QString();
    return QStringLiteral(" %1 (port %2)").arg(proxyHostShown(proxy.hostName())).arg(proxy.port());
}

QString Downloader::proxyPlace(const QUrl &url) const
{
    if (m_proxy.type() != QNetworkProxy::DefaultProxy)
        return m_proxyPlace;
    return systemProxyPlace(m_lastProxy, url);
}

QStringList Downloader::secrets() const
{
    QStringList all = m_secrets;
    // The login of each proxy a request of this object may have gone
    // through, and the header that carries it.
    for (const QNetworkProxy &proxy : {m_proxy, m_lastProxy}) {
        if (proxy.user().isEmpty() && proxy.password().isEmpty())
            continue;
        all << proxy.user() << proxy.password()
            << QString::fromLatin1((proxy.user() + u':' + proxy.password()).toUtf8().toBase64());
    }
    all.removeAll(QString());
    all.removeDuplicates();
    return all;
}

QUrl Downloader::withQuery(const QUrl &base, const QueryItems &items)
{
    // QUrlQuery leaves "+" as it stands, and a form-reading server takes it
    // for a blank; values are therefore percent-encoded whole first, which
    // QUrlQuery keeps as given.
    QUrlQuery query(base);
    for (const auto &[key, value] : items)
        query.addQueryItem(QString::fromLatin1(QUrl::toPercentEncoding(key)),
                           QString::fromLatin1(QUrl::toPercentEncoding(value)));
    QUrl url = base;
    url.setQuery(query);
    return url;
}

QString Downloader::pathInFolder(const QString &folder, const QString &fileName)
{
    if (folder.isEmpty() || fileName.isEmpty() || fileName == QLatin1String(".")
        || fileName == QLatin1String(".."))
        return QString();
    for (const QChar c : fileName) {
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7f)
            return QString();
    }
    const QDir dir(folder);
    const QString path = dir.absoluteFilePath(fileName);
    if (QDir::cleanPath(QFileInfo(path).absolutePath()) != QDir::cleanPath(dir.absolutePath()))
        return QString();
    return path;
}

QUrl Downloader::checkedAddress(const QUrl &address, qint32 &code) const
{
    code = Ok;
    if (!address.isValid() || address.isRelative()) {
        code = InvalidAddress;
        return QUrl();
    }
    const QString scheme = address.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        code = UnknownProtocol;
        return QUrl();
    }
    if (address.host().isEmpty()) {
        code = InvalidAddress;
        return QUrl();
    }
    QUrl url = address;
    if (scheme == QLatin1String("http") && !isLoopbackHost(url.host())) {
        switch (m_plainHttp) {
        case PlainHttp::Allow:
            break;
        case PlainHttp::Upgrade:
            url.setScheme(QStringLiteral("https"));
            break;
        case PlainHttp::Refuse:
            code = SecurityError;
            return QUrl();
        }
    }
    return url;
}

qint32 Downloader::fail(qint32 code)
{
    m_errorText = describeCode(code);
    const QStringList hidden = secrets();
    m_failure.code = code;
    m_failure.address = DownloadFailureText::shownAddress(m_tried, hidden);
    m_failure.cause =
        DownloadFailureText::withoutSecrets(m_cause.isEmpty() ? causeOfCode(code, m_tried) : m_cause, hidden);
    m_failure.proxyPlace = m_proxyFailed ? m_failedProxyPlace : QString();
    m_failure.secrets = hidden;
    return code;
}

void Downloader::cancel()
{
    if (!m_running)
        return;
    m_cancelRequested = true;
    if (m_reply)
        m_reply->abort();
    if (m_probe)
        m_probe->cancel();
}

template <typename Sink>
qint32 Downloader::transfer(const QUrl &url, Sink &&sink)
{
    if (!m_manager)
        m_manager = new QNetworkAccessManager(this);
    m_manager->setProxy(m_proxy);

    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QTimer silence;
    silence.setSingleShot(true);
    bool silent = false;
    bool overtime = false;
    bool redirectRefused = false;
    QUrl refusedRedirect;
    QString refusedReason;
    bool redirectLoop = false;
    bool writeFailed = false;
    bool tooLarge = false;
    // With pages refused, the start of a success reply is held back until
    // it is judged, so that nothing of a page reaches the sink.
    bool judged = !m_pagesRefused;
    QByteArray held;
    QString refusedKind;
    QStringList tlsErrors;
    qint64 received = 0;
    QUrl current = url;
    // The last redirection followed: who sent it, with what status, and
    // whether it led to a name reserved never to resolve.
    QString redirectedBy;
    int redirectStatus = 0;
    bool redirectUnresolved = false;
    std::unique_ptr<QNetworkReply> reply;

    const auto isSuccessStatus = [&reply] {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        return status >= 200 && status < 300;
    };
    // Whether the held start of the reply may go on to the sink.
    const auto judge = [&] {
        judged = true;
        refusedKind = DownloadFailureText::pageOrEmptyKind(held);
        return refusedKind.isEmpty();
    };
    const auto takeAvailable = [&] {
        // Error pages and redirection bodies never reach the sink.
        if (writeFailed || tooLarge || !refusedKind.isEmpty() || !isSuccessStatus())
            return;
        QByteArray data = reply->readAll();
        if (data.isEmpty())
            return;
        received += data.size();
        if (received > m_maxSize) {
            tooLarge = true;
            reply->abort();
            return;
        }
        if (!judged) {
            held += data;
            if (held.size() < DownloadFailureText::kJudgedLength)
                return;
            if (!judge()) {
                reply->abort();
                return;
            }
            data = std::exchange(held, QByteArray());
        }
        if (!sink(data)) {
            writeFailed = true;
            reply->abort();
        }
    };

    // The limits hold for the whole transfer, every redirection included.
    connect(&deadline, &QTimer::timeout, &loop, [&] {
        overtime = true;
        if (m_reply)
            m_reply->abort();
    });
    connect(&silence, &QTimer::timeout, &loop, [&] {
        silent = true;
        if (m_reply)
            m_reply->abort();
    });
    deadline.start(m_timeoutMsec);

    // Each redirection is followed here, one request at a time, so that
    // every target passes the address checks before it is asked and the
    // count of redirections is ours: the network layer's own following
    // may end a chain of redirections early, after a few of them, with
    // neither an answer nor an error, and ask one address more than once.
    for (int followed = 0;; ++followed) {
        QNetworkRequest request(current);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        // The network layer's own watch on silence; the timer above keeps
        // the same limit so that the result is TimedOut whichever fires
        // first.
        request.setTransferTimeout(m_silenceMsec);
        m_lastProxy = proxyFor(current);
        reply.reset(m_manager->get(request));
        m_reply = reply.get();

#if QT_CONFIG(ssl)
        connect(reply.get(), &QNetworkReply::sslErrors, &loop, [&tlsErrors](const QList<QSslError> &errors) {
            for (const QSslError &error : errors)
                tlsErrors << error.errorString();
        });
#endif
        connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, [&] {
            silence.start(m_silenceMsec);
            const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
            if (isSuccessStatus() && length.isValid() && length.toLongLong() > m_maxSize) {
                tooLarge = true;
                reply->abort();
            }
        });
        connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
            silence.start(m_silenceMsec);
            takeAvailable();
        });
        connect(reply.get(), &QNetworkReply::downloadProgress, this, &Downloader::progress);
        connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);

        silence.start(m_silenceMsec);
        if (!reply->isFinished() && !m_cancelRequested && !overtime)
            loop.exec(m_acceptUserInput ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
        silence.stop();
        reply->disconnect(this);
        reply->disconnect(&loop);
        m_reply = nullptr;
        if (m_cancelRequested || overtime || silent || tooLarge || writeFailed || !refusedKind.isEmpty()
            || reply->error() != QNetworkReply::NoError)
            break;

        const QUrl location = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (!isFollowedRedirection(status) || location.isEmpty())
            break; // an answer, or a redirection told by its status
        const QUrl next = current.resolved(location);
        qint32 nextCode = Ok;
        const QUrl checked = checkedAddress(next, nextCode);
        const bool downgrade = isHttps(current) && !isHttps(next) && !isLoopbackHost(next.host());
        if (nextCode != Ok || checked != next || downgrade) {
            redirectRefused = true;
            refusedRedirect = next;
            refusedReason = refusedRedirectReason(next, nextCode, downgrade);
            break;
        }
        if (followed == kMaxRedirections) {
            redirectLoop = true;
            break;
        }
        redirectedBy = serverOf(current);
        redirectStatus = status;
        current = next;
        if (neverResolves(next.host())) {
            redirectUnresolved = true;
            break;
        }
    }
    deadline.stop();

    m_httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString server = serverOf(current);
    if (m_cancelRequested)
        return Cancelled;
    // What the network layer knew, for the one routine that words causes.
    const auto factsOf = [&](ReplyFacts::Ending ending) {
        ReplyFacts facts;
        facts.ending = ending;
        facts.error = reply->error();
        facts.status = m_httpStatus;
        facts.url = current;
        facts.tlsErrors = tlsErrors;
        facts.qtText = reply->errorString();
        facts.proxy = proxyName();
        facts.silenceMsec = m_silenceMsec;
        facts.timeoutMsec = m_timeoutMsec;
        if (isSuccessStatus()) {
            facts.received = received + reply->bytesAvailable();
            const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
            const QByteArray packing = reply->rawHeader("Content-Encoding").trimmed().toLower();
            if (length.isValid() && (packing.isEmpty() || packing == "identity"))
                facts.announced = length.toLongLong();
        }
        if (!redirectedBy.isEmpty()) {
            facts.redirectedBy = redirectedBy;
            facts.redirectStatus = redirectStatus;
            facts.redirectShown = DownloadFailureText::shownAddress(current, secrets());
        }
        return facts;
    };
    const auto toldBy = [&](ReplyFacts facts) {
        // A secure server behind an HTTP proxy that never answered: the
        // network layer has swallowed what the proxy said, so the proxy is
        // asked once more for the way.
        const QNetworkProxy &proxy = m_lastProxy;
        if (facts.status == 0 && isHttps(current) && proxy.type() == QNetworkProxy::HttpProxy
            && (facts.ending != ReplyFacts::Ending::Error || facts.error == QNetworkReply::RemoteHostClosedError)) {
            ProxyTunnelProbe probe;
            m_probe = &probe;
            // Bounded by the limits the transfer had, and short: the user
            // has waited through one of them already.
            const int limit = qMin(qMin(m_silenceMsec, m_timeoutMsec), 3000);
            facts.tunnel = probe.ask(proxy, current.host(), quint16(current.port(443)), limit, m_acceptUserInput);
            m_probe = nullptr;
        }
        const ReplyCause told = causeOfReply(facts);
        m_cause = told.cause;
        m_proxyFailed = told.proxyFailed;
        if (told.proxyFailed)
            m_failedProxyPlace = proxyPlace(current);
    };
    const auto quiet = [&](ReplyFacts::Ending ending) {
        toldBy(factsOf(ending));
        return m_cancelRequested ? Cancelled : TimedOut;
    };
    if (overtime)
        return quiet(ReplyFacts::Ending::Overtime);
    if (silent)
        return quiet(ReplyFacts::Ending::Silence);
    if (redirectRefused) {
        m_cause = QStringLiteral("The server %1 redirected the request to %2, which is refused: %3.")
                      .arg(server, DownloadFailureText::shownAddress(refusedRedirect, secrets()), refusedReason);
        return SecurityError;
    }
    if (redirectLoop) {
        m_cause = QStringLiteral("The server %1 redirected the request again and again and gave no answer.")
                      .arg(server);
        return DownloadFailed;
    }
    if (redirectUnresolved) {
        m_cause = redirectLead(redirectedBy, redirectStatus, DownloadFailureText::shownAddress(current, secrets()))
            + hostNotFoundCause(current);
        return HostNotFound;
    }
    if (tooLarge) {
        m_cause = QStringLiteral("The reply of the server %1 is larger than %2, more than such a file can be.")
                      .arg(server, sizeText(m_maxSize));
        return TooLarge;
    }
    if (writeFailed)
        return CannotWrite; // the caller names the file
    const auto refusedReply = [&] {
        m_cause = answeredWith(current, refusedKind);
        return NotData;
    };
    if (!refusedKind.isEmpty())
        return refusedReply();
    if (reply->error() == QNetworkReply::OperationCanceledError)
        return quiet(ReplyFacts::Ending::Silence); // the network layer's own watch on silence
    if (reply->error() != QNetworkReply::NoError) {
        toldBy(factsOf(ReplyFacts::Ending::Error));
        if (m_cancelRequested)
            return Cancelled;
        return codeForReply(reply->error(), m_httpStatus);
    }
    if (!isSuccessStatus()) {
        m_cause = statusCause(current, m_httpStatus);
        return DownloadFailed;
    }
    takeAvailable();
    if (tooLarge) {
        m_cause = QStringLiteral("The reply of the server %1 is larger than %2, more than such a file can be.")
                      .arg(server, sizeText(m_maxSize));
        return TooLarge;
    }
    if (!refusedKind.isEmpty() || (!judged && !judge()))
        return refusedReply();
    if ((!held.isEmpty() && !sink(held)) || writeFailed)
        return CannotWrite;
    return Ok;
}

qint32 Downloader::download(const QUrl &address, const QString &folder, const QString &fileName)
{
    return download(QList<QUrl>{address}, folder, fileName);
}

qint32 Downloader::download(const QList<QUrl> &addresses, const QString &folder, const QString &fileName)
{
    if (m_running)
        return fail(Busy);
    startRequest(addresses.value(0));

    const QString target = pathInFolder(folder, fileName);
    if (target.isEmpty())
        return fail(UnsafeTarget);
    // Every address is judged before anything is fetched.
    QList<QUrl> urls;
    for (const QUrl &address : addresses) {
        qint32 code = Ok;
        const QUrl url = checkedAddress(address, code);
        m_tried = code == Ok ? url : address;
        if (code != Ok)
            return fail(code);
        if (neverResolves(url.host()))
            return fail(HostNotFound);
        urls << url;
    }
    if (!QCoreApplication::instance())
        return fail(NoSession);

    // Opened before the request, so a folder that cannot take the file
    // costs no network traffic. Without commit() the old file stays.
    QSaveFile file(target);
    const auto cannotWrite = [&] {
        m_cause = QStringLiteral("The downloaded file %1 cannot be written: %2.")
                      .arg(target, fileDeviceCause(file, FileUse::WriteFolder));
        return fail(CannotWrite);
    };
    if (!file.open(QIODevice::WriteOnly))
        return cannotWrite();

    char last = '\n';
    for (const QUrl &url : std::as_const(urls)) {
        startRequest(url);
        // A part that does not end its last line is ended before the next.
        bool started = false;
        m_running = true;
        m_cancelRequested = false;
        const qint32 code = transfer(url, [&](const QByteArray &data) {
            if (!started && last != '\n' && file.write("\r\n") != 2)
                return false;
            started = true;
            last = data.back();
            return file.write(data) == data.size();
        });
        m_running = false;
        m_cancelRequested = false;
        if (code == CannotWrite)
            return cannotWrite();
        if (code != Ok)
            return fail(code);
    }
    if (!file.commit())
        return cannotWrite();
    return Ok;
}

qint32 Downloader::fetch(const QUrl &address, QByteArray &body)
{
    if (m_running)
        return fail(Busy);
    body.clear();
    startRequest(address);

    qint32 code = Ok;
    const QUrl url = checkedAddress(address, code);
    if (code != Ok)
        return fail(code);
    m_tried = url;
    if (neverResolves(url.host()))
        return fail(HostNotFound);
    if (!QCoreApplication::instance())
        return fail(NoSession);

    m_running = true;
    m_cancelRequested = false;
    QByteArray collected;
    code = transfer(url, [&collected](const QByteArray &data) {
        collected += data;
        return true;
    });
    m_running = false;
    m_cancelRequested = false;
    if (code != Ok)
        return fail(code);
    body = collected;
    return Ok;
}

void Downloader::startRequest(const QUrl &address)
{
    m_errorText.clear();
    m_httpStatus = 0;
    m_failure = DownloadFailure();
    m_cause.clear();
    m_proxyFailed = false;
    m_failedProxyPlace.clear();
    m_lastProxy = QNetworkProxy(QNetworkProxy::NoProxy);
    m_tried = address;
}
