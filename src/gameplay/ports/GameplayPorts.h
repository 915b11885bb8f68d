#pragma once

#include "gameplay/ports/IGameSession.h"
#include "gameplay/ports/IGameplayEvents.h"
#include "gameplay/ports/IGameplaySound.h"

#include <memory>

namespace Quofen::Brevani {

// Where the gameplay components find the bus, the music and the session.
// Until the game's managers are wired in (Set), local stand-ins serve.
struct GameplayPorts {
    std::shared_ptr<IGameplayEvents> Events;
    std::shared_ptr<IGameplaySound> Sound;
    std::shared_ptr<IGameSession> Session;

    static GameplayPorts& Current();
    // Missing pieces are filled with fresh stand-ins.
    static void Set(GameplayPorts ports);
    static void ResetToStandIns();
};

} // namespace Quofen::Brevani
