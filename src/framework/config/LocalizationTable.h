#pragma once
// The texts of the game's terms in one language, read from a table among the
// resources ("Localization/English": {"Language": ..., "Terms": {term: text}}).
// It is what ScriptLocalization translates with.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Quofen {

class LocalizationTable {
public:
    static constexpr const char* ENGLISH_PATH = "Localization/English";

    // Nothing when the text is not such a table; entries whose text is not a
    // string are left out.
    static std::optional<LocalizationTable> Parse(std::string_view text);
    static std::optional<LocalizationTable> Load(const std::string& resourcePath = ENGLISH_PATH);

    // The term's text; nothing for a term the table does not hold.
    std::optional<std::string> Find(std::string_view term) const;
    const std::map<std::string, std::string, std::less<>>& Terms() const { return m_terms; }
    const std::string& Language() const { return m_language; }

    // Makes this table ScriptLocalization's translator. A term the table
    // lacks shows its key, with one warning per term.
    static void InstallAsTranslator(LocalizationTable table);

private:
    std::string m_language;
    std::map<std::string, std::string, std::less<>> m_terms;
};

}  // namespace Quofen
