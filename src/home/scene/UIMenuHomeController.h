#pragma once
// The home scene's controller: the banner, the pages and the navigation
// bar, the home theme, the popup on arrival and the two event buttons with
// their countdowns.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "home/tabs/HomeTab.h"

namespace engine {
class GameObject;
}
namespace engine::anim {
class SkeletonAnimation;
class TrackEntry;
}  // namespace engine::anim
namespace engine::ui {
class CanvasGroup;
class Image;
}  // namespace engine::ui
namespace Quofen::Brevani::EventSeason {
class UITimer;
}

namespace Quofen::Tessiro::UI {

class UIHomeNavigationBar;
class UIHomeTabController;

class UIMenuHomeController : public engine::Behaviour {
public:
    static constexpr const char* EVENT_SEASON_POPUP = "Prefabs/UI_PopUp_EventSeason";
    static constexpr const char* XMAS_GACHA_POPUP = "Prefabs/PopUpXMas/UI_PopUp_XMasGacha";
    static constexpr const char* XMAS_TUT_POPUP = "Prefabs/PopUpXMas/UI_PopUp_XMasTut";
    static constexpr const char* XMAS_REWARD_POPUP = "Prefabs/PopUpXMas/UI_PopUp_XMasReward";
    static constexpr float THEME_FADE_DURATION = 0.68f;
    static constexpr float XMAS_CHANGE_DELAY = 0.25f;

    // Kept for the whole run.
    static inline bool IsTabSearchEnable = false;
    static inline bool IsSongCustomCover = false;
    static inline HomeTab FirstTabShow = HomeTab::Home;
    static inline bool IsTabSearchOpening = false;
    static inline int m_CountOpenHomeScene = 0;

    engine::GameObject* m_buttonSongCatory = nullptr;
    engine::GameObject* m_boardNavigation = nullptr;
    UIHomeTabController* m_tabController = nullptr;
    UIHomeNavigationBar* m_navigationBar = nullptr;
    engine::GameObject* m_btnHomeGroup = nullptr;
    engine::GameObject* m_btnSeasonGift = nullptr;
    Brevani::EventSeason::UITimer* m_seasonTimer = nullptr;
    engine::ui::Image* m_seasonIcon = nullptr;

    // Home themes: [0] the default background, [1] the Christmas one.
    std::vector<engine::ui::CanvasGroup*> m_canvasThemes;
    engine::GameObject* m_btnDefaultTheme = nullptr;
    engine::GameObject* m_btnXMasTheme = nullptr;
    engine::GameObject* m_snowFx = nullptr;
    engine::anim::SkeletonAnimation* m_btnXMasAnim = nullptr;
    int m_minIdleLoopCount = 2;
    int m_maxIdleLoopCount = 4;
    float m_minIdleTime = 2;
    float m_maxIdleTime = 5;

    engine::GameObject* m_btnXMasEvent = nullptr;
    Brevani::EventSeason::UITimer* m_xmasTimer = nullptr;
    engine::GameObject* m_notiXMasEvent = nullptr;

    void Awake() override;
    void Start() override;
    void OnDisable() override;

    void OnSelectTab(HomeTab tab);
    void OnButtonEventSeason();
    void OnButtonXMasEvent();
    void OnButtonThemeXMas();

    void SetupUIXMas(bool hasAnimation);
    void CheckEventButtons();
    void SetLoopBtnXMasAnim();

    // Nothing in the game calls these but the Christmas entry (see the
    // theme switch).
    bool CheckShowIntroVIP() const { return false; }
    void CheckShowPopUpXMasEventTut();
    void OnCloseXMasTut();

    bool IsLockChangeTheme() const { return m_isLockChangeTheme; }
    int LoopCountBtnXMas() const { return m_loopCountBtnXmas; }
    // The popup opened on arrival ("" for the automatic popups).
    const std::string& ArrivalPopup() const { return m_arrivalPopup; }

private:
    void SetupScene();
    void ShowArrivalPopup();
    void CheckSeasonButton();
    void CheckXMasButton();
    void OnVIPStatusChanged();
    void OnXMasCandyChanged();
    void OnCompleteBtnXMasAnim(engine::anim::TrackEntry& entry);
    engine::Routine IEBlenderTexturesChangeTheme(bool isEnableXMas);
    engine::Routine IEReplayIdleAnim();

    bool m_isLockChangeTheme = false;
    int m_loopCountBtnXmas = 0;
    bool m_listening = false;
    std::string m_arrivalPopup;
};

}  // namespace Quofen::Tessiro::UI
