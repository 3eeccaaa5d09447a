#include "Downloader.h"

#include "FileCause.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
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
    case QNetworkReply::InsecureRedirectError:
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

// The standard reason of a status; for another status the server's own
// words, kept to plain printable text.
QString reasonOf(int status, const QByteArray &serverPhrase)
{
    switch (status) {
    case 301: return QStringLiteral("Moved Permanently");
    case 302: return QStringLiteral("Found");
    case 303: return QStringLiteral("See Other");
    case 304: return QStringLiteral("Not Modified");
    case 307: return QStringLiteral("Temporary Redirect");
    case 308: return QStringLiteral("Permanent Redirect");
    case 400: return QStringLiteral("Bad Request");
    case 401: return QStringLiteral("Unauthorized");
    case 403: return QStringLiteral("Forbidden");
    case 404: return QStringLiteral("Not Found");
    case 405: return QStringLiteral("Method Not Allowed");
    case 407: return QStringLiteral("Proxy Authentication Required");
    case 408: return QStringLiteral("Request Timeout");
    case 410: return QStringLiteral("Gone");
    case 429: return QStringLiteral("Too Many Requests");
    case 500: return QStringLiteral("Internal Server Error");
    case 501: return QStringLiteral("Not Implemented");
    case 502: return QStringLiteral("Bad Gateway");
    case 503: return QStringLiteral("Service Unavailable");
    case 504: return QStringLiteral("Gateway Timeout");
    default: break;
    }
    QString phrase;
    for (const char c : serverPhrase.left(60)) {
        if (c >= 0x20 && c < 0x7f)
            phrase += QLatin1Char(c);
    }
    return phrase.trimmed();
}

QString hostNotFoundCause(const QUrl &url)
{
    return QStringLiteral("The server name %1 does not resolve: the name service does not know it, or this "
                          "computer has no network connection.")
        .arg(serverOf(url));
}

QString statusCause(const QUrl &url, int status, const QByteArray &serverPhrase)
{
    const QString reason = reasonOf(status, serverPhrase);
    return QStringLiteral("The server %1 answered with HTTP status %2%3.")
        .arg(serverOf(url))
        .arg(status)
        .arg(reason.isEmpty() ? QString() : QLatin1Char(' ') + reason);
}

// Qt's own text of a failure may hold the address; it is used only with
// every form of the address taken out.
QString withoutAddress(QString text, const QUrl &url)
{
    for (const QString &form : {url.toString(), url.toString(QUrl::FullyEncoded), url.toDisplayString(),
                                QString::fromLatin1(url.toEncoded()), url.toString(QUrl::RemoveQuery)}) {
        if (!form.isEmpty())
            text.replace(form, QStringLiteral("the address"));
    }
    if (text.contains(QLatin1String("://")) || text.contains(QLatin1Char('?')))
        return QString();
    return text.trimmed();
}

