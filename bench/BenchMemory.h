#pragma once

// This process's memory as the kernel counts it, for benchmarks that
// measure what a piece of work holds at its peak and what it leaves after.

#include <QtGlobal>

#include <fstream>
#include <string>

namespace benchmemory {

// A field of /proc/self/status in bytes ("VmRSS" resident now, "VmHWM" the
// high-water mark); -1 when the kernel gives none.
inline qint64 statusBytes(const char *key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string wanted = std::string(key) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(wanted, 0) == 0)
            return std::stoll(line.substr(wanted.size())) * 1024;
    }
    return -1;
}

// Starts a new peak: the kernel's high-water mark is set to what is
// resident now.
inline void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// What work held at its peak and what it left resident, both above what
// was resident before it, in bytes.
struct Held
{
    double peak = 0;
    double after = 0;
};

template <typename Work>
Held measureHeld(Work &&work)
{
    const qint64 start = statusBytes("VmRSS");
    resetPeak();
    work();
    return {double(statusBytes("VmHWM") - start), double(statusBytes("VmRSS") - start)};
}

} // namespace benchmemory
