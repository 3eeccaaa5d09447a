// The download layer against a fake server on this machine: the checks every
// update relies on (status, chunks, silence, size, cancel, redirects, encoded
// query values), for files and for replies kept in memory.

#include "DownloadFailure.h"
#include "Downloader.h"
#include "FakeHttpServer.h"
#include "GuiTestApp.h"
#include "QuietProxyCauses.h"
#include "RefusingPort.h"
#include "SecretChecks.h"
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
    const RefusingPort nothingListens;
    ASSERT_NE(nothingListens.port(), 0);
    const quint16 closedPort = nothingListens.port();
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

namespace {

// A member's login with every character an address encodes in a way of its
// own: "+", "&", "/", a blank, a typed "%09" and "@".
const QString walkerEmail = QStringLiteral("walker4@wqzx.org");
const QString walkerPassword = QStringLiteral("Wand3r+Quill el&xy/zed%09q@9");
const QString walkerKey = QStringLiteral("K3Y4TEST");
const QStringList walkerSecrets = {walkerEmail, walkerPassword, walkerKey};

QString encoded(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

TEST_F(DownloaderTest, NoWordTheServerSendsAndNoSecretIsShown)
{
    // The member data service's two requests as they go out: the login in
    // the query, and in the path, cut by typed TABs.
    const QUrl byQuery = Downloader::withQuery(QUrl(server.url("/kdffile")), {{"email", walkerEmail},
                                                                            {"password", walkerPassword},
                                                                            {"key", walkerKey},
                                                                            {"ticker", "F1"}});
    const QString indexPath = QStringLiteral("/kdfindex/") + encoded(walkerEmail) + QStringLiteral("%09")
        + encoded(walkerPassword) + QStringLiteral("%09") + encoded(walkerKey);
    const QUrl byPath(server.url(indexPath), QUrl::StrictMode);
    ASSERT_TRUE(byPath.isValid());
    struct Case
    {
        int status;
        QByteArray phrase;
        QString reason;
    };
    const Case cases[] = {
        {499, "You sent {target}", QStringLiteral("HTTP status 499")},
        {499, "You sent {decoded}", QStringLiteral("HTTP status 499")},
        {404, "No {decoded} here", QStringLiteral("HTTP status 404 Not Found")},
        {503, "{target} is down", QStringLiteral("HTTP status 503 Service Unavailable")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.phrase.constData());
        const FakeHttpServer::Reply reply{c.status, "body", {}, Mode::Normal, c.phrase};
        server.serve("/kdffile", reply);
        server.serve(indexPath.toLatin1(), reply);
        for (const QUrl &address : {byQuery, byPath}) {
            Downloader downloader;
            downloader.setSecrets(walkerSecrets);
            QByteArray fetched;
            EXPECT_NE(downloader.fetch(address, fetched), Downloader::Ok);
            EXPECT_EQ(downloader.failure().cause, QStringLiteral("The server 127.0.0.1 answered with ") + c.reason + u'.');
            const QString told = DownloadFailureText::lines(downloader.failure(), QStringLiteral("Set in X.")).join(u'\n');
            expectNoSecret(told, walkerSecrets);
            EXPECT_FALSE(told.contains(QStringLiteral("sent"))) << told.toStdString();
        }
    }
}

TEST_F(DownloaderTest, EveryLineToldLosesEverySecretInEveryForm)
{
    const QString base64 = QString::fromLatin1(QByteArray("ann:" + walkerPassword.toUtf8()).toBase64());
    struct Case
    {
        QString text;
        QString shown;
    };
    const Case cases[] = {
        {QStringLiteral("sent /k/walker4%40wqzx.org%09Wand3r%2BQuill%20el%26xy%2Fzed%2509q%409"),
         QStringLiteral("sent /k/…%09…")},
        // Decoded, its TABs dropped as a cleaned text drops them.
        {QStringLiteral("You sent /kdfindex/walker4@wqzx.orgWand3r+Quill el&xy/zed%09q@9K3Y4TEST"),
         QStringLiteral("You sent /kdfindex/………")},
        // As a form sends it, and with small hex digits.
        {QStringLiteral("password=Wand3r%2bQuill+el%26xy%2fzed%2509q%409&ticker=F1"),
         QStringLiteral("password=…&ticker=F1")},
        {QStringLiteral("WALKER4@WQZX.ORG"), QStringLiteral("…")},
        {QStringLiteral("Proxy-Authorization: Basic ") + base64, QStringLiteral("Proxy-Authorization: Basic …")},
        {QStringLiteral("nothing secret: walker, Quill"), QStringLiteral("nothing secret: walker, Quill")},
    };
    const QStringList secrets = walkerSecrets + QStringList{base64};
    for (const Case &c : cases)
        EXPECT_EQ(DownloadFailureText::withoutSecrets(c.text, secrets), c.shown) << c.text.toStdString();

    // The last pass holds for a failure however it was made.
    DownloadFailure failure;
    failure.code = Downloader::DownloadFailed;
    failure.address = QStringLiteral("https://h.example/kdfindex/") + encoded(walkerEmail);
    failure.cause = QStringLiteral("The server said ") + walkerPassword;
    failure.secrets = walkerSecrets;
    const QStringList told = DownloadFailureText::lines(failure, QStringLiteral("Where ") + walkerKey);
    EXPECT_EQ(told, (QStringList{QStringLiteral("Address tried: https://h.example/kdfindex/…"),
                                 QStringLiteral("Cause: The server said …"), QStringLiteral("Where …")}));
}

TEST_F(DownloaderTest, AProxysFailureNamesTheProxyAndWhereItIsSet)
{
    const RefusingPort nothingListens;
    ASSERT_NE(nothingListens.port(), 0);
    const quint16 closedPort = nothingListens.port();
    // A proxy that will not open the way to the update service.
    FakeHttpServer proxy;
    ASSERT_TRUE(proxy.listening());
    proxy.serve("updates.tessel.example:443", {501, {}, {}, Mode::Normal, "No {target} for you"});
    // A proxy that opens the way and then answers with its sign-in page.
    FakeHttpServer portal;
    ASSERT_TRUE(portal.listening());
    portal.serve("updates.tessel.example:443",
                 {200, "<html><head><title>Sign in</title></head><body>Welcome</body></html>", {}, Mode::PageInTunnel});
    const QString login = QStringLiteral("proxyuser7");
    const QString password = QStringLiteral("Pr0xy+Seal/w@rd %09");
    struct Case
    {
        const char *what;
        quint16 port;
        QString cause;
    };
    const Case cases[] = {
        {"refused", closedPort, QStringLiteral("The proxy 127.0.0.1 (port %1) refused the connection.").arg(closedPort)},
        {"tunnel refused", proxy.port(),
         QStringLiteral("The proxy 127.0.0.1 (port %1) did not pass the connection on to the server "
                        "updates.tessel.example: it refused to open the way to it, or did not answer as an HTTP proxy "
                        "does.")
             .arg(proxy.port())},
        {"its own page", portal.port(),
         QStringLiteral("The secure (TLS) connection to the server updates.tessel.example through the proxy 127.0.0.1 "
                        "(port %1) failed: the proxy answered in place of the server, as a proxy does that shows a "
                        "page of its own (the sign-in page of a hotel's or another public network), or it does not "
                        "pass secure connections on.")
             .arg(portal.port())},
    };
    const QString address = QStringLiteral("https://updates.tessel.example/webservices/updates/tessel/1.0.0.ini");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Downloader downloader;
        downloader.setPlainHttp(Downloader::PlainHttp::Refuse);
        downloader.setSilenceTimeout(3000);
        downloader.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), c.port, login, password),
                            QStringLiteral("The proxy is the setting P."));
        QByteArray fetched;
        EXPECT_NE(downloader.fetch(QUrl(address), fetched), Downloader::Ok);
        const DownloadFailure &failure = downloader.failure();
        EXPECT_EQ(failure.cause, c.cause);
        const QStringList told = DownloadFailureText::lines(failure, QStringLiteral("The address is built in."));
        EXPECT_EQ(told, (QStringList{QStringLiteral("Address tried: ") + address, QStringLiteral("Cause: ") + c.cause,
                                     QStringLiteral("The proxy is the setting P.")}));
        expectNoSecret(told.join(u'\n'), {login, password});
    }

    // A failure of the server behind the proxy names the address's setting.
    FakeHttpServer forwarding;
    forwarding.serve(server.url("/missing").toLatin1(), {404, "no", {}, Mode::Normal});
    Downloader downloader;
    downloader.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), forwarding.port()),
                        QStringLiteral("The proxy is the setting P."));
    QByteArray fetched;
    EXPECT_EQ(downloader.fetch(QUrl(server.url("/missing")), fetched), Downloader::NotFound);
    EXPECT_EQ(DownloadFailureText::lines(downloader.failure(), QStringLiteral("The address is the setting A.")).last(),
              QStringLiteral("The address is the setting A."));
}

