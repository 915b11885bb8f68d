/*
 * Plays whole songs with autoplay in a simulated game and checks the score, the stars, the ending
 * and how well tiles and music keep time. A test loads a chart, registers listeners that note the
 * moment of key events, steps the harness until a condition holds, then compares the noted times.
 * Times are engine time, so tolerances are given in frames of 1/60 s. Bundled songs cover
 * realistic play, while charts of a few tiles make single rules easy to work out. Listeners go in
 * after loading and before the first step they must observe.
 */
#include "GameFixture.h"

#include "engine/resources/Resources.h"
#include "gameplay/chart/SongChart.h"

#include <cmath>
#include <filesystem>
#include <map>

using namespace gameplay_test;

namespace {

// Three points a tile, plus the tile's own score when it is a long note: two plain tiles and a
// long one worth 5 make 14.
int ExpectedScore(const std::vector<TileData>& tiles) {
    int score = 0;
    for (const TileData& t : tiles) score += 3 + (t.type == TileType::LongNote ? t.score : 0);
    return score;
}

} // namespace

class BundledSong : public GameFixture, public ::testing::WithParamInterface<const char*> {
protected:
    std::string Chart() {
        auto text = engine::Resources::LoadText(std::string("Music/") + GetParam());
        EXPECT_TRUE(text) << GetParam();
        return text.value_or("");
    }
};

// Slow, fast, and hold-heavy with duets.
INSTANTIATE_TEST_SUITE_P(Songs, BundledSong,
                         ::testing::Values("twinkle_twinkle_little_star", "william_tell_overture", "canon_in_d"));

TEST_P(BundledSong, AutoplayReachesThreeStarsAndTheGameEndsFourSecondsLater) {
    Load(Chart(), true);
    double thirdStarAt = -1;
    events->RegisterListener("ZD_OnIncreaseScore", [&](IGameplayEvents::Param) {
        // Later score events also see three stars, so the negative start value makes sure that
        // only the first moment is kept.
        if (session->Star == 3 && thirdStarAt < 0) thirdStarAt = engine::Time::timeAsDouble();
    });
    ASSERT_TRUE(harness->RunUntil([&] { return Count("ZD_GameOver") > 0; }, 150));
    EXPECT_EQ(session->Star, 3);
    EXPECT_EQ(scene.hud->ShownStars(), 3);
    EXPECT_EQ(BrevaniGamePlay::NumTileConsumed, static_cast<int>(play().ListTilesData.size()));
    EXPECT_EQ(session->Score, ExpectedScore(play().ListTilesData));
    ASSERT_GT(thirdStarAt, 0);
    EXPECT_NEAR(First("ZD_GameOver")->time - thirdStarAt, 4.0, 1.5 / 60);
    EXPECT_EQ(session->ResultSceneLoads, 1);
    EXPECT_EQ(session->LastPercent, 100);
    EXPECT_FALSE(music->IsPlaying());
}

TEST_P(BundledSong, TilesAndMusicStayInTimeOverTheWholeSong) {
    // Start once the engine's smoothed frame time has settled, as a person
    // would, so the board scrolls at its steady rate from the first press.
    Load(Chart(), true, 1, 3.0);
    const float v = SpeedGameController::CurrentRunSpeed;
    double pressTime = -1, boardOrigin = 0;
    float y0 = 0, s0 = 0;
    // Notes where the board and the first tile stand at the first press; all later positions are
    // measured against this. It listens to both events because a song may open with a tap or a
    // hold, and ignores every call after the first.
    auto onFirstPress = [&](IGameplayEvents::Param) {
        if (pressTime >= 0) return;
        NoteSimple* first = Tile(0);
        pressTime = engine::Time::timeAsDouble();
        y0 = first->Bottom();
        s0 = first->Data().startTime;
        boardOrigin = scene.container->transform()->position().y;
    };
    events->RegisterListener("ZD_IngamePressNote", onFirstPress);
    events->RegisterListener("ZD_HoldNote", onFirstPress);

    // Each tile's (and pooled tile's) crossing of the first press height.
    std::map<std::pair<const NoteSimple*, float>, float> previous;
    std::vector<std::pair<float, double>> crossings; // start time, crossing time
    double worstMusic = 0;
    const double dt = 1.0 / 60.0;
    double stateTime = engine::Time::timeAsDouble();
    while (BrevaniGamePlay::NumTileConsumed < static_cast<int>(play().ListTilesData.size()) &&
           engine::Time::timeAsDouble() < 150) {
        // Time at the previous step, needed to place a crossing between two frames.
        const double before = stateTime;
        harness->Step();
        stateTime = engine::Time::timeAsDouble();
        // Before the first press there is no reference height to compare with.
        if (pressTime < 0) continue;
        for (const auto& ref : play().LiveTiles()) {
            NoteSimple* tile = ref.Get();
            const auto key = std::make_pair(static_cast<const NoteSimple*>(tile), tile->Data().startTime);
            const float y = tile->Bottom();
            if (auto it = previous.find(key); it != previous.end() && it->second > y0 && y <= y0) {
                // Fraction of the frame at which the tile passed y0. From 0.03 above to 0.09 below
                // gives 0.25, so the crossing lies a quarter of the way into the frame.
                const double k = (it->second - y0) / (it->second - y);
                crossings.emplace_back(tile->Data().startTime, before + k * (stateTime - before));
            }
            previous[key] = y;
        }
        // The board is drawn at the end of the frame whose start the music
        // position was read at: one frame apart by construction.
        const double board = s0 + (boardOrigin - scene.container->transform()->position().y) / v;
        worstMusic = std::max(worstMusic, std::fabs(music->GetCurrentSongTime() + dt - board));
    }
    ASSERT_GT(pressTime, 0);
    // Guards the loop below, which would pass without checking anything if no crossing had been
    // recorded.
    ASSERT_GT(crossings.size(), 40u);
    // The first tile stood at y0 in the frame before the press.
    const double t0 = pressTime - dt;
    // About 9 ms, tighter than one frame of 16.7 ms, which is why crossings are interpolated
    // rather than taken at frame times.
    for (auto [start, at] : crossings) EXPECT_NEAR(at - t0, start - s0, 1.0 / 110.0) << start;
    EXPECT_LE(worstMusic, dt);
    EXPECT_EQ(play().CurrentGameStage, GameStage::Playing);
}

