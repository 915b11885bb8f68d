/*
 * Fills the record from remote text values and converts it to and from JSON. One generic visitor
 * walks the fields listed in TESSIRO_RECORD and picks each conversion at compile time from the
 * field's type, so a new field must join that list to take part.
 */
#include "framework/config/RemoteConfigDataModel.h"

#include <cmath>
#include <limits>
#include <type_traits>

#include "services/analytics/RemoteConfigValue.h"

namespace Quofen {

using services::analytics::RemoteConfigValue;

std::vector<std::string> RemoteConfigDataModel::ApplyRemoteValues(
    const std::function<std::string(const std::string& key)>& valueOf) {
    std::vector<std::string> failed;
    VisitFields(*this, [&](std::string_view name, auto& field) {
        using T = std::remove_cvref_t<decltype(field)>;
        const std::string key(name);
        const std::string text = valueOf(key);
        bool ok = true;
        if constexpr (std::is_same_v<T, std::string>) {
            // A string cannot fail: an absent key empties the field.
            field = text;
        } else if constexpr (std::is_same_v<T, bool>) {
            // An empty text counts as false, so an absent key also overwrites a bool that defaults
            // to true.
            if (auto v = RemoteConfigValue::ParseBool(text)) field = *v;
            else ok = false;
        } else if constexpr (std::is_same_v<T, int32_t>) {
            // An absent key reads as "", which is no integer: the field stays.
            if (auto v = RemoteConfigValue::ParseLong(text))
                field = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(*v)));
            else ok = false;
        } else if constexpr (std::is_same_v<T, float>) {
            // Beyond the float range the narrowing has no defined result; such
            // a value is treated like any other that cannot be read.
            auto v = RemoteConfigValue::ParseDouble(text);
            // The comparison is false for NaN too, so NaN fails like 1e39, which lies above the
            // float limit of about 3.4e38.
            if (v && std::fabs(*v) <= static_cast<double>(std::numeric_limits<float>::max()))
                field = static_cast<float>(*v);
            else ok = false;
        } else {
            // The condition depends on T, so it stops the build only when a listed field has
            // another type, such as double.
            static_assert(std::is_same_v<T, void>, "a remote key of an unsupported type");
        }
        if (!ok) failed.push_back(key);
    });
    return failed;
}

std::string RemoteConfigDataModel::ToText(bool pretty) const { return engine::json::ToText(*this, pretty); }

std::optional<RemoteConfigDataModel> RemoteConfigDataModel::FromText(std::string_view text) {
    return engine::json::FromText<RemoteConfigDataModel>(text);
}

}  // namespace Quofen