TEST_F(DownloaderTest, ARedirectsFailureNamesTheServerThatSentIt)
{
    const RefusingPort nothingListens;
    ASSERT_NE(nothingListens.port(), 0);
    const quint16 closedPort = nothingListens.port();
    const QString nowhere = QStringLiteral("http://evil.invalid/take?x=1");
    const QString closed = QStringLiteral("http://127.0.0.1:%1/x").arg(closedPort);
    server.serve("/to-nowhere", {302, {}, "Location: " + nowhere.toLatin1() + "\r\n", Mode::Normal});
    server.serve("/to-closed", {301, {}, "Location: " + closed.toLatin1() + "\r\n", Mode::Normal});
    server.serve("/no-target", {302, {}, {}, Mode::Normal});
    server.serve("/loop", {302, {}, "Location: /loop2\r\n", Mode::Normal});
    server.serve("/loop2", {302, {}, "Location: /loop\r\n", Mode::Normal});
    server.serve("/self", {302, {}, "Location: /self\r\n", Mode::Normal});
    server.serve("/to-file", {302, {}, "Location: " + QuietProxyCauses::fileTarget.toLatin1() + "\r\n", Mode::Normal});
    const QString unresolved = QStringLiteral("The server name evil.invalid does not resolve: the name service does not "
                                              "know it, or this computer has no network connection.");
    struct Case
    {
        const char *what;
        const char *path;
        Downloader::PlainHttp policy;
        qint32 code;
        QString cause;
    };
    const Case cases[] = {
        {"followed, no such name", "/to-nowhere", Downloader::PlainHttp::Allow, Downloader::HostNotFound,
         QStringLiteral("The server 127.0.0.1 answered with HTTP status 302 Found, a redirection to %1, which was "
                        "followed. ")
                 .arg(nowhere)
             + unresolved},
        {"followed, refused", "/to-closed", Downloader::PlainHttp::Allow, Downloader::CannotConnect,
         QStringLiteral("The server 127.0.0.1 answered with HTTP status 301 Moved Permanently, a redirection to %1, "
                        "which was followed. The server 127.0.0.1 refused the connection on port %2: no service "
                        "listens there, or a firewall turns the connection away.")
             .arg(closed)
             .arg(closedPort)},
        {"not followed", "/no-target", Downloader::PlainHttp::Allow, Downloader::DownloadFailed,
         QStringLiteral("The server 127.0.0.1 answered with HTTP status 302 Found, a redirection, which is not "
                        "followed.")},
        {"a loop", "/loop", Downloader::PlainHttp::Allow, Downloader::DownloadFailed,
         QStringLiteral("The server 127.0.0.1 redirected the request again and again and gave no answer.")},
        {"to itself", "/self", Downloader::PlainHttp::Allow, Downloader::DownloadFailed,
         QStringLiteral("The server 127.0.0.1 redirected the request again and again and gave no answer.")},
        {"refused by policy", "/to-nowhere", Downloader::PlainHttp::Refuse, Downloader::SecurityError,
         QStringLiteral("The server 127.0.0.1 redirected the request to %1, which is refused: this service is asked "
                        "only over https, and the redirection leads to plain http.")
             .arg(nowhere)},
        // From plain http: the refusal speaks of the kind of address, not
        // of https.
        {"to a file", "/to-file", Downloader::PlainHttp::Allow, Downloader::SecurityError,
         QuietProxyCauses::redirectedToFile(QStringLiteral("127.0.0.1"), QuietProxyCauses::fileTarget)},
        {"to a file, https only", "/to-file", Downloader::PlainHttp::Refuse, Downloader::SecurityError,
         QuietProxyCauses::redirectedToFile(QStringLiteral("127.0.0.1"), QuietProxyCauses::fileTarget)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Downloader downloader;
        downloader.setPlainHttp(c.policy);
        QByteArray fetched;
        EXPECT_EQ(downloader.fetch(QUrl(server.url(QString::fromLatin1(c.path))), fetched), c.code);
        EXPECT_EQ(downloader.failure().cause, c.cause) << downloader.failure().cause.toStdString();
    }
}

// A page or an empty reply that came with a success status is no content
// where pages are refused: whether it is judged from its first bytes or
// from the whole of a short reply, nothing of it is kept, and the cause
// says what came. Any other reply is passed on whole.
TEST_F(DownloaderTest, APageOrAnEmptyReplyIsNoContentWhereRefused)
{
    QByteArray data;
    for (int i = 0; i < 200; ++i)
        data += "\"S" + QByteArray::number(i) + "\",1.5,\"6/1/2024\"\r\n";
    const QByteArray longPage = "\r\n<!DOCTYPE html>\r\n<html><body>" + QByteArray(3000, ' ') + "Sign in</body></html>";
    struct Case
    {
        const char *what;
        FakeHttpServer::Reply reply;
        QString kind; // empty: the reply is content
    };
    const Case cases[] = {
        {"a short page", {200, "<html><head><title>Error</title></head></html>", {}, Mode::Normal},
         QStringLiteral("an HTML page")},
        {"a long page in chunks", {200, longPage, {}, Mode::Chunked}, QStringLiteral("an HTML page")},
        {"an empty reply", {200, {}, {}, Mode::Normal}, QStringLiteral("an empty reply")},
        {"no content", {204, {}, {}, Mode::Normal}, QStringLiteral("an empty reply")},
        {"a short reply", {200, "\"ABC\",1.5", {}, Mode::Normal}, QString()},
        {"a long reply in chunks", {200, data, {}, Mode::Chunked}, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        server.serve("/q", c.reply);
        const QUrl address(server.url(QStringLiteral("/q")));
        const QString cause = QStringLiteral("The server 127.0.0.1 answered with %1.").arg(c.kind);
        const qint32 code = c.kind.isEmpty() ? Downloader::Ok : Downloader::NotData;
        Downloader downloader;
        downloader.setPagesRefused(true);
        QByteArray fetched;
        EXPECT_EQ(downloader.fetch(address, fetched), code);
        EXPECT_EQ(fetched, c.kind.isEmpty() ? c.reply.body : QByteArray());
        ASSERT_TRUE(writeTestFile(folder + "/quotes.csv", "earlier"));
        EXPECT_EQ(downloader.download(address, folder, QStringLiteral("quotes.csv")), code);
        expectOnlyFile(QStringLiteral("quotes.csv"), c.kind.isEmpty() ? c.reply.body : QByteArray("earlier"));
        if (!c.kind.isEmpty()) {
            EXPECT_EQ(downloader.failure().address, address.toString());
            EXPECT_EQ(downloader.failure().cause, cause);
        }

        // Without the refusal any success reply is content.
        Downloader taking;
        EXPECT_EQ(taking.fetch(address, fetched), Downloader::Ok);
        EXPECT_EQ(fetched, c.reply.body);
    }

    // An answer asked for in parts: a page in any part fails the whole,
    // named by that part's address.
    server.serve("/part1", {200, data, {}, Mode::Normal});
    server.serve("/part2", {200, longPage, {}, Mode::Normal});
    ASSERT_TRUE(writeTestFile(folder + "/quotes.csv", "earlier"));
    Downloader downloader;
    downloader.setPagesRefused(true);
    const QList<QUrl> parts{QUrl(server.url(QStringLiteral("/part1"))), QUrl(server.url(QStringLiteral("/part2")))};
    EXPECT_EQ(downloader.download(parts, folder, QStringLiteral("quotes.csv")), Downloader::NotData);
    expectOnlyFile(QStringLiteral("quotes.csv"), "earlier");
    EXPECT_EQ(downloader.failure().address, parts.back().toString());
    EXPECT_EQ(downloader.failure().cause, QStringLiteral("The server 127.0.0.1 answered with an HTML page."));
}

// A chain of redirections is followed to its end, each address asked
// once; a loop is given up after the tenth redirection, whatever the
// pace of the server, and told as a loop.
TEST_F(DownloaderTest, EveryRedirectionIsFollowedOnceUpToTheLimit)
{
    constexpr int Limit = 10;
    for (int i = 0; i < Limit; ++i)
        server.serve("/c" + QByteArray::number(i),
                     {302, "moved", "Location: /c" + QByteArray::number(i + 1) + "\r\n", Mode::Normal});
    server.serve("/c" + QByteArray::number(Limit), {200, "end of the chain", {}, Mode::Normal});
    server.serve("/loop", {307, {}, "Location: /loop2\r\n", Mode::Normal});
    server.serve("/loop2", {307, {}, "Location: /loop\r\n", Mode::Chunked});

    struct Case
    {
        const char *what;
        const char *start;
        int asked;
    };
    const Case cases[] = {{"two", "/c8", 3}, {"ten", "/c0", Limit + 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool toFile : {false, true}) {
            server.requests.clear();
            Downloader downloader;
            const QUrl address(server.url(QString::fromLatin1(c.start)));
            if (toFile) {
                ASSERT_EQ(downloader.download(address, folder, QStringLiteral("chain.txt")), Downloader::Ok)
                    << downloader.failure().cause.toStdString();
                expectOnlyFile(QStringLiteral("chain.txt"), "end of the chain");
            } else {
                QByteArray fetched;
                ASSERT_EQ(downloader.fetch(address, fetched), Downloader::Ok) << downloader.failure().cause.toStdString();
                EXPECT_EQ(fetched, QByteArray("end of the chain"));
            }
            QStringList asked;
            for (const FakeHttpServer::Request &request : std::as_const(server.requests))
                asked << request.path;
            QStringList expected;
            for (int i = Limit + 1 - c.asked; i <= Limit; ++i)
                expected << QStringLiteral("/c%1").arg(i);
            EXPECT_EQ(asked, expected);
        }
    }

    server.requests.clear();
    Downloader downloader;
    QByteArray fetched;
    EXPECT_EQ(downloader.fetch(QUrl(server.url(QStringLiteral("/loop"))), fetched), Downloader::DownloadFailed);
    EXPECT_EQ(downloader.failure().cause,
              QStringLiteral("The server 127.0.0.1 redirected the request again and again and gave no answer."));
    EXPECT_EQ(server.requests.size(), Limit + 1);
}

// An address has no blank a message could wrap at: one of thousands of
// characters (a list of many symbols) ran off the message's window, as the
// address tried and as the target of a redirection. Every address shown
// is cut, with its length said; a short one is shown whole.
TEST_F(DownloaderTest, ALongAddressIsCutWhereverItIsShown)
{
    const QString list = QStringList(QVector<QString>(300, QStringLiteral("S0000001"))).join(u'+');
    const QString whole = QStringLiteral("http://h/d/quotes.csv?s=") + list;
    const QString cut = DownloadFailureText::shownAddress(QUrl(whole), {});
    EXPECT_EQ(cut, whole.left(DownloadFailureText::kShownAddressLength - 1)
                       + QStringLiteral("… (%1 characters in all)").arg(whole.size()));
    const QString shortOne = whole.left(DownloadFailureText::kShownAddressLength);
    EXPECT_EQ(DownloadFailureText::shownAddress(QUrl(shortOne), {}), shortOne);

    // A redirection to a long address: its target is cut in the cause.
    const QString longTarget = QStringLiteral("http://127.0.0.1:1/quotes?s=") + list;
    server.serve("/to-long", {302, {}, "Location: " + longTarget.toLatin1() + "\r\n", Mode::Normal});
    Downloader downloader;
    downloader.setPlainHttp(Downloader::PlainHttp::Allow);
    QByteArray fetched;
    EXPECT_NE(downloader.fetch(QUrl(server.url(QStringLiteral("/to-long"))), fetched), Downloader::Ok);
    const QString told = DownloadFailureText::lines(downloader.failure(), QString()).join(u'\n');
    EXPECT_FALSE(told.contains(longTarget)) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("characters in all)"))) << told.toStdString();
}

