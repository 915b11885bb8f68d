/*
 * Runs the continue offer as a countdown that ends in exactly one of two ways: Close ends the
 * game, ContinueGame resumes it. Both test and set m_isClosePopup first, so whichever comes first
 * wins and later taps, ad results or subscription events do nothing more to the game. Setup must
 * run before SetupStyle, which uses the controller to place the ad button and draws the fill from
 * the reset countdown. Update drives the time and stands still while an ad is being watched.
 */
#include "gameplay/ui/UIPopUpContinue.h"

#include "gameplay/ports/IAdsManager.h"
#include "framework/ports/Port.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/analytics/TrackingManager.h"
#include "framework/core/EventDispatcherExtension.h"
#include "framework/ui/layout/UIExtensions.h"
#include "framework/ui/popup/UIPopUpManager.h"
#include "framework/records/SongDataModel.h"
#include "gamedata/profile/ProfileManager.h"
#include "gameplay/level/MainGameSceneManager.h"
#include "gameplay/play/BrevaniGamePlay.h"
#include "gameplay/ports/GameplayPorts.h"
#include "gameplay/tiles/NoteSimple.h"

#include <algorithm>

namespace Quofen::Brevani {

namespace {
constexpr const char* VIP_KEY = "UIPopUpContinue.VIP";
}

// A missing profile manager counts as not subscribed.
bool UIPopUpContinue::IsSubscriber() {
    ProfileManager* profile = ProfileManager::TryGetInstance();
    return profile && profile->IsSubscription();
}

void UIPopUpContinue::Setup(BrevaniGamePlay* gameController) {
    m_gameController = gameController;
    m_countdownTime = 0.0f;
    m_isViewingAds = false;
    m_isClosePopup = false;
}

void UIPopUpContinue::SetupStyle() {
    m_isDisplayVIP = IsSubscriber();
    if (m_objCircleStyle) m_objCircleStyle->SetActive(false);
    if (m_noteStyle) m_noteStyle->SetActive(!m_isDisplayVIP);
    if (m_objVIPContinue) m_objVIPContinue->SetActive(m_isDisplayVIP);
    // The ad button is laid over the tile the player has to touch next, so it needs the
    // controller; without one, or without such a tile, the button stays where it was.
    if (!m_isDisplayVIP && m_btnNoteAd && m_gameController) {
        if (NoteSimple* next = m_gameController->GetNoteNeedTouch()) {
            UIPopUpManager* popups = UIPopUpManager::Instance();
            // Bottom plus half the height gives the tile's vertical centre in world units, which
            // is then converted to the popup canvas.
            const engine::Vector3 world{next->transform()->position().x, next->Bottom() + next->HeightInUnit() / 2, 0};
            if (popups && popups->PopupCanvas)
                m_btnNoteAd->transform()->SetPosition(UIExtensions::WorldToUISpace(popups->PopupCanvas.Get(), world));
        }
    }
    m_isAutoClose = true;
    ShowFill();
}

// Halfway, at 1.9 of 3.8 seconds, this gives 0.5. The clamp matters because the last frame or an
// outside tap can push the countdown past m_timeClose.
float UIPopUpContinue::Fill() const { return std::max(0.0f, 1.0f - m_countdownTime / m_timeClose); }

void UIPopUpContinue::ShowFill() {
    if (m_fillNote) m_fillNote->fillAmount = Fill();
    if (m_fillVIP) m_fillVIP->fillAmount = Fill();
}

void UIPopUpContinue::Start() {
    UIPopUp::Start();
    if (m_btnNoteAd) m_btnNoteAd->onClick.AddListener(this, [this] { OnButtonReviveAds(); });
    if (m_btnOutside) m_btnOutside->onClick.AddListener(this, [this] { OnButtonOutside(); });
    if (m_btnVIPContinue) m_btnVIPContinue->onClick.AddListener(this, [this] { OnButtonVIPContinue(); });
}

void UIPopUpContinue::OnEnable() {
    UIPopUp::OnEnable();
    // The flag keeps the listener registered once per enabled period; OnDisable removes it and
    // clears the flag for the next one.
    if (!m_listeningVip) {
        m_listeningVip = true;
        EventDispatcherExtension::RegisterListener(this, QFEventID::VIPStatusChanged, VIP_KEY, [this](const EventParam&) {
            // Becoming a subscriber while the offer is open continues the game at once, even
            // during an ad.
            if (!m_isClosePopup && IsSubscriber()) ContinueGame();
        });
    }
}

void UIPopUpContinue::OnDisable() {
    if (m_listeningVip) EventDispatcherExtension::RemoveListener(this, QFEventID::VIPStatusChanged, VIP_KEY);
    m_listeningVip = false;
}

void UIPopUpContinue::Update() {
    if (m_isViewingAds || m_isClosePopup) return;
    m_countdownTime += engine::Time::deltaTime();
    ShowFill();
    if (m_isAutoClose && m_countdownTime > m_timeClose) Close();
}

// A tap outside does not close the popup but uses up a second of the countdown; Update does the
// closing. Four quick taps add 4 seconds, which exceeds the default 3.8.
void UIPopUpContinue::OnButtonOutside() { m_countdownTime += OUTSIDE_TAP_SECONDS; }

void UIPopUpContinue::OnButtonClose() { Close(); }

void UIPopUpContinue::Close() {
    if (m_isClosePopup) return;
    // Set before the calls below so that a nested Close or ContinueGame returns early.
    m_isClosePopup = true;
    UIPopUp::ClosePopUp(true, false);
    if (m_sceneManager) m_sceneManager->EndGame();
}

void UIPopUpContinue::OnButtonReviveAds() {
    if (m_isViewingAds || m_isClosePopup) return;
    // Set before the request, so the countdown is already frozen and a second tap is ignored even
    // if the result comes straight back.
    m_isViewingAds = true;
    // The result may arrive after the popup is gone, so the callback holds a Ref and checks it
    // instead of capturing this.
    engine::Ref<UIPopUpContinue> self(this);
    Port<IAdsManager>::Get().ViewRewardedVideo(
        IAdsManager::RIVER_CONTINUE,
        [self](bool success) {
            UIPopUpContinue* popup = self.Get();
            if (!popup) return;
            if (success) {
                const std::string& name = GameplayPorts::Current().Session->CurrentSong().Name;
                if (TrackingManager* tracking = TrackingManager::TryGetInstance())
                    tracking->LogEvent(EVENT_VIEW_ADS_TO_CONTINUE, "song_name", name);
                else
                    GameplayPorts::Current().Session->LogEvent(EVENT_VIEW_ADS_TO_CONTINUE);
                popup->ContinueGame();
            } else {
                popup->StartRoutine(popup->ShowNotice());
                // Clearing the flag lets the countdown resume from where it stopped and allows
                // another try, while the notice is still showing.
                popup->m_isViewingAds = false;
            }
        },
        false);
}

void UIPopUpContinue::OnButtonVIPContinue() { ContinueGame(); }

// Shared by the ad reward, the subscriber button and the subscription listener; the guard keeps
// the game from being continued twice.
void UIPopUpContinue::ContinueGame() {
    if (m_isClosePopup) return;
    m_isClosePopup = true;
    m_isViewingAds = false;
    if (m_gameController) m_gameController->ContinueGame();
    // The base close: the game goes on.
    UIPopUp::ClosePopUp(false, false);
}

engine::Routine UIPopUpContinue::ShowNotice() {
    engine::ui::CanvasGroup* notice = m_canvasNotifiAds.Get();
    if (!notice) co_return;
    notice->gameObject()->SetActive(true);
    notice->alpha = 0.0f;
    engine::Tween::Fade(notice, 1.0f, NOTICE_FADE_IN);
    // Waits 0.4 + 2.0 = 2.4 seconds, counting the fade-in, before fading out. The group may have
    // been destroyed meanwhile, so the Ref is read again afterwards.
    co_await engine::WaitForSeconds(NOTICE_FADE_IN + NOTICE_HOLD);
    if (m_canvasNotifiAds) engine::Tween::Fade(m_canvasNotifiAds.Get(), 0.0f, NOTICE_FADE_OUT);
}

} // namespace Quofen::Brevani
