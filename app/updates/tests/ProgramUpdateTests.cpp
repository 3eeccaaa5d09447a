// The program update against an update service on 127.0.0.1: the checks,
// whole runs with their "Update.Log", the backup and its recovery, the wait
// for the program, and the small file and INI helpers the run stands on.

#include "LeftLocks.h"
#include "ProgramUpdate.h"
#include "ProgramUpdateCommand.h"
#include "ProgramUpdateTestSupport.h"
#include "QuietProxyCauses.h"
#include "RefusingPort.h"
#include "UpdateServiceHttp.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// --- INI, version and file helpers ---------------------------------------------

TEST(UpdateFilesTest, IniValuesReadAsTheProfileCallReadsThem)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("v.ini"));
    // ReleaseNotes is 600 characters long, more than the 511 the last case below expects back, so
    // this one file also covers the cut of long values.
    ASSERT_TRUE(writeTestFile(ini, "[Product]\r\nUpdateAvailable=1\r\nBlank=\r\n[VersionInfo]\r\nReleaseNotes="
                                   + QByteArray(600, 'n') + "\r\n"));
    struct Case {
        const char *section;
        const char *key;
        QString file;
        QString value;
    };
    // Section and key match in any letter case. A key that is there but blank gives an empty
    // string, while a missing key, section or file gives the text "Empty", so callers can tell
    // blank from absent. A value of 600 characters comes back as its first 511.
    const Case cases[] = {
        {"product", "updateavailable", ini, QStringLiteral("1")},
        {"Product", "Blank", ini, QString()},
        {"Product", "Missing", ini, QStringLiteral("Empty")},
        {"Nowhere", "UpdateAvailable", ini, QStringLiteral("Empty")},
        {"Product", "UpdateAvailable", dir.filePath(QStringLiteral("none.ini")), QStringLiteral("Empty")},
        {"VersionInfo", "ReleaseNotes", ini, QString(511, u'n')},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PrivateProfileString::ReadIniValue(QString::fromLatin1(c.section), QString::fromLatin1(c.key), c.file),
                  c.value)
            << c.section << "/" << c.key;
}

// The version is found by searching the file's bytes, so the test needs no real program:
// programBytes() sets the marker between filler, and the reader has to find it there.
TEST(UpdateFilesTest, ProductVersionIsTheMarkerInTheFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Tessel"));
    // The bytes written are filler, a zero byte, the marker, "2.3.4", another zero byte and filler
    // again. The reader has to stop at the second zero byte, or "program code" would be joined to
    // the version.
    ASSERT_TRUE(writeTestFile(file, programBytes(QStringLiteral("2.3.4"))));
    EXPECT_EQ(PrivateProfileString::GetProductVersion(file), QStringLiteral("2.3.4"));

    // A bare prefix (the reading code's own text) is passed over.
    ASSERT_TRUE(writeTestFile(file, QByteArray("@(#)TESSEL-PRODUCT-VERSION:") + '\0' + programBytes(QStringLiteral("2.3.5"))));
    // The first marker is followed at once by a zero byte, so it has an empty version. The search
    // has to go on to the second marker and return 2.3.5 rather than stop with nothing.
    EXPECT_EQ(PrivateProfileString::GetProductVersion(file), QStringLiteral("2.3.5"));

    // A file without a marker and a file that does not exist give the same text. That text is not
    // a version, so callers have to pass the result through IsUsableVersion() before they build an
    // address or compare with it.
    ASSERT_TRUE(writeTestFile(file, "no marker here"));
    EXPECT_EQ(PrivateProfileString::GetProductVersion(file), QStringLiteral("No Version Info available!"));
    EXPECT_EQ(PrivateProfileString::GetProductVersion(dir.filePath(QStringLiteral("missing"))),
              QStringLiteral("No Version Info available!"));
    EXPECT_FALSE(PrivateProfileString::IsUsableVersion(QStringLiteral("No Version Info available!")));
    EXPECT_FALSE(PrivateProfileString::IsUsableVersion(QString()));

    // The program carries its own marker: this test binary links it.
    const QString running = PrivateProfileString::RunningProductVersion();
    // RunningProductVersion() is compared with what the file search finds in this process's own
    // executable. Both have to agree, or a run would ask the service about a version other than
    // the one on disk.
    EXPECT_TRUE(PrivateProfileString::IsUsableVersion(running));
    EXPECT_EQ(PrivateProfileString::GetProductVersion(QStringLiteral("/proc/self/exe")), running);
}

// The limit counts cuts and not pieces: "a,b,c" with limit 1 is cut once and gives "a" and "b,c".
// With -1 every delimiter cuts.
TEST(UpdateFilesTest, SplitTextKeepsEmptyPiecesAndTheRest)
{
    struct Case {
        QString text;
        QString delimiter;
        int limit;
        QStringList parts;
    };
    // The pieces are not trimmed, so "a, b" keeps the space before b. An empty text gives one
    // empty piece, not an empty list, and an empty delimiter leaves the text whole. The delimiter
    // is case-sensitive: "aXbxc" is cut only at the small x.
    const Case cases[] = {
        {QStringLiteral("a,b,"), QStringLiteral(","), -1, {QStringLiteral("a"), QStringLiteral("b"), QString()}},
        {QString(), QStringLiteral(","), -1, {QString()}},
        {QStringLiteral("a, b"), QStringLiteral(","), -1, {QStringLiteral("a"), QStringLiteral(" b")}},
        {QStringLiteral("a,b,c"), QString(), -1, {QStringLiteral("a,b,c")}},
        {QStringLiteral("a,b,c"), QStringLiteral(","), 1, {QStringLiteral("a"), QStringLiteral("b,c")}},
        {QStringLiteral("aXbxc"), QStringLiteral("x"), -1, {QStringLiteral("aXb"), QStringLiteral("c")}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(clsUpdate::SplitText(c.text, c.delimiter, c.limit), c.parts) << c.text.toStdString();
}

// Only the word "true", in any letter case, picks the test channel. Values that often mean yes
// elsewhere, such as "1" or "yes", stay on the release channel, as does an empty setting.
TEST(UpdateFilesTest, ChannelKeyFollowsTheTestSwitch)
{
    EXPECT_EQ(clsUpdate::AppKeyFor(QStringLiteral("tRuE")), QStringLiteral("TesselTest"));
    for (const QString &value : {QStringLiteral("False"), QStringLiteral("1"), QString(), QStringLiteral("yes")})
        EXPECT_EQ(clsUpdate::AppKeyFor(value), QStringLiteral("Tessel"));
}

TEST(UpdateFilesTest, CheckedCopyReplacesAsksAndReportsFailures)
{
    // Neither "to" nor "to/deeper" exists at this point, so the first copy has to make both levels
    // itself.
    QTemporaryDir dir;
    const QString from = dir.filePath(QStringLiteral("from"));
    const QString to = dir.filePath(QStringLiteral("to/deeper"));
    QDir().mkpath(from);
    ASSERT_TRUE(writeTestFile(QDir(from).filePath(QStringLiteral("a")), "new"));

    // A new folder is made; an existing target is replaced without a question.
    EXPECT_EQ(FileMgr::CopyFileChecked(from, QStringLiteral("a"), to, QStringLiteral("a"), false, false), QString());
    // The first copy has already left "new" in the target. Writing "old" over it makes the check
    // below prove that the second copy replaced the file.
    ASSERT_TRUE(writeTestFile(QDir(to).filePath(QStringLiteral("a")), "old"));
    EXPECT_EQ(FileMgr::CopyFileChecked(from, QStringLiteral("a"), to, QStringLiteral("a"), false, false), QString());
    EXPECT_EQ(readTestFile(QDir(to).filePath(QStringLiteral("a"))), QByteArray("new"));

    // With the question, No keeps the target.
    ASSERT_TRUE(writeTestFile(QDir(to).filePath(QStringLiteral("a")), "old"));
    QStringList asked;
    FileMgr::CopyPrompts prompts;
    // Returning false is the answer No. The text is kept so that the test can check both the
    // wording and that the question came just once.
    prompts.replaceFile = [&asked](const QString &text) {
        asked << text;
        return false;
    };
    // The two flags before the prompts choose a move instead of a copy, and asking before an
    // existing file is replaced. The result is an empty string on success and a fixed word or
    // message otherwise, here "FILEEXISTS" for a declined replacement.
    EXPECT_EQ(FileMgr::CopyFileChecked(from, QStringLiteral("a"), to, QStringLiteral("a"), false, true, prompts),
              QStringLiteral("FILEEXISTS"));
    EXPECT_EQ(asked, QStringList{QStringLiteral("The file ") + QDir(to).filePath(QStringLiteral("a"))
                                 + QStringLiteral(" already exists.  Overwrite?")});
    EXPECT_EQ(readTestFile(QDir(to).filePath(QStringLiteral("a"))), QByteArray("old"));

    EXPECT_EQ(FileMgr::CopyFileChecked(from, QStringLiteral("missing"), to, QStringLiteral("b"), false, false),
              QStringLiteral("NO SUCH FILE OR DIRECTORY"));
    // A target name with a path in it is refused before anything is written. "../a" from
    // "to/deeper" would land in "to", which is why the next check looks for files in that folder
    // and expects none.
    EXPECT_EQ(FileMgr::CopyFileChecked(from, QStringLiteral("a"), to, QStringLiteral("../a"), false, false),
              QStringLiteral("NOTPLAINNAME"));
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("to"))).entryList(QDir::Files), QStringList());

    // A move renames.
    EXPECT_EQ(FileMgr::CopyFileChecked(from, QStringLiteral("a"), to, QStringLiteral("c"), true, false), QString());
    // The move took "a" out of the source folder, so any check that needs "a" as a source has to
    // stand above this point.
    EXPECT_FALSE(QFileInfo::exists(QDir(from).filePath(QStringLiteral("a"))));

    EXPECT_TRUE(FileMgr::MakePath(to));
    // The file "c" is the moved "a" with the contents "new", hence length 3. The length is
    // returned as text, and an empty path gives an empty text instead of "0".
    EXPECT_EQ(FileMgr::GetFileLength(QDir(to).filePath(QStringLiteral("c"))), QStringLiteral("3"));
    EXPECT_EQ(FileMgr::GetFileLength(QString()), QString());
    // A folder that has not been made yet still counts as ready, so the question can be asked
    // before MakePath() or a copy creates the target.
    EXPECT_TRUE(FileMgr::IsDriveReady(dir.filePath(QStringLiteral("not/yet/made"))));
    EXPECT_GT(FileMgr::GetDriveFreeSpace(to), 0.0);
}

