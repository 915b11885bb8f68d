#pragma once
// Where the subsystems are plugged into each other. Each subsystem reaches
// the others only through the small interfaces (ports and hooks) it
// declares; this is the one place that says which real manager answers each.
namespace engine {
class CommandLine;
}

namespace tessiro::app {

struct WiringOptions {
    bool offline = false;  // --offline: the network counts as unreachable
};

void WireSubsystems(const WiringOptions& options);

}  // namespace tessiro::app
