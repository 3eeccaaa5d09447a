#pragma once

// Runs a piece of a test in a forked child and hands back the text it
// returns: for work that must change what the whole process is (its user,
// its mounts) without changing the test program itself.

#include <functional>
#include <optional>
#include <string>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

// become runs first in the child; false there ends it at once. Nothing when
// the child could not be made, become failed, or the child did not end
// cleanly.
inline std::optional<std::string> runInChild(const std::function<bool()> &become,
                                             const std::function<std::string()> &work)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return std::nullopt;
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return std::nullopt;
    }
    if (pid == 0) {
        ::close(fds[0]);
        if (!become())
            ::_exit(3);
        const std::string out = work();
        const bool written = ::write(fds[1], out.data(), out.size()) == ssize_t(out.size());
        ::_exit(written ? 0 : 4);
    }
    ::close(fds[1]);
    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, std::size_t(n));
    ::close(fds[0]);
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return out;
}
