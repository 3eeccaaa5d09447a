#pragma once

// A small HTTP service on 127.0.0.1 that stands in for the member data
// service: each request's path and query are recorded, and the reply is the
// one set for the first matching path prefix (404 otherwise).

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>

class FakeMemberService : public QObject
{
    Q_OBJECT

public:
    struct Reply {
        int status = 200;
        QByteArray body;
    };

    FakeMemberService();

    // "http://127.0.0.1:<port>"
    QString base() const;
    void setReply(const QByteArray &pathPrefix, int status, const QByteArray &body);
    // While set, requests are recorded but never answered.
    void setHang(bool hang) { m_hang = hang; }
    // The request targets received, as sent (path and encoded query).
    QList<QByteArray> requests() const { return m_requests; }

private:
    void serve(class QTcpSocket *socket);

    QTcpServer m_server;
    QList<QPair<QByteArray, Reply>> m_replies;
    QList<QByteArray> m_requests;
    bool m_hang = false;
};
