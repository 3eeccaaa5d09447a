// Starts after a crash, as a user meets them: a start of the program is
// killed with SIGKILL once its window is up (its lock and its record in
// the settings left behind), and the next start, in a folder it cannot
// write, in a fresh pid namespace (as containers and sandboxed desktop
// packages start every run as the same process number), or on a lock that
// the file system left full of NUL bytes, shows its window and says what
// it cannot do, never ending without a word. And a termination signal lets
// the program's lock go only once the database is closed.

#include "ChildProcess.h"
#include "ProbeStarts.h"
#include "GuiTestApp.h"
#include "LeftLocks.h"
#include "ProgramLock.h"
#include "StartupTestSupport.h"
#include "Unwritable.h"
#include "ZRDRegistry.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

// How a start is made: as it is, in a fresh pid namespace, with the data
// folder read-only (a read-only bind mount in a mount namespace of its own
// for the super-user, whom modes do not bind; the folder's mode otherwise).
struct StartSetting
{
    bool pidNamespace = false;
    bool readOnlyFolder = false;
};

namespace {

// What the bind mount's wrapper says when it cannot make one here.
const std::string kCannotMount = "cannot mount";

// The command of the start; empty with the reason in why when it cannot be
// made here.
std::vector<std::string> startCommand(const StartSetting &start, const UserFolders &user, bool stay, std::string &why)
{
    std::vector<std::string> command;
    const bool bindMount = start.readOnlyFolder && ::geteuid() == 0;
    if (start.pidNamespace || bindMount) {
        const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
        if (unshare.isEmpty()) {
            why = "no unshare program here";
            return {};
        }
        if (::geteuid() != 0) {
            why = "namespaces need the super-user here";
            return {};
        }
        command = {native(unshare), "--mount"};
        // The program is the namespace's first process, whose death ends
        // every process in it; --kill-child passes the kill of unshare on.
        if (start.pidNamespace)
            command.insert(command.end(), {"--pid", "--fork", "--kill-child", "--mount-proc"});
    }
    if (bindMount)
        command.insert(command.end(),
                       {"/bin/sh", "-c",
                        "mount --bind \"$1\" \"$1\" && mount -o remount,bind,ro \"$1\" || { echo "
                            + kCannotMount + "; exit 99; }; shift; exec \"$@\"",
                        "sh", native(user.dataFolder())});
    command.push_back(TESSEL_START_PROBE);
    if (stay)
        command.push_back("--stay");
    return command;
}

} // namespace

struct CrashCase
{
    const char *name;
    StartSetting killed;        // how the start that is killed ran
    StartSetting next;          // and the next one
    bool zeroFilledLock; // the kill left the lock full of NUL bytes
    const char *said;    // a message the next start must show
};

// The case by its name in the test list (not its bytes, which hold
// pointers and change with every build).
void PrintTo(const CrashCase &crash, std::ostream *out)
{
    *out << crash.name;
}

class StartAfterCrash : public ::testing::TestWithParam<CrashCase>
{
};

