#pragma once

// A helper program for the kill tests: started with its stdout on a pipe,
// read while it runs, and killed with SIGKILL at a random moment, or made
// to kill itself just before its n-th change to a file (through the
// file-operation killer preloaded into it, TESSEL_FILE_OP_KILLER).

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

class ChildProcess
{
public:
    // program with its arguments; environment: "NAME=value" entries added to
    // this process's own. With withInput, the child's stdin is a pipe that
    // send() writes to.
    ChildProcess(const std::string &program, const std::vector<std::string> &arguments,
                 const std::vector<std::string> &environment = {}, bool withInput = false)
    {
        std::vector<std::string> args{program};
        args.insert(args.end(), arguments.begin(), arguments.end());
        std::vector<std::string> env;
        for (char **e = environ; *e; ++e)
            env.emplace_back(*e);
        env.insert(env.end(), environment.begin(), environment.end());
        // Built before the fork: the child only calls async-signal-safe
        // functions.
        std::vector<char *> argv, envp;
        for (std::string &a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        for (std::string &e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);

        int fds[2];
        int input[2] = {-1, -1};
        if (::pipe2(fds, O_CLOEXEC) != 0 || (withInput && ::pipe2(input, O_CLOEXEC) != 0))
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            if (withInput)
                ::dup2(input[0], STDIN_FILENO);
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        ::close(fds[1]);
        m_out = fds[0];
        if (withInput) {
            ::close(input[0]);
            m_in = input[1];
        }
    }
    ~ChildProcess()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (m_out >= 0)
            ::close(m_out);
        if (m_in >= 0)
            ::close(m_in);
    }
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    bool started() const { return m_pid > 0 && m_out >= 0; }
    // The child's process number while it runs (-1 once it was reaped).
    pid_t pid() const { return m_pid; }

    // Reads what the child wrote, waiting at most timeoutMs for more.
    bool readSome(int timeoutMs)
    {
        pollfd p{m_out, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0)
            return false;
        char buffer[4096];
        const ssize_t n = ::read(m_out, buffer, sizeof buffer);
        if (n <= 0)
            return false;
        m_output.append(buffer, std::size_t(n));
        return true;
    }
    bool waitFor(const std::string &text, int timeoutMs)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (m_output.find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() >= end || (!readSome(50) && exited()))
                return m_output.find(text) != std::string::npos;
        }
        return true;
    }
    // Kills the child and reads everything it wrote before it died. False
    // when it had ended by itself.
    bool kill()
    {
        const bool running = !exited();
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
            m_pid = -1;
        }
        while (readSome(0)) {
        }
        return running;
    }
    // Waits for the child to end by itself, at most timeoutMs, reading what
    // it writes; its wait status, or -1 when it did not end in time (it is
    // then killed).
    int waitForEnd(int timeoutMs)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < end) {
            // At the end of its output a child may not be waitable yet.
            if (!readSome(20))
                ::usleep(1000);
            if (exited()) {
                while (readSome(0)) {
                }
                return m_status;
            }
        }
        kill();
        return -1;
    }
    static bool endedBySigkill(int status) { return status >= 0 && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL; }
    static bool endedCleanly(int status) { return status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0; }

    const std::string &output() const { return m_output; }

    bool send(const std::string &text)
    {
        return m_in >= 0 && ::write(m_in, text.data(), text.size()) == ssize_t(text.size());
    }

private:
    bool exited()
    {
        if (m_pid <= 0)
            return true;
        int status = 0;
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            m_status = status;
            return true;
        }
        return false;
    }

    pid_t m_pid = -1;
    int m_out = -1;
    int m_in = -1;
    int m_status = -1;
    std::string m_output;
};

// A template for the kill tests' temporary folder: in memory where the
// system has one (/dev/shm). A kill loses nothing that a sync keeps, so the
// tests need no disk, and many rounds of syncs on one take long.
inline QString killTestFolderTemplate()
{
    return (::access("/dev/shm", W_OK) == 0 ? QStringLiteral("/dev/shm") : QDir::tempPath())
           + QStringLiteral("/tessel-kill-XXXXXX");
}

