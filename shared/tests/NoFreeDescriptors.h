#pragma once

// While it lives, this process can open no further file, as when a program
// has run out of file descriptors: the limit is lowered to the descriptors
// in use and every free one below it is taken. What is open stays usable
// (an open database connection still reads and writes); opening anything
// new fails with "Too many open files". Undone on destruction.

#include <QDir>
#include <QStringList>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

class NoFreeDescriptors
{
public:
    NoFreeDescriptors()
    {
        int highest = 2;
        for (const QString &entry : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System))
            highest = std::max(highest, entry.toInt());
        m_done = ::getrlimit(RLIMIT_NOFILE, &m_saved) == 0;
        rlimit lowered = m_saved;
        lowered.rlim_cur = rlim_t(highest) + 1;
        m_done = m_done && ::setrlimit(RLIMIT_NOFILE, &lowered) == 0;
        for (int fd; m_done && (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
            m_taken.push_back(fd);
    }
    ~NoFreeDescriptors()
    {
        for (const int fd : m_taken)
            ::close(fd);
        if (m_done)
            ::setrlimit(RLIMIT_NOFILE, &m_saved);
    }
    NoFreeDescriptors(const NoFreeDescriptors &) = delete;
    NoFreeDescriptors &operator=(const NoFreeDescriptors &) = delete;

    bool done() const { return m_done; }

private:
    rlimit m_saved{};
    bool m_done = false;
    std::vector<int> m_taken;
};
