/*
 * Answers HTTP requests on a free local port with replies prepared by the test. A request is
 * collected until its header is complete, recorded, and then answered from m_replies, after which
 * the connection closes. It works through signals, so an event loop must run in its thread.
 */
#include "FakeMemberService.h"

#include <QTcpSocket>

FakeMemberService::FakeMemberService()
{
    // Port 0 lets the system choose a free port; base() reads back which one.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            // On the heap because both handlers below use it across several signals; the
            // disconnect handler frees it.
            auto *buffer = new QByteArray;
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                buffer->append(socket->readAll());
                // A request may arrive in pieces, so nothing is parsed before the blank line that
                // ends the header.
                if (!buffer->contains("\r\n\r\n"))
                    return;
                const QByteArray line = buffer->left(buffer->indexOf("\r\n"));
                const QList<QByteArray> parts = line.split(' ');
                const QByteArray target = parts.value(1);
                m_requests.append(target);
                if (m_hang)
                    return;
                Reply reply{404, QByteArray("not here")};
                for (const auto &entry : m_replies) {
                    if (target.startsWith(entry.first)) {
                        reply = entry.second;
                        break;
                    }
                }
                QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + " X\r\nContent-Length: "
                    + QByteArray::number(reply.body.size()) + "\r\nConnection: close\r\n\r\n" + reply.body;
                socket->write(out);
                socket->disconnectFromHost();
            });
            connect(socket, &QTcpSocket::disconnected, socket, [socket, buffer] {
                delete buffer;
                socket->deleteLater();
            });
        }
    });
}

QString FakeMemberService::base() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
}

void FakeMemberService::setReply(const QByteArray &pathPrefix, int status, const QByteArray &body)
{
    // Prepending makes the newest reply win when several prefixes match, so a test can override an
    // earlier one.
    m_replies.prepend({pathPrefix, Reply{status, body}});
}
