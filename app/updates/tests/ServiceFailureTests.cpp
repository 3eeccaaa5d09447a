// The price window's quote download and the data-file window's member
// service download, each pointed at a server on this machine that refuses,
// answers with an error status or stays silent, or at a name that never
// resolves: the user reads the window's own first text, the address tried
// (without the member's login), the cause and the setting that holds the
// address.

#include "DataFileTestSupport.h"
#include "Downloader.h"
#include "FakeHttpServer.h"
#include "Localizer.h"
#include "PricePrompts.h"
#include "PriceTestSupport.h"
#include "QuietProxyCauses.h"
#include "RefusingPort.h"
#include "SecretChecks.h"
#include "TestFiles.h"
#include "frmKDFUpdate.h"
#include "frmPriceUpdate.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QPushButton>

namespace {

using Mode = FakeHttpServer::Mode;
using Reply = FakeHttpServer::Reply;

// Collects the text of each message instead of showing a dialog, so a click that ends in a failure
// returns by itself. The tests build a new one for each case, which lets them demand exactly one
// message per download.
class ServiceFailurePricePrompts : public PricePrompts
{
public:
    qint32 message(QWidget *, const QString &text, qint32) override
    {
        messages << text;
        return 1;
    }
    QStringList messages;
};

// One way a server fails, and the cause the user reads for it.
struct ServerFailure
{
    // Goes only into SCOPED_TRACE, so that a failed check inside the loop says which case it
    // belongs to.
    const char *what;
    QString base;  // scheme, host and port of the service
    Reply reply;   // what the fake server answers, when it is asked
    QString word;  // the window's own word for the failure, where it has one
    // Left empty for the silent server, because the two windows word a timeout differently. Each
    // test fills in its own sentence before comparing.
    QString cause;
};

// Gives the five failures both windows are tried on. The "refused" and "no such name" rows point
// away from the fake server, so their empty replies are never sent. Names under .invalid are
// reserved and do not resolve, so that row needs no outside server.
std::vector<ServerFailure> serverFailures(const FakeHttpServer &server, quint16 refused)
{
    // An empty path gives only the scheme, host and port, to which the tests append a path and
    // query of their own.
    const QString local = server.url(QString());
    return {
        {"refused", QStringLiteral("http://127.0.0.1:%1").arg(refused), {}, QStringLiteral("Cannot connect to internet server"),
         QStringLiteral("The server 127.0.0.1 refused the connection on port %1: no service listens there, or a "
                        "firewall turns the connection away.")
             .arg(refused)},
        {"not found", local, {404, "no", {}, Mode::Normal}, QStringLiteral("Item not found (404)"),
         QStringLiteral("The server 127.0.0.1 answered with HTTP status 404 Not Found.")},
        {"server error", local, {500, "oops", {}, Mode::Normal}, QStringLiteral("Site cannot complete request"),
         QStringLiteral("The server 127.0.0.1 answered with HTTP status 500 Internal Server Error.")},
        {"silent", local, {200, {}, {}, Mode::Hang}, QStringLiteral("Request timed out"), QString()},
        {"no such name", QStringLiteral("https://www.tarn.invalid"), {}, QStringLiteral("No Internet connection"),
         QStringLiteral("The server name www.tarn.invalid does not resolve: the name service does not know it, or "
                        "this computer has no network connection.")},
    };
}

} // namespace

// Holds what each case needs: settings in a temporary folder, a fake server and a port that
// refuses. The order of the members matters, since C++ initialises them in the order of
// declaration and destroys them in reverse.
class ServiceFailureTest : public ::testing::Test
{
protected:
    // Checks here what the member initialisers could not report themselves. A fatal failure in
    // SetUp keeps the test body from running on a half-built fixture.
    void SetUp() override
    {
        ASSERT_TRUE(appReady);
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(server.listening());
        settings = updateTestSettings(dir);
        // Set before a test stores a login, so that the member's password in these tests does not
        // depend on a keyring. The empty handler below takes any notice about secrets without
        // showing it.
        settings->secrets().setKeyringEnabled(false);
        settings->setSecretNoticeHandler([](const QString &) {});
    }