// Why a transfer that the network layer ended failed, in the user's words.
QString causeOfReply(QNetworkReply::NetworkError error, int status, const QByteArray &serverPhrase, const QUrl &url,
                     const QStringList &tlsErrors, const QString &qtText, const QString &proxy)
{
    const QString server = serverOf(url);
    if (status == 407)
        return QStringLiteral("The proxy%1 answered with HTTP status 407 Proxy Authentication Required: it refused "
                              "the login given, or asks for one.")
            .arg(proxy);
    if (status >= 300)
        return statusCause(url, status, serverPhrase);
    const QString detail = withoutAddress(qtText, url);
    // Through a proxy every connection is the proxy's: the network layer
    // tells its refusal, silence or unknown name as the server's.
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
        default:
            break;
        }
    }
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("The server %1 refused the connection on port %2: no service listens there, or a "
                              "firewall turns the connection away.")
            .arg(server)
            .arg(portOf(url));
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("The server %1 closed the connection before it answered.").arg(server);
    case QNetworkReply::HostNotFoundError:
        return hostNotFoundCause(url);
    case QNetworkReply::TimeoutError:
        return QStringLiteral("The connection to the server %1 timed out.").arg(server);
    case QNetworkReply::SslHandshakeFailedError: {
        // Qt's text repeats what the sentence says before the library's
        // own words.
        QString words = tlsErrors.isEmpty() ? detail : tlsErrors.join(QStringLiteral("; "));
        for (const QLatin1String lead : {QLatin1String("SSL handshake failed: "),
                                         QLatin1String("Error during SSL handshake: ")}) {
            if (words.startsWith(lead))
                words.remove(0, lead.size());
        }
        if (words.endsWith(QLatin1Char('.')))
            words.chop(1);
        return QStringLiteral("The secure (TLS) connection to the server %1 failed%2.")
            .arg(server, words.isEmpty() ? QString() : QStringLiteral(": ") + words);
    }
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
        return QStringLiteral("The network is not available: this computer has no network connection.");
    case QNetworkReply::TooManyRedirectsError:
        return QStringLiteral("The server %1 redirected the request too many times.").arg(server);
    case QNetworkReply::InsecureRedirectError:
        return QStringLiteral("The server %1 redirected the secure request to a plain http address, which is "
                              "refused.")
            .arg(server);
    case QNetworkReply::ProxyConnectionRefusedError:
        return QStringLiteral("The proxy%1 refused the connection.").arg(proxy);
    case QNetworkReply::ProxyConnectionClosedError:
        return QStringLiteral("The proxy%1 closed the connection before it answered.").arg(proxy);
    case QNetworkReply::ProxyNotFoundError:
        return QStringLiteral("The name of the proxy%1 does not resolve.").arg(proxy);
    case QNetworkReply::ProxyTimeoutError:
        return QStringLiteral("The proxy%1 did not answer in time.").arg(proxy);
    case QNetworkReply::ProxyAuthenticationRequiredError:
        return QStringLiteral("The proxy%1 refused the login given, or asks for one.").arg(proxy);
    case QNetworkReply::AuthenticationRequiredError:
        return QStringLiteral("The server %1 asks for a login.").arg(server);
    case QNetworkReply::ProtocolUnknownError:
        return QStringLiteral("Only http and https addresses are downloaded.");
    case QNetworkReply::ProtocolFailure:
        return QStringLiteral("The reply of the server %1 could not be read as HTTP.").arg(server);
    default:
        break;
    }
    return QStringLiteral("The transfer from the server %1 failed%2.")
        .arg(server, detail.isEmpty() ? QStringLiteral(" (network error %1)").arg(int(error)) : QStringLiteral(": ") + detail);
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
    failure.cause = code == Ok ? QString() : causeOfCode(code, address);
    return failure;
}

QString Downloader::proxyName() const
{
    const QNetworkProxy proxy =
        m_proxy.type() == QNetworkProxy::DefaultProxy ? QNetworkProxy::applicationProxy() : m_proxy;
    if (proxy.type() == QNetworkProxy::NoProxy || proxy.type() == QNetworkProxy::DefaultProxy
        || proxy.hostName().isEmpty())
        return QString();
    return QStringLiteral(" %1 (port %2)").arg(proxy.hostName()).arg(proxy.port());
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
    m_failure.code = code;
    m_failure.address = DownloadFailureText::shownAddress(m_tried, m_secrets);
    m_failure.cause = m_cause.isEmpty() ? causeOfCode(code, m_tried) : m_cause;
    return code;
}

void Downloader::cancel()
{
    if (!m_running)
        return;
    m_cancelRequested = true;
    if (m_reply)
        m_reply->abort();
}

