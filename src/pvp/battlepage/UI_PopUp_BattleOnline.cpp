/*
 * Fills the battle page from the player's profile when it starts and opens the popups reached from
 * it. A mode picked in the mode choice returns through ChangeMode, which updates both the profile
 * and the label.
 */
#include "pvp/battlepage/UI_PopUp_BattleOnline.h"

#include <string>

#include "engine/ui/Text.h"
#include "framework/analytics/TrackingManager.h"
#include "framework/config/GameDataFilePath.h"
#include "framework/ui/UISeams.h"
#include "framework/ui/popup/UIPopUpManager.h"
#include "gamedata/config/GameConfig.h"
#include "gamedata/profile/ProfileManager.h"
#include "pvp/battlepage/UI_PopUp_SelectBattleMode.h"

namespace Quofen {

namespace {

void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (engine::ui::Text* t = text.Get()) t->SetText(value);
}

engine::GameObject* Open(const char* path) {
    UIPopUpManager* popups = UIPopUpManager::Instance();
    // Gives null without a popup manager, so callers that use the result must test it.
    return popups ? popups->CreatePopUp(std::string(path), PopUpAppearType::None, 0.4f, {}, true, false, false)
                  : nullptr;
}

}  // namespace

void UI_PopUp_BattleOnline::Start() {
    TrackingManager::Instance()->LogEvent("online_open_tab");
    UIPopUp::Start();
    const auto* profile = ProfileManager::Instance();
    SetText(txtBattleMode, std::string(BattleModeName(profile->BattleMode())));
    std::string required = BATTLE_REQUIRED;
    // Puts the number in place of the three characters at index 8: a requirement of 30 gives
    // "Collect 30". The text must keep its {0}, since replace throws when find has no match.
    required.replace(required.find("{0}"), 3, std::to_string(GameConfig::BATTLE_ONLINE_REQUIRED));
    SetText(txtBattleRequired, required);
    SetText(txtTotalMatch, std::to_string(profile->TotalMatch()));
    SetText(txtTotalPoint, std::to_string(profile->TotalPoint()));
    if (engine::GameObject* lock = objLocked.Get())
        lock->SetActive(profile->GetStarCollected() < GameConfig::BATTLE_ONLINE_REQUIRED);
}

void UI_PopUp_BattleOnline::OnButtonBattleRule() {
    UISeams::CallPlayButtonSound();
    Open(GameDataFilePath::UI_POPUP_BATTLE_RULE);
}

void UI_PopUp_BattleOnline::OnButtonRanking() {
    UISeams::CallPlayButtonSound();
    Open(GameDataFilePath::UI_POPUP_BATTLE_RANKING);
}

void UI_PopUp_BattleOnline::OnButtonSelectMode() {
    engine::GameObject* popup = Open(GameDataFilePath::UI_POPUP_SELECT_BATTLE_MODE);
    // The back pointer gives the mode choice the page to report to.
    if (auto* select = popup ? popup->GetComponent<UI_PopUp_SelectBattleMode>() : nullptr)
        select->popUp_BattleOnline = this;
}

void UI_PopUp_BattleOnline::ChangeMode(BattleMode newMode) {
    ProfileManager::Instance()->SetBattleMode(newMode);
    // Start does not run again for a new choice, so the label is rewritten here.
    SetText(txtBattleMode, std::string(BattleModeName(newMode)));
}

}  // namespace Quofen
