/*
 * Checks the settings that QFGameConfig applies when it is first created, how it reads its
 * settings file and cached debug record, and two neighbours: the preference switches and the album
 * art lookups. Calling Instance() inside a live App or harness triggers the start-up work, so a
 * test sets its starting conditions before that call. Log, screen, frame-rate and preference state
 * is global, which is why LogCapture restores the log switches and some tests delete their
 * preference keys.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/save/SaveStore.h"
#include "engine/testing/Harness.h"
#include "framework/config/GameDataFilePath.h"
#include "framework/config/QFGameConfig.h"
#include "framework/config/QFPlayerPrefsDefine.h"
#include "framework/core/QFLog.h"
#include "TempResources.h"

using namespace Quofen;

namespace {

// A platform with a fixed size whose refresh rate is the only thing a test varies.
class FixedRateScreen : public engine::Platform {
public:
    explicit FixedRateScreen(float rate) : m_rate(rate) {}
    int width() const override { return 540; }
    int height() const override { return 960; }
    float refreshRate() const override { return m_rate; }

private:
    float m_rate;
};

// Captures the engine log and puts its switches back afterwards.
class LogCapture {
public:
    LogCapture() {
        // The sink holds a pointer to this object, so the destructor has to remove it before the
        // list of lines goes away.
        engine::Log::SetSink([this](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() {
        engine::Log::SetSink(nullptr);
        // Creating QFGameConfig normally switches the engine log off for the whole process, so
        // later tests need it turned on again.
        engine::Log::SetEnabled(true);
        QFLog::SetKeepLogging(false);
    }
    std::vector<std::string> lines;
};

TEST(QFGameConfigStart, FrameRateIsTheRefreshRateButAtLeastSixty) {
    // The rate becomes a whole number with a floor of 60: 30 is raised to 60, 59.94 ends at 60,
    // and 144.2 ends at 144.
    const std::vector<std::pair<float, int>> cases = {{90, 90}, {30, 60}, {60, 60}, {120, 120}, {59.94f, 60}, {144.2f, 144}};
    for (const auto& [rate, expected] : cases) {
        LogCapture log;
        // A new App for each rate gives a new QFGameConfig, so its start-up runs again and reads
        // the new rate.
        engine::App app({.clock = std::make_shared<engine::FixedStepClock>()});
        app.SetPlatform(std::make_unique<FixedRateScreen>(rate));
        // Both values are set to something the start-up must overwrite; otherwise a start-up that
        // did nothing could pass.
        engine::Application::targetFrameRate = -1;
        engine::Application::vSyncCount = 1;
        QFGameConfig::Instance();
        EXPECT_EQ(engine::Application::targetFrameRate, expected) << rate;
        EXPECT_EQ(engine::Application::vSyncCount, 0);
    }
}

TEST(QFGameConfigStart, DebugForcedOffScreenAwakeAndLoggingOff) {
    LogCapture log;
    engine::testing::Harness harness;
    // Starts from a value other than NeverSleep, so the check below shows that the start-up
    // changed it.
    engine::Screen::sleepTimeout = 0;
    QFGameConfig* config = QFGameConfig::Instance();
    EXPECT_EQ(config->gameObject()->name, "QFGameConfig");
    EXPECT_FALSE(config->IsDebugMode);
    EXPECT_EQ(engine::Screen::sleepTimeout, engine::Screen::NeverSleep);
    EXPECT_FALSE(engine::Log::IsEnabled());
    ASSERT_FALSE(log.lines.empty());
    // The state line is the last one captured: it still reaches the sink although logging ends up
    // off.
    EXPECT_EQ(log.lines.back(), "[QFFramework] Logger enable: False");

    // Even a debug record asking to skip ads does nothing with debug mode off.
    config->DebugConfig.IsSkipAds = true;
    EXPECT_FALSE(config->IsSkipAds());
    config->IsDebugMode = true;
    EXPECT_TRUE(config->IsSkipAds());
}

TEST(QFGameConfigStart, KeepLoggingLeavesTheLogOn) {
    LogCapture log;
    // Has to be set before Instance(), because the start-up decides there whether the log stays
    // on. LogCapture clears it again.
    QFLog::SetKeepLogging(true);
    engine::testing::Harness harness;
    QFGameConfig::Instance();
    EXPECT_TRUE(engine::Log::IsEnabled());
    EXPECT_EQ(log.lines.back(), "[QFFramework] Logger enable: True");
}

class SettingsFiles : public ::testing::Test {
protected:
    void WriteSettings(const std::string& text) { resources.Write("Settings/GameConfig.json", text); }
    // Members are built in this order and destroyed in reverse. The resources need the harness's
    // folder, and the log capture outlives the harness, so lines written while it shuts down still
    // have a sink.
    LogCapture log;
    engine::testing::Harness harness;
    TempResources resources{harness.tempDir()};
};

TEST_F(SettingsFiles, FieldsComeFromTheFileAndKeepDefaultsForTheRest) {
    // The file asks for debug mode, yet the start-up forces it off after reading. IsSkipAds()
    // therefore stays false although the debug record in the file sets it.
    WriteSettings(R"({"FirstSongID": 7, "URLStorages": ["https://a.example", "https://b.example"],
                      "IsDebugMode": true, "DebugConfig": {"IsSkipAds": true}, "Unknown": 1})");
    QFGameConfig* config = QFGameConfig::Instance();
    EXPECT_EQ(config->FirstSongID, 7);
    EXPECT_EQ(config->URLStorages, (std::vector<std::string>{"https://a.example", "https://b.example"}));
    EXPECT_FALSE(config->IsDebugMode);
    EXPECT_FALSE(config->IsSkipAds());
    EXPECT_TRUE(config->IsWaitRemoteConfigLoaded);
    EXPECT_FLOAT_EQ(config->TimeWaitLoadRemoteConfig, 5.0f);
    EXPECT_EQ(config->ListLTVDay, (std::vector<int>{0, 3}));
    EXPECT_EQ(config->D7_AdsCheckPoint, (std::vector<int>{5, 10, 15, 20, 25, 30, 40}));
    ASSERT_EQ(config->ListLTVCheckpoint.size(), 10u);
    // These are 0.1 and 0.7 in single precision, widened to double. The comparison is exact, so a
    // plain 0.1 would not match.
    EXPECT_EQ(config->ListLTVCheckpoint[0], 0.10000000149011612);
    EXPECT_EQ(config->ListLTVCheckpoint[6], 0.699999988079071);
}

TEST_F(SettingsFiles, AMissingOrBrokenFileLeavesTheFieldsAlone) {
    QFGameConfig* config = QFGameConfig::Instance();  // no file yet: defaults
    EXPECT_EQ(config->FirstSongID, 0);
    EXPECT_TRUE(config->URLStorages.empty());
    struct Case {
        const char* text;
        // What LoadSettings() returns: false when the text is not a JSON object, true when it is,
        // even if a field inside has the wrong type and is skipped.
        bool read;
    };
    const std::vector<Case> cases = {{"not json", false}, {"[1, 2]", false}, {R"({"FirstSongID": "seven"})", true}};
    for (const auto& c : cases) {
        WriteSettings(c.text);
        // 3 differs from the default 0, so a load that reset the field would be noticed as well as
        // one that wrote to it.
        config->FirstSongID = 3;
        EXPECT_EQ(config->LoadSettings(), c.read) << c.text;
        EXPECT_EQ(config->FirstSongID, 3) << c.text;
    }
}

TEST(QFGameConfigShipped, TheBuildSettingsFileReadsCompletely) {
    LogCapture log;
    engine::testing::Harness harness;
    auto text = engine::Resources::LoadText(QFGameConfig::SETTINGS_RESOURCE);
    ASSERT_TRUE(text);
    // With exceptions turned off, broken text gives a discarded value, which the next assertion
    // rejects as not being an object.
    auto j = engine::json::Json::parse(*text, nullptr, false);
    ASSERT_TRUE(j.is_object());
    QFGameConfig* config = QFGameConfig::Instance();
    // Every key of the file is a field, and every field is in the file.
    for (auto it = j.begin(); it != j.end(); ++it) EXPECT_TRUE(engine::json::HasField(*config, it.key())) << it.key();
    VisitFields(*config, [&](std::string_view name, const auto&) {
        EXPECT_TRUE(j.contains(std::string(name))) << name;
    });
    // The float literals widen to double here, 0.1f becoming 0.10000000149011612, and the vectors
    // are compared exactly.
    EXPECT_EQ(config->ListLTVCheckpoint,
              (std::vector<double>{0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f}));
}

TEST(QFGameConfigDebug, CachedDebugRecordOnlyInDebugMode) {
    LogCapture log;
    engine::testing::Harness harness;
    // Keeps the saved record in memory, so the test neither reads nor leaves files on disk.
    engine::SaveStore::UseMemory();
    QFGameConfig* config = QFGameConfig::Instance();
    // Creating the config with debug mode off must not write a debug record.
    EXPECT_FALSE(engine::SaveStore::Exists(GameDataFilePath::DEBUG_DATA, QFGameConfig::SaveSetting()));

    config->IsDebugMode = true;
    // With no record stored yet, this call writes one. The later call finds the edited record and
    // loads it into DebugConfig.
    config->LoadCachedDebug();
    ASSERT_TRUE(engine::SaveStore::Exists(GameDataFilePath::DEBUG_DATA, QFGameConfig::SaveSetting()));

    QFDebugDataModel stored;
    stored.IsAutoPlay = true;
    stored.CurrentCountry = "VN";
    engine::SaveStore::SaveString(GameDataFilePath::DEBUG_DATA, engine::json::ToText(stored), QFGameConfig::SaveSetting());
    config->LoadCachedDebug();
    EXPECT_TRUE(config->DebugConfig.IsAutoPlay);
    EXPECT_EQ(config->DebugConfig.CurrentCountry, "VN");
}

TEST(PlayerPrefs, XMasThemeNeedsTheRemoteSwitchAndThePreference) {
    engine::testing::Harness harness;
    struct Case {
        bool remote;
        int pref;
        bool enabled;
    };
    // Both switches must be on. The row with 2 shows that the preference is not compared with
    // exactly 1.
    const std::vector<Case> cases = {{false, 1, false}, {false, 0, false}, {true, 0, false}, {true, 1, true}, {true, 2, true}};
    for (const auto& c : cases) {
        // The lambda refers to the loop's current row, so it must be replaced before that row goes
        // out of use; the loop does so each time and the null below ends it.
        QFPlayerPrefsDefine::SetRemoteXMasSwitch([&] { return c.remote; });
        engine::Prefs::SetInt(QFPlayerPrefsDefine::EVENT_XMAS_THEME_ENABLE, c.pref);
        EXPECT_EQ(QFPlayerPrefsDefine::IsEnableXMasTheme(), c.enabled) << c.remote << " " << c.pref;
    }
    QFPlayerPrefsDefine::SetRemoteXMasSwitch(nullptr);
    // The preference still holds 2 from the last row, so the false here comes from the missing
    // remote switch alone.
    EXPECT_FALSE(QFPlayerPrefsDefine::IsEnableXMasTheme());
    engine::Prefs::DeleteKey(QFPlayerPrefsDefine::EVENT_XMAS_THEME_ENABLE);

    EXPECT_FALSE(QFPlayerPrefsDefine::IsEventXMasTutCompleted());
    engine::Prefs::SetInt(QFPlayerPrefsDefine::EVENT_XMAS_TUT_COMPLETED, 1);
    EXPECT_TRUE(QFPlayerPrefsDefine::IsEventXMasTutCompleted());
    engine::Prefs::DeleteKey(QFPlayerPrefsDefine::EVENT_XMAS_TUT_COMPLETED);
}

TEST(AlbumArt, SpritesAtThePrefixAndTheAlbumId) {
    engine::testing::Harness harness;
    // The sprite is registered under the poster prefix plus the album id. Id 13 has no sprite, and
    // the icon lookup for 12 uses a different path, so both give null.
    engine::Resources::RegisterSprite("Textures/SongAlbum/Poster/poster_12", [] {
        auto s = std::make_shared<engine::Sprite>();
        s->name = "poster twelve";
        return s;
    });
    auto poster = GameDataFilePath::GetAlbumPoster(12);
    ASSERT_TRUE(poster);
    EXPECT_EQ(poster->name, "poster twelve");
    EXPECT_FALSE(GameDataFilePath::GetAlbumPoster(13));
    EXPECT_FALSE(GameDataFilePath::GetAlbumIcon(12));
}

}  // namespace
