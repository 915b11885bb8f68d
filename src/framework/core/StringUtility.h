/*
 * Trims blanks and compares text without regard to case, one char at a time and without
 * allocating.
 */
#pragma once
// Text helpers for parsing stored and typed-in values (ASCII rules).
#include <algorithm>
#include <cctype>
#include <string_view>

namespace Quofen {

class StringUtility {
public:
    // The result points into the caller's text and must not outlive it; all-blank input gives an
    // empty view.
    static std::string_view Trim(std::string_view text) {
        while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
        while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
        return text;
    }
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
        // Sizes are compared first because std::equal reads as many characters from b as a holds.
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
               });
    }

private:
    static bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
};

}  // namespace Quofen
