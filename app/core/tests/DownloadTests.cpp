// Downloads against a small HTTP server on this machine, and the check of a
// downloaded data file.

#include "Downloader.h"
#include "GuiTestApp.h"
#include "TestFiles.h"
#include "mdlKDFMiscShell.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QMap>
#include <QNetworkInterface>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

// Answers GET requests by path (with its query); an unknown path gets 404.
// A reply marked `hang` is never sent, so the client waits. Whatever does
// not look like an HTTP request is recorded and the connection closed.
class DownloadTestServer : public QObject
{
public:
    // The tests fill this by position, as in {302, {}, "Location: /here\r\n", false}, so the order
    // of the fields matters to each of those lists.
    struct Reply
    {
        int status = 200;
        QByteArray body;
        // Each line must bring its own \r\n: onData puts the empty line that ends the headers
        // directly after this text.
        QByteArray extraHeaders; // "Name: value\r\n" lines
        bool hang = false;
    };

    explicit DownloadTestServer(const QHostAddress &address = QHostAddress::LocalHost)
    {
        // Port 0 lets the system choose a free port, which port() then tells. A failed listen is
        // not reported here; the tests ask listening() before they use the server.
        m_server.listen(address, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal can stand for several waiting connections, so the loop
            // takes them until nextPendingConnection() gives null.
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
        // The path goes in last, so that no later arg() call searches it for place markers: it may
        // hold percent escapes such as %40.
        return QStringLiteral("http://%1:%2%3").arg(host).arg(port()).arg(pathAndQuery);
    }
    // The key is compared byte for byte with the target on the request line, so it is written in
    // its encoded form: a "^" sent as %5E must be served as %5E. Serving the same target again
    // replaces the reply.
    void serve(const QByteArray &pathAndQuery, const Reply &reply) { m_replies[pathAndQuery] = reply; }
    // The reply to a target that serve() did not name; unset: 404.
    std::function<Reply(const QByteArray &target)> otherwise;

    // Request targets in arrival order ("/d/quotes.csv?s=A+B").
    QList<QByteArray> targets;
    // Everything received that was not an HTTP request.
    QByteArray otherBytes;

private:
    // Collects what a socket sends until the request's headers are complete, notes the target,
    // then answers and closes. The target is noted before the reply is chosen, so `otherwise`
    // already finds its own request counted in targets, and a hanging request is counted too.
    void onData(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        // An HTTP request starts with its method, hence with a letter. The first byte of a TLS
        // handshake is no letter, so an attempt at an encrypted connection ends up in otherBytes
        // and not in targets.
        if (!buffer.isEmpty() && !std::isalpha(static_cast<unsigned char>(buffer.at(0)))) {
            otherBytes += buffer;
            buffer.clear();
            socket->disconnectFromHost();
            return;
        }
        const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
        // A request may arrive in pieces. What came so far stays in the socket's buffer, and the
        // next readyRead adds to it.
        if (headEnd < 0)
            return;
        const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
        buffer.clear();
        // "GET /x HTTP/1.1" splits into three parts, of which the second is the target. value()
        // gives an empty target where a line has no second part, while at() would be out of range.
        const QByteArray target = requestLine.value(1);
        targets << target;
        // A reply named by serve() comes first, then `otherwise` if it is set, then 404. The
        // function is therefore not asked about targets that serve() names.
        const Reply reply = m_replies.contains(target) || !otherwise ? m_replies.value(target, Reply{404, "Not here", {}, false})
                                                                      : otherwise(target);
        if (reply.hang)
            return;
        QByteArray answer = "HTTP/1.1 " + QByteArray::number(reply.status) + " Answer\r\n";
        answer += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
        answer += "Connection: close\r\n" + reply.extraHeaders + "\r\n" + reply.body;
        socket->write(answer);
        // Qt closes the socket only after the pending bytes are written, so the answer still goes
        // out whole.
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QMap<QByteArray, Reply> m_replies;
    QMap<QTcpSocket *, QByteArray> m_buffers;
};

// GoogleTest builds a new fixture for each test, so every test starts with an empty folder, a
// server without replies and an empty list of targets. The members are built in the order they are
// declared.
class DownloadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(appReady);
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(server.listening());
        // The closing slash lets the tests write folder + "IBM.kdf" for a file inside the folder.
        folder = dir.path() + QStringLiteral("/");
    }

    // First: the server's sockets need the application's event dispatcher.
    const bool appReady = guiTestApp() != nullptr;
    QTemporaryDir dir;
    DownloadTestServer server;
    QString folder;
};

