// Figures the kernel keeps about this process.
#pragma once

#include <ctime>
#include <fstream>
#include <string>

namespace bench {

// A field of a process's status in kB, e.g. "VmHWM" (peak resident) or "VmRSS";
// -1 where there is no such field. `process` is a pid or "self".
inline long statusKb(const std::string& field, const std::string& process = "self")
{
    std::ifstream status(std::string("/proc/").append(process).append("/status"));
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == field + ":") {
            status >> value;
            return value;
        }
        status.ignore(4096, '\n');
    }
    return -1;
}

inline double monotonicMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

} // namespace bench
