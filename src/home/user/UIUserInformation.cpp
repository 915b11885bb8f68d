/*
 * Keeps the user bar's coins, stars, avatar, frame and new-item dot in step with ProfileManager.
 * While enabled it listens on the EventDispatcher, and the handlers read the current value from
 * the profile instead of taking it from the event, so the same methods also do the first fill. The
 * theme sprite of the two bars takes a separate path: Start sets it and the theme event changes
 * it. The widget pointers are filled in from outside and may be null, in which case that piece is
 * skipped.
 */
#include "home/user/UIUserInformation.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/config/QFGameConfig.h"
#include "framework/core/EventDispatcher.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/popup/UIPopUpManager.h"
#include "gamedata/profile/ProfileManager.h"
#include "framework/ui/theme/BlendTextureDatabase.h"
#include "framework/ui/theme/UIImageBlender.h"
#include "home/profile/UIPopUpProfile.h"

namespace Quofen::Tessiro::UI {

namespace {
constexpr const char* USER_STAR_COLLECTED = "User_StarCollected";
constexpr const char* USER_CHANGE_AVATAR = "User_ChangeAvatar";
constexpr const char* USER_CHANGE_FRAME = "User_ChangeFrame";
constexpr const char* USER_UNLOCK_NEW = "User_UnlockNewAvatarNFrame";
constexpr const char* ON_CHANGED_HOME_THEME = "On_Changed_HomeTheme";
}  // namespace

// Registers first, then draws everything once, because changes made while the bar was disabled
// reached no listener. Each registration here needs its matching removal in OnDisable.
void UIUserInformation::OnEnable() {
    auto* bus = EventDispatcher::Instance();
    bus->RegisterListener(QFEventID::CoinChanged, this, &UIUserInformation::ShowCoin);
    bus->RegisterListener(USER_STAR_COLLECTED, this, &UIUserInformation::ShowStar);
    bus->RegisterListener(USER_CHANGE_AVATAR, this, &UIUserInformation::ShowAvatar);
    bus->RegisterListener(USER_CHANGE_FRAME, this, &UIUserInformation::ShowFrame);
    bus->RegisterListener(USER_UNLOCK_NEW, this, &UIUserInformation::ShowNotice);
    bus->RegisterListener(ON_CHANGED_HOME_THEME, this, &UIUserInformation::OnChangedHomeTheme);
    ShowAvatar();
    ShowFrame();
    ShowCoin();
    ShowStar();
    ShowNotice();
    // The debug button shows only when a config instance exists and is in debug mode; with no
    // config it is hidden.
    if (m_btnGMTool) m_btnGMTool->SetActive(QFGameConfig::TryGetInstance() && QFGameConfig::Instance()->IsDebugMode);
}

void UIUserInformation::OnDisable() {
    // TryGetInstance may give null, for example when the dispatcher is already gone, and then
    // there is nothing left to unregister from.
    auto* bus = EventDispatcher::TryGetInstance();
    if (!bus) return;
    bus->RemoveListener(QFEventID::CoinChanged, this, &UIUserInformation::ShowCoin);
    bus->RemoveListener(USER_STAR_COLLECTED, this, &UIUserInformation::ShowStar);
    bus->RemoveListener(USER_CHANGE_AVATAR, this, &UIUserInformation::ShowAvatar);
    bus->RemoveListener(USER_CHANGE_FRAME, this, &UIUserInformation::ShowFrame);
    bus->RemoveListener(USER_UNLOCK_NEW, this, &UIUserInformation::ShowNotice);
    bus->RemoveListener(ON_CHANGED_HOME_THEME, this, &UIUserInformation::OnChangedHomeTheme);
}

void UIUserInformation::Start() {
    const ThemeBlendModel* theme = BlendTextureDatabase::Instance().GetCurrentTheme();
    // With no current theme the name is empty, and the blenders still get the call. Coins and
    // stars share the one coinBar name.
    const std::string bar = theme ? theme->coinBar : std::string();
    if (coinBarBlender) coinBarBlender->Init(bar);
    if (starBarBlender) starBarBlender->Init(bar);
}

void UIUserInformation::OnChangedHomeTheme() {
    const ThemeBlendModel* theme = BlendTextureDatabase::Instance().GetCurrentTheme();
    const std::string bar = theme ? theme->coinBar : std::string();
    if (coinBarBlender) coinBarBlender->ChangeSprite(bar);
    if (starBarBlender) starBarBlender->ChangeSprite(bar);
}

void UIUserInformation::ShowCoin() {
    if (m_txtCoin) m_txtCoin->text = std::to_string(ProfileManager::Instance()->Coin());
}

void UIUserInformation::ShowStar() {
    if (m_txtStar) m_txtStar->text = std::to_string(ProfileManager::Instance()->GetStarCollected());
}

void UIUserInformation::ShowAvatar() {
    if (m_imgAvatar) m_imgAvatar->SetSprite(ProfileManager::Instance()->AvatarSprite());
}

void UIUserInformation::ShowFrame() {
    if (m_imgFrame) m_imgFrame->SetSprite(ProfileManager::Instance()->FrameSprite());
}

void UIUserInformation::ShowNotice() {
    const auto& record = ProfileManager::Instance()->UserData();
    // Either list is enough to light the dot: no new avatar and one new frame still shows it. It
    // goes dark once both are empty and this method runs again.
    if (m_avatarNoti) m_avatarNoti->SetActive(!record.NewAvatarUnlocked.empty() || !record.NewFrameUnlocked.empty());
}

void UIUserInformation::OnButtonAvatar() {
    SoundManager::Instance()->PlayButtonSound();
    // The click sound plays even when there is no popup manager to open the profile.
    if (auto* popups = UIPopUpManager::Instance())
        popups->CreatePopUp(std::string(UIPopUpProfile::TEMPLATE_PATH), PopUpAppearType::None, 0.4f, {}, true, false);
}

void UIUserInformation::OnButtonGMTool() {
    if (m_prefabGMTool) m_prefabGMTool();
}

}  // namespace Quofen::Tessiro::UI
