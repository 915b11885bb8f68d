#pragma once
// The Christmas reward popup: an egg in the colour the claw machine picked
// opens and reveals the prize (theme, avatar, frame, song or candies) with
// its claim. Candies are credited only by the claim, once or doubled by a
// rewarded ad; the first candy claim joins the player to the event.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "framework/config/GameDataFilePath.h"
#include "framework/records/SongDataModel.h"
#include "framework/ui/popup/UIPopUp.h"
#include "gamedata/items/UserProfileItem.h"
#include "gameplay/theme/ThemesInGameDatabase.h"
#include "home/xmas/XMasReward.h"

namespace engine {
struct Sprite;
}
namespace engine::anim {
class SkeletonAnimation;
class TrackEntry;
struct SkeletonEvent;
} // namespace engine::anim
namespace engine::ui {
class Button;
class Image;
class Text;
} // namespace engine::ui

namespace Quofen::Tessiro::UI {
class ZD_UISongListItem;
}

namespace Quofen::Tessiro {

class XMasBurst;

class UI_PopUp_XMasReward : public UIPopUp {
public:
    static constexpr const char* TEMPLATE_PATH = GameDataFilePath::UI_POPUP_XMASREWARD;
    static constexpr const char* EVENT_EGG_OPEN = "open";
    static constexpr const char* EVENT_PLAY_EXPLOSIONFX = "Reward";
    static constexpr const char* EGG_ANIMATION = "open";
    static constexpr float EVENT_GUARD_SECONDS = 0.5f;

    // The colour of the egg the claw machine picked.
    static std::string EggSkinName;

    engine::Ref<engine::ui::Text> m_txtHeader;
    engine::Ref<engine::ui::Button> m_btnClaimReward;
    engine::Ref<engine::ui::Text> m_txtClaimReward;
    engine::Ref<engine::ui::Image> m_imgBg;
    std::string m_normalBG;
    std::string m_moreCandyBG;
    engine::Ref<engine::anim::SkeletonAnimation> m_eggAnim;
    engine::Ref<engine::GameObject> m_mainContent;
    engine::Ref<XMasBurst> m_eggFx;
    engine::Ref<XMasBurst> m_eggOpenFx;
    engine::Ref<XMasBurst> m_eggOpenFx2;
    engine::Ref<engine::ui::Image> m_imgTheme;
    engine::Ref<engine::ui::Text> m_txtThemeName;
    engine::Ref<engine::ui::Image> m_imgAvatar;
    engine::Ref<engine::ui::Image> m_imgFrame;
    engine::Ref<UI::ZD_UISongListItem> m_songItem;
    engine::Ref<engine::ui::Text> m_txtCandyQuantity;
    engine::Ref<engine::ui::Button> m_btnClaimCandy;
    engine::Ref<engine::ui::Button> m_btnClaimCandyAds;
    std::vector<std::string> m_xmasSongCovers;
    // By index: 0 theme, 1 avatar, 2 frame, 3 song, 4 candies.
    std::array<engine::Ref<engine::GameObject>, 5> m_rewards;

    void Start() override;
    void ClosePopUp(bool hasSound, bool closeByButtonBack) override;

    void TakeTheme(const ThemesInGameConfig& theme);
    void TakeAvatar(const UserProfileItem& avatar);
    void TakeFrame(const UserProfileItem& frame);
    void TakeSong(const SongDataModel& songData);
    void TakeCandy(int32_t candyQuantity);
    // The joining gift: no egg, shown at once, no doubling.
    void TakeFreeCandy(int32_t candyQuantity);
    // The view of a drawn prize.
    void TakeReward(const XMasReward& reward);

    void OnButtonClaimCandy();
    void OnButtonClaimX2Candy();
    void OnButtonTryIt(const ThemesInGameConfig& theme);
    void OnButtonUseAvatar(const UserProfileItem& avatar);
    void OnButtonUseFrame(const UserProfileItem& frame);
    void OnButtonPlayNow(const SongDataModel& songData);
    void HandleEventCallback(engine::anim::TrackEntry& trackEntry, const engine::anim::SkeletonEvent& e);

    int32_t CandyQuantity() const { return m_candyQuantity; }
    bool IsRevealed() const { return m_revealed; }

private:
    void ShowContents(bool withEgg);
    void ShowView(int index, bool moreCandyBG, const std::string& header);
    void BindClaim(const std::string& caption, std::function<void()> action);
    void Reveal();
    // Tells the event popup that this reward is shown (once per reward).
    void ReleaseClawMachine();
    void Credit(int32_t candies);
    void SetCloseShown(bool shown);

    int32_t m_candyQuantity = 0;
    // The candies shown are a drawn prize kept as pending in the record.
    bool m_isDrawnCandy = false;
    float m_nextTimeHandleEvent = 0;
    bool m_revealed = false;
    bool m_released = true;
};

} // namespace Quofen::Tessiro
