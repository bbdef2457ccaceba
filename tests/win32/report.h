// How the Windows test programs report: one line per check, "ok" or "FAILED" with
// what was seen, then "N passed, M failed" and the exit status from finish().
#pragma once

#include <cstdio>
#include <string>

namespace win32_tests {

inline int passed = 0;
inline int failed = 0;

inline void check(bool ok, const std::string& what, const std::string& details = {})
{
    ++(ok ? passed : failed);
    std::printf("%s - %s%s%s\n", ok ? "ok" : "FAILED", what.c_str(), ok || details.empty() ? "" : ": ",
                ok ? "" : details.c_str());
    std::fflush(stdout);
}

// A run that checked nothing has not passed.
inline int finish()
{
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 && passed > 0 ? 0 : 1;
}

// Window texts hold ASCII here; anything else shows as '?'.
inline std::string narrow(const std::wstring& text)
{
    std::string result;
    for (wchar_t c : text)
        result += c < 128 ? static_cast<char>(c) : '?';
    return result;
}

} // namespace win32_tests
