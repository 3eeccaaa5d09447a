// The download layer against a fake server on this machine: the checks every
// update relies on (status, chunks, silence, size, cancel, redirects, encoded
// query values), for files and for replies kept in memory.

#include "DownloadFailure.h"
#include "Downloader.h"
#include "FakeHttpServer.h"
#include "GuiTestApp.h"
#include "TestFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using Mode = FakeHttpServer::Mode;

} // namespace

class DownloaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(appReady);
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(server.listening());
        folder = dir.path();
    }

    // The folder holds only `name`, with `content`: nothing partial or
    // temporary was left beside it.
    void expectOnlyFile(const QString &name, const QByteArray &content)
    {
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{name});
        EXPECT_EQ(readTestFile(folder + u'/' + name), content);
    }

    const bool appReady = guiTestApp() != nullptr;
    QTemporaryDir dir;
    FakeHttpServer server;
    QString folder;
};

TEST_F(DownloaderTest, OnlyASuccessStatusGivesContent)
{
    struct Case
    {
        int status;
        qint32 expected;
    };
    const Case cases[] = {
        {200, Downloader::Ok},           {204, Downloader::Ok},
        {404, Downloader::NotFound},     {410, Downloader::NotFound},
        {500, Downloader::ServerError},  {401, Downloader::AuthenticationRequired},
        {304, Downloader::DownloadFailed},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status);
        const QByteArray body = c.status == 204 ? QByteArray() : QByteArray("page of status ") + QByteArray::number(c.status);
        const QByteArray path = "/s" + QByteArray::number(c.status);
        server.serve(path, {c.status, body, {}, Mode::Normal});

        Downloader downloader;
        QByteArray fetched = "stale";
        EXPECT_EQ(downloader.fetch(QUrl(server.url(QString::fromLatin1(path))), fetched), c.expected);
        EXPECT_EQ(downloader.httpStatus(), c.status);
        EXPECT_EQ(fetched, c.expected == Downloader::Ok ? body : QByteArray());
        EXPECT_EQ(downloader.errorText().isEmpty(), c.expected == Downloader::Ok);

        ASSERT_TRUE(writeTestFile(folder + "/f.txt", "earlier"));
        EXPECT_EQ(downloader.download(QUrl(server.url(QString::fromLatin1(path))), folder, QStringLiteral("f.txt")),
                  c.expected);
        expectOnlyFile(QStringLiteral("f.txt"), c.expected == Downloader::Ok ? body : QByteArray("earlier"));
    }
}

TEST_F(DownloaderTest, ChunkedBodyWithoutALengthIsReadWhole)
{
    QByteArray body;
    for (int i = 0; i < 300; ++i)
        body += "line " + QByteArray::number(i) + "\r\n";
    server.serve("/chunked", {200, body, {}, Mode::Chunked});

    Downloader downloader;
    QByteArray fetched;
    ASSERT_EQ(downloader.fetch(QUrl(server.url("/chunked")), fetched), Downloader::Ok);
    EXPECT_EQ(fetched, body);
    ASSERT_EQ(downloader.download(QUrl(server.url("/chunked")), folder, QStringLiteral("c.txt")), Downloader::Ok);
    expectOnlyFile(QStringLiteral("c.txt"), body);
}

TEST_F(DownloaderTest, ServerThatGoesSilentIsLeftAfterTheSilenceLimit)
{
    server.serve("/hang", {200, {}, {}, Mode::Hang});
    server.serve("/half", {200, QByteArray(400, 'h'), {}, Mode::SilentAfterHead});
    for (const char *path : {"/hang", "/half"}) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(writeTestFile(folder + "/h.txt", "earlier"));
        Downloader downloader;
        downloader.setSilenceTimeout(300);
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(downloader.download(QUrl(server.url(QString::fromLatin1(path))), folder, QStringLiteral("h.txt")),
                  Downloader::TimedOut);
        EXPECT_LT(clock.elapsed(), 3000);
        expectOnlyFile(QStringLiteral("h.txt"), "earlier");
        QByteArray fetched;
        EXPECT_EQ(downloader.fetch(QUrl(server.url(QString::fromLatin1(path))), fetched), Downloader::TimedOut);
        EXPECT_TRUE(fetched.isEmpty());
    }
}

