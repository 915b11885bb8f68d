#pragma once
// `--battle MODE`, in place of the battle tab: the first time the home screen
// opens, matching in that mode starts, once the remote configuration has
// arrived and only when it turns battles on (IsEnableBattleOnline).
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "gamedata/model/BattleMode.h"

namespace Quofen {

class BattleCommandLine : public engine::Behaviour {
public:
    static constexpr float POLL_SECONDS = 0.2f;

    // Nothing for a name that is no battle mode.
    static std::optional<BattleMode> ParseMode(const std::string& name);
    // Arms the start on the next opening of the home scene.
    static void Arm(BattleMode mode);

    BattleMode mode = BattleMode::Amateur;
    void Start() override;

private:
    engine::Routine StartWhenReady();
};

}  // namespace Quofen
