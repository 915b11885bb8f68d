#include "GameFixture.h"

#include "gameplay/rules/TouchJudge.h"

#include <cmath>

using namespace gameplay_test;

namespace {

// n short tiles half a second apart, from 1 s.
std::string Steady(int n, float gap = 0.5f) {
    std::vector<Ev> events;
    for (int i = 0; i < n; ++i) events.push_back({1.0f + gap * static_cast<float>(i), 1.1f + gap * static_cast<float>(i)});
    return ChartText(0.5f, events);
}

} // namespace

TEST_F(GameFixture, LoadingLaysOutTenTilesAndWaitsForTheStartTile) {
    Load(Steady(30));
    EXPECT_EQ(Count("ZD_LoadSongCompleted"), 1);
    EXPECT_EQ(play().CurrentGameStage, GameStage::Initialized);
    ASSERT_EQ(play().LiveTiles().size(), 10u);
    EXPECT_EQ(Tile(0)->Column(), 0);
    EXPECT_FLOAT_EQ(Tile(0)->transform()->localPosition.y, 15.0f + 0.5f * 4.8f);
    EXPECT_FLOAT_EQ(session->Chart.TilePerSecond, 2.0f);
    EXPECT_FLOAT_EQ(BrevaniGamePlay::SECOND_PER_TILE, 0.5f);
    EXPECT_FLOAT_EQ(SpeedGameController::CurrentRunSpeed, 9.6f);
    // Nothing scrolls before the start tile.
    const float y = Tile(0)->Bottom();
    harness->RunFor(1.0);
    EXPECT_EQ(Tile(0)->Bottom(), y);
    PressStart();
    EXPECT_EQ(play().CurrentGameStage, GameStage::Playing);
    EXPECT_FALSE(scene.start->gameObject()->activeSelf());
    EXPECT_LT(Tile(0)->Bottom(), y);
    EXPECT_FALSE(music->IsPlaying()); // the first tile starts the music
}

TEST_F(GameFixture, RefusedChartGoesHomeWithoutALevel) {
    Load(R"({"DurationNote":0.5,"eventList":[]})");
    EXPECT_EQ(session->HomeReturns, 1);
    EXPECT_EQ(Count("ZD_LoadSongCompleted"), 0);
    EXPECT_TRUE(play().LiveTiles().empty());
    EXPECT_FALSE(scene.loader->LastError().empty());
}

TEST_F(GameFixture, DuetPairPlaysInEitherOrderAndGuardsTheTileAfterIt) {
    Load(ChartText(0.5f, {{1.0f, 1.1f}, {1.5f, 1.6f, true}, {2.0f, 2.1f}, {2.5f, 2.6f}, {3.0f, 3.1f}}));
    PressStart();
    NoteSimple *n0 = Tile(0), *pairA = Tile(1), *pairB = Tile(2), *after = Tile(3);
    ASSERT_EQ(pairA->Data().subType, TileType::Dual);

    Tap(1, On(after)); // two ahead of the next tile: ignored, no penalty
    EXPECT_TRUE(after->IsClickable());
    EXPECT_EQ(play().CurrentGameStage, GameStage::Playing);

    Tap(1, On(n0));
    EXPECT_FALSE(n0->IsClickable());
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(session->BackActionClears, 1);

    Tap(2, On(pairB)); // the pair's second tile first
    EXPECT_FALSE(pairB->IsClickable());
    Tap(1, On(after)); // its partner still open: the tile after the pair is refused
    EXPECT_TRUE(after->IsClickable());
    Tap(1, On(pairA));
    EXPECT_FALSE(pairA->IsClickable());
    Tap(1, On(after));
    EXPECT_FALSE(after->IsClickable());
    EXPECT_EQ(BrevaniGamePlay::NumTileConsumed, 4);
    EXPECT_EQ(Count("ZD_IngamePressNote"), 4);
    EXPECT_EQ(play().CurrentGameStage, GameStage::Playing);
}

TEST_F(GameFixture, TapInAnEmptyColumnAtTheNextTileEndsTheGame) {
    Load(Steady(20));
    PressStart();
    NoteSimple* next = Tile(0);
    const float x = TileGeometry::ColumnX(2);
    const float y = next->Bottom() + 1.0f;
    harness->TouchDownWorld(1, {x, y, 0});
    harness->Step();
    EXPECT_EQ(play().CurrentGameStage, GameStage::GameOver);
    EXPECT_EQ(music->OneShots().back(), BrevaniGamePlay::SOUND_ERROR);
    // The copy of the tile blinks in the touched column, not in the tile's own.
    bool copyInTouchedColumn = false;
    for (auto* t : engine::FindObjectsOfType<NoteSimple>())
        if (t != next && t->Data().startTime == next->Data().startTime &&
            std::fabs(t->transform()->position().x - x) < 1e-4f)
            copyInTouchedColumn = true;
    EXPECT_TRUE(copyInTouchedColumn);
    const double at = engine::Time::timeAsDouble();
    ASSERT_TRUE(harness->RunUntil([&] { return Count("ZD_GameOver") > 0; }, 3));
    EXPECT_NEAR(First("ZD_GameOver")->time - at, 5 * 0.16 + 0.1 + 0.3, 0.1);
    EXPECT_NEAR(next->Bottom(), BestLine(), 1e-3f); // slid back into view
    EXPECT_EQ(session->ResultSceneLoads, 1);
}

