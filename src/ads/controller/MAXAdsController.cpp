/*
 * Runs consent, SDK start, and the loading, showing and retrying of ads over a mediation SDK, with
 * AdMob components beside it. Loading needs both a started SDK and the ids from SetupSetting,
 * which may come in either order, so CheckRequestAds and CheckRequestAdsAdmob are tried from both
 * sides and do their work once. SDK callbacks post their changes of controller state to the main
 * thread, where interstitial and rewarded ads are requested again after a failure or a close. For
 * a rewarded show, separate close and reward callbacks are merged into one outcome.
 */
#include "ads/controller/MAXAdsController.h"

#include <cmath>
#include <memory>

#include "ads/events/QFAdsEvent.h"
#include "ads/formats/AdmobAppOpenAds.h"
#include "ads/formats/AdmobBannerAds.h"
#include "ads/formats/AdmobBannerCollapsible.h"
#include "ads/formats/MAXAppOpenAds.h"
#include "ads/formats/QFAdFormat.h"
#include "ads/sdk/AdsSdks.h"
#include "ads/settings/QFAdsSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/core/Screen.h"
#include "framework/core/QFLog.h"

namespace Quofen {

using namespace Quofen::Ads;
using services::adsim::AdError;
using services::adsim::AdInfo;
using services::adsim::MediationFormat;
using services::adsim::MediationListener;

namespace {
// Pixels of a size in density-independent units, halves to even.
int DpToPixels(float dp) { return static_cast<int>(std::nearbyint(engine::Screen::dpi() * dp / 160.0f)); }
}  // namespace

QFAdInfo MAXAdsController::ToQFAdInfo(const AdInfo& info) {
    return QFAdInfo{QFAdsMediation::Applovin, info.AdUnitIdentifier, info.AdFormat, info.Revenue, info.Placement};
}

QFAdImpressionData MAXAdsController::ToImpression(const AdInfo& info) {
    QFAdImpressionData data;
    data.Mediation = QFAdsMediation::Applovin;
    data.Revenue = info.Revenue;
    data.NetworkName = info.NetworkName;
    data.UnitName = info.AdUnitIdentifier;
    data.Format = info.AdFormat;
    data.Currency = REVENUE_CURRENCY;
    data.Placement = info.Placement;
    return data;
}

QFAdError MAXAdsController::ToQFAdError(const std::string& unit, const AdError& error) {
    return QFAdError(unit, std::string(services::adsim::ErrorCodeName(error.Code)));
}

float MAXAdsController::GetRetryTime(int retryCount) { return AdRetryTime(retryCount); }

void MAXAdsController::OnMain(std::function<void()> action) {
    engine::Ref<MAXAdsController> self(this);
    engine::MainThread::Post([self, action = std::move(action)] {
        if (self) action();
    });
}

engine::Routine MAXAdsController::After(float seconds, std::function<void()> action) {
    co_await engine::WaitForSeconds(seconds);
    action();
}

engine::Routine MAXAdsController::AfterRealtime(float seconds, std::function<void()> action) {
    co_await engine::WaitForSecondsRealtime(seconds);
    action();
}

void MAXAdsController::OnDestroy() {
    // The ids were collected by the Subscribe methods. Removing them stops further SDK callbacks;
    // work already posted to the main thread is stopped by its own check of self.
    for (int id : m_listeners) AdsSdks::Mediation().RemoveListener(id);
    m_listeners.clear();
}

// ---- consent and SDK start

void MAXAdsController::InitializeConsent(std::function<void()> onConsentCompleted,
                                         std::function<void()> onConsentShowing, bool manualConsentCheck) {
    // The components must exist before the SDKs start, because CheckRequestAdsAdmob and
    // PreloadAllAds skip those that are missing.
    SetupSDK();
    m_requestConsentCompleted = std::move(onConsentCompleted);
    m_consentFormShowing = std::move(onConsentShowing);
    // Both paths end with the completed callback followed by InitializeMAX. This one only waits
    // CONSENT_DELAY; the manual one asks for the consent state and shows a form if ads may not be
    // requested yet.
    if (!manualConsentCheck) {
        StartRoutine(ConsentWait());
        return;
    }
    // This captures a plain this, so each place that calls it first checks self on the main
    // thread.
    auto completed = [this] {
        if (m_requestConsentCompleted) m_requestConsentCompleted();
        InitializeMAX();
    };
    services::adsim::ConsentRequestParameters request;
    request.TagForUnderAgeOfConsent = false;
    engine::Ref<MAXAdsController> self(this);
    AdsSdks::Network().Consent().Update(request, [self, completed](std::optional<services::adsim::FormError> error) {
        engine::MainThread::Post([self, completed, failed = error.has_value()] {
            if (!self) return;
            services::adsim::ConsentInformation& consent = AdsSdks::Network().Consent();
            // A failed update also completes, so start-up never stalls on consent. InitializeMAX
            // passes the real CanRequestAds value to the SDK in either case.
            if (failed || consent.CanRequestAds()) return completed();
            consent.LoadConsentForm([self, completed](std::shared_ptr<services::adsim::ConsentForm> form,
                                                      std::optional<services::adsim::FormError> formError) {
                // Each callback hops to the main thread and checks self again, because the
                // controller may be destroyed between any two steps.
                engine::MainThread::Post([self, completed, form, ok = !formError && form] {
                    if (!self) return;
                    if (!ok) return completed();
                    if (self->m_consentFormShowing) self->m_consentFormShowing();
                    // The form's own error is ignored: closing it, with or without an error, lets
                    // start-up go on.
                    form->Show([self, completed](std::optional<services::adsim::FormError>) {
                        engine::MainThread::Post([self, completed] {
                            if (self) completed();
                        });
                    });
                });
            });
        });
    });
}

engine::Routine MAXAdsController::ConsentWait() {
    co_await engine::WaitForSeconds(CONSENT_DELAY);
    if (m_requestConsentCompleted) m_requestConsentCompleted();
    InitializeMAX();
}

void MAXAdsController::SetupSDK() {
    // DetectAppOpenAds sets m_appOpenAd in both branches, so it marks the set-up as done and a
    // second InitializeConsent adds no duplicate components.
    if (m_appOpenAd) return;
    DetectAppOpenAds();
    m_bannerCollapsible = gameObject()->AddComponent<AdmobBannerCollapsible>();
    m_admobBanner = gameObject()->AddComponent<AdmobBannerAds>();
}

void MAXAdsController::DetectAppOpenAds() {
    const QFAdsSettings& settings = QFAdsSettings::Instance();
    // A mediation app-open id wins over the AdMob one. The choice also decides who starts the
    // component: PreloadAllAds for mediation, CheckRequestAdsAdmob for AdMob.
    if (settings.MAX_AppOpenID.empty()) {
        m_isAppOpenMAX = false;
        m_appOpenID = settings.AndroidAppOpenID;
        m_appOpenAd = gameObject()->AddComponent<AdmobAppOpenAds>();
    } else {
        m_isAppOpenMAX = true;
        m_appOpenID = settings.MAX_AppOpenID;
        m_appOpenAd = gameObject()->AddComponent<MAXAppOpenAds>();
    }
}

void MAXAdsController::InitializeMAX() {
    // The mark has three states: empty means not started or failed, false means a start is under
    // way, and true means started. It is static, so while it holds a value no controller starts
    // the SDK again.
    if (s_isInit.has_value()) return;
    s_isInit = false;
    engine::Ref<MAXAdsController> self(this);
    AdsSdks::Mediation().Initialize(
        QFAdsSettings::Instance().ApplovinSDKKey, AdsSdks::Network().Consent().CanRequestAds(),
        [self](const services::adsim::MediationSdk::Configuration& configuration) {
            const bool success = configuration.IsSuccessfullyInitialized;
            engine::MainThread::Post([self, success] {
                if (self) self->OnSdkInitialized(success);
                else if (!success) s_isInit.reset();
            });
        });
}

void MAXAdsController::OnSdkInitialized(bool success) {
    if (!success) {
        // Nothing loads until the SDK has started, and start-up waits for
        // it: try again with the common back-off.
        s_isInit.reset();
        // Counted before the wait is computed, so the first retry uses GetRetryTime(1), the second
        // GetRetryTime(2), until a success sets the count back to 0.
        ++m_countRetryInit;
        const float wait = GetRetryTime(m_countRetryInit);
        QFLog::LogTag(LOG_TAG, " The ads SDK did not start; trying again in {0} s", wait);
        StartRoutine(After(wait, [this] { InitializeMAX(); }));
        return;
    }
    m_countRetryInit = 0;
    s_isInit = true;
    m_isInitCompleted = true;
    QFAdsEvent::OnSDKInitializeSuccess();
    engine::Ref<MAXAdsController> self(this);
    // AdMob starts only after mediation has. Mediation loading does not wait for it, since
    // CheckRequestAds runs right below.
    AdsSdks::Network().Initialize([self] {
        services::adsim::NetworkSdk::ExecuteInUpdate([self] {
            if (self) self->OnAdmobInitialized();
        });
    });
    CheckRequestAds();
}

void MAXAdsController::OnAdmobInitialized() {
    m_isAdmobInitSuccess = true;
    CheckRequestAdsAdmob();
}

void MAXAdsController::SetupSetting(const QFAdsSettings& adsSettings, int bannerPos, bool appOpenEnable,
                                    bool loadInterstitialBackup, bool useBannerAdmob) {
    m_interstitialAdsID = adsSettings.MAX_AdInterstitialID;
    m_rewardVideoID = adsSettings.MAX_AdRewardedID;
    m_bannerID = adsSettings.MAX_AdBannerID;
    m_MRECsID = adsSettings.MAX_MRECsID;
    m_bannerCollapsibleID = adsSettings.AM_AndroidBannerCollapsibleID;
    m_admobBannerID = adsSettings.AndroidBannerID;
    m_targetBannerPos = bannerPos;
    m_isAppOpenEnable = appOpenEnable;
    m_allowLoadInterstitialBackup = loadInterstitialBackup;
    m_isUseBannerAdmob = useBannerAdmob;
    // Set only after the ids and options are stored, because the two checks below may start
    // loading with them immediately. A later call replaces the stored values but does not preload
    // again.
    m_isSetupConfig = true;
    CheckRequestAds();
    CheckRequestAdsAdmob();
}

void MAXAdsController::CheckRequestAds() {
    // An empty s_isInit also differs from true, so "not started" and "under way" both stop here.
    if (s_isInit != true || !m_isSetupConfig || m_preloaded) return;
    m_preloaded = true;
    // A controller created when the SDK was already running never gets OnSdkInitialized, so the
    // mark is set here as well. The load methods called next refuse to work without it.
    m_isInitCompleted = true;
    PreloadAllAds();
    // The queue is moved out before it runs, so an action that adds to it cannot disturb the loop.
    // The actions come after PreloadAllAds, when the first requests have been made.
    std::vector<std::function<void()>> deferred = std::move(OnInitCompleted);
    OnInitCompleted.clear();
    for (auto& action : deferred) action();
}

void MAXAdsController::CheckRequestAdsAdmob() {
    if (!m_isAdmobInitSuccess || !m_isSetupConfig || m_admobComponentsReady) return;
    m_admobComponentsReady = true;
    // A mediation app-open ad is left out here because PreloadAllAds starts it.
    if (!m_isAppOpenMAX && m_appOpenAd) {
        m_appOpenAd->UpdateEnable(m_isAppOpenEnable);
        m_appOpenAd->Initialize(m_appOpenID);
    }
    if (m_bannerCollapsible) m_bannerCollapsible->Initialize(m_bannerCollapsibleID, m_targetBannerPos);
    if (!m_admobBannerID.empty() && m_admobBanner) m_admobBanner->Initialize(m_admobBannerID, m_targetBannerPos);
}

void MAXAdsController::PreloadAllAds() {
    if (m_isAppOpenMAX && m_appOpenAd) {
        m_appOpenAd->UpdateEnable(m_isAppOpenEnable);
        m_appOpenAd->Initialize(m_appOpenID);
    }
    // Each format subscribes before its first request, so the answer cannot arrive without a
    // listener.
    SubscribeInterstitial();
    // With a backup unit allowed and configured, only the backup is requested here, after a delay.
    // The main unit's turn then comes when an interstitial closes or fails to display, as both
    // handlers call RequestInterstitialAds.
    if (!m_allowLoadInterstitialBackup || BackupID().empty()) RequestInterstitialAds();
    else StartRoutine(After(RELOAD_BACKUP_DELAY, [this] { RequestInterstitialBackup(); }));
    SubscribeRewarded();
    LoadRewardedAd();
    SubscribeBanner();
    LoadBanner();
}

// ---- interstitials

std::string MAXAdsController::BackupID() const { return QFAdsSettings::Instance().MAX_AdInterstitialBackupID; }

void MAXAdsController::SubscribeInterstitial() {
    // One listener serves the main and the backup unit. The handlers compare the unit id with the
    // main one and treat any other id as the backup, which has its own retry count, loading mark
    // and ad details.
    engine::Ref<MAXAdsController> self(this);
    MediationListener l;
    l.OnAdLoaded = [self](const std::string& unit, const AdInfo& info) {
        engine::MainThread::Post([self, unit, info] {
            if (!self) return;
            if (unit == self->m_interstitialAdsID) {
                self->m_countRetryInterstitial = 0;
                self->m_isLoadingInterstitial = false;
                self->m_interstitialInfor = info;
            } else {
                self->m_countRetryInterstitialBackup = 0;
                self->m_isLoadingInterstitialBackup = false;
                self->m_interstitialBackupInfor = info;
            }
            QFAdsEvent::Interstitial::OnAdRequestSuccess(ToQFAdInfo(info));
        });
    };
    l.OnAdLoadFailed = [self](const std::string& unit, const AdError& error) {
        engine::MainThread::Post([self, unit, error] {
            if (!self) return;
            QFAdsEvent::Interstitial::OnAdRequestFailed(ToQFAdError(unit, error));
            MAXAdsController* c = self.Get();
            if (unit == c->m_interstitialAdsID) {
                // The loading mark must be cleared before the retry, or RequestInterstitialAds
                // would return at its guard. Two failures in a row wait GetRetryTime(1) and then
                // GetRetryTime(2); a load in between resets the count, so the next failure waits
                // GetRetryTime(1) again.
                c->m_isLoadingInterstitial = false;
                ++c->m_countRetryInterstitial;
                c->StartRoutine(c->After(GetRetryTime(c->m_countRetryInterstitial), [c] { c->RequestInterstitialAds(); }));
            } else {
                c->m_isLoadingInterstitialBackup = false;
                ++c->m_countRetryInterstitialBackup;
                c->StartRoutine(
                    c->After(GetRetryTime(c->m_countRetryInterstitialBackup), [c] { c->RequestInterstitialBackup(); }));
            }
        });
    };
    l.OnAdDisplayFailed = [self](const std::string& unit, const AdError& error, const AdInfo&) {
        // The event is raised directly in the SDK's callback, while the change of state below
        // waits for the main thread.
        QFAdsEvent::Interstitial::OnAdShowFailed(ToQFAdError(unit, error));
        engine::MainThread::Post([self, unit] {
            if (!self) return;
            // A backup ad that cannot be shown is not picked again.
            if (unit != self->m_interstitialAdsID) self->m_interstitialBackupInfor.reset();
            self->RequestInterstitialAds();
        });
    };
    l.OnAdDisplayed = [](const std::string&, const AdInfo& info) {
        QFAdsEvent::Interstitial::OnAdShow(ToQFAdInfo(info));
        QFAdsEvent::SetShowingAds(true);
    };
    l.OnAdHidden = [self](const std::string& unit, const AdInfo& info) {
        engine::MainThread::Post([self, unit, info] {
            if (!self) return;
            MAXAdsController* c = self.Get();
            QFAdsEvent::Interstitial::OnAdClosed(ToQFAdInfo(info));
            if (unit != c->m_interstitialAdsID) c->m_interstitialBackupInfor.reset();
            c->RequestInterstitialAds();
            // The showing mark outlives the close by SHOWING_CLEAR_DELAY, so code that runs just
            // after the close still sees an ad as showing.
            c->StartRoutine(c->After(SHOWING_CLEAR_DELAY, [] { QFAdsEvent::SetShowingAds(false); }));
        });
    };
    l.OnAdRevenuePaid = [](const std::string&, const AdInfo& info) {
        const QFAdImpressionData impression = ToImpression(info);
        // Each payment raises the event of its format and the general one, so a listener that sums
        // revenue should use one of them, not both.
        QFAdsEvent::Interstitial::OnAdPaid(impression);
        QFAdsEvent::OnAdPaid(impression);
    };
    m_listeners.push_back(AdsSdks::Mediation().AddListener(MediationFormat::Interstitial, l));
}

void MAXAdsController::RequestInterstitialAds() {
    // Retries, closes and outside callers may all ask at once; the loading mark reduces them to
    // one request in flight.
    if (!m_isInitCompleted || m_isLoadingInterstitial || m_interstitialAdsID.empty()) return;
    // Dropping the details makes the main unit count as not loaded until OnAdLoaded stores new
    // ones, even if an ad was ready before this call.
    m_interstitialInfor.reset();
    m_isLoadingInterstitial = true;
    AdsSdks::Mediation().LoadInterstitial(m_interstitialAdsID);
    QFAdsEvent::Interstitial::OnAdRequest();
}

void MAXAdsController::RequestInterstitialBackup() {
    const std::string id = BackupID();
    // The SDK start is not checked here: PreloadAllAds runs after it, and UpdateInterstitialConfig
    // checks before scheduling.
    if (id.empty() || m_isLoadingInterstitialBackup) return;
    m_interstitialBackupInfor.reset();
    m_isLoadingInterstitialBackup = true;
    AdsSdks::Mediation().LoadInterstitial(id);
    QFAdsEvent::Interstitial::OnAdRequest();
}

bool MAXAdsController::IsInterstitialAdsLoaded() {
    // A loaded backup counts only while backups are allowed. Switching them off keeps its details
    // but hides them from this answer.
    return m_interstitialInfor.has_value() || (m_interstitialBackupInfor.has_value() && m_allowLoadInterstitialBackup);
}

void MAXAdsController::ShowInterstitialAds() {
    if (!IsInterstitialAdsLoaded()) return;
    // When both units are ready the backup goes first. The same two conditions are used as in
    // IsInterstitialAdsLoaded, so a disallowed backup is never picked.
    if (m_allowLoadInterstitialBackup && m_interstitialBackupInfor) AdsSdks::Mediation().ShowInterstitial(BackupID());
    else AdsSdks::Mediation().ShowInterstitial(m_interstitialAdsID);
}

void MAXAdsController::UpdateInterstitialConfig(bool isLoadBackupID) {
    if (m_allowLoadInterstitialBackup == isLoadBackupID) return;
    m_allowLoadInterstitialBackup = isLoadBackupID;
    // Before the SDK has started it is enough to store the option, because PreloadAllAds reads it
    // later.
    if (isLoadBackupID && m_isInitCompleted)
        StartRoutine(After(RELOAD_BACKUP_DELAY, [this] { RequestInterstitialBackup(); }));
}

// ---- rewarded

void MAXAdsController::SubscribeRewarded() {
    // Close and reward arrive separately, in either order. Reward first: its mark is set, and the
    // check started by the close finds it after REWARD_GRACE and reports success. Close first: the
    // reward callback reports success at once and clears the marks, so the check does nothing.
    // Close without a reward: the check reports failure.
    engine::Ref<MAXAdsController> self(this);
    MediationListener l;
    l.OnAdLoaded = [self](const std::string&, const AdInfo& info) {
        engine::MainThread::Post([self, info] {
            if (!self) return;
            self->m_countRetryRewarded = 0;
            self->m_isLoadingRewarded = false;
            self->m_isRewardedLoaded = true;
            QFAdsEvent::Rewarded::OnAdRequestSuccess(ToQFAdInfo(info));
        });
    };
    l.OnAdLoadFailed = [self](const std::string& unit, const AdError& error) {
        engine::MainThread::Post([self, unit, error] {
            if (!self) return;
            MAXAdsController* c = self.Get();
            QFAdsEvent::Rewarded::OnAdRequestFailed(ToQFAdError(unit, error));
            c->m_isLoadingRewarded = false;
            ++c->m_countRetryRewarded;
            c->StartRoutine(c->After(GetRetryTime(c->m_countRetryRewarded), [c] { c->LoadRewardedAd(); }));
        });
    };
    l.OnAdDisplayed = [](const std::string&, const AdInfo& info) {
        QFAdsEvent::Rewarded::OnAdShow(ToQFAdInfo(info));
        QFAdsEvent::SetShowingAds(true);
    };
    l.OnAdDisplayFailed = [self](const std::string& unit, const AdError& error, const AdInfo&) {
        engine::MainThread::Post([self, unit, error] {
            if (!self) return;
            MAXAdsController* c = self.Get();
            // The pending mark allows one outcome per show, so a display failure that comes after
            // the outcome was reported is not passed on again.
            if (c->m_rewardOutcomePending) c->ReportRewarded(false);
            QFAdsEvent::Rewarded::OnAdShowFailed(ToQFAdError(unit, error));
            c->LoadRewardedAd();
        });
    };
    l.OnAdHidden = [self](const std::string&, const AdInfo& info) {
        engine::MainThread::Post([self, info] {
            if (!self) return;
            MAXAdsController* c = self.Get();
            c->m_isCompletedCloseRewardVideo = true;
            c->m_isRewardedLoaded = false;
            // The show's number travels with the check, so it can tell whether a newer show has
            // begun by the time it wakes.
            c->StartRoutine(c->RewardCloseCheck(c->m_rewardShowId));
            QFAdsEvent::Rewarded::OnAdClosed(ToQFAdInfo(info));
            c->StartRoutine(c->After(SHOWING_CLEAR_DELAY, [] { QFAdsEvent::SetShowingAds(false); }));
        });
    };
    l.OnAdReceivedReward = [self](const std::string&, const services::adsim::Reward&, const AdInfo&) {
        engine::MainThread::Post([self] {
            if (!self) return;
            MAXAdsController* c = self.Get();
            const bool wasClosed = c->m_isCompletedCloseRewardVideo;
            c->m_isCompletedReward = true;
            if (!wasClosed) return;
            // The marks are cleared before the outcome is reported, because the callback may start
            // a new show whose own marks must not be wiped afterwards.
            c->m_isCompletedCloseRewardVideo = false;
            c->m_isCompletedReward = false;
            if (!c->m_rewardOutcomePending) return;  // this show has had its outcome
            c->ReportRewarded(true);
            c->LoadRewardedAd();
        });
    };
    l.OnAdRevenuePaid = [](const std::string&, const AdInfo& info) {
        const QFAdImpressionData impression = ToImpression(info);
        QFAdsEvent::Rewarded::OnAdPaid(impression);
        QFAdsEvent::OnAdPaid(impression);
    };
    m_listeners.push_back(AdsSdks::Mediation().AddListener(MediationFormat::Rewarded, l));
}

void MAXAdsController::LoadRewardedAd() {
    // A request in flight blocks another. An ad that is already loaded does not, so callers decide
    // when a new one is due.
    if (!m_isInitCompleted || m_isLoadingRewarded || m_rewardVideoID.empty()) return;
    m_isLoadingRewarded = true;
    AdsSdks::Mediation().LoadRewardedAd(m_rewardVideoID);
    QFAdsEvent::Rewarded::OnAdRequest();
}

void MAXAdsController::ShowRewardedVideo(std::function<void()> showSuccess, std::function<void()> showFailed) {
    // Marks left by an earlier show (a late reward, a "hidden" after a
    // failed display) never count for this one.
    m_isCompletedCloseRewardVideo = false;
    m_isCompletedReward = false;
    // If show 4 closes and show 5 starts within the grace time, the check carrying 4 sees 5 here
    // and ends without touching the new show's marks or callbacks.
    ++m_rewardShowId;
    m_rewardOutcomePending = true;
    m_showRewardVideoSuccess = std::move(showSuccess);
    m_showRewardVideoFailed = std::move(showFailed);
    AdsSdks::Mediation().ShowRewardedAd(m_rewardVideoID);
}

void MAXAdsController::ReportRewarded(bool success) {
    m_rewardOutcomePending = false;
    // Both callbacks are moved out and the members emptied before either runs, because the
    // callback may call ShowRewardedVideo, which stores new ones in the same members. The explicit
    // nullptr is needed since a moved-from std::function has no guaranteed content.
    std::function<void()> succeeded = std::move(m_showRewardVideoSuccess);
    std::function<void()> failed = std::move(m_showRewardVideoFailed);
    m_showRewardVideoSuccess = nullptr;
    m_showRewardVideoFailed = nullptr;
    if (success && succeeded) succeeded();
    if (!success && failed) failed();
}

engine::Routine MAXAdsController::RewardCloseCheck(unsigned showId) {
    // The grace time gives a reward that arrives after the close a chance to count before the show
    // is reported as failed.
    co_await engine::WaitForSecondsRealtime(REWARD_GRACE);
    if (showId != m_rewardShowId) co_return;         // a new show has begun
    if (!m_isCompletedCloseRewardVideo) co_return;  // the reward has reported this show
    // Read before the marks are cleared, as it decides which callback runs.
    const bool rewarded = m_isCompletedReward;
    m_isCompletedCloseRewardVideo = false;
    m_isCompletedReward = false;
    if (!m_rewardOutcomePending) co_return;  // a failed display has reported it
    ReportRewarded(rewarded);
    LoadRewardedAd();
}

// ---- mediation banner

void MAXAdsController::SubscribeBanner() {
    engine::Ref<MAXAdsController> self(this);
    MediationListener l;
    l.OnAdLoaded = [self](const std::string&, const AdInfo&) {
        engine::MainThread::Post([self] {
            if (!self) return;
            self->m_isBannerLoaded = true;
            self->m_countRetryBanner = 0;
            // The banner follows the last wish recorded in m_allowBannerShow, so a ShowBanner made
            // while it was still loading takes effect now, and a HideBanner keeps it hidden.
            if (self->m_allowBannerShow) self->ShowBanner();
            else self->HideBanner();
        });
    };
    l.OnAdLoadFailed = [self](const std::string&, const AdError&) {
        engine::MainThread::Post([self] {
            if (!self) return;
            MAXAdsController* c = self.Get();
            // Without this mark the retry would stop at LoadBanner's position test, since the
            // failed banner already has the wanted position.
            c->m_isBannerFailedLoad = true;
            ++c->m_countRetryBanner;
            c->StartRoutine(c->After(GetRetryTime(c->m_countRetryBanner), [c] { c->LoadBanner(); }));
        });
    };
    l.OnAdClicked = [](const std::string&, const AdInfo& info) { QFAdsEvent::Banner::OnAdClicked(ToQFAdInfo(info)); };
    l.OnAdRevenuePaid = [](const std::string&, const AdInfo& info) {
        const QFAdImpressionData impression = ToImpression(info);
        QFAdsEvent::Banner::OnAdPaid(impression);
        QFAdsEvent::OnAdPaid(impression);
    };
    m_listeners.push_back(AdsSdks::Mediation().AddListener(MediationFormat::Banner, l));
}

void MAXAdsController::DestroyMediationBanner() {
    // A current position of -1 means that no mediation banner exists, so there is nothing to
    // destroy.
    if (m_currentBannerPos != -1) AdsSdks::Mediation().DestroyBanner(m_bannerID);
    m_isBannerLoaded = false;
}

void MAXAdsController::LoadBanner() {
    if (!m_isInitCompleted || m_targetBannerPos == 0 || m_bannerID.empty()) return;
    // With current and target both 1, nothing happens unless the last load failed. With current 1
    // and target 2, the bottom banner is destroyed and one is created at the top.
    if (m_currentBannerPos == m_targetBannerPos && !m_isBannerFailedLoad) return;
    DestroyMediationBanner();
    m_currentBannerPos = m_targetBannerPos;
    m_isBannerLoaded = false;
    // Cleared for the new attempt, so further calls for the same position are ignored until it
    // fails too.
    m_isBannerFailedLoad = false;
    services::adsim::MediationSdk& sdk = AdsSdks::Mediation();
    sdk.CreateBanner(m_bannerID, m_targetBannerPos == 1 ? services::adsim::AdViewPosition::BottomCenter
                                                        : services::adsim::AdViewPosition::TopCenter);
    sdk.SetBannerExtraParameter(m_bannerID, "adaptive_banner", "true");
    sdk.SetBannerBackgroundColor(m_bannerID, COLOR_BANNER);
    ComputeBannerHeight();
}

void MAXAdsController::ComputeBannerHeight() {
    services::adsim::MediationSdk& sdk = AdsSdks::Mediation();
    int dp = static_cast<int>(sdk.GetAdaptiveBannerHeight(-1));
    // An adaptive height of 0 gives no usable size, so a fixed one for tablets or phones takes its
    // place.
    if (dp == 0) dp = sdk.IsTablet() ? BANNER_HEIGHT_TABLET_DP : BANNER_HEIGHT_DP;
    // For example, 50 units at 420 dpi give 420 * 50 / 160 = 131.25, rounded to 131 pixels.
    m_bannerHeight = DpToPixels(static_cast<float>(dp));
    m_wasCalculateBannerHeight = true;
}

int MAXAdsController::GetBannerHeight() {
    // Lets a layout ask for the height before a banner has been created; later calls reuse the
    // stored value until LoadBanner computes it again.
    if (!m_wasCalculateBannerHeight) ComputeBannerHeight();
    return m_bannerHeight;
}

bool MAXAdsController::IsUseBannerAdmob() const {
    // If the option is on but the AdMob component is missing or disabled, show and hide fall back
    // to the mediation banner.
    return m_isUseBannerAdmob && m_admobBanner && m_admobBanner->IsEnable();
}

void MAXAdsController::ShowBanner() {
    // The wish is stored before the start-up guard, so a call made too early is honoured when the
    // banner loads.
    m_allowBannerShow = true;
    if (!m_isInitCompleted) return;
    if (IsUseBannerAdmob()) m_admobBanner->Show();
    else if (m_isBannerLoaded) AdsSdks::Mediation().ShowBanner(m_bannerID);
    else LoadBanner();
}

void MAXAdsController::HideBanner() {
    m_allowBannerShow = false;
    if (!m_isInitCompleted) return;
    if (IsUseBannerAdmob()) m_admobBanner->Hide();
    else if (!m_bannerID.empty()) AdsSdks::Mediation().HideBanner(m_bannerID);
}

void MAXAdsController::UpdateBannerOption(int bannerPos) {
    // Stored even before the SDK has started, since LoadBanner reads the target when preloading
    // begins.
    m_targetBannerPos = bannerPos;
    if (!m_isInitCompleted) return;
    if (bannerPos != 0 && bannerPos != m_currentBannerPos) {
        LoadBanner();
    } else if (bannerPos == 0) {
        DestroyMediationBanner();
        // A later return to the old position creates the banner again.
        m_currentBannerPos = -1;
    }
}

void MAXAdsController::UpdateSetting(int bannerPos, bool appOpenEnable, bool useAdmobBanner) {
    UpdateBannerOption(bannerPos);
    if (m_appOpenAd) m_appOpenAd->UpdateEnable(appOpenEnable);
    // Must change before ShowBanner is called below, which uses it to choose between the two
    // banners.
    m_isUseBannerAdmob = useAdmobBanner;
    if (useAdmobBanner) {
        // The mediation banner is hidden through the SDK and not through HideBanner, which would
        // clear m_allowBannerShow and so keep the AdMob banner from showing on the next line.
        if (m_isInitCompleted && !m_bannerID.empty()) AdsSdks::Mediation().HideBanner(m_bannerID);
        if (m_allowBannerShow && m_admobBanner) m_admobBanner->Show();
    } else {
        // The component is hidden directly for the same reason: the wish to show must survive the
        // switch, so that the mediation banner can take over.
        if (m_admobBanner) m_admobBanner->Hide();
        if (m_allowBannerShow) ShowBanner();
    }
}

// ---- medium rectangle

void MAXAdsController::SubscribeMRec() {
    // InitializeMRec may be called repeatedly; a second listener would raise each payment event
    // twice.
    if (m_subscribedMRec) return;
    m_subscribedMRec = true;
    engine::Ref<MAXAdsController> self(this);
    MediationListener l;
    l.OnAdLoaded = [self](const std::string&, const AdInfo&) {
        engine::MainThread::Post([self] {
            if (!self) return;
            self->m_isMRECLoaded = true;
            self->m_countRetryMREC = 0;
        });
    };
    l.OnAdRevenuePaid = [](const std::string&, const AdInfo& info) { QFAdsEvent::OnAdPaid(ToImpression(info)); };
    m_listeners.push_back(AdsSdks::Mediation().AddListener(MediationFormat::MRec, l));
}

void MAXAdsController::InitializeMRec(const QFAdViewConfiguration& adViewConfiguration, bool manualRefresh) {
    // Subscribing comes first so that the load report of the new view is not missed.
    SubscribeMRec();
    if (m_isInitCompleted) CreateMRec(adViewConfiguration, manualRefresh);
    else OnInitCompleted.push_back([this, adViewConfiguration, manualRefresh] {
        CreateMRec(adViewConfiguration, manualRefresh);
    });
}

void MAXAdsController::CreateMRec(QFAdViewConfiguration configuration, bool manualRefresh) {
    if (!m_isInitCompleted || m_MRECsID.empty()) return;
    // A newly created view counts as not loaded until its own OnAdLoaded arrives.
    m_isMRECLoaded = false;
    services::adsim::MediationSdk& sdk = AdsSdks::Mediation();
    sdk.CreateMRec(m_MRECsID, configuration.ToMaxAdViewConfiguration());
    if (manualRefresh) sdk.StopMRecAutoRefresh(m_MRECsID);
    m_MRECHeight = DpToPixels(MREC_HEIGHT);
}

void MAXAdsController::LoadMRec() {
    // This replaces an ad that has already loaded. The first one comes from CreateMRec, and
    // because the flag is cleared below, repeated calls do nothing while a load is in flight.
    if (!m_isInitCompleted || m_MRECsID.empty() || !m_isMRECLoaded) return;
    m_isMRECLoaded = false;
    AdsSdks::Mediation().LoadMRec(m_MRECsID);
}

void MAXAdsController::ShowMRec() {
    if (m_isInitCompleted) AdsSdks::Mediation().ShowMRec(m_MRECsID);
}

void MAXAdsController::HideMRec() {
    if (m_isInitCompleted) AdsSdks::Mediation().HideMRec(m_MRECsID);
}

// ---- app-open and collapsible banner

void MAXAdsController::ShowAppOpen() {
    // Until SetupSDK has added the components, this and the collapsible banner calls below do
    // nothing, and their queries answer false.
    if (m_appOpenAd) m_appOpenAd->Show();
}

bool MAXAdsController::IsAppOpenAdsAvailable() { return m_appOpenAd && m_appOpenAd->IsAvailable(); }

void MAXAdsController::LoadBannerCollapsible() {
    if (m_bannerCollapsible) m_bannerCollapsible->Load();
}

bool MAXAdsController::IsBannerCollapsibleLoaded() { return m_bannerCollapsible && m_bannerCollapsible->IsAvailable(); }

bool MAXAdsController::IsBannerCollapsibleShowing() { return m_bannerCollapsible && m_bannerCollapsible->IsShowing(); }

void MAXAdsController::ShowBannerCollapsible() {
    if (m_bannerCollapsible) m_bannerCollapsible->Show();
}

void MAXAdsController::HideBannerCollapsible() {
    if (m_bannerCollapsible) m_bannerCollapsible->Hide();
}

void MAXAdsController::DestroyBannerCollapsible() {
    if (m_bannerCollapsible) m_bannerCollapsible->DestroyAds();
}

// Asks the consent state afresh on each call, so a change made after the SDK started is seen.
bool MAXAdsController::CanRequestAds() const { return AdsSdks::Network().Consent().CanRequestAds(); }

}  // namespace Quofen
