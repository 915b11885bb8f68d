#pragma once

#include "engine/core/Behaviour.h"

namespace Quofen {

// The game-data part of start-up, in its fixed order: build settings, the
// game data (configuration, data version, catalogue, background version
// check), the player record and the first-days counters. The start-up scene
// puts this component on an object until its own controller takes over.
class GameDataStartup : public engine::Behaviour {
public:
    static void Run();
    void Start() override { Run(); }
};

} // namespace Quofen
