// Help, "Check for updates", with the update service on 127.0.0.1 and the
// main window's answers scripted.

#include "ProgramUpdate.h"
#include "ProgramUpdateCommand.h"
#include "ProgramUpdateTestSupport.h"
#include "QuietProxyCauses.h"
#include "RefusingPort.h"
#include "SecretChecks.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Drives CheckForUpdates through a host whose callbacks stand in for the main window. Each
// callback writes a line into events or hands back a field the test has set, so one list shows the
// order of progress, question, close and message. The checker is built from the fixture's fields
// when makeChecker runs, so a test may change serviceBase, iniFile or silenceMs after SetUp, as
// long as it does so before the call. Tests then compare events, the requests that reached the
// local service, the copy in the program folder and the pending path.
class CheckForUpdatesFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        guiTestApp();
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs with a
        // half-filled host.
        ASSERT_TRUE(root.isValid());
        program = root.filePath(QStringLiteral("program"));
        data = root.filePath(QStringLiteral("data"));
        QDir().mkpath(program);
        QDir().mkpath(data);
        // Owner-only rights are set explicitly so that the umask has no say. With group write the
        // command stops before it asks the service, as the last test shows, and every other test
        // would fail.
        QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // The version travels inside these bytes: nothing else in SetUp mentions 1.0.0, yet the
        // requests are expected to name 1.0.0.ini.
        ASSERT_TRUE(writeTestFile(QDir(program).filePath(QStringLiteral("Tessel")), programBytes(QStringLiteral("1.0.0"))));

        host.programFile = QDir(program).filePath(QStringLiteral("Tessel"));
        host.dataFolder = data;
        host.testSwitch = [this] { return testSwitch; };
        // Captures this, not copies, so the fields are read when a check begins. A table-driven
        // test can thus give each case its own address and limits without building the host again.
        host.makeChecker = [this] {
            UpdateSettings settings;
            settings.programFolder = program;
            settings.dataFolder = data;
            // An empty serviceBase selects the fake service, whose address is known only once it
            // runs.
            settings.serviceBase = serviceBase.isEmpty() ? service.base() : serviceBase;
            settings.versionRequestMs = 1000;
            // This limit, not the 1000 ms above, is the one quoted to the user: the silent cases
            // set 300 and expect "0.3 seconds" in the message.
            settings.silenceMs = silenceMs;
            settings.iniFile = iniFile;
            return std::make_unique<clsUpdate>(settings, nullptr);
        };
        host.showProgress = [this](const QString &title, const QString &text) {
            events << QStringLiteral("progress: ") + title + QStringLiteral(" / ") + text;
        };
        host.hideProgress = [this] { events << QStringLiteral("progress hidden"); };
        host.message = [this](const QString &text) { events << QStringLiteral("message: ") + text; };
        // The question is recorded before the scripted answer is returned, so it shows in events
        // for a No as well as a Yes.
        host.askYesNo = [this](const QString &caption, const QString &text) {
            events << QStringLiteral("ask: ") + caption + QStringLiteral(" / ") + text;
            return answerYes;
        };
        // Returning false plays a main window that stayed open because the user kept a document;
        // the attempt is still recorded.
        host.closeProgram = [this] {
            events << QStringLiteral("close");
            return closes;
        };
        host.setPendingUpdate = [this](const QString &path) { pending = path; };
    }

    // The copy lies beside the program under the same name that, as host.programFile, makes the
    // command do nothing.
    QString copyPath() const { return QDir(program).filePath(QStringLiteral("TMPUpd")); }

    // Members are built in this order and destroyed in reverse, so the application also outlives
    // the service and its sockets.
    TestApplication application; // before the service's sockets
    QTemporaryDir root;
    QString program;
    QString data;
    FakeUpdateService service;
    QUrl serviceBase;
    QString iniFile; // the data folder's Tessel.ini, when the test writes one
    int silenceMs = 15000;
    QString testSwitch = QStringLiteral("False");
    bool answerYes = true;
    bool closes = true;
    // Stays empty until the host is handed a path, which is how the tests tell that no update is
    // waiting.
    QString pending;
    QStringList events;
    // Declared last and so destroyed first: its callbacks use the members above through this.
    CheckForUpdatesHost host;
};

// Expected for UpdateAvailable=0 and also for a 404, since a version without a file on the service
// counts as current.
const QString upToDate = QStringLiteral("message: No updates available.  Tessel is up to date.");
const QString askUpdate = QStringLiteral("ask: Tessel Update Manager / An update is available. In order to update Tessel "
                                         "must close now. \rClick Yes to update now or No to cancel.");