// A silence, a time-out, a reply cut short and a proxy's own answer are
// each told by what came: the proxy is named with its port and where it is
// set whenever the request went through one, and what the proxy sent in
// place of the way to a secure server is named for what it is.
TEST_F(DownloaderTest, ASilenceACutReplyAndAProxysPageAreToldByWhatCame)
{
    using namespace QuietProxyCauses;
    const QByteArray whole = wholeReply();
    server.serve("/cut", {200, whole, {}, Mode::Cut});
    server.serve("/half", {200, whole, {}, Mode::SilentAfterHead});
    FakeHttpServer proxy;
    ASSERT_TRUE(proxy.listening());
    const quint16 port = proxy.port();
    const QString secure = QStringLiteral("updates.tessel.example");
    const QString plain = QStringLiteral("quotes.tessel.example");
    const QString quotes = QStringLiteral("http://quotes.tessel.example/d/quotes.csv?s=ABC");
    const QString version = QStringLiteral("https://updates.tessel.example/webservices/updates/tessel/1.0.0.ini");
    const QString place = QStringLiteral("The proxy is the setting P.");
    struct Case
    {
        const char *what;
        QString address;
        FakeHttpServer::Reply proxyReply; // mode Normal with no body: no proxy
        int silenceMsec;
        int timeoutMsec;
        qint32 code;
        QString cause;
    };
    const FakeHttpServer::Reply none{};
    const Case cases[] = {
        {"cut, length announced", server.url("/cut"), none, 3000, 60000, Downloader::DownloadFailed,
         cutReply(QStringLiteral("127.0.0.1"))},
        {"silent after half", server.url("/half"), none, 300, 60000, Downloader::TimedOut,
         QStringLiteral("The server 127.0.0.1 sent nothing more for 0.3 seconds after 540 of 1,080 bytes of its "
                        "reply, so the request was given up.")},
        {"not done in time", server.url("/half"), none, 3000, 300, Downloader::TimedOut,
         QStringLiteral("The transfer from the server 127.0.0.1 did not end within 0.3 seconds, so it was given up "
                        "after 540 of 1,080 bytes of its reply.")},
        {"silent proxy, secure", version, {200, {}, {}, Mode::Hang}, 300, 60000, Downloader::TimedOut,
         silentProxy(port, secure, QStringLiteral("0.3 seconds"))},
        {"silent proxy, secure, time limit", version, {200, {}, {}, Mode::Hang}, 3000, 300, Downloader::TimedOut,
         silentProxyWithin(port, secure, QStringLiteral("0.3 seconds"))},
        {"silent proxy, plain", quotes, {200, {}, {}, Mode::Hang}, 300, 60000, Downloader::TimedOut,
         silentProxyPlain(port, plain, QStringLiteral("0.3 seconds"))},
        {"silent proxy, plain, time limit", quotes, {200, {}, {}, Mode::Hang}, 3000, 300, Downloader::TimedOut,
         QStringLiteral("The transfer from the server quotes.tessel.example through the proxy 127.0.0.1 (port %1) "
                        "did not end within 0.3 seconds, so it was given up.")
             .arg(port)},
        {"the proxy's page, then closed", version, {200, signInPage(), {}, Mode::PageOnConnect}, 300, 60000,
         Downloader::DownloadFailed, proxyPage(port, secure)},
        {"the proxy's page, then silence", version, {200, signInPage(), {}, Mode::PageOnConnectThenSilent}, 300, 60000,
         Downloader::TimedOut,
         proxyPage(port, secure) + QStringLiteral(" Nothing more came for 0.3 seconds, so the request was given up.")},
        {"the way opened, then closed", version, {200, {}, {}, Mode::ClosedTunnel}, 300, 60000,
         Downloader::DownloadFailed,
         proxyNamed(port)
             + QStringLiteral(" opened the way to the server updates.tessel.example, and the connection through it "
                              "closed before the server's secure (TLS) answer came.")},
        {"cut through the proxy", quotes, {200, whole, {}, Mode::Cut}, 300, 60000, Downloader::DownloadFailed,
         QStringLiteral("The connection through the proxy 127.0.0.1 (port %1) closed after 540 of 1,080 bytes of the "
                        "reply of the server quotes.tessel.example: the reply was cut short.")
             .arg(port)},
        {"silent after half, through the proxy", quotes, {200, whole, {}, Mode::SilentAfterHead}, 300, 60000,
         Downloader::TimedOut,
         QStringLiteral("The reply of the server quotes.tessel.example stopped after 540 of 1,080 bytes: nothing more "
                        "came through the proxy 127.0.0.1 (port %1) for 0.3 seconds, so the request was given up.")
             .arg(port)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const bool proxied = c.proxyReply.mode != Mode::Normal;
        if (proxied) {
            proxy.serve(QStringLiteral("%1:443").arg(secure).toLatin1(), c.proxyReply);
            proxy.serve(quotes.toLatin1(), c.proxyReply);
        }
        for (const bool toFile : {false, true}) {
            Downloader downloader;
            downloader.setSilenceTimeout(c.silenceMsec);
            downloader.setTimeout(c.timeoutMsec);
            if (proxied)
                downloader.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), port), place);
            QElapsedTimer clock;
            clock.start();
            QByteArray fetched;
            const qint32 code = toFile ? downloader.download(QUrl(c.address), folder, QStringLiteral("q.csv"))
                                       : downloader.fetch(QUrl(c.address), fetched);
            EXPECT_LT(clock.elapsed(), 5000);
            EXPECT_EQ(code, c.code);
            EXPECT_EQ(downloader.failure().cause, c.cause);
            // A failure met through a proxy names where the proxy is set.
            EXPECT_EQ(DownloadFailureText::lines(downloader.failure(), QStringLiteral("The address is the setting A."))
                          .last(),
                      proxied ? place : QStringLiteral("The address is the setting A."));
            EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());
        }
    }
}

