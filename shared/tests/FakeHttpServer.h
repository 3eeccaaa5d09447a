#pragma once

// A small HTTP/1.1 server on 127.0.0.1 for the download tests of every
// update: it records each request decoded (path, query fields, headers) and
// answers from a table, in the ways a real server can misbehave (an error
// status, a body in chunks without a length, silence after the headers, no
// answer at all). Needs a running Q(Core)Application.

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>

#include <cctype>
#include <utility>

class FakeHttpServer : public QObject
{
public:
    enum class Mode {
        Normal,        // status, Content-Length, body, close
        Chunked,       // status, Transfer-Encoding: chunked, the body in small chunks
        SilentAfterHead, // status and headers (with a length), half the body, then nothing
        Hang,          // reads the request and never answers
        // As a proxy: answers CONNECT with 200 and then whatever comes
        // through the tunnel (a secure connection's first message) with the
        // reply as plain HTTP, and keeps the connection open, as the proxy
        // of a network that shows its sign-in page does.
        PageInTunnel,
        // Status, the whole body's Content-Length, half the body, close: a
        // reply cut short.
        Cut,
        // As a proxy: answers CONNECT with 200 and the body as an HTML page
        // of its own (with its length), then closes, as a proxy does that
        // shows its sign-in page in place of the way to the server; or keeps
        // the connection open and quiet.
        PageOnConnect,
        PageOnConnectThenSilent,
        // As a proxy: answers CONNECT with "200 Connection established" and
        // closes the connection at the first bytes sent through it.
        ClosedTunnel,
    };

    struct Reply
    {
        int status = 200;
        QByteArray body;
        QByteArray extraHeaders; // "Name: value\r\n" lines
        Mode mode = Mode::Normal;
        // The reason phrase ("Answer" when empty). "{target}" in it stands
        // for the request's target as sent, "{decoded}" for the same
        // percent-decoded: a server that repeats the request it answers.
        QByteArray reason = {};
    };

    struct Request
    {
        QByteArray method;
        QByteArray target;  // as sent: "/kdffile?email=a%40b&ticker=IBM"
        QString path;       // decoded
        QList<std::pair<QString, QString>> query; // decoded, "+" read as a blank
        QMap<QByteArray, QByteArray> headers;     // names in lower case

        QString field(const QString &key) const
        {
            for (const auto &item : query)
                if (item.first == key)
                    return item.second;
            return QString();
        }
    };

    explicit FakeHttpServer(const QHostAddress &address = QHostAddress::LocalHost)
    {
        m_server.listen(address, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onData(socket); });
            }
        });
    }

    bool listening() const { return m_server.isListening(); }
    quint16 port() const { return m_server.serverPort(); }
    QString url(const QString &pathAndQuery, const QString &host = QStringLiteral("127.0.0.1")) const
    {
        return QStringLiteral("http://%1:%2%3").arg(host).arg(port()).arg(pathAndQuery);
    }

    // A reply for an exact target ("/a?x=1") or, failing that, for a path
    // ("/a") whatever its query. Unknown targets get 404.
    void serve(const QByteArray &targetOrPath, const Reply &reply) { m_replies[targetOrPath] = reply; }

    QList<Request> requests;

    // Set, the server acts as a proxy that asks for its login: a request
    // without this exact Proxy-Authorization value ("Basic ...") is answered
    // 407 with a Basic challenge. A proxy is sent absolute addresses, so its
    // replies are served under "http://host:port/path".
    QByteArray requiredProxyAuthorization;

