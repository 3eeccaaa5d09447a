#include "clsKUDLoader.h"

#include "KUDIndex.h"
#include "VB.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>

namespace {

// A reply shorter than this is the service's error text, not a file.
constexpr int ErrorReplyLimit = 200;

bool writeWhole(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(bytes);
    return file.commit();
}

qint32 codeForReply(QNetworkReply *reply, bool timedOut)
{
    if (timedOut)
        return clsKUDLoader::TimedOut;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status == 404 || status == 410)
        return clsKUDLoader::NotFound;
    if (status == 401 || status == 403 || status == 407)
        return clsKUDLoader::NoAuthentication;
    if (status == 400)
        return clsKUDLoader::InvalidRequest;
    if (status >= 500)
        return clsKUDLoader::ServerError;
    switch (reply->error()) {
    case QNetworkReply::NoError:
        break;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
        return clsKUDLoader::CannotConnect;
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
        return clsKUDLoader::NoConnection;
    case QNetworkReply::TimeoutError:
        return clsKUDLoader::TimedOut;
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::InsecureRedirectError:
    case QNetworkReply::TooManyRedirectsError:
        return clsKUDLoader::SecurityError;
    case QNetworkReply::ProtocolUnknownError:
        return clsKUDLoader::InvalidProtocol;
    default:
        return clsKUDLoader::DownloadFailed;
    }
    if (status != 0 && (status < 200 || status >= 300))
        return clsKUDLoader::DownloadFailed;
    return 0;
}

} // namespace

clsKUDLoader::clsKUDLoader(const QString &clientKey)
    : m_clientKey(clientKey)
{
}

QString clsKUDLoader::reasonText(const QString &reason, const QString &symbol)
{
    if (reason == QLatin1String("Bad key"))
        return QStringLiteral("There is a problem with the software download key");
    if (reason == QLatin1String("Email not in database"))
        return QStringLiteral("Bad email address");
    if (reason == QLatin1String("Password does not match"))
        return QStringLiteral("Bad password");
    if (reason == QLatin1String("Ticker not found") && !symbol.isNull())
        return QStringLiteral("Bad Company Ticker ") + symbol;
    if (reason.trimmed().isEmpty())
        return QStringLiteral("The member data service sent an error reply");
    return reason.trimmed();
}

qint32 clsKUDLoader::fetch(const QUrl &url, QByteArray &body)
{
    body.clear();
    if (!url.isValid())
        return InvalidAddress;
    if (!QCoreApplication::instance())
        return qint32(0x800C0003u);

    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    // Redirects only to an address that is no less safe (never https to
    // http); nothing is cached.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setMaximumRedirectsAllowed(5);

    QNetworkReply *reply = manager.get(request);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool timedOut = false;
    bool tooLarge = false;
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64) {
        if (received > KUDIndex::MaxFileBytes && !tooLarge) {
            tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(m_timeoutMsec);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    timer.stop();

    qint32 code = tooLarge ? DownloadFailed : codeForReply(reply, timedOut);
    if (code == 0)
        body = reply->readAll();
    reply->deleteLater();
    return code;
}

void clsKUDLoader::GetKDFIndex(const QString &strEmail, const QString &strPassword, const QString &strSavePath,
                               const QString &strKUDURL)
{
    m_status = 2;
    m_result.clear();
    if (strEmail.isEmpty()) {
        m_result = QStringLiteral("No email address");
    } else if (strPassword.isEmpty()) {
        m_result = QStringLiteral("No password");
    } else {
        const QUrl url = KUDIndex::requestUrl(KUDIndex::fillTemplate(strKUDURL, strEmail, strPassword, m_clientKey));
        QByteArray body;
        const qint32 code = fetch(url, body);
        const QString target = KUDIndex::joinPath(strSavePath, QStringLiteral("kdf_index.zip"));
        if (code != 0) {
            m_result = KUDIndex::statusText(code);
        } else if (body.size() - 1 < ErrorReplyLimit) {
            // The archive is judged on all but its last byte.
            QFile::remove(target);
            m_result = reasonText(KUDIndex::replyReason(vb::fromCp1252(body.left(body.size() - 1))), QString());
        } else if (!writeWhole(target, body)) {
            m_result = QStringLiteral("Cannot write ") + QStringLiteral("kdf_index.zip");
        } else {
            m_result = QStringLiteral("OK");
        }
    }
    m_status = 0;
}

void clsKUDLoader::ImportKUDDatafile(const QString &strSymbol, const QString &strEmail, const QString &strPassword,
                                     const QString &strKUDPath, const QString &strKUDURL)
{
    m_status = 2;
    m_result.clear();
    if (strSymbol.isEmpty()) {
        m_result = QStringLiteral("No ticker selected to process");
    } else if (strEmail.isEmpty()) {
        m_result = QStringLiteral("No email address");
    } else if (strPassword.isEmpty()) {
        m_result = QStringLiteral("No password");
    } else if (!KUDIndex::isSafeSymbol(strSymbol)) {
        // The symbol comes from the downloaded index and becomes a file name.
        m_result = QStringLiteral("Invalid ticker symbol");
    } else {
        const QString filled = KUDIndex::fillTemplate(strKUDURL, strEmail, strPassword, m_clientKey)
            + QString::fromLatin1(QUrl::toPercentEncoding(strSymbol));
        QByteArray body;
        const qint32 code = fetch(KUDIndex::requestUrl(filled), body);
        const QString target = KUDIndex::joinPath(strKUDPath, strSymbol + QStringLiteral(".KDF"));
        if (code != 0) {
            m_result = KUDIndex::statusText(code);
        } else {
            const QString text = vb::fromCp1252(body);
            if (text.size() < ErrorReplyLimit) {
                QFile::remove(target);
                m_result = reasonText(KUDIndex::replyReason(text), strSymbol);
            } else if (!writeWhole(target, body)) {
                m_result = QStringLiteral("Cannot write the data file of ") + strSymbol;
            } else {
                m_result = QStringLiteral("OK");
            }
        }
    }
    m_status = 0;
}
