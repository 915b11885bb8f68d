/*
 * Sets up the mode items, then judges a tap by comparing the player's total points with the tapped
 * item's requirement. Enough points close the popup and hand the mode to the battle page; too few
 * show a message that a coroutine hides again. The page reference must be set before a tap, or the
 * popup closes without changing the mode.
 */
#include "pvp/battlepage/UI_PopUp_SelectBattleMode.h"

#include <string>

#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "gamedata/profile/ProfileManager.h"
#include "pvp/PvPConstant.h"
#include "pvp/battlepage/UIBattleModeItem.h"
#include "pvp/battlepage/UI_PopUp_BattleOnline.h"

namespace Quofen {

void UI_PopUp_SelectBattleMode::Start() {
    UIPopUp::Start();
    for (std::size_t i = 0; i < modeItems.size(); ++i)
        if (UIBattleModeItem* item = modeItems[i].Get()) item->SetUp(this, static_cast<BattleMode>(i));
    if (engine::GameObject* box = MessageBox()) box->SetActive(false);
}

void UI_PopUp_SelectBattleMode::SetUp(UI_PopUp_BattleOnline* page) { popUp_BattleOnline = page; }

void UI_PopUp_SelectBattleMode::OnSelectMode(BattleMode battleMode, int32_t require) {
    engine::GameObject* box = MessageBox();
    if (box) box->SetActive(false);
    // A timer left from an earlier tap would hide the new message early: taps at 0 s and 1 s keep
    // it up until 2.5 s, not 1.5 s.
    StopRoutine(m_hideMessage);
    m_hideMessage = {};
    if (ProfileManager::Instance()->TotalPoint() >= require) {
        ClosePopUp(true, false);
        if (UI_PopUp_BattleOnline* page = popUp_BattleOnline.Get()) page->ChangeMode(battleMode);
        return;
    }
    std::string message = PvPConstant::MSG_REQUIRE_VALUE;
    const std::string key = "{RequireValue}";
    // The template has to contain the key; without it find returns npos and replace throws
    // std::out_of_range.
    message.replace(message.find(key), key.size(), std::to_string(require));
    if (engine::ui::Text* text = txtRequire.Get()) text->SetText(message);
    if (!box) return;
    box->SetActive(true);
    m_hideMessage = StartRoutine(HideMessageLater());
}

void UI_PopUp_SelectBattleMode::OnButtonClose() { ClosePopUp(true, false); }

bool UI_PopUp_SelectBattleMode::IsMessageShown() const {
    engine::GameObject* box = MessageBox();
    return box && box->activeSelf();
}

engine::GameObject* UI_PopUp_SelectBattleMode::MessageBox() const {
    engine::ui::Text* text = txtRequire.Get();
    engine::Transform* parent = text ? text->transform()->parent() : nullptr;
    return parent ? parent->gameObject() : nullptr;
}

engine::Routine UI_PopUp_SelectBattleMode::HideMessageLater() {
    co_await engine::WaitForSeconds(MESSAGE_SECONDS);
    if (engine::GameObject* box = MessageBox()) box->SetActive(false);
}

}  // namespace Quofen
