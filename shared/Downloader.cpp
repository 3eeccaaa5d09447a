#include "Downloader.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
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
    bool timedOut = false;
    bool redirectRefused = false;
    bool writeFailed = false;
    bool tooLarge = false;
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
            reply->abort();
            return;
        }
        current = next;
        emit reply->redirectAllowed();
    });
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
    const auto stop = [&] {
        timedOut = true;
        reply->abort();
    };
    connect(&deadline, &QTimer::timeout, &loop, stop);
    connect(&silence, &QTimer::timeout, &loop, stop);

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
    if (m_cancelRequested)
        return Cancelled;
    if (timedOut)
        return TimedOut;
    if (redirectRefused)
        return SecurityError;
    if (tooLarge)
        return TooLarge;
    if (writeFailed)
        return CannotWrite;
    if (reply->error() == QNetworkReply::OperationCanceledError)
        return TimedOut; // the network layer's silence watch
    if (reply->error() != QNetworkReply::NoError)
        return codeForReply(reply->error(), m_httpStatus);
    if (!isSuccessStatus())
        return DownloadFailed;
    takeAvailable();
    if (tooLarge)
        return TooLarge;
    if (writeFailed)
        return CannotWrite;
    return Ok;
}

qint32 Downloader::download(const QUrl &address, const QString &folder, const QString &fileName)
{
    if (m_running)
        return fail(Busy);
    m_errorText.clear();
    m_httpStatus = 0;

    const QString target = pathInFolder(folder, fileName);
    if (target.isEmpty())
        return fail(UnsafeTarget);
    qint32 code = Ok;
    const QUrl url = checkedAddress(address, code);
    if (code != Ok)
        return fail(code);
    if (!QCoreApplication::instance())
        return fail(NoSession);

    // Opened before the request, so a folder that cannot take the file
    // costs no network traffic. Without commit() the old file stays.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return fail(CannotWrite);

    m_running = true;
    m_cancelRequested = false;
    code = transfer(url, [&file](const QByteArray &data) { return file.write(data) == data.size(); });
    m_running = false;
    m_cancelRequested = false;
    if (code != Ok)
        return fail(code);
    if (!file.commit())
        return fail(CannotWrite);
    return Ok;
}

qint32 Downloader::fetch(const QUrl &address, QByteArray &body)
{
    if (m_running)
        return fail(Busy);
    body.clear();
    m_errorText.clear();
    m_httpStatus = 0;

    qint32 code = Ok;
    const QUrl url = checkedAddress(address, code);
    if (code != Ok)
        return fail(code);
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
