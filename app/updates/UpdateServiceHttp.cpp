#include "UpdateServiceHttp.h"

#include "Downloader.h"
#include "IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QNetworkProxy>
#include <QTemporaryDir>

namespace {

// A version file or page is small; anything larger is not one.
constexpr qint64 maxTextReply = 1 << 20;

} // namespace

namespace ProxyInfo {

ProxySettings GetProxySettings()
{
    ProxySettings settings;
    const QString section = QStringLiteral("Proxy Info");
    bool ok = false;
    const int port = mdlKDFMisc::ReadIniSetting(section, QStringLiteral("Port"), QStringLiteral("80"), true).toInt(&ok);
    settings.port = ok && port > 0 && port < 65536 ? port : 80;
    settings.server = mdlKDFMisc::ReadIniSetting(section, QStringLiteral("Server"), QString(), true).trimmed();
    settings.login = mdlKDFMisc::ReadIniSetting(section, QStringLiteral("Login"), QString(), true);
    settings.password = mdlKDFMisc::ReadIniSetting(section, QStringLiteral("Password"), QString(), true);
    return settings;
}

void ApplyProxySettings(const ProxySettings &settings)
{
    if (settings.server.isEmpty())
        return;
    // The login goes to the proxy only, never to the update service.
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, settings.server,
                                                     quint16(settings.port), settings.login, settings.password));
}

} // namespace ProxyInfo

clsHTTP::clsHTTP(QObject *parent)
    : QObject(parent)
    , m_downloader(new Downloader(this))
{
    m_downloader->setPlainHttp(Downloader::PlainHttp::Upgrade);
    m_downloader->setTimeout(15000);
    connect(m_downloader, &Downloader::progress, this, &clsHTTP::progress);
}

clsHTTP::~clsHTTP() = default;

void clsHTTP::setTimeout(int msec)
{
    m_downloader->setTimeout(msec);
}

void clsHTTP::cancelRequest()
{
    m_cancelled = true;
}

bool clsHTTP::fetch(const QUrl &url, const QString &folder, const QString &fileName)
{
    m_succeeded = false;
    m_cancelled = false;
    m_errorText.clear();
    const qint32 code = m_downloader->download(url, folder, fileName);
    m_code = code;
    if (m_cancelled) {
        // The transfer's outcome no longer counts; nothing of it is kept.
        QFile::remove(Downloader::pathInFolder(folder, fileName));
        m_errorText = QStringLiteral("The transfer was cancelled.");
        return false;
    }
    if (code != Downloader::Ok) {
        m_errorText = m_downloader->errorText();
        return false;
    }
    m_succeeded = true;
    return true;
}

QString clsHTTP::requestFileContentsFromURL(const QUrl &url)
{
    return requestPageFromURL(url);
}

QString clsHTTP::requestPageFromURL(const QUrl &url)
{
    QTemporaryDir folder;
    if (!folder.isValid()) {
        m_succeeded = false;
        m_errorText = QStringLiteral("No temporary folder for the reply.");
        return QString();
    }
    const QString name = QStringLiteral("reply.txt");
    if (!fetch(url, folder.path(), name))
        return QString();
    QFile file(folder.filePath(name));
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxTextReply) {
        m_succeeded = false;
        m_errorText = QStringLiteral("The reply is not a text of the update service.");
        return QString();
    }
    return QString::fromLatin1(file.readAll());
}

QString clsHTTP::requestFileFromURL(const QUrl &url, const QString &destPath)
{
    const QFileInfo info(destPath);
    if (!fetch(url, info.absolutePath(), info.fileName()))
        return m_cancelled ? QString() : QStringLiteral("Error");
    return QStringLiteral("Success");
}
