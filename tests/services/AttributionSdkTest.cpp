/*
 * Checks the record an attribution SDK keeps of the calls made to it, one JSON line each in call
 * order, and the delivery of conversion data to a listener. Init has to come first, since earlier
 * calls leave nothing behind, and Start then releases the conversion answer, through the
 * dispatcher if one is set. The developer key is followed through every text the SDK could write
 * or log, and must come out redacted.
 */
#include "services/attribution/AttributionSdk.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "services/TempFolder.h"

using services::attribution::AdRevenueReport;
using services::attribution::AttributionSdk;
using services::attribution::AttributionSettings;
using services::attribution::MediationNetwork;

namespace {

constexpr const char* DEV_KEY = "Ab3dEf6hIj9kLm2nOp5qRs";

class AttributionSdkTest : public ::testing::Test {
protected:
    AttributionSettings Settings() {
        AttributionSettings s;
        s.Clock = [] { return std::int64_t{5}; };
        return s;
    }
    servicestest::TempFolder folder;
};

TEST_F(AttributionSdkTest, CallsAreRecordedInOrder) {
    AttributionSdk sdk(folder.Path(), Settings());
    sdk.Init(DEV_KEY, "");
    sdk.SetDebugLog(false);
    sdk.Start();
    sdk.LogEvent("af_level_start", {{"af_level", "0"}, {"af_type", "main"}});
    AdRevenueReport revenue;
    revenue.MonetizationNetwork = "network-a";
    revenue.Mediation = MediationNetwork::Admob;
    revenue.Currency = "USD";
    revenue.Revenue = 0.0125;
    sdk.LogAdRevenue(revenue);

    auto lines = servicestest::ReadJsonLines(sdk.FilePath());
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].dump(), R"({"time_ms":5,"call":"init","dev_key":"[redacted]","app_id":""})");
    EXPECT_EQ(lines[1]["call"], "debug_log");
    EXPECT_EQ(lines[2]["call"], "start");
    EXPECT_EQ(lines[3].dump(), R"({"time_ms":5,"call":"event","name":"af_level_start",)"
                               R"("values":{"af_level":"0","af_type":"main"}})");
    // The mediation network is stored as its number, here 1 for Admob, so renumbering the enum
    // would change the meaning of stored lines.
    EXPECT_EQ(lines[4].dump(), R"({"time_ms":5,"call":"ad_revenue","monetization_network":"network-a",)"
                               R"("mediation_network":1,"currency":"USD","revenue":0.0125,"additional":{}})");
}

TEST_F(AttributionSdkTest, DeveloperKeyNeverReachesTheFileOrTheLog) {
    std::vector<std::string> logged;
    // The sink collects what the engine logs, so that log lines are searched for the key as well
    // as the file.
    engine::Log::SetSink([&](engine::LogLevel, const std::string& line) { logged.push_back(line); });
    {
        AttributionSdk sdk(folder.Path(), Settings());
        // The SDK has not been given the key yet and so cannot recognise it in the name; whatever
        // it logs about this call must still not contain it.
        sdk.LogEvent(std::string("before-") + DEV_KEY, {});
        sdk.Init(DEV_KEY, std::string("app-") + DEV_KEY);
        sdk.Start();
        sdk.LogEvent(DEV_KEY, {{std::string("k") + DEV_KEY, std::string(DEV_KEY) + DEV_KEY}});
    }
    // The sink holds a reference to `logged`, so it is removed before that vector goes away. The
    // SDK is destroyed first, while its last log lines can still be caught.
    engine::Log::SetSink(nullptr);

    std::string file = servicestest::ReadText(folder.Path() / "attribution_events.jsonl");
    EXPECT_EQ(file.find(DEV_KEY), std::string::npos) << file;
    // The value was the key twice in a row, so both occurrences must be replaced, not just the
    // first. This also proves the event was written, so the search above did not pass on an empty
    // file.
    EXPECT_NE(file.find("[redacted][redacted]"), std::string::npos);
    for (const auto& line : logged) EXPECT_EQ(line.find(DEV_KEY), std::string::npos) << line;
}

TEST_F(AttributionSdkTest, NothingIsTakenBeforeInit) {
    AttributionSdk sdk(folder.Path(), Settings());
    sdk.Start();
    sdk.LogEvent("af_level_start", {});
    sdk.LogAdRevenue(AdRevenueReport{});
    EXPECT_FALSE(sdk.IsStarted());
    // Refused calls do not even create the file.
    EXPECT_FALSE(std::filesystem::exists(sdk.FilePath()));
}

TEST_F(AttributionSdkTest, ConversionDataComesOnceAfterStart) {
    AttributionSettings settings = Settings();
    settings.ConversionData = R"({"media_source":"promo","campaign":"winter"})";
    std::vector<std::function<void()>> mainThread;
    settings.Dispatch = [&](std::function<void()> fn) { mainThread.push_back(std::move(fn)); };
    AttributionSdk sdk(folder.Path(), settings);
    std::vector<std::string> received;
    sdk.SetConversionDataListener([&](const std::string& json) { received.push_back(json); }, nullptr);

    sdk.Init(DEV_KEY, "");
    EXPECT_TRUE(mainThread.empty());
    sdk.Start();
    sdk.Start();
    // The second Start queues nothing more, so the listener cannot be told twice.
    ASSERT_EQ(mainThread.size(), 1u);
    EXPECT_TRUE(received.empty());
    mainThread[0]();
    EXPECT_EQ(received, std::vector<std::string>{settings.ConversionData});

    // A listener set after start still hears the answer, once.
    AttributionSettings plain = Settings();
    // No dispatcher is set here, so the answer arrives inside the call that sets the listener.
    AttributionSdk late(folder.Path() / "late", plain);
    late.Init(DEV_KEY, "");
    late.Start();
    int calls = 0;
    late.SetConversionDataListener([&](const std::string&) { ++calls; }, nullptr);
    // The first listener used up the answer, so this one hears nothing and the count stays at 1.
    late.SetConversionDataListener([&](const std::string&) { ++calls; }, nullptr);
    EXPECT_EQ(calls, 1);
}

}  // namespace
