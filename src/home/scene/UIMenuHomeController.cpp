/*
 * Runs the home screen from opening to closing. Start registers on the event bus, puts up the
 * first page, theme and arrival popup, then sets the event buttons; from then on bus events,
 * finished countdowns and button presses drive the same small refresh methods again. The theme
 * choice lives in Prefs, so the theme button writes it first and SetupUIXMas reads it back to draw
 * the result. Scene parts are plain pointers that may be null and are tested before use. Static
 * fields outlast the scene and carry the first tab and the open count into the next visit.
 */
#include "home/scene/UIMenuHomeController.h"

#include <random>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/analytics/TrackingManager.h"
#include "framework/config/QFPlayerPrefsDefine.h"
#include "framework/core/EventDispatcher.h"
#include "framework/ports/IBattleLauncher.h"
#include "framework/ports/IDateSource.h"
#include "framework/ports/Port.h"
#include "framework/scenes/QFSceneManager.h"
#include "framework/scenes/SceneID.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/popup/UIPopUpManager.h"
#include "framework/ui/popup/UIPopUpRateUs.h"
#include "gamedata/game/GameManager.h"
#include "gamedata/profile/ProfileManager.h"
#include "gameplay/ports/IAdsManager.h"
#include "home/navigation/UIHomeNavigationBar.h"
#include "gamedata/events/EventSeasonDatabase.h"
#include "gamedata/popups/PopUpAutoShowManager.h"
#include "home/tabs/UIHomeTabController.h"
#include "home/eventseason/UITimer.h"
#include "home/xmas/UI_PopUp_XMasReward.h"
#include "home/xmas/UI_PopUp_XMasTut.h"

