// The member data service download of the data-file update against a fake
// service on this machine: what is requested, what is kept, what the user
// is told, and that only this download's files reach the run.

#include "DataFileDownload.h"
#include "DataFileTestSupport.h"
#include "Downloader.h"
#include "FakeHttpServer.h"
#include "TestFiles.h"

#include <QElapsedTimer>
#include <QFile>

using namespace DataFileDownload;

// Each test drives the download code from both ends. SetUp prepares the bytes of one valid data
// file, an empty target folder and a login whose address template points at the fixture's own
// server. The two download tests register replies, start a FakeProgress, call DownloadDataFiles
// and then compare the result with server.requests and the files in the folder. CompletionTexts
// sends no request: it fills Result values by hand to reach wordings that a real run would make
// awkward. googletest builds a new fixture for each test, so requests and files never carry over.
class DataFileDownloadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // server, a folder or a usable data file.
        ASSERT_TRUE(server.listening());
        folder = db.dir.filePath(QStringLiteral("TARNDATA"));
        ASSERT_TRUE(QDir().mkpath(folder));
        dataFile = readTestFile(db.writeDataFile(
            dataFileCompany(QStringLiteral("ACME CORP"), QStringLiteral("ACME"), 2024, 2), QStringLiteral("x.KDF")));
        ASSERT_GT(dataFile.size(), 1000);
        login.email = QStringLiteral("ann+1@x.org");
        // The characters are chosen to break a query that is not percent-encoded: the & would end
        // the password after "p", the = would make "ss" a field of its own, and everything from #
        // on would be a fragment that is never sent, taking the key and ticker with it. The + in
        // the email would likewise be read as a space.
        login.password = QStringLiteral("p&ss=w#rd");
        login.clientKey = QStringLiteral("K3Y4TEST");
        // The places <E>, <P> and <k> are filled from the login. The template ends in "ticker="
        // because the ticker is appended to it.
        login.urlTemplate = server.url(QStringLiteral("/kdffile?email=<E>&password=<P>&key=<k>&ticker="));
        login.addressPlace = QStringLiteral("The address is the setting TARNKUDURL.");
    }

    DataFileDatabase db;
    FakeHttpServer server;
    QString folder;
    // Sent as the body of good replies and compared byte for byte with what the download stored.
    QByteArray dataFile;
    Login login;
};

