/*
 * Converts date-times to text and back by walking one token list in both directions. Tokenise cuts
 * a pattern into letter runs and literal stretches; Format appends text for each token, while
 * Reader consumes input token by token into Fields and leaves the range check to
 * DateTime::FromParts. TryParse tries a lenient Reader on several patterns until one fits, and
 * TryParseExact uses a strict one on a single pattern. A mismatch comes back as nullopt. The
 * culture supplies patterns and designators, but month and day names stay English.
 */
#include "engine/i18n/DateText.h"

#include <array>
#include <cctype>
#include <vector>

namespace engine {
namespace {

constexpr std::array<const char*, 12> MONTHS = {"January", "February", "March",     "April",   "May",      "June",
                                                "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<const char*, 7> DAYS = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// A run of one pattern letter with its length, or text to copy or match: "dd/MM" becomes d with
// count 2, the literal "/", and M with count 2.
struct Token {
    char Letter = 0;  // 0 for a literal
    int Count = 0;
    std::string Literal;
};

bool IsPatternLetter(char c) {
    return c == 'y' || c == 'M' || c == 'd' || c == 'H' || c == 'h' || c == 'm' || c == 's' || c == 't';
}

std::vector<Token> Tokenise(std::string_view pattern) {
    std::vector<Token> tokens;
    auto literal = [&](char c) {
        if (tokens.empty() || tokens.back().Letter != 0) tokens.push_back({});
        tokens.back().Literal += c;
    };
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        if (IsPatternLetter(c)) {
            std::size_t j = i;
            while (j < pattern.size() && pattern[j] == c) ++j;
            tokens.push_back({c, static_cast<int>(j - i), {}});
            i = j;
        } else if (c == '\'' || c == '"') {
            // The quotes are dropped and what they enclose is literal, pattern letters included.
            // An unclosed quote takes the rest of the pattern; i then lands past the end and stops
            // the loop.
            std::size_t j = i + 1;
            while (j < pattern.size() && pattern[j] != c) literal(pattern[j++]);
            i = j + 1;
        } else if (c == '\\' && i + 1 < pattern.size()) {
            literal(pattern[i + 1]);
            i += 2;
        } else {
            literal(c);
            ++i;
        }
    }
    return tokens;
}

// Pads with zeros on the left but never cuts: 7 at width 2 gives "07", yet 2024 at width 2 stays
// "2024", so callers reduce the value first.
std::string Padded(int value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    return digits;
}

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    // An empty prefix is no match. Otherwise an empty designator in the culture would match any
    // text in ReadDesignator and hide the "AM" and "PM" choices after it.
    if (prefix.empty() || text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (Lower(text[i]) != Lower(prefix[i])) return false;
    return true;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\xa0'; }

// Fields the pattern does not mention keep these defaults, so a date alone reads as midnight. Pm
// stays empty until a designator is found, which Read treats differently from AM.
struct Fields {
    int Year = 1, Month = 1, Day = 1, Hour = 0, Minute = 0, Second = 0;
    bool TwelveHour = false;
    std::optional<bool> Pm;
};

// Good for one attempt, because m_at is never set back; TryParse builds a new one for each
// pattern. It keeps a view of the text and a reference to the culture, so both must outlive it.
class Reader {
public:
    Reader(std::string_view text, const Culture& culture, bool lenient)
        : m_text(text), m_culture(culture), m_lenient(lenient) {}

    std::optional<DateTime> Read(const std::vector<Token>& tokens) {
        Fields f;
        for (const auto& token : tokens) {
            if (!ReadToken(token, f)) return std::nullopt;
        }
        if (m_lenient) SkipBlanks();
        if (m_at != m_text.size()) return std::nullopt;
        if (f.TwelveHour) {
            if (f.Pm.has_value()) {
                if (f.Hour < 1 || f.Hour > 12) return std::nullopt;
                // Done after the last token, since a designator may stand before the hour. 12 % 12
                // is 0, so 12 AM becomes 0 and 12 PM becomes 12, while 3 PM becomes 15.
                f.Hour = f.Hour % 12 + (*f.Pm ? 12 : 0);
            } else if (!m_lenient && f.Hour > 12) {
                // A lenient read keeps such an hour instead, so "15:30" read with an h pattern and
                // no designator stays 15:30.
                return std::nullopt;
            }
        }
        return DateTime::FromParts(f.Year, f.Month, f.Day, f.Hour, f.Minute, f.Second);
    }

private:
    bool ReadToken(const Token& token, Fields& f) {
        if (token.Letter == 0) return ReadLiteral(token.Literal);
        const int n = token.Count;
        switch (token.Letter) {
            case 'y': {
                // "yyyy" needs exactly four digits, even in a lenient read; "yyy" takes three or
                // four.
                if (n >= 3) return ReadNumber(n == 3 ? 3 : 4, n == 3 ? 4 : n, f.Year);
                int shortYear = 0;
                if (!ReadNumber(n, 2, shortYear)) return false;
                // Two-digit years turn at 50: 49 is 2049 and 50 is 1950.
                f.Year = shortYear + (shortYear < 50 ? 2000 : 1900);
                return true;
            }
            case 'M':
                if (n >= 3) return ReadName(MONTHS.data(), MONTHS.size(), n == 3, f.Month, 1);
                return ReadNumber(n, 2, f.Month);
            case 'd':
                if (n >= 3) {
                    // The weekday must be a real name, but it is not compared with the date that
                    // the other fields give.
                    int ignored = 0;
                    return ReadName(DAYS.data(), DAYS.size(), n == 3, ignored, 0);
                }
                return ReadNumber(n, 2, f.Day);
            case 'H':
                return ReadNumber(n, 2, f.Hour);
            case 'h':
                f.TwelveHour = true;
                return ReadNumber(n, 2, f.Hour);
            case 'm':
                return ReadNumber(n, 2, f.Minute);
            case 's':
                return ReadNumber(n, 2, f.Second);
            case 't':
                return ReadDesignator(n, f);
            default:
                return false;
        }
    }

    void SkipBlanks() {
        while (m_at < m_text.size() && IsBlank(m_text[m_at])) ++m_at;
    }

    bool ReadLiteral(std::string_view literal) {
        for (char c : literal) {
            // In a lenient read a blank in the pattern matches a run of blanks of any length, even
            // none. Other characters must match exactly, case included.
            if (m_lenient && IsBlank(c)) {
                SkipBlanks();
                continue;
            }
            if (m_at >= m_text.size() || m_text[m_at] != c) return false;
            ++m_at;
        }
        return true;
    }

    // `minDigits` digits at least, `maxDigits` at most; a lenient read takes
    // one or two digits for any two-digit field.
    bool ReadNumber(int minDigits, int maxDigits, int& out) {
        // The test on maxDigits keeps four-digit years out of this, so "24" is not taken for the
        // year 24.
        if (m_lenient && maxDigits == 2) minDigits = 1;
        int value = 0;
        int digits = 0;
        while (digits < maxDigits && m_at < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_at]))) {
            value = value * 10 + (m_text[m_at] - '0');
            ++m_at;
            ++digits;
        }
        if (digits < minDigits) return false;
        out = value;
        return true;
    }

