/*
 * Connects the game's screens, game data, loading overlays and start-up to the ads façade, and
 * carries ad events back to them. Most calls go straight to the one AdsManager, while the native
 * ad calls go to AdmobNativeAdsController. Events come from the static hubs in QFAdsEvent, so a
 * port that subscribes keeps the subscription id and gives it back in its destructor. Interstitial
 * events for the screens and overlays are posted to the main thread, where the callback checks
 * that its receiver is still there. AdsPorts::Install puts the SDKs in place first and then
 * registers an object or function for each seam.
 */
#include "ads/ports/AdsPorts.h"

#include <utility>

#include "ads/events/QFAdsEvent.h"
#include "ads/facade/AdsManager.h"
#include "ads/model/QFAds.h"
#include "ads/model/QFAdViewConfiguration.h"
#include "ads/formats/MAXMRecFullScreen.h"
#include "ads/native/AdmobNativeAdsController.h"
#include "ads/native/AdmobNativeView.h"
#include "ads/sdk/AdsSdks.h"
#include "engine/core/MainThread.h"
#include "framework/ports/Port.h"
#include "framework/ui/UISeams.h"
#include "gamedata/config/RemoteConfigView.h"

namespace Quofen::Ads {

namespace {
// Looked up again on each call, so no port holds a façade pointer of its own.
AdsManager& Facade() { return *AdsManager::Instance(); }
}  // namespace

// ---- the game's screens

GameAdsPort::~GameAdsPort() {
    // The hub outlives this port. Listeners removed earlier have left the map, so none is
    // unsubscribed twice.
    for (auto& [token, listener] : m_listeners)
        QFAdsEvent::Interstitial::OnAdShowEvent.Unsubscribe(listener.Subscription);
}

void GameAdsPort::ShowBanner() { Facade().ShowBanner(); }
void GameAdsPort::HideBanner() { Facade().HideBanner(); }

void GameAdsPort::ViewRewardedVideo(const std::string& placement, RewardCallback onResult, bool showPopupUnavailable) {
    // Success and failure are two separate callbacks over one RewardCallback, so it is moved into
    // shared storage that both lambdas own.
    auto answer = std::make_shared<RewardCallback>(std::move(onResult));
    Facade().ViewRewardedVideo(
        [answer] {
            // An empty callback is allowed; calling an empty std::function would throw.
            if (*answer) (*answer)(true);
        },
        [answer] {
            if (*answer) (*answer)(false);
        },
        placement, showPopupUnavailable);
}

bool GameAdsPort::IsRewardedAdsLoaded() const { return Facade().HasVideoRewawrded(); }
int GameAdsPort::CountGamePlayAds() const { return Facade().CountGamePlayAds; }
void GameAdsPort::SetCountGamePlayAds(int count) { Facade().CountGamePlayAds = count; }
bool GameAdsPort::IsEnoughTimeShowInterstitial() { return Facade().IsEnoughTimeShowInterstitial(); }
bool GameAdsPort::IsInterstitialAdsLoaded() const { return Facade().IsInterstitialAdsLoaded(); }

// The façade takes these two arguments in the opposite order.
bool GameAdsPort::ShowInterstitialAds(const std::string& placement, bool force) {
    return Facade().ShowInterstitialAds(force, placement);
}

int GameAdsPort::AddInterstitialShownListener(AdShownCallback callback) {
    auto alive = std::make_shared<bool>(true);
    auto shared = std::make_shared<AdShownCallback>(std::move(callback));
    // The network reports the show on its own thread.
    const QFAdSubscription id = QFAdsEvent::Interstitial::OnAdShowEvent.Subscribe([alive, shared](const QFAdInfo&) {
        // The post owns copies of both pointers, so the flag and the callback stay valid if the
        // listener is removed before the main thread reaches it. The flag is read there, at the
        // last moment, and not when the network reports.
        engine::MainThread::Post([alive, shared] {
            if (*alive && *shared) (*shared)();
        });
    });
    // Tokens count up and are not reused: after listeners 1 and 2, removing 1 still gives the next
    // one 3, so an old token cannot remove a newer listener.
    const int token = m_nextToken++;
    m_listeners[token] = Listener{id, alive};
    return token;
}

void GameAdsPort::RemoveInterstitialShownListener(int token) {
    auto it = m_listeners.find(token);
    // An unknown token, or one already removed, is ignored.
    if (it == m_listeners.end()) return;
    *it->second.Alive = false;
    // This stops later shows; the flag cleared above covers those already posted. The entry is
    // erased last because its subscription id is still read here.
    QFAdsEvent::Interstitial::OnAdShowEvent.Unsubscribe(it->second.Subscription);
    m_listeners.erase(it);
}

bool GameAdsPort::IsNativeAdsLoaded() const {
    // No controller counts as no ad loaded.
    AdmobNativeAdsController* native = AdmobNativeAdsController::TryGetInstance();
    return native && native->IsLoaded();
}

void GameAdsPort::ShowNativeAds(std::function<void()> onClosed, bool blackBackground) {
    // Without a controller this returns without calling onClosed.
    if (AdmobNativeAdsController* native = AdmobNativeAdsController::TryGetInstance())
        native->Show(std::move(onClosed), blackBackground);
}

bool GameAdsPort::IsRemoveAds() const { return QFAds::IsRemoveAds(); }

// ---- the game data

AdsServicePort::~AdsServicePort() {
    // Each entry gives back both subscriptions of one SubscribeAdShown call.
    for (auto& undo : m_unsubscribe) undo();
}

// The start-up's first ads step: the native ads come up with the façade so
// they hear the SDK start.
void AdsServicePort::InitConsent(bool force) {
    AdmobNativeView::Install();
    Facade().InitConsent(force);
}

void AdsServicePort::SetupConfig(const RemoteConfigView& config) {
    // The façade gets a pointer to this local, which is gone once the method returns, so it must
    // copy what it keeps.
    RemoteConfigDataModel record;
    engine::json::FromJson(config.Values(), record);
    Facade().SetupConfig(&record);
}

void AdsServicePort::SubscribeAdShown(std::function<void()> onShown) {
    auto shared = std::make_shared<std::function<void()>>(std::move(onShown));
    // One callable serves both formats, so onShown runs for interstitial and rewarded shows alike.
    auto call = [shared](const QFAdInfo&) {
        if (*shared) (*shared)();
    };
    const QFAdSubscription inter = QFAdsEvent::Interstitial::OnAdShowEvent.Subscribe(call);
    const QFAdSubscription rewarded = QFAdsEvent::Rewarded::OnAdShowEvent.Subscribe(call);
    m_unsubscribe.push_back([inter, rewarded] {
        QFAdsEvent::Interstitial::OnAdShowEvent.Unsubscribe(inter);
        QFAdsEvent::Rewarded::OnAdShowEvent.Unsubscribe(rewarded);
    });
}

// ---- the loading overlays

std::shared_ptr<InterstitialEventsPort> InterstitialEventsPort::Create() {
    // The constructor is private, which rules out std::make_shared.
    std::shared_ptr<InterstitialEventsPort> port(new InterstitialEventsPort());
    // The hub stores the callback, so a shared pointer in it would keep the port alive and its
    // destructor, which unsubscribes, would never run.
    std::weak_ptr<InterstitialEventsPort> weak = port;
    port->m_subscription = QFAdsEvent::Interstitial::OnAdClosedEvent.Subscribe([weak](const QFAdInfo&) {
        engine::MainThread::Post([weak] {
            // The port may have died between the event and this post; then nothing is passed on.
            if (auto self = weak.lock()) self->PostInterstitialClosed();
        });
    });
    return port;
}

InterstitialEventsPort::~InterstitialEventsPort() {
    QFAdsEvent::Interstitial::OnAdClosedEvent.Unsubscribe(m_subscription);
}

// ---- the start-up

bool StartUpAdsHooks::IsAdsSdkStarted() const { return Facade().IsInitSDKSuccess; }
bool StartUpAdsHooks::IsConsentComplete() const { return Facade().IsConsentCompleted; }
bool StartUpAdsHooks::IsAppOpenLoaded() const { return Facade().IsAppOpenAdsLoaded; }
void StartUpAdsHooks::ShowAppOpen() { Facade().ShowAppOpenAds(); }

void StartUpAdsHooks::CreateMRec() { Facade().InitializeMRec(QFAdViewConfiguration(QFAdViewPosition::Centered), true); }

// ---- installation

void AdsPorts::Install(Options options) {
    services::adsim::AdSimulation::Options sdk = AdsSdks::DefaultOptions();
    sdk.AutoClose = options.AutoCloseFullScreen;
    // Installed before any port is set, so the first call that reaches AdsSdks finds these SDKs
    // and not the default ones, which would ignore AutoCloseFullScreen.
    AdsSdks::Install(sdk);
    Port<IAdsManager>::Set(std::make_shared<GameAdsPort>());
    Port<IAdsService>::Set(std::make_shared<AdsServicePort>());
    Port<IInterstitialEvents>::Set(InterstitialEventsPort::Create());
    IGameInitializerHooks::Set(std::make_shared<StartUpAdsHooks>());
    // The façade is looked up when the layout asks, not during installation.
    UISeams::AdHeightPixels = [](bool isMrec) {
        AdsManager& ads = Facade();
        return static_cast<float>(isMrec ? ads.GetMRecHeight() : ads.GetBannerHeight());
    };
    UISeams::HasBanner = [] { return Facade().IsBannerAvailable(); };
    MAXMRecFullScreen::RegisterTemplate();
    MAXMRecFullScreen::SetMRecCalls(
        {[] { Facade().ShowMRec(); }, [] { Facade().HideMRec(); }, [] { Facade().ManualRefreshMRec(); }});
}

}  // namespace Quofen::Ads