TEST_F(DataFileDownloadTest, OutcomesAreKeptAndOnlyDeliveredFilesReachTheRun)
{
    server.serve("/kdffile?email=ann%2B1%40x.org&password=p%26ss%3Dw%23rd&key=K3Y4TEST&ticker=GOOD",
                 {200, dataFile, {}, FakeHttpServer::Mode::Normal});
    // A chunked reply announces no total length, so the stored file shows that the body was still
    // collected whole.
    server.serve("/kdffile?email=ann%2B1%40x.org&password=p%26ss%3Dw%23rd&key=K3Y4TEST&ticker=ABC.D",
                 {200, dataFile, {}, FakeHttpServer::Mode::Chunked});
    // The status is 200 here and for PAGE, so these failures can only be recognised from the body.
    server.serve("/kdffile?email=ann%2B1%40x.org&password=p%26ss%3Dw%23rd&key=K3Y4TEST&ticker=GONE",
                 {200, "Ticker not found: GONE", {}, FakeHttpServer::Mode::Normal});
    server.serve("/kdffile?email=ann%2B1%40x.org&password=p%26ss%3Dw%23rd&key=K3Y4TEST&ticker=PAGE",
                 {200, "<html>" + QByteArray(400, ' ') + "</html>", {}, FakeHttpServer::Mode::Normal});
    // The body is a valid data file, so only the status 503 can make this company fail.
    server.serve("/kdffile?email=ann%2B1%40x.org&password=p%26ss%3Dw%23rd&key=K3Y4TEST&ticker=DOWN",
                 {503, dataFile, {}, FakeHttpServer::Mode::Normal});
    // A file of an earlier download must not pass for a fresh one.
    QFile stale(QDir(folder).filePath(QStringLiteral("DOWN.KDF")));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write(dataFile);
    stale.close();

    FakeProgress progress;
    const DataFileDownload::Result result = DownloadDataFiles({"GOOD", "ABC.D", "GONE", "PAGE", "DOWN"}, folder, login,
                                                              &progress, QStringLiteral("Downloading"), 5000);

    // One request for each ticker: a failure neither repeats a request nor stops the companies
    // after it. The check is fatal because the requests are indexed below.
    ASSERT_EQ(server.requests.size(), 5);
    const FakeHttpServer::Request &first = server.requests.first();
    EXPECT_EQ(first.path, QStringLiteral("/kdffile"));
    EXPECT_EQ(first.field(QStringLiteral("email")), login.email);
    EXPECT_EQ(first.field(QStringLiteral("password")), login.password);
    EXPECT_EQ(first.field(QStringLiteral("key")), login.clientKey);
    // The ticker travels with its dot; only the stored file's name turns it into an underscore.
    EXPECT_EQ(server.requests[1].field(QStringLiteral("ticker")), QStringLiteral("ABC.D"));

    ASSERT_EQ(result.outcomes.size(), 5);
    EXPECT_EQ(result.outcomes[0].result, QStringLiteral("OK"));
    EXPECT_EQ(result.outcomes[1].result, QStringLiteral("OK"));
    EXPECT_EQ(result.outcomes[2].result, QStringLiteral("Bad Company Ticker GONE"));
    EXPECT_EQ(result.outcomes[3].result, QStringLiteral("The member data service did not send a data file for PAGE"));
    EXPECT_EQ(result.outcomes[4].result, QStringLiteral("Site cannot complete request"));
    EXPECT_EQ(result.failureCount(), 3);
    EXPECT_FALSE(result.cancelled);

    // "ABC.D" is stored under the name the lookup searches.
    EXPECT_EQ(readTestFile(QDir(folder).filePath(QStringLiteral("ABC_D.KDF"))), dataFile);
    // The keys come in ticker order, not in the order requested, which began with GOOD.
    EXPECT_EQ(result.delivered.keys(), (QStringList{"ABC.D", "GOOD"}));
    EXPECT_EQ(DataFileUpdate::FindDataFile(folder, QStringLiteral("ABC.D")), result.delivered.value("ABC.D"));
    EXPECT_FALSE(result.delivered.contains(QStringLiteral("DOWN")));
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath(QStringLiteral("PAGE.KDF"))));

    // A reply that is no data file names what came back, in the program's
    // words, as a failed transfer does.
    EXPECT_EQ(completionText(result),
              QStringLiteral("Download completed, but 3 of 5 data files could not be downloaded:\r\n"
                             "  GONE: Bad Company Ticker GONE\r\n"
                             "    Address tried: ")
                  + server.url(QStringLiteral("/kdffile?ticker=GONE"))
                  + QStringLiteral("\r\n    Cause: The server 127.0.0.1 answered with the service's own error text "
                                   "\"Ticker not found\".\r\n"
                                   "  PAGE: The member data service did not send a data file for PAGE\r\n"
                                   "    Address tried: ")
                  + server.url(QStringLiteral("/kdffile?ticker=PAGE"))
                  + QStringLiteral("\r\n    Cause: The server 127.0.0.1 answered with an HTML page.\r\n"
                                   "  DOWN: Site cannot complete request\r\n"
                                   "    Address tried: ")
                  + server.url(QStringLiteral("/kdffile?ticker=DOWN"))
                  + QStringLiteral("\r\n    Cause: The server 127.0.0.1 answered with HTTP status 503 Service "
                                   "Unavailable.\r\n\r\n"
                                   "The address is the setting TARNKUDURL.\r\n\r\n"
                                   "Click Yes to update the companies whose data files were downloaded."));
    // Every company finished moves the bar by 100 / 5 = 20, whether it was delivered or failed, so
    // the run ends at 100.
    EXPECT_EQ(progress.values, (QList<double>{20, 40, 60, 80, 100}));
    EXPECT_EQ(progress.statuses.mid(0, 2),
              (QStringList{"Downloading  (GOOD)", "Now downloading GOOD"}));
    for (const QString &status : progress.statuses)
        EXPECT_FALSE(status.contains(login.password));
}

