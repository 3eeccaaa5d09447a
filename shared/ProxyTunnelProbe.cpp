/*
 * Sends one CONNECT request over a plain socket and sorts what comes back into an Answer. ask()
 * does the work in a local event loop: the socket's signals fill one buffer, readHead parses the
 * head once it is whole, and finished decides when enough of the body is there. The loop also ends
 * on a close, an error, one of two timers or cancel(), so the code after it works out the result
 * from the flags the handlers left. The handlers capture ask()'s locals by reference, so they are
 * of use only while that call runs.
 */
#include "ProxyTunnelProbe.h"

#include "DownloadFailure.h"

#include <QEventLoop>
#include <QTcpSocket>
#include <QTimer>

namespace {

// The body of a chunked answer: the data of its chunks as far as they came.
QByteArray unchunked(const QByteArray &raw)
{
    // For "5\r\nhello\r\n0\r\n\r\n" the first size line ends at 1, "hello" is taken and at moves
    // to 1 + 2 + 5 + 2 = 10, where the size 0 ends the loop.
    QByteArray out;
    qsizetype at = 0;
    while (at < raw.size() && out.size() < DownloadFailureText::kJudgedLength) {
        const qsizetype lineEnd = raw.indexOf("\r\n", at);
        if (lineEnd < 0)
            break;
        // A size line may carry an extension after a semicolon, which is no part of the hex
        // number: "1a;x=y" gives 26.
        QByteArray sizeText = raw.mid(at, lineEnd - at);
        const qsizetype extension = sizeText.indexOf(';');
        if (extension >= 0)
            sizeText.truncate(extension);
        bool ok = false;
        const qsizetype size = sizeText.trimmed().toLongLong(&ok, 16);
        if (!ok || size <= 0)
            break;
        // mid() yields what is there when the chunk was cut off, and at then lies past the end,
        // which stops the loop.
        out += raw.mid(lineEnd + 2, size);
        at = lineEnd + 2 + size + 2;
    }
    return out.left(DownloadFailureText::kJudgedLength);
}

} // namespace

ProxyTunnelProbe::ProxyTunnelProbe(QObject *parent)
    : QObject(parent)
{
}

void ProxyTunnelProbe::cancel()
{
    // ask() clears this flag when it starts, so only a cancel during a running call counts.
    m_cancelled = true;
    if (m_loop)
        m_loop->quit();
}

ProxyTunnelProbe::Answer ProxyTunnelProbe::ask(const QNetworkProxy &proxy, const QString &host, quint16 port,
                                               int limitMsec, bool acceptUserInput)
{
    Answer answer;
    m_cancelled = false;
    if (proxy.type() != QNetworkProxy::HttpProxy || proxy.hostName().isEmpty() || host.isEmpty())
        return answer;

    QTcpSocket socket;
    // The probe goes to the proxy itself, never through another one.
    socket.setProxy(QNetworkProxy::NoProxy);
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QTimer grace;
    grace.setSingleShot(true);
    bool connected = false;
    bool closed = false;
    bool timedOut = false;
    QByteArray buffer;
    qsizetype headEnd = -1;
    bool chunked = false;

    // An IPv6 address needs brackets to keep its colons apart from the port's: "::1" and 443
    // become "[::1]:443".
    const QString target = (host.contains(u':') ? u'[' + host + u']' : host) + u':' + QString::number(port);
    const auto finished = [&] {
        if (headEnd < 0)
            return false;
        // The 4 is the blank line's "\r\n\r\n". An announced length of 0 is thus met as soon as
        // the head is whole.
        const qsizetype had = buffer.size() - (headEnd + 4);
        if (answer.announced >= 0)
            return had >= qMin<qint64>(answer.announced, DownloadFailureText::kJudgedLength);
        return had >= DownloadFailureText::kJudgedLength;
    };
    const auto readHead = [&] {
        headEnd = buffer.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        // Splitting at '\n' leaves a '\r' on each line, which trimmed() removes; value() gives an
        // empty array for a missing part, so a short status line yields status 0.
        const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
        const QList<QByteArray> statusLine = lines.value(0).trimmed().split(' ');
        if (statusLine.value(0).startsWith("HTTP/"))
            answer.status = statusLine.value(1).toInt();
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0)
                continue;
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (name == "content-length") {
                bool ok = false;
                const qint64 length = value.toLongLong(&ok);
                if (ok && length >= 0)
                    answer.announced = length;
            } else if (name == "transfer-encoding" && value.toLower().contains("chunked")) {
                chunked = true;
            }
        }
        // Without a length, what follows the head runs to the close: an
        // open tunnel sends nothing, a page comes at once.
        if (answer.announced < 0)
            grace.start(qMax(50, limitMsec / 10));
    };

    connect(&socket, &QTcpSocket::connected, &loop, [&] {
        connected = true;
        QByteArray request = "CONNECT " + target.toLatin1() + " HTTP/1.1\r\nHost: " + target.toLatin1() + "\r\n";
        if (!proxy.user().isEmpty() || !proxy.password().isEmpty())
            request += "Proxy-Authorization: Basic " + (proxy.user() + u':' + proxy.password()).toUtf8().toBase64()
                + "\r\n";
        socket.write(request + "\r\n");
    });
    connect(&socket, &QTcpSocket::readyRead, &loop, [&] {
        buffer += socket.readAll();
        // A head may arrive in several pieces, so the whole buffer is searched again until its end
        // is found. After that it is not parsed again, and the grace time is not restarted by
        // later data.
        if (headEnd < 0)
            readHead();
        if (finished())
            loop.quit();
    });
    connect(&socket, &QTcpSocket::disconnected, &loop, [&] {
        closed = true;
        loop.quit();
    });
    connect(&socket, &QTcpSocket::errorOccurred, &loop, [&](QAbstractSocket::SocketError error) {
        if (error == QAbstractSocket::RemoteHostClosedError)
            closed = true;
        loop.quit();
    });
    connect(&limit, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    connect(&grace, &QTimer::timeout, &loop, &QEventLoop::quit);

    // Started before the connection is, so the limit covers connecting as well as waiting for the
    // answer.
    limit.start(qMax(1, limitMsec));
    socket.connectToHost(proxy.hostName(), proxy.port());
    m_loop = &loop;
    loop.exec(acceptUserInput ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    m_loop = nullptr;
    // Picks up bytes that arrived without a readyRead being handled before the loop ended; they
    // may complete the head, hence the second try at readHead below.
    buffer += socket.readAll();
    // Its own close is no close of the proxy's.
    socket.disconnect(&loop);
    socket.abort();

    // Checked before anything else, so that a head already read does not turn a cancelled call
    // into an answer.
    if (m_cancelled)
        return Answer();
    if (headEnd < 0)
        readHead();
    if (headEnd >= 0) {
        answer.kind = Answer::Kind::Answered;
        const QByteArray raw = buffer.mid(headEnd + 4);
        answer.body = chunked ? unchunked(raw) : raw.left(DownloadFailureText::kJudgedLength);
        return answer;
    }
    // A refused connection and a limit that ran out while connecting both end here. Once
    // connected, only the limit running out without a close counts as Silent; another socket error
    // counts as Closed.
    if (!connected)
        answer.kind = Answer::Kind::Unreached;
    else if (closed || !timedOut)
        answer.kind = Answer::Kind::Closed;
    else
        answer.kind = Answer::Kind::Silent;
    return answer;
}
