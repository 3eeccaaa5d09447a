// The data folder renamed under a running copy, as a user meets it: each
// copy is a start of the program in a process of its own. The running
// copy's lock goes with its folder, so the next start runs as a copy of its
// own; the first copy, when it ends, removes only its own lock, never the
// one the second copy holds at the old name, and starts after it go to the
// second copy. And a library is one library by its file: no second copy
// opens the library a running copy has open under another name.

#include "ChildProcess.h"
#include "ProbeStarts.h"
#include "ProgramLock.h"
#include "StartupTestSupport.h"
#include "ZRDRegistry.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <string>
#include <vector>

namespace {

std::vector<std::string> probe(bool stay)
{
    std::vector<std::string> command{TESSEL_START_PROBE};
    if (stay)
        command.push_back("--stay");
    return command;
}

// A start that stays, once its window is up.
std::unique_ptr<ChildProcess> runningCopy(const UserFolders &user)
{
    auto copy = startAs(probe(true), user);
    if (!copy->started() || !copy->waitFor("window ", 20000) || !copy->waitFor("\n", 1000))
        ADD_FAILURE() << "the copy did not show its window: " << copy->output();
    return copy;
}

// The copy ends as the desktop ends it (SIGTERM: the program's own end).
void endCopy(ChildProcess &copy)
{
    ASSERT_EQ(::kill(copy.pid(), SIGTERM), 0);
    EXPECT_TRUE(ChildProcess::endedCleanly(copy.waitForEnd(20000))) << copy.output();
}

} // namespace

TEST(RenamedDataFolder, TheFirstCopyRemovesOnlyItsOwnLockAndStartsGoToTheSecond)
{
    UserFolders user;
    ASSERT_TRUE(user.valid());
    const QString folder = user.dataFolder();
    const QString renamed = folder + QStringLiteral("-old");

    const auto first = runningCopy(user);
    ASSERT_TRUE(programLockHeld(user.lockFile()));
    // The user renames the data folder; its library, its log and the
    // first copy's lock go with it. A new folder gets a library of its own
    // (a backup put there).
    ASSERT_TRUE(QDir().rename(folder, renamed));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::copy(renamed + QStringLiteral("/Tessel.db"), user.databaseFile()));

    // The next start finds no copy at the folder's name and runs.
    const auto second = runningCopy(user);
    ASSERT_TRUE(programLockHeld(user.lockFile()));
    // A start that asks to see the running copy now shows the second one,
    // whose lock it found: the first leaves the hand-overs to it.
    {
        const auto shown = startAs(probe(false), user);
        ASSERT_TRUE(shown->started());
        EXPECT_TRUE(ChildProcess::endedCleanly(shown->waitForEnd(20000))) << shown->output();
        EXPECT_TRUE(second->waitFor("shown\n", 5000)) << second->output();
        first->readSome(100);
        EXPECT_EQ(first->output().find("shown"), std::string::npos) << first->output();
    }

    // The first copy ends: its own lock goes, in the folder it is in now;
    // the second copy's stays.
    endCopy(*first);
    EXPECT_FALSE(QFileInfo::exists(renamed + QStringLiteral("/Tessel.lock")));
    EXPECT_TRUE(QFileInfo::exists(user.lockFile()));
    EXPECT_TRUE(programLockHeld(user.lockFile()));

    // So the next start finds the second copy and hands over to it: no
    // second main window on its library.
    const auto third = startAs(probe(false), user);
    ASSERT_TRUE(third->started());
    EXPECT_TRUE(ChildProcess::endedCleanly(third->waitForEnd(20000))) << third->output();
    EXPECT_TRUE(linesOf(third->output(), "window").empty()) << third->output();
    EXPECT_TRUE(linesOf(third->output(), "message").empty()) << third->output();
    endCopy(*second);
}

TEST(RenamedDataFolder, NoSecondCopyOpensTheLibraryThatMovedWithTheFolder)
{
    UserFolders user;
    ASSERT_TRUE(user.valid());
    const QString folder = user.dataFolder();
    const QString renamed = folder + QStringLiteral("-old");

    const auto first = runningCopy(user);
    ASSERT_TRUE(QDir().rename(folder, renamed));
    // The user points the settings at the library where it is now, while
    // the first copy still has it open.
    const QString moved = renamed + QStringLiteral("/Tessel.db");
    ZRDRegistry(user.location()).setDatabaseFile(moved);

    const auto second = startAs(probe(false), user);
    ASSERT_TRUE(second->started());
    second->waitForEnd(20000);
    const std::string &output = second->output();
    EXPECT_TRUE(linesOf(output, "window").empty()) << output;
    const std::vector<std::string> messages = linesOf(output, "message");
    ASSERT_EQ(messages.size(), 1u) << output;
    EXPECT_EQ(messages.front(), "Unable to load database. Tessel may be already open.\\n" + native(moved)
                                    + ": it is open in another running copy of Tessel")
        << output;
    endCopy(*first);

    // Once the first copy has ended, the library opens.
    const auto next = startAs(probe(false), user);
    ASSERT_TRUE(next->started());
    EXPECT_TRUE(ChildProcess::endedCleanly(next->waitForEnd(20000))) << next->output();
    EXPECT_EQ(linesOf(next->output(), "window").size(), 1u) << next->output();
}