TEST_F(DataFileDownloadTest, CompletionTexts)
{
    DataFileDownload::Result all;
    all.outcomes = {{"A", "OK", {}}, {"B", "OK", {}}};
    EXPECT_EQ(completionText(all), QStringLiteral("Download completed. Click Yes to update"));
    DataFileDownload::Result none;
    none.outcomes = {{"A", "Bad password", {}}};
    // With nothing delivered there is no offer to click Yes, and an empty DownloadFailure adds no
    // address or cause lines.
    EXPECT_EQ(completionText(none), QStringLiteral("No data file could be downloaded:\r\n  A: Bad password"));
    EXPECT_EQ(credentialsMessage(), QStringLiteral("TARN logon credentials incomplete.\rClose the Update window "
                                                   "then \rSelect Options > Preferences from the top menu."));

    // Companies that failed alike share a line; the others keep their own.
    const DownloadFailure noServer{Downloader::HostNotFound, QStringLiteral("https://h.example/kdffile?ticker=B"),
                                   QStringLiteral("The server name h.example does not resolve.")};
    const DownloadFailure refused{Downloader::CannotConnect, QStringLiteral("https://h.example/kdffile?ticker=J"),
                                  QStringLiteral("The server h.example refused the connection.")};
    // Eleven companies, of which only A succeeded. B to H share one failure, so five are named and
    // 7 - 5 = 2 are counted; J and K are few enough to be named in full. A shared line shows the
    // address of its first company and says whose it is.
    DataFileDownload::Result mixed;
    mixed.addressPlace = QStringLiteral("The address is the setting TARNKUDURL.");
    mixed.outcomes = {{"A", "OK", {}}};
    for (const char *symbol : {"B", "C", "D", "E", "F", "G", "H"})
        mixed.outcomes.append({QString::fromLatin1(symbol), QStringLiteral("No Internet connection"), noServer});
    mixed.outcomes.append({"I", "Bad Company Ticker I", {}});
    mixed.outcomes.append({"J", "Cannot connect to internet server", refused});
    mixed.outcomes.append({"K", "Cannot connect to internet server", refused});
    EXPECT_EQ(completionText(mixed),
              QStringLiteral("Download completed, but 10 of 11 data files could not be downloaded:\r\n"
                             "  B, C, D, E, F and 2 more companies: No Internet connection\r\n"
                             "    Address tried: https://h.example/kdffile?ticker=B (for B; each company's address "
                             "ends in its own ticker)\r\n"
                             "    Cause: The server name h.example does not resolve.\r\n"
                             "  I: Bad Company Ticker I\r\n"
                             "  J and K: Cannot connect to internet server\r\n"
                             "    Address tried: https://h.example/kdffile?ticker=J (for J; each company's address "
                             "ends in its own ticker)\r\n"
                             "    Cause: The server h.example refused the connection.\r\n\r\n"
                             "The address is the setting TARNKUDURL.\r\n\r\n"
                             "Click Yes to update the companies whose data files were downloaded."));

    // A message lists so many ways of failing and counts the rest.
    DataFileDownload::Result many;
    // Each result text contains its own ticker, so no two companies can share a line. S0 to S19
    // fill the 20 lines listed and 25 - 20 = 5 are left to count.
    for (int i = 0; i < 25; ++i)
        many.outcomes.append({QStringLiteral("S%1").arg(i), QStringLiteral("Bad Company Ticker S%1").arg(i), {}});
    const QString text = completionText(many);
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n  S19: Bad Company Ticker S19\r\n")));
    EXPECT_FALSE(text.contains(QStringLiteral("S20")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n  and 5 more companies that could not be downloaded")));
}

TEST_F(DataFileDownloadTest, CancelEndsTheRequestInFlight)
{
    server.serve("/kdffile", {200, {}, {}, FakeHttpServer::Mode::Hang});
    FakeProgress progress;
    // The timer can only fire while events are processed, so the download has to keep the event
    // loop running as it waits for a reply that never comes.
    QTimer::singleShot(200, [&progress] { progress.stop = true; });
    QElapsedTimer clock;
    clock.start();
    const DataFileDownload::Result result =
        DownloadDataFiles({"SLOW", "NEXT"}, folder, login, &progress, QStringLiteral("Downloading"), 30000);
    // The bound lies well above the 200 ms of the timer and well below the 30000 handed to the
    // download, so waiting that long instead of cancelling fails here.
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_TRUE(result.cancelled);
    // The company in flight is recorded as cancelled, while NEXT gets neither an outcome nor a
    // request.
    ASSERT_EQ(result.outcomes.size(), 1);
    EXPECT_EQ(result.outcomes[0].result, QStringLiteral("Download cancelled"));
    EXPECT_EQ(server.requests.size(), 1);
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
}
