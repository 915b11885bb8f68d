#pragma once
// The attribution façade: sets up the attribution bridges and fans every
// report out to all of them. Before the set-up, ad revenue and free events
// wait and go out 0.5 s after it; the other reports are dropped. Conversion
// data coming back becomes two analytics user properties and an event.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "framework/analytics/IMMPBridge.h"
#include "framework/core/SingletonMono.h"
#include "services/attribution/IAttributionSdk.h"

namespace Quofen {

// Read from the settings resource "Settings/Attribution". The developer key
// is a secret: it lives there only and is never logged.
struct MMPSettings {
    bool IsManualSetup = false;
    bool IsWaitCallbackSetup = false;
    std::string DevKey;
    std::string AppID;
    bool GetConversionData = true;
};

TESSIRO_RECORD(MMPSettings, IsManualSetup, IsWaitCallbackSetup, DevKey, AppID, GetConversionData)

class QF_MMPManager : public SingletonMono<QF_MMPManager> {
public:
    static constexpr const char* TYPE_NAME = "QF_MMPManager";
    static constexpr const char* LOG_TAG = "[QF_MMPManager] ";
    static constexpr const char* SETTINGS_RESOURCE = "Settings/Attribution";
    static constexpr const char* BRIDGE_OBJECT_NAME = "QF_AppsFlyer";
    static constexpr double QUEUE_DELAY_SECONDS = 0.5;

    static constexpr const char* CURRENCY = "currency";
    static constexpr const char* VALUE = "value";
    static constexpr const char* ID = "id";
    static constexpr const char* LEVEL_NAME = "level_name";
    static constexpr const char* LEVEL_SUB = "level_sub";
    static constexpr const char* SOURCE = "source";

    bool m_isManualSetup = false;
    bool m_isWaitCallbackSetup = false;
    std::string m_appsflyerAppID;
    bool m_getConversionData = true;

    // The SDK the bridges talk to; set before the manager comes up.
    static void SetSdk(std::shared_ptr<services::attribution::IAttributionSdk> sdk);
    static services::attribution::IAttributionSdk* Sdk();
    // Settings used by the next manager instead of the resource (tests).
    static void OverrideSettings(std::optional<MMPSettings> settings);

    // Queued before the set-up.
    static void LogAdRevenue(int32_t adsMediation, const std::string& monetizationNetwork, double eventRevenue,
                             const std::string& revenueCurrency);
    static void LogEvent(const std::string& eventName);
    static void LogEvent(const std::string& eventName, const std::vector<std::string>& parametersString);
    static void LogEventWithLevel(const std::string& eventName, int32_t level);

    // Dropped before the set-up.
    static void LogEventLevelStart(int32_t level, const std::string& levelType,
                                   const std::vector<std::string>& parametersString);
    static void LogEventLevelFail(int32_t level, const std::string& levelType,
                                  const std::vector<std::string>& parametersString);
    static void LogEventLevelCompleted(int32_t level, const std::string& levelType,
                                       const std::vector<std::string>& parametersString);
    static void LogEventAdsInterstitialShow(const std::string& level, const std::string& source,
                                            const std::string& levelType);
    static void LogEventAdsRewarded(const std::string& level, const std::string& source, const std::string& levelType);
    static void LogEventUserJourney(const std::string& eventName, int32_t level);
    static void LogCurrencyEarn(const std::string& currency, int64_t value, const std::string& source, int32_t level);
    static void LogCurrencySpend(const std::string& currency, int64_t value, const std::string& source, int32_t level);

    void InitConversionData(const std::string& mediaSource, const std::string& campaign);
    void UpdateConversionData() {}

    static bool IsInitCompleted() { return m_initCompleted; }
    static size_t QueuedCount() { return m_queueEvents.size(); }
    const std::string& UAMediaSource() const { return m_UAMediaSource; }
    const std::string& UACampaign() const { return m_UACampaign; }

    // Back to a fresh process (tests): bridges, queue, SDK, settings.
    static void ResetStatics();

    void OnDestroy() override;

protected:
    bool RegisterSingleton() override;

private:
    void OnAdsSdkInitSuccess();
    void StartBridges();
    engine::Routine DrainQueueLater();
    static void ForEachBridge(const std::function<void(IMMPBridge&)>& action);
    static void QueueOrSend(std::function<void(IMMPBridge&)> action);

    std::string m_appsflyerDevKey;
    std::string m_UAMediaSource;
    std::string m_UACampaign;
    bool m_bridgesStarted = false;

    struct BridgeEntry {
        IMMPBridge* Bridge = nullptr;
        std::weak_ptr<void> Life;
    };
    static inline std::vector<BridgeEntry> m_mmpBridge;
    static inline bool m_initCompleted = false;
    static inline std::deque<std::function<void()>> m_queueEvents;
    static inline std::shared_ptr<services::attribution::IAttributionSdk> m_sdk;
    static inline std::optional<MMPSettings> m_settingsOverride;
};

}  // namespace Quofen
