/*
 * Reads a configuration text as a bool, a 64-bit integer or a finite double and answers with an
 * empty optional when the text as a whole does not fit. The two number readers share one path:
 * blanks are cut, one plus sign is dropped, and the parse must then use up all that is left. The
 * bool reader compares the raw text with fixed word lists and cuts no blanks, so " true" fails
 * there.
 */
#include "services/analytics/RemoteConfigValue.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>

namespace services::analytics {
namespace {

// The view points into the caller's string, so it must not outlive it.
std::string_view Trimmed(const std::string& text) {
    std::string_view s(text);
    // The cast matters: isspace and tolower are undefined for a negative char, which bytes above
    // 127 may be.
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// from_chars takes no leading "+", which the text form of numbers allows.
std::string_view WithoutPlus(std::string_view s) {
    // "+5" becomes "5", but "+-5" keeps its plus so that from_chars rejects it instead of reading
    // -5. A lone "+" also stays and fails.
    if (s.size() > 1 && s.front() == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
    return s;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

std::optional<bool> RemoteConfigValue::ParseBool(const std::string& text) {
    static constexpr std::array<std::string_view, 6> TRUE_TEXTS = {"1", "true", "t", "yes", "y", "on"};
    // The empty text is listed here, so an empty value reads as false, not as a failure.
    static constexpr std::array<std::string_view, 7> FALSE_TEXTS = {"0", "false", "f", "no", "n", "off", ""};
    for (auto t : TRUE_TEXTS)
        if (EqualsIgnoringCase(text, t)) return true;
    for (auto f : FALSE_TEXTS)
        if (EqualsIgnoringCase(text, f)) return false;
    return std::nullopt;
}

std::optional<std::int64_t> RemoteConfigValue::ParseLong(const std::string& text) {
    std::string_view s = WithoutPlus(Trimmed(text));
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The end check refuses a partial read: "3.5" stops at the point with 3 already read. A number
    // outside 64 bits fails through ec.
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return value;
}

std::optional<double> RemoteConfigValue::ParseDouble(const std::string& text) {
    std::string_view s = WithoutPlus(Trimmed(text));
    double value = 0;
    // The general format takes "0.5" as well as "2e3", which gives 2000.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    // Durations and ratios read from here would turn NaN or infinity into
    // timers that never fire; such a value counts as unreadable.
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace services::analytics
