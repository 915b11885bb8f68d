/*
 * Reads a term table from JSON and turns it into the function ScriptLocalization translates with.
 * Load fetches the text, Parse checks and copies it, and InstallAsTranslator moves the finished
 * table into a closure that outlives the caller.
 */
#include "framework/config/LocalizationTable.h"

#include <memory>
#include <mutex>
#include <set>

#include "engine/core/Log.h"
#include "engine/json/JsonRecord.h"
#include "engine/resources/Resources.h"
#include "framework/config/ScriptLocalization.h"

namespace Quofen {

std::optional<LocalizationTable> LocalizationTable::Parse(std::string_view text) {
    // The last argument turns parse exceptions off, so bad text comes back as a discarded value.
    auto json = engine::json::Json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    const auto terms = json.find("Terms");
    if (terms == json.end() || !terms->is_object()) return std::nullopt;
    LocalizationTable table;
    // A missing language is tolerated and leaves the name empty, while a missing "Terms" object
    // rejects the table.
    if (auto language = json.find("Language"); language != json.end() && language->is_string())
        table.m_language = language->get<std::string>();
    for (auto it = terms->begin(); it != terms->end(); ++it)
        if (it.value().is_string()) table.m_terms[it.key()] = it.value().get<std::string>();
    return table;
}

std::optional<LocalizationTable> LocalizationTable::Load(const std::string& resourcePath) {
    const auto text = engine::Resources::LoadText(resourcePath);
    if (!text) return std::nullopt;
    return Parse(*text);
}

std::optional<std::string> LocalizationTable::Find(std::string_view term) const {
    if (auto it = m_terms.find(term); it != m_terms.end()) return it->second;
    return std::nullopt;
}

void LocalizationTable::InstallAsTranslator(LocalizationTable table) {
    auto shared = std::make_shared<const LocalizationTable>(std::move(table));
    // Shared ownership lets copies of the translator use one mutex and one set of reported terms;
    // a mutex could not be copied with the closure.
    auto warned = std::make_shared<std::pair<std::mutex, std::set<std::string, std::less<>>>>();
    ScriptLocalization::SetTranslator(
        [shared, warned](std::string_view term, bool, int, bool, bool, const std::string*) -> std::string {
            if (auto text = shared->Find(term)) return *text;
            // The table is const and is read without the lock; only the set of reported terms
            // changes.
            std::lock_guard lock(warned->first);
            if (warned->second.emplace(term).second)
                engine::Log::Warning("[Localization] no text for the term " + std::string(term));
            return std::string(term);
        });
}

}  // namespace Quofen
