#pragma once
// The profile: the chosen avatar in its frame, the name and stars, and two
// boards of avatars and frames in which the player previews an item, uses
// it, or unlocks it by the route its price and the events allow (a rewarded
// ad, the Christmas event, the event season).
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/config/GameDataFilePath.h"
#include "framework/ui/popup/UIPopUp.h"
#include "framework/ui/popup/UIPopUpManager.h"
#include "home/profile/ProfileUnlockRoutes.h"

namespace engine {
class GameObject;
class Transform;
struct Sprite;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace Quofen::Tessiro {
struct UserProfileItem;
}

namespace Quofen::Tessiro::UI {

class UIPopUpProfileItem;

enum class ProfileBoard { Avatar = 0, Frame = 1 };

class UIPopUpProfile : public UIPopUp {
public:
    static constexpr const char* TEMPLATE_PATH = GameDataFilePath::UI_POPUP_PROFILE;
    static constexpr const char* XMAS_POPUP = GameDataFilePath::UI_POPUP_XMASGACHA;
    static constexpr const char* SEASON_ID = "summer_2024";
    static constexpr const char* XMAS_GUIDE = "Unlock in Lucky XMas event";
    static constexpr const char* SEASON_GUIDE = "Unlock in Summer Gift event";
    static constexpr float GUIDE_DURATION = 1.5f;
    static constexpr const char* UNLOCK_AVATAR = "unlock_avatar";
    static constexpr const char* UNLOCK_FRAME = "unlock_frame";

    // Template-set.
    engine::Ref<engine::GameObject> m_objVIP;
    UIPopUpTemplate m_preEditName;
    engine::Ref<engine::ui::Text> m_txtDisplayName;
    engine::Ref<engine::ui::Text> m_txtStar;
    engine::Ref<engine::ui::Image> m_imgAvatar;
    engine::Ref<engine::ui::Image> m_imgFrame;
    std::string m_preAvatar;
    std::string m_preFrame;
    std::array<engine::Ref<engine::GameObject>, 2> m_btnChangeTab;
    engine::Ref<engine::GameObject> m_boardAvatar;
    engine::Ref<engine::GameObject> m_boardFrame;
    engine::Ref<engine::Transform> m_transAvatarList;
    engine::Ref<engine::Transform> m_transFrameList;
    engine::Ref<engine::ui::Button> m_btnUse;
    engine::Ref<engine::ui::Button> m_btnInUse;
    engine::Ref<engine::ui::Button> m_btnUnlockAds;
    engine::Ref<engine::ui::Image> m_iconEvent;
    std::shared_ptr<engine::Sprite> m_iconXMasEvent;
    engine::Ref<engine::ui::Text> m_txtUnlockGuide;
    engine::Ref<engine::ui::Button> m_btnUnlockEvent;

    void Start() override;
    void UpdateView() override;
    void OnDisable() override;
    void TrackingShowPopup() override;
    void TrackingClosePopup() override;

    void OnRefreshView();
    void OnButtonChangeTab(int newIndex);
    void OnButtonUseItem();
    void OnButtonUnlockAdsItem();
    void OnButtonEditName();
    void OnSelectAvatar(const UserProfileItem& item);
    void OnSelectFrame(const UserProfileItem& item);

    ProfileBoard CurrentBoard() const { return m_currentBoard; }
    int32_t AvatarSelectedID() const { return m_avatarSelectedID; }
    int32_t FrameSelectedID() const { return m_frameSelectedID; }
    bool HasEditProfile() const { return m_hasEditProfile; }
    // The route the event button was set up with for the previewed item.
    ProfileEventRoute EventRoute() const { return m_eventRoute; }
    const std::vector<engine::Ref<UIPopUpProfileItem>>& AvatarItems() const { return m_listAvatarItem; }
    const std::vector<engine::Ref<UIPopUpProfileItem>>& FrameItems() const { return m_listFrameItem; }

private:
    void UpdateAvatar();
    void UpdateFrame();
    void UpdateDisplayName();
    void UpdateStar();
    void UpdateBoard();
    void UpdateListAvatar();
    void UpdateListFrame();
    void UpdateVIPStatus();
    void OnUpdateButtonStatus();
    ProfileEventRoute CheckShowButtonUnlockEvent(bool isUnlocked, const UserProfileItem* item);
    void ShowUnlockGuide(const std::string& guide);
    engine::Routine IEShowUnlockGuide(std::string guideString, float duration);
    // The item the ad was asked for is granted, whatever the preview shows
    // by the time the reward arrives.
    static void GrantRewardedItem(engine::Ref<UIPopUpProfile> popup, ProfileBoard board, int32_t id);

    ProfileBoard m_currentBoard = ProfileBoard::Avatar;
    int32_t m_avatarSelectedID = 0;
    int32_t m_frameSelectedID = 0;
    std::vector<engine::Ref<UIPopUpProfileItem>> m_listAvatarItem;
    std::vector<engine::Ref<UIPopUpProfileItem>> m_listFrameItem;
    bool m_hasEditProfile = false;
    bool m_listening = false;
    ProfileEventRoute m_eventRoute = ProfileEventRoute::Closed;
    std::shared_ptr<engine::Sprite> m_iconEventDefault;
};

}  // namespace Quofen::Tessiro::UI