// What the user is told when the service cannot be asked: the address
// tried, the cause, and that the address is the program's own.
QString unreachableMessage(const QString &address, const QString &cause)
{
    // The text is compared character for character, so the bare \r line breaks and the address in
    // full belong to what is tested. The proxy test builds its own text because its last lines
    // name the proxy setting instead.
    return QStringLiteral("message: Tessel could not reach its update service.\r\rAddress tried: ") + address
        + QStringLiteral("\rCause: ") + cause
        + QStringLiteral("\rThe address is built into Tessel; no setting changes it.\r\rPlease try again later.");
}

TEST_F(CheckForUpdatesFixture, AnswersFromTheServiceBecomeMessages)
{
    const RefusingPort nothingListens;
    ASSERT_NE(nothingListens.port(), 0);
    const quint16 closedPort = nothingListens.port();
    // The closing slash matters: the expected address is this base with tessel/1.0.0.ini simply
    // appended.
    const QString refusedBase = QStringLiteral("http://127.0.0.1:%1/webservices/updates/").arg(closedPort);
    const QString asked = service.base().toString() + QStringLiteral("tessel/1.0.0.ini");
    const QString path = QStringLiteral("/webservices/updates/tessel/1.0.0.ini");
    using Mode = FakeHttpServer::Mode;
    // A case with its own base leaves path and reply empty: nothing is served for it, and the fake
    // service must see no request.
    struct Case {
        const char *what;
        QString testSwitch;
        QString base; // empty: the fake service
        QString path;
        // Filled in the order status, body, extra header lines and mode; the redirect case uses
        // the third for its Location line.
        FakeHttpServer::Reply reply;
        QString said;
    };
    // The switch alone picks the folder asked for: "False" leads to tessel/1.0.0.ini, "TRUE" to
    // tesseltest/1.0.0.ini. The cases after the first three must all end in a message with the
    // address tried and a cause of their own.
    const Case cases[] = {
        {"current, release channel", QStringLiteral("False"), {}, path,
         {200, "[Product]\r\nUpdateAvailable=0\r\n", {}, Mode::Normal}, upToDate},
        {"current, test channel", QStringLiteral("TRUE"), {}, QStringLiteral("/webservices/updates/tesseltest/1.0.0.ini"),
         {200, "[Product]\r\nUpdateAvailable=0\r\n", {}, Mode::Normal}, upToDate},
        {"no file for this version", QStringLiteral("False"), {}, path, {404, "none", {}, Mode::Normal}, upToDate},
        {"refused", QStringLiteral("False"), refusedBase, {}, {},
         unreachableMessage(refusedBase + QStringLiteral("tessel/1.0.0.ini"),
                     QStringLiteral("The server 127.0.0.1 refused the connection on port %1: no service listens "
                                    "there, or a firewall turns the connection away.")
                         .arg(closedPort))},
        {"server error", QStringLiteral("False"), {}, path, {500, "oops", {}, Mode::Normal},
         unreachableMessage(asked, QStringLiteral("The server 127.0.0.1 answered with HTTP status 500 Internal Server "
                                           "Error."))},
        {"silent", QStringLiteral("False"), {}, path, {200, {}, {}, Mode::Hang},
         unreachableMessage(asked, QStringLiteral("The server 127.0.0.1 sent nothing for 0.3 seconds, so the request was "
                                           "given up."))},
        {"no such name", QStringLiteral("False"), QStringLiteral("https://updates.tessel.invalid/webservices/updates/"),
         {}, {},
         unreachableMessage(QStringLiteral("https://updates.tessel.invalid/webservices/updates/tessel/1.0.0.ini"),
                     QStringLiteral("The server name updates.tessel.invalid does not resolve: the name service does "
                                    "not know it, or this computer has no network connection."))},
        {"not a version file", QStringLiteral("False"), {}, path, {200, "<html>welcome</html>", {}, Mode::Normal},
         unreachableMessage(asked, QStringLiteral("The server 127.0.0.1 answered with an HTML page. A version file "
                                                  "names UpdateAvailable in a section [Product]."))},
        {"cut short", QStringLiteral("False"), {}, path, {200, QuietProxyCauses::wholeReply(), {}, Mode::Cut},
         unreachableMessage(asked, QuietProxyCauses::cutReply(QStringLiteral("127.0.0.1")))},
        {"redirected to a file", QStringLiteral("False"), {}, path,
         {302, {}, "Location: " + QuietProxyCauses::fileTarget.toLatin1() + "\r\n", Mode::Normal},
         unreachableMessage(asked,
                            QuietProxyCauses::redirectedToFile(QStringLiteral("127.0.0.1"), QuietProxyCauses::fileTarget))},
    };
    // Short enough for the case that hangs to end well within the 5000 ms allowed below, and the
    // source of the "0.3 seconds" in its message.
    silenceMs = 300;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one fixture, so what the previous case recorded must go before the exact
        // comparisons below.
        events.clear();
        service.requests.clear();
        testSwitch = c.testSwitch;
        serviceBase = QUrl(c.base);
        // Most cases serve the same path again, so each relies on its reply taking the place of
        // the one before.
        if (!c.path.isEmpty())
            service.serve(c.path, c.reply);

        QElapsedTimer clock;
        clock.start();
        CheckForUpdates(host);
        EXPECT_LT(clock.elapsed(), 5000);

        // The whole list is compared: progress must be hidden before the message appears, and no
        // question or close may slip in.
        EXPECT_EQ(events, (QStringList{QStringLiteral("progress: TARN Tessel Updater / Checking for updates ..."),
                                       QStringLiteral("progress hidden"), c.said}));
        // Exactly one request per check, so a failed answer is not asked for again. The redirect
        // case also counts one.
        EXPECT_EQ(service.paths(), c.base.isEmpty() ? QStringList{c.path} : QStringList());
        EXPECT_FALSE(QFileInfo::exists(copyPath()));
        EXPECT_TRUE(pending.isEmpty());
    }
}

