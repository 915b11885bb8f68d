/*
 * Builds the surroundings the framework tests run in: an engine stepped by hand, fakes for
 * analytics, remote configuration and attribution, and a host and a profile the tests can edit.
 * The constructor clears the framework's static state and then installs the fakes in it, and the
 * destructor takes them out again. Tests steer the code through the shared members and read
 * results back from them. As the state is global, only one environment should be alive at a time.
 */
#pragma once
// A headless engine with the framework's services swapped for test doubles,
// and a record of the framework events in the order they were posted.
#include <memory>
#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "framework/analytics/IProfileHooks.h"
#include "framework/analytics/QF_MMPManager.h"
#include "framework/config/FirebaseManager.h"
#include "framework/config/LocalRemoteConfigHost.h"
#include "framework/core/EventDispatcher.h"
#include "framework/platform/PlatformBridge.h"
#include "services/analytics/FakeAnalyticsService.h"
#include "services/analytics/FakeRemoteConfigService.h"
#include "services/attribution/FakeAttributionSdk.h"

class FrameworkTestEnv {
public:
    // Both flags go to the analytics fake alone; the defaults make its dependencies available and
    // have it answer at once.
    explicit FrameworkTestEnv(bool dependenciesAvailable = true, bool answerAtOnce = true)
        : analytics(std::make_shared<services::analytics::FakeAnalyticsService>(dependenciesAvailable, answerAtOnce)),
          remote(std::make_shared<services::analytics::FakeRemoteConfigService>()),
          attribution(std::make_shared<services::attribution::FakeAttributionSdk>()),
          host(std::make_shared<Quofen::LocalRemoteConfigHost>()),
          profile(std::make_shared<Quofen::IProfileHooks>()) {
        // Each reset stands before the matching setter, so the fakes go into cleared state and are
        // not wiped again.
        Quofen::PlatformBridge::Reset();
        // Reports success without opening anything.
        Quofen::PlatformBridge::SetUrlOpener([](const std::string&) { return true; });
        Quofen::FirebaseManager::ResetStatics();
        Quofen::FirebaseManager::SetServices(analytics, remote);
        Quofen::QF_MMPManager::ResetStatics();
        Quofen::QF_MMPManager::SetSdk(attribution);
        Quofen::IRemoteConfigHost::Set(host);
        Quofen::IProfileHooks::Set(profile);
        Record(Quofen::QFEventID::FirebaseInitSuccess, "init_success");
        Record(Quofen::QFEventID::FirebaseLoadRemoteCompleted, "remote_completed");
        Record(Quofen::QFEventID::DeeplinkOpen, "deeplink_open");
    }
    // Runs while the members are still alive, so the statics let go of the fakes before the engine
    // is torn down.
    ~FrameworkTestEnv() {
        Quofen::FirebaseManager::ResetStatics();
        Quofen::QF_MMPManager::ResetStatics();
        Quofen::PlatformBridge::Reset();
        Quofen::IRemoteConfigHost::Set(nullptr);
        Quofen::IProfileHooks::Set(nullptr);
    }

    // Adds a listener that appends `label` to posted on every post of id.
    void Record(Quofen::QFEventID id, std::string label) {
        // The listener captures this, so the environment must stay at one address and outlive any
        // posting of these events.
        Quofen::EventDispatcher::Instance()->RegisterListener(
            id, Quofen::EventListener::Keyed(nullptr, label, [this, label](const Quofen::EventParam&) {
                posted.push_back(label);
            }));
    }

    // Declared first, so the engine exists before the fakes are made and is destroyed after them.
    engine::testing::Harness harness;
    std::shared_ptr<services::analytics::FakeAnalyticsService> analytics;
    std::shared_ptr<services::analytics::FakeRemoteConfigService> remote;
    std::shared_ptr<services::attribution::FakeAttributionSdk> attribution;
    std::shared_ptr<Quofen::LocalRemoteConfigHost> host;
    std::shared_ptr<Quofen::IProfileHooks> profile;
    // Labels in posting order; a test that wants only its own events clears the list first.
    std::vector<std::string> posted;
};