// A proxy Tessel was not given (this computer's own) is named with the
// place it comes from: the environment variable that names it, when one
// does.
TEST_F(DownloaderTest, AProxyOfThisComputerIsNamedWithWhereItComesFrom)
{
    using namespace QuietProxyCauses;
    FakeHttpServer proxy;
    ASSERT_TRUE(proxy.listening());
    proxy.serve("updates.tessel.example:443", {200, {}, {}, Mode::Hang});
    const ComputerProxyScope computerProxy(proxy.port());
    const QString address = QStringLiteral("https://updates.tessel.example/webservices/updates/tessel/1.0.0.ini");
    const QString named = QStringLiteral("http://127.0.0.1:%1").arg(proxy.port());
    struct Case
    {
        const char *what;
        const char *variable; // set to the proxy's address; null: none
        QString place;
    };
    const Case cases[] = {
        {"no variable", nullptr, computerProxyPlace},
        {"https_proxy", "https_proxy",
         QStringLiteral("The proxy is this computer's own setting, the environment variable https_proxy.")},
        {"ALL_PROXY", "ALL_PROXY",
         QStringLiteral("The proxy is this computer's own setting, the environment variable ALL_PROXY.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.variable)
            qputenv(c.variable, named.toLatin1());
        Downloader downloader;
        downloader.setSilenceTimeout(300);
        QByteArray fetched;
        EXPECT_EQ(downloader.fetch(QUrl(address), fetched), Downloader::TimedOut);
        if (c.variable)
            qunsetenv(c.variable);
        EXPECT_EQ(DownloadFailureText::lines(downloader.failure(), QStringLiteral("The address is the setting A.")),
                  (QStringList{QStringLiteral("Address tried: ") + address,
                               QStringLiteral("Cause: ")
                                   + silentProxy(proxy.port(), QStringLiteral("updates.tessel.example"),
                                                 QStringLiteral("0.3 seconds")),
                               c.place}));
    }
    // This machine's own addresses never go through it.
    server.serve("/fine", {200, "fine", {}, Mode::Normal});
    Downloader downloader;
    QByteArray fetched;
    EXPECT_EQ(downloader.fetch(QUrl(server.url("/fine")), fetched), Downloader::Ok);
    EXPECT_TRUE(proxy.requests.size() >= 1);
    for (const FakeHttpServer::Request &request : std::as_const(proxy.requests))
        EXPECT_EQ(request.method, QByteArray("CONNECT"));
}