TEST_F(DownloadTest, CompanyDataFileIsSavedUnderTheSymbolAndPassesTheCheck)
{
    // 300 bytes is above the 200 from which VerifyKDFFile takes a file for data; a shorter body
    // would be read as an error reply and removed.
    const QByteArray data(300, 'x');
    // The symbol is added to the end of the given address. The %40 must arrive as it was written:
    // decoded to "@" the target would not match, and the server would answer 404.
    server.serve("/kdffile?email=a%40b.c&ticker=IBM", {200, data, {}, false});

    const qint32 code =
        mdlKDFMisc::DownloadCompanyDatafile(QStringLiteral("IBM"), folder, server.url("/kdffile?email=a%40b.c&ticker="));

    EXPECT_EQ(code, Downloader::Ok);
    EXPECT_EQ(readTestFile(folder + "IBM.kdf"), data);
    EXPECT_EQ(mdlKDFMisc::VerifyKDFFile(folder + "IBM.kdf"), QStringLiteral("OK"));
    EXPECT_TRUE(QFile::exists(folder + "IBM.kdf"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("IBM.kdf")});
}

TEST_F(DownloadTest, ServiceErrorReplyGivesItsWordAndIsRemoved)
{
    server.serve("/kdffile?ticker=ZZZZ", {200, "Ticker not found: ZZZZ", {}, false});

    // The service tells its error with status 200, so the download itself succeeds. Only the check
    // finds it: the 22 bytes are too few for a data file, and the answer is the text before the
    // colon.
    ASSERT_EQ(mdlKDFMisc::DownloadCompanyDatafile(QStringLiteral("ZZZZ"), folder, server.url("/kdffile?ticker=")),
              Downloader::Ok);
    EXPECT_EQ(mdlKDFMisc::VerifyKDFFile(folder + "ZZZZ.kdf"), QStringLiteral("Ticker not found"));
    EXPECT_FALSE(QFile::exists(folder + "ZZZZ.kdf"));
}

TEST_F(DownloadTest, FailedDownloadKeepsTheEarlierFileAndLeavesNothingElse)
{
    struct Case
    {
        int status;
        qint32 expected;
    };
    // 403 stands for the statuses without a code of their own, which give the general
    // DownloadFailed.
    const Case cases[] = {
        {404, Downloader::NotFound},
        {401, Downloader::AuthenticationRequired},
        {400, Downloader::InvalidRequest},
        {503, Downloader::ServerError},
        {403, Downloader::DownloadFailed},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status);
        const QByteArray path = "/status" + QByteArray::number(c.status);
        server.serve(path, {c.status, "an error page that must not become the data file", {}, false});
        ASSERT_TRUE(writeTestFile(folder + "old.kdf", "earlier content"));

        Downloader downloader;
        EXPECT_EQ(downloader.download(QUrl(server.url(path)), folder, QStringLiteral("old.kdf")), c.expected);
        EXPECT_EQ(readTestFile(folder + "old.kdf"), QByteArray("earlier content"));
        // Hidden files are listed as well, so a partial file left under a name with a leading dot
        // would also fail the test.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("old.kdf")});
        EXPECT_FALSE(downloader.errorText().isEmpty());
        // The user needs some text, but not the address in it: a download address can carry an
        // email and a password in its query.
        EXPECT_FALSE(downloader.errorText().contains(QStringLiteral("127.0.0.1")));
    }
}

TEST_F(DownloadTest, RefusedConnectionAndRefusedAddresses)
{
    // A port that was free a moment ago: nothing listens there.
    quint16 closedPort = 0;
    {
        // The inner block destroys the probe, and so closes its port, before the address is used.
        // While the probe lived, the connection would be accepted.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        closedPort = probe.serverPort();
    }
    struct Case
    {
        QString address;
        qint32 expected;
    };
    const Case cases[] = {
        {QStringLiteral("http://127.0.0.1:%1/x").arg(closedPort), Downloader::CannotConnect},
        {QStringLiteral("ftp://127.0.0.1/x"), Downloader::UnknownProtocol},
        {QStringLiteral("file:///etc/hostname"), Downloader::UnknownProtocol},
        {QStringLiteral("http:///nohost"), Downloader::InvalidAddress},
        {QString(), Downloader::InvalidAddress},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        Downloader downloader;
        EXPECT_EQ(downloader.download(QUrl(c.address), folder, QStringLiteral("f.csv")), c.expected);
        EXPECT_FALSE(QFile::exists(folder + "f.csv"));
    }
}