TEST_P(StartAfterCrash, NextStartShowsItsWindowOrSaysWhy)
{
    const CrashCase &c = GetParam();
    UserFolders user;
    ASSERT_TRUE(user.valid());
    std::string why;
    const std::vector<std::string> first = startCommand(c.killed, user, true, why);
    const std::vector<std::string> next = startCommand(c.next, user, false, why);
    if (first.empty() || next.empty()) {
        GTEST_SKIP() << why;
    }

    // The start that crashes: its window up and recorded, then killed.
    {
        const auto killed = startAs(first, user);
        ASSERT_TRUE(killed->started());
        ASSERT_TRUE(killed->waitFor("window ", 20000)) << killed->output();
        ASSERT_TRUE(killed->waitFor("\n", 1000));
        const std::vector<std::string> window = linesOf(killed->output(), "window");
        ASSERT_EQ(window.size(), 1u) << killed->output();
        ASSERT_EQ(user.recordedInstance(), std::stoi(window.front()));
        ASSERT_TRUE(killed->kill()) << killed->output();
    }
    // Its process has gone once nobody holds its lock any more.
    ASSERT_TRUE(waitWithoutEvents([&] { return !programLockHeld(user.lockFile()); }, 5000));
    ASSERT_TRUE(QFileInfo::exists(user.lockFile()));
    if (c.zeroFilledLock) {
        ASSERT_TRUE(writeNulLock(user.lockFile()));
    }

    std::optional<Unwritable> readOnly;
    if (c.next.readOnlyFolder && ::geteuid() != 0) {
        readOnly.emplace(user.dataFolder());
        if (!readOnly->done()) {
            GTEST_SKIP() << "no way to make a folder unwritable here";
        }
    }
    const auto start = startAs(next, user);
    ASSERT_TRUE(start->started());
    const int status = start->waitForEnd(20000);
    const std::string &output = start->output();
    if (output.find(kCannotMount) != std::string::npos) {
        GTEST_SKIP() << "no read-only bind mount here";
    }
    EXPECT_TRUE(ChildProcess::endedCleanly(status)) << "status " << status << ": " << output;
    EXPECT_EQ(linesOf(output, "window").size(), 1u) << output;
    EXPECT_TRUE(linesOf(output, "ended").empty()) << output;
    const std::vector<std::string> messages = linesOf(output, "message");
    if (c.said) {
        bool found = false;
        for (const std::string &message : messages)
            found = found || message.rfind(c.said, 0) == 0;
        EXPECT_TRUE(found) << output;
    } else {
        EXPECT_TRUE(messages.empty()) << output;
    }
    // Nothing was handed to a copy that does not run.
    EXPECT_EQ(user.handOver(), QStringLiteral("<none>"));
}

INSTANTIATE_TEST_SUITE_P(
    KilledThen, StartAfterCrash,
    ::testing::Values(
        CrashCase{"ReadOnlyFolder", {}, {false, true}, false, "The program's lock file cannot be used:"},
        CrashCase{"FreshPidNamespace", {true, false}, {true, false}, false, nullptr},
        CrashCase{"FreshPidNamespaceReadOnlyFolder", {true, false}, {true, true}, false,
                  "The program's lock file cannot be used:"},
        CrashCase{"LockOfNulBytes", {}, {}, true, nullptr}),
    [](const ::testing::TestParamInfo<CrashCase> &info) { return std::string(info.param.name); });

// A termination signal ends the program cleanly; a start that takes the
// program's lock in that moment must not find the database still open and
// written by the copy that ends.
TEST(ProgramEnd, TerminationLetsTheLockGoOnlyOnceTheDatabaseIsClosed)
{
    guiTestApp();
    const std::string program = native(QCoreApplication::applicationDirPath() + QStringLiteral("/Tessel"));
    ASSERT_TRUE(QFileInfo(QString::fromStdString(program)).isExecutable()) << "build the Tessel program first";
    UserFolders user;
    ASSERT_TRUE(user.valid());
    ChildProcess tessel(program, {}, user.environment());
    ASSERT_TRUE(tessel.started());
    // Its window is up once it recorded itself; its database is open.
    ASSERT_TRUE(waitWithoutEvents([&] { return user.recordedInstance() == tessel.pid(); }, 20000)) << tessel.output();
    ASSERT_TRUE(QFileInfo::exists(user.databaseFile() + QStringLiteral("-wal")));

    ASSERT_EQ(::kill(tessel.pid(), SIGTERM), 0);
    // The program lets its lock go by removing it; looked for without a
    // pause, so that the moment after is seen. The log of an open
    // database goes with its last connection.
    const QByteArray lock = QFile::encodeName(user.lockFile());
    const QByteArray log = QFile::encodeName(user.databaseFile() + QStringLiteral("-wal"));
    QElapsedTimer clock;
    clock.start();
    struct stat info {};
    while (::stat(lock.constData(), &info) == 0 && clock.elapsed() < 10000) {
    }
    const bool openWhenLetGo = ::stat(log.constData(), &info) == 0;
    ASSERT_LT(clock.elapsed(), 10000) << "the lock was not let go";
    EXPECT_FALSE(openWhenLetGo) << "the lock was let go while the database was open";
    EXPECT_TRUE(ChildProcess::endedCleanly(tessel.waitForEnd(10000))) << tessel.output();
}
