#include "gamedata/config/RemoteConfigView.h"

namespace Quofen {

RemoteConfigView::RemoteConfigView(engine::json::Json values)
    : m_values(values.is_object() ? std::move(values) : engine::json::Json::object())
{
}

std::optional<RemoteConfigView> RemoteConfigView::Parse(std::string_view text)
{
    auto json = engine::json::Json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded() || !json.is_object())
        return std::nullopt;
    return RemoteConfigView(std::move(json));
}

bool RemoteConfigView::GetBool(std::string_view key, bool defaultValue) const
{
    auto it = m_values.find(key);
    bool value = defaultValue;
    if (it != m_values.end())
        engine::json::detail::ReadValue(*it, value);
    return value;
}

int32_t RemoteConfigView::GetInt(std::string_view key, int32_t defaultValue) const
{
    auto it = m_values.find(key);
    int32_t value = defaultValue;
    if (it != m_values.end())
        engine::json::detail::ReadValue(*it, value);
    return value;
}

std::string RemoteConfigView::GetString(std::string_view key, std::string_view defaultValue) const
{
    auto it = m_values.find(key);
    std::string value(defaultValue);
    if (it != m_values.end())
        engine::json::detail::ReadValue(*it, value);
    return value;
}

std::string RemoteConfigView::ToText() const
{
    return m_values.dump();
}

} // namespace Quofen