TEST_F(DownloaderTest, CancelEndsTheTransferAndKeepsNothing)
{
    server.serve("/hang", {200, {}, {}, Mode::Hang});
    server.serve("/half", {200, QByteArray(400, 'h'), {}, Mode::SilentAfterHead});
    for (const char *path : {"/hang", "/half"}) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(writeTestFile(folder + "/x.txt", "earlier"));
        Downloader downloader;
        // As a progress window's Cancel would: a signal into the slot while
        // the call is still waiting.
        QTimer::singleShot(100, &downloader, &Downloader::cancel);
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(downloader.download(QUrl(server.url(QString::fromLatin1(path))), folder, QStringLiteral("x.txt")),
                  Downloader::Cancelled);
        EXPECT_LT(clock.elapsed(), 3000);
        EXPECT_FALSE(downloader.isRunning());
        expectOnlyFile(QStringLiteral("x.txt"), "earlier");
    }
    // A cancel when nothing runs does not spoil the next transfer.
    server.serve("/ok", {200, "fine", {}, Mode::Normal});
    Downloader downloader;
    downloader.cancel();
    QByteArray fetched;
    EXPECT_EQ(downloader.fetch(QUrl(server.url("/ok")), fetched), Downloader::Ok);
    EXPECT_EQ(fetched, QByteArray("fine"));
}

TEST_F(DownloaderTest, ReplyLargerThanTheCapIsRefused)
{
    server.serve("/announced", {200, QByteArray(500, 'a'), {}, Mode::Normal});
    server.serve("/unannounced", {200, QByteArray(500, 'u'), {}, Mode::Chunked});
    server.serve("/fits", {200, QByteArray(100, 'f'), {}, Mode::Chunked});
    for (const char *path : {"/announced", "/unannounced"}) {
        SCOPED_TRACE(path);
        Downloader downloader;
        downloader.setMaxSize(100);
        EXPECT_EQ(downloader.download(QUrl(server.url(QString::fromLatin1(path))), folder, QStringLiteral("big.txt")),
                  Downloader::TooLarge);
        EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());
        QByteArray fetched;
        EXPECT_EQ(downloader.fetch(QUrl(server.url(QString::fromLatin1(path))), fetched), Downloader::TooLarge);
        EXPECT_TRUE(fetched.isEmpty());
    }
    Downloader downloader;
    downloader.setMaxSize(100);
    QByteArray fetched;
    EXPECT_EQ(downloader.fetch(QUrl(server.url("/fits")), fetched), Downloader::Ok);
    EXPECT_EQ(fetched.size(), 100);
}

TEST_F(DownloaderTest, PlainHttpPolicyHoldsForTheAddressAndEveryRedirect)
{
    // ".invalid" never resolves, and no test may leave this machine: each
    // refusal must come before any lookup.
    const QUrl outside(QStringLiteral("http://updates.example.invalid/version.ini"));
    server.serve("/away", {302, {}, "Location: " + outside.toEncoded() + "\r\n", Mode::Normal});
    server.serve("/local", {302, {}, "Location: /here\r\n", Mode::Normal});
    server.serve("/here", {200, "here", {}, Mode::Normal});

    for (const auto policy : {Downloader::PlainHttp::Refuse, Downloader::PlainHttp::Upgrade}) {
        SCOPED_TRACE(int(policy));
        Downloader downloader;
        downloader.setPlainHttp(policy);
        QByteArray fetched;
        EXPECT_EQ(downloader.fetch(QUrl(server.url("/away")), fetched), Downloader::SecurityError);
        EXPECT_TRUE(fetched.isEmpty());
        // Loopback services stay reachable, redirects among them too.
        EXPECT_EQ(downloader.fetch(QUrl(server.url("/local")), fetched), Downloader::Ok);
        EXPECT_EQ(fetched, QByteArray("here"));
    }
    Downloader refusing;
    refusing.setPlainHttp(Downloader::PlainHttp::Refuse);
    QByteArray fetched;
    EXPECT_EQ(refusing.fetch(outside, fetched), Downloader::SecurityError);
    EXPECT_FALSE(refusing.errorText().contains(QStringLiteral("example")));
}

