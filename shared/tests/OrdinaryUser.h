#pragma once

// Runs a piece of a test as an ordinary user, whom file modes bind: in a
// forked child that drops to the user "nobody" when the tests run as the
// super-user (as CI does), or as the user running them otherwise. Files the
// work needs are handed over with giveTo() first. A test that runs a whole
// program (its windows, its threads) runs itself as the user instead, in a
// program of its own (runsAsOrdinaryUser()).

#include "ChildWork.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <climits>
#include <cstdlib>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

class OrdinaryUser
{
public:
    OrdinaryUser()
    {
        if (::geteuid() != 0) {
            m_uid = ::geteuid();
            m_gid = ::getegid();
            m_ready = true;
            return;
        }
        if (const passwd *nobody = ::getpwnam("nobody")) {
            m_uid = nobody->pw_uid;
            m_gid = nobody->pw_gid;
            m_ready = m_uid != 0;
        }
    }
    // False when there is no ordinary user to be (the test then skips).
    bool ready() const { return m_ready; }

    // Makes the user the owner of path and of everything under it.
    bool giveTo(const QString &path) const
    {
        if (!own(path))
            return false;
        QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            if (!own(it.next()))
                return false;
        }
        return true;
    }

    // The text the work returns, run as the user; nothing when the child
    // could not become the user or did not end cleanly.
    std::optional<std::string> run(const std::function<std::string()> &work) const
    {
        if (!m_ready)
            return std::nullopt;
        const uid_t uid = m_uid;
        const gid_t gid = m_gid;
        return runInChild(
            [uid, gid] {
                return ::geteuid() != 0
                       || (::setgroups(0, nullptr) == 0 && ::setgid(gid) == 0 && ::setuid(uid) == 0 && ::getuid() != 0);
            },
            work);
    }

    // Runs this very test program once more as the user, with these
    // arguments; its output goes where this program's goes. The exit code;
    // nothing when the program could not be started as the user (it
    // cannot reach the program file, or the child could not become the
    // user).
    std::optional<int> runThisProgram(const std::vector<std::string> &arguments) const
    {
        if (!m_ready)
            return std::nullopt;
        char program[PATH_MAX];
        const ssize_t length = ::readlink("/proc/self/exe", program, sizeof program - 1);
        if (length <= 0)
            return std::nullopt;
        program[length] = '\0';
        std::vector<std::string> words{program};
        words.insert(words.end(), arguments.begin(), arguments.end());
        const pid_t pid = ::fork();
        if (pid < 0)
            return std::nullopt;
        if (pid == 0) {
            if (::geteuid() == 0
                && !(::setgroups(0, nullptr) == 0 && ::setgid(m_gid) == 0 && ::setuid(m_uid) == 0 && ::getuid() != 0))
                ::_exit(kNotBecome);
            if (::access(program, X_OK) != 0)
                ::_exit(kNotBecome);
            std::vector<char *> argv;
            for (std::string &word : words)
                argv.push_back(word.data());
            argv.push_back(nullptr);
            ::execv(program, argv.data());
            ::_exit(kNotBecome);
        }
        int status = 0;
        if (::waitpid(pid, &status, 0) != pid)
            return std::nullopt;
        if (!WIFEXITED(status))
            return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        if (WEXITSTATUS(status) == kNotBecome)
            return std::nullopt;
        return WEXITSTATUS(status);
    }

private:
    // The exit code of a child that could not become the user or start the
    // program.
    static constexpr int kNotBecome = 121;

    bool own(const QString &path) const
    {
        if (::geteuid() != 0)
            return true; // already the user's own
        return ::lchown(QFile::encodeName(path).constData(), m_uid, m_gid) == 0;
    }

    uid_t m_uid = 0;
    gid_t m_gid = 0;
    bool m_ready = false;
};

// For a test whose whole body must run as an ordinary user (a whole
// program on files whose modes must bind it): true when this process is
// one, so that the body runs here. Otherwise (the super-user, as in CI) the
// test has run once more as the user, in a program of its own, and its
// outcome is this test's: a failure there fails it here. Where there is no
// ordinary user, or the user cannot start the test program, the test skips,
// saying why. The body's files are then the user's own, made by that run.
//
//     if (!runsAsOrdinaryUser())
//         return;
inline bool runsAsOrdinaryUser()
{
    if (::geteuid() != 0)
        return true;
    const OrdinaryUser user;
    if (!user.ready()) {
        [] { GTEST_SKIP() << "no ordinary user to run as"; }();
        return false;
    }
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = std::string(test->test_suite_name()) + "." + test->name();
    const std::optional<int> code = user.runThisProgram({"--gtest_filter=" + name});
    if (!code) {
        [] { GTEST_SKIP() << "the ordinary user cannot start this test program (a folder on its way closed to them)"; }();
        return false;
    }
    EXPECT_EQ(*code, 0) << name << " failed as an ordinary user: its output is above";
    return false;
}