TEST(BundledCharts, EveryBundledChartIsPlayable) {
    int charts = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(TESSIRO_GENERATED_ASSETS_DIR) + "/Music")) {
        if (entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().string());
        auto text = engine::Resources::LoadText("Music/" + entry.path().stem().string());
        ASSERT_TRUE(text);
        auto read = SongChart::Read(*text);
        ASSERT_TRUE(read) << read.error;
        std::size_t duets = 0;
        for (const auto& e : read.chart->eventList) duets += e.IsDuet;
        // A duet event yields two tiles and any other event one, so 10 events with 2 duets give 12
        // tiles.
        EXPECT_EQ(SongChart::ToTiles(*read.chart).size(), read.chart->eventList.size() + duets);
        ++charts;
    }
    // Keeps the test from passing on an empty or half-filled folder.
    EXPECT_GE(charts, 10);
}

TEST_F(GameFixture, SpeedAndPitchHoldUntilTheChartIsDoneThenRamp) {
    Load(ChartText(0.5f, {{1.0f, 1.1f}, {1.5f, 1.6f}, {2.0f, 2.1f}}), true);
    double lastPress = -1;
    events->RegisterListener("ZD_IngamePressNote", [&](IGameplayEvents::Param) {
        if (BrevaniGamePlay::NumTileConsumed == 3) lastPress = engine::Time::timeAsDouble();
    });
    ASSERT_TRUE(harness->RunUntil([&] { return lastPress > 0; }, 10));
    EXPECT_EQ(session->Star, 3); // one star per tile on a three-tile chart
    const float base = 9.6f;
    // Times count from the last press, not from the previous call, so the calls must go forward in
    // time.
    auto runTo = [&](double t) { harness->RunUntil([&] { return engine::Time::timeAsDouble() >= lastPress + t; }); };
    // The hold ends 1.38 s after the last press. The samples sit just before it, at 1.63 s within
    // the ramp, and at 1.93 s when the speed has settled at 9.6 * 1.2 = 11.52.
    runTo(1.36);
    EXPECT_FLOAT_EQ(SpeedGameController::CurrentRunSpeed, base);
    EXPECT_FLOAT_EQ(music->Pitch(), 1.0f);
    runTo(1.38 + 0.25);
    EXPECT_GT(SpeedGameController::CurrentRunSpeed, base);
    EXPECT_LT(SpeedGameController::CurrentRunSpeed, base * 1.2f);
    EXPECT_GT(music->Pitch(), 1.0f);
    runTo(1.38 + 0.55);
    EXPECT_FLOAT_EQ(SpeedGameController::CurrentRunSpeed, base * 1.2f);
    EXPECT_NEAR(music->Pitch(), 1.2f, 1e-4f);
    ASSERT_TRUE(harness->RunUntil([&] { return Count("ZD_GameOver") > 0; }, 5));
    EXPECT_NEAR(First("ZD_GameOver")->time - lastPress, 4.0, 1.5 / 60);
}

