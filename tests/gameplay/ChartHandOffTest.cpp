// A song load reads its chart once: the level loader takes the chart the
// song loader already read, and reads the text only when nothing was handed
// on or the text has changed since.
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "gameplay/level/LevelLoader.h"
#include "gameplay/ports/GameplayPorts.h"
#include "gameplay/ports/LocalGameSession.h"
#include "gameplay/scene/GameplayLaunch.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Quofen::Brevani;

TEST(ChartHandOff, TheLevelLoaderTakesTheChartTheSongLoaderRead) {
    engine::testing::Harness h{{.render = false}};
    auto session = std::make_shared<LocalGameSession>();
    std::string why;
    ASSERT_TRUE(GameplayLaunch::PrepareBundledSong(2, *session, &why)) << why;
    const SongChart::Shared parsed = session->ParsedChart();
    ASSERT_TRUE(parsed);
    GameplayPorts ports = GameplayPorts::Current();
    ports.Session = session;
    GameplayPorts::Set(ports);
    auto* loader = engine::GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();

    const auto tiles = loader->ParseSongToTile(session->Song);
    ASSERT_TRUE(tiles);
    EXPECT_GE(tiles->size(), parsed->eventList.size());
    EXPECT_EQ(session->CurrentSongMusicData().eventList.size(), parsed->eventList.size());

    // The handed-on chart is what plays: text that is not a chart at all
    // still loads while the reading made of it stands ...
    session->SetChart("not a chart", parsed);
    EXPECT_TRUE(loader->ParseSongToTile(session->Song));
    // ... and once the text changes, the text is read again (and refused).
    session->ChartText = "still not a chart";
    EXPECT_FALSE(loader->ParseSongToTile(session->Song));
    EXPECT_FALSE(loader->LastError().empty());
    GameplayPorts::ResetToStandIns();
}

}  // namespace
