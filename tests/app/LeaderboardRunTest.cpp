// The score board in the shipped game against the game-server stand-in: five
// other players on the board, the player past 5 stars with leaderboards on
// remotely; both tabs list them with the player's own row, and the pages are
// cached for the next opening.
#include <gtest/gtest.h>


#include <cstdlib>
#include <filesystem>

#include "app/BackendGameRun.h"
#include "backend/NakamaManager.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/Prefs.h"
#include "engine/save/SaveStore.h"
#include "engine/testing/Harness.h"
#include "framework/config/QFGameConfig.h"
#include "framework/ui/popup/UIPopUpManager.h"
#include "home/leaderboard/UIPopUpLeaderboard.h"

namespace fs = std::filesystem;
using Quofen::NakamaClient::NakamaManager;
using Quofen::Tessiro::UI::UIPopUpLeaderboard;

TEST(LeaderboardRun, BothTabsShowTheSeededPlayersWithTheOwnRow) {
    // Declared outside the block below so that the server outlives the harness and the game that
    // talks to it.
    tessiro::testing::BackendGameRun run("leaderboard-e2e");
    ASSERT_TRUE(run.started);
    auto& server = run.server;
    {
        engine::testing::Harness harness(engine::testing::Harness::Options{540, 960, 1.0 / 60.0, std::getenv("TESSIRO_SHOT_DIR") != nullptr});
        ASSERT_TRUE(run.UseDataFolder());

        engine::Prefs::SetInt("first_time_join_game", 1);
        // Five songs at 3 stars each give the 15 of StarCollected, which is also the score written
        // for the player's own row further down. Saved before Launch so that the start-up finds
        // it.
        ASSERT_TRUE(engine::SaveStore::SaveString(
            "user_data", R"({"StarCollected":15,"AvatarID":4,"FrameID":2,"ListMusicData":[{"SongID":1,"HighScore":120,"HighStar":3},{"SongID":2,"HighScore":120,"HighStar":3},{"SongID":3,"HighScore":120,"HighStar":3},{"SongID":4,"HighScore":120,"HighStar":3},{"SongID":5,"HighScore":120,"HighStar":3}]})"));

        tessiro::testing::BackendGameRun::Launch();
        // Signed in, and the country pushed (the local board is the region's).
        std::string myId, myLocation;
        // The scene and the manager may not exist on the early steps, so both are checked for null
        // before use. The account is read from the server's database, which proves that the
        // country arrived there and is not just known to the client.
        ASSERT_TRUE(tessiro::testing::BackendGameRun::StepUntil(harness, [&] {
            const engine::Scene* scene = engine::SceneManager::GetActiveScene();
            const auto* manager = NakamaManager::TryGetInstance();
            if (!scene || scene->name != "MenuHome" || !manager || !manager->IsReady()) return false;
            const auto account = server.Database().FindById(manager->User()->Id);
            if (!account || account->Location.empty()) return false;
            myId = account->Id;
            myLocation = account->Location;
            return true;
        }, 30));

        // Five other players: three of the player's region, two elsewhere.
        const std::string elsewhere = myLocation == "ZZ" ? "YY" : "ZZ";
        // The player's 15 falls inside both boards: 90, 60, 40, 15, 10, 5 worldwide and 90, 40,
        // 15, 5 in the region. The two ranks differ, so a tab showing the other board's data would
        // fail.
        const struct {
            const char* name;
            int score;
            bool sameRegion;
        } others[] = {{"Ava", 90, true}, {"Bo", 60, false}, {"Cy", 40, true}, {"Di", 10, false}, {"Ed", 5, true}};
        for (const auto& o : others) {
            auto account = server.Database().Create(o.name, std::string("device-") + o.name, "", 1);
            ASSERT_TRUE(account);
            testsrv::gameserver::AccountChange change;
            change.Location = o.sameRegion ? myLocation : elsewhere;
            change.DisplayName = o.name;
            server.Database().Update(account->Id, change, 1);
            server.Database().WriteRecord({"leaderboard_all_time", account->Id, o.name, o.score, 1, 0}, true);
        }
        // The own record goes in before the popup is created, so its first read already finds six
        // rows.
        server.Database().WriteRecord({"leaderboard_all_time", myId, "me", 15, 1, 0}, true);

        auto* board = Quofen::UIPopUpManager::Instance()->CreatePopUp<UIPopUpLeaderboard>(
            std::string(UIPopUpLeaderboard::TEMPLATE_PATH));
        ASSERT_NE(board, nullptr);
        ASSERT_TRUE(tessiro::testing::BackendGameRun::StepUntil(harness, [&] { return board->m_isInitTopPlayerCompleted; }, 10));
        harness.Step(30);
        tessiro::testing::BackendGameRun::Shot(harness, "leaderboard_global.png");

        // Both pages must be there before the local tab is ever opened; the dereferences below
        // rely on it.
        ASSERT_TRUE(board->m_leaderboardDataGlobal && board->m_leaderboardDataLocal);
        const auto& global = *board->m_leaderboardDataGlobal;
        ASSERT_EQ(global.players->size(), 6u);
        EXPECT_EQ((*global.players)[0].displayName, "Ava");
        EXPECT_EQ(global.currentUser->userID, myId);
        EXPECT_EQ(global.currentUser->rank, 4);  // 90, 60, 40, then 15
        EXPECT_EQ(global.currentUser->score, 15);
        EXPECT_TRUE(board->m_content->activeSelf());
        EXPECT_FALSE(board->m_loading->activeSelf());

        board->OnButtonTabLocal();
        harness.Step(30);
        tessiro::testing::BackendGameRun::Shot(harness, "leaderboard_local.png");
        const auto& local = *board->m_leaderboardDataLocal;
        ASSERT_EQ(local.players->size(), 4u);
        EXPECT_EQ(local.currentUser->rank, 3);  // 90, 40, then 15
        // Four rows, not the six of the global page, so the list has followed the tab.
        EXPECT_EQ(board->GetNumberOfCells(*board->m_scrollView.Get()), 4);

        // Both pages were cached together, as the next opening reads them.
        EXPECT_TRUE(engine::SaveStore::Exists(UIPopUpLeaderboard::CACHE_GLOBAL, Quofen::QFGameConfig::SaveSetting()));
        EXPECT_TRUE(engine::SaveStore::Exists(UIPopUpLeaderboard::CACHE_LOCAL, Quofen::QFGameConfig::SaveSetting()));

        // The next openings: a fresh cache is shown with no backend read; a
        // stale one is shown at once and refreshed behind it; a cache missing
        // its global half counts as none.
        const std::string rpc = "/v2/rpc/leaderboard_utils.get_leaderboard_ranking";
        const int reads = server.RequestCount(rpc);
        // One read for each of the two boards, the base for the counts below.
        EXPECT_EQ(reads, 2);
        board->UpdateView();
        EXPECT_TRUE(board->m_isInitTopPlayerCompleted);
        // Half a second of frames gives a stray request time to reach the server before the count
        // is compared.
        harness.Step(30);
        EXPECT_EQ(server.RequestCount(rpc), reads);

        // A rate of zero makes the cache written moments ago stale.
        board->m_refreshRate = 0;
        board->UpdateView();
        EXPECT_TRUE(board->m_isInitTopPlayerCompleted);
        // The completed flag is already true from the cache, so only the request count can show
        // that the refresh ran: 2 + 2 = 4.
        EXPECT_TRUE(tessiro::testing::BackendGameRun::StepUntil(harness, [&] { return server.RequestCount(rpc) == reads + 2; }, 10));
        // Age no longer calls for a refresh, so the reload that follows comes from the missing
        // half alone.
        board->m_refreshRate = 3600;

        ASSERT_TRUE(engine::SaveStore::DeleteFile(UIPopUpLeaderboard::CACHE_GLOBAL, Quofen::QFGameConfig::SaveSetting()));
        board->UpdateView();
        // With one half gone the popup goes back to loading, even though the test did not delete
        // the local page.
        EXPECT_FALSE(board->m_isInitTopPlayerCompleted);
        EXPECT_TRUE(tessiro::testing::BackendGameRun::StepUntil(harness, [&] { return board->m_isInitTopPlayerCompleted; }, 10));
        // Both boards are read again, not just the deleted one: 2 + 2 + 2 = 6.
        EXPECT_EQ(server.RequestCount(rpc), reads + 4);
        harness.app().NotifyQuit();
    }
}