TEST_F(GameFixture, TouchCastReachGrowsWithSpeed) {
    struct Case {
        float speed, above;
        bool hits;
    };
    const Case cases[] = {{5.0f, 0.3f, false}, {22.5f, 2.0f, true}, {22.5f, 3.0f, false}, {40.0f, 4.5f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        TearDown();
        SetUp();
        Load(Steady(20));
        PressStart();
        SpeedGameController::CurrentRunSpeed = c.speed;
        NoteSimple* next = Tile(0);
        Tap(1, {next->transform()->position().x, next->Top() + c.above, 0});
        EXPECT_EQ(!next->IsClickable(), c.hits);
        EXPECT_EQ(play().CurrentGameStage, GameStage::Playing); // above the band is never a wrong tap
    }
}

// Play asks the tested rule with its own tunables: a loop set to jump
// straight to a full row at 20 units per second reaches a row at 20 (its
// own formula divided zero by zero there and reached nowhere).
TEST_F(GameFixture, PressReachIsTheTouchRuleWithTheLoopsTunables) {
    Load(Steady(20));
    PressStart();
    play().startSpeedToOverlap = play().maxSpeedOverlapRect = 20.0f;
    SpeedGameController::CurrentRunSpeed = 20.0f;
    EXPECT_FLOAT_EQ(play().TouchReach(), TouchJudge::CastReach(20.0f, 4.8f, 20.0f, 20.0f));
    EXPECT_FLOAT_EQ(play().TouchReach(), 4.8f);
    NoteSimple* next = Tile(0);
    Tap(1, {next->transform()->position().x, next->Top() + 4.5f, 0});
    EXPECT_FALSE(next->IsClickable());
}

TEST_F(GameFixture, LongTileBonusIsPaidOnceAndAnEarlyReleaseKeepsThePress) {
    for (bool holdToEnd : {true, false}) {
        SCOPED_TRACE(holdToEnd);
        TearDown();
        SetUp();
        Load(ChartText(0.5f, {{1.0f, 2.0f}, {2.0f, 2.1f}, {2.5f, 2.6f}, {3.0f, 3.1f}}));
        PressStart();
        auto* tile = dynamic_cast<NoteMulti*>(Tile(0));
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->Data().score, 2);
        const engine::Vector3 at = On(tile);
        Down(1, at);
        harness->Step();
        ASSERT_FALSE(tile->IsClickable());
        const int pressScore = session->Score;
        EXPECT_GE(pressScore, 1);
        EXPECT_EQ(Count("ZD_HoldNote"), 1);
        harness->RunFor(holdToEnd ? 1.5 : 0.1);
        Up(1, at);
        harness->Step(2);
        EXPECT_EQ(session->Score, pressScore + (holdToEnd ? 2 : 0));
        EXPECT_EQ(tile->IsMoveComplete(), holdToEnd);
        int bonusEvents = 0;
        for (const auto& p : posted) bonusEvents += p.id == "ZD_OnIncreaseScore" && !p.param;
        EXPECT_EQ(bonusEvents, holdToEnd ? 1 : 0);
        EXPECT_GE(Count("ZD_ExitNoteHold"), 1);
        EXPECT_EQ(play().CurrentGameStage, GameStage::Playing);
    }
}

TEST_F(GameFixture, MissedTileEndsTheGameAndComesBackIntoView) {
    Load(Steady(20));
    PressStart();
    NoteSimple* first = Tile(0);
    ASSERT_TRUE(harness->RunUntil([&] { return play().CurrentGameStage == GameStage::GameOver; }, 5));
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_EQ(music->OneShots().back(), BrevaniGamePlay::SOUND_ERROR);
    ASSERT_TRUE(harness->RunUntil([&] { return Count("ZD_GameOver") > 0; }, 2));
    EXPECT_NEAR(first->Bottom(), BestLine(), 1e-3f);
    EXPECT_EQ(session->ResultSceneLoads, 1);
    EXPECT_EQ(session->LastPercent, 0);
}

TEST_F(GameFixture, PauseAndResume) {
    Load(Steady(40));
    PressStart();
    // Before the first tile: a quick pause comes back to play, music still silent.
    play().OnApplicationPause(true);
    EXPECT_EQ(play().CurrentGameStage, GameStage::Continue);
    harness->Step(3);
    play().OnApplicationPause(false);
    EXPECT_EQ(play().CurrentGameStage, GameStage::Playing);
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_DOUBLE_EQ(music->GetCurrentSongTime(), 0.0);

    Tap(1, On(Tile(0)));
    ASSERT_TRUE(music->IsPlaying());
    play().OnApplicationPause(true);
    harness->Step(3);
    play().OnApplicationPause(false);
    EXPECT_EQ(play().CurrentGameStage, GameStage::Playing);
    EXPECT_TRUE(music->IsPlaying());

    // A long pause freezes the board until the next touch.
    play().OnApplicationPause(true);
    harness->RunFor(0.5);
    play().OnApplicationPause(false);
    EXPECT_EQ(play().CurrentGameStage, GameStage::Continue);
    const float y = Tile(1)->Bottom();
    harness->RunFor(0.5);
    EXPECT_EQ(Tile(1)->Bottom(), y);
    // A tap on a tile that may not be played yet resumes at the next tile's time.
    NoteSimple* next = Tile(1);
    Tap(1, On(Tile(3)));
    EXPECT_EQ(play().CurrentGameStage, GameStage::Playing);
    EXPECT_TRUE(Tile(3)->IsClickable());
    EXPECT_NEAR(music->GetCurrentSongTime(), next->Data().startTime, 0.05);
}
