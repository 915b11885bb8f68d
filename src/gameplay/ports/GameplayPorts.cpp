#include "gameplay/ports/GameplayPorts.h"

#include "gameplay/ports/ClockMusicPlayer.h"
#include "gameplay/ports/LocalGameSession.h"
#include "gameplay/ports/LocalGameplayEvents.h"

namespace Quofen::Brevani {

namespace {
GameplayPorts& Storage() {
    static GameplayPorts ports;
    return ports;
}
void Fill(GameplayPorts& p) {
    if (!p.Events) p.Events = std::make_shared<LocalGameplayEvents>();
    if (!p.Sound) p.Sound = std::make_shared<ClockMusicPlayer>();
    if (!p.Session) p.Session = std::make_shared<LocalGameSession>();
}
} // namespace

GameplayPorts& GameplayPorts::Current() {
    GameplayPorts& p = Storage();
    Fill(p);
    return p;
}

void GameplayPorts::Set(GameplayPorts ports) {
    Fill(ports);
    Storage() = std::move(ports);
}

void GameplayPorts::ResetToStandIns() { Storage() = GameplayPorts{}; }

} // namespace Quofen::Brevani