TEST_F(GameFixture, ChartWithoutAReachableThirdStarStillEnds) {
    // Tile counts whose third-star interval is empty, with the stars they can reach.
    const std::pair<int, int> cases[] = {{1, 0}, {2, 0}, {4, 0}, {5, 0}, {8, 2}};
    for (const auto& [tiles, stars] : cases) {
        SCOPED_TRACE(tiles);
        // The framework sets the fixture up once per test, so each chart in the loop needs its own
        // teardown and setup to start with fresh counters and scene.
        TearDown();
        SetUp();
        std::vector<Ev> chart;
        for (int i = 0; i < tiles; ++i) chart.push_back({1.0f + 0.5f * i, 1.1f + 0.5f * i});
        Load(ChartText(0.5f, chart), true);
        double lastPress = -1;
        events->RegisterListener("ZD_IngamePressNote", [&](IGameplayEvents::Param) {
            if (BrevaniGamePlay::NumTileConsumed == tiles) lastPress = engine::Time::timeAsDouble();
        });
        ASSERT_TRUE(harness->RunUntil([&] { return session->ResultSceneLoads > 0; }, 15));
        EXPECT_EQ(session->Star, stars);
        ASSERT_GT(lastPress, 0);
        // Without a third star the result scene follows the last tile after 1.38 s, not the four
        // seconds that follow a third star.
        EXPECT_NEAR(engine::Time::timeAsDouble() - lastPress, 1.38, 2.0 / 60);
        EXPECT_EQ(session->LastPercent, 100);
        EXPECT_EQ(session->Score, 3 * tiles);
        EXPECT_EQ(session->ResultSceneLoads, 1);
    }
}

TEST_F(GameFixture, TutorialSongEndsThroughItsOwnWait) {
    session->PlayingTutorialSong = true;
    Load(ChartText(0.5f, {{1.0f, 1.1f}, {1.5f, 1.6f}, {2.0f, 2.1f}, {2.5f, 2.6f}}), true);
    double lastPress = -1;
    events->RegisterListener("ZD_IngamePressNote", [&](IGameplayEvents::Param) {
        if (BrevaniGamePlay::NumTileConsumed == 4) lastPress = engine::Time::timeAsDouble();
    });
    ASSERT_TRUE(harness->RunUntil([&] { return session->ResultSceneLoads > 0; }, 15));
    // The tutorial has its own delay of three seconds, and its flag is cleared by the time the
    // result scene loads.
    EXPECT_NEAR(engine::Time::timeAsDouble() - lastPress, 3.0, 2.0 / 60);
    EXPECT_FALSE(session->PlayingTutorialSong);
}

TEST_F(GameFixture, BattleChartLoopsAndEachPassRestartsTheMusicFaster) {
    session->BattleOnline = true;
    Load(ChartText(0.5f, {{1.0f, 1.1f}, {1.5f, 1.6f}, {2.0f, 2.1f}}), true);
    EXPECT_FALSE(scene.start->gameObject()->activeSelf()); // battles start on their own countdown
    play().StartGame(-1.0f);
    std::vector<double> firstPresses;
    events->RegisterListener("ZD_IngamePressNote", [&](IGameplayEvents::Param) {
        // The count runs on across passes of three tiles, so 1, 4 and 7 are the first presses of
        // each pass.
        if (BrevaniGamePlay::NumTileConsumed % 3 == 1) firstPresses.push_back(music->GetCurrentSongTime());
    });
    ASSERT_TRUE(harness->RunUntil([&] { return BrevaniGamePlay::NumTileConsumed == 3; }, 10));
    harness->RunFor(1.45);
    EXPECT_FALSE(music->IsPlaying()); // paused at the end of the pass
    // The seventh tile opens the third pass, so the music has been restarted twice by then.
    ASSERT_TRUE(harness->RunUntil([&] { return BrevaniGamePlay::NumTileConsumed >= 7; }, 20));
    ASSERT_GE(firstPresses.size(), 2u);
    // The first tile starts at 1.0 in the chart; had the music simply played on, the position
    // would be well past that.
    EXPECT_NEAR(firstPresses[1], 1.0, 1e-3); // the new pass plays the song from its first tile
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_GT(SpeedGameController::CurrentRunSpeed, 9.6f * 1.1f);
    EXPECT_GT(music->Pitch(), 1.1f);
    EXPECT_EQ(Count("ZD_GameOver"), 0);
    EXPECT_GT(play().NumTileGenerated(), 6);
}

TEST_F(GameFixture, FirstGameIsTracked) {
    session->FirstTime = true;
    // The second tile lies at 20 s, so the chart is still unfinished when the 16 s run ends.
    Load(ChartText(0.5f, {{1.0f, 1.1f}, {20.0f, 20.1f}}), true);
    EXPECT_EQ(session->Logged.at(0), "first_game_start");
    harness->RunFor(16.0);
    // Exactly one: the event must appear within the run and must not repeat on later frames.
    EXPECT_EQ(std::count(session->Logged.begin(), session->Logged.end(), "first_user_start"), 1);
}
