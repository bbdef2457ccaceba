// Running a command line from a test and reading what it printed.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace picture_tests {

struct Outcome {
    int status;
    std::string output; // standard output and standard error together
};

inline Outcome run(const std::string& command)
{
    Outcome r{-1, {}};
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return r;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        r.output += buffer;
    const int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// A path as one word of a shell command line.
inline std::string quoted(const std::filesystem::path& p)
{
    return std::string("'").append(p.string()).append("'");
}

} // namespace picture_tests
