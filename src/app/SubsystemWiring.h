#pragma once
// Where the subsystems are plugged into each other. Each subsystem reaches
// the others only through the small interfaces (ports and hooks) it
// declares; this is the one place that says which real manager answers each.
#include <optional>
#include <string>

namespace engine {
class CommandLine;
}

namespace tessiro::app {

struct WiringOptions {
    bool offline = false;  // --offline: the network counts as unreachable
    std::optional<std::string> roomsUrl;  // --rooms-url: the room service's address
    bool offscreen = false;  // no window: nobody closes a full-screen ad
};

void WireSubsystems(const WiringOptions& options);

}  // namespace tessiro::app