TEST_F(DownloadTest, TransferThatNeverEndsStopsAtTheTimeLimit)
{
    server.serve("/slow", {200, {}, {}, true});
    Downloader downloader;
    downloader.setTimeout(300);
    QElapsedTimer clock;
    clock.start();

    EXPECT_EQ(downloader.download(QUrl(server.url("/slow")), folder, QStringLiteral("slow.csv")), Downloader::TimedOut);
    // The limit set is 300 ms; the rest of the 2000 leaves room for a slow machine.
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_FALSE(QFile::exists(folder + "slow.csv"));
}

TEST_F(DownloadTest, ProgressReportsTheBytesReceived)
{
    const QByteArray data(5000, 'q');
    server.serve("/big", {200, data, {}, false});
    Downloader downloader;
    // -1 is no possible count, so a failure showing it means that no progress was reported at all.
    qint64 lastReceived = -1;
    QObject::connect(&downloader, &Downloader::progress, [&](qint64 received, qint64) { lastReceived = received; });

    ASSERT_EQ(downloader.download(QUrl(server.url("/big")), folder, QStringLiteral("big.csv")), Downloader::Ok);
    EXPECT_EQ(lastReceived, data.size());
}

TEST_F(DownloadTest, RedirectsAreFollowedOnlyToAcceptedAddresses)
{
    server.serve("/moved", {302, {}, "Location: /here\r\n", false});
    server.serve("/here", {200, "moved content", {}, false});
    server.serve("/toftp", {302, {}, "Location: ftp://127.0.0.1/x\r\n", false});

    Downloader downloader;
    EXPECT_EQ(downloader.download(QUrl(server.url("/moved")), folder, QStringLiteral("a.csv")), Downloader::Ok);
    EXPECT_EQ(readTestFile(folder + "a.csv"), QByteArray("moved content"));

    // Only failure is asked for here, not a particular code.
    EXPECT_NE(downloader.download(QUrl(server.url("/toftp")), folder, QStringLiteral("b.csv")), Downloader::Ok);
    EXPECT_FALSE(QFile::exists(folder + "b.csv"));
}

TEST_F(DownloadTest, LoginAddressNeverGoesOutAsPlainHttp)
{
    // An address of this machine that is not loopback stands for another
    // machine; without one the test has nothing to show.
    QHostAddress own;
    for (const QHostAddress &a : QNetworkInterface::allAddresses()) {
        // The second server listens on IPv4 alone, so an IPv6 address would not reach it.
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback()) {
            own = a;
            break;
        }
    }
    if (own.isNull())
        GTEST_SKIP() << "no non-loopback address on this machine";
    DownloadTestServer outside(QHostAddress::AnyIPv4);
    ASSERT_TRUE(outside.listening());
    const QString base = outside.url("/kdffile?email=e&password=secret&ticker=", own.toString());

    const qint32 direct = mdlKDFMisc::DownloadCompanyDatafile(QStringLiteral("IBM"), folder, base);
    EXPECT_NE(direct, Downloader::Ok);
    EXPECT_TRUE(outside.targets.isEmpty());
    // Bytes of an attempted encrypted connection may have arrived, so otherBytes need not be
    // empty; it must just not hold the password in clear text.
    EXPECT_FALSE(outside.otherBytes.contains("secret"));

    // Nor through a redirection from this machine's loopback service.
    server.serve("/kdffile?ticker=IBM", {302, {}, "Location: " + base.toLatin1() + "IBM\r\n", false});
    // Plain HTTP to loopback is accepted, so the first request goes out. The redirection then
    // leads to the address with the password on another host, and is refused before anything is
    // sent there.
    EXPECT_EQ(mdlKDFMisc::DownloadCompanyDatafile(QStringLiteral("IBM"), folder, server.url("/kdffile?ticker=")),
              Downloader::SecurityError);
    EXPECT_TRUE(outside.targets.isEmpty());
    EXPECT_FALSE(QFile::exists(folder + "IBM.kdf"));
}

TEST_F(DownloadTest, SymbolCannotLeaveTheFolderOrChangeTheAddress)
{
    const QString base = server.url("/kdffile?ticker=");
    for (const QString &symbol : {QStringLiteral("../x"), QStringLiteral("a/b"), QString()}) {
        SCOPED_TRACE(symbol.toStdString());
        EXPECT_EQ(mdlKDFMisc::DownloadCompanyDatafile(symbol, folder, base), Downloader::UnsafeTarget);
    }
    // The three symbols are refused before any request is made, not after a reply.
    EXPECT_TRUE(server.targets.isEmpty());

    // Characters that would add query fields are sent encoded.
    mdlKDFMisc::DownloadCompanyDatafile(QStringLiteral("A&password=x"), folder, base);
    ASSERT_EQ(server.targets.size(), 1);
    // "&" becomes %26 and "=" becomes %3D, so the whole text stays the value of ticker. The server
    // knows no such target and answers 404, which does not matter here.
    EXPECT_EQ(server.targets.first(), QByteArray("/kdffile?ticker=A%26password%3Dx"));
}

