#pragma once
// The room service's wire format, shared by the client and the local server.
//
// Every frame is one WebSocket text message holding one JSON object with an
// "op" string. Property and event values are typed on the wire so that a
// 32-bit integer, a boolean and a string never turn into one another:
//   {"i": 42}   {"b": true}   {"s": "text"}
// A property table is an object of such values; an event payload is an
// array of them. Header-only so the server builds without the client's
// engine dependencies.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace services::realtime {

// Largest frame either side accepts; a bigger one ends the connection.
inline constexpr std::size_t MAX_FRAME_BYTES = 16 * 1024;
// Limits of one write, checked by the server (and kept by the client).
inline constexpr std::size_t MAX_KEY_LENGTH = 64;
inline constexpr std::size_t MAX_STRING_VALUE = 512;
inline constexpr std::size_t MAX_KEYS_PER_TABLE = 32;
inline constexpr std::size_t MAX_PAYLOAD_ITEMS = 32;
inline constexpr std::size_t MAX_ROOM_NAME = 64;
inline constexpr std::size_t MAX_NICKNAME = 64;
inline constexpr int MAX_ROOM_PLAYERS = 16;

// An empty (monostate) value in a write removes the key.
using PropertyValue = std::variant<std::monostate, std::int32_t, bool, std::string>;
using PropertyTable = std::map<std::string, PropertyValue>;
using EventPayload = std::vector<PropertyValue>;

namespace wire {

using Json = nlohmann::json;

inline Json EncodeValue(const PropertyValue& value) {
    if (auto* i = std::get_if<std::int32_t>(&value)) return Json{{"i", *i}};
    if (auto* b = std::get_if<bool>(&value)) return Json{{"b", *b}};
    if (auto* s = std::get_if<std::string>(&value)) return Json{{"s", *s}};
    return nullptr;
}

// Nothing when the value is not one of the typed forms or breaks a limit.
inline std::optional<PropertyValue> DecodeValue(const Json& j) {
    if (j.is_null()) return PropertyValue{};
    if (!j.is_object() || j.size() != 1) return std::nullopt;
    const auto it = j.begin();
    const std::string& tag = it.key();
    const Json& v = it.value();
    if (tag == "i" && v.is_number_integer()) {
        if (v.is_number_unsigned() && v.get<std::uint64_t>() > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        const auto n = v.get<std::int64_t>();
        if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        return PropertyValue{static_cast<std::int32_t>(n)};
    }
    if (tag == "b" && v.is_boolean()) return PropertyValue{v.get<bool>()};
    if (tag == "s" && v.is_string()) {
        auto s = v.get<std::string>();
        if (s.size() > MAX_STRING_VALUE) return std::nullopt;
        return PropertyValue{std::move(s)};
    }
    return std::nullopt;
}

inline Json EncodeTable(const PropertyTable& table) {
    Json out = Json::object();
    for (const auto& [k, v] : table) out[k] = EncodeValue(v);
    return out;
}

inline bool IsValidKey(std::string_view key) {
    if (key.empty() || key.size() > MAX_KEY_LENGTH) return false;
    for (unsigned char c : key)
        if (c < 0x20 || c == 0x7F) return false;
    return true;
}

inline std::optional<PropertyTable> DecodeTable(const Json& j) {
    if (!j.is_object() || j.size() > MAX_KEYS_PER_TABLE) return std::nullopt;
    PropertyTable out;
    for (const auto& [k, v] : j.items()) {
        if (!IsValidKey(k)) return std::nullopt;
        auto value = DecodeValue(v);
        if (!value) return std::nullopt;
        out[k] = std::move(*value);
    }
    return out;
}

inline Json EncodePayload(const EventPayload& payload) {
    Json out = Json::array();
    for (const auto& v : payload) out.push_back(EncodeValue(v));
    return out;
}

inline std::optional<EventPayload> DecodePayload(const Json& j) {
    if (j.is_null()) return EventPayload{};
    if (!j.is_array() || j.size() > MAX_PAYLOAD_ITEMS) return std::nullopt;
    EventPayload out;
    for (const auto& v : j) {
        auto value = DecodeValue(v);
        if (!value) return std::nullopt;
        out.push_back(std::move(*value));
    }
    return out;
}

// Applies a write: an empty value removes its key.
inline void Merge(PropertyTable& into, const PropertyTable& changes) {
    for (const auto& [k, v] : changes) {
        if (std::holds_alternative<std::monostate>(v)) into.erase(k);
        else into[k] = v;
    }
}

// Printable text of a bounded length (room names, nicknames, namespaces).
inline bool IsValidName(std::string_view name, std::size_t maxLength, bool allowEmpty = false) {
    if (name.empty()) return allowEmpty;
    if (name.size() > maxLength) return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F) return false;
    return true;
}

// Parses a frame into an object with a string "op"; nothing otherwise.
inline std::optional<Json> ParseFrame(std::string_view text) {
    if (text.size() > MAX_FRAME_BYTES) return std::nullopt;
    Json j = Json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    auto op = j.find("op");
    if (op == j.end() || !op->is_string()) return std::nullopt;
    return j;
}

}  // namespace wire
}  // namespace services::realtime