    // Takes the first name that fits, ignoring case, and moves past just the letters compared.
    // With "MMM" the text "March" loses "Mar", and the "ch" left over must then match the next
    // token or the read fails.
    bool ReadName(const char* const* names, std::size_t count, bool abbreviated, int& out, int base) {
        for (std::size_t i = 0; i < count; ++i) {
            const std::string_view name = abbreviated ? std::string_view(names[i]).substr(0, 3) : std::string_view(names[i]);
            if (StartsWithNoCase(m_text.substr(m_at), name)) {
                m_at += name.size();
                out = static_cast<int>(i) + base;
                return true;
            }
        }
        return false;
    }

    bool ReadDesignator(int count, Fields& f) {
        const std::string_view rest = m_text.substr(m_at);
        const std::pair<std::string_view, bool> choices[] = {
            {m_culture.AmDesignator, false}, {m_culture.PmDesignator, true}, {"AM", false}, {"PM", true}};
        for (const auto& [designator, pm] : choices) {
            const std::string_view wanted = count == 1 ? designator.substr(0, 1) : designator;
            if (StartsWithNoCase(rest, wanted)) {
                m_at += wanted.size();
                f.Pm = pm;
                return true;
            }
        }
        // Text the game wrote under a 24-hour culture has no designator.
        return m_lenient;
    }