TEST_F(CheckForUpdatesFixture, AProxyThatFailsIsNamedWithItsSetting)
{
    const RefusingPort nothingListens;
    ASSERT_NE(nothingListens.port(), 0);
    const quint16 closedPort = nothingListens.port();
    // A proxy that refuses to open the way to the service.
    FakeHttpServer refusing;
    ASSERT_TRUE(refusing.listening());
    // The key is the host and port a client names when it asks a proxy for a tunnel; 443 is the
    // default port of the https address used below.
    refusing.serve("updates.tessel.example:443", {501, {}, {}, FakeHttpServer::Mode::Normal, "No {target}"});
    // A proxy that opens the way and then answers with its sign-in page,
    // as the proxy of a hotel's network does.
    FakeHttpServer portal;
    ASSERT_TRUE(portal.listening());
    portal.serve("updates.tessel.example:443",
                 {200, "<!DOCTYPE html><html><body>Sign in to the hotel network</body></html>", {},
                  FakeHttpServer::Mode::PageInTunnel});
    // A proxy that accepts and never answers.
    FakeHttpServer silent;
    ASSERT_TRUE(silent.listening());
    silent.serve("updates.tessel.example:443", {200, {}, {}, FakeHttpServer::Mode::Hang});
    // A proxy that answers the request for the way with its sign-in page.
    FakeHttpServer signIn;
    ASSERT_TRUE(signIn.listening());
    signIn.serve("updates.tessel.example:443",
                 {200, QuietProxyCauses::signInPage(), {}, FakeHttpServer::Mode::PageOnConnect});
    // The service's own address, as the program has it built in; only the
    // proxy on this machine is ever asked.
    serviceBase = QUrl(QStringLiteral("https://updates.tessel.example/webservices/updates/"));
    // Handing the checker this path is what brings the proxy into play; the file itself is written
    // anew for each case.
    iniFile = QDir(data).filePath(QStringLiteral("Tessel.ini"));
    const QString login = QStringLiteral("proxyuser7");
    const QString password = QStringLiteral("Pr0xy+Seal/w@rd");
    struct Case
    {
        const char *what;
        quint16 port;
        QString cause;
    };
    // The port tells the cases apart, since every proxy is on 127.0.0.1. It appears in each cause,
    // so a message about the wrong proxy would not match.
    const Case cases[] = {
        {"closed", closedPort, QStringLiteral("The proxy 127.0.0.1 (port %1) refused the connection.").arg(closedPort)},
        {"tunnel refused", refusing.port(),
         QStringLiteral("The proxy 127.0.0.1 (port %1) did not pass the connection on to the server "
                        "updates.tessel.example: it refused to open the way to it, or did not answer as an HTTP proxy "
                        "does.")
             .arg(refusing.port())},
        {"its own page", portal.port(),
         QStringLiteral("The secure (TLS) connection to the server updates.tessel.example through the proxy 127.0.0.1 "
                        "(port %1) failed: the proxy answered in place of the server, as a proxy does that shows a "
                        "page of its own (the sign-in page of a hotel's or another public network), or it does not "
                        "pass secure connections on.")
             .arg(portal.port())},
        {"silent", silent.port(),
         QuietProxyCauses::silentProxy(silent.port(), QStringLiteral("updates.tessel.example"),
                                       QStringLiteral("0.3 seconds"))},
        {"its page for the way", signIn.port(),
         QuietProxyCauses::proxyPage(signIn.port(), QStringLiteral("updates.tessel.example"))},
    };
    silenceMs = 300;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The port fills %1 first; the two-argument call then fills %2 and %3 in a single pass, so
        // a percent sign in the login could not be taken for a placeholder.
        ASSERT_TRUE(writeTestFile(iniFile, QStringLiteral("[Proxy Info]\r\nServer=127.0.0.1\r\nPort=%1\r\nLogin=%2\r\n"
                                                          "Password=%3\r\n")
                                               .arg(c.port)
                                               .arg(login, password)
                                               .toUtf8()));
        events.clear();
        QElapsedTimer clock;
        clock.start();
        CheckForUpdates(host);
        EXPECT_LT(clock.elapsed(), 5000);
        // Fatal on purpose: last() must not be called on an empty list.
        ASSERT_EQ(events.size(), 3);
        // Unlike the direct failures, the ending names the setting, its section and the ini file,
        // because here the user can change something.
        EXPECT_EQ(events.last(),
                  QStringLiteral("message: Tessel could not reach its update service.\r\rAddress tried: "
                                 "https://updates.tessel.example/webservices/updates/tessel/1.0.0.ini\rCause: ")
                      + c.cause
                      + QStringLiteral("\rThe proxy is the setting Server, with its port the setting Port, in section "
                                       "[Proxy Info] of ")
                      + iniFile + QStringLiteral(".\r\rPlease try again later."));
        // The login and password were in the file the checker read, so this message is where they
        // could surface.
        expectNoSecret(events.last(), {login, password});
    }
}

