/*
 * Reads the country and region table from JSON text, replacing `out` only once the text is known
 * to be acceptable.
 */
#include "gamedata/catalogue/LocalizeSupport.h"
#include "engine/json/JsonRecord.h"

namespace Quofen {

LocalizeSupport::ParseResult LocalizeSupport::Parse(std::string_view text, LocalizeSupport& out)
{
    // Tested before parsing, since blank text is not valid JSON and would otherwise come back as
    // Invalid.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        out = LocalizeSupport{};
        return ParseResult::Empty;
    }
    auto json = engine::json::Parse(text);
    if (json.is_discarded() || !(json.is_object() || json.is_null()))
        return ParseResult::Invalid;
    if (json.is_null()) {
        out = LocalizeSupport{};
        return ParseResult::Empty;
    }
    LocalizeSupport parsed;
    engine::json::FromJson(json, parsed);
    out = std::move(parsed);
    return ParseResult::Parsed;
}

} // namespace Quofen
