// The deep document of the committed corpus, {"a": + 32,000 [ + 32,000 ] + },
// as each JSON reader's outside input: refused as unreadable, each with its
// usual fallback, where it overflowed the stack before.

#include "engine/json/JsonRecord.h"
#include "engine/prefs/PrefsStore.h"
#include "framework/analytics/MMPAppsFlyer.h"
#include "gamedata/catalogue/ListSongServersConfig.h"
#include "gamedata/config/RemoteConfigView.h"
#include "gamedata/model/UserDataModel.h"
#include "gameplay/chart/SongChart.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string DeepText() {
    std::ifstream in(fs::path(TESSIRO_SOURCE_DIR) / "tests/fuzz/corpus/json/deep_nesting.json", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(DeepNesting, EveryJsonReaderRefusesItWithItsFallback) {
    const std::string deep = DeepText();
    ASSERT_GT(deep.size(), 64000u);
    EXPECT_FALSE(Quofen::Brevani::SongChart::Read(deep)); // the song load fails, the game stays home
    EXPECT_FALSE(Quofen::ListSongServersConfig::Parse(deep).has_value()); // the built-in catalogue is used
    EXPECT_FALSE(Quofen::RemoteConfigView::Parse(deep).has_value());     // the defaults are used
    EXPECT_FALSE(engine::json::FromText<Quofen::UserDataModel>(deep).has_value()); // a new record
    EXPECT_FALSE(Quofen::MMPAppsFlyer::ReadConversionData(deep).has_value());     // ignored

    // The preference file reads as empty and is kept aside, not lost.
    const fs::path folder = fs::temp_directory_path() / ("tessiro-deep-prefs-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "prefs.json", std::ios::binary) << deep;
    auto prefs = engine::PrefsStore::OpenFile(folder / "prefs.json");
    EXPECT_TRUE(prefs->Keys().empty());
    bool keptAside = false;
    for (const auto& entry : fs::directory_iterator(folder))
        keptAside = keptAside || entry.path().filename().string().find("damaged") != std::string::npos;
    EXPECT_TRUE(keptAside);
    fs::remove_all(folder);
}

} // namespace
