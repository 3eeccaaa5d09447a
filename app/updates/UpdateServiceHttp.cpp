/*
 * Runs blocking requests for a page or a file through one Downloader and boils each outcome down
 * to a code, two flags and an error text. A request clears the cancelled flag, asks for the proxy
 * settings afresh, lets the Downloader do the transfer and hands its code to finish(), which sets
 * the state the getters read. Proxy settings come from the INI file unless the caller has supplied
 * another source.
 */
#include "UpdateServiceHttp.h"

#include "Downloader.h"
#include "IniFile.h"

#include <QFileInfo>
#include <QNetworkProxy>

namespace {

// A version file or page is small; anything larger is not one.
constexpr qint64 maxTextReply = 1 << 20;

} // namespace

namespace ProxyInfo {

ProxySettings GetProxySettings(const QString &iniFile)
{
    const QString file = iniFile.isEmpty() ? mdlKDFMisc::ProgramIniPath() : iniFile;
    const QString section = QStringLiteral("Proxy Info");
    ProxySettings settings;
    bool ok = false;
    const int port = mdlKDFMisc::ReadIniValue(file, section, QStringLiteral("Port"), QStringLiteral("80")).toInt(&ok);
    // The range check keeps the later cast to quint16 exact: "8080" stays 8080, while "0", "70000"
    // and "abc" become 80.
    settings.port = ok && port > 0 && port < 65536 ? port : 80;
    settings.server = mdlKDFMisc::ReadIniValue(file, section, QStringLiteral("Server"), QString()).trimmed();
    settings.login = mdlKDFMisc::ReadIniValue(file, section, QStringLiteral("Login"), QString());
    settings.password = mdlKDFMisc::ReadIniValue(file, section, QStringLiteral("Password"), QString());
    settings.file = file;
    return settings;
}

QString settingPlace(const QString &iniFile)
{
    return QStringLiteral("The proxy is the setting Server, with its port the setting Port, in section [Proxy Info] "
                          "of %1.")
        .arg(iniFile);
}

} // namespace ProxyInfo

clsHTTP::clsHTTP(QObject *parent)
    : QObject(parent)
    , m_downloader(new Downloader(this))
{
    // The update service is never asked in the clear (this machine's own
    // test service aside).
    m_downloader->setPlainHttp(Downloader::PlainHttp::Refuse);
    connect(m_downloader, &Downloader::progress, this, &clsHTTP::progress);
}

clsHTTP::~clsHTTP() = default;

void clsHTTP::setTimeout(int msec)
{
    m_downloader->setTimeout(msec);
}

void clsHTTP::setSilenceTimeout(int msec)
{
    m_downloader->setSilenceTimeout(msec);
}

void clsHTTP::setMaxSize(qint64 bytes)
{
    m_downloader->setMaxSize(bytes);
}

void clsHTTP::setAcceptUserInput(bool accept)
{
    m_downloader->setAcceptUserInput(accept);
}

void clsHTTP::setProxySource(std::function<ProxySettings()> source)
{
    m_proxySource = std::move(source);
}

void clsHTTP::useProxy()
{
    const ProxySettings settings = m_proxySource ? m_proxySource() : ProxyInfo::GetProxySettings();
    if (settings.server.isEmpty()) {
        // With no server set, Qt's application-wide proxy applies. Setting it also replaces a
        // proxy left from an earlier request.
        m_downloader->setProxy(QNetworkProxy(QNetworkProxy::DefaultProxy));
        return;
    }
    m_downloader->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, settings.server, quint16(settings.port),
                                         settings.login, settings.password),
                           settings.file.isEmpty() ? QString() : ProxyInfo::settingPlace(settings.file));
}

void clsHTTP::cancelRequest()
{
    m_cancelled = true;
    m_downloader->cancel();
}

const DownloadFailure &clsHTTP::failure() const
{
    return m_downloader->failure();
}

void clsHTTP::finish(qint32 code)
{
    m_code = code;
    // A cancelRequest() during the transfer wins even if the Downloader still ends with Ok. The
    // next line covers the other way round, a cancel that is known from the code alone.
    m_succeeded = code == Downloader::Ok && !m_cancelled;
    m_cancelled = m_cancelled || code == Downloader::Cancelled;
    m_errorText = m_succeeded ? QString() : m_downloader->errorText();
}

QString clsHTTP::requestFileContentsFromURL(const QUrl &url)
{
    return requestPageFromURL(url);
}

QString clsHTTP::requestPageFromURL(const QUrl &url)
{
    m_cancelled = false;
    useProxy();
    // The caller's limit is put back after the fetch, so the small cap for text does not carry
    // over to a later file download.
    const qint64 cap = m_downloader->maxSize();
    m_downloader->setMaxSize(maxTextReply);
    QByteArray body;
    finish(m_downloader->fetch(url, body));
    m_downloader->setMaxSize(cap);
    return m_succeeded ? QString::fromLatin1(body) : QString();
}

QString clsHTTP::requestFileFromURL(const QUrl &url, const QString &destPath)
{
    m_cancelled = false;
    useProxy();
    const QFileInfo info(destPath);
    // The Downloader takes folder and file name apart; a relative destPath is resolved against the
    // current directory.
    finish(m_downloader->download(url, info.absolutePath(), info.fileName()));
    if (m_succeeded)
        return QStringLiteral("Success");
    return m_cancelled ? QString() : QStringLiteral("Error");
}