TEST_F(DownloaderTest, QueryValuesArriveExactlyAsTyped)
{
    server.serve("/kdffile", {200, "data", {}, Mode::Normal});
    const Downloader::QueryItems items = {
        {QStringLiteral("email"), QStringLiteral("a+b@c.d")},
        {QStringLiteral("password"), QStringLiteral("p&ss=w#rd %41 x")},
        {QStringLiteral("key"), QStringLiteral("K/?;\u00e9")},
        {QStringLiteral("ticker"), QStringLiteral("BRK.B")},
    };
    const QUrl address = Downloader::withQuery(QUrl(server.url("/kdffile?fixed=1")), items);

    Downloader downloader;
    QByteArray fetched;
    ASSERT_EQ(downloader.fetch(address, fetched), Downloader::Ok);
    ASSERT_EQ(server.requests.size(), 1);
    const FakeHttpServer::Request &request = server.requests.first();
    EXPECT_EQ(request.path, QStringLiteral("/kdffile"));
    ASSERT_EQ(request.query.size(), 5);
    EXPECT_EQ(request.field(QStringLiteral("fixed")), QStringLiteral("1"));
    for (const auto &[key, value] : items)
        EXPECT_EQ(request.field(key), value) << key.toStdString();
}

TEST_F(DownloaderTest, FailureNamesTheAddressTriedAndTheCause)
{
    quint16 closedPort = 0;
    {
        QTcpServer closed;
        ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
        closedPort = closed.serverPort();
    }
    server.serve("/missing", {404, "no such file", {}, Mode::Normal});
    server.serve("/broken", {500, "oops", {}, Mode::Normal});
    server.serve("/quiet", {200, {}, {}, Mode::Hang});
    struct Case
    {
        const char *what;
        QString address;
        qint32 code;
        QString cause;
    };
    const QString refused = QStringLiteral("http://127.0.0.1:%1/quotes.csv").arg(closedPort);
    const Case cases[] = {
        {"refused", refused, Downloader::CannotConnect,
         QStringLiteral("The server 127.0.0.1 refused the connection on port %1: no service listens there, or a "
                        "firewall turns the connection away.")
             .arg(closedPort)},
        {"404", server.url("/missing"), Downloader::NotFound,
         QStringLiteral("The server 127.0.0.1 answered with HTTP status 404 Not Found.")},
        {"500", server.url("/broken"), Downloader::ServerError,
         QStringLiteral("The server 127.0.0.1 answered with HTTP status 500 Internal Server Error.")},
        {"silence", server.url("/quiet"), Downloader::TimedOut,
         QStringLiteral("The server 127.0.0.1 sent nothing for 0.3 seconds, so the request was given up.")},
        {"no such name", QStringLiteral("https://quotes.example.invalid/d/quotes.csv?s=IBM"), Downloader::HostNotFound,
         QStringLiteral("The server name quotes.example.invalid does not resolve: the name service does not know it, "
                        "or this computer has no network connection.")},
        {"not a web address", QStringLiteral("ftp://127.0.0.1/quotes.csv"), Downloader::UnknownProtocol,
         QStringLiteral("Only http and https addresses are downloaded; this one begins with \"ftp:\".")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool toFile : {false, true}) {
            Downloader downloader;
            downloader.setSilenceTimeout(300);
            QElapsedTimer clock;
            clock.start();
            QByteArray fetched;
            const qint32 code = toFile ? downloader.download(QUrl(c.address), folder, QStringLiteral("q.csv"))
                                       : downloader.fetch(QUrl(c.address), fetched);
            EXPECT_LT(clock.elapsed(), 5000);
            EXPECT_EQ(code, c.code);
            const DownloadFailure &failure = downloader.failure();
            EXPECT_EQ(failure.code, c.code);
            EXPECT_EQ(failure.address, c.address);
            EXPECT_EQ(failure.cause, c.cause);
            EXPECT_EQ(DownloadFailureText::lines(failure, QStringLiteral("The address is the setting X.")),
                      (QStringList{QStringLiteral("Address tried: ") + c.address, QStringLiteral("Cause: ") + c.cause,
                                   QStringLiteral("The address is the setting X.")}));
        }
    }
    // A server that answers a secure request in plain text.
    QTcpServer plain;
    ASSERT_TRUE(plain.listen(QHostAddress::LocalHost, 0));
    QObject::connect(&plain, &QTcpServer::newConnection, &plain, [&plain] {
        while (QTcpSocket *socket = plain.nextPendingConnection()) {
            socket->setParent(&plain);
            socket->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n");
        }
    });
    {
        Downloader downloader;
        QByteArray fetched;
        const QString address = QStringLiteral("https://127.0.0.1:%1/version.ini").arg(plain.serverPort());
        EXPECT_EQ(downloader.fetch(QUrl(address), fetched), Downloader::SecurityError);
        EXPECT_EQ(downloader.failure().address, address);
        EXPECT_TRUE(downloader.failure().cause.startsWith(
            QStringLiteral("The secure (TLS) connection to the server 127.0.0.1 failed: ")))
            << downloader.failure().cause.toStdString();
    }

    // A proxy that refuses is named as the proxy, not as the server.
    {
        Downloader downloader;
        downloader.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), closedPort));
        QByteArray fetched;
        EXPECT_EQ(downloader.fetch(QUrl(server.url("/missing")), fetched), Downloader::CannotConnect);
        EXPECT_EQ(downloader.failure().cause,
                  QStringLiteral("The proxy 127.0.0.1 (port %1) refused the connection.").arg(closedPort));
    }

    // A name reserved never to resolve is answered without a request.
    for (const FakeHttpServer::Request &request : server.requests)
        EXPECT_NE(request.path, QStringLiteral("/d/quotes.csv"));

    // A success leaves no failure behind.
    server.serve("/fine", {200, "fine", {}, Mode::Normal});
    Downloader downloader;
    QByteArray fetched;
    ASSERT_EQ(downloader.fetch(QUrl(server.url("/missing")), fetched), Downloader::NotFound);
    ASSERT_EQ(downloader.fetch(QUrl(server.url("/fine")), fetched), Downloader::Ok);
    EXPECT_FALSE(downloader.failure().failed());
    EXPECT_TRUE(downloader.failure().address.isEmpty());
}