TEST(UpdateFilesTest, RetryAtTheWriteProtectedQuestionReportsItsOwnOutcome)
{
    QTemporaryDir dir;
    const QString from = dir.filePath(QStringLiteral("from"));
    const QString to = dir.filePath(QStringLiteral("to"));
    QDir().mkpath(from);
    QDir().mkpath(to);
    ASSERT_TRUE(writeTestFile(QDir(from).filePath(QStringLiteral("a")), "new"));
    ASSERT_TRUE(writeTestFile(QDir(to).filePath(QStringLiteral("a")), "old"));
    // A folder nobody may write to; the superuser needs an immutable file.
    const QString target = QDir(to).filePath(QStringLiteral("a"));
    // Permission bits do not hold back the superuser, so a read-only folder would let the copy
    // succeed and the question would never come. The immutable flag stops the superuser too.
    const bool root = ::geteuid() == 0;
    if (root) {
        // The command may be absent, or the file system may not know the flag. Both give a result
        // other than 0, and the test is then skipped, as it could not provoke the question.
        if (QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), target}) != 0)
            GTEST_SKIP() << "no way to protect a file from the superuser here";
    } else {
        // Write permission is taken from the folder and not from the file. That stops new entries
        // and renames in the folder, while the old file itself could still be opened for writing.
        QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    int retries = 0;
    FileMgr::CopyPrompts prompts;
    prompts.retryCancel = [&retries](const QString &text) {
        EXPECT_TRUE(text.contains(QStringLiteral(" is Write-protected.")));
        // The counter is raised before it is compared: the first and second questions give 1 and 2
        // and answer Retry, the third gives 3 and answers Cancel. The three attempts all meet the
        // same protection, so the last outcome is still a failure.
        return ++retries < 3; // Retry twice, then Cancel
    };

    // The result is only stored here and is checked after the protection is lifted. While the file
    // is immutable or the folder read-only, the temporary folder could not be deleted at the end
    // of the test.
    const QString result = FileMgr::CopyFileChecked(from, QStringLiteral("a"), to, QStringLiteral("a"), false, false, prompts);

    if (root)
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), target});
    else
        QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(result, QStringLiteral("WRITEPROTECTED"));
    EXPECT_EQ(retries, 3);
    EXPECT_EQ(readTestFile(target), QByteArray("old"));
    // Hidden files are listed as well, so a half-written temporary copy with a dot name would show
    // up. After three failed attempts only the old target may remain.
    EXPECT_EQ(QDir(to).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a")});
}

// --- The update service ------------------------------------------------------

class ScriptedUpdatePrompter : public UpdatePrompter
{
public:
    // The three answers are true for OK, false for Cancel and an unset value for a prompt closed
    // without a choice.
    std::optional<bool> askOkCancel(const QString &text) override
    {
        // The text is stored first, so onAsk gets the number of the question counted from 1. It
        // runs before the answer is returned, which lets a test change something, such as
        // releasing a lock, before the run acts on the answer.
        asked << text;
        if (onAsk)
            onAsk(int(asked.size()));
        // With no answers left the reply is Cancel. A run that asks more often than its test
        // planned therefore ends instead of asking for ever.
        if (answers.isEmpty())
            return false;
        return answers.takeFirst();
    }
    void critical(const QString &title, const QString &text) override { criticals << title + QStringLiteral(": ") + text; }
    bool retryCancel(const QString &) override { return false; }
    bool replaceFile(const QString &) override { return false; }

    QList<std::optional<bool>> answers;
    std::function<void(int)> onAsk;
    QStringList asked;
    QStringList criticals;
};

