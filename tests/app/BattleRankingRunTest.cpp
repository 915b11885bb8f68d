// The battle page and its ranking in the shipped game against the
// game-server stand-in: a settled battle's points reach the mode's board
// on the server, and the ranking opened from the BATTLE tab lists the
// board with the player among the others, each mode cached for the next
// showing.
#include <gtest/gtest.h>


#include <cstdlib>
#include <filesystem>

#include "app/BackendGameRun.h"
#include "backend/NakamaManager.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/save/SaveStore.h"
#include "engine/testing/Harness.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gamedata/profile/ProfileManager.h"
#include "home/leaderboard/LeaderboardCache.h"
#include "home/leaderboard/UIPopUpLeaderboardUser.h"
#include "home/leaderboard/UI_PopUp_BattleRanking.h"
#include "home/scene/UIMenuHomeController.h"
#include "home/tabs/UIHomeTabController.h"
#include "pvp/battlepage/UI_PopUp_BattleOnline.h"

using Quofen::BattleMode;
using Quofen::NakamaClient::NakamaManager;
using Quofen::Tessiro::UI::HomeTab;
using Quofen::Tessiro::UI::LeaderboardCache;
using Quofen::Tessiro::UI::UI_PopUp_BattleRanking;

namespace {

// Returns the first live object of type T, or null when the scene holds none, so a page that has
// not opened yet shows up as null.
template <class T>
T* Find() {
    auto found = engine::FindObjectsOfType<T>();
    return found.empty() ? nullptr : found.front();
}

}  // namespace

