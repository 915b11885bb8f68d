/*
 * Checks that events and user properties are appended as one JSON object per line, and only once
 * the dependency check has succeeded and while collection is on. Each test builds a service on a
 * temporary folder with a fixed clock, runs the check, logs, and reads the file back. The result
 * of the check is either forced through the settings or left to the service, which then fails if
 * its folder cannot be made.
 */
#include "services/analytics/AnalyticsService.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>

#include "services/TempFolder.h"

using services::analytics::AnalyticsParameter;
using services::analytics::AnalyticsService;
using services::analytics::AnalyticsSettings;

namespace {

class AnalyticsServiceTest : public ::testing::Test {
protected:
    // An empty `forced` lets the service find its own answer; true or false fixes it. The constant
    // clock allows whole lines to be compared, time included.
    AnalyticsSettings Settings(std::optional<bool> forced) {
        AnalyticsSettings s;
        s.ForcedDependencyResult = forced;
        s.Clock = [] { return std::int64_t{1700000000123}; };
        return s;
    }

    servicestest::TempFolder folder;
};

TEST_F(AnalyticsServiceTest, ReadyServiceWritesEventsAndPropertiesAsJsonLines) {
    AnalyticsService service(folder.Path() / "data", Settings(std::nullopt));
    std::optional<bool> available;
    service.CheckAndFixDependencies([&](bool ok) { available = ok; });
    // With no dispatcher set, the callback has already run when the call returns, so no waiting is
    // needed here.
    ASSERT_EQ(available, true);
    ASSERT_TRUE(service.IsReady());

    EXPECT_TRUE(service.LogEvent("song_end", {{"song_name", "Ode"}, {"song_progress", 42}, {"value", 0.25}}));
    EXPECT_TRUE(service.LogEvent("game_open", {}));
    EXPECT_TRUE(service.SetUserProperty("level", "7"));

    auto lines = servicestest::ReadJsonLines(service.FilePath());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].dump(), R"({"time_ms":1700000000123,"type":"event","name":"song_end",)"
                               R"("params":{"song_name":"Ode","song_progress":42,"value":0.25}})");
    // An event without parameters still carries an empty object, so a reader can count on the key.
    EXPECT_EQ(lines[1]["params"].dump(), "{}");
    EXPECT_EQ(lines[2].dump(), R"({"time_ms":1700000000123,"type":"user_property","name":"level","value":"7"})");
    EXPECT_EQ(service.FilePath().parent_path(), folder.Path() / "data");
}

TEST_F(AnalyticsServiceTest, NothingIsRecordedUnlessReadyAndCollecting) {
    AnalyticsService unavailable(folder.Path(), Settings(false));
    EXPECT_FALSE(unavailable.LogEvent("early", {}));
    std::optional<bool> available;
    unavailable.CheckAndFixDependencies([&](bool ok) { available = ok; });
    EXPECT_EQ(available, false);
    EXPECT_FALSE(unavailable.IsReady());
    EXPECT_FALSE(unavailable.LogEvent("song_start", {}));
    EXPECT_FALSE(unavailable.SetUserProperty("level", "1"));

    AnalyticsService ready(folder.Path(), Settings(true));
    // The callback is optional: the check makes the service ready even without one.
    ready.CheckAndFixDependencies(nullptr);
    ready.SetCollectionEnabled(false);
    EXPECT_FALSE(ready.LogEvent("song_start", {}));
    ready.SetCollectionEnabled(true);
    EXPECT_FALSE(ready.LogEvent("", {}));
    EXPECT_TRUE(ready.LogEvent("song_start", {}));

    auto lines = servicestest::ReadJsonLines(ready.FilePath());
    // Of the three calls on this service only the last leaves a line: the first came while
    // collection was off, the second had an empty name.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "song_start");
}

TEST_F(AnalyticsServiceTest, DependencyAnswerWaitsForTheDispatcher) {
    std::deque<std::function<void()>> mainThread;
    AnalyticsSettings settings = Settings(true);
    // The queue stands in for a main thread that runs work later, which opens a gap between asking
    // and answering.
    settings.Dispatch = [&](std::function<void()> fn) { mainThread.push_back(std::move(fn)); };
    AnalyticsService service(folder.Path(), settings);
    bool answered = false;

    service.CheckAndFixDependencies([&](bool) { answered = true; });
    EXPECT_FALSE(answered);
    // Readiness changes inside the dispatched function together with the answer, not at the moment
    // of the call.
    EXPECT_FALSE(service.IsReady());
    ASSERT_EQ(mainThread.size(), 1u);
    mainThread.front()();

    EXPECT_TRUE(answered);
    EXPECT_TRUE(service.IsReady());
}

TEST_F(AnalyticsServiceTest, TextThatIsNotUtf8IsWrittenNotThrown) {
    AnalyticsService service(folder.Path(), Settings(true));
    service.CheckAndFixDependencies(nullptr);
    // The bytes ff and fe cannot occur in UTF-8, and a strict JSON dump would throw on them. Only
    // the valid prefix is compared below, which leaves open how the bad bytes are replaced.
    EXPECT_TRUE(service.LogEvent("song_start", {{"song_name", std::string("bad\xff\xfe")}}));
    auto lines = servicestest::ReadJsonLines(service.FilePath());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["params"]["song_name"].get<std::string>().substr(0, 3), "bad");
}

TEST_F(AnalyticsServiceTest, UnwritableFolderFailsTheDependencyCheck) {
    // A regular file stands where a parent folder is needed, so "data" cannot be created under it
    // whatever rights the test runs with.
    auto blocker = folder.Path() / "file";
    std::ofstream(blocker) << "x";
    AnalyticsService service(blocker / "data", Settings(std::nullopt));
    std::optional<bool> available;
    service.CheckAndFixDependencies([&](bool ok) { available = ok; });
    EXPECT_EQ(available, false);
    EXPECT_FALSE(service.IsReady());
}

}  // namespace
