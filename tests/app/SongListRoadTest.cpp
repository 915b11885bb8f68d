// The result screen's song list in the shipped wiring: a locked song's row
// is unlocked by a rewarded ad (the ads façade over the simulated network,
// whose ad grants its reward) and the song is played.
#include <gtest/gtest.h>

#include "ads/SimulatedAds.h"

#include <vector>

#include "app/SceneList.h"
#include "app/SubsystemWiring.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/save/SaveStore.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/scenes/SceneID.h"
#include "gamedata/game/GameManager.h"
#include "gamedata/profile/ProfileManager.h"
#include "gameplay/songlist/ZD_UISongList.h"
#include "gameplay/songlist/ZD_UISongListItem.h"

using namespace Quofen;
using Quofen::Tessiro::UI::ZD_UISongListItem;

TEST(SongListRoad, ALockedRowOnTheResultScreenIsUnlockedByARewardedAdAndPlayed) {
    engine::testing::Harness harness(engine::testing::Harness::Options{540, 960, 1.0 / 60.0, false});
    engine::SaveStore::UseMemory();
    tessiro::app::WireSubsystems({.offline = true});
    Ads::testing::SimulatedAds ads;
    engine::SceneManager::SetBuildList(tessiro::app::BuildSceneList());
    auto* profile = ProfileManager::Instance();
    profile->Initialize();
    GameManager* game = GameManager::Instance();
    game->LoadListSongServers();
    ASSERT_TRUE(ads.Start(harness, game->RemoteConfigData()));
    game->CurrentSong = *game->GetSongData(1);
    game->Song_CurrentStar = 1;
    engine::SceneManager::LoadScene(SceneID::GameResult);
    harness.RunFor(0.5);
    ASSERT_EQ(engine::SceneManager::GetActiveScene()->buildIndex, SceneID::GameResult);

    std::vector<ZD_UISongListItem*> rows;
    for (auto* root : engine::SceneManager::GetActiveScene()->GetRootGameObjects())
        root->GetComponentsInChildren(rows, false);
    ZD_UISongListItem* locked = nullptr;
    for (auto* row : rows) {
        EXPECT_NE(row->m_songData.ID, 1) << "the song just played is left out";
        if (!locked && row->m_btnPlayAds && row->m_btnPlayAds->activeInHierarchy()) locked = row;
    }
    ASSERT_TRUE(locked) << rows.size() << " rows";
    const SongDataModel song = locked->m_songData;
    ASSERT_FALSE(profile->IsOwnedSongPremium(song));
    // A tap on the row's ad button, where the player sees it.
    const engine::Rect at = locked->m_buttonPlayAds->rectTransform()->GetScreenRect();
    harness.Tap(at.center());
    harness.RunFor(2.0);  // the simulated ad runs its second and closes
    EXPECT_EQ(ads.recorder->rewardRequests.size(), 1u);
    EXPECT_TRUE(profile->IsOwnedSongPremium(song));
    EXPECT_EQ(game->CurrentSong.ID, song.ID);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->buildIndex, SceneID::MainGame);
}
