/*
 * Opens a bundled song with drawing switched on and samples pixels to check the tiles, the paper
 * and the column lines. The launch tests then run without the fixture: one asks for a song id that
 * does not exist, the other plays a whole game through the scene manager with autoplay.
 */
#include "GameFixture.h"

#include "gameplay/scene/GameplayLaunch.h"

#include <cstdlib>

#include "engine/testing/Pixels.h"

using namespace gameplay_test;

namespace {
using engine::testing::Near;
using engine::testing::Rgb;
using engine::testing::Unpack;
} // namespace

class GameSceneRender : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Destroys the headless harness first; plain assignment would construct the new one while
        // the old was still alive.
        harness.reset();
        harness = std::make_unique<engine::testing::Harness>(); // drawn frames
    }
};

TEST_F(GameSceneRender, BundledSongOpensOnTheBoardWithTheStartTile) {
    std::string why;
    ASSERT_TRUE(GameplayLaunch::PrepareBundledSong(2, *session, &why)) << why;
    EXPECT_EQ(session->Song.SongNameDownload, "twinkle_twinkle_little_star");
    Load(session->ChartText);
    harness->Step(2);
    // A frame is saved only when the variable is set, so ordinary runs write no file.
    if (const char* path = std::getenv("TESSIRO_GAMEPLAY_SCREENSHOT")) harness->SaveFrame(path);

    // Projects a world point to the screen and drops the fraction to pick one pixel, so the checks
    // below follow the camera instead of fixed pixel positions.
    auto pixelAt = [&](engine::Vector3 world) {
        const engine::Vector2 s = harness->WorldToScreen(world);
        return Unpack(harness->PixelAt(static_cast<int>(s.x), static_cast<int>(s.y)));
    };
    const engine::Vector3 start = scene.start->transform()->position();
    EXPECT_TRUE(Near(pixelAt({start.x, start.y + 2.4f, 0}), {0xFF, 0x4F, 0x8B}));
    NoteSimple* first = Tile(0);
    EXPECT_TRUE(Near(pixelAt(On(first, 2.4f)), {0x11, 0x11, 0x11}));
    // White paper between the columns' lines, grey lines between columns.
    EXPECT_TRUE(Near(pixelAt({TileGeometry::ColumnX(3), -8.0f, 0}), {0xFF, 0xFF, 0xFF}));
    EXPECT_TRUE(Near(pixelAt({2.7f, -8.0f, 0}), {0xDD, 0xDD, 0xDD}, 40));
}

TEST(GameplayLaunch, RefusesUnknownSongs) {
    LocalGameSession session;
    std::string why;
    EXPECT_FALSE(GameplayLaunch::PrepareBundledSong(987654, session, &why));
    EXPECT_FALSE(why.empty());
    // A refused song must leave the session without chart text, so nothing half-prepared can be
    // loaded.
    EXPECT_TRUE(session.ChartText.empty());
}

TEST(GameplayLaunch, CommandLineGameLoadsAsASceneAndAutoplaysToTheEnd) {
    engine::testing::Harness h{{.render = false}};
    bool ended = false;
    std::string why;
    auto session = GameplayLaunch::PrepareCommandLineGame(2, true, [&] { ended = true; }, &why);
    ASSERT_TRUE(session) << why;
    // The scene is built by the manager from entry 0, not by calling the builder directly, so the
    // options have to reach it through the shared defaults.
    engine::SceneManager::SetBuildList({{"MainGame", GameSceneBuilder::BuildScene}});
    engine::SceneManager::LoadScene(0);
    EXPECT_TRUE(h.RunUntil([&] { return ended; }, 120));
    EXPECT_EQ(session->Star, 3);
    EXPECT_EQ(session->LastPercent, 100);
    // The default options are shared state; left alone, they would carry this game's settings into
    // scenes built by later tests.
    GameSceneBuilder::DefaultOptions() = {};
    GameplayPorts::ResetToStandIns();
}
