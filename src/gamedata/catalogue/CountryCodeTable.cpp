/*
 * Maps a device locale to a language name, and a language name to a two-letter country code. The
 * names LanguageForLocale returns match rows of COUTRY_CODES, so its result can go straight to
 * Resolve, which looks up the language only when the network country is empty. An unmatched locale
 * still ends in a code, because "Unknown" has a row of its own. Nothing is stored between calls.
 */
#include "gamedata/catalogue/CountryCodeTable.h"

#include <cctype>

namespace Quofen {

namespace {
// ISO 639-1 codes of the languages the table knows (Hindi is deliberately
// absent: it has no row and falls back to the default).
constexpr std::array<std::pair<std::string_view, std::string_view>, 43> ISO_LANGUAGES{{
    {"af", "Afrikaans"}, {"ar", "Arabic"}, {"eu", "Basque"}, {"be", "Belarusian"},
    {"bg", "Bulgarian"}, {"ca", "Catalan"}, {"cs", "Czech"}, {"da", "Danish"},
    {"nl", "Dutch"}, {"en", "English"}, {"et", "Estonian"}, {"fo", "Faroese"},
    {"fi", "Finnish"}, {"fr", "French"}, {"de", "German"}, {"el", "Greek"},
    {"he", "Hebrew"}, {"iw", "Hebrew"}, {"hu", "Hungarian"}, {"is", "Icelandic"},
    {"id", "Indonesian"}, {"in", "Indonesian"}, {"it", "Italian"}, {"ja", "Japanese"},
    {"ko", "Korean"}, {"lv", "Latvian"}, {"lt", "Lithuanian"}, {"nb", "Norwegian"},
    {"no", "Norwegian"}, {"pl", "Polish"}, {"pt", "Portuguese"}, {"ro", "Romanian"},
    {"ru", "Russian"}, {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"}, {"sk", "Slovak"},
    {"sl", "Slovenian"}, {"es", "Spanish"}, {"sv", "Swedish"}, {"th", "Thai"},
    {"tr", "Turkish"}, {"uk", "Ukrainian"}, {"vi", "Vietnamese"},
}};

std::string Lower(std::string_view text)
{
    std::string out(text);
    // The cast to unsigned char matters: std::tolower is undefined for negative values, which a
    // plain char may hold.
    for (auto& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
} // namespace

std::string_view CountryCodeTable::CodeForLanguage(std::string_view languageName)
{
    // The match is exact and case-sensitive: "Czech" finds its row, "czech" gets the default.
    for (const auto& [language, code] : COUTRY_CODES)
        if (language == languageName)
            return code;
    return DEFAULT_CODE;
}

std::string_view CountryCodeTable::LanguageForLocale(std::string_view locale)
{
    // "cs_CZ.UTF-8" is cut to "cs_CZ", then split into "cs" and "cz". With no suffix, npos keeps
    // the whole text.
    auto cut = locale.find_first_of(".@");
    std::string_view base = locale.substr(0, cut);
    if (base == "C" || base == "POSIX")
        return "English";
    auto sep = base.find_first_of("_-");
    std::string language = Lower(base.substr(0, sep));
    std::string territory = sep == std::string_view::npos ? std::string{} : Lower(base.substr(sep + 1));
    // Chinese is settled by territory before the table scan: "zh-TW" gives ChineseTraditional, a
    // bare "zh" ChineseSimplified.
    if (language == "zh")
        return (territory == "tw" || territory == "hk" || territory == "mo" || territory == "hant")
                   ? "ChineseTraditional"
                   : "ChineseSimplified";
    for (const auto& [iso, name] : ISO_LANGUAGES)
        if (iso == language)
            return name;
    return "Unknown";
}

std::string CountryCodeTable::Resolve(std::string_view networkCountry, std::string_view languageName)
{
    // A network country is not checked against the table; "vn" simply becomes "VN".
    std::string code(networkCountry.empty() ? CodeForLanguage(languageName) : networkCountry);
    for (auto& c : code)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return code;
}

} // namespace Quofen
