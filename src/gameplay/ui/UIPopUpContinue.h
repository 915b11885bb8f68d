#pragma once

#include "framework/ui/popup/UIPopUp.h"

#include <string>

namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
} // namespace engine::ui

namespace Quofen::Brevani {

class BrevaniGamePlay;
class MainGameSceneManager;

// One more try after a game over: a rewarded ad (or, for a subscriber, a
// tap) continues the game; when the 3.8 s countdown runs out or the popup is
// closed, the game ends.
class UIPopUpContinue : public UIPopUp {
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Ingame/UIPopUpContinue";
    static constexpr const char* EVENT_VIEW_ADS_TO_CONTINUE = "view_ads_to_continue";
    static constexpr float NOTICE_FADE_IN = 0.4f;
    static constexpr float NOTICE_HOLD = 2.0f;
    static constexpr float NOTICE_FADE_OUT = 1.0f;
    static constexpr float OUTSIDE_TAP_SECONDS = 1.0f;

    engine::Ref<BrevaniGamePlay> m_gameController;
    engine::Ref<MainGameSceneManager> m_sceneManager;
    engine::Ref<engine::GameObject> m_noteStyle;
    engine::Ref<engine::ui::Button> m_btnNoteAd;
    engine::Ref<engine::ui::Image> m_fillNote;
    engine::Ref<engine::GameObject> m_objVIPContinue;
    engine::Ref<engine::ui::Image> m_fillVIP;
    engine::Ref<engine::GameObject> m_objCircleStyle;
    engine::Ref<engine::ui::CanvasGroup> m_canvasNotifiAds;
    engine::Ref<engine::ui::Button> m_btnOutside;
    engine::Ref<engine::ui::Button> m_btnVIPContinue;

    float m_timeClose = 3.8f;

    // A fresh offer: the play loop, countdown 0, no ad being watched.
    void Setup(BrevaniGamePlay* gameController);
    void SetupStyle();

    void OnButtonReviveAds();
    void OnButtonClose();
    void OnButtonOutside();
    void OnButtonVIPContinue();
    void ContinueGame();

    float CountdownTime() const { return m_countdownTime; }
    // The fill the countdown shows: 1 at the start, 0 when time is up.
    float Fill() const;
    bool IsViewingAds() const { return m_isViewingAds; }
    bool IsClosed() const { return m_isClosePopup; }
    bool IsDisplayVIP() const { return m_isDisplayVIP; }


    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Close();
    void ShowFill();
    engine::Routine ShowNotice();
    static bool IsSubscriber();

    float m_countdownTime = 0.0f;
    bool m_isAutoClose = true;
    bool m_isViewingAds = false;
    bool m_isClosePopup = false;
    bool m_isDisplayVIP = false;
    bool m_listeningVip = false;
};

} // namespace Quofen::Brevani
