#pragma once
// The app's command line: "--name value", "--name=value" or a bare "--name".
//
// Flags the app knows are read by their kind: switches (--headless,
// --verbose, --help, --offline) never take a value, value flags (--frames,
// --screenshot, --data-dir, --seed, --deeplink) always take the next word,
// even one that starts with "-". Any other flag takes the next word unless
// that is itself a flag, so later features can add flags without touching
// this class. "--" ends the flags; other words are kept as positionals.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class CommandLine {
public:
    CommandLine() = default;
    CommandLine(int argc, const char* const* argv);
    explicit CommandLine(const std::vector<std::string>& args);  // without the program name

    bool Has(std::string_view name) const;               // name without the dashes
    std::optional<std::string> Get(std::string_view name) const;  // the last value given
    // The value as a whole number; `fallback` when absent. A value that is
    // not a number (or does not fit) also gives `fallback` and adds an error.
    std::int64_t GetInt(std::string_view name, std::int64_t fallback) const;
    std::optional<std::int64_t> TryGetInt(std::string_view name, std::string* error = nullptr) const;

    // Problems found so far: a value flag without its value, a bad number for
    // --frames or --seed, and every bad number GetInt has met since.
    const std::vector<std::string>& Errors() const { return m_errors; }
    bool Ok() const { return m_errors.empty(); }

    const std::vector<std::string>& Positionals() const { return m_positionals; }
    const std::string& ProgramName() const { return m_program; }

    static std::string HelpText();

private:
    struct Flag {
        std::string Name;
        std::optional<std::string> Value;
    };

    void Parse(const std::vector<std::string>& args);
    const Flag* Find(std::string_view name) const;

    std::string m_program;
    std::vector<Flag> m_flags;
    std::vector<std::string> m_positionals;
    mutable std::vector<std::string> m_errors;
};

}  // namespace engine
