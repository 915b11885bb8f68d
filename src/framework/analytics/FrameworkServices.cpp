/*
 * Builds the outside services from the command line and the settings resource, hands them to the
 * managers, then creates the managers. The order matters: services are in place before the first
 * Instance() call, because creating a manager can already start using them. The HTTP client is
 * shared by the remote-configuration services and driven by a frame hook, while the analytics and
 * attribution services write to the same data folder.
 */
#include "framework/analytics/FrameworkServices.h"

#include <memory>
#include <optional>

#include "engine/core/App.h"
#include "engine/json/JsonRecord.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/DataFolder.h"
#include "engine/resources/Resources.h"
#include "framework/analytics/QF_MMPManager.h"
#include "framework/analytics/TrackingManager.h"
#include "framework/analytics/TrackingServicePort.h"
#include "framework/config/FirebaseManager.h"
#include "framework/config/QFCoreForceUpdate.h"
#include "framework/config/RemoteConfigDataModel.h"
#include "framework/config/UIPopUpForceUpdate.h"
#include "framework/platform/PlatformBridge.h"
#include "framework/platform/QFDeeplinkManager.h"
#include "framework/ports/Port.h"
#include "services/analytics/AnalyticsService.h"
#include "services/analytics/LayeredRemoteConfigService.h"
#include "services/analytics/RemoteConfigService.h"
#include "services/attribution/AttributionSdk.h"

namespace Quofen {

namespace {

struct AnalyticsSettingsFile {
    std::string RemoteConfigSource;
    std::optional<bool> DependenciesAvailable;
};

TESSIRO_RECORD(AnalyticsSettingsFile, RemoteConfigSource, DependenciesAvailable)

AnalyticsSettingsFile ReadSettings() {
    // A missing resource and text that does not parse both end in the default settings: no source
    // and no forced dependency result.
    if (auto text = engine::Resources::LoadText("Settings/Analytics"))
        if (auto settings = engine::json::FromText<AnalyticsSettingsFile>(*text)) return *settings;
    return {};
}

std::string BuiltInRemoteConfigFile() {
    return engine::Resources::FindFile(RemoteConfigDataModel::RESOURCE_PATH, {".json"}).value_or("");
}

}  // namespace

void StartFrameworkServices(const engine::CommandLine& commandLine) {
    PlatformBridge::SetNetworkReachable(!commandLine.Has("offline"));
    PlatformBridge::SetLaunchDeepLink(commandLine.Get("deeplink"));

    const auto settings = ReadSettings();
    const auto dataFolder = engine::platform::DataFolder();

    services::analytics::AnalyticsSettings analyticsSettings;
    // Stays an empty optional when the setting is absent, which is different from false.
    analyticsSettings.ForcedDependencyResult = settings.DependenciesAvailable;
    auto analytics = std::make_shared<services::analytics::AnalyticsService>(dataFolder, analyticsSettings);

    // The client lives as long as the service that holds a reference to it,
    // and is pumped once per frame while the app runs.
    auto http = std::make_shared<engine::net::HttpClient>();
    services::analytics::RemoteConfigSettings remoteSettings;
    remoteSettings.Source =
        settings.RemoteConfigSource.empty() ? BuiltInRemoteConfigFile() : settings.RemoteConfigSource;
    // The service takes the client by plain reference, so the deleter holds a shared pointer to
    // it. The client is therefore released only after the service has been deleted.
    std::shared_ptr<services::analytics::IRemoteConfigService> remote(
        new services::analytics::RemoteConfigService(*http, remoteSettings),
        [http](services::analytics::IRemoteConfigService* p) { delete p; });
    // --remote-config FILE: this run's service answers with the file's
    // values over those of the usual source.
    if (auto file = commandLine.Get("remote-config")) {
        // Copies the usual settings so that only the source differs.
        services::analytics::RemoteConfigSettings fileSettings = remoteSettings;
        fileSettings.Source = *file;
        std::shared_ptr<services::analytics::IRemoteConfigService> top(
            new services::analytics::RemoteConfigService(*http, fileSettings),
            [http](services::analytics::IRemoteConfigService* p) { delete p; });
        // The former remote becomes the lower layer and stays alive inside the new service.
        remote = std::make_shared<services::analytics::LayeredRemoteConfigService>(remote, top);
    }
    // Weak, so the frame hook does not keep the client alive; once the services are gone, the hook
    // finds nothing to pump.
    std::weak_ptr<engine::net::HttpClient> pumped = http;
    engine::App::Current().AddFrameHook(engine::FramePhase::AfterInput, [pumped] {
        if (auto client = pumped.lock()) client->Pump();
    });
    FirebaseManager::SetServices(analytics, remote);

    // Must come before QF_MMPManager::Instance(), which may start its bridge at once; a bridge
    // that finds no SDK returns from Initialize without starting anything.
    QF_MMPManager::SetSdk(std::make_shared<services::attribution::AttributionSdk>(dataFolder));
    Port<ITrackingService>::Set(std::make_shared<TrackingServicePort>());

    UIPopUpForceUpdate::RegisterTemplate();
    QFCoreForceUpdate::InstallAutoInit();

    TrackingManager::Instance();
    FirebaseManager::Instance();
    QF_MMPManager::Instance();
    QFDeeplinkManager::Instance();
}

}  // namespace Quofen