TEST(DownloaderPaths, OnlyPlainFileNamesStayInTheirFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path();
    const QString refused[] = {QStringLiteral("../x"), QStringLiteral(".."), QStringLiteral("."),
                               QString(),              QStringLiteral("/etc/passwd"), QStringLiteral("a/b"),
                               QStringLiteral("..\\x"), QStringLiteral("x\ny")};
    for (const QString &name : refused) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(Downloader::pathInFolder(folder, name).isEmpty());
    }
    EXPECT_EQ(Downloader::pathInFolder(folder, QStringLiteral("IBM.kdf")), folder + "/IBM.kdf");
    // A name may begin with two dots as long as it is not ".." itself. A folder given with or
    // without its closing slash leads to the same single slash.
    EXPECT_EQ(Downloader::pathInFolder(folder + "/", QStringLiteral("..kdf")), folder + "/..kdf");
    EXPECT_TRUE(Downloader::pathInFolder(QString(), QStringLiteral("IBM.kdf")).isEmpty());
}

TEST_F(DownloadTest, QuoteFileTakesTheSymbolListInPlaceOfThePlaceholder)
{
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("TARNDATA")));
    const QString quoteFile = folder + "TARNDATA/quotes.csv";
    server.serve("/d/quotes.csv?s=ABC+DEF&f=sl1", {200, "\"ABC\",1.5", {}, false});
    server.serve("/d/quotes.csv?s=ABC+&f=sl1", {200, "one plus kept", {}, false});
    server.serve("/d/quotes.csv?s=%5EDJI&f=sl1", {200, "index", {}, false});
    server.serve("/fixed", {200, "fixed", {}, false});
    // The placeholder is found in any letter case.
    const QString tmpl = server.url("/d/quotes.csv?s=<symbollist>&f=sl1");

    // One closing plus is dropped from the list: "ABC+DEF+" is asked for as ABC+DEF, and "ABC++"
    // below as ABC+.
    EXPECT_EQ(mdlKDFMisc::DownloadQuoteFile(QStringLiteral("ABC+DEF+"), tmpl, folder), Downloader::Ok);
    EXPECT_EQ(readTestFile(quoteFile), QByteArray("\"ABC\",1.5"));

    EXPECT_EQ(mdlKDFMisc::DownloadQuoteFile(QStringLiteral("ABC++"), tmpl, folder), Downloader::Ok);
    EXPECT_EQ(readTestFile(quoteFile), QByteArray("one plus kept"));

    EXPECT_EQ(mdlKDFMisc::DownloadQuoteFile(QStringLiteral("^DJI+"), tmpl, folder), Downloader::Ok);
    EXPECT_EQ(readTestFile(quoteFile), QByteArray("index"));

    // An address without the placeholder is used as it stands, whatever the list.
    EXPECT_EQ(mdlKDFMisc::DownloadQuoteFile(QStringLiteral("ABC+"), server.url("/fixed"), folder), Downloader::Ok);
    EXPECT_EQ(readTestFile(quoteFile), QByteArray("fixed"));

    const qsizetype requests = server.targets.size();
    // An empty list gives -1 without a request, and the file of the call before stays.
    EXPECT_EQ(mdlKDFMisc::DownloadQuoteFile(QString(), tmpl, folder), -1);
    EXPECT_EQ(server.targets.size(), requests);
    EXPECT_EQ(readTestFile(quoteFile), QByteArray("fixed"));
}