// A program folder with Tessel 1.0.0 and a helper, a data folder, the
// service, a signing key and the run's settings.
class UpdateRunFixture : public ::testing::Test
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
        ASSERT_TRUE(writeTestFile(programFile(QStringLiteral("Tessel")), v100));
        ASSERT_TRUE(writeTestFile(programFile(QStringLiteral("helper.dat")), helperOld));
        settings.programFolder = program;
        settings.dataFolder = data;
        settings.serviceBase = service.base();
        // The run accepts patches signed by the fixture's own key. A patch signed with any other
        // TestSigningKey, like the stranger's in the refusal test, has to fail.
        settings.publicKey = key.publicKey();
        settings.lockFile = QDir(data).filePath(QStringLiteral("Tessel.lock"));
        settings.iniFile = QDir(data).filePath(QStringLiteral("Tessel.ini"));
        // No pauses between the steps and two seconds at most for a request keep whole runs short,
        // even where a server stays silent.
        settings.pauseMs = 0;
        settings.versionRequestMs = 2000;
        settings.patchRequestMs = 2000;
        // Backup folders are named after this clock, so it is fixed: 5 March 2026, 14:07:00 gives
        // "20260305-140700". Several tests spell out that name and depend on this value.
        settings.now = [] { return QDateTime(QDate(2026, 3, 5), QTime(14, 7, 0)); };
        // The start of the program is only recorded. The unset result stands for a start without
        // an error, and the test of a whole run expects programStarted() to be true after it.
        settings.startProgram = [this](const QString &path) -> std::optional<QString> {
            started << path;
            return std::nullopt;
        };
        // The exit code is recorded and the process lives on, so UpdateProcess() returns to the
        // test and its traces can be checked.
        settings.endProcess = [this](int code) { ended << code; };
    }

    QString programFile(const QString &name) const { return QDir(program).filePath(name); }
    QStringList log() const { return readLines(QDir(data).filePath(QStringLiteral("Update.Log"))); }
    // Each line of Update.Log is enclosed in double quotes. Tests list the plain texts and pass
    // them through here before comparing; the log of the patch step in the updates folder has no
    // such quotes.
    static QStringList quoted(const QStringList &lines)
    {
        QStringList out;
        for (const QString &line : lines)
            out << QLatin1Char('"') + line + QLatin1Char('"');
        return out;
    }
    // Builds the answer of the service to a version check: whether something newer exists, the
    // patch's file name, the files to back up and the notes that a successful run copies to its
    // log.
    static QByteArray versionFile(bool available, const QByteArray &patch = "p.zip",
                                  const QByteArray &backup = "helper.dat", const QByteArray &notes = "Faster charts")
    {
        return "[Product]\r\nUpdateAvailable=" + QByteArray(available ? "1" : "0") + "\r\n[PatchFile]\r\nPatchLocation="
               + patch + "\r\n[Recovery]\r\nbackupfiles=" + backup + "\r\n[VersionInfo]\r\nReleaseNotes=" + notes + "\r\n";
    }
    // Publishes a signed patch from `from` on the service.
    void publishPatch(const QString &from, const QString &to, const QList<TestPatchFile> &files,
                      const QString &name = QStringLiteral("p.zip"))
    {
        // The archive and its .sig stay in the temporary root under this name, and some tests read
        // them again from there to serve them elsewhere or damaged. A failed assertion here leaves
        // only this helper, so the calling test goes on.
        const QString path = root.filePath(name);
        ASSERT_TRUE(writePatch(path, manifestText(from, to, files), files, &key));
        // The folder on the service is the version the patch starts from: a step from 1.0.0 to
        // 1.0.1 is served as tessel/1.0.0/p.zip with p.zip.sig beside it.
        service.serve(QStringLiteral("/webservices/updates/tessel/") + from + QLatin1Char('/') + name, readTestFile(path));
        service.serve(QStringLiteral("/webservices/updates/tessel/") + from + QLatin1Char('/') + name + QStringLiteral(".sig"),
                      readTestFile(path + QStringLiteral(".sig")));
    }
    QList<TestPatchFile> step100to101() const
    {
        // The order matters. Tests that stop or refuse at helper.dat count on Tessel having been
        // replaced already, which leaves the folder half new and half old.
        return {{QStringLiteral("Tessel"), QStringLiteral("replace"), v100, v101},
                {QStringLiteral("helper.dat"), QStringLiteral("replace"), helperOld, "helper 2"}};
    }
    QStringList backups() const
    {
        // Sorted by name, so the first backup of a second comes before the one with the suffix
        // "-2". If no backup folder was ever made, the list is empty.
        return QDir(QDir(data).filePath(QStringLiteral("LXBackup"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }

    TestApplication application; // before the service's sockets
    QTemporaryDir root;
    QString program;
    QString data;
    FakeUpdateService service;
    TestSigningKey key;
    ScriptedUpdatePrompter prompter;
    UpdateSettings settings;
    QStringList started;
    QList<int> ended;
    const QByteArray v100 = programBytes(QStringLiteral("1.0.0"));
    // The filler differs from that of v100 as well as the version, so the two program files differ
    // in more than their marker.
    const QByteArray v101 = programBytes(QStringLiteral("1.0.1"), "newer code");
    const QByteArray helperOld = "helper 1";
};

TEST_F(UpdateRunFixture, CheckTellsCurrentNewerAndUnreachableApart)
{
    const QString path = QStringLiteral("/webservices/updates/tessel/1.0.0.ini");
    struct Case {
        const char *what;
        std::optional<FakeUpdateService::Reply> reply; // unset: nobody listens
        bool available;
        clsUpdate::CheckOutcome outcome;
        QString lastLine;
    };
    using Outcome = clsUpdate::CheckOutcome;
    // A 404 means the service has no file for this version, which counts as up to date. A 200
    // whose body is not a version file counts as unreachable. The word ERROR inside genuine
    // release notes must not turn a good answer into an error page.
    const Case cases[] = {
        {"up to date", FakeUpdateService::Reply{200, versionFile(false), {}, FakeHttpServer::Mode::Normal}, false, Outcome::Current,
         QStringLiteral("Tessel Version Current...")},
        {"newer", FakeUpdateService::Reply{200, versionFile(true), {}, FakeHttpServer::Mode::Normal}, true, Outcome::Available,
         QStringLiteral("Checking for update...")},
        {"chunked", FakeUpdateService::Reply{200, versionFile(true), {}, FakeHttpServer::Mode::Chunked}, true, Outcome::Available,
         QStringLiteral("Checking for update...")},
        {"notes mention an error", FakeUpdateService::Reply{200, versionFile(true, "p.zip", "a", "Fixes an ERROR"), {}, FakeHttpServer::Mode::Normal}, true,
         Outcome::Available, QStringLiteral("Checking for update...")},
        {"no file for this version", FakeUpdateService::Reply{404, "Not found", {}, FakeHttpServer::Mode::Normal}, false, Outcome::Current,
         QStringLiteral("Tessel Version Current...")},
        {"error page", FakeUpdateService::Reply{200, "<html>Service down</html>", {}, FakeHttpServer::Mode::Normal}, false, Outcome::Unreachable,
         QStringLiteral("Could not reach the update service!...")},
        {"server failure", FakeUpdateService::Reply{503, "busy", {}, FakeHttpServer::Mode::Normal}, false, Outcome::Unreachable,
         QStringLiteral("Could not reach the update service!...")},
        {"hung", FakeUpdateService::Reply{200, {}, {}, FakeHttpServer::Mode::Hang}, false, Outcome::Unreachable,
         QStringLiteral("Could not reach the update service!...")},
        {"silent after the headers", FakeUpdateService::Reply{200, versionFile(true), {}, FakeHttpServer::Mode::SilentAfterHead},
         false, Outcome::Unreachable, QStringLiteral("Could not reach the update service!...")},
        {"unreachable", std::nullopt, false, Outcome::Unreachable, QStringLiteral("Could not reach the update service!...")},
    };
    const RefusingPort nothingListens;
    ASSERT_NE(nothingListens.port(), 0);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has a service of its own, so the list of requests checked at the end holds
        // this case's requests and no earlier ones.
        FakeUpdateService local;
        UpdateSettings s = settings;
        // The silence limit is far below the two seconds allowed for a request, so the hung cases
        // end after about 0.3 seconds and still have to be told as unreachable.
        s.silenceMs = 300;
        if (c.reply) {
            local.serve(path, *c.reply);
            s.serviceBase = local.base();
        } else {
            s.serviceBase =
                QUrl(QStringLiteral("http://127.0.0.1:%1/webservices/updates/").arg(nothingListens.port()));
        }
        clsUpdate update(s, &prompter);
        // Update.Log is removed so that the last lines checked below can only come from this
        // case's check.
        QFile::remove(QDir(data).filePath(QStringLiteral("Update.Log")));

        EXPECT_EQ(update.UpdateIsAvailable(QStringLiteral("1.0.0"), QStringLiteral("Tessel")), c.available);

        EXPECT_EQ(update.lastCheck(), c.outcome);
        ASSERT_FALSE(log().isEmpty());
        if (c.outcome == Outcome::Unreachable) {
            // The line is followed by the address tried, the cause and where
            // the address is set, as Check for updates tells them.
            const QStringList told = DownloadFailureText::lines(update.lastCheckFailure(), clsUpdate::ServiceAddressPlace());
            // Three lines tell the address tried, the cause and the place of the setting. Together
            // with the status line in front of them they make up the last four lines of the log.
            ASSERT_EQ(told.size(), 3);
            EXPECT_EQ(log().mid(log().size() - 4), quoted(QStringList{c.lastLine} + told));
        } else {
            EXPECT_EQ(log().last(), QLatin1Char('"') + c.lastLine + QLatin1Char('"'));
        }
        if (c.reply) {
            // Exactly one request may have arrived. A silent second try after a 503 or a hang
            // would make this list longer.
            EXPECT_EQ(local.paths(), QStringList{path});
        }
    }
}

TEST_F(UpdateRunFixture, CheckAsksAgainEveryTimeAndNeverSendsAMissingVersion)
{
    // A version file kept from an earlier check says nothing is newer.
    QDir().mkpath(QDir(data).filePath(QStringLiteral("updates")));
    // This kept file says that nothing is newer, while the service says the opposite. A check that
    // used the kept copy would return false below.
    ASSERT_TRUE(writeTestFile(QDir(data).filePath(QStringLiteral("updates/1.0.0.ini")), versionFile(false)));
    // The channel key is written "TesselTest" in the call, but the path on the service is all
    // lower case. Paths are compared as they are, so the check has to lower the key itself.
    service.serve(QStringLiteral("/webservices/updates/tesseltest/1.0.0.ini"), versionFile(true));
    clsUpdate update(settings, &prompter);

    EXPECT_TRUE(update.UpdateIsAvailable(QStringLiteral("1.0.0"), QStringLiteral("TesselTest")));
    EXPECT_EQ(service.paths(), QStringList{QStringLiteral("/webservices/updates/tesseltest/1.0.0.ini")});
    // The kept file has been replaced by the fresh answer. The later patch step reads it from this
    // place, so an outdated copy would offer the wrong patch or none.
    EXPECT_EQ(readTestFile(QDir(data).filePath(QStringLiteral("updates/1.0.0.ini"))), versionFile(true));

    // The text for a file without a marker is not sent as a version: the outcome is NoVersion and
    // the count of requests stays at one.
    EXPECT_FALSE(update.UpdateIsAvailable(QStringLiteral("No Version Info available!"), QStringLiteral("Tessel")));
    EXPECT_EQ(update.lastCheck(), clsUpdate::CheckOutcome::NoVersion);
    EXPECT_EQ(service.paths().size(), 1);
}

TEST_F(UpdateRunFixture, RunPatchesBacksUpAndRestartsTheProgramOnce)
{
    // The two version files form a chain. 1.0.0 offers a step, and 1.0.1, the version after the
    // step, offers nothing, which ends the loop.
    service.serve(QStringLiteral("/webservices/updates/tessel/1.0.0.ini"), versionFile(true));
    service.serve(QStringLiteral("/webservices/updates/tessel/1.0.1.ini"), versionFile(false));
    publishPatch(QStringLiteral("1.0.0"), QStringLiteral("1.0.1"), step100to101());
    clsUpdate update(settings, &prompter);

    update.UpdateProcess();

    // The order of the whole log is fixed here. "Checking for update..." comes twice before the
    // patch, once before and once after "Temporary Updater started...", and once more afterwards
    // for 1.0.1. The line "Faster charts" is the release note from the version file.
    EXPECT_EQ(log(), quoted({QStringLiteral("Beginning Update Process..."), QStringLiteral("Checking system status..."),
                             QStringLiteral("Checking Application Status..."),
                             QStringLiteral("Checking Updater Version Information..."),
                             QStringLiteral("Checking for update..."), QStringLiteral("Temporary Updater started..."),
                             QStringLiteral("Checking for update..."), QStringLiteral("Update Available..."),
                             QStringLiteral("Downloading Patchfile...p.zip"),
                             QStringLiteral("Backing up file to be patched..."), QStringLiteral("Applying patch"),
                             QStringLiteral("The patch was successfully applied..."), QStringLiteral("Faster charts"),
                             QStringLiteral("Checking Updater Version Information..."),
                             QStringLiteral("Checking for update..."), QStringLiteral("Tessel Version Current...")}));
    EXPECT_EQ(readTestFile(programFile(QStringLiteral("Tessel"))), v101);
    EXPECT_EQ(readTestFile(programFile(QStringLiteral("helper.dat"))), QByteArray("helper 2"));
    EXPECT_EQ(started, QStringList{programFile(QStringLiteral("Tessel"))});
    // One end with code 0 goes with the one start: after a patched run the program is started by
    // the run, and the process then ends.
    EXPECT_EQ(ended, QList<int>{0});
    EXPECT_TRUE(update.programStarted());
    // 1.0.0.ini is fetched once for each of the two checks before the patch. The patch comes
    // before its signature, and the last request already names 1.0.1, so the version was read
    // again from the patched program.
    EXPECT_EQ(service.paths(),
              (QStringList{QStringLiteral("/webservices/updates/tessel/1.0.0.ini"),
                           QStringLiteral("/webservices/updates/tessel/1.0.0.ini"),
                           QStringLiteral("/webservices/updates/tessel/1.0.0/p.zip"),
                           QStringLiteral("/webservices/updates/tessel/1.0.0/p.zip.sig"),
                           QStringLiteral("/webservices/updates/tessel/1.0.1.ini")}));
    // The release channel keeps a backup too, with the patched files.
    ASSERT_EQ(backups(), QStringList{QStringLiteral("20260305-140700")});
    const QDir backup(QDir(data).filePath(QStringLiteral("LXBackup/20260305-140700")));
    EXPECT_EQ(readTestFile(backup.filePath(QStringLiteral("Tessel"))), v100);
    EXPECT_EQ(readTestFile(backup.filePath(QStringLiteral("helper.dat"))), helperOld);
    // The patch step writes a log of its own, named after the version it starts from. It lists the
    // files in the order of the manifest.
    EXPECT_EQ(readLines(QDir(data).filePath(QStringLiteral("updates/1.0.0.log"))),
              (QStringList{QStringLiteral("Searching for system to update"), QStringLiteral("Starting Patch Process"),
                           QStringLiteral("Updating Tessel"), QStringLiteral("Updating helper.dat"),
                           QStringLiteral("Patch Processing Complete")}));
}

TEST_F(UpdateRunFixture, NothingNewerEndsTheRunWithoutAStart)
{
    service.serve(QStringLiteral("/webservices/updates/tessel/1.0.0.ini"), versionFile(false));
    clsUpdate update(settings, &prompter);

    update.UpdateProcess();

    // Both checks, the one for the updater and the one for Tessel, ask the service and find
    // nothing. The closing line is written here, whereas the patched run ends with the start of
    // the program and has no such line.
    EXPECT_EQ(log(), quoted({QStringLiteral("Beginning Update Process..."), QStringLiteral("Checking system status..."),
                             QStringLiteral("Checking Application Status..."),
                             QStringLiteral("Checking Updater Version Information..."),
                             QStringLiteral("Checking for update..."), QStringLiteral("Tessel Version Current..."),
                             QStringLiteral("Checking Tessel Version Information..."),
                             QStringLiteral("Checking for update..."), QStringLiteral("Tessel Version Current..."),
                             QStringLiteral("Update Processing Completed!")}));
    EXPECT_TRUE(started.isEmpty()); // the caller starts the program
    // Without a patch the run returns normally and does not end the process, since the caller
    // still has to start the program.
    EXPECT_TRUE(ended.isEmpty());
}

TEST_F(UpdateRunFixture, FailedStepRestoresTheBackupAndRetriesOnceInAFolderOfItsOwn)
{
    service.serve(QStringLiteral("/webservices/updates/tessel/1.0.0.ini"), versionFile(true));
    publishPatch(QStringLiteral("1.0.0"), QStringLiteral("1.0.1"), step100to101());
    // The second file cannot be put in place, after the first was.
    int failures = 0;
    // Returning false makes the replacement of that file fail. Tessel comes first in the manifest
    // and passes, so the failure strikes when one file is already new and the backup really has
    // something to undo.
    settings.patchLimits.beforeReplace = [&failures](const QString &name) {
        if (name != QLatin1String("helper.dat"))
            return true;
        ++failures;
        return false;
    };
    clsUpdate update(settings, &prompter);

    update.UpdateProcess();

    EXPECT_EQ(failures, 2); // the step, and its one retry
    // Tessel had been replaced before the failure, so its old bytes can only have come back from
    // the backup. Without the recovery the folder would mix a new program with an old helper.
    EXPECT_EQ(readTestFile(programFile(QStringLiteral("Tessel"))), v100);
    EXPECT_EQ(readTestFile(programFile(QStringLiteral("helper.dat"))), helperOld);
    // The user sees one message although the step failed twice; the log below still shows both
    // recoveries.
    EXPECT_EQ(prompter.criticals, QStringList{QStringLiteral("Update Error!: Unable to process updater update.")});
    EXPECT_EQ(log().count(QStringLiteral("\"Beginning Recovery Process!...\"")), 2);
    EXPECT_EQ(log().count(QStringLiteral("\"COULD NOT RECOVER!...\"")), 0);
    EXPECT_EQ(log().last(), QStringLiteral("\"Update Processing Completed!\""));
    // Both backups were made in the same second and both are kept.
    EXPECT_EQ(backups(), (QStringList{QStringLiteral("20260305-140700"), QStringLiteral("20260305-140700-2")}));
    EXPECT_TRUE(started.isEmpty());
}

TEST_F(UpdateRunFixture, FailedRecoveryIsReportedAndNotTriedAgain)
{
    service.serve(QStringLiteral("/webservices/updates/tessel/1.0.0.ini"), versionFile(true));
    publishPatch(QStringLiteral("1.0.0"), QStringLiteral("1.0.1"), step100to101());
    // The path can be written down before the run because the fixed clock decides the name of the
    // backup folder.
    const QString backupCopy = QDir(data).filePath(QStringLiteral("LXBackup/20260305-140700/Tessel"));
    settings.patchLimits.beforeReplace = [&backupCopy](const QString &name) {
        if (name != QLatin1String("helper.dat"))
            return true;
        QFile::remove(backupCopy); // the backup is lost as well
        return false;
    };
    clsUpdate update(settings, &prompter);

    update.UpdateProcess();

    const QStringList lines = log();
    // A failed step is normally tried twice, as the test above shows. Once the recovery has failed
    // the files are in an unknown state, so the patch must not be applied to them again.
    EXPECT_EQ(lines.count(QStringLiteral("\"Applying patch\"")), 1);
    const qsizetype failed = lines.indexOf(QStringLiteral("\"PATCH PROCESS FAILED!...\""));
    // indexOf() gives -1 when the line is missing. Stopping here keeps the comparison below from
    // starting at a wrong place in the log.
    ASSERT_GE(failed, 0);
    EXPECT_EQ(lines.mid(failed, 5),
              quoted({QStringLiteral("PATCH PROCESS FAILED!..."), QStringLiteral("Beginning Recovery Process!..."),
                      QStringLiteral("COULD NOT RECOVER!..."),
                      QStringLiteral("Recovery files located in ") + QDir(data).filePath(QStringLiteral("LXBackup/20260305-140700")),
                      QStringLiteral("CONTACT TECHNICAL SUPPORT!")}));
    EXPECT_EQ(lines.last(), QStringLiteral("\"Update Processing Completed!\""));
    EXPECT_FALSE(update.lastRecoverySucceeded());
}

TEST_F(UpdateRunFixture, StepThatKeepsTheVersionEndsTheLoop)
{
    // The service keeps offering a step whose program still says 1.0.0.
    service.serve(QStringLiteral("/webservices/updates/tessel/1.0.0.ini"), versionFile(true));
    // The code changes but the marker still says 1.0.0. The manifest is built from these same
    // bytes, so signature and checksums are right and the step itself succeeds.
    const QByteArray stillOld = programBytes(QStringLiteral("1.0.0"), "changed code");
    publishPatch(QStringLiteral("1.0.0"), QStringLiteral("1.0.1"),
                 {{QStringLiteral("Tessel"), QStringLiteral("replace"), v100, stillOld}});
    clsUpdate update(settings, &prompter);

    update.UpdateProcess();

    // After the step the program would ask for 1.0.0.ini again and be offered the same patch
    // without end. One "Applying patch" shows that the run compares the version before and after
    // and stops.
    EXPECT_EQ(log().count(QStringLiteral("\"Applying patch\"")), 1);
    EXPECT_TRUE(log().contains(QStringLiteral("\"The patch did not change the program's version!...\"")));
    EXPECT_EQ(log().last(), QStringLiteral("\"Update Processing Completed!\""));
    EXPECT_TRUE(started.isEmpty());
}

TEST_F(UpdateRunFixture, UnsignedOrForeignPatchesAreRefusedBeforeAnyBackup)
{
    struct Case {
        const char *what;
        std::function<void()> publish;
        QString reason;
    };
    // A second key pair: its signatures are valid in themselves, but they do not match the public
    // key in the settings.
    const TestSigningKey stranger;
    const Case cases[] = {
        {"tampered",
         [&] {
             publishPatch(QStringLiteral("1.0.0"), QStringLiteral("1.0.1"), step100to101());
             QByteArray bytes = readTestFile(root.filePath(QStringLiteral("p.zip")));
             // The middle byte is changed after signing, and only the archive is served again. The
             // signature on the service still belongs to the untouched bytes.
             bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x55);
             service.serve(QStringLiteral("/webservices/updates/tessel/1.0.0/p.zip"), bytes);
         },
         QStringLiteral("The patch file is not signed by the publisher!...")},
        {"signed by another key",
         [&] {
             const QString path = root.filePath(QStringLiteral("other.zip"));
             // Contents and manifest are those of a good patch; the key is the only difference.
             // The refusal therefore rests on who signed it.
             ASSERT_TRUE(writePatch(path, manifestText(QStringLiteral("1.0.0"), QStringLiteral("1.0.1"), step100to101()),
                                    step100to101(), &stranger));
             service.serve(QStringLiteral("/webservices/updates/tessel/1.0.0/p.zip"), readTestFile(path));
             service.serve(QStringLiteral("/webservices/updates/tessel/1.0.0/p.zip.sig"),
                           readTestFile(path + QStringLiteral(".sig")));
         },
         QStringLiteral("The patch file is not signed by the publisher!...")},
        {"wrong version", [&] { publishPatch(QStringLiteral("0.9.0"), QStringLiteral("1.0.1"), step100to101()); },
         QStringLiteral("The patch is for version 0.9.0, not 1.0.0.")},
        // Validly signed, from this version, but not forward: a run could
        // otherwise step back and forth.
        {"leads back",
         [&] {
             // The signature is good and From matches the running version, but To is lower.
             // Together with a step from 0.9.0 to 1.0.0 such a patch would let a run go round in a
             // circle.
             publishPatch(QStringLiteral("1.0.0"), QStringLiteral("0.9.0"),
                          {{QStringLiteral("Tessel"), QStringLiteral("replace"), v100, programBytes(QStringLiteral("0.9.0"))}});
         },
         QStringLiteral("The patch leads from 1.0.0 to 0.9.0, not to a newer version.")},
        {"same version written differently",
         [&] {
             // Versions are compared by their numbers and not as text. 1.0 and 1.0.0 are the same
             // version, so this step does not lead forward, although the two strings differ.
             publishPatch(QStringLiteral("1.0.0"), QStringLiteral("1.0"),
                          {{QStringLiteral("Tessel"), QStringLiteral("replace"), v100, programBytes(QStringLiteral("1.0"))}});
         },
         QStringLiteral("The patch leads from 1.0.0 to 1.0, not to a newer version.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        service.serve(QStringLiteral("/webservices/updates/tessel/1.0.0.ini"), versionFile(true));
        c.publish();
        if (QString::fromLatin1(c.what) == QLatin1String("wrong version")) {
            // A validly signed patch for another version, served at this one.
            service.serve(QStringLiteral("/webservices/updates/tessel/1.0.0/p.zip"),
                          readTestFile(root.filePath(QStringLiteral("p.zip"))));
            // publishPatch() puts the files under the version they start from, here 0.9.0. The
            // running 1.0.0 would not find them, so both are served once more in the folder for
            // 1.0.0.
            service.serve(QStringLiteral("/webservices/updates/tessel/1.0.0/p.zip.sig"),
                          readTestFile(root.filePath(QStringLiteral("p.zip.sig"))));
        }
        // Files kept from the case before are cleared first. The check has to come after this,
        // because it stores the version file that UpdateApplication() works from.
        QDir(QDir(data).filePath(QStringLiteral("updates"))).removeRecursively();
        clsUpdate update(settings, &prompter);
        ASSERT_TRUE(update.UpdateIsAvailable(QStringLiteral("1.0.0"), QStringLiteral("Tessel")));

        EXPECT_FALSE(update.UpdateApplication(QStringLiteral("Tessel"), QStringLiteral("1.0.0"), QStringLiteral("Tessel")));

        EXPECT_TRUE(log().contains(QLatin1Char('"') + c.reason + QLatin1Char('"')));
        EXPECT_EQ(log().last(), QStringLiteral("\"UPDATE PROCESS ABORTED!!\""));
        EXPECT_EQ(readTestFile(programFile(QStringLiteral("Tessel"))), v100);
        // No backup folder exists, so the patch was refused before the first step that touches the
        // disk outside the updates folder.
        EXPECT_TRUE(backups().isEmpty());
        // A refused patch is not kept for the next try.
        EXPECT_FALSE(QFileInfo::exists(QDir(data).filePath(QStringLiteral("updates/p.zip"))));
    }
}

TEST_F(UpdateRunFixture, PatchNamesThatLeaveTheUpdatesFolderAreRefused)
{
    // The three names climb out of the folder, give an absolute path, or name nothing at all. They
    // come from the version file, which carries no signature in this exchange, so they are checked
    // before use.
    for (const QByteArray &name : {QByteArray("../p.zip"), QByteArray("/tmp/p.zip"), QByteArray("")}) {
        service.serve(QStringLiteral("/webservices/updates/tessel/1.0.0.ini"), versionFile(true, name));
        clsUpdate update(settings, &prompter);
        ASSERT_TRUE(update.UpdateIsAvailable(QStringLiteral("1.0.0"), QStringLiteral("Tessel")));
        // The version check has made a request of its own. Clearing the list means that anything
        // found below was asked for by UpdateApplication().
        service.requests.clear();

        EXPECT_FALSE(update.UpdateApplication(QStringLiteral("Tessel"), QStringLiteral("1.0.0"), QStringLiteral("Tessel")));

        EXPECT_TRUE(service.paths().isEmpty()) << name.constData();
        EXPECT_EQ(log().mid(log().size() - 2),
                  quoted({QStringLiteral("Could not download patch file!..."), QStringLiteral("UPDATE PROCESS ABORTED!!")}));
    }
}

TEST_F(UpdateRunFixture, EveryRequestOfTheRunGoesThroughTheProxyOfTheSettings)
{
    // The service answers only through the proxy, which asks for its login.
    FakeUpdateService proxy;
    // The expected header is "Basic " followed by the base64 form of login and password joined by
    // a colon. The login contains a space, which has to arrive unchanged.
    proxy.requiredProxyAuthorization = "Basic " + QByteArray("club user:s3cret").toBase64();
    const QString channel = QStringLiteral("/webservices/updates/tessel/");
    const auto viaProxy = [&](const QString &path, const QByteArray &body) {
        // A client that talks plain HTTP through a proxy sends the whole address as its target, so
        // the answers are stored under full addresses and not under paths.
        proxy.serve(service.url(channel + path), body);
    };
    // This also puts the patch on the service itself. A patch request that went round the proxy
    // would thus succeed, and only the check for an empty request list at the end would show it.
    publishPatch(QStringLiteral("1.0.0"), QStringLiteral("1.0.1"), step100to101());
    viaProxy(QStringLiteral("1.0.0.ini"), versionFile(true));
    viaProxy(QStringLiteral("1.0.0/p.zip"), readTestFile(root.filePath(QStringLiteral("p.zip"))));
    viaProxy(QStringLiteral("1.0.0/p.zip.sig"), readTestFile(root.filePath(QStringLiteral("p.zip.sig"))));
    viaProxy(QStringLiteral("1.0.1.ini"), versionFile(false));
    service.requests.clear();
    const QByteArray section = "[Proxy Info]\r\nServer=127.0.0.1\r\nPort=" + QByteArray::number(proxy.port())
                               + "\r\nLogin=club user\r\n";
    // Only requests with the right login are collected. A first try without it, which the proxy
    // answers by asking for the login, is left out, so the lists below hold each address once per
    // real fetch.
    const auto authorised = [&proxy] {
        QStringList targets;
        for (const FakeHttpServer::Request &request : proxy.requests) {
            if (request.headers.value("proxy-authorization") == proxy.requiredProxyAuthorization)
                targets << QString::fromLatin1(request.target);
        }
        return targets;
    };

    // The version check alone, with the password from the keyring.
    {
        // This section has a login but no password, so the password can only come from the
        // proxyPassword callback set on the copy of the settings.
        ASSERT_TRUE(writeTestFile(settings.iniFile, section));
        UpdateSettings s = settings;
        s.proxyPassword = [] { return QStringLiteral("s3cret"); };
        clsUpdate check(s, &prompter);
        EXPECT_TRUE(check.UpdateIsAvailable(QStringLiteral("1.0.0"), QStringLiteral("Tessel")));
        EXPECT_EQ(authorised(), QStringList{service.url(channel + QStringLiteral("1.0.0.ini"))});
    }

    // A whole run, with the password of older set-ups in the settings file.
    proxy.requests.clear();
    // Now the callback is not set and the password stands in the file. Both sources have to lead
    // to the same header.
    ASSERT_TRUE(writeTestFile(settings.iniFile, section + "Password=s3cret\r\n"));
    clsUpdate update(settings, &prompter);
    update.UpdateProcess();

    EXPECT_EQ(readTestFile(programFile(QStringLiteral("Tessel"))), v101);
    EXPECT_EQ(started, QStringList{programFile(QStringLiteral("Tessel"))});
    EXPECT_EQ(authorised(), (QStringList{service.url(channel + QStringLiteral("1.0.0.ini")),
                                         service.url(channel + QStringLiteral("1.0.0.ini")),
                                         service.url(channel + QStringLiteral("1.0.0/p.zip")),
                                         service.url(channel + QStringLiteral("1.0.0/p.zip.sig")),
                                         service.url(channel + QStringLiteral("1.0.1.ini"))}));
    // Nothing went to the service directly, and no password was written.
    EXPECT_TRUE(service.requests.isEmpty());
    EXPECT_FALSE(readTestFile(QDir(data).filePath(QStringLiteral("Update.Log"))).contains("s3cret"));
}

// The patch and its signature say why they could not be had, as the
// version check does: in the run's log and notes, the address tried, the
// cause and where the address or the proxy is set.
TEST_F(UpdateRunFixture, APatchThatCouldNotBeHadIsToldWithItsCause)
{
    using namespace QuietProxyCauses;
    using Mode = FakeHttpServer::Mode;
    const QString channel = QStringLiteral("/webservices/updates/tessel/1.0.0/");
    FakeUpdateService silent;
    // For an https address the client first asks the proxy for a tunnel with the target
    // "host:443". This proxy takes that request and never answers it.
    silent.serve(QByteArray("updates.tessel.example:443"), FakeHttpServer::Reply{200, {}, {}, Mode::Hang});
    FakeUpdateService signIn;
    signIn.serve(QByteArray("updates.tessel.example:443"), FakeHttpServer::Reply{200, signInPage(), {}, Mode::PageOnConnect});
    // The address is https, so the request goes through a tunnel and the failure happens at the
    // proxy. The host name is never reached in these cases.
    const QUrl builtIn(QStringLiteral("https://updates.tessel.example/webservices/updates/"));
    const QString secure = QStringLiteral("updates.tessel.example");
    const FakeHttpServer::Reply cut{200, wholeReply(), {}, Mode::Cut};
    const FakeHttpServer::Reply toFile{302, {}, "Location: " + fileTarget.toLatin1() + "\r\n", Mode::Normal};
    struct Case
    {
        const char *what;
        quint16 proxyPort; // 0: no proxy
        std::optional<FakeHttpServer::Reply> patch; // unset: the signed patch
        std::optional<FakeHttpServer::Reply> signature;
        QString asked;
        QString cause;
        QString place;
    };
    // Empty braces leave a reply unset, which means the good file is served. The silent proxy's
    // text says 0.3 seconds because silenceMs is set to 300 below. Failures at the proxy point to
    // the proxy settings, the others to the place of the service address.
    const Case cases[] = {
        {"a silent proxy", silent.port(), {}, {}, QStringLiteral("https://updates.tessel.example") + channel + "p.zip",
         silentProxy(silent.port(), secure, QStringLiteral("0.3 seconds")), proxyInfoPlace(settings.iniFile)},
        {"the proxy's page", signIn.port(), {}, {}, QStringLiteral("https://updates.tessel.example") + channel + "p.zip",
         proxyPage(signIn.port(), secure), proxyInfoPlace(settings.iniFile)},
        {"the patch cut short", 0, cut, {}, service.url(channel + "p.zip"), cutReply(QStringLiteral("127.0.0.1")),
         clsUpdate::ServiceAddressPlace()},
        {"the signature cut short", 0, {}, cut, service.url(channel + "p.zip.sig"), cutReply(QStringLiteral("127.0.0.1")),
         clsUpdate::ServiceAddressPlace()},
        {"the signature redirected to a file", 0, {}, toFile, service.url(channel + "p.zip.sig"),
         redirectedToFile(QStringLiteral("127.0.0.1"), fileTarget), clsUpdate::ServiceAddressPlace()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Publishing again in each case puts back the good patch and signature, which the case
        // before may have replaced with a broken reply.
        publishPatch(QStringLiteral("1.0.0"), QStringLiteral("1.0.1"), step100to101());
        if (c.patch)
            service.serve(channel + QStringLiteral("p.zip"), *c.patch);
        if (c.signature)
            service.serve(channel + QStringLiteral("p.zip.sig"), *c.signature);
        UpdateSettings s = settings;
        s.silenceMs = 300;
        if (c.proxyPort != 0) {
            s.serviceBase = builtIn;
            ASSERT_TRUE(writeTestFile(s.iniFile, "[Proxy Info]\r\nServer=127.0.0.1\r\nPort="
                                                     + QByteArray::number(c.proxyPort) + "\r\n"));
        } else {
            // Without this the proxy section written by an earlier case would still apply, and the
            // request would not reach the local service.
            QFile::remove(s.iniFile);
        }
        // The version file as the check keeps it.
        QDir updates(QDir(data).filePath(QStringLiteral("updates")));
        updates.removeRecursively();
        ASSERT_TRUE(QDir().mkpath(updates.path()));
        // With the version file already in place UpdateApplication() can be called without a check
        // before it, so the patch itself is the first thing asked for.
        ASSERT_TRUE(writeTestFile(updates.filePath(QStringLiteral("1.0.0.ini")), versionFile(true)));
        QFile::remove(QDir(data).filePath(QStringLiteral("Update.Log")));
        clsUpdate update(s, &prompter);

        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(update.UpdateApplication(QStringLiteral("Tessel"), QStringLiteral("1.0.0"), QStringLiteral("Tessel")));
        // The bound lies well above the silence limit of 0.3 seconds and the request limit of two
        // seconds. It fails if a silent proxy is waited for without a limit.
        EXPECT_LT(clock.elapsed(), 5000);

        // The last five lines are the failure, the address, the cause, the place to look and the
        // abort. The address tells whether the patch or its signature was the file that could not
        // be had.
        EXPECT_EQ(log().mid(log().size() - 5),
                  quoted({QStringLiteral("Could not download patch file!..."), QStringLiteral("Address tried: ") + c.asked,
                          QStringLiteral("Cause: ") + c.cause, c.place, QStringLiteral("UPDATE PROCESS ABORTED!!")}));
        EXPECT_EQ(readTestFile(programFile(QStringLiteral("Tessel"))), v100);
        EXPECT_FALSE(QFileInfo::exists(updates.filePath(QStringLiteral("p.zip"))));
    }
}

// Stops a patch step before the given step on disk, as a kill would.
void stopBefore(UpdateSettings &settings, const QString &step)
{
    // Every step is allowed until the named one; false there ends the work at once, with the files
    // as they are. The name is captured by value because the hook is called long after this
    // function has returned.
    settings.patchLimits.beforeStep = [step](const QString &name) { return name != step; };
}

TEST_F(UpdateRunFixture, RunCompletesAnInterruptedPatchBeforeItAsksTheService)
{
    service.serve(QStringLiteral("/webservices/updates/tessel/1.0.0.ini"), versionFile(true));
    service.serve(QStringLiteral("/webservices/updates/tessel/1.0.1.ini"), versionFile(false));
    publishPatch(QStringLiteral("1.0.0"), QStringLiteral("1.0.1"), step100to101());
    {
        // The hook goes on a copy of the settings, so the second run below works without it.
        UpdateSettings killed = settings;
        // Tessel has already been renamed into place at this step, while the new helper file is
        // still staged beside the old one.
        stopBefore(killed, QStringLiteral("rename helper.dat"));
        clsUpdate first(killed, &prompter);
        ASSERT_TRUE(first.UpdateIsAvailable(QStringLiteral("1.0.0"), QStringLiteral("Tessel")));
        EXPECT_FALSE(first.UpdateApplication(QStringLiteral("Tessel"), QStringLiteral("1.0.0"), QStringLiteral("Tessel")));
    }
    // Left half-way: the program is new, its helper file still old.
    ASSERT_EQ(readTestFile(programFile(QStringLiteral("Tessel"))), v101);
    ASSERT_EQ(readTestFile(programFile(QStringLiteral("helper.dat"))), helperOld);
    service.requests.clear();

    clsUpdate update(settings, &prompter);
    update.UpdateProcess();

    EXPECT_EQ(readTestFile(programFile(QStringLiteral("helper.dat"))), QByteArray("helper 2"));
    // Hidden files count too, so a staged copy left in the program folder would be found here.
    EXPECT_EQ(QDir(program).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{QStringLiteral("Tessel"), QStringLiteral("helper.dat")}));
    const QStringList lines = log();
    const qsizetype finishing = lines.indexOf(QStringLiteral("\"Finishing an interrupted update...\""));
    // The index has to be above 0 and not just found, because the next check reads the line before
    // it.
    ASSERT_GT(finishing, 0);
    EXPECT_EQ(lines.at(finishing - 1), QStringLiteral("\"Checking Application Status...\""));
    EXPECT_EQ(lines.mid(finishing, 3),
              quoted({QStringLiteral("Finishing an interrupted update..."),
                      QStringLiteral("The interrupted update to 1.0.1 was completed..."),
                      QStringLiteral("Checking Updater Version Information...")}));
    // The run goes on from the completed version.
    EXPECT_EQ(service.paths(), (QStringList{QStringLiteral("/webservices/updates/tessel/1.0.1.ini"),
                                            QStringLiteral("/webservices/updates/tessel/1.0.1.ini")}));
    // The journal is what marks a patch as unfinished. It has to be gone once the patch is
    // complete, or every later start would take up the same patch again.
    EXPECT_TRUE(PatchMgr::PendingJournals(QDir(data).filePath(QStringLiteral("LXBackup"))).isEmpty());
}

TEST_F(UpdateRunFixture, StartLeavesARunningUpdateAloneAndReportsWhatItCannotMend)
{
    service.serve(QStringLiteral("/webservices/updates/tessel/1.0.0.ini"), versionFile(true));
    publishPatch(QStringLiteral("1.0.0"), QStringLiteral("1.0.1"), step100to101());
    {
        UpdateSettings killed = settings;
        stopBefore(killed, QStringLiteral("rename helper.dat"));
        clsUpdate first(killed, &prompter);
        ASSERT_TRUE(first.UpdateIsAvailable(QStringLiteral("1.0.0"), QStringLiteral("Tessel")));
        EXPECT_FALSE(first.UpdateApplication(QStringLiteral("Tessel"), QStringLiteral("1.0.0"), QStringLiteral("Tessel")));
    }
    const QString backupRoot = QDir(data).filePath(QStringLiteral("LXBackup"));
    const QStringList journals = PatchMgr::PendingJournals(backupRoot);
    // The journal lies beside its backup folder and has the same name with ".journal" added, which
    // ties it to the files needed for an undo.
    ASSERT_EQ(journals, QStringList{QDir(backupRoot).filePath(QStringLiteral("20260305-140700.journal"))});

    // While an update run holds its lock, its journal is its own business.
    {
        // The test holds the run's lock itself, in the data folder. An empty message then means
        // that there is nothing to tell, and the journal and the staged file have to stay as they
        // were.
        QLockFile running(QDir(data).filePath(QStringLiteral("TMPUpd.lock")));
        ASSERT_TRUE(running.tryLock(0));
        EXPECT_EQ(finishInterruptedProgramUpdate(program, data), QString());
        EXPECT_EQ(PatchMgr::PendingJournals(backupRoot), journals);
        EXPECT_EQ(readTestFile(programFile(QStringLiteral("helper.dat.tessel-new"))), QByteArray("helper 2"));
    }

    // The staged helper file and the backup of the program are both lost:
    // the patch can be neither completed nor undone.
    ASSERT_TRUE(QFile::remove(programFile(QStringLiteral("helper.dat.tessel-new"))));
    // Completing the patch needs the staged helper file, and undoing it needs the old program.
    // With only one of them lost, the other way would still be open.
    ASSERT_TRUE(QFile::remove(QDir(backupRoot).filePath(QStringLiteral("20260305-140700/Tessel"))));
    const QString message = finishInterruptedProgramUpdate(program, data);
    EXPECT_TRUE(message.startsWith(QStringLiteral("An update of Tessel was interrupted"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QDir(backupRoot).filePath(QStringLiteral("20260305-140700"))));
    // The journal is kept although nothing could be done, so the next run meets the same state and
    // reports it again, as the run below does.
    EXPECT_EQ(PatchMgr::PendingJournals(backupRoot), journals);
    EXPECT_EQ(readTestFile(programFile(QStringLiteral("Tessel"))), v101); // nothing was touched

    // A run says so and patches nothing more.
    service.requests.clear();
    clsUpdate update(settings, &prompter);
    update.UpdateProcess();
    EXPECT_FALSE(update.lastRecoverySucceeded());
    // The damaged state is found before the first version check, so the service is not asked at
    // all.
    EXPECT_TRUE(service.requests.isEmpty());
    const QStringList lines = log();
    const qsizetype failed = lines.indexOf(QStringLiteral("\"The backup of Tessel is missing or damaged.\""));
    ASSERT_GT(failed, 0);
    // The comparison takes everything to the end of the log, so it also shows that no check or
    // patch followed the failed recovery.
    EXPECT_EQ(lines.mid(failed + 1),
              quoted({QStringLiteral("COULD NOT RECOVER!..."),
                      QStringLiteral("Recovery files located in ") + QDir(backupRoot).filePath(QStringLiteral("20260305-140700")),
                      QStringLiteral("CONTACT TECHNICAL SUPPORT!"), QStringLiteral("Update Processing Completed!")}));
}

TEST_F(UpdateRunFixture, RunWaitsWhileTheProgramHoldsItsLock)
{
    service.serve(QStringLiteral("/webservices/updates/tessel/1.0.0.ini"), versionFile(false));
    // The test process plays the running program by holding its lock. The lock sits behind a
    // pointer so that the prompter can release it in the middle of the run.
    auto lock = std::make_unique<QLockFile>(settings.lockFile);
    ASSERT_TRUE(lock->tryLock(0));

    // OK while the program still runs asks again; closing the prompt without
    // a choice looks again; the program then ends.
    {
        prompter.answers = {true, std::nullopt, true};
        // The first OK and the closed prompt both find the lock still held and lead to another
        // question. At the third question the lock is released before OK is returned, so the next
        // look finds it free.
        prompter.onAsk = [&lock](int n) {
            if (n == 3)
                lock.reset();
        };
        clsUpdate update(settings, &prompter);
        update.UpdateProcess();
        EXPECT_EQ(prompter.asked.size(), 3);
        EXPECT_TRUE(prompter.asked.first().startsWith(
            QStringLiteral("The update process could NOT continue because the application, TARN Tessel Plus, is still "
                           "running.  Please close the application then click on \"Ok\" to continue.")));
        EXPECT_EQ(log().last(), QStringLiteral("\"Update Processing Completed!\""));
    }

    // Cancel ends the run as cancelled.
    lock = std::make_unique<QLockFile>(settings.lockFile);
    // The lock is taken again, and the hook is cleared further down, so this time nothing releases
    // it while the run waits.
    ASSERT_TRUE(lock->tryLock(0));
    prompter.asked.clear();
    prompter.answers = {false};
    prompter.onAsk = {};
    clsUpdate update(settings, &prompter);
    update.UpdateProcess();
    // The comparison covers the whole log, so each run starts Update.Log anew; the lines of the
    // first run are gone. Nothing about a version check appears, as the wait comes before it.
    EXPECT_EQ(log(), quoted({QStringLiteral("Beginning Update Process..."), QStringLiteral("Checking system status..."),
                             QStringLiteral("Checking Application Status..."),
                             QStringLiteral("Application still running!..."), QStringLiteral("Update cannot Continue!....."),
                             QStringLiteral("Update Processing Canceled!"), QStringLiteral("Update Processing Canceled!")}));
    EXPECT_TRUE(service.paths().size() == 2); // only the first run asked the service
}

// The lock a crashed program left is no running program, whatever it names:
// after a crash in a container it names this very process (every start
// there runs as the same number), or a live process of the same program.
TEST_F(UpdateRunFixture, RunGoesOnOverALockTheProgramLeftBehind)
{
    service.serve(QStringLiteral("/webservices/updates/tessel/1.0.0.ini"), versionFile(false));
    // A child process that stays alive supplies a number that belongs to a running process other
    // than this one.
    const LiveChild sameProgram;
    for (const qint64 pid : {qint64(::getpid()), sameProgram.pid()}) {
        SCOPED_TRACE(pid);
        // The file names a live process, but no one holds the lock. A test of the process number
        // alone would take the program for running, and the run would stop at the question.
        ASSERT_TRUE(writeLeftLock(settings.lockFile, pid));
        prompter.asked.clear();
        clsUpdate update(settings, &prompter);
        update.UpdateProcess();
        // No question was asked, so the left lock was passed over. Had one come, the prompter
        // would have answered Cancel, and the log would not end with the completed line.
        EXPECT_TRUE(prompter.asked.isEmpty()) << prompter.asked.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(log().last(), QStringLiteral("\"Update Processing Completed!\""));
    }
}

} // namespace
