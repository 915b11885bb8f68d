/*
 * Converts between JSON text and flat maps of strings. Both readers share one parse step and one
 * object conversion, and report text of the wrong shape as a ClientError.
 */
#include "services/gameserver/StringMapJson.h"
#include "engine/json/JsonRecord.h"

#include <nlohmann/json.hpp>

#include "services/gameserver/ApiErrors.h"

namespace services::gameserver {
namespace {

// The value's type is lost: 5 and "5" both read as "5", and null reads as "null".
StringMap FromObject(const nlohmann::ordered_json& object) {
    StringMap map;
    for (const auto& [key, value] : object.items())
        map[key] = value.is_string() ? value.get<std::string>() : value.dump();
    return map;
}

nlohmann::ordered_json Parse(const std::string& text) {
    auto json = engine::json::Parse<nlohmann::ordered_json>(text);
    if (json.is_discarded()) throw ClientError("not JSON text");
    return json;
}

}  // namespace

std::string WriteStringMap(const OrderedStringMap& entries) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    // A repeated key keeps its first position but takes the last value.
    for (const auto& [key, value] : entries) object[key] = value;
    // Invalid UTF-8 is written as the replacement character; the default handler would throw.
    return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

StringMap ReadStringMap(const std::string& text) {
    const auto json = Parse(text);
    if (!json.is_object()) throw ClientError("not a JSON object");
    return FromObject(json);
}

std::vector<StringMap> ReadStringMapList(const std::string& text) {
    const auto json = Parse(text);
    if (!json.is_array()) throw ClientError("not a JSON list");
    std::vector<StringMap> list;
    for (const auto& item : json) {
        // One bad item fails the whole list, while an empty list gives an empty result.
        if (!item.is_object()) throw ClientError("a list item is not a JSON object");
        list.push_back(FromObject(item));
    }
    return list;
}

}  // namespace services::gameserver
