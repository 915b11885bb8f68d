/*
 * Decides whether an ad may be shown, passes the permitted requests to one mediation controller,
 * and turns what the ad SDKs report back into state, events and analytics. SetupConfig comes
 * first: it stores the remote limits that the show rules read, and its first call also configures
 * the controller and subscribes to the event hub. Interstitial requests run through rights,
 * first-session and cooldown checks. Rewarded requests end in one of two wrapped callbacks, after
 * a polling wait if no video is loaded. Hub handlers copy what they need and hop to the main
 * thread, where they update the cooldown clock, the load flags and the reports that later requests
 * depend on.
 */
#include "ads/facade/AdsManager.h"

#include <memory>
#include <utility>

#include "ads/controller/MAXAdsController.h"
#include "ads/formats/MAXMRecFullScreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "framework/core/QFLog.h"
#include "ads/model/QFAds.h"
#include "ads/settings/QFAdsSettings.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "framework/analytics/QF_MMPManager.h"
#include "framework/analytics/TrackingManager.h"
#include "framework/config/QFGameConfig.h"
#include "framework/config/QFPlayerPrefsDefine.h"
#include "framework/config/ScriptLocalization.h"
#include "framework/core/EventDispatcher.h"
#include "framework/platform/PlatformBridge.h"
#include "framework/ui/loading/LoadingScreenManager.h"
#include "framework/ui/popup/UIPopUpManager.h"
#include "gamedata/profile/ProfileManager.h"

