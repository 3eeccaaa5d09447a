#pragma once

// clsHTTP: the update run's requests to the update service, on the
// program's one download layer (Downloader). A request blocks until it has
// ended; while it runs the progress signal reports the bytes received.
//
// Every reply is judged by its HTTP status, and a text reply is the whole
// body whether or not the server announced its length (chunked replies
// included). The update service is reached over https only (plain http is
// accepted for this machine alone, where the tests run their service).
// Addresses are never logged; failure() gives the address tried, fit to be
// shown, and the cause.

#include "DownloadFailure.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

class Downloader;

// The proxy of "Tessel.ini", section "Proxy Info".
struct ProxySettings {
    int port = 80;
    QString server;
    QString login;    // never shown
    QString password; // never written, logged or shown
    QString file;     // the INI file they were read from
};

namespace ProxyInfo {
// Section "Proxy Info" of the INI file ("Tessel.ini" of the program when
// none is named): Port (80 unless a valid port), Server, Login, Password.
ProxySettings GetProxySettings(const QString &iniFile = QString());
// Where a failure that is the proxy's says the proxy is set:
// "The proxy is the setting Server, with its port the setting Port, in
// section [Proxy Info] of FILE."
QString settingPlace(const QString &iniFile);
} // namespace ProxyInfo

class clsHTTP : public QObject
{
    Q_OBJECT

public:
    explicit clsHTTP(QObject *parent = nullptr);
    ~clsHTTP() override;

    // Limits of the next requests: the whole transfer and the longest
    // silence, in milliseconds; the largest reply, in bytes.
    void setTimeout(int msec);
    void setSilenceTimeout(int msec);
    void setMaxSize(qint64 bytes);
    // Lets user input through while a request runs (the update window's
    // Cancel).
    void setAcceptUserInput(bool accept);
    // Where each request takes its proxy from, asked afresh before every
    // request: with a server set, the request goes through that proxy and
    // the login goes to the proxy only. Unset: ProxyInfo::GetProxySettings.
    void setProxySource(std::function<ProxySettings()> source);

    // The body as text (Latin-1, one character a byte); empty when the
    // request failed (see succeeded()).
    QString requestFileContentsFromURL(const QUrl &url);
    QString requestPageFromURL(const QUrl &url);
    // The body into destPath (written whole or not at all): "Success",
    // "Error", or "" after a cancel.
    QString requestFileFromURL(const QUrl &url, const QString &destPath);
    // Stops the request in progress; the next request starts uncancelled.
    void cancelRequest();

    bool succeeded() const { return m_succeeded; }
    bool cancelled() const { return m_cancelled; }
    // The download layer's code of the last request (Downloader::Ok ...).
    qint32 lastCode() const { return m_code; }
    // What failed, without the address; empty after a success.
    QString errorText() const { return m_errorText; }
    // The last failure: the address tried and its cause (empty after a
    // success).
    const DownloadFailure &failure() const;

signals:
    // Bytes received so far and the announced total (-1 when unknown).
    void progress(qint64 received, qint64 total);

private:
    void finish(qint32 code);
    void useProxy();

    Downloader *m_downloader = nullptr;
    std::function<ProxySettings()> m_proxySource;
    bool m_succeeded = false;
    bool m_cancelled = false;
    QString m_errorText;
    qint32 m_code = 0;
};
