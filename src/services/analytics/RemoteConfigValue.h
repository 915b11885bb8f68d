#pragma once
// One remote-configuration value as the service hands it out: text, read as
// a bool, a whole number or a real number with the same rules on every
// machine (no locale involved). A failed read is an empty optional so that a
// caller can keep what it had.
#include <cstdint>
#include <optional>
#include <string>

namespace services::analytics {

class RemoteConfigValue {
public:
    RemoteConfigValue() = default;
    explicit RemoteConfigValue(std::string text) : m_text(std::move(text)) {}

    const std::string& AsString() const { return m_text; }
    // "1", "true", "t", "yes", "y", "on" are true; "0", "false", "f", "no",
    // "n", "off" and "" are false (any case); anything else fails.
    std::optional<bool> AsBool() const { return ParseBool(m_text); }
    // A decimal 64-bit integer, optionally signed, surrounding blanks allowed.
    std::optional<std::int64_t> AsLong() const { return ParseLong(m_text); }
    // A finite decimal number with "." as the separator.
    std::optional<double> AsDouble() const { return ParseDouble(m_text); }

    static std::optional<bool> ParseBool(const std::string& text);
    static std::optional<std::int64_t> ParseLong(const std::string& text);
    static std::optional<double> ParseDouble(const std::string& text);

private:
    std::string m_text;
};

}  // namespace services::analytics