namespace Quofen::Tessiro::UI {

namespace {

// Bus event names are matched as text, so a poster has to use exactly these strings to reach the
// listeners here.
constexpr const char* ON_EVENT_HAS_CHANGED = "OnEventHasChanged";
constexpr const char* ON_CHANGED_XMAS_CANDY = "On_Changed_XMas_Candy";
constexpr const char* ON_CHANGED_HOME_THEME = "On_Changed_HomeTheme";
constexpr const char* XMAS_PROMOTION_SHOW = "event_xmas_promotion_show";
constexpr const char* XMAS_TUT_COMPLETED = "event_xmas_tut_completed";
// The comparison is strict: 3 candies leave the notice mark off, 4 turn it on.
constexpr int CANDY_NOTICE_ABOVE = 3;
constexpr int XMAS_TUT_GIFT_CANDIES = 4;

// False is passed as the fallback, so a feature without a remote value stays off.
bool Remote(const char* key) { return GameManager::Instance()->RemoteConfigData().GetBool(key, false); }

// The idle loops of the Christmas button; fixed seed, so runs repeat.
std::mt19937& IdleRandom() {
    // Seeded once per process: a reopened home scene continues the sequence instead of restarting
    // it.
    static std::mt19937 random(20241225u);
    return random;
}

void PlayButtonSound() {
    SoundManager::Instance()->PlayButtonSound();
}

// count() returns raw ticks, so the result is in seconds only while LocalTime ticks in seconds. An
// end already passed gives a negative number.
float SecondsUntil(IDateSource::LocalTime end) {
    return static_cast<float>((end - Port<IDateSource>::Get().Now()).count());
}

}  // namespace

// These flags are read before Start runs, because SetupScene there picks the first tab from
// IsTabSearchEnable.
void UIMenuHomeController::Awake() {
    IsTabSearchEnable = Remote("MenuHome_TabSearchEnable");
    IsSongCustomCover = Remote("Song_CustomCover");
    if (m_buttonSongCatory) m_buttonSongCatory->SetActive(Remote("MenuHome_EnableSongOriginal"));
}

void UIMenuHomeController::Start() {
    Port<IAdsManager>::Get().ShowBanner();
    auto* bus = EventDispatcher::Instance();
    bus->RegisterListener(QFEventID::VIPStatusChanged, this, &UIMenuHomeController::OnVIPStatusChanged);
    bus->RegisterListener(ON_EVENT_HAS_CHANGED, this, &UIMenuHomeController::CheckEventButtons);
    bus->RegisterListener(ON_CHANGED_XMAS_CANDY, this, &UIMenuHomeController::OnXMasCandyChanged);
    // Tells OnDisable that there are listeners to take off. A disable before Start, or a second
    // one, then does nothing.
    m_listening = true;
    SetupScene();
    // Without animation, the stored theme is in place at once when the scene opens.
    SetupUIXMas(false);
    TrackingManager::Instance()->LogEvent("scene_menuhome_open");
    ShowArrivalPopup();
    CheckEventButtons();
    if (m_btnXMasAnim)
        m_btnXMasAnim->state().Complete.Connect(this, [this](engine::anim::TrackEntry& e) { OnCompleteBtnXMasAnim(e); });
    // Raised after ShowArrivalPopup has read it, so the first visit of a run sees 0 and does not
    // ask for a rating.
    ++m_CountOpenHomeScene;
}

void UIMenuHomeController::OnDisable() {
    if (!m_listening) return;
    m_listening = false;
    // TryGetInstance may return null, in which case there is no bus left to unregister from. The
    // three removals mirror the registrations in Start and must be kept in step with them.
    if (auto* bus = EventDispatcher::TryGetInstance()) {
        bus->RemoveListener(QFEventID::VIPStatusChanged, this, &UIMenuHomeController::OnVIPStatusChanged);
        bus->RemoveListener(ON_EVENT_HAS_CHANGED, this, &UIMenuHomeController::CheckEventButtons);
        bus->RemoveListener(ON_CHANGED_XMAS_CANDY, this, &UIMenuHomeController::OnXMasCandyChanged);
    }
}

void UIMenuHomeController::SetupScene() {
    SoundManager::Instance()->ListenLastSong(false);
    // Paging needs the remote switch and both parts. If one is missing, the navigation board is
    // hidden and no tab is selected here.
    if (Remote("MenuHome_TabEnable") && m_tabController && m_navigationBar) {
        if (m_boardNavigation) m_boardNavigation->SetActive(true);
        // The tab controller is set up before the bar, which is built from its AllTabInfos.
        m_tabController->Setup(IsTabSearchEnable);
        m_navigationBar->Setup(this, m_tabController->AllTabInfos());
        // A pending search wins over FirstTabShow, but only when the search tab is enabled.
        const HomeTab first = IsTabSearchEnable && IsTabSearchOpening ? HomeTab::Search : FirstTabShow;
        m_tabController->SelectTab(first);
        m_navigationBar->QuickSelectTab(m_tabController->TabIndex(first));
        // A failed match is reported on the opened page, provided that page carries the battle
        // launcher. Opening on the search page skips this.
        if (first != HomeTab::Search) {
            auto& battle = Port<IBattleLauncher>::Get();
            engine::ui::RectTransform* page = m_tabController->CurrentRect();
            if (page && battle.IsMatchingFailed() && battle.CarriesLauncher(page->gameObject()))
                battle.ShowMatchingFailed(page->gameObject(), "server_cant_join");
        }
        if (m_btnHomeGroup) m_btnHomeGroup->SetActive(m_tabController->CurrentTab() == HomeTab::Home);
    } else if (m_boardNavigation) {
        m_boardNavigation->SetActive(false);
    }
    // A requested first tab holds for one opening; the next one starts on Home unless it is set
    // again.
    FirstTabShow = HomeTab::Home;
}

// Shows the rating popup or the automatic ones, not both: the rating branch returns before
// CheckShowPopups.
void UIMenuHomeController::ShowArrivalPopup() {
    m_arrivalPopup.clear();
    auto* profile = ProfileManager::Instance();
    if (m_CountOpenHomeScene > 0 && profile->PC_CanShowPopupRate()) {
        m_arrivalPopup = UIPopUpRateUs::TEMPLATE_PATH;
        if (auto* popups = UIPopUpManager::Instance())
            popups->CreatePopUp(UIPopUpRateUs::TEMPLATE_PATH, PopUpAppearType::None, 0.4f, {}, true, true);
        profile->UpdateRateUsCheck();
        return;
    }
    if (auto* autoShow = PopUpAutoShowManager::Instance()) autoShow->CheckShowPopups();
}

// Pressing the current tab does nothing, not even a sound. The bar is told before the tab
// controller switches, because it needs the index of the old tab as well as the new one, and
// CurrentTab still gives the old one at that point.
void UIMenuHomeController::OnSelectTab(HomeTab tab) {
    if (!m_tabController || tab == m_tabController->CurrentTab()) return;
    PlayButtonSound();
    if (m_navigationBar)
        m_navigationBar->SelectTab(m_tabController->TabIndex(m_tabController->CurrentTab()),
                                   m_tabController->TabIndex(tab));
    m_tabController->SelectTab(tab);
    if (m_btnHomeGroup) m_btnHomeGroup->SetActive(tab == HomeTab::Home);
}

// ---------------------------------------------------------------- events

void UIMenuHomeController::CheckEventButtons() {
    CheckSeasonButton();
    CheckXMasButton();
}

// Shows the gift button while a season is running and restarts its countdown. When the countdown
// ends, CheckEventButtons runs again, so the buttons follow the next season, or hide, without a
// reload.
void UIMenuHomeController::CheckSeasonButton() {
    if (!m_btnSeasonGift) return;
    auto* seasons = Brevani::EventSeason::EventSeasonDatabase::Instance();
    const auto* season = seasons->GetCurrentSeason();
    if (!season) {
        m_btnSeasonGift->SetActive(false);
        return;
    }
    // If no icon is found, the sprite already on the image stays.
    if (m_seasonIcon) { if (auto icon = seasons->GetSeasonIcon(season->ID)) m_seasonIcon->sprite = icon; }
    m_btnSeasonGift->SetActive(true);
    const auto end = Port<IDateSource>::Get().Parse(ProfileManager::Instance()->UserData().EventSeasonEndTime);
    // An end time that cannot be parsed gives a countdown of 0. The callback tests self because
    // the timer may finish after this controller is gone.
    if (m_seasonTimer) {
        engine::Ref<UIMenuHomeController> self(this);
        m_seasonTimer->Setup(end ? SecondsUntil(*end) : 0.0f, [self] {
            if (self) self->CheckEventButtons();
        });
    }
}

// Works like the season button, but the game manager decides whether the event is on. The candy
// mark is refreshed here too, since its event may have been posted while the button was hidden.
void UIMenuHomeController::CheckXMasButton() {
    if (!m_btnXMasEvent) return;
    const bool playing = GameManager::Instance()->IsPlayingEventXMas();
    m_btnXMasEvent->SetActive(playing);
    if (!playing) return;
    OnXMasCandyChanged();
    if (m_xmasTimer) {
        engine::Ref<UIMenuHomeController> self(this);
        m_xmasTimer->Setup(SecondsUntil(ProfileManager::Instance()->XMasEndTime()), [self] {
            if (self) self->CheckEventButtons();
        });
    }
}

void UIMenuHomeController::OnXMasCandyChanged() {
    if (m_notiXMasEvent) m_notiXMasEvent->SetActive(ProfileManager::Instance()->CandyCollected() > CANDY_NOTICE_ABOVE);
}

// Reloads the whole scene rather than patching it. The reload also raises the static open count.
void UIMenuHomeController::OnVIPStatusChanged() { QFSceneManager::Instance()->LoadScene(SceneID::MenuHome, nullptr, false); }

void UIMenuHomeController::OnButtonEventSeason() {
    PlayButtonSound();
    if (auto* popups = UIPopUpManager::Instance())
        popups->CreatePopUp(EVENT_SEASON_POPUP, PopUpAppearType::None, 0.4f, {}, true, false, true);
}

void UIMenuHomeController::OnButtonXMasEvent() {
    PlayButtonSound();
    if (auto* popups = UIPopUpManager::Instance())
        popups->CreatePopUp(XMAS_GACHA_POPUP, PopUpAppearType::None, 0.4f, {}, true, false);
}

void UIMenuHomeController::CheckShowPopUpXMasEventTut() {
    if (!Remote("EventXMasEnable")) return;
    auto* profile = ProfileManager::Instance();
    // With the default of 3, a player with 2 stars and no day of play is turned away, while 2
    // stars and one day of play are enough.
    const int required = GameManager::Instance()->RemoteConfigData().GetInt("RequiredStarsForXMas", 3);
    const bool canShow = profile->GetStarCollected() >= required || profile->CountDayPlayGame() >= 1;
    // The defaults 1 and 0 let a player with neither value stored through.
    if (!canShow || engine::Prefs::GetInt(XMAS_PROMOTION_SHOW, 1) == 0 || engine::Prefs::GetInt(XMAS_TUT_COMPLETED, 0) != 0)
        return;
    engine::Ref<UIMenuHomeController> self(this);
    UI_PopUp_XMasTut::Open([self] {
        if (self) self->OnCloseXMasTut();
    });
}

void UIMenuHomeController::OnCloseXMasTut() {
    // Shown directly, without asking whether the event is running; the next CheckEventButtons
    // decides again.
    if (m_btnXMasEvent) m_btnXMasEvent->SetActive(true);
    if (auto* popups = UIPopUpManager::Instance()) {
        popups->CreatePopUp(XMAS_GACHA_POPUP, PopUpAppearType::None, 0.4f, {}, true, false);
        // The gift's claim joins the player to the event.
        if (auto* gift = popups->CreatePopUp<UI_PopUp_XMasReward>(std::string(XMAS_REWARD_POPUP),
                                                                  PopUpAppearType::None, 0.4f, {}, true, true))
            gift->TakeFreeCandy(XMAS_TUT_GIFT_CANDIES);
    }
}

// ---------------------------------------------------------------- themes

void UIMenuHomeController::SetupUIXMas(bool hasAnimation) {
    // With the event off, both theme buttons are hidden and the backgrounds stay as they were.
    if (!Remote("EventXMasEnable")) {
        if (m_btnDefaultTheme) m_btnDefaultTheme->SetActive(false);
        if (m_btnXMasTheme) m_btnXMasTheme->SetActive(false);
        return;
    }
    const bool xmas = QFPlayerPrefsDefine::IsEnableXMasTheme();
    // The visible button offers the other theme: the default one while Christmas is on, and the
    // reverse.
    if (m_btnDefaultTheme) m_btnDefaultTheme->SetActive(xmas);
    if (m_btnXMasTheme) m_btnXMasTheme->SetActive(!xmas);
    // Forced to 0 or 1 so it can index m_canvasThemes, with 1 - b as the other background.
    const int b = engine::Prefs::GetInt(QFPlayerPrefsDefine::EVENT_XMAS_THEME_ENABLE, 0) != 0 ? 1 : 0;
    if (m_canvasThemes.size() < 2 || !m_canvasThemes[0] || !m_canvasThemes[1]) return;
    engine::ui::CanvasGroup* shown = m_canvasThemes[b];
    engine::ui::CanvasGroup* other = m_canvasThemes[1 - b];
    // Last sibling draws on top, so the new background fades in over the old one, which stays
    // visible beneath until the fade ends.
    shown->transform()->SetAsLastSibling();
    if (hasAnimation) {
        m_isLockChangeTheme = true;
        shown->gameObject()->SetActive(true);
        // Stops an earlier fade of the same group, which would otherwise fight over its alpha.
        engine::Tween::Kill(shown);
        engine::Ref<UIMenuHomeController> self(this);
        engine::Ref<engine::ui::CanvasGroup> otherRef(other);
        engine::Tween::Fade(shown, 1, THEME_FADE_DURATION).OnComplete([self, otherRef] {
            if (otherRef) {
                otherRef->alpha = 0;
                otherRef->gameObject()->SetActive(false);
            }
            if (self) self->m_isLockChangeTheme = false;
        });
        if (m_snowFx) m_snowFx->SetActive(b == 1);
        SetLoopBtnXMasAnim();
    } else {
        shown->gameObject()->SetActive(true);
        shown->alpha = 1;
        other->alpha = 0;
        other->gameObject()->SetActive(false);
        if (m_snowFx) m_snowFx->SetActive(false);
    }
}

void UIMenuHomeController::OnButtonThemeXMas() {
    PlayButtonSound();
    // Presses during the 0.68 second fade make a sound but change nothing, so two fades cannot
    // overlap.
    if (m_isLockChangeTheme) return;
    const char* key = QFPlayerPrefsDefine::EVENT_XMAS_THEME_ENABLE;
    const bool enable = engine::Prefs::GetInt(key, 0) == 0;
    // Stored before SetupUIXMas(true), which reads this value to choose the background.
    engine::Prefs::SetInt(key, enable ? 1 : 0);
    StartRoutine(IEBlenderTexturesChangeTheme(enable));
    TrackingManager::Instance()->LogEvent("xmas_enable_home", "id", enable ? "on" : "off");
    SetupUIXMas(true);
    // Choosing the Christmas look is where a player is invited into the
    // Christmas event.
    if (enable) CheckShowPopUpXMasEventTut();
}

engine::Routine UIMenuHomeController::IEBlenderTexturesChangeTheme(bool isEnableXMas) {
    // Turning Christmas on announces the change 0.25 seconds late; turning it off has no such
    // wait.
    if (isEnableXMas) co_await engine::WaitForSeconds(XMAS_CHANGE_DELAY);
    EventDispatcher::Instance()->PostEvent(ON_CHANGED_HOME_THEME);
}

// Starts a burst of button animations. With the defaults 2 and 4 the count is 2 or 3. Taking the
// larger bound keeps the range valid even if the fields are swapped.
void UIMenuHomeController::SetLoopBtnXMasAnim() {
    if (m_btnXMasAnim) m_btnXMasAnim->state().SetAnimation(0, "button", false);
    // From min up to but not including max; min alone when they are equal.
    const int hi = std::max(m_minIdleLoopCount, m_maxIdleLoopCount - 1);
    m_loopCountBtnXmas = std::uniform_int_distribution<int>(m_minIdleLoopCount, hi)(IdleRandom());
}

void UIMenuHomeController::OnCompleteBtnXMasAnim(engine::anim::TrackEntry&) {
    // Counts plays, including the one just finished: from 2, the first completion leaves 1 and
    // replays, the second leaves 0 and begins the pause.
    --m_loopCountBtnXmas;
    if (m_loopCountBtnXmas <= 0) StartRoutine(IEReplayIdleAnim());
    else if (m_btnXMasAnim) m_btnXMasAnim->state().SetAnimation(0, "button", false);
}

engine::Routine UIMenuHomeController::IEReplayIdleAnim() {
    // Ordering the two times lets them be set either way round. Equal times are used as they are,
    // without drawing a number.
    const float lo = std::min(m_minIdleTime, m_maxIdleTime), hi = std::max(m_minIdleTime, m_maxIdleTime);
    const float wait = lo == hi ? lo : std::uniform_real_distribution<float>(lo, hi)(IdleRandom());
    co_await engine::WaitForSeconds(wait);
    SetLoopBtnXMasAnim();
}

}  // namespace Quofen::Tessiro::UI
