/*
 * Starts the framework services with a command line and checks what they leave behind: the state
 * of the Firebase and deeplink managers, the analytics log, and the absence of the developer key
 * from written files. The fixture runs them in-process inside a test harness and resets the shared
 * statics around each test. The last test does the same through the real executable, in a folder
 * of its own. The data folder has to be set before the services start, or their files land
 * elsewhere.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "engine/platform/CommandLine.h"
#include "engine/platform/DataFolder.h"
#include "engine/resources/Resources.h"
#include "framework/analytics/FrameworkServices.h"
#include "framework/analytics/QF_MMPManager.h"
#include "framework/config/FirebaseManager.h"
#include "framework/config/IRemoteConfigHost.h"
#include "framework/config/QFCoreForceUpdate.h"
#include "framework/platform/PlatformBridge.h"
#include "framework/platform/QFDeeplinkManager.h"
#include "engine/testing/Harness.h"
#include "framework/ports/ITrackingService.h"
#include "framework/ports/Port.h"

using namespace Quofen;

namespace {

// A file that is missing or cannot be opened gives an empty string, so the caller's expectation
// fails instead of an exception ending the test.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Reads the key from the same settings resource the manager names, so the tests hold no copy of
// it. The result is empty if the resource is missing or does not parse; callers assert on it
// before they search.
std::string DeveloperKey() {
    const auto text = engine::Resources::LoadText(QF_MMPManager::SETTINGS_RESOURCE);
    if (!text) return {};
    const auto settings = engine::json::FromText<MMPSettings>(*text);
    return settings ? settings->DevKey : std::string();
}

bool HasDeeplinkShopLine(const std::string& log) {
    std::istringstream lines(log);
    // Goes line by line because each record is one line: the event name and the parameter must
    // stand in the same record, not merely somewhere in the log.
    for (std::string line; std::getline(lines, line);)
        if (line.find("\"deeplink_open\"") != std::string::npos && line.find("\"shop\"") != std::string::npos)
            return true;
    return false;
}

class StartupServices : public ::testing::Test {
protected:
    void SetUp() override {
        QFCoreForceUpdate::ResetStatics();
        engine::platform::SetDataFolder(harness.tempDir());
    }
    // Runs before the harness member is destroyed, so the statics let go of their state while the
    // harness still exists. Whatever stayed set here would leak into the next test of the process.
    void TearDown() override {
        FirebaseManager::ResetStatics();
        QF_MMPManager::ResetStatics();
        QFCoreForceUpdate::ResetStatics();
        PlatformBridge::Reset();
        IRemoteConfigHost::Set(nullptr);
        Port<ITrackingService>::Reset();
        engine::platform::SetDataFolder({});
    }
    engine::testing::Harness harness;
};

}  // namespace

TEST_F(StartupServices, ALaunchLinkReachesTheAnalyticsLogAndTheKeyStaysOut) {
    StartFrameworkServices(engine::CommandLine({"--deeplink", "tessiro://open?shop"}));
    // Start-up work is spread over frames, so the checks below need the harness to step first.
    harness.Step(30);

    auto* deeplink = QFDeeplinkManager::Instance();
    EXPECT_TRUE(deeplink->IsProcessed);
    EXPECT_EQ(deeplink->DeepLinkFeatures, "shop");
    EXPECT_TRUE(FirebaseManager::IsInitSuccess);
    EXPECT_TRUE(FirebaseManager::Instance()->IsLoadRemoteCompleted) << "the built-in copy serves as the remote source";

    const auto folder = std::filesystem::path(harness.tempDir());
    EXPECT_TRUE(HasDeeplinkShopLine(ReadAll(folder / "analytics_events.jsonl")));

    const std::string key = DeveloperKey();
    // Makes sure there is a real key to look for; the search below would say nothing about a key
    // that failed to load.
    ASSERT_EQ(key.size(), 22u);
    // Searches every regular file in the folder and its subfolders, not just the analytics log, so
    // a file added later is covered too.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        EXPECT_EQ(ReadAll(entry.path()).find(key), std::string::npos) << entry.path();
    }
}

TEST_F(StartupServices, OfflineStartUpCompletesRemoteLoadingWithoutAnalytics) {
    StartFrameworkServices(engine::CommandLine({"--offline"}));
    harness.Step(5);
    EXPECT_FALSE(FirebaseManager::IsInitSuccess);
    // Loading must count as completed even though initialisation did not succeed; code that waits
    // for this flag would otherwise wait forever offline.
    EXPECT_TRUE(FirebaseManager::Instance()->IsLoadRemoteCompleted);
    EXPECT_EQ(QFDeeplinkManager::Instance()->DeepLinkURL(), QFDeeplinkManager::NO_LINK);
}

// The real executable, as a player would start it from a link. Its start-up
// scene calls StartFrameworkServices.
TEST(StartupBinary, HeadlessRunWritesTheDeeplinkEvent) {
    // The process id keeps test runs going on at the same time apart. Clearing the folder first
    // removes leftovers of an earlier process that had the same id.
    const auto dir = std::filesystem::temp_directory_path() / ("tessiro_deeplink_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The single quotes keep the shell from reading the question mark in the link as a wildcard.
    // Standard output and errors go to a file inside the data folder, so the key search below
    // covers the printed text as well.
    const std::string command = std::string("\"") + TESSIRO_BINARY + "\" --headless --data-dir \"" + dir.string() +
                                "\" --deeplink 'tessiro://open?shop' --frames 30 > \"" + (dir / "stdout.txt").string() +
                                "\" 2>&1";
    // On a non-zero status the captured output becomes the failure message, as the shell has
    // redirected it away from the test's own output.
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadAll(dir / "stdout.txt");
    EXPECT_TRUE(HasDeeplinkShopLine(ReadAll(dir / "analytics_events.jsonl")));
    const std::string key = DeveloperKey();
    ASSERT_FALSE(key.empty());
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        EXPECT_EQ(ReadAll(entry.path()).find(key), std::string::npos) << entry.path();
    }
    std::filesystem::remove_all(dir);
}
