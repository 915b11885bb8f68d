#pragma once
// The app's command line: "--name value", "--name=value" or a bare "--name".
//
// Given a table of the flags a program knows (FlagRule rows), the line is
// checked against it as it is read: an unknown flag, a switch given a value,
// a value flag without its value, an empty value where one is needed, a
// number that is not a whole number or lies outside its row's range, or a
// word the program takes no use for, is an error. Value flags always take
// the next word, even one that starts with "-".
//
// Without a table the line is read leniently (tools and tests): a flag takes
// the next word unless that is itself a flag, and nothing is refused.
// "--" ends the flags; other words are kept as positionals.
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One flag a program knows: what its value must be and how --help shows it.
struct FlagRule {
    enum class Kind {
        Switch,  // never takes a value
        Text,    // any word, "" included
        Word,    // a word that is not empty
        Number,  // a whole number within [Min, Max]
    };
    std::string_view Name;  // without the dashes
    Kind Type = Kind::Switch;
    std::string_view Help;
    std::string_view ValueName = {};  // "N", "PATH": shown in --help
    std::int64_t Min = std::numeric_limits<std::int64_t>::min();
    std::int64_t Max = std::numeric_limits<std::int64_t>::max();
    // For Word: the only values accepted, empty for any.
    std::vector<std::string_view> Choices = {};
};

class CommandLine {
public:
    CommandLine() = default;
    CommandLine(int argc, const char* const* argv);
    explicit CommandLine(const std::vector<std::string>& args);  // without the program name, lenient
    // Checked against `known`; positionals are refused unless allowed.
    CommandLine(const std::vector<std::string>& args, std::span<const FlagRule> known, bool allowPositionals = false);

    bool Has(std::string_view name) const;               // name without the dashes
    std::optional<std::string> Get(std::string_view name) const;  // the last value given
    // The value as a whole number; `fallback` when absent. A value that is
    // not a number (or does not fit) also gives `fallback` and adds an error.
    std::int64_t GetInt(std::string_view name, std::int64_t fallback) const;
    std::optional<std::int64_t> TryGetInt(std::string_view name, std::string* error = nullptr) const;

    // Problems found so far: everything the table refused, and every bad
    // number GetInt has met since.
    const std::vector<std::string>& Errors() const { return m_errors; }
    bool Ok() const { return m_errors.empty(); }

    const std::vector<std::string>& Positionals() const { return m_positionals; }
    const std::string& ProgramName() const { return m_program; }

    // "usage: <program> [options]" and one line per row.
    static std::string HelpText(std::span<const FlagRule> known, std::string_view program = "tessiro");

private:
    struct Flag {
        std::string Name;
        std::optional<std::string> Value;
    };

    void Parse(const std::vector<std::string>& args);
    void Check(const FlagRule& rule, const Flag& flag);
    const FlagRule* RuleFor(std::string_view name) const;
    const Flag* Find(std::string_view name) const;

    std::string m_program;
    std::vector<Flag> m_flags;
    std::vector<std::string> m_positionals;
    std::span<const FlagRule> m_known;
    bool m_checked = false;
    bool m_allowPositionals = true;
    mutable std::vector<std::string> m_errors;
};

}  // namespace engine