private:
    void onData(QTcpSocket *socket)
    {
        if (m_closedTunnels.contains(socket)) {
            socket->readAll();
            socket->disconnectFromHost();
            return;
        }
        if (m_quietSockets.contains(socket)) {
            socket->readAll();
            return;
        }
        if (m_tunnels.contains(socket)) {
            socket->readAll();
            if (!m_answeredTunnels.contains(socket)) {
                m_answeredTunnels << socket;
                const Reply &reply = m_tunnels[socket];
                socket->write("HTTP/1.1 " + QByteArray::number(reply.status) + " Answer\r\n" + reply.extraHeaders
                              + "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n\r\n" + reply.body);
            }
            return;
        }
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        if (!buffer.isEmpty() && !std::isalpha(static_cast<unsigned char>(buffer.at(0)))) {
            buffer.clear();
            socket->disconnectFromHost();
            return;
        }
        const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
        buffer.clear();
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        Request request;
        request.method = requestLine.value(0);
        request.target = requestLine.value(1);
        const qsizetype mark = request.target.indexOf('?');
        const QByteArray rawPath = mark < 0 ? request.target : request.target.left(mark);
        request.path = QUrl::fromPercentEncoding(rawPath);
        if (mark >= 0) {
            QByteArray rawQuery = request.target.mid(mark + 1);
            rawQuery.replace('+', ' ');
            for (const QByteArray &pair : rawQuery.split('&')) {
                const qsizetype eq = pair.indexOf('=');
                const QByteArray key = eq < 0 ? pair : pair.left(eq);
                const QByteArray value = eq < 0 ? QByteArray() : pair.mid(eq + 1);
                request.query.append({QUrl::fromPercentEncoding(key), QUrl::fromPercentEncoding(value)});
            }
        }
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0)
                request.headers[lines[i].left(colon).trimmed().toLower()] = lines[i].mid(colon + 1).trimmed();
        }
        requests << request;

        Reply reply{404, "Not here", {}, Mode::Normal};
        if (!requiredProxyAuthorization.isEmpty()
            && request.headers.value("proxy-authorization") != requiredProxyAuthorization)
            reply = Reply{407, "Login first", "Proxy-Authenticate: Basic realm=\"proxy\"\r\n", Mode::Normal};
        else if (m_replies.contains(request.target))
            reply = m_replies.value(request.target);
        else if (m_replies.contains(rawPath))
            reply = m_replies.value(rawPath);
        if (reply.mode == Mode::Hang)
            return;
        if (reply.mode == Mode::PageInTunnel && request.method == "CONNECT") {
            m_tunnels[socket] = reply;
            socket->write("HTTP/1.1 200 Connection established\r\n\r\n");
            return;
        }
        if (reply.mode == Mode::ClosedTunnel && request.method == "CONNECT") {
            m_closedTunnels << socket;
            socket->write("HTTP/1.1 200 Connection established\r\n\r\n");
            return;
        }
        if ((reply.mode == Mode::PageOnConnect || reply.mode == Mode::PageOnConnectThenSilent)
            && request.method == "CONNECT") {
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: "
                          + QByteArray::number(reply.body.size()) + "\r\n\r\n" + reply.body);
            if (reply.mode == Mode::PageOnConnect)
                socket->disconnectFromHost();
            else
                m_quietSockets << socket;
            return;
        }
        QByteArray reason = reply.reason.isEmpty() ? QByteArray("Answer") : reply.reason;
        reason.replace("{target}", request.target);
        reason.replace("{decoded}", QByteArray::fromPercentEncoding(request.target));
        QByteArray answer =
            "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reason + "\r\n" + reply.extraHeaders;
        switch (reply.mode) {
        case Mode::Chunked:
            answer += "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
            for (qsizetype at = 0; at < reply.body.size(); at += 7) {
                const QByteArray chunk = reply.body.mid(at, 7);
                answer += QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n";
            }
            answer += "0\r\n\r\n";
            socket->write(answer);
            socket->disconnectFromHost();
            break;
        case Mode::SilentAfterHead:
        case Mode::Cut:
            answer += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n\r\n";
            answer += reply.body.left(reply.body.size() / 2);
            socket->write(answer);
            if (reply.mode == Mode::Cut)
                socket->disconnectFromHost();
            break; // else the connection stays open and quiet
        default:
            answer += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
            answer += "Connection: close\r\n\r\n" + reply.body;
            socket->write(answer);
            socket->disconnectFromHost();
            break;
        }
    }

    QTcpServer m_server;
    QMap<QByteArray, Reply> m_replies;
    QMap<QTcpSocket *, QByteArray> m_buffers;
    QMap<QTcpSocket *, Reply> m_tunnels;
    QSet<QTcpSocket *> m_answeredTunnels;
    QSet<QTcpSocket *> m_closedTunnels;
    QSet<QTcpSocket *> m_quietSockets;
};
