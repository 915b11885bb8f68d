// The ads through the real executable, offscreen, with the first
// interstitial of the run due after a second: a game over with a score
// offers the continue, a simulated rewarded ad grants it and play goes on
// from where it stopped, and the result screen's ad break shows its overlay
// and then the interstitial.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "BinaryRun.h"

namespace fs = std::filesystem;

namespace {

using tessiro::testing::ReadAll;

fs::path Temp(const std::string& name) { return tessiro::testing::TempPath("ads", name); }

int RunGame(const std::string& args, const fs::path& log) { return tessiro::testing::RunBinary(args, log.string(), 240); }

// Screenshots go to ADS_SHOT_DIR when it is set, else beside the data.
std::string Shot(const fs::path& root, const std::string& name) {
    const char* dir = std::getenv("ADS_SHOT_DIR");
    return ((dir ? fs::path(dir) : root) / name).string();
}

}  // namespace

TEST(AdsRun, ARewardedAdGrantsTheContinueAndTheResultsAdBreakShowsItsOverlayThenTheInterstitial) {
    const fs::path root = Temp("run");
    fs::remove_all(root);
    fs::create_directories(root);
    const fs::path data = root / "data", remote = root / "remote.json", script = root / "script.txt";
    std::ofstream(remote) << R"({"InterstitialFirstTimeShow": 1})";
    const std::string common =
        "--headless --autoplay --verbose --frames 60000 --data-dir " + data.string() + " --remote-config " + remote.string();
    // The first launch plays the tutorial and lands home.
    ASSERT_EQ(RunGame(common, root / "first.log"), 0) << ReadAll(root / "first.log");

    // Back home: a song whose player stops pressing at 10.
    std::ofstream(script) << "scene MenuHome 60\n"
                             "gone AdSimFullScreen 10\n"  // the launch's app-open ad
                             "tap Rows/Scroller/Content/UISongListItem/Band/ButtonPlay 10\n"
                             "scene MainGame 60\n"
                             "waitfor ButtonNoteAd 120\n"
                             "screenshot " << Shot(root, "continue-popup.png") << "\n"
                             "tap ButtonNoteAd\n"
                             "waitfor AdSimFullScreen 10\n"
                             "wait 1\n"
                             "screenshot " << Shot(root, "continue-rewarded-ad.png") << "\n"
                             "gone AdSimFullScreen 30\n"
                             "gone ButtonNoteAd 5\n"
                             "wait 0.5\n"
                             "screenshot " << Shot(root, "continue-granted.png") << "\n"
                             "tapat 472 650\n"  // the next tile, in the fourth column
                             "wait 0.6\n"
                             "screenshot " << Shot(root, "continue-play-resumed.png") << "\n"
                             "scene GameResult 200\n"
                             "waitfor LoadingScreenBreakAds 10\n"
                             "screenshot " << Shot(root, "ad-break-overlay.png") << "\n"
                             "waitfor AdSimFullScreen 10\n"
                             "wait 0.5\n"
                             "screenshot " << Shot(root, "interstitial.png") << "\n"
                             "gone AdSimFullScreen 30\n"
                             "quit\n";
    const fs::path log = root / "second.log";
    ASSERT_EQ(RunGame(common + " --autoplay-miss-at 10 --input-script " + script.string(), log), 0) << ReadAll(log);
    const std::string out = ReadAll(log);
    const auto rewarded = out.find("rewarded ad shown for river_continue");
    const auto interstitial = out.find("interstitial shown for result");
    ASSERT_NE(rewarded, std::string::npos) << out;
    ASSERT_NE(interstitial, std::string::npos) << out;
    EXPECT_LT(rewarded, interstitial);
    fs::remove_all(root);
}

TEST(AdsRun, AnAutoplayedRunWithNativeAdsOnClosesTheNativeAdAndEnds) {
    const fs::path root = Temp("native");
    fs::remove_all(root);
    fs::create_directories(root);
    const fs::path data = root / "data", remote = root / "remote.json", log = root / "run.log";
    // No interstitial in this run: the tutorial's result shows the native ad.
    std::ofstream(remote) << R"({"Ads_NativeEnable": true, "InterstitialFirstTimeShow": 100000})";
    ASSERT_EQ(RunGame("--headless --autoplay --verbose --frames 20000 --data-dir " + data.string() +
                          " --remote-config " + remote.string(),
                      log),
              0);
    const std::string out = ReadAll(log);
    EXPECT_NE(out.find("The run ends on scene MenuHome"), std::string::npos) << out;
    fs::remove_all(root);
}