TEST(BattleRankingRun, ASettledBattlesPointsReachTheServerAndTheRankingListsThem) {
    tessiro::testing::BackendGameRun run("battle-ranking-e2e");
    ASSERT_TRUE(run.started);
    auto& db = run.server.Database();
    using tessiro::testing::BackendGameRun;
    {
        // The last option is on only when TESSIRO_SHOT_DIR is set, the same variable Shot checks
        // before it reads a frame back.
        engine::testing::Harness harness(
            engine::testing::Harness::Options{540, 960, 1.0 / 60.0, std::getenv("TESSIRO_SHOT_DIR") != nullptr});
        // This has to come before the two writes below, because it points preferences and saves at
        // the test's own folder. Launch comes after them, so start-up finds the seeded player.
        ASSERT_TRUE(run.UseDataFolder());
        engine::Prefs::SetInt("first_time_join_game", 1);
        // Six stars put the player past the five-star gate of both the backend and the battle
        // page. The 3 seeded points are what the later totals of 13 build on.
        ASSERT_TRUE(engine::SaveStore::SaveString(
            "user_data", R"({"StarCollected":6,"BattleScoreAmateur":3,"TotalPoint":3,"TotalMatch":1,"ListMusicData":[{"SongID":1,"HighScore":120,"HighStar":3},{"SongID":2,"HighScore":120,"HighStar":3}]})"));
        BackendGameRun::Launch();
        std::string myId;
        // The player's id is taken only once home is active and the manager is ready. StepUntil
        // calls the condition once more after its loop, so it must be harmless to repeat.
        ASSERT_TRUE(BackendGameRun::StepUntil(harness, [&] {
            const engine::Scene* scene = engine::SceneManager::GetActiveScene();
            const auto* manager = NakamaManager::TryGetInstance();
            if (!scene || scene->name != "MenuHome" || !manager || !manager->IsReady()) return false;
            myId = manager->User()->Id;
            return true;
        }, 30));

        // Others on two of the boards.
        const struct {
            // The scores are picked around the player's 13: on Amateur the order becomes 40, 25,
            // 13, 6, which puts the player third. SuperStar gets no records.
            const char* name;
            const char* board;
            int score;
        } others[] = {{"Ava", "leaderboard_ranking_Amateur", 40},
                      {"Bo", "leaderboard_ranking_Amateur", 25},
                      {"Cy", "leaderboard_ranking_Amateur", 6},
                      {"Di", "leaderboard_ranking_Professional", 70}};
        for (const auto& o : others) {
            // The account comes first because its generated id is the owner of the record written
            // below.
            auto account = db.Create(o.name, std::string("device-") + o.name, "", 1);
            ASSERT_TRUE(account);
            testsrv::gameserver::AccountChange change;
            change.DisplayName = o.name;
            db.Update(account->Id, change, 1);
            db.WriteRecord({o.board, account->Id, o.name, o.score, 1, 0}, false);
        }

        // A won battle in Amateur, settled the way the result screen does:
        // 3 + 10 points, the mode's board holds the player's 13.
        auto* profile = Quofen::ProfileManager::Instance();
        profile->NakamaSubmitBattlePoint(BattleMode::Amateur, 13, 10, true, false);
        // The submitted score arrives in real time, and until then the player may have no record
        // at all, hence the null check. Opening the ranking only after this means the board it
        // fetches already includes the player.
        ASSERT_TRUE(BackendGameRun::StepUntil(harness, [&] {
            const auto own = db.OwnerRecord("leaderboard_ranking_Amateur", myId, std::nullopt);
            return own && own->Score == 13;
        }, 10));
        EXPECT_EQ(profile->TotalPoint(), 13);

        // The BATTLE tab, then its Ranking button.
        Find<Quofen::Tessiro::UI::UIMenuHomeController>()->OnSelectTab(HomeTab::PK);
        // Frames have to run between choosing the tab and reading the current page.
        harness.RunFor(0.5);
        engine::ui::RectTransform* pageRect = Find<Quofen::Tessiro::UI::UIHomeTabController>()->CurrentRect();
        ASSERT_NE(pageRect, nullptr);
        auto* page = pageRect->gameObject()->GetComponent<Quofen::UI_PopUp_BattleOnline>();
        ASSERT_NE(page, nullptr);
        EXPECT_FALSE(page->objLocked->activeSelf());
        EXPECT_EQ(page->txtTotalPoint->text, "13");
        tessiro::testing::BackendGameRun::Shot(harness, "battle_tab.png");
        page->OnButtonRanking();
        auto* ranking = Find<UI_PopUp_BattleRanking>();
        ASSERT_NE(ranking, nullptr);
        ASSERT_TRUE(BackendGameRun::StepUntil(harness, [&] { return ranking->m_isInited; }, 10));
        harness.Step(30);
        tessiro::testing::BackendGameRun::Shot(harness, "battle_ranking.png");

        // This refers to the board shown now, so the Amateur checks stay ahead of the tab switch,
        // and the Professional ones go through the pointer again.
        const auto& amateur = *ranking->m_leaderboardData;
        ASSERT_EQ(amateur.players->size(), 4u);
        EXPECT_EQ((*amateur.players)[0].displayName, "Ava");
        EXPECT_EQ((*amateur.players)[2].userID, myId);
        EXPECT_EQ((*amateur.players)[2].score, 13);
        // Ranks count from 1 while the list counts from 0, so the player at index 2 has rank 3.
        EXPECT_EQ(amateur.currentUser->rank, 3);
        EXPECT_EQ(ranking->m_slotMine->m_textRank->text, "3");

        ranking->OnSelectTab(BattleMode::Professional);
        harness.Step(10);
        // The player has no Professional points, so Di is alone there.
        ASSERT_EQ(ranking->m_leaderboardData->players->size(), 1u);
        EXPECT_EQ((*ranking->m_leaderboardData->players)[0].displayName, "Di");

        // Each mode's page waits in its own file for the next showing.
        for (BattleMode mode : {BattleMode::Amateur, BattleMode::Professional, BattleMode::SuperStar})
            EXPECT_TRUE(LeaderboardCache::Parse(LeaderboardCache::Load(UI_PopUp_BattleRanking::CacheFile(mode))))
                << Quofen::BattleModeName(mode);
        // Quitting happens inside the block, while the harness and the server are both still
        // alive.
        harness.app().NotifyQuit();
    }
}
