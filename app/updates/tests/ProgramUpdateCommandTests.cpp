// Help, "Check for updates", with the update service on 127.0.0.1 and the
// main window's answers scripted.

#include "ProgramUpdate.h"
#include "ProgramUpdateCommand.h"
#include "ProgramUpdateTestSupport.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class CheckForUpdatesFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        guiTestApp();
        ASSERT_TRUE(root.isValid());
        program = root.filePath(QStringLiteral("program"));
        data = root.filePath(QStringLiteral("data"));
        QDir().mkpath(program);
        QDir().mkpath(data);
        QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        ASSERT_TRUE(writeTestFile(QDir(program).filePath(QStringLiteral("Tessel")), programBytes(QStringLiteral("1.0.0"))));

        host.programFile = QDir(program).filePath(QStringLiteral("Tessel"));
        host.dataFolder = data;
        host.testSwitch = [this] { return testSwitch; };
        host.makeChecker = [this] {
            UpdateSettings settings;
            settings.programFolder = program;
            settings.dataFolder = data;
            settings.serviceBase = serviceBase.isEmpty() ? service.base() : serviceBase;
            settings.versionRequestMs = 1000;
            return std::make_unique<clsUpdate>(settings, nullptr);
        };
        host.showProgress = [this](const QString &title, const QString &text) {
            events << QStringLiteral("progress: ") + title + QStringLiteral(" / ") + text;
        };
        host.hideProgress = [this] { events << QStringLiteral("progress hidden"); };
        host.message = [this](const QString &text) { events << QStringLiteral("message: ") + text; };
        host.askYesNo = [this](const QString &caption, const QString &text) {
            events << QStringLiteral("ask: ") + caption + QStringLiteral(" / ") + text;
            return answerYes;
        };
        host.closeProgram = [this] {
            events << QStringLiteral("close");
            return closes;
        };
        host.setPendingUpdate = [this](const QString &path) { pending = path; };
    }

    QString copyPath() const { return QDir(program).filePath(QStringLiteral("TMPUpd")); }

    TestApplication application; // before the service's sockets
    QTemporaryDir root;
    QString program;
    QString data;
    FakeUpdateService service;
    QUrl serviceBase;
    QString testSwitch = QStringLiteral("False");
    bool answerYes = true;
    bool closes = true;
    QString pending;
    QStringList events;
    CheckForUpdatesHost host;
};

const QString upToDate = QStringLiteral("message: No updates available.  Tessel is up to date.");
const QString askUpdate = QStringLiteral("ask: Tessel Update Manager / An update is available. In order to update Tessel "
                                         "must close now. \rClick Yes to update now or No to cancel.");

TEST_F(CheckForUpdatesFixture, AnswersFromTheServiceBecomeMessages)
{
    struct Case {
        const char *what;
        QString testSwitch;
        QString path;
        QByteArray body; // empty: nobody listens
        QString said;
    };
    const Case cases[] = {
        {"current, release channel", QStringLiteral("False"), QStringLiteral("/webservices/updates/tessel/1.0.0.ini"),
         "[Product]\r\nUpdateAvailable=0\r\n", upToDate},
        {"current, test channel", QStringLiteral("TRUE"), QStringLiteral("/webservices/updates/tesseltest/1.0.0.ini"),
         "[Product]\r\nUpdateAvailable=0\r\n", upToDate},
        {"unreachable", QStringLiteral("False"), QString(), {},
         QStringLiteral("message: Tessel could not reach its update service.  Please check the Internet connection and "
                        "try again later.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        service.requests.clear();
        testSwitch = c.testSwitch;
        if (c.body.isEmpty()) {
            // A port nobody listens on any more.
            QTcpServer closed;
            closed.listen(QHostAddress::LocalHost, 0);
            const quint16 port = closed.serverPort();
            closed.close();
            serviceBase = QUrl(QStringLiteral("http://127.0.0.1:%1/webservices/updates/").arg(port));
        } else {
            serviceBase = QUrl();
            service.serve(c.path, c.body);
        }

        CheckForUpdates(host);

        EXPECT_EQ(events, (QStringList{QStringLiteral("progress: TARN Tessel Updater / Checking for updates ..."),
                                       QStringLiteral("progress hidden"), c.said}));
        if (!c.body.isEmpty()) {
            EXPECT_EQ(service.paths(), QStringList{c.path});
        }
        EXPECT_FALSE(QFileInfo::exists(copyPath()));
        EXPECT_TRUE(pending.isEmpty());
    }
}

TEST_F(CheckForUpdatesFixture, YesCopiesTheProgramForTheUpdateAndCloses)
{
    service.serve(QStringLiteral("/webservices/updates/tessel/1.0.0.ini"), "[Product]\r\nUpdateAvailable=1\r\n");
    ASSERT_TRUE(writeTestFile(copyPath(), "an older update copy"));

    CheckForUpdates(host);

    EXPECT_EQ(events.mid(2), (QStringList{askUpdate, QStringLiteral("close")}));
    EXPECT_EQ(readTestFile(copyPath()), programBytes(QStringLiteral("1.0.0")));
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
    EXPECT_EQ(events.mid(2), QStringList{askUpdate});
    EXPECT_FALSE(QFileInfo::exists(copyPath()));
    EXPECT_TRUE(pending.isEmpty());

    events.clear();
    answerYes = true;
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
    EXPECT_TRUE(events.isEmpty());

    // A folder others may write to is left to the package manager, and the
    // service is not asked.
    host.programFile = QDir(program).filePath(QStringLiteral("Tessel"));
    QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::WriteGroup | QFileDevice::ReadGroup
                                       | QFileDevice::ExeGroup);
    EXPECT_FALSE(FolderWritableByUserAlone(program));
    CheckForUpdates(host);
    EXPECT_EQ(events, QStringList{QStringLiteral("message: This copy of Tessel was installed for all users of the computer.  "
                                                 "Updates of Tessel come from your system's package manager.")});
    EXPECT_TRUE(service.paths().isEmpty());
}

} // namespace