    // Must stay the first member: moved below `server`, it would be initialised after the server.
    // The result is kept in a bool because an initialiser cannot assert; SetUp does it.
    const bool appReady = guiTestApp() != nullptr; // before the server's sockets
    QTemporaryDir dir;
    // Empty until SetUp fills it. Declared after `dir`, so the settings object is gone before the
    // temporary folder that holds its INI file is removed.
    std::unique_ptr<ZRDRegistry> settings;
    Localizer localizer;
    FakeHttpServer server;
    // Kept as a member for the length of the test, and declared before `refused`, which is read
    // from it.
    const RefusingPort nothingListens;
    const quint16 refused = nothingListens.port();
};

TEST_F(ServiceFailureTest, PriceDownloadNamesTheAddressTheCauseAndTheSetting)
{
    PriceDatabase db;
    db.add({"Acme", "ABC", "NYSE", 80, {2003, 6, 1}, 90, 70, 16});
    db.add({"Beta", "BRK.B", "", 50, {2003, 6, 1}, 60, 40, 10});
    // Taken by value, because the loop may fill in the missing cause.
    for (ServerFailure failure : serverFailures(server, refused)) {
        SCOPED_TRACE(failure.what);
        // True for the silent row only. The 0.3 seconds are the 300 milliseconds given to
        // setDownloadSilenceTimeout below, so the two must change together.
        if (failure.cause.isEmpty())
            failure.cause = QStringLiteral("The server 127.0.0.1 sent nothing for 0.3 seconds, so the request was "
                                           "given up.");
        server.serve("/d/quotes.csv", failure.reply);
        // What the window should make of the setting written below: <SYMBOLLIST> becomes the
        // ticked symbols joined by "+", here ABC+BRK.B. The rest of the template stays as it is.
        const QString address = failure.base + QStringLiteral("/d/quotes.csv?s=ABC+BRK.B&f=sl1d1t1c1ohgv&e=.csv");
        settings->store().WriteRegistryValue("URL", "YAHOOPRICEURL",
                                             failure.base + "/d/quotes.csv?s=<SYMBOLLIST>&f=sl1d1t1c1ohgv&e=.csv");
        ServiceFailurePricePrompts prompts;
        frmPriceUpdate w(*settings, localizer, db.loader, nullptr, &prompts);
        w.prepare(QString());
        w.setDownloadSilenceTimeout(300);
        // Ticks both securities. The expected address holds both symbols, so the download has to
        // come after this click.
        w.selectButton()->click();

        QElapsedTimer clock;
        clock.start();
        // Returns only when the download has ended, since the message is checked straight after
        // it. The clock therefore measures the whole wait, and the bound shows that a silent
        // server does not hold the window up.
        w.fileButton()->click();
        EXPECT_LT(clock.elapsed(), 5000);

        // Fatal on purpose: first() on an empty list is not allowed, so the test must stop here if
        // nothing was said.
        ASSERT_EQ(prompts.messages.size(), 1);
        const QString &said = prompts.messages.first();
        // Only the minus sign of the error number is fixed, as the number differs with the
        // failure. The text between it and the address is left open, so `failure.word` is not
        // compared in this test.
        EXPECT_TRUE(said.startsWith(QStringLiteral("Unable to download Internet Prices\r\rError#: -")))
            << said.toStdString();
        EXPECT_TRUE(said.endsWith(QStringLiteral("\r\rAddress tried: ") + address + QStringLiteral("\rCause: ")
                                  + failure.cause + QStringLiteral("\rThe address is the setting YAHOOPRICEURL in "
                                                                   "section [URL] of ")
                                  + settings->settingsFileName() + u'.'))
            << said.toStdString();
    }
}

