#pragma once

// The kill loops of the kill tests: a helper's work killed just before each
// change it makes to a file (as counted in a clean run), then at random
// moments of it. Needs TESSEL_FILE_OP_KILLER (see ChildProcess.h).

#include "ChildProcess.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#ifdef TESSEL_FILE_OP_KILLER

// Rounds at random moments: TESSEL_KILL_ROUNDS when set (a long run by
// hand), else the test's own number.
inline int killRounds(int fallback)
{
    const char *set = std::getenv("TESSEL_KILL_ROUNDS");
    return set && std::atoi(set) > 0 ? std::atoi(set) : fallback;
}

// reset() sets the files up before each run, check() looks at them after
// it; countFile is a scratch file. The helper writes "ready" once it is set
// to start its work; a clean run must end with status 0.
inline void runKillLoops(const std::string &helper, const std::vector<std::string> &arguments,
                         const QString &countFile, int rounds, const std::function<void()> &reset,
                         const std::function<void()> &check)
{
    reset();
    {
        ChildProcess child(helper, arguments, countFileOperations(countFile));
        ASSERT_TRUE(ChildProcess::endedCleanly(child.waitForEnd(10000))) << child.output();
    }
    const long changes = countedFileOperations(countFile);
    ASSERT_GT(changes, 0);
    HelperServer server(helper, arguments);
    ASSERT_TRUE(server.started());
    for (long n = 1; n <= changes; ++n) {
        SCOPED_TRACE(::testing::Message() << "killed before change " << n << " of " << changes);
        reset();
        const int status = server.runKilledAt(n, 10000);
        ASSERT_TRUE(ChildProcess::endedBySigkill(status)) << "status " << status << ": " << server.runOutput();
        check();
        if (::testing::Test::HasFailure())
            return;
    }
    if (rounds == 0)
        return;
    reset();
    QElapsedTimer clock;
    ASSERT_TRUE(server.start());
    clock.start();
    ASSERT_TRUE(ChildProcess::endedCleanly(server.waitForEnd(10000))) << server.runOutput();
    const int runMicroseconds = int(std::max<qint64>(clock.elapsed(), 1) * 1000);
    // Seed shown in a failure, so that a run can be repeated.
    QRandomGenerator random{quint32(::getpid())};
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(::testing::Message() << "round " << round << ", seed " << ::getpid());
        reset();
        ASSERT_TRUE(server.start());
        ASSERT_TRUE(server.waitFor("ready\n", 5000)) << server.runOutput();
        ::usleep(useconds_t(random.bounded(runMicroseconds)));
        server.killRun();
        ASSERT_NE(server.waitForEnd(5000), -1);
        check();
        if (::testing::Test::HasFailure())
            return;
    }
}

#endif
