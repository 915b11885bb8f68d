#pragma once
// For the tests that run the real game binary (TESSIRO_BINARY): a temporary
// path of the test's own, a run cut off after a time limit with what it
// printed in a log, and a file read back whole.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tessiro::testing {

// "<temp>/tessiro-<area>-<pid>-<name>": test programs running side by side
// never share one.
inline std::string TempPath(const std::string& area, const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("tessiro-" + area + "-" + std::to_string(::getpid()) + "-" + name))
        .string();
}

// The game's exit code. A run that does not end by itself within `seconds`
// is cut off and counts as a failure.
inline int RunBinary(const std::string& args, const std::string& log = "/dev/null", int seconds = 120) {
    const std::string cmd =
        "timeout " + std::to_string(seconds) + " " + std::string(TESSIRO_BINARY) + " " + args + " > " + log + " 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace tessiro::testing