TEST_F(CheckForUpdatesFixture, YesCopiesTheProgramForTheUpdateAndCloses)
{
    service.serve(QStringLiteral("/webservices/updates/tessel/1.0.0.ini"), "[Product]\r\nUpdateAvailable=1\r\n");
    // QFile::copy does not overwrite an existing file, so a leftover copy is put in the way to
    // prove that it gets replaced.
    ASSERT_TRUE(writeTestFile(copyPath(), "an older update copy"));

    CheckForUpdates(host);

    // mid(2) drops the two progress entries, which the first test checks; the question must come
    // before the close.
    EXPECT_EQ(events.mid(2), (QStringList{askUpdate, QStringLiteral("close")}));
    EXPECT_EQ(readTestFile(copyPath()), programBytes(QStringLiteral("1.0.0")));
    // Masks out all but the write bits of group and others, and expects none of them to be left.
    EXPECT_EQ(QFileInfo(copyPath()).permissions() & (QFileDevice::WriteGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    EXPECT_TRUE(QFileInfo(copyPath()).isExecutable());
    EXPECT_EQ(pending, copyPath());
}

TEST_F(CheckForUpdatesFixture, NoOrAKeptDocumentLeavesNothingPending)
{
    service.serve(QStringLiteral("/webservices/updates/tessel/1.0.0.ini"), "[Product]\r\nUpdateAvailable=1\r\n");
    answerYes = false;
    CheckForUpdates(host);
    // After a No the question is the last event: no close is attempted and no message follows.
    EXPECT_EQ(events.mid(2), QStringList{askUpdate});
    EXPECT_FALSE(QFileInfo::exists(copyPath()));
    EXPECT_TRUE(pending.isEmpty());

    // The served reply still stands, so the second check gets the same offer; only the recorded
    // events are cleared.
    events.clear();
    answerYes = true;
    // The user now agrees to the update but the window stays open, so a cancel message must follow
    // the close attempt.
    closes = false;
    CheckForUpdates(host);
    EXPECT_EQ(events.mid(2), (QStringList{askUpdate, QStringLiteral("close"),
                                          QStringLiteral("message: You have chosen not to close TARN Tessel. Update "
                                                         "cancelled!\r\rSave any changes and try again.")}));
    EXPECT_TRUE(pending.isEmpty());
}

TEST_F(CheckForUpdatesFixture, OnlyTheProgramInAFolderOfItsOwnUpdatesItself)
{
    // The update copy never checks.
    host.programFile = QDir(program).filePath(QStringLiteral("TMPUpd"));
    CheckForUpdates(host);
    // Not even the progress window may appear, so the command has to return before its first
    // callback that records anything.
    EXPECT_TRUE(events.isEmpty());

    // A folder others may write to is left to the package manager, and the
    // service is not asked.
    host.programFile = QDir(program).filePath(QStringLiteral("Tessel"));
    // Adds the group's rights to the present ones, so the owner can still use the folder and only
    // the sharing differs from SetUp.
    QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::WriteGroup | QFileDevice::ReadGroup
                                       | QFileDevice::ExeGroup);
    // Confirms the precondition first; if the permission change had no effect, the failure would
    // show here and not as a puzzling message below.
    EXPECT_FALSE(FolderWritableByUserAlone(program));
    CheckForUpdates(host);
    // The message stands alone, without the progress entries, so the folder is judged before any
    // check begins.
    EXPECT_EQ(events, QStringList{QStringLiteral("message: This copy of Tessel was installed for all users of the computer.  "
                                                 "Updates of Tessel come from your system's package manager.")});
    EXPECT_TRUE(service.paths().isEmpty());
}

} // namespace
