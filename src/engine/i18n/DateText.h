#pragma once
// Date-times as text in a culture's patterns, both ways, without throwing.
//
// Format writes the culture's general pattern (or a given pattern).
// TryParseExact accepts only text in the given pattern: two-letter fields
// take exactly two digits, one-letter fields one or two. TryParse is for
// dates the game wrote itself and reads back: the culture's general
// pattern with one- or two-digit fields and any run of blanks, then without
// seconds, the date alone, ISO 8601, and last the invariant pattern. Both
// refuse trailing text and out-of-range fields (month 13, 31 April, hour
// 24, 13 PM).
#include "engine/i18n/Culture.h"
#include "engine/i18n/DateTime.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DateText {
public:
    static std::string Format(const DateTime& value, const Culture& culture = Culture::Current());
    static std::string Format(const DateTime& value, std::string_view pattern, const Culture& culture);

    static std::optional<DateTime> TryParse(std::string_view text, const Culture& culture = Culture::Current());
    static std::optional<DateTime> TryParseExact(std::string_view text, std::string_view pattern,
                                                 const Culture& culture = Culture::Invariant());
};

}  // namespace engine