#ifdef TESSEL_FILE_OP_KILLER
// A helper loaded once whose main runs again and again, each run in a child
// forked from it, so that many rounds do not each pay for a program start.
// Each run can be made to kill itself before a chosen change to a file, or
// be killed from here.
class HelperServer
{
public:
    HelperServer(const std::string &program, const std::vector<std::string> &arguments)
        : m_process(program, arguments,
                    {std::string("LD_PRELOAD=") + TESSEL_FILE_OP_KILLER, "TESSEL_FILE_OP_SERVER=1"}, true)
    {
    }

    bool started() const { return m_process.started(); }

    // Starts one run, killed before its n-th change to a file (0: never);
    // false when the server does not answer.
    bool start(long n = 0)
    {
        m_from = m_process.output().size();
        long pid = 0;
        if (!m_process.send("run " + std::to_string(n) + "\n") || !waitForLine("started ", 5000, pid))
            return false;
        m_run = pid_t(pid);
        return m_run > 0;
    }
    // Waits for the run's output to hold text.
    bool waitFor(const std::string &text, int timeoutMs)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (runOutput().find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() >= end)
                return false;
            m_process.readSome(20);
        }
        return true;
    }
    // Kills the run; harmless when it has just ended, as the server keeps
    // an ended run's process number until the next start.
    void killRun()
    {
        if (m_run > 0)
            ::kill(m_run, SIGKILL);
    }
    // The run's wait status once it ended, or -1 when it did not end within
    // timeoutMs (it is then killed).
    int waitForEnd(int timeoutMs)
    {
        long status = -1;
        const bool ended = waitForLine("ended ", timeoutMs, status);
        if (!ended) {
            killRun();
            waitForLine("ended ", 5000, status);
        }
        m_run = -1;
        return ended ? int(status) : -1;
    }
    // One run killed before change n; its wait status.
    int runKilledAt(long n, int timeoutMs)
    {
        return start(n) ? waitForEnd(timeoutMs) : -1;
    }
    // What the last run wrote (with the server's lines about it).
    std::string runOutput() const { return m_process.output().substr(m_from); }

private:
    // Waits for a whole line "<prefix><number>" of the server; its number.
    bool waitForLine(const std::string &prefix, int timeoutMs, long &value)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            const std::string out = runOutput();
            const std::size_t at = out.find("\n" + prefix) != std::string::npos ? out.find("\n" + prefix) + 1
                                                                                : (out.rfind(prefix, 0) == 0 ? 0 : std::string::npos);
            if (at != std::string::npos && out.find('\n', at) != std::string::npos) {
                value = std::atol(out.c_str() + at + prefix.size());
                return true;
            }
            if (std::chrono::steady_clock::now() >= end)
                return false;
            m_process.readSome(20);
        }
    }

    ChildProcess m_process;
    std::size_t m_from = 0;
    pid_t m_run = -1;
};


// The environment that makes a child kill itself (SIGKILL) just before its
// n-th change to a file (1-based).
inline std::vector<std::string> killAtFileOperation(long n)
{
    return {std::string("LD_PRELOAD=") + TESSEL_FILE_OP_KILLER, "TESSEL_KILL_AT_FILE_OP=" + std::to_string(n)};
}
// The environment that makes a child write, when it exits, how many
// changes to files it made into countFile.
inline std::vector<std::string> countFileOperations(const QString &countFile)
{
    return {std::string("LD_PRELOAD=") + TESSEL_FILE_OP_KILLER,
            "TESSEL_FILE_OP_COUNT=" + QFile::encodeName(countFile).toStdString()};
}
inline long countedFileOperations(const QString &countFile)
{
    QFile file(countFile);
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toLong() : -1;
}
#endif
