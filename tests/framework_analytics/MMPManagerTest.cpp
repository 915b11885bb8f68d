/*
 * Checks how QF_MMPManager starts the attribution SDK, queues or discards early reports, renames
 * events for that SDK and passes conversion data on to analytics. FrameworkTestEnv supplies fake
 * attribution and analytics services that record what reaches them, and the assertions read those
 * records. Order matters: settings are overridden before the first QF_MMPManager::Instance(), and
 * a harness step then lets the managers start. Tests that look at analytics also create
 * TrackingManager and FirebaseManager before that step, since conversion data ends up there as
 * user properties and an event.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "framework/analytics/MMPAppsFlyer.h"
#include "framework/analytics/QF_MMPManager.h"
#include "framework/analytics/TrackingManager.h"
#include "framework_config/FrameworkTestEnv.h"

using namespace Quofen;
using services::attribution::AttributionValues;
using services::attribution::MediationNetwork;

namespace {

// With both flags set, creating the manager and stepping does not start the SDK; that waits for
// AdsSDKInitSuccess. With default settings a single step is enough, as the report translation test
// relies on.
MMPSettings WaitForAds() {
    MMPSettings s;
    s.IsManualSetup = true;
    s.IsWaitCallbackSetup = true;
    s.DevKey = "TestKey0000000000000000";
    s.AppID = "ignored-app-id";
    return s;
}

std::vector<std::string> Kinds(const services::attribution::FakeAttributionSdk& sdk) { return sdk.CallKinds(); }

}  // namespace

TEST(Attribution, EarlyRevenueAndFreeEventsWaitHalfASecondOtherReportsAreLost) {
    FrameworkTestEnv env;
    QF_MMPManager::OverrideSettings(WaitForAds());
    auto* manager = QF_MMPManager::Instance();
    env.harness.Step();
    EXPECT_FALSE(QF_MMPManager::IsInitCompleted());

    // Of these six calls, only the two revenue reports and the named free event are queued. The
    // currency and level-start reports made before init are dropped for good, and the empty name
    // is ignored, which leaves a count of 3.
    QF_MMPManager::LogAdRevenue(0, "net_a", 0.5, "USD");
    QF_MMPManager::LogEvent("free_event");
    QF_MMPManager::LogEvent("");  // nothing for an empty name
    QF_MMPManager::LogCurrencyEarn("coin", 10, "shop", 2);
    QF_MMPManager::LogEventLevelStart(1, "main", {});
    QF_MMPManager::LogAdRevenue(1, "net_b", 0.25, "EUR");
    EXPECT_EQ(QF_MMPManager::QueuedCount(), 3u);
    EXPECT_TRUE(env.attribution->Calls().empty());

    EventDispatcher::Instance()->PostEvent(QFEventID::AdsSDKInitSuccess);
    // PostEvent runs its listeners before it returns, so init has finished here without another
    // step.
    EXPECT_TRUE(QF_MMPManager::IsInitCompleted());
    ASSERT_NE(manager->transform()->Find(QF_MMPManager::BRIDGE_OBJECT_NAME), nullptr);
    // Init does not flush the queue. The SDK has been started, but the three waiting reports are
    // held back for another half second.
    EXPECT_EQ(Kinds(*env.attribution), (std::vector<std::string>{"init", "debug_log", "start"}));
    EXPECT_EQ(env.attribution->Calls()[0].Name, "") << "the app id is not passed on";
    EXPECT_EQ(env.attribution->DevKey(), "TestKey0000000000000000");
    EXPECT_FALSE(env.attribution->DebugLog());

    // The two runs bracket that delay: at 0.4 seconds there is still nothing new, and at 0.6 the
    // whole queue has gone out in the order it was logged, free event between the two revenues.
    env.harness.RunFor(0.4);
    EXPECT_EQ(env.attribution->Calls().size(), 3u);
    env.harness.RunFor(0.2);
    const auto& calls = env.attribution->Calls();
    ASSERT_EQ(Kinds(*env.attribution),
              (std::vector<std::string>{"init", "debug_log", "start", "ad_revenue", "event", "ad_revenue"}));
    EXPECT_EQ(calls[3].Revenue.MonetizationNetwork, "net_a");
    EXPECT_EQ(calls[3].Revenue.Mediation, MediationNetwork::Applovin);
    EXPECT_EQ(calls[4].Name, "free_event");
    EXPECT_EQ(calls[5].Revenue.Mediation, MediationNetwork::Admob);
    EXPECT_EQ(calls[5].Revenue.Currency, "EUR");
    EXPECT_DOUBLE_EQ(calls[5].Revenue.Revenue, 0.25);
}

TEST(Attribution, MediationKindsMapToTheSdkCodes) {
    // Kinds outside the known range, above or below, fall back to Applovin rather than failing.
    const std::vector<std::pair<int32_t, MediationNetwork>> table = {
        {0, MediationNetwork::Applovin}, {1, MediationNetwork::Admob}, {2, MediationNetwork::LevelPlay},
        {9, MediationNetwork::Applovin}, {-1, MediationNetwork::Applovin}};
    for (auto [kind, code] : table) EXPECT_EQ(MMPAppsFlyer::CurrentMediationNetwork(kind), code) << kind;
    // Pins the number behind the enumerator too, because the comparisons above would still pass if
    // the enumerators were renumbered.
    EXPECT_EQ(static_cast<int>(MMPAppsFlyer::CurrentMediationNetwork(0)), 3);
}

TEST(Attribution, ReportsTranslateToTheSdksNamesAndTexts) {
    FrameworkTestEnv env;
    QF_MMPManager::Instance();
    env.harness.Step();
    ASSERT_TRUE(QF_MMPManager::IsInitCompleted());
    // The trailing texts are read as name and value pairs: "extra" goes with "x", and "odd" has no
    // partner and is dropped.
    QF_MMPManager::LogEventLevelStart(3, "main", {"extra", "x", "odd"});
    QF_MMPManager::LogEventUserJourney("tutorial_done", 5);
    QF_MMPManager::LogEventAdsInterstitialShow("4", "result", "main");
    QF_MMPManager::LogEventAdsRewarded("4", "continue", "main");
    QF_MMPManager::LogCurrencySpend("coin", 30, "theme_2", 4);
    // A free event keeps its own name and uses the key level_name, unlike the fixed reports, which
    // use af_level.
    QF_MMPManager::LogEventWithLevel("free", 8);

    std::vector<std::pair<std::string, AttributionValues>> got;
    // Other recorded calls, such as init and start, are skipped so that the list lines up with the
    // six reports above.
    for (const auto& c : env.attribution->Calls())
        if (c.Kind == "event") got.emplace_back(c.Name, c.Values);
    // Numbers travel as text, so level 3 becomes "3". For a currency report the item paid for,
    // "theme_2", takes the placement key.
    const std::vector<std::pair<std::string, AttributionValues>> want = {
        {"af_level_start", {{"af_level", "3"}, {"af_type", "main"}, {"extra", "x"}}},
        {"af_user_journey", {{"af_level", "5"}, {"af_id", "tutorial_done"}}},
        {"af_ads_interstitial_show", {{"af_level", "4"}, {"af_placement", "result"}, {"af_type", "main"}}},
        {"af_ads_rewarded_show", {{"af_level", "4"}, {"af_placement", "continue"}, {"af_type", "main"}}},
        {"af_currency_spend", {{"af_currency", "coin"}, {"af_level", "4"}, {"af_value", "30"}, {"af_placement", "theme_2"}}},
        {"free", {{"level_name", "8"}}},
    };
    EXPECT_EQ(got, want);
}

TEST(Attribution, ConversionDataBecomesUserPropertiesAndAnEvent) {
    FrameworkTestEnv env;
    TrackingManager::Instance();
    FirebaseManager::Instance();
    QF_MMPManager::Instance();
    env.harness.Step();
    // Analytics must be ready before the data arrives, so that the properties and the event can be
    // read straight after delivery.
    ASSERT_TRUE(FirebaseManager::IsInitSuccess);

    // The campaign is left out on purpose. It is stored as empty text and still forwarded, so
    // analytics receives both names each time, while af_status is not forwarded.
    ASSERT_TRUE(env.attribution->DeliverConversionData(R"({"media_source":"promo_net","af_status":"Non-organic"})"));
    auto* manager = QF_MMPManager::Instance();
    EXPECT_EQ(manager->UAMediaSource(), "promo_net");
    EXPECT_EQ(manager->UACampaign(), "");
    using Props = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(env.analytics->UserProperties(), (Props{{"media_source", "promo_net"}, {"campaign", ""}}));
    ASSERT_EQ(env.analytics->EventNames().back(), "mmp_attribution");
    using Params = std::vector<services::analytics::AnalyticsParameter>;
    EXPECT_EQ(env.analytics->Events().back().Parameters, (Params{{"media_source", "promo_net"}, {"campaign", ""}}));
}

TEST(Attribution, MalformedConversionDataIsSurvived) {
    FrameworkTestEnv env;
    TrackingManager::Instance();
    FirebaseManager::Instance();
    QF_MMPManager::Instance();
    env.harness.Step();
    auto* manager = QF_MMPManager::Instance();
    // Startup may already have logged events, so the check is that the count does not grow.
    const size_t eventsBefore = env.analytics->Events().size();

    // Covers an empty text, invalid JSON, valid JSON that is not an object, and an object cut off
    // halfway. Each is taken without a crash and adds no event.
    for (const char* bad : {"", "not json", "[1,2]", "\"text\"", "{\"media_source\":", "null"})
        EXPECT_TRUE(env.attribution->DeliverConversionData(bad)) << bad;
    EXPECT_EQ(env.analytics->Events().size(), eventsBefore);

    // Inside a valid object, odd value types are tolerated: a number is turned into its text and
    // null into an empty text.
    EXPECT_TRUE(env.attribution->DeliverConversionData(R"({"media_source":42,"campaign":null})"));
    EXPECT_EQ(manager->UAMediaSource(), "42");
    EXPECT_EQ(manager->UACampaign(), "");

    const std::string longValue(5000, 'x');
    // The raw string stops just after the campaign's opening quote, so the closing quote and brace
    // are added behind the long value. The stored campaign is then exactly MAX_CONVERSION_VALUE
    // characters long.
    EXPECT_TRUE(env.attribution->DeliverConversionData(R"({"media_source":"ok","campaign":")" + longValue + "\"}"));
    EXPECT_EQ(manager->UACampaign().size(), MMPAppsFlyer::MAX_CONVERSION_VALUE);

    EXPECT_TRUE(env.attribution->DeliverConversionData("{\"campaign\":\"" + std::string(70000, 'y') + "\"}"));
    EXPECT_EQ(manager->UACampaign().size(), MMPAppsFlyer::MAX_CONVERSION_VALUE) << "an over-long text is ignored";
}

TEST(Attribution, ForwardingOffSendsNothingToAnalytics) {
    FrameworkTestEnv env;
    MMPSettings settings;
    // This switch governs only forwarding to analytics. The manager still parses and keeps the
    // values, which is why UACampaign returns "b" below while no event or property appears.
    settings.GetConversionData = false;
    QF_MMPManager::OverrideSettings(settings);
    TrackingManager::Instance();
    FirebaseManager::Instance();
    QF_MMPManager::Instance();
    env.harness.Step();
    const size_t eventsBefore = env.analytics->Events().size();
    env.attribution->DeliverConversionData(R"({"media_source":"a","campaign":"b"})");
    EXPECT_EQ(QF_MMPManager::Instance()->UACampaign(), "b");
    EXPECT_EQ(env.analytics->Events().size(), eventsBefore);
    EXPECT_TRUE(env.analytics->UserProperties().empty());
}

TEST(Attribution, TheDeveloperKeyComesFromTheSettingsFile) {
    FrameworkTestEnv env;
    const auto text = engine::Resources::LoadText(QF_MMPManager::SETTINGS_RESOURCE);
    ASSERT_TRUE(text.has_value());
    const auto settings = engine::json::FromText<MMPSettings>(*text);
    // Stops here if the text does not parse, since the optional is dereferenced next.
    ASSERT_TRUE(settings.has_value());
    EXPECT_EQ(settings->DevKey.size(), 22u);
    QF_MMPManager::Instance();
    env.harness.Step();
    // No override is set in this test, so the key that reaches the SDK has to be the one read from
    // the resource.
    EXPECT_EQ(env.attribution->DevKey(), settings->DevKey);
}