namespace Quofen {

// Static, so it is shared by successive façades. DetectAdsMediation fills it, and the destructor
// clears it only when the controller sits on the façade's own game object.
Ads::AdsController* AdsManager::CurrentAdsController = nullptr;

namespace {

// The game starts the analytics manager; the façade reports to a live one
// and never brings it up itself (null when there is none).
TrackingManager* Tracking() { return TrackingManager::TryGetInstance(); }

// The report is dropped when no tracking manager is alive, so callers need no check of their own.
void Accumulated(const std::string& name, std::vector<std::string> params = {}) {
    if (TrackingManager* t = Tracking()) t->LogEventAccumulated(name, params);
}

void CloseLoading() {
    if (auto* loading = LoadingScreenManager::TryGetInstance()) loading->Close();
}

void Post(QFEventID id) {
    if (auto* bus = EventDispatcher::Instance()) bus->PostEvent(id);
}

// Runs on the main thread against the façade alive then: the SDKs raise the
// hub's events on their own threads, and the façade may be gone by the time
// the step runs.
void OnMain(std::function<void(AdsManager&)> step) {
    // The step is moved into the posted closure because the caller has usually returned by the
    // time it runs. For the same reason a step must capture values, not references to event
    // arguments.
    engine::MainThread::Post([step = std::move(step)] {
        if (AdsManager* ads = AdsManager::TryGetInstance()) step(*ads);
    });
}

// Covers a missing translation: an empty localized string gives the English fallback, so a popup
// never ends up with blank text.
std::string OrFallback(std::string text, const char* fallback) { return text.empty() ? std::string(fallback) : text; }

}  // namespace

AdsManager::~AdsManager() {
    // The hub's events are static and outlive this object. Their handlers look up whichever façade
    // is alive, so leftover subscriptions would make a later façade report each event twice.
    UnsubscribeHub();
    // The controller lives on this object; a newer façade's stays.
    if (CurrentAdsController && CurrentAdsController->gameObject() == gameObject()) CurrentAdsController = nullptr;
}

float AdsManager::Now() { return engine::Time::time(); }

// A missing game configuration counts as "do not skip".
bool AdsManager::SkipAds() {
    QFGameConfig* config = QFGameConfig::TryGetInstance();
    return config && config->IsSkipAds();
}

// Creates the controller on first use, which is why the const getters can call it and why the cast
// is needed. Even a plain query such as IsMRecLoaded may therefore add the component.
Ads::AdsController* AdsManager::Controller() const {
    const_cast<AdsManager*>(this)->DetectAdsMediation();
    return CurrentAdsController;
}

void AdsManager::DetectAdsMediation() {
    if (CurrentAdsController) return;
    CurrentAdsController = gameObject()->AddComponent<MAXAdsController>();
}

void AdsManager::OnEnable() {
    // The flag pairs one registration with one removal, so a repeated OnEnable or OnDisable does
    // nothing.
    if (m_statusListening) return;
    m_statusListening = true;
    EventDispatcher::Instance()->RegisterListener(QFEventID::AdsStatusChange, this, &AdsManager::OnAdsStatusChange);
}

void AdsManager::OnDisable() {
    if (!m_statusListening) return;
    m_statusListening = false;
    if (auto* bus = EventDispatcher::TryGetInstance())
        bus->RemoveListener(QFEventID::AdsStatusChange,
                            EventListener::Method(this, &AdsManager::OnAdsStatusChange));
}

void AdsManager::OnAdsStatusChange() {
    DetectAdsMediation();
    // The removed state is the inverse of IsAdsAvailable, so it covers the skip setting as well as
    // a subscription or an ad-removal purchase.
    Ads::QFAds::SetIsRemoveAds(!IsAdsAvailable());
}

// ---- start-up ----

void AdsManager::InitConsent(bool manualConsentCheck) {
    // The callbacks capture nothing and go through OnMain, so they stay valid if this façade is
    // destroyed while the consent form is open; the flags are then set on the façade alive at that
    // time, if there is one.
    Controller()->InitializeConsent([] { OnMain([](AdsManager& a) { a.IsConsentCompleted = true; }); },
                                    [] { OnMain([](AdsManager& a) { a.IsConsentShowing = true; }); },
                                    manualConsentCheck);
}

void AdsManager::SetupConfig(const RemoteConfigDataModel* remoteConfigData) {
    // Keeps a copy, so the caller's model need not outlive the call. The show rules read this copy
    // each time they run, so new cooldowns apply from the next request.
    m_remoteData = remoteConfigData ? *remoteConfigData : RemoteConfigDataModel{};
    // Only the first call does the full set-up. Later calls push the banner position, app-open and
    // banner source settings; the interstitial backup setting stays as first given.
    if (Initialize(m_remoteData)) return;
    Controller()->UpdateSetting(m_remoteData.BannerPosition, m_remoteData.AppOpenEnable, m_remoteData.UseBannerAdmob);
}

bool AdsManager::Initialize(const RemoteConfigDataModel& remoteConfigData) {
    // Returns true only for the call that did the work. The guard also keeps SubscribeHub from
    // running twice, which would double the reports.
    if (m_isInit) return false;
    m_isInit = true;
    Controller()->SetupSetting(QFAdsSettings::Instance(), remoteConfigData.BannerPosition,
                               remoteConfigData.AppOpenEnable, remoteConfigData.InterstitialLoadBackup,
                               remoteConfigData.UseBannerAdmob);
    SubscribeHub();
    return true;
}

// ---- rights and device ----

bool AdsManager::IsAdsAvailable() const {
    if (SkipAds()) return false;
    ProfileManager* profile = ProfileManager::TryGetInstance();
    // Without a profile nobody is known to hold ad-removal rights, so ads count as available.
    return !profile || (!profile->IsSubscription() && !profile->IsRemoveAds());
}

bool AdsManager::IsNetworkNotAvailable() { return !PlatformBridge::IsNetworkReachable(); }

// ---- interstitials ----

bool AdsManager::IsInterstitialAdsLoaded() const { return Controller()->IsInterstitialAdsLoaded(); }

// Both clocks must have run out. With limits of 60 and 30 seconds, an interstitial closed at 30
// and a rewarded request finished at 80, the answer at 100 is no: 70 seconds pass the first test,
// but 20 fail the second.
bool AdsManager::CooldownsPassed() const {
    const float now = Now();
    return now - m_countTimeInterstitialAds >= m_remoteData.InterstitialTimeShow &&
           now - m_countTimeRewardedAds >= m_remoteData.RewardedTimeShow;
}

bool AdsManager::IsEnoughTimeShowInterstitial() {
    if (!IsAdsAvailable()) return false;
    // This check also writes: for a player whose preference is still 0, and with first-time
    // interstitials turned off, it sets the preference to 1 and answers no, so the next call goes
    // on to the time rules.
    if (engine::Prefs::GetInt(QFPlayerPrefsDefine::FIRST_TIME_JOINGAME_SHOW_ADS, 0) == 0 &&
        !m_remoteData.IsFirstUserShowInterstitial) {
        engine::Prefs::SetInt(QFPlayerPrefsDefine::FIRST_TIME_JOINGAME_SHOW_ADS, 1);
        return false;
    }
    // Until ShowInterstitialAds has shown its first ad, only the first-show delay counts; the
    // number of games played is not looked at.
    if (!m_wasShowAsdFirstTime) return Now() - m_countTimeInterstitialAds >= m_remoteData.InterstitialFirstTimeShow;
    // Enough finished games override both cooldowns. With a maximum of 3, a count of 3 answers yes
    // even if an ad closed a moment ago.
    if (CountGamePlayAds >= m_remoteData.InterstitialMaxTimePlay) return true;
    return CooldownsPassed();
}

// True means the controller was asked to show a loaded ad, not that the ad appeared; a failure to
// show arrives later through the hub. Forcing skips the game count and the cooldowns, but not the
// rights check, the first-session rule or the first-show delay.
bool AdsManager::ShowInterstitialAds(bool forceShowAds, const std::string& placement) {
    if (!IsAdsAvailable()) return false;
    // Stored before the show because the show and closed handlers run later and read the placement
    // from here.
    m_interstitialPlacement = placement;
    if (engine::Prefs::GetInt(QFPlayerPrefsDefine::FIRST_TIME_JOINGAME_SHOW_ADS, 0) == 0) {
        engine::Prefs::SetInt(QFPlayerPrefsDefine::FIRST_TIME_JOINGAME_SHOW_ADS, 1);
        if (!m_remoteData.IsFirstUserShowInterstitial) return false;
    }
    if (m_wasShowAsdFirstTime) {
        // An unforced request is refused only when both routes fail. With a maximum of 3 and
        // cooldowns still running, a count of 2 is refused and a count of 3 goes through.
        if (!forceShowAds && CountGamePlayAds < m_remoteData.InterstitialMaxTimePlay && !CooldownsPassed())
            return false;
        if (IsInterstitialAdsLoaded()) {
            // The count restarts only when an ad is handed over. If none is loaded it is kept, so
            // the next attempt still qualifies.
            CountGamePlayAds = 0;
            Controller()->ShowInterstitialAds();
            return true;
        }
    } else {
        // The first one of the process waits its time even when forced.
        if (Now() - m_countTimeInterstitialAds < m_remoteData.InterstitialFirstTimeShow) return false;
        if (IsInterstitialAdsLoaded()) {
            Controller()->ShowInterstitialAds();
            m_wasShowAsdFirstTime = true;
            CountGamePlayAds = 0;
            return true;
        }
    }
    // Reached only when the rules allowed an ad but none was loaded; refusals by the rules return
    // earlier and are not reported as not ready.
    Accumulated("ads_interstitial_show_notready");
    return false;
}

// Applies no show rules of its own; the callers have already decided that the ad should run.
void AdsManager::ShowInterstitialNow() {
    Controller()->ShowInterstitialAds();
    CountGamePlayAds = 0;
}

bool AdsManager::InterstitialForceShow(std::function<void()> onClose, const std::string& placement,
                                       bool useBreakAdsScreen, float timeDelayShow, float timeCountdownShow,
                                       bool isDisplayCountdown) {
    // Skips the first-session, delay and cooldown rules, so a loaded ad is the only condition
    // here. True means the ad was requested or is scheduled behind the break screen.
    if (!IsInterstitialAdsLoaded()) return false;
    m_interstitialPlacement = placement.empty() ? INTER_DEFAULT : placement;
    if (!useBreakAdsScreen) {
        ShowInterstitialNow();
        return true;
    }
    LoadingScreenManager::Instance()->Show(LoadingScreenType::BreakAds, std::move(onClose), timeCountdownShow,
                                           isDisplayCountdown);
    // The wait covers the delay and the countdown together: a delay of 1.5 and a countdown of 3
    // request the ad 4.5 seconds after the break screen opens.
    StartRoutine(ShowInterstitialAfter(static_cast<double>(timeDelayShow) + timeCountdownShow));
    return true;
}

// A member routine: a lambda's captures would be gone once the routine waits.
engine::Routine AdsManager::ShowInterstitialAfter(double seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    ShowInterstitialNow();
}

// ---- rewarded ----

bool AdsManager::HasVideoRewawrded() const { return Controller()->IsRewardedVideoLoaded(); }

void AdsManager::ViewRewardedVideo(std::function<void()> viewAdsSuccess, std::function<void()> viewAdsFailure,
                                   const std::string& placement, bool showAdsNotAvailable) {
    m_rewardedPlacement = placement;
    // Either wrapper may be called from an SDK thread; the request is over
    // once it reports, so a later background load failure is not noted
    // against the next wait.
    auto wrap = [](std::function<void()> callback) -> Action {
        // The returned wrapper owns the caller's callback, so it can sit in the controller or in a
        // waiting routine long after ViewRewardedVideo has returned.
        return [callback = std::move(callback)] {
            engine::MainThread::Post([callback] {
                // The overlay goes first, so that whatever the callback opens is not closed or
                // covered by it.
                CloseLoading();
                if (callback) callback();
                if (AdsManager* ads = AdsManager::TryGetInstance()) {
                    // Restarts the rewarded cooldown on failure as well as on success. With a
                    // limit of 30 seconds, a request finished at 100 keeps CooldownsPassed false
                    // until 130.
                    ads->m_countTimeRewardedAds = Now();
                    ads->m_isWaitingAdsRewardedShow = false;
                    ads->m_isRewardedLoadFailed = false;
                }
            });
        };
    };
    Action success = wrap(std::move(viewAdsSuccess));
    Action failure = wrap(std::move(viewAdsFailure));
    // With ads skipped the reward is granted straight away, before any overlay, wait or controller
    // call.
    if (SkipAds()) {
        success();
        return;
    }
    // Being offline ends the request only if no video is loaded; one already loaded is still
    // tried. The null success callback keeps NoAdsToShow from granting the skip reward in this
    // case.
    if (!HasVideoRewawrded() && IsNetworkNotAvailable()) {
        NoAdsToShow(nullptr, failure, showAdsNotAvailable);
        return;
    }
    // Must be set before waiting: the request-failed handler notes a failure only while this is
    // true.
    m_isWaitingAdsRewardedShow = true;
    LoadingScreenManager::Instance()->Show(LoadingScreenType::Default);
    if (HasVideoRewawrded()) {
        ShowRewardedNow(success, failure);
        return;
    }
    StartRoutine(WaitToShowRewarded(std::move(success), std::move(failure), showAdsNotAvailable));
}

void AdsManager::ShowRewardedNow(const Action& success, const Action& failure) {
    Controller()->ShowRewardedVideo(success, failure);
    Accumulated("ads_rewarded_show_ready");
}

// The callbacks are taken by value so that they live in the routine's own frame; references would
// dangle after the first wait.
engine::Routine AdsManager::WaitToShowRewarded(Action success, Action failure, bool showAdsNotAvailable) {
    Post(QFEventID::AdsStartWaitToShow);
    // The limit and the keep-loading choice are fixed for this wait, so a configuration that
    // arrives meanwhile affects only later ones.
    const float limit = m_remoteData.RewardedAdsTimeWaitLoad;
    const bool keepLoading = m_remoteData.RewardedAdsKeepLoading;
    float counter = STEP_TIME_WAIT;
    while (true) {
        co_await engine::WaitForSecondsRealtime(STEP_TIME_WAIT);
        // Tested before the failure flag and the limit, so a video that arrives during the last
        // step is still shown.
        if (HasVideoRewawrded()) {
            Controller()->ShowRewardedVideo(success, failure);
            Post(QFEventID::AdsWaitCompleted);
            Accumulated("ads_rewarded_show_ready");
            co_return;
        }
        // Set by the hub's request-failed handler. A failed load ends the wait even when the
        // configuration says to keep loading; the flag is cleared so that it counts once.
        if (m_isRewardedLoadFailed) {
            m_isRewardedLoadFailed = false;
            break;
        }
        // The counter equals the time waited so far in steps of 0.2. With a limit of 0.5 the
        // checks see 0.2, 0.4 and 0.6, so the wait ends after the third step.
        if (!keepLoading && counter > limit) break;
        counter += STEP_TIME_WAIT;
    }
    NoAdsToShow(success, failure, showAdsNotAvailable);
    CloseLoading();
    Post(QFEventID::AdsWaitCompleted);
}

void AdsManager::NoAdsToShow(const Action& showAdsSuccess, const Action& showAdsFailed, bool showAdsNotAvailable) {
    // With skipping allowed the player gets the reward although no video ran, and neither the
    // not-ready report nor the popup follows.
    if (showAdsSuccess && m_remoteData.RewardedCanSkip) {
        // An interstitial stands in if its own rules permit; the result is ignored because the
        // reward does not depend on it. Testing for a loaded ad first avoids a not-ready report
        // and leaves the stored placement alone.
        if (IsInterstitialAdsLoaded()) ShowInterstitialAds(false, REWARDED);
        showAdsSuccess();
        return;
    }
    if (showAdsFailed) showAdsFailed();
    Accumulated("ads_rewarded_show_notready");
    // The flag controls only the popup; the failure callback and the report have already gone out.
    if (!showAdsNotAvailable) return;
    UIPopUpManager::Instance()->CreateNotificationPopUp(NoAdsPopupTitle(), NoAdsPopupMessage(), nullptr);
}

std::string AdsManager::NoAdsPopupTitle() { return OrFallback(ScriptLocalization::FAILED(), "Failed"); }

std::string AdsManager::NoAdsPopupMessage() {
    // The network is checked first, so an offline player is told the likely cause instead of the
    // general message.
    if (IsNetworkNotAvailable()) return "No network available, please connect to the network and try again!";
    return OrFallback(ScriptLocalization::NO_ADS_AVAILABLE(), "No ads available");
}

// ---- pass-throughs ----

bool AdsManager::IsBannerAvailable() const {
    ProfileManager* profile = ProfileManager::TryGetInstance();
    const bool rights = profile && (profile->IsSubscription() || profile->IsRemoveAds());
    // Position 0 rules the banner out whatever the player's rights.
    return !rights && m_remoteData.BannerPosition != 0;
}

// Zero keeps layouts from reserving banner space when ads are skipped, and the controller is not
// created just to answer.
int AdsManager::GetBannerHeight() const { return SkipAds() ? 0 : Controller()->GetBannerHeight(); }

void AdsManager::ShowBanner() {
    if (IsAdsAvailable() && m_remoteData.BannerPosition != 0) Controller()->ShowBanner();
}

// Has no rights check, unlike ShowBanner, so a banner already on screen can still be taken down
// after the player buys ad removal.
void AdsManager::HideBanner() { Controller()->HideBanner(); }

void AdsManager::InitializeMRec(const Ads::QFAdViewConfiguration& adViewConfiguration, bool manualRefresh) {
    Controller()->InitializeMRec(adViewConfiguration, manualRefresh);
}

bool AdsManager::IsMRecLoaded() const { return Controller()->IsMRecLoaded(); }

int AdsManager::GetMRecHeight() const { return SkipAds() ? 0 : Controller()->GetMRecHeight(); }

void AdsManager::ShowMRec() {
    // The medium rectangle shares the banner's position setting, so position 0 turns off both.
    if (IsAdsAvailable() && m_remoteData.BannerPosition != 0) Controller()->ShowMRec();
}

void AdsManager::HideMRec() { Controller()->HideMRec(); }

void AdsManager::ManualRefreshMRec() { Controller()->LoadMRec(); }

void AdsManager::ShowMRecFullScreen(std::function<void()> onAdsClose) {
    engine::GameObject* page = engine::Templates::Instantiate(PATH_MREC_FULLSCREEN, nullptr);
    // Without the template there is no page to close, so the method logs a warning and returns
    // without running onAdsClose.
    if (!page) {
        QFLog::LogWarning(std::string(LOG_TAG) + "no template at " + PATH_MREC_FULLSCREEN);
        return;
    }
    if (auto* screen = page->GetComponent<Ads::MAXMRecFullScreen>()) screen->SetupAds(std::move(onAdsClose));
}

// Position 1 is the only one that allows the collapsible banner, and it must be loaded too;
// ShowBannerCollapsible tests the position but leaves the loaded state to the controller.
bool AdsManager::IsBannerCollapsibleAvailable() const {
    return IsBannerAvailable() && m_remoteData.BannerPosition == 1 && Controller()->IsBannerCollapsibleLoaded();
}

bool AdsManager::IsBannerCollapsibleShowing() const { return Controller()->IsBannerCollapsibleShowing(); }

void AdsManager::ShowBannerCollapsible() {
    if (IsAdsAvailable() && m_remoteData.BannerPosition == 1) Controller()->ShowBannerCollapsible();
}

void AdsManager::HideBannerCollapsible() { Controller()->HideBannerCollapsible(); }

void AdsManager::DestroyBannerCollapsible() { Controller()->DestroyBannerCollapsible(); }

void AdsManager::LoadBannerCollapsible() { Controller()->LoadBannerCollapsible(); }

void AdsManager::ShowAppOpenAds() {
    if (IsAdsAvailable()) Controller()->ShowAppOpen();
}

// ---- hub to analytics ----

template <class E, class F>
void AdsManager::Listen(E& event, F callback) {
    const Ads::QFAdSubscription id = event.Subscribe(std::move(callback));
    // Keeps a reference to the event, so the event must outlive this façade, as the hub's static
    // events do. Subscribing through here is what lets UnsubscribeHub find and undo it.
    m_unsubscribe.push_back([&event, id] { event.Unsubscribe(id); });
}

void AdsManager::UnsubscribeHub() {
    for (auto& undo : m_unsubscribe) undo();
    // Emptying the list makes a second call harmless.
    m_unsubscribe.clear();
}

// Every handler does its work on the main thread: logging, attribution and
// the façade's own state are not safe to touch from an SDK thread.
void AdsManager::SubscribeHub() {
    using Hub = Ads::QFAdsEvent;
    using Ads::QFAdError;
    using Ads::QFAdImpressionData;
    using Ads::QFAdInfo;
    // The handler keeps only the name pointer, so pass string literals. The impression is copied
    // into the posted step because the raise is over by the time it runs.
    auto revenue = [](const char* name) {
        return [name](QFAdImpressionData d) {
            OnMain([name, d](AdsManager&) {
                if (TrackingManager* t = Tracking()) t->LogEvent(name, "revenue", d.Revenue);
            });
        };
    };
    auto accumulated = [](const char* name) {
        // Accepting and ignoring any arguments lets one handler fit events that carry nothing, an
        // error or ad info.
        return [name](auto&&...) { OnMain([name](AdsManager&) { Accumulated(name); }); };
    };
    // Same shape as the helper above, but it logs a plain event instead of an accumulated one.
    auto plain = [](const char* name) {
        return [name](auto&&...) {
            OnMain([name](AdsManager&) {
                if (TrackingManager* t = Tracking()) t->LogEvent(name);
            });
        };
    };

    Listen(Hub::OnSDKInitializeSuccessEvent, [] {
        OnMain([](AdsManager& a) {
            a.IsInitSDKSuccess = true;
            Post(QFEventID::AdsSDKInitSuccess);
        });
    });

    using I = Hub::Interstitial;
    Listen(I::OnAdRequestEvent, accumulated("ads_interstitial_request"));
    Listen(I::OnAdRequestFailedEvent, [](const QFAdError& e) {
        // Copies the message out first; the error is a reference that need not last beyond the
        // raise.
        OnMain([m = e.Message](AdsManager&) { Accumulated("ads_interstitial_request_failed", {"reason", m}); });
    });
    Listen(I::OnAdRequestSuccessEvent, accumulated("ads_interstitial_request_success"));
    Listen(I::OnAdShowEvent, [](const QFAdInfo&) {
        OnMain([](AdsManager& a) {
            TrackingManager* t = Tracking();
            // Without a tracking manager the level and type stay empty, and the attribution report
            // below is still sent.
            const std::string level = t ? t->LevelNameTracking() : std::string();
            const std::string type = t ? t->LevelType : std::string();
            if (t)
                t->LogEvent("ads_interstitial_show", std::vector<std::string>{"level", level, "placement",
                                                                              a.m_interstitialPlacement, "type", type});
            QF_MMPManager::LogEventAdsInterstitialShow(level, a.m_interstitialPlacement, type);
            engine::Log::Info(std::string(LOG_TAG) + "interstitial shown for " + a.m_interstitialPlacement);
        });
    });
    Listen(I::OnAdShowFailedEvent, [](const QFAdError& e) {
        OnMain([m = e.Message](AdsManager&) { Accumulated("ads_interstitial_show_failed", {"reason", m}); });
    });
    Listen(I::OnAdClickedEvent, accumulated("ads_interstitial_click"));
    Listen(I::OnAdClosedEvent, [](const QFAdInfo&) {
        OnMain([](AdsManager& a) {
            // The interstitial cooldown runs from closing, not from showing, so time spent
            // watching the ad does not count towards it.
            a.m_countTimeInterstitialAds = Now();
            Accumulated("ads_interstitial_closed", {"placement", a.m_interstitialPlacement});
        });
    });
    Listen(I::OnAdPaidEvent, revenue("ads_interstitial_paid"));

    using R = Hub::Rewarded;
    Listen(R::OnAdRequestEvent, plain("ads_rewarded_request"));
    Listen(R::OnAdRequestFailedEvent, [](const QFAdError& e) {
        OnMain([m = e.Message](AdsManager& a) {
            if (TrackingManager* t = Tracking()) t->LogEvent("ads_rewarded_request_failed", "reason", m);
            // Failures of background loads are ignored unless a player is waiting; otherwise an
            // old one would end the next wait at its first check.
            if (a.m_isWaitingAdsRewardedShow) a.m_isRewardedLoadFailed = true;
        });
    });
    Listen(R::OnAdRequestSuccessEvent, plain("ads_rewarded_request_success"));
    Listen(R::OnAdShowEvent, [](const QFAdInfo&) {
        OnMain([](AdsManager& a) {
            TrackingManager* t = Tracking();
            const std::string level = t ? t->LevelNameTracking() : std::string();
            const std::string type = t ? t->LevelType : std::string();
            if (t)
                t->LogEvent("ads_rewarded_show",
                            std::vector<std::string>{"placement", a.m_rewardedPlacement, "level", level, "type", type});
            QF_MMPManager::LogEventAdsRewarded(level, a.m_rewardedPlacement, type);
            engine::Log::Info(std::string(LOG_TAG) + "rewarded ad shown for " + a.m_rewardedPlacement);
        });
    });
    Listen(R::OnAdShowFailedEvent, [](const QFAdError& e) {
        OnMain([m = e.Message](AdsManager& a) {
            if (TrackingManager* t = Tracking())
                t->LogEvent("ads_rewarded_show_failed",
                            std::vector<std::string>{"placement", a.m_rewardedPlacement, "reason", m});
        });
    });
    Listen(R::OnAdClosedEvent, [](const QFAdInfo&) {
        OnMain([](AdsManager& a) {
            // Takes down the loading overlay as soon as the video closes. The reward does not hang
            // on this event: the success and failure callbacks go through the controller.
            CloseLoading();
            if (TrackingManager* t = Tracking()) t->LogEvent("ads_rewarded_closed", "placement", a.m_rewardedPlacement);
        });
    });
    Listen(R::OnAdPaidEvent, revenue("ads_rewarded_paid"));

    using B = Hub::Banner;
    Listen(B::OnAdClickedEvent, plain("ads_banner_click"));
    Listen(B::OnAdPaidEvent, revenue("ads_banner_paid"));

    using A = Hub::AppOpen;
    Listen(A::OnAdRequestEvent, [] {
        OnMain([](AdsManager& a) {
            // A new request makes the earlier answer stale, so the flag stays false until a
            // success event sets it again.
            a.IsAppOpenAdsLoaded = false;
            Accumulated("ads_appopen_request");
        });
    });
    Listen(A::OnAdRequestFailedEvent, [](const QFAdError& e) {
        OnMain([text = e.ToString()](AdsManager& a) {
            a.IsAppOpenAdsLoaded = false;
            Accumulated("ads_appopen_request_failed", {"reason", text});
        });
    });
    Listen(A::OnAdRequestSuccessEvent, [](const QFAdInfo&) {
        OnMain([](AdsManager& a) {
            a.IsAppOpenAdsLoaded = true;
            Accumulated("ads_appopen_request_success");
        });
    });
    Listen(A::OnAdShowEvent, accumulated("ads_appopen_show"));
    Listen(A::OnAdShowFailedEvent, [](const QFAdError& e) {
        OnMain([text = e.ToString()](AdsManager&) { Accumulated("ads_appopen_show_failed", {"reason", text}); });
    });
    Listen(A::OnAdClosedEvent, accumulated("ads_appopen_closed"));
    Listen(A::OnAdPaidEvent, revenue("ads_appopen_paid"));

    // Separate from the per-format paid events: raising one of those does not raise this one.
    // Those log revenue under a format's own name, while this one sends the whole impression.
    Listen(Hub::OnAdPaidEvent, [](QFAdImpressionData d) {
        OnMain([d](AdsManager&) {
            if (TrackingManager* t = Tracking())
                t->LogAdImpression(std::string(Ads::QFAdsMediationName(d.Mediation)), d.NetworkName, d.UnitName,
                                   d.Format, d.Revenue, d.Currency);
            // Sent even when no tracking manager is alive. Attribution takes the mediation as a
            // number, whereas the analytics call above takes its name.
            QF_MMPManager::LogAdRevenue(static_cast<int32_t>(d.Mediation), d.NetworkName, d.Revenue, d.Currency);
        });
    });
}

}  // namespace Quofen
