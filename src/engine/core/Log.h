#pragma once
// The engine log: one line per call to stderr (or to a sink set by tests).
// The game switches it off at start-up; developers keep it on with --verbose.
#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    static void Info(const std::string& message);
    static void Warning(const std::string& message);
    static void Error(const std::string& message);
    static void Write(LogLevel level, const std::string& message);

    static void SetEnabled(bool enabled);
    static bool IsEnabled();
    // While a sink is set every line goes to it instead of stderr, whether or
    // not logging is enabled, so tests can read what would have been logged.
    using Sink = std::function<void(LogLevel, const std::string&)>;
    static void SetSink(Sink sink);
};

}  // namespace engine
