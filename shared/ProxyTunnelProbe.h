#pragma once

// Asks an HTTP proxy once to open the way (CONNECT) to a server and keeps
// what it answers. The network layer swallows a proxy's answer to that
// request: a proxy that answers with HTTP status 200 and a page of its own
// (the sign-in page of a hotel's network) and then closes, or falls
// silent, looks to it like a secure connection the server closed or never
// answered. The download layer asks again through this probe, only after
// such a failure, so that its cause can say what the proxy sent.
//
// Nothing of the answer is shown as it came: the caller names it in its own
// words (DownloadFailureText::pageOrEmptyKind). The proxy's login goes only
// in the request's Proxy-Authorization header.

#include <QByteArray>
#include <QNetworkProxy>
#include <QObject>
#include <QString>

class QEventLoop;

class ProxyTunnelProbe : public QObject
{
    Q_OBJECT

public:
    struct Answer
    {
        enum class Kind {
            NotAsked,  // no probe was made (no HTTP proxy, cancelled)
            Silent,    // connected, and nothing came within the limit
            Closed,    // the proxy closed the connection before a whole head came
            Unreached, // the proxy could not be reached at all
            Answered,  // a head came: status, and what followed it
        };
        Kind kind = Kind::NotAsked;
        int status = 0;
        // The first bytes of what came after the head (at most
        // DownloadFailureText::kJudgedLength), a chunked body's first chunk
        // unwrapped; and its announced length, -1 when none was.
        QByteArray body;
        qint64 announced = -1;
    };

    explicit ProxyTunnelProbe(QObject *parent = nullptr);

    // Connects to `proxy` (an HTTP proxy), asks it for the way to
    // host:port and waits up to `limitMsec` for the answer. A head with
    // status 200 and no announced length is followed for a short while
    // (a tenth of the limit, at least 50 ms) for a page behind it; an open
    // tunnel sends nothing more. Blocks in a local event loop that passes
    // user input on only when `acceptUserInput` is set.
    Answer ask(const QNetworkProxy &proxy, const QString &host, quint16 port, int limitMsec,
               bool acceptUserInput = false);

public slots:
    // Ends a running ask() with NotAsked; does nothing otherwise.
    void cancel();

private:
    QEventLoop *m_loop = nullptr;
    bool m_cancelled = false;
};
