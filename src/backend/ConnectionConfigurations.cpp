/*
 * Builds the settings a backend client starts from in layers: an in-memory override if one is set,
 * otherwise the JSON resource, otherwise the struct's own defaults. A replacement server address
 * is then laid over whichever of these was used. Both overrides are process-wide state, so a
 * change to them reaches only later calls of Current(), not copies already returned.
 */
#include "backend/ConnectionConfigurations.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace Quofen::NakamaClient {
namespace {

std::optional<ConnectionConfigurations>& Overridden() {
    static std::optional<ConnectionConfigurations> settings;
    return settings;
}

std::optional<std::string>& OverriddenUri() {
    static std::optional<std::string> uri;
    return uri;
}

}  // namespace

ConnectionConfigurations ConnectionConfigurations::Current() {
    ConnectionConfigurations settings;
    if (Overridden()) {
        settings = *Overridden();
    } else if (auto text = engine::Resources::LoadText(SETTINGS_RESOURCE)) {
        if (auto read = engine::json::FromText<ConnectionConfigurations>(*text)) settings = *read;
        else engine::Log::Error("[Nakama] The backend settings cannot be read; the backend stays off");
    } else {
        engine::Log::Error("[Nakama] No backend settings; the backend stays off");
    }
    // Applied last, so the given address wins over a full settings override too, while the keys
    // stay as that source set them.
    if (OverriddenUri()) settings.serverUri = *OverriddenUri();
    return settings;
}

void ConnectionConfigurations::OverrideServerUri(std::optional<std::string> uri) { OverriddenUri() = std::move(uri); }

void ConnectionConfigurations::Override(std::optional<ConnectionConfigurations> settings) {
    Overridden() = std::move(settings);
}

}  // namespace Quofen::NakamaClient