// A whole library's symbols made one address of many kilobytes, which a
// server refuses as too long: they are asked for in parts, each address
// within the longest a server takes, and the answers make one file in the
// order of the list. A part that fails leaves the earlier file as it was
// and nothing of the parts behind.
TEST_F(DownloadTest, ALongSymbolListIsAskedForInPartsAndJoinedInOrder)
{
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("TARNDATA")));
    const QString quoteFile = folder + "TARNDATA/quotes.csv";
    ASSERT_TRUE(writeTestFile(quoteFile, "earlier\r\n"));
    QStringList symbols;
    QByteArray expected;
    for (int i = 0; i < 1000; ++i) {
        // Seven digits padded with zeros give S0000000 to S0000999. Joined by plus signs the 1000
        // symbols make 8999 characters, too many for one address.
        symbols << QStringLiteral("S%1").arg(i, 7, 10, QLatin1Char('0'));
        expected += "\"" + symbols.back().toLatin1() + "\",1.5\r\n";
    }
    int failAt = -1;
    server.otherwise = [&](const QByteArray &target) {
        // The current request is already in targets, so failAt counts from zero: with failAt 2 the
        // size is 3 at the third request, and that one fails.
        if (failAt >= 0 && server.targets.size() == failAt + 1)
            return DownloadTestServer::Reply{500, "password=Hunter2", {}, false};
        // From "?s=S0000000+S0000001&f=sl1" this takes "S0000000+S0000001", the symbols of one
        // part.
        const QByteArray list = target.mid(target.indexOf("s=") + 2).split('&').front();
        QByteArray body;
        for (const QByteArray &symbol : list.split('+'))
            body += "\"" + symbol + "\",1.5\r\n";
        return DownloadTestServer::Reply{200, body, {}, false};
    };
    const QString tmpl = server.url("/d/quotes.csv?s=<SYMBOLLIST>&f=sl1");

    EXPECT_EQ(mdlKDFMisc::DownloadQuoteFile(symbols.join(u'+') + u'+', tmpl, folder), Downloader::Ok);
    // The failure below needs a third part with more to come after it.
    EXPECT_GT(server.targets.size(), 4);
    for (const QByteArray &target : std::as_const(server.targets))
        EXPECT_LE(server.url(QString::fromLatin1(target)).size(), mdlKDFMisc::kLongestQuoteAddress);
    EXPECT_EQ(readTestFile(quoteFile), expected);

    const QByteArray before = readTestFile(quoteFile);
    // failAt is compared with the length of this list, so the requests of the first call must go
    // before the second is counted.
    server.targets.clear();
    failAt = 2;
    EXPECT_NE(mdlKDFMisc::DownloadQuoteFile(symbols.join(u'+'), tmpl, folder), Downloader::Ok);
    // The first part that fails ends the work: the parts after it are not asked for.
    EXPECT_EQ(server.targets.size(), 3);
    EXPECT_EQ(readTestFile(quoteFile), before);
    EXPECT_EQ(QDir(folder + "TARNDATA").entryList(QDir::Files), QStringList{QStringLiteral("quotes.csv")});
}

TEST_F(DownloadTest, QuoteFileNeedsItsFolder)
{
    server.serve("/q", {200, "x", {}, false});
    // The fixture's folder has no TARNDATA here. That is found before the server is asked, so no
    // request is made.
    EXPECT_EQ(mdlKDFMisc::DownloadQuoteFile(QStringLiteral("A+"), server.url("/q"), folder), Downloader::CannotWrite);
    EXPECT_TRUE(server.targets.isEmpty());
}

TEST(VerifyKDFFile, ShortRepliesAreErrorsAndAreRemoved)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case
    {
        QByteArray content;
        QString answer;
        bool kept;
    };
    // The size decides, not the words: 22 characters and 177 blanks make 199 bytes, an error,
    // while "Bad key" and 193 more make 200, a data file. A short reply without a colon, or an
    // empty one, gives an empty answer and is removed as well.
    const Case cases[] = {
        {"Email not in database:" + QByteArray(177, ' '), QStringLiteral("Email not in database"), false}, // 199
        {QByteArray(199, 'a'), QString(), false},
        {QByteArray(), QString(), false},
        {"Bad key" + QByteArray(193, 'k'), QStringLiteral("OK"), true}, // exactly 200
        {"Bad key: a real file" + QByteArray(400, 'k'), QStringLiteral("OK"), true},
    };
    int i = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(i);
        const QString path = dir.filePath(QStringLiteral("f%1.kdf").arg(i++));
        ASSERT_TRUE(writeTestFile(path, c.content));
        EXPECT_EQ(mdlKDFMisc::VerifyKDFFile(path), c.answer);
        EXPECT_EQ(QFile::exists(path), c.kept);
    }
    EXPECT_EQ(mdlKDFMisc::VerifyKDFFile(dir.filePath(QStringLiteral("missing.kdf"))), QStringLiteral("File not found"));
    // A folder is answered like a missing file.
    EXPECT_EQ(mdlKDFMisc::VerifyKDFFile(dir.path()), QStringLiteral("File not found"));
}
