/*
 * Receives the game's attribution reports and passes them to every live bridge. Creating the
 * manager reads the settings and starts the bridge, either at once or after the ads SDK reports
 * success. General events and ad revenue logged before that wait in a queue, which is emptied a
 * short delay after the start; level, ad show, journey and currency reports are sent only once a
 * bridge is running. Conversion data comes back from the bridge through InitConversionData and
 * goes on to TrackingManager.
 */
#include "framework/analytics/QF_MMPManager.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "framework/analytics/MMPAppsFlyer.h"
#include "framework/analytics/TrackingEventName.h"
#include "framework/analytics/TrackingManager.h"
#include "framework/core/EventDispatcher.h"
#include "framework/core/QFLog.h"

namespace Quofen {

// Has to be set before the manager is created, since bridges may be started during registration.
void QF_MMPManager::SetSdk(std::shared_ptr<services::attribution::IAttributionSdk> sdk) { m_sdk = std::move(sdk); }
services::attribution::IAttributionSdk* QF_MMPManager::Sdk() { return m_sdk.get(); }
// Read once, at registration; a later change does not affect a running manager.
void QF_MMPManager::OverrideSettings(std::optional<MMPSettings> settings) { m_settingsOverride = std::move(settings); }

// Clears the state that is shared across instances, so a new manager starts with no bridges,
// queue, SDK or override.
void QF_MMPManager::ResetStatics() {
    m_mmpBridge.clear();
    m_initCompleted = false;
    m_queueEvents.clear();
    m_sdk.reset();
    m_settingsOverride.reset();
}

bool QF_MMPManager::RegisterSingleton() {
    // When the base class refuses this instance, no settings are read and no bridge is started.
    if (!SingletonMono<QF_MMPManager>::RegisterSingleton()) return false;

    // An override wins over the resource, which is then not loaded at all.
    std::optional<MMPSettings> settings = m_settingsOverride;
    if (!settings)
        if (auto text = engine::Resources::LoadText(SETTINGS_RESOURCE))
            settings = engine::json::FromText<MMPSettings>(*text);
    // Reached both when the resource is missing and when its text does not parse.
    if (!settings) {
        QFLog::LogWarningFormat("{0}No attribution settings; the SDK starts without a key", LOG_TAG);
        settings = MMPSettings{};
    }
    m_isManualSetup = settings->IsManualSetup;
    m_isWaitCallbackSetup = settings->IsWaitCallbackSetup;
    m_appsflyerDevKey = settings->DevKey;
    m_appsflyerAppID = settings->AppID;
    m_getConversionData = settings->GetConversionData;

    // Waiting needs both flags. With manual setup on but the callback flag off, the bridge starts
    // right here.
    if (m_isManualSetup && m_isWaitCallbackSetup)
        EventDispatcher::Instance()->RegisterListener(QFEventID::AdsSDKInitSuccess, this,
                                                      &QF_MMPManager::OnAdsSdkInitSuccess);
    else
        StartBridges();
    return true;
}

// Undoes the registration of the waiting path, so the event does not reach a destroyed manager.
void QF_MMPManager::OnDestroy() {
    if (auto* bus = EventDispatcher::TryGetInstance())
        bus->RemoveListener(QFEventID::AdsSDKInitSuccess, this, &QF_MMPManager::OnAdsSdkInitSuccess);
}

void QF_MMPManager::OnAdsSdkInitSuccess() { StartBridges(); }

void QF_MMPManager::StartBridges() {
    // Keeps a repeated ads event from creating a second bridge, which would report everything
    // twice.
    if (m_bridgesStarted) return;
    m_bridgesStarted = true;
    auto* child = engine::GameObject::Create(BRIDGE_OBJECT_NAME);
    // Parented to the manager, so the bridge object belongs to its hierarchy.
    child->transform()->SetParent(transform());
    auto* bridge = child->AddComponent<MMPAppsFlyer>();
    bridge->Initialize(m_appsflyerAppID, m_appsflyerDevKey);
    // The life token lets ForEachBridge notice that the component is gone before it touches the
    // plain pointer.
    m_mmpBridge.push_back({bridge, bridge->LifeToken()});
    // Set only after the bridge is initialized and listed, because from here on reports go
    // straight to the list.
    m_initCompleted = true;
    StartRoutine(DrainQueueLater());
}

engine::Routine QF_MMPManager::DrainQueueLater() {
    // Reports made during this wait are not queued, since m_initCompleted is already true.
    co_await engine::WaitForSeconds(QUEUE_DELAY_SECONDS);
    while (!m_queueEvents.empty()) {
        // Moved out and removed before it runs, so an action that changes the queue cannot disturb
        // the one being executed. Actions added meanwhile are picked up by the same loop.
        auto action = std::move(m_queueEvents.front());
        m_queueEvents.pop_front();
        if (action) action();
    }
}

void QF_MMPManager::ForEachBridge(const std::function<void(IMMPBridge&)>& action) {
    // A copy: a report may add bridges, and dead ones are skipped.
    const auto bridges = m_mmpBridge;
    for (const auto& entry : bridges)
        if (!entry.Life.expired() && entry.Bridge) action(*entry.Bridge);
}

// The action is stored by value and may run much later, so it must own everything it uses.
void QF_MMPManager::QueueOrSend(std::function<void(IMMPBridge&)> action) {
    if (!m_initCompleted) {
        // The bridges are looked up when the action runs, not now, as the list is still empty at
        // this point.
        m_queueEvents.push_back([action = std::move(action)] { ForEachBridge(action); });
        return;
    }
    ForEachBridge(action);
}

void QF_MMPManager::LogAdRevenue(int32_t adsMediation, const std::string& monetizationNetwork, double eventRevenue,
                                 const std::string& revenueCurrency) {
    // Captures copies because the call may be queued beyond the lifetime of the caller's strings.
    QueueOrSend([=](IMMPBridge& b) { b.LogAdRevenue(adsMediation, monetizationNetwork, eventRevenue, revenueCurrency); });
}

void QF_MMPManager::LogEvent(const std::string& eventName) {
    // Nameless events are dropped before they can take a place in the queue.
    if (eventName.empty()) return;
    QueueOrSend([=](IMMPBridge& b) { b.LogEvent(eventName); });
}

void QF_MMPManager::LogEvent(const std::string& eventName, const std::vector<std::string>& parametersString) {
    if (eventName.empty()) return;
    QueueOrSend([=](IMMPBridge& b) { b.LogEvent(eventName, parametersString); });
}

void QF_MMPManager::LogEventWithLevel(const std::string& eventName, int32_t level) {
    // Goes through LogEvent, so the name check and the queue apply here too; level 7 becomes the
    // pair LEVEL_NAME, "7".
    LogEvent(eventName, std::vector<std::string>{LEVEL_NAME, std::to_string(level)});
}

void QF_MMPManager::LogEventLevelStart(int32_t level, const std::string& levelType,
                                       const std::vector<std::string>& parametersString) {
    // Not queued: before a bridge has started, the report is dropped. Capturing by reference works
    // because the action runs before this method returns. The same holds for the reports below.
    if (m_initCompleted) ForEachBridge([&](IMMPBridge& b) { b.LogEventLevelStart(level, levelType, parametersString); });
}

void QF_MMPManager::LogEventLevelFail(int32_t level, const std::string& levelType,
                                      const std::vector<std::string>& parametersString) {
    if (m_initCompleted) ForEachBridge([&](IMMPBridge& b) { b.LogEventLevelFail(level, levelType, parametersString); });
}

void QF_MMPManager::LogEventLevelCompleted(int32_t level, const std::string& levelType,
                                           const std::vector<std::string>& parametersString) {
    if (m_initCompleted)
        ForEachBridge([&](IMMPBridge& b) { b.LogEventLevelCompleted(level, levelType, parametersString); });
}

void QF_MMPManager::LogEventAdsInterstitialShow(const std::string& level, const std::string& source,
                                                const std::string& levelType) {
    if (m_initCompleted) ForEachBridge([&](IMMPBridge& b) { b.LogEventAdsInterstitialShow(level, source, levelType); });
}

void QF_MMPManager::LogEventAdsRewarded(const std::string& level, const std::string& source,
                                        const std::string& levelType) {
    if (m_initCompleted) ForEachBridge([&](IMMPBridge& b) { b.LogEventAdsRewardedShow(level, source, levelType); });
}

void QF_MMPManager::LogEventUserJourney(const std::string& eventName, int32_t level) {
    if (m_initCompleted) ForEachBridge([&](IMMPBridge& b) { b.LogEventUserJourney(eventName, level); });
}

void QF_MMPManager::LogCurrencyEarn(const std::string& currency, int64_t value, const std::string& source,
                                    int32_t level) {
    if (m_initCompleted) ForEachBridge([&](IMMPBridge& b) { b.LogCurrencyEarn(currency, value, source, level); });
}

void QF_MMPManager::LogCurrencySpend(const std::string& currency, int64_t value, const std::string& source,
                                     int32_t level) {
    if (m_initCompleted) ForEachBridge([&](IMMPBridge& b) { b.LogCurrencySpend(currency, value, source, level); });
}

void QF_MMPManager::InitConversionData(const std::string& mediaSource, const std::string& campaign) {
    // Stored even when forwarding is switched off.
    m_UAMediaSource = mediaSource;
    m_UACampaign = campaign;
    if (!m_getConversionData) return;
    auto* tracking = TrackingManager::Instance();
    // The user properties are set first, then the event repeats the same two values as its
    // parameters.
    tracking->SetUserProperty({TrackingManager::USER_MEDIA_SOURCE, mediaSource, TrackingManager::USER_CAMPAIGN, campaign});
    tracking->LogEvent(TrackingEventName::MMP_ATTRIBUTION,
                       std::vector<std::string>{TrackingManager::USER_MEDIA_SOURCE, mediaSource,
                                                TrackingManager::USER_CAMPAIGN, campaign});
}

}  // namespace Quofen