// A quote reply that came with a success status but is a web page (a
// service's error page, a network's sign-in page) or empty is no price
// file: it is told as the member data download tells it, with the setting
// that holds the address, and the earlier quote file stays as it was,
// unread.
TEST_F(ServiceFailureTest, PriceDownloadTellsAPageOrAnEmptyReplyAndKeepsNothingOfIt)
{
    PriceDatabase db;
    db.add({"Acme", "ABC", "NYSE", 80, {2003, 6, 1}, 90, 70, 16});
    db.add({"Beta", "BRK.B", "", 50, {2003, 6, 1}, 60, 40, 10});
    const QString address = server.url(QStringLiteral("/d/quotes.csv?s=ABC+BRK.B&f=sl1d1t1c1ohgv&e=.csv"));
    settings->store().WriteRegistryValue("URL", "YAHOOPRICEURL",
                                         server.url("/d/quotes.csv?s=<SYMBOLLIST>&f=sl1d1t1c1ohgv&e=.csv"));
    // Gives ABC 84.5 where the database was given 80, so that reading this old file after the
    // failed download would show up in the comparison of the grid at the end.
    const QByteArray earlier = "\"ABC\",84.5,\"6/2/2003\"\r\n";
    struct Case
    {
        const char *what;
        QByteArray body;
        QString kind;
    };
    // Both pages must be recognised from their content: one starts with a doctype, the other
    // directly with the html tag and is over 2000 bytes long. `kind` is the wording that follows
    // "answered with".
    const Case cases[] = {
        {"an error page", "<!DOCTYPE html>\n<html><body><h1>Service unavailable</h1></body></html>\n",
         QStringLiteral("an HTML page")},
        {"a sign-in page", "<html><head><title>Sign in</title></head><body>" + QByteArray(2000, ' ') + "</body></html>",
         QStringLiteral("an HTML page")},
        {"an empty reply", QByteArray(), QStringLiteral("an empty reply")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Status 200 in every case, so only the body can make the download fail.
        server.serve("/d/quotes.csv", {200, c.body, {}, Mode::Normal});
        ServiceFailurePricePrompts prompts;
        frmPriceUpdate w(*settings, localizer, db.loader, nullptr, &prompts);
        w.prepare(QString());
        // The path is asked for after prepare(), and the folder is made first because creating a
        // file does not create its folder.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(w.quoteFilePath()).absolutePath()));
        ASSERT_TRUE(writeTestFile(w.quoteFilePath(), earlier));
        w.selectButton()->click();
        // Taken after the ticks are set and before the download, so the ticks themselves do not
        // count as a change.
        QStringList before;
        for (int r = 0; r < w.gridModel().rowCount(); ++r)
            for (int col = 0; col < w.gridModel().columnCount(); ++col)
                before << w.gridModel().text(r, col);

        w.fileButton()->click();

        ASSERT_EQ(prompts.messages.size(), 1);
        // Compared in full, unlike the test above, because all three cases share the one error
        // number Downloader::NotData.
        EXPECT_EQ(prompts.messages.first(),
                  QStringLiteral("Unable to download Internet Prices\r\rError#: %1\r\rAddress tried: ")
                          .arg(Downloader::NotData)
                      + address + QStringLiteral("\rCause: The server 127.0.0.1 answered with ") + c.kind
                      + QStringLiteral(".\rThe address is the setting YAHOOPRICEURL in section [URL] of ")
                      + settings->settingsFileName() + u'.');
        // The old bytes must be unchanged, and the listing below shows that no second file, such
        // as a partly written one, stays beside them.
        EXPECT_EQ(readTestFile(w.quoteFilePath()), earlier);
        EXPECT_EQ(QDir(QFileInfo(w.quoteFilePath()).absolutePath()).entryList(QDir::Files),
                  QStringList{QStringLiteral("quotes.csv")});
        QStringList after;
        for (int r = 0; r < w.gridModel().rowCount(); ++r)
            for (int col = 0; col < w.gridModel().columnCount(); ++col)
                after << w.gridModel().text(r, col);
        EXPECT_EQ(after, before);
    }
}

// Seven companies fail for the same reason, so the window must merge them into one entry, "All 7
// companies", with the first one's address as the example.
TEST_F(ServiceFailureTest, DataFileDownloadSaysAFailureAllCompaniesShareOnce)
{
    DataFileDatabase db;
    for (const char *symbol : {"ACME", "BETA", "GAMMA", "DELTA", "EPS", "ZETA", "ETA"})
        db.store(dataFileCompany(QString::fromLatin1(symbol) + QStringLiteral(" CORP"), QString::fromLatin1(symbol),
                                 2024, 1));
    // The "+" here and the "&", "=" and "#" in the password have a meaning of their own in an
    // address. They have to be encoded when sent, so the login exists in two spellings that the
    // message could show.
    settings->setUserEmail(QStringLiteral("ann+1@x.org"));
    settings->setUserPassword(QStringLiteral("p&ss=w#rd"));
    const QString key = settings->ClientKey();
    for (ServerFailure failure : serverFailures(server, refused)) {
        SCOPED_TRACE(failure.what);
        // This window limits the whole transfer, not the silence, hence a different sentence from
        // the price window's. The 0.3 seconds again match the 300 set below.
        if (failure.cause.isEmpty())
            failure.cause = QStringLiteral("The transfer from the server 127.0.0.1 did not end within 0.3 seconds, "
                                           "so it was given up.");
        server.serve("/kdffile", failure.reply);
        // The login and key stand in the template's placeholders and the ticker is appended at the
        // end. The message must show the address with nothing but ticker=ACME in its query.
        settings->store().WriteRegistryValue("URL", "TARNKUDURL",
                                             failure.base + "/kdffile?email=<E>&password=<P>&key=<K>&ticker=");
        ScriptedDataFilePrompts prompts;
        frmKDFUpdate form(*settings, localizer, db.loader, 0, &prompts);
        form.prepare();
        form.setDownloadTimeout(300);
        form.selectButton()->click();
        ASSERT_EQ(form.GetTotalRowsSelected(), 7);

        QElapsedTimer clock;
        clock.start();
        form.updateButton()->click();
        // Even if the seven requests ran one after another, their limits would add up to 7 x 0.3 =
        // 2.1 seconds, well within this bound.
        EXPECT_LT(clock.elapsed(), 10000);

        // Once, with the count, not once for each company.
        ASSERT_EQ(prompts.messages.size(), 1);
        const QString &said = prompts.messages.first();
        // Compared in full, including `failure.word`. For the silent server the entry begins "All
        // 7 companies: Request timed out".
        EXPECT_EQ(said, QStringLiteral("No data file could be downloaded:\r\n  All 7 companies: ") + failure.word
                            + QStringLiteral("\r\n    Address tried: ") + failure.base
                            + QStringLiteral("/kdffile?ticker=ACME (for ACME; each company's address ends in its own "
                                             "ticker)\r\n    Cause: ")
                            + failure.cause
                            + QStringLiteral("\r\n\r\nThe address is the setting TARNKUDURL in section [URL] of ")
                            + settings->settingsFileName() + u'.');
        // Looks for the login both as typed and as encoded ("+" as %2B, "&" as %26), since an
        // address copied into the message would hold the encoded form.
        for (const QString &secret : {QStringLiteral("ann+1"), QStringLiteral("ann%2B1"), QStringLiteral("p&ss"), QStringLiteral("p%26ss"), key})
            EXPECT_FALSE(said.contains(secret)) << secret.toStdString();
        EXPECT_TRUE(QDir(form.downloadFolder()).entryList(QDir::Files).isEmpty());
    }
}

// The quote download through this computer's proxy, which stays silent or
// answers with its own page, and from a server that cuts its reply or sends
// it to a file: the cause names what came, and a failure of the proxy names
// where the proxy is set in place of the address's setting.
TEST_F(ServiceFailureTest, PriceDownloadTellsASilentProxyAProxysPageAndACutReply)
{
    PriceDatabase db;
    db.add({"Acme", "ABC", "NYSE", 80, {2003, 6, 1}, 90, 70, 16});
    db.add({"Beta", "BRK.B", "", 50, {2003, 6, 1}, 60, 40, 10});
    FakeHttpServer proxy;
    ASSERT_TRUE(proxy.listening());
    // A named object, so the proxy setting lasts through every case of the loop. An unnamed
    // temporary would be destroyed at the end of this statement.
    const ComputerProxyScope computerProxy(proxy.port());
    const QString query = QStringLiteral("/d/quotes.csv?s=ABC+BRK.B&f=sl1d1t1c1ohgv&e=.csv");
    for (const QuietProxyCauses::Failure &c : QuietProxyCauses::failures(server, proxy, QStringLiteral("quotes.tessel.example"),
                                                  QStringLiteral("quotes.tessel.example"),
                                                  QStringLiteral("0.3 seconds"), false)) {
        SCOPED_TRACE(c.what);
        // Decides which of the two fake servers gets the reply, since a case either fails at the
        // proxy or reaches the quote server.
        if (c.proxied) {
            // A client asks a proxy for an https address with CONNECT and "host:443", and for a
            // plain http one with the full address. The reply is served under both names, so it is
            // found whichever scheme c.base has.
            proxy.serve("quotes.tessel.example:443", c.reply);
            proxy.serve("http://quotes.tessel.example/d/quotes.csv", c.reply);
        } else {
            server.serve("/d/quotes.csv", c.reply);
        }
        settings->store().WriteRegistryValue("URL", "YAHOOPRICEURL",
                                             c.base + "/d/quotes.csv?s=<SYMBOLLIST>&f=sl1d1t1c1ohgv&e=.csv");
        ServiceFailurePricePrompts prompts;
        frmPriceUpdate w(*settings, localizer, db.loader, nullptr, &prompts);
        w.prepare(QString());
        w.setDownloadSilenceTimeout(300);
        w.selectButton()->click();

        QElapsedTimer clock;
        clock.start();
        w.fileButton()->click();
        EXPECT_LT(clock.elapsed(), 5000);

        ASSERT_EQ(prompts.messages.size(), 1);
        // A failure at the proxy is not cured by editing the quote address, so the message ends
        // with the proxy's place instead of the YAHOOPRICEURL sentence.
        const QString place = c.proxied ? QuietProxyCauses::computerProxyPlace
                                        : QStringLiteral("The address is the setting YAHOOPRICEURL in section [URL] of ")
                                              + settings->settingsFileName() + u'.';
        const QString &said = prompts.messages.first();
        EXPECT_TRUE(said.endsWith(QStringLiteral("\r\rAddress tried: ") + c.base + query + QStringLiteral("\rCause: ")
                                  + c.cause + u'\r' + place))
            << said.toStdString();
    }
}

// The member data service's download of the ticked companies, on the same
// failures.
TEST_F(ServiceFailureTest, DataFileDownloadTellsASilentProxyAProxysPageAndACutReply)
{
    DataFileDatabase db;
    for (const char *symbol : {"ACME", "BETA"})
        db.store(dataFileCompany(QString::fromLatin1(symbol) + QStringLiteral(" CORP"), QString::fromLatin1(symbol),
                                 2024, 1));
    settings->setUserEmail(QStringLiteral("ann+1@x.org"));
    settings->setUserPassword(QStringLiteral("p&ss=w#rd"));
    FakeHttpServer proxy;
    ASSERT_TRUE(proxy.listening());
    const ComputerProxyScope computerProxy(proxy.port());
    // A member's login never goes out in plain http: no plain case.
    for (const QuietProxyCauses::Failure &c : QuietProxyCauses::failures(server, proxy, QStringLiteral("www.tarn.example"), QString(),
                                                  QStringLiteral("0.3 seconds"), true)) {
        SCOPED_TRACE(c.what);
        // Only the "host:443" form is needed here, because all the proxied cases use https.
        if (c.proxied)
            proxy.serve("www.tarn.example:443", c.reply);
        else
            server.serve("/kdffile", c.reply);
        settings->store().WriteRegistryValue("URL", "TARNKUDURL",
                                             c.base + "/kdffile?email=<E>&password=<P>&key=<K>&ticker=");
        ScriptedDataFilePrompts prompts;
        frmKDFUpdate form(*settings, localizer, db.loader, 0, &prompts);
        form.prepare();
        // The whole request's limit runs out here, not the silence's.
        form.setDownloadTimeout(300);
        form.selectButton()->click();
        ASSERT_EQ(form.GetTotalRowsSelected(), 2);

        QElapsedTimer clock;
        clock.start();
        form.updateButton()->click();
        EXPECT_LT(clock.elapsed(), 5000);

        ASSERT_EQ(prompts.messages.size(), 1);
        // Unlike the price window, this one keeps the TARNKUDURL sentence at the end even when the
        // proxy failed. The proxy's place is added inside the companies' entry, after the cause.
        EXPECT_EQ(prompts.messages.first(),
                  QStringLiteral("No data file could be downloaded:\r\n  All 2 companies: ") + c.word
                      + QStringLiteral("\r\n    Address tried: ") + c.base
                      + QStringLiteral("/kdffile?ticker=ACME (for ACME; each company's address ends in its own "
                                       "ticker)\r\n    Cause: ")
                      + c.cause
                      + (c.proxied ? QStringLiteral("\r\n    ") + QuietProxyCauses::computerProxyPlace : QString())
                      + QStringLiteral("\r\n\r\nThe address is the setting TARNKUDURL in section [URL] of ")
                      + settings->settingsFileName() + u'.');
        EXPECT_TRUE(QDir(form.downloadFolder()).entryList(QDir::Files).isEmpty());
    }
}

namespace {

// A member's login with every character an address encodes in a way of its
// own: "+", "&", "/", a blank, a typed "%09" and "@".
const QString walkerEmail = QStringLiteral("walker4@wqzx.org");
// The "%09" is three typed characters. Encoded properly it travels as %2509; sent unchanged, it
// would be decoded as a tab and the password would be a different one.
const QString walkerPassword = QStringLiteral("Wand3r+Quill el&xy/zed%09q@9");

// 700 lines of text: long enough for any reader of data files, and none.
QByteArray garbageLines()
{
    // Each line is 12 characters plus CR and LF, so the body has 700 x 14 = 9800 bytes, the size
    // the message is expected to give.
    QByteArray body;
    for (int i = 0; i < 700; ++i)
        body += "garbage line\r\n";
    return body;
}

} // namespace

// The data-file update's download with the member's login in the settings,
// as the user meets it: what each reply gives in the window's one message.
class ServiceReplyTest : public ServiceFailureTest
{
protected:
    // The base SetUp has to run first, because `settings` is null until then. The two companies
    // are the ones loaded again as ids 1 and 2 in the last test.
    void SetUp() override
    {
        ServiceFailureTest::SetUp();
        for (const char *symbol : {"F1", "F2"})
            db.store(dataFileCompany(QString::fromLatin1(symbol) + QStringLiteral(" CORP"), QString::fromLatin1(symbol),
                                     2024, 1));
        settings->setUserEmail(walkerEmail);
        settings->setUserPassword(walkerPassword);
        settings->store().WriteRegistryValue("URL", "TARNKUDURL",
                                             server.url("/kdffile?email=<E>&password=<P>&key=<K>&ticker="));
    }

    // Ticks both companies, downloads, and gives the one message shown.
    QString download(frmKDFUpdate &form)
    {
        // Expects `prompts` to be empty. It belongs to the fixture and gathers messages across
        // windows, so a test that downloads more than once clears it before each call.
        form.prepare();
        // Ten times the limit of the failure tests: the replies here come at once, and a timeout
        // would replace the result being tested.
        form.setDownloadTimeout(3000);
        form.selectButton()->click();
        // EXPECT and not ASSERT, since the fatal checks can only be used in functions that return
        // void. For the same reason value(0) is used below, which gives an empty text when no
        // message came.
        EXPECT_EQ(form.GetTotalRowsSelected(), 2);
        form.updateButton()->click();
        EXPECT_EQ(prompts.messages.size(), 1);
        return prompts.messages.value(0);
    }

    // One company's line of the message: its result, the address tried and
    // what came back.
    QString line(const QString &who, const QString &symbol, const QString &result, const QString &cameBack) const
    {
        // `who` is either a ticker or a group such as "All 2 companies". Only a group gets the
        // "(for F1; ...)" note, because a single company's address is already its own. The closing
        // full stop is added here, so `cameBack` must come without one.
        return QStringLiteral("\r\n  ") + who + QStringLiteral(": ") + result + QStringLiteral("\r\n    Address tried: ")
            + server.url(QStringLiteral("/kdffile?ticker=") + symbol)
            + (who == symbol ? QString() : QStringLiteral(" (for F1; each company's address ends in its own ticker)"))
            + QStringLiteral("\r\n    Cause: The server 127.0.0.1 answered with ") + cameBack + u'.';
    }

    // Ends the whole message once, after the last company's line, so it is not part of line().
    QString setting() const
    {
        return QStringLiteral("\r\n\r\nThe address is the setting TARNKUDURL in section [URL] of ")
            + settings->settingsFileName() + u'.';
    }

    DataFileDatabase db;
    // Passed to each window by pointer. As a fixture member it outlives the windows, which are
    // local to the test bodies.
    ScriptedDataFilePrompts prompts;
};

TEST_F(ServiceReplyTest, NoSecretAndNoWordOfTheServerIsShown)
{
    // The server puts its own words into the status line's reason phrase, which could carry the
    // request, login included, back to the window. The expected text has the bare "HTTP status
    // 499" and nothing of the phrase.
    for (const QByteArray &phrase : {QByteArray("You sent {target}"), QByteArray("You sent {decoded}")}) {
        SCOPED_TRACE(phrase.constData());
        prompts.messages.clear();
        server.serve("/kdffile", {499, {}, {}, Mode::Normal, phrase});
        frmKDFUpdate form(*settings, localizer, db.loader, 0, &prompts);
        const QString said = download(form);
        EXPECT_EQ(said, QStringLiteral("No data file could be downloaded:")
                            + line(QStringLiteral("All 2 companies"), QStringLiteral("F1"),
                                   QStringLiteral("Cannot download information"), QStringLiteral("HTTP status 499"))
                            + setting())
            << said.toStdString();
        expectNoSecret(said, {walkerEmail, walkerPassword, settings->ClientKey()});
    }
}

TEST_F(ServiceReplyTest, AReplyThatIsNoDataFileIsNamedAndLeavesNoFile)
{
    const QByteArray garbage = garbageLines();
    // The result names each company, so each has a line of its own.
    const auto each = [this](const QString &cameBack) {
        // The result text contains the ticker, so the two companies' results differ and cannot be
        // merged into "All 2 companies" as equal ones are.
        return line(QStringLiteral("F1"), QStringLiteral("F1"),
                    QStringLiteral("The member data service did not send a data file for F1"), cameBack)
            + line(QStringLiteral("F2"), QStringLiteral("F2"),
                   QStringLiteral("The member data service did not send a data file for F2"), cameBack);
    };
    struct Case
    {
        const char *what;
        QByteArray body;
        QString lines;
    };
    // "ERROR" gives a result without a ticker, so both companies share one line, with its 5 bytes
    // counted. The other two bodies give a line for F1 and one for F2.
    const Case cases[] = {
        {"a short error text", "ERROR",
         line(QStringLiteral("All 2 companies"), QStringLiteral("F1"),
              QStringLiteral("The member data service sent an error reply"),
              QStringLiteral("a reply of 5 bytes that is no data file"))},
        {"an error page", "<!DOCTYPE html>\r\n<html><body>" + QByteArray(600, ' ') + "Sorry</body></html>\r\n",
         each(QStringLiteral("an HTML page"))},
        {"700 lines of text", garbage,
         each(QStringLiteral("a reply of %1 bytes that is no KDF data file. Line 1 holds text where a KDF data file "
                             "holds a figure")
                  .arg(garbage.size()))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        prompts.messages.clear();
        server.serve("/kdffile", {200, c.body, {}, Mode::Normal});
        frmKDFUpdate form(*settings, localizer, db.loader, 0, &prompts);
        // A file an earlier download left is not taken for this one.
        ASSERT_TRUE(QDir().mkpath(form.downloadFolder()));
        // Holds the same bytes as the coming reply, and only F1 has one. The folder must be empty
        // at the end, so this older file has to go as well.
        ASSERT_TRUE(writeTestFile(form.downloadFolder() + QStringLiteral("/F1.KDF"), c.body));
        const QString said = download(form);
        EXPECT_EQ(said, QStringLiteral("No data file could be downloaded:") + c.lines + setting()) << said.toStdString();
        EXPECT_TRUE(QDir(form.downloadFolder()).entryList(QDir::Files).isEmpty());
        // Both companies are read back from the database to show that the rejected text did not
        // become a company's name.
        for (const qint32 id : {1, 2})
            EXPECT_NE(db.load(id).strName, QStringLiteral("garbage line"));
    }
}