template <typename Sink>
qint32 Downloader::transfer(const QUrl &url, Sink &&sink)
{
    if (!m_manager)
        m_manager = new QNetworkAccessManager(this);
    m_manager->setProxy(m_proxy);
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(10);
    // The network layer's own watch on silence; the timer below keeps the
    // same limit so that the result is TimedOut whichever fires first.
    request.setTransferTimeout(m_silenceMsec);
    const std::unique_ptr<QNetworkReply> reply(m_manager->get(request));
    m_reply = reply.get();

    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QTimer silence;
    silence.setSingleShot(true);
    bool silent = false;
    bool overtime = false;
    bool redirectRefused = false;
    QUrl refusedRedirect;
    bool writeFailed = false;
    bool tooLarge = false;
    QStringList tlsErrors;
    qint64 received = 0;
    QUrl current = url;

    const auto isSuccessStatus = [&reply] {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        return status >= 200 && status < 300;
    };
    const auto takeAvailable = [&] {
        // Error pages and redirection bodies never reach the sink.
        if (writeFailed || tooLarge || !isSuccessStatus())
            return;
        const QByteArray data = reply->readAll();
        if (data.isEmpty())
            return;
        received += data.size();
        if (received > m_maxSize) {
            tooLarge = true;
            reply->abort();
            return;
        }
        if (!sink(data)) {
            writeFailed = true;
            reply->abort();
        }
    };

    connect(reply.get(), &QNetworkReply::redirected, &loop, [&](const QUrl &to) {
        const QUrl next = current.resolved(to);
        qint32 nextCode = Ok;
        const QUrl checked = checkedAddress(next, nextCode);
        const bool downgrade = isHttps(current) && !isHttps(next) && !isLoopbackHost(next.host());
        if (nextCode != Ok || checked != next || downgrade) {
            redirectRefused = true;
            refusedRedirect = next;
            reply->abort();
            return;
        }
        current = next;
        emit reply->redirectAllowed();
    });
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
    connect(&deadline, &QTimer::timeout, &loop, [&] {
        overtime = true;
        reply->abort();
    });
    connect(&silence, &QTimer::timeout, &loop, [&] {
        silent = true;
        reply->abort();
    });

    deadline.start(m_timeoutMsec);
    silence.start(m_silenceMsec);
    if (!reply->isFinished() && !m_cancelRequested)
        loop.exec(m_acceptUserInput ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    deadline.stop();
    silence.stop();
    reply->disconnect(this);
    reply->disconnect(&loop);
    m_reply = nullptr;

    m_httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString server = serverOf(current);
    const QString silenceCause =
        QStringLiteral("The server %1 sent nothing for %2, so the request was given up.")
            .arg(server, secondsText(m_silenceMsec));
    if (m_cancelRequested)
        return Cancelled;
    if (overtime) {
        m_cause = QStringLiteral("The transfer from the server %1 did not end within %2, so it was given up.")
                      .arg(server, secondsText(m_timeoutMsec));
        return TimedOut;
    }
    if (silent) {
        m_cause = silenceCause;
        return TimedOut;
    }
    if (redirectRefused) {
        m_cause = QStringLiteral("The server %1 redirected the request to %2, which is refused: a redirection may "
                                 "not leave https or lead to an address of another kind.")
                      .arg(server, DownloadFailureText::shownAddress(refusedRedirect, m_secrets));
        return SecurityError;
    }
    if (tooLarge) {
        m_cause = QStringLiteral("The reply of the server %1 is larger than %2, more than such a file can be.")
                      .arg(server, sizeText(m_maxSize));
        return TooLarge;
    }
    if (writeFailed)
        return CannotWrite; // the caller names the file
    if (reply->error() == QNetworkReply::OperationCanceledError) {
        m_cause = silenceCause; // the network layer's silence watch
        return TimedOut;
    }
    const QByteArray phrase = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
    if (reply->error() != QNetworkReply::NoError) {
        m_cause = causeOfReply(reply->error(), m_httpStatus, phrase, current, tlsErrors, reply->errorString(),
                               proxyName());
        return codeForReply(reply->error(), m_httpStatus);
    }
    if (!isSuccessStatus()) {
        m_cause = statusCause(current, m_httpStatus, phrase);
        return DownloadFailed;
    }
    takeAvailable();
    if (tooLarge) {
        m_cause = QStringLiteral("The reply of the server %1 is larger than %2, more than such a file can be.")
                      .arg(server, sizeText(m_maxSize));
        return TooLarge;
    }
    if (writeFailed)
        return CannotWrite;
    return Ok;
}

qint32 Downloader::download(const QUrl &address, const QString &folder, const QString &fileName)
{
    if (m_running)
        return fail(Busy);
    startRequest(address);

    const QString target = pathInFolder(folder, fileName);
    if (target.isEmpty())
        return fail(UnsafeTarget);
    qint32 code = Ok;
    const QUrl url = checkedAddress(address, code);
    if (code != Ok)
        return fail(code);
    m_tried = url;
    if (neverResolves(url.host()))
        return fail(HostNotFound);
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

    m_running = true;
    m_cancelRequested = false;
    code = transfer(url, [&file](const QByteArray &data) { return file.write(data) == data.size(); });
    m_running = false;
    m_cancelRequested = false;
    if (code == CannotWrite)
        return cannotWrite();
    if (code != Ok)
        return fail(code);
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
    m_tried = address;
}
