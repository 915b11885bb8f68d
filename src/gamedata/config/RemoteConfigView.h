#pragma once

#include "engine/json/JsonRecord.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Quofen {

// The remote configuration in force, read by key. The keys are the remote
// service's; a key that is absent or of another type reads as the default
// the caller gives (the configuration's built-in default).
class RemoteConfigView {
public:
    RemoteConfigView() : m_values(engine::json::Json::object()) {}
    explicit RemoteConfigView(engine::json::Json values);

    // Nothing when the text is not a JSON object.
    static std::optional<RemoteConfigView> Parse(std::string_view text);

    bool GetBool(std::string_view key, bool defaultValue) const;
    int32_t GetInt(std::string_view key, int32_t defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    void Set(std::string_view key, engine::json::Json value) { m_values[std::string(key)] = std::move(value); }
    const engine::json::Json& Values() const { return m_values; }
    std::string ToText() const;

private:
    template <class T>
    T Read(std::string_view key, T value) const;

    engine::json::Json m_values;
};

} // namespace Quofen
