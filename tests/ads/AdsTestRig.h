/*
 * Builds and tears down a complete mediation set-up for one test: clean statics, test settings,
 * simulated SDKs, and then the controller, in that order. Boot takes the controller through
 * consent and settings until the second SDK is up, and a test may script failures or change the
 * settings before calling it. After that, time moves through the harness, and RunUntil and Settle
 * first let pending SDK answers finish so that results do not depend on thread timing. The
 * destructor undoes this while the harness is still alive, with the controller going before the
 * SDKs it talks to.
 */
#pragma once
// A headless App with the simulated SDKs installed, test ad settings and a
// mediation controller on a persistent object, as the ads façade sets it up.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AdsStatics.h"
#include "ads/controller/MAXAdsController.h"
#include "ads/events/QFAdsEvent.h"
#include "ads/model/QFAds.h"
#include "ads/sdk/AdsSdks.h"
#include "ads/settings/QFAdsSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/i18n/DateTime.h"
#include "engine/testing/Harness.h"

namespace Quofen::Ads::testing {

// The ids differ from one another because calls are scripted and counted by unit id.
inline const char* INTER = "t-inter";
inline const char* BACKUP = "t-inter-backup";
inline const char* REWARDED = "t-rewarded";
inline const char* BANNER = "t-banner";
inline const char* MREC = "t-mrec";
inline const char* NET_BANNER = "t-net-banner";
inline const char* NET_APP_OPEN = "t-net-app-open";
inline const char* NET_COLLAPSIBLE = "t-net-collapsible";

class AdsTestRig {
public:
    explicit AdsTestRig(services::adsim::Delivery delivery = services::adsim::Delivery::Frames,
                        engine::testing::Harness::Options options = Quiet())
        : harness(options) {
        ResetAdsStatics();
        QFAdsSettings s;
        s.ApplovinSDKKey = "test-key";
        s.MAX_AdInterstitialID = INTER;
        s.MAX_AdRewardedID = REWARDED;
        s.MAX_AdBannerID = BANNER;
        s.MAX_MRECsID = MREC;
        s.AndroidBannerID = NET_BANNER;
        s.AndroidAppOpenID = NET_APP_OPEN;
        s.AM_AndroidBannerCollapsibleID = NET_COLLAPSIBLE;
        // Kept as a member as well as in the override, because Boot passes this copy to the
        // controller. A test that changes an id before Boot updates both.
        settings = s;
        QFAdsSettings::Override(settings);
        services::adsim::AdSimulation::Options o;
        o.DeliveryMode = delivery;
        // With no load time, the waits a test measures come from the controller's own delays and
        // from the delivery.
        o.LoadLatency = 0;
        AdsSdks::Install(o);
        engine::GameObject* go = engine::GameObject::Create("AdsManager");
        engine::Object::DontDestroyOnLoad(go);
        controller = go->AddComponent<MAXAdsController>();
    }

    ~AdsTestRig() {
        if (controller) engine::Object::Destroy(controller->gameObject());
        // Runs a frame after the Destroy call, while the simulated SDKs are still installed.
        harness.Step();
        for (auto& undo : m_undo) undo();
        Sim().Answers().WaitIdle();
        ResetAdsStatics();
        engine::DateTime::SetClock(nullptr);
        // Heights are scaled by dpi / 160, so 160 makes one unit one pixel again for the next
        // test.
        engine::Screen::SetDpi(160);
    }

    // Static because the constructor uses it as a default argument, before there is a rig.
    static engine::testing::Harness::Options Quiet() {
        engine::testing::Harness::Options o;
        o.render = false;
        return o;
    }

    services::adsim::AdSimulation& Sim() { return AdsSdks::Simulation(); }
    services::adsim::MediationSdk& Mediation() { return AdsSdks::Mediation(); }
    services::adsim::NetworkSdk& Network() { return AdsSdks::Network(); }
    services::adsim::AdScript& Script() { return Sim().Script(); }

    // The façade's start-up: consent, then the settings in the same step.
    void Boot(int bannerPos = 1, bool appOpen = false, bool backup = false, bool admobBanner = false) {
        controller->InitializeConsent([this] { consentCompleted = true; }, nullptr, false);
        controller->SetupSetting(settings, bannerPos, appOpen, backup, admobBanner);
        // ASSERT_TRUE returns from the function it stands in, so Boot has to be void, and a
        // failure here ends Boot but not the calling test.
        ASSERT_TRUE(RunUntil([this] { return controller->IsAdmobInitSuccess(); }));
        Settle();
    }

    bool RunUntil(const std::function<bool()>& pred, double timeout = 30) {
        return harness.RunUntil(
            [&] {
                Sim().Answers().WaitIdle();
                return pred();
            },
            timeout);
    }
    // Lets answers already on their way arrive.
    void Settle(int frames = 3) {
        for (int i = 0; i < frames; ++i) {
            Sim().Answers().WaitIdle();
            harness.Step();
        }
    }

    // Counts requests, whatever their outcome: a load that fails and its retry make two.
    int Loads(const std::string& unit) { return Script().Calls(unit, "load"); }

    // Subscribes for the rig's lifetime.
    template <class E, class F>
    void Listen(E& event, F callback) {
        // The events are static and outlive the rig, so the id is kept for the destructor to
        // unsubscribe. The event is captured by reference and must live at least as long as the
        // rig.
        const QFAdSubscription id = event.Subscribe(std::move(callback));
        m_undo.push_back([&event, id] { event.Unsubscribe(id); });
    }

    // Declared first, so it is built before the other members and destroyed after them.
    engine::testing::Harness harness;
    QFAdsSettings settings;
    MAXAdsController* controller = nullptr;
    bool consentCompleted = false;

private:
    std::vector<std::function<void()>> m_undo;
};

}  // namespace Quofen::Ads::testing
