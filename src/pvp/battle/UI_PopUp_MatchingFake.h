#pragma once
// The matched intro of a battle: both players' cards and the seconds the
// matching took, for 2.5 s; then the header's countdown starts.
#include <array>

#include "engine/core/Object.h"
#include "framework/ui/popup/UIPopUp.h"

namespace engine::ui {
class Text;
}

namespace Quofen {

class BattleManager;
class UIPlayerMatching;

class UI_PopUp_MatchingFake : public UIPopUp {
public:
    std::array<engine::Ref<UIPlayerMatching>, 2> players;
    engine::Ref<engine::ui::Text> txtCooldown;
    // The "matched" trigger has fired (the intro's animation state).
    bool matched = false;

    void SetUp(BattleManager* battleManager);
};

}  // namespace Quofen
