#pragma once

// A helper program for the kill tests: started with its standard output on
// a pipe, read as it writes, and killed with SIGKILL at the moment the test
// chooses. The test then checks what the helper left on disk.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <chrono>
#include <csignal>
#include <string>
#include <vector>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

class KillTestProcess
{
public:
    KillTestProcess(const QString &program, const QStringList &arguments)
    {
        // Everything the child needs is made before the fork.
        std::vector<QByteArray> texts{QFile::encodeName(program)};
        for (const QString &argument : arguments)
            texts.push_back(argument.toLocal8Bit());
        std::vector<char *> argv;
        for (QByteArray &text : texts)
            argv.push_back(text.data());
        argv.push_back(nullptr);
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            ::close(fds[0]);
            ::close(fds[1]);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(fds[1]);
        m_out = fds[0];
    }
    ~KillTestProcess()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (m_out >= 0)
            ::close(m_out);
    }
    KillTestProcess(const KillTestProcess &) = delete;
    KillTestProcess &operator=(const KillTestProcess &) = delete;

    bool started() const { return m_pid > 0 && m_out >= 0; }

    // Reads what the helper wrote, waiting at most timeoutMs for more.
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
    // Reads until the text has been written; false when the helper ended
    // without writing it, or after timeoutMs.
    bool waitFor(const std::string &text, int timeoutMs)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (m_output.find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() >= deadline || (!readSome(50) && exited()))
                return m_output.find(text) != std::string::npos;
        }
        return true;
    }
    // Kills the helper and reads everything it wrote before it died. False
    // when it had ended by itself (a failure of its own).
    bool kill()
    {
        const bool running = !exited();
        // A helper that has ended and been reaped has no process id left: a
        // signal to -1 would go to every process this user may signal.
        if (running) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        m_pid = -1;
        while (readSome(0)) {
        }
        return running;
    }
    // Waits until the helper ends by itself and reads all it wrote; false
    // after timeoutMs (the helper is then killed).
    bool waitForEnd(int timeoutMs)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!exited()) {
            if (std::chrono::steady_clock::now() >= deadline) {
                kill();
                return false;
            }
            // At the end of its output the pipe reads as closed at once.
            if (!readSome(50))
                ::usleep(1000);
        }
        while (readSome(0)) {
        }
        return true;
    }
    const std::string &output() const { return m_output; }

private:
    bool exited()
    {
        int status = 0;
        if (m_pid > 0 && ::waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            return true;
        }
        return m_pid <= 0;
    }

    pid_t m_pid = -1;
    int m_out = -1;
    std::string m_output;
};
