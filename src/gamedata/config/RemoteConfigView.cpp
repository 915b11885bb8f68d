/*
 * Serves typed reads from a JSON object of settings. The getters share Read, where the type of the
 * caller's default decides the type that is read.
 */
#include "gamedata/config/RemoteConfigView.h"
#include "engine/json/JsonRecord.h"

namespace Quofen {

RemoteConfigView::RemoteConfigView(engine::json::Json values)
    : m_values(values.is_object() ? std::move(values) : engine::json::Json::object())
{
}

std::optional<RemoteConfigView> RemoteConfigView::Parse(std::string_view text)
{
    auto json = engine::json::Parse(text);
    if (json.is_discarded() || !json.is_object())
        return std::nullopt;
    return RemoteConfigView(std::move(json));
}

template <class T>
T RemoteConfigView::Read(std::string_view key, T value) const
{
    // A value of another type leaves the default, as the record reader does.
    if (auto it = m_values.find(key); it != m_values.end())
        engine::json::detail::ReadValue(*it, value);
    return value;
}

bool RemoteConfigView::GetBool(std::string_view key, bool defaultValue) const
{
    return Read(key, defaultValue);
}

int32_t RemoteConfigView::GetInt(std::string_view key, int32_t defaultValue) const
{
    return Read(key, defaultValue);
}

float RemoteConfigView::GetFloat(std::string_view key, float defaultValue) const
{
    return Read(key, defaultValue);
}

std::string RemoteConfigView::GetString(std::string_view key, std::string_view defaultValue) const
{
    return Read(key, std::string(defaultValue));
}

std::string RemoteConfigView::ToText() const
{
    return m_values.dump();
}

} // namespace Quofen
