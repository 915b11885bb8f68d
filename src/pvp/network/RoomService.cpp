/*
 * Finds the room server's address, puts a client for it behind the port and has it serviced in the
 * frame loop.
 */
#include "pvp/network/RoomService.h"

#include <memory>

#include "engine/core/App.h"
#include "engine/json/JsonRecord.h"
#include "engine/resources/Resources.h"
#include "framework/ports/Port.h"
#include "services/realtime/RoomClient.h"

namespace Quofen {
namespace {

struct RoomSettingsFile {
    std::string ServerUrl;
};

TESSIRO_RECORD(RoomSettingsFile, ServerUrl)

}  // namespace

// An override wins even when it is empty. A settings resource that is missing or cannot be parsed
// gives an empty address.
std::string RoomService::ServerUrl(const std::optional<std::string>& urlOverride) {
    if (urlOverride) return *urlOverride;
    if (auto text = engine::Resources::LoadText(SETTINGS_RESOURCE))
        if (auto settings = engine::json::FromText<RoomSettingsFile>(*text)) return settings->ServerUrl;
    return {};
}

void RoomService::Install(const std::optional<std::string>& urlOverride) {
    services::realtime::RoomClientSettings settings;
    settings.ServerUrl = ServerUrl(urlOverride);
    settings.AppVersion = TESSIRO_VERSION;
    Port<services::realtime::IRoomClient>::Set(std::make_shared<services::realtime::RoomClient>(settings));
    // The hook asks the port for the client in each frame rather than holding one, so a client set
    // there later is the one serviced.
    engine::App::Current().AddFrameHook(engine::FramePhase::AfterInput,
                                        [] { Port<services::realtime::IRoomClient>::Get().Service(); });
}

}  // namespace Quofen
