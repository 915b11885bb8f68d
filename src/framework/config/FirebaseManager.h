#pragma once
// Brings up the analytics and remote-configuration service: when the network
// is there and the service's dependencies check out, analytics is switched on
// (IsInitSuccess, FirebaseInitSuccess) and the remote values are fetched and
// written key by key into the live configuration, which its owner installs
// and stores. FirebaseLoadRemoteCompleted tells that remote loading is over,
// whether or not anything was fetched; after a failed fetch it never comes.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "framework/core/SingletonMono.h"
#include "services/analytics/IAnalyticsService.h"
#include "services/analytics/IRemoteConfigService.h"

namespace Quofen {

class FirebaseManager : public SingletonMono<FirebaseManager> {
public:
    static constexpr const char* TYPE_NAME = "FirebaseManager";
    static constexpr const char* LOG_TAG = "[FirebaseManager] ";
    static constexpr int USER_PROPERTY_MAX_CHECKS = 10;

    // The analytics service is ready; becomes true at most once per process.
    static inline bool IsInitSuccess = false;
    // Remote loading is over, fetched or not.
    bool IsLoadRemoteCompleted = false;

    // The service clients this process uses; set before the manager starts.
    static void SetServices(std::shared_ptr<services::analytics::IAnalyticsService> analytics,
                            std::shared_ptr<services::analytics::IRemoteConfigService> remoteConfig);
    static services::analytics::IAnalyticsService* Analytics();

    // Once per process; also run by the game data when it comes up first.
    void Initialize();
    static bool IsNetworkAvaiable();

    // Sets the alternating names and values once the service is ready,
    // checking again every second; dropped after the tenth failed check.
    void AwaitSetUserProperty(std::vector<std::string> parametersString);
    // Pairs 0/1, 2/3, ...; an odd last element is ignored.
    void SetUserProperty(const std::vector<std::string>& parametersString);
    void SetCurrentScreen(const std::string& screenName);

    void InitializeRemoteConfig();
    void HandleRemoteConfigData();

    bool HasInitialized() const { return m_isInit; }

    // Back to a fresh process (tests): readiness and the service handles.
    static void ResetStatics();

    void Start() override;

private:
    engine::Routine AwaitSetUserPropertyRoutine(std::vector<std::string> parametersString);
    void OnDependencies(bool available);

    bool m_isInit = false;
    static inline std::shared_ptr<services::analytics::IRemoteConfigService> m_firebaseRemote;
    static inline std::shared_ptr<services::analytics::IAnalyticsService> m_analytics;
};

}  // namespace Quofen