TEST_F(DownloaderTest, TheAddressShownCarriesNoSecret)
{
    const QStringList secrets = {QStringLiteral("ann+1@x.org"), QStringLiteral("p&ss=w#rd"),
                                 QStringLiteral("K3Y4TEST")};
    struct Case
    {
        QString address;
        QString shown;
    };
    const Case cases[] = {
        // The member data service's two requests, filled as they go out.
        {QStringLiteral("https://www.tarn.example/kdffile?email=ann%2B1%40x.org&password=p%26ss%3Dw%23rd&key=K3Y4TEST"
                        "&ticker=IBM"),
         QStringLiteral("https://www.tarn.example/kdffile?ticker=IBM")},
        {QStringLiteral("https://www.tarn.example/kdfindex/ann%2B1%40x.org%09p%26ss%3Dw%23rd%09K3Y4TEST"),
         QStringLiteral("https://www.tarn.example/kdfindex/…")},
        // A login in the address, a field named for a login, a secret under
        // another name, a fragment.
        {QStringLiteral("https://ann:secret@quotes.example/d/q.csv?s=IBM+MSFT&user=ann&x=K3Y4TEST#top"),
         QStringLiteral("https://quotes.example/d/q.csv?s=IBM+MSFT")},
        {QStringLiteral("https://quotes.example/d/q.csv?token=abc"), QStringLiteral("https://quotes.example/d/q.csv")},
        {QStringLiteral("https://updates.example/u/tessel/1.0.0.ini"),
         QStringLiteral("https://updates.example/u/tessel/1.0.0.ini")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        EXPECT_EQ(DownloadFailureText::shownAddress(QUrl(c.address), secrets), c.shown);
    }

    // The same holds for what a failed request records.
    server.serve("/kdffile", {503, "down", {}, Mode::Normal});
    Downloader downloader;
    downloader.setSecrets(secrets);
    QByteArray fetched;
    const QUrl address(server.url(
        QStringLiteral("/kdffile?email=ann%2B1%40x.org&password=p%26ss%3Dw%23rd&key=K3Y4TEST&ticker=IBM")));
    ASSERT_EQ(downloader.fetch(address, fetched), Downloader::ServerError);
    EXPECT_EQ(downloader.failure().address, server.url(QStringLiteral("/kdffile?ticker=IBM")));
    const QString told = DownloadFailureText::lines(downloader.failure(), QString()).join(u'\n');
    for (const QString &secret : secrets)
        EXPECT_FALSE(told.contains(secret)) << told.toStdString();
    EXPECT_FALSE(told.contains(QStringLiteral("ann%2B1"))) << told.toStdString();
}