    std::string_view m_text;
    const Culture& m_culture;
    bool m_lenient;
    std::size_t m_at = 0;
};

std::string TrimBlanks(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && (IsBlank(text[begin]) || text[begin] == '\n' || text[begin] == '\r')) ++begin;
    while (end > begin && (IsBlank(text[end - 1]) || text[end - 1] == '\n' || text[end - 1] == '\r')) --end;
    return std::string(text.substr(begin, end - begin));
}

std::string WithoutSeconds(const std::string& pattern) {
    std::string out = pattern;
    // ":ss" has to be tried first, because ":s" is also found inside it and would leave a stray
    // "s". "h:mm:ss tt" becomes "h:mm tt"; a pattern with neither is returned as it was.
    for (const char* seconds : {":ss", ":s"}) {
        if (const auto at = out.find(seconds); at != std::string::npos) {
            out.erase(at, std::string(seconds).size());
            break;
        }
    }
    return out;
}

}  // namespace

std::string DateText::Format(const DateTime& value, const Culture& culture) {
    return Format(value, culture.GeneralPattern(), culture);
}

std::string DateText::Format(const DateTime& value, std::string_view pattern, const Culture& culture) {
    std::string out;
    for (const auto& token : Tokenise(pattern)) {
        const int n = token.Count;
        switch (token.Letter) {
            case 0: out += token.Literal; break;
            // One or two letters write the year within its century, so 2005 is "5" or "05". Longer
            // runs write the whole year, padded: year 33 under "yyyy" is "0033".
            case 'y': out += n == 2 || n == 1 ? Padded(value.Year() % 100, n) : Padded(value.Year(), n); break;
            case 'M':
                if (n >= 3) out += n == 3 ? std::string(MONTHS[value.Month() - 1]).substr(0, 3) : MONTHS[value.Month() - 1];
                else out += Padded(value.Month(), n);
                break;
            case 'd':
                if (n >= 3) out += n == 3 ? std::string(DAYS[value.DayOfWeek()]).substr(0, 3) : DAYS[value.DayOfWeek()];
                else out += Padded(value.Day(), n);
                break;
            case 'H': out += Padded(value.Hour(), std::min(n, 2)); break;
            // Hours 0 and 12 both show as 12, and 13 shows as 1.
            case 'h': out += Padded(value.Hour() % 12 == 0 ? 12 : value.Hour() % 12, std::min(n, 2)); break;
            case 'm': out += Padded(value.Minute(), std::min(n, 2)); break;
            case 's': out += Padded(value.Second(), std::min(n, 2)); break;
            case 't': {
                const std::string& designator = value.Hour() < 12 ? culture.AmDesignator : culture.PmDesignator;
                out += n == 1 ? designator.substr(0, 1) : designator;
                break;
            }
            default: break;
        }
    }
    return out;
}

std::optional<DateTime> DateText::TryParseExact(std::string_view text, std::string_view pattern, const Culture& culture) {
    return Reader(text, culture, false).Read(Tokenise(pattern));
}

std::optional<DateTime> DateText::TryParse(std::string_view text, const Culture& culture) {
    const std::string trimmed = TrimBlanks(text);
    if (trimmed.empty()) return std::nullopt;
    const std::string general = culture.GeneralPattern();
    const std::string patterns[] = {general,
                                    WithoutSeconds(general),
                                    culture.ShortDatePattern,
                                    "yyyy-MM-dd'T'HH:mm:ss",
                                    "yyyy-MM-dd HH:mm:ss",
                                    "yyyy-MM-dd",
                                    Culture::Invariant().GeneralPattern()};
    // The order decides ambiguous text. With dates as dd/MM/yyyy and times as HH:mm:ss,
    // "03/04/2024 10:00:00" is 3 April by the first pattern. "04/25/2024 10:00:00" fails there on
    // month 25 and falls through to the invariant pattern, which gives 25 April.
    for (const auto& pattern : patterns) {
        if (auto value = Reader(trimmed, culture, true).Read(Tokenise(pattern))) return value;
    }
    return std::nullopt;
}

}  // namespace engine
