#pragma once

// What every download road says when a proxy stays silent or shows a page
// of its own, or a reply comes cut short, or a redirection leads to a file:
// the fake servers that play each part and the sentences the user reads.
// The price, member data, index, version check and patch roads all check
// the same sentences, so that one failure reads the same in every window.

#include "FakeHttpServer.h"

#include <QByteArray>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QString>

#include <vector>

// This computer's own proxy, as its settings would give it, for as long as
// the object lives: every request Tessel is given no proxy for goes
// through it (this machine's own addresses aside, as always).
class ComputerProxyScope
{
public:
    explicit ComputerProxyScope(quint16 port)
        : m_usedSystem(QNetworkProxyFactory::usesSystemConfiguration())
        , m_before(QNetworkProxy::applicationProxy())
    {
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), port));
    }
    ~ComputerProxyScope()
    {
        if (m_usedSystem)
            QNetworkProxyFactory::setUseSystemConfiguration(true);
        else
            QNetworkProxy::setApplicationProxy(m_before);
    }
    ComputerProxyScope(const ComputerProxyScope &) = delete;
    ComputerProxyScope &operator=(const ComputerProxyScope &) = delete;

private:
    bool m_usedSystem;
    QNetworkProxy m_before;
};

namespace QuietProxyCauses {

// 1,080 bytes: a reply cut after 540 of them.
inline QByteArray wholeReply()
{
    QByteArray body;
    while (body.size() < 1080)
        body += "\"ABC\",84.50,\"6/2/2003\"\r\n";
    return body.left(1080);
}

inline QByteArray signInPage()
{
    return "<!DOCTYPE html><html><head><title>Sign in</title></head><body>Welcome to the hotel network</body></html>";
}

// The proxy named as every cause names it.
inline QString proxyNamed(quint16 port)
{
    return QStringLiteral("The proxy 127.0.0.1 (port %1)").arg(port);
}

// A proxy that accepts and says nothing, asked for the way to a secure
// server (`seconds`: "0.3 seconds").
inline QString silentProxy(quint16 port, const QString &server, const QString &seconds)
{
    return proxyNamed(port)
        + QStringLiteral(" sent nothing for %1, so the request was given up: it did not answer the request to open "
                         "the way to the server %2.")
              .arg(seconds, server);
}

// The same, when the whole transfer's limit ran out first.
inline QString silentProxyWithin(quint16 port, const QString &server, const QString &seconds)
{
    return proxyNamed(port)
        + QStringLiteral(" sent nothing within %1, so the request was given up: it did not answer the request to "
                         "open the way to the server %2.")
              .arg(seconds, server);
}

// A proxy that says nothing, asked for a plain http address.
inline QString silentProxyPlain(quint16 port, const QString &server, const QString &seconds)
{
    return QStringLiteral("Nothing came through the proxy 127.0.0.1 (port %1) for %2, so the request was given up: "
                          "the proxy did not answer, or the server %3 behind it did not.")
        .arg(port)
        .arg(seconds, server);
}

// A proxy that answers the request for the way with 200 and its own page,
// and closes.
inline QString proxyPage(quint16 port, const QString &server)
{
    return proxyNamed(port)
        + QStringLiteral(" answered the request to open the way to the server %1 with HTTP status 200 and an HTML "
                         "page of its own in place of the server's secure (TLS) answer, as the proxy of a hotel's or "
                         "another public network does with its sign-in page.")
              .arg(server);
}

// A reply of 1,080 bytes cut after 540, straight from the server.
inline QString cutReply(const QString &server)
{
    return QStringLiteral("The server %1 closed the connection after 540 of 1,080 bytes of its reply: the reply was "
                          "cut short.")
        .arg(server);
}

// A redirection of an http address to a file of this computer.
inline QString redirectedToFile(const QString &server, const QString &target)
{
    return QStringLiteral("The server %1 redirected the request to %2, which is refused: a redirection is followed "
                          "only to an http or https address, and this one begins with \"file:\".")
        .arg(server, target);
}

inline const QString fileTarget = QStringLiteral("file:///etc/passwd");

// The line that names where a proxy Tessel was not given is set.
inline const QString computerProxyPlace =
    QStringLiteral("The proxy is this computer's own setting: its desktop's network proxy settings, or the environment "
                   "variables http_proxy, https_proxy and all_proxy.");

// The line that names the proxy of section [Proxy Info] of `iniFile`.
inline QString proxyInfoPlace(const QString &iniFile)
{
    return QStringLiteral("The proxy is the setting Server, with its port the setting Port, in section [Proxy Info] "
                          "of %1.")
        .arg(iniFile);
}

// One way a proxy or a server fails on a road, and what the user reads.
struct Failure
{
    const char *what;
    QString base;                // scheme, host and port of the service
    bool proxied;                // through this computer's proxy
    FakeHttpServer::Reply reply; // the proxy's answer when proxied, else the server's
    QString word;                // the member data service's word for it
    QString cause;
};

// Each failure of a road whose secure service lies at `secureHost` (and,
// when given, whose plain http service lies at `plainHost`), told through
// `proxy`, or by `server` on this machine. `limited`: the whole request's
// limit runs out before the silence's.
inline std::vector<Failure> failures(const FakeHttpServer &server, const FakeHttpServer &proxy,
                                     const QString &secureHost, const QString &plainHost, const QString &seconds,
                                     bool limited)
{
    using Mode = FakeHttpServer::Mode;
    const QString local = server.url(QString());
    std::vector<Failure> cases = {
        {"a silent proxy", QStringLiteral("https://") + secureHost, true, {200, {}, {}, Mode::Hang},
         QStringLiteral("Request timed out"),
         limited ? silentProxyWithin(proxy.port(), secureHost, seconds) : silentProxy(proxy.port(), secureHost, seconds)},
        {"the proxy's page for the way", QStringLiteral("https://") + secureHost, true,
         {200, signInPage(), {}, Mode::PageOnConnect}, QStringLiteral("Cannot download information"),
         proxyPage(proxy.port(), secureHost)},
        {"cut short", local, false, {200, wholeReply(), {}, Mode::Cut}, QStringLiteral("Cannot download information"),
         cutReply(QStringLiteral("127.0.0.1"))},
        {"redirected to a file", local, false, {302, {}, "Location: " + fileTarget.toLatin1() + "\r\n", Mode::Normal},
         QStringLiteral("Security error"), redirectedToFile(QStringLiteral("127.0.0.1"), fileTarget)},
    };
    if (!plainHost.isEmpty())
        cases.push_back({"a silent proxy, plain http", QStringLiteral("http://") + plainHost, true,
                         {200, {}, {}, Mode::Hang}, QStringLiteral("Request timed out"),
                         silentProxyPlain(proxy.port(), plainHost, seconds)});
    return cases;
}

} // namespace QuietProxyCauses
