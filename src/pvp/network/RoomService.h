#pragma once
// Puts a client of the room service behind the game's port: its address is
// the setting "Settings/Rooms" (ServerUrl), or the --rooms-url of the run;
// its namespace is the app version, so only builds of one version meet. The
// client is serviced once per frame, which is when its callbacks run.
#include <optional>
#include <string>

namespace Quofen {

class RoomService {
public:
    static constexpr const char* SETTINGS_RESOURCE = "Settings/Rooms";

    // The address to use: the override when given, else the setting.
    static std::string ServerUrl(const std::optional<std::string>& urlOverride);
    static void Install(const std::optional<std::string>& urlOverride);
};

}  // namespace Quofen
