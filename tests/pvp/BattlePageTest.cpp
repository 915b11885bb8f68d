// The home screen's battle page: what the BATTLE tab opens (totals, mode and
// the lock below 5 stars), the mode choice against the battle points of all
// modes, and the battle ranking's merge of the player's points and its
// per-mode cache rules, over a backend whose boards the test writes.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/i18n/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/config/GameDataFilePath.h"
#include "framework/ports/IBackendClient.h"
#include "framework/ports/IBattleLauncher.h"
#include "framework/ports/Port.h"
#include "framework/ui/popup/UIPopUpManager.h"
#include "framework/ui/popup/UI_PopUp_PvPNotification.h"
#include "gamedata/game/GameManager.h"
#include "gamedata/profile/ProfileManager.h"
#include "home/HomeTestApp.h"
#include "home/leaderboard/LeaderboardCache.h"
#include "home/leaderboard/UIPopUpLeaderboardUser.h"
#include "home/leaderboard/UI_PopUp_BattleRanking.h"
#include "home/tabs/UIHomeTabController.h"
#include "pvp/PvPConstant.h"
#include "pvp/battlepage/UIBattleModeItem.h"
#include "pvp/battlepage/UI_PopUp_BattleOnline.h"
#include "pvp/battlepage/UI_PopUp_SelectBattleMode.h"
#include "pvp/matching/LauncherManager.h"
#include "pvp/matching/UI_PopUp_Lobby.h"
#include "pvp/result/BattleResultManager.h"
#include "server/rooms/RoomServer.h"
#include "services/realtime/RoomClient.h"

using namespace Quofen;
using Quofen::Tessiro::UI::HomeTab;
using Quofen::Tessiro::UI::LeaderboardCache;
using Quofen::Tessiro::UI::UI_PopUp_BattleRanking;
using Quofen::Tessiro::UI::UIHomeTabController;
using Quofen::Tessiro::UI::UIMenuHomeController;
using Page = LeaderboardRecords::LeaderboardData;
using Row = LeaderboardRecords::UserLeaderboardData;

namespace {

// The order matters to readers of the tests: index 0 is Amateur, 1 Professional and 2 SuperStar,
// as in modeItems and the ranking's tab arrays.
constexpr BattleMode MODES[] = {BattleMode::Amateur, BattleMode::Professional, BattleMode::SuperStar};

// The home scene with its bar, a player record the test fills first.
class BattleHome {
public:
    // The remote flags come first, then the player record, then the scene, so whatever the home
    // screen reads while opening is already what the test wants. A test may also set static
    // start-up values inside `fill`, as the failed matching test does with FirstTabShow; after the
    // load they would come too late to pick the first tab.
    explicit BattleHome(const std::function<void(UserDataModel&)>& fill) {
        app.Remote(R"({"MenuHome_TabEnable": true, "IsEnableBattleOnline": true})");
        fill(ProfileManager::Instance()->UserData());
        app.Load("MenuHome");
        app.harness.Step(2);
    }
    // Selects the tab as the bar would, runs 0.45 s of frames for the change of page, then takes
    // the page from the tab controller instead of searching the scene. The result is null when no
    // page is current or the current one is not the battle page, so callers assert on it first.
    UI_PopUp_BattleOnline* OpenBattleTab() {
        hometest::Find<UIMenuHomeController>()->OnSelectTab(HomeTab::PK);
        app.harness.RunFor(0.45);
        engine::ui::RectTransform* page = hometest::Find<UIHomeTabController>()->CurrentRect();
        return page ? page->gameObject()->GetComponent<UI_PopUp_BattleOnline>() : nullptr;
    }
    static std::string Text(const engine::Ref<engine::ui::Text>& text) { return text ? text->text : "<none>"; }

    hometest::HomeTestApp app{false};
};

// Asks for activeInHierarchy, so an object below an inactive parent counts as hidden even if its
// own flag is on. A null reference counts as hidden too.
bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }

}  // namespace

// 4 and 5 stars are the two sides of the lock's limit. The rest of the record is the same in both
// rounds, so the lock is the one expectation that changes; the totals, the mode and the required
// stars are shown on a locked page as well.
TEST(BattlePage, TheBattleTabShowsTheTotalsAndModeAndIsLockedBelowFiveStars) {
    for (const auto& [stars, locked] : {std::pair{4, true}, std::pair{5, false}}) {
        SCOPED_TRACE(stars);
        // The init-capture is needed because C++17 does not let a lambda capture a structured
        // binding by its plain name.
        BattleHome home([stars = stars](UserDataModel& user) {
            user.StarCollected = stars;
            user.TotalMatch = 7;
            user.TotalPoint = 42;
            user.BattleMode = BattleMode::Professional;
        });
        UI_PopUp_BattleOnline* page = home.OpenBattleTab();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Shown(page->objLocked), locked);
        EXPECT_EQ(BattleHome::Text(page->txtBattleMode), "Professional");
        EXPECT_EQ(BattleHome::Text(page->txtBattleRequired), "Collect 5");
        EXPECT_EQ(BattleHome::Text(page->txtTotalMatch), "7");
        EXPECT_EQ(BattleHome::Text(page->txtTotalPoint), "42");
        // The page carries the launcher the home screen leaves and asks.
        EXPECT_TRUE(Port<IBattleLauncher>::Get().CarriesLauncher(page->gameObject()));
    }
}

// Professional needs 100 and SuperStar 300: a player with 60 + 50 points
// in the first two modes (110 in all) has Professional open although
// neither mode alone holds 100.
TEST(BattlePage, ModesUnlockAgainstThePointsOfAllModesAndALockedOneSaysWhatItNeeds) {
    // The total is set by hand to match the two scores, 60 + 50 = 110. It lies between the limits
    // 100 and 300, so item 1 must be open and item 2 locked.
    BattleHome home([](UserDataModel& user) {
        user.StarCollected = 5;
        user.BattleScoreAmateur = 60;
        user.BattleScoreProfessional = 50;
        user.TotalPoint = 110;
    });
    UI_PopUp_BattleOnline* page = home.OpenBattleTab();
    ASSERT_NE(page, nullptr);
    // Goes through the page's own button handler and gives the popup two frames to appear. The
    // second use below expects the same object back, so the popup is hidden and shown again, not
    // built anew.
    const auto open = [&] {
        page->OnButtonSelectMode();
        home.app.harness.Step(2);
        return hometest::Find<UI_PopUp_SelectBattleMode>();
    };
    UI_PopUp_SelectBattleMode* select = open();
    ASSERT_NE(select, nullptr);
    EXPECT_FALSE(Shown(select->modeItems[0]->objectLock));
    EXPECT_FALSE(Shown(select->modeItems[1]->objectLock));
    EXPECT_TRUE(Shown(select->modeItems[2]->objectLock));
    EXPECT_FALSE(select->IsMessageShown());

    // Pressing an open mode does three things that are checked apart: it hides the popup, stores
    // the mode in the profile, and renews the label of the page below without the tab being opened
    // again.
    select->modeItems[1]->OnClickButton();
    home.app.harness.Step(2);
    EXPECT_FALSE(select->gameObject()->activeSelf());
    EXPECT_EQ(ProfileManager::Instance()->BattleMode(), BattleMode::Professional);
    EXPECT_EQ(BattleHome::Text(page->txtBattleMode), "Professional");

    // A locked mode: the message for 1.5 s, counted again from a second press.
    ASSERT_EQ(open(), select);
    select->modeItems[2]->OnClickButton();
    EXPECT_TRUE(select->IsMessageShown());
    EXPECT_EQ(BattleHome::Text(select->txtRequire), "Collect 300 Battle Point to Unlock this mode");
    home.app.harness.RunFor(1.0);
    select->modeItems[2]->OnClickButton();
    // Now 2.0 s after the first press but 1.0 s after the second. A timer still running from the
    // first press would have hidden the message at 1.5 s.
    home.app.harness.RunFor(1.0);
    EXPECT_TRUE(select->IsMessageShown());
    // 1.0 + 0.6 = 1.6 s since the second press, just past the 1.5 s.
    home.app.harness.RunFor(0.6);
    EXPECT_FALSE(select->IsMessageShown());
    // Pressing a locked mode leaves the popup open and keeps Professional, the mode chosen earlier
    // in this test.
    EXPECT_TRUE(select->gameObject()->activeSelf());
    EXPECT_EQ(ProfileManager::Instance()->BattleMode(), BattleMode::Professional);
}

// A failed matching (on the page, or a rematch from the battle result that
// brought the player home) is shown on the page when home opens on it.
TEST(BattlePage, AFailedMatchingShowsMatchingFailedOnThePage) {
    // Set before the home is built, because the page reports the failure while home opens on it.
    // No matching is run here; the flag alone stands for one that failed.
    LauncherManager::IsMatchingFailed = true;
    BattleHome home([](UserDataModel& user) {
        user.StarCollected = 5;
        // Makes the battle page the first tab, so the test needs no tab press and sees what a
        // player returning from a battle sees.
        UIMenuHomeController::FirstTabShow = HomeTab::PK;
    });
    std::string title;
    // There may be several notifications in the scene, hidden ones included, so only one that is
    // active and has a title label counts. The title stays empty if none is shown, and the
    // comparison below then fails.
    for (auto* dialog : engine::FindObjectsOfType<UI_PopUp_PvPNotification>())
        if (dialog->gameObject()->activeInHierarchy() && dialog->txtTitle) title = dialog->txtTitle->text;
    EXPECT_EQ(title, PvPConstant::MATCHING_FAIL_TITLE);
    EXPECT_EQ(hometest::Find<UIHomeTabController>()->CurrentTab(), HomeTab::PK);
    // The flag is static and outlives this home, so it is cleared for the tests that follow.
    LauncherManager::IsMatchingFailed = false;
}

// The page's battle button is the launcher's: it opens the lobby in the
// mode's room; moving to another tab leaves the room.
TEST(BattlePage, TheBattleButtonStartsMatchingAndLeavingThePageLeavesTheRoom) {
    testsrv::RoomServer server;
    ASSERT_TRUE(server.Start(0));
    BattleHome home([](UserDataModel& user) { user.StarCollected = 5; });
    services::realtime::RoomClientSettings settings;
    // Read after the start, since the server is given no fixed address by the test.
    settings.ServerUrl = server.Url();
    settings.AppVersion = "1.0.0";
    auto client = std::make_shared<services::realtime::RoomClient>(settings);
    // The port shares the client with the test, which keeps its own pointer to watch the room
    // state directly. It has to be in place before the battle button is pressed.
    Port<services::realtime::IRoomClient>::Set(client);
    // The battle song comes from the catalogue, which the start-up scene loads.
    GameManager::Instance()->LoadGameDataVersion();
    GameManager::Instance()->LoadListSongServers();
    // The room service answers in real time while the harness steps frames as fast as it is
    // called, so the limit is 10 s on the steady clock and not a number of frames. The short sleep
    // gives the connection time to move between frames. Asking `done` once more at the end returns
    // the true state even when the limit ran out.
    const auto stepUntil = [&](const std::function<bool()>& done) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < limit) {
            home.app.harness.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    };

    UI_PopUp_BattleOnline* page = home.OpenBattleTab();
    ASSERT_NE(page, nullptr);
    engine::Transform* button = page->transform()->Find("ButtonBattle");
    ASSERT_NE(button, nullptr);
    // Pressed through the Button component, not by calling a handler, so the wiring between the
    // button and the launcher is tested too.
    button->gameObject()->GetComponent<engine::ui::Button>()->Press();
    ASSERT_TRUE(stepUntil([&] { return client->InRoom(); }));
    // The record names no mode, and the room expected for it is Amateur's.
    EXPECT_EQ(client->CurrentRoom()->Name, "Amateur");
    auto* lobby = hometest::Find<UI_PopUp_Lobby>();
    ASSERT_NE(lobby, nullptr);
    EXPECT_TRUE(lobby->gameObject()->activeSelf());

    // Leaving needs an exchange with the server, so the room is not expected to be gone at once
    // but within the limit of stepUntil.
    hometest::Find<UIMenuHomeController>()->OnSelectTab(HomeTab::Home);
    EXPECT_TRUE(stepUntil([&] { return !client->InRoom(); }));
    // The port is global and would otherwise hand this client to the next test. It is reset while
    // the server still runs.
    Port<services::realtime::IRoomClient>::Reset();
    server.Stop();
}

// A rematch from the battle result whose matching fails (here the room
// service cannot be reached) goes home onto the battle page, which says
// "Matching Failed".
TEST(BattlePage, AFailedRematchFromTheBattleResultShowsMatchingFailedOnThePage) {
    BattleHome home([](UserDataModel& user) { user.StarCollected = 5; });
    services::realtime::RoomClientSettings settings;
    // A loopback address at which this test starts no server, so the connection cannot succeed and
    // the rematch has to take its failure path.
    settings.ServerUrl = "ws://127.0.0.1:1";
    settings.AppVersion = "1.0.0";
    Port<services::realtime::IRoomClient>::Set(std::make_shared<services::realtime::RoomClient>(settings));
    home.app.Load("BattleResult");
    // Time for the result screen to settle. The rematch is pressed only once isWaitingToShowResult
    // is off, which the assertion below makes sure of.
    home.app.harness.RunFor(3.0);
    auto* result = hometest::Find<BattleResultManager>();
    ASSERT_NE(result, nullptr);
    ASSERT_FALSE(result->isWaitingToShowResult);
    result->OnButtonRematch();
    // Covers the failed connection, the change of scene and the opening of the battle page, all
    // started by the one press above.
    home.app.harness.RunFor(2.0);
    EXPECT_EQ(hometest::ActiveScene(), "MenuHome");
    EXPECT_EQ(hometest::Find<UIHomeTabController>()->CurrentTab(), HomeTab::PK);
    std::string title;
    for (auto* dialog : engine::FindObjectsOfType<UI_PopUp_PvPNotification>())
        if (dialog->gameObject()->activeInHierarchy() && dialog->txtTitle) title = dialog->txtTitle->text;
    EXPECT_EQ(title, PvPConstant::MATCHING_FAIL_TITLE);
    // Both the port and the failure flag are static, so both are put back before the next test.
    Port<services::realtime::IRoomClient>::Reset();
    LauncherManager::IsMatchingFailed = false;
}

namespace {

// Boards by id, ready at once; each read is counted.
class FakeBoards : public IBackendClient {
public:
    // One switch answers both questions. With `ready` off the ranking gets nothing from the
    // backend, which lets a test see what the cache alone gives.
    bool IsReady() const override { return ready; }
    bool IsInitialized() const override { return ready; }
    engine::Task<std::optional<Page>> GetLeaderboardBattleOnlineData(std::string id, int32_t, std::optional<std::string>,
                                                                     int32_t, engine::CancellationToken) override {
        // Noted before the lookup, so a request for an unknown id is counted as well; it is then
        // answered with no page.
        reads.push_back(id);
        auto found = boards.find(id);
        if (found == boards.end()) co_return std::nullopt;
        // A copy, so stamping it here and merging the player's points later leave the stored board
        // as the test wrote it. The time is the moment of the read, because the cache rules judge
        // a page by its fetchedTime.
        Page page = found->second;
        page.fetchedTime = engine::DateTime::Now().ToUnixTimeUtc();
        co_return page;
    }
    bool ready = true;
    std::map<std::string, Page> boards;
    std::vector<std::string> reads;
};

// 100 rows scored 1000, 990, ... 10 (ranks 1 to 100); the player "me" at `myRank`.
Page TopHundred(int32_t myRank, const std::string& prefix) {
    Page page;
    // `players` is optional and has to be given a list before rows can be added.
    page.players.emplace();
    for (int i = 0; i < 100; ++i) {
        Row row;
        // The prefix tells where a shown row came from: "cached0" is from the cache, "Amateur0"
        // from the backend's Amateur board.
        row.userID = prefix + std::to_string(i);
        // Row 49 has 1000 - 490 = 510 and row 50 has 500, so 505 points belong between them, at
        // place 51. The last row has 10, which 3 points do not reach.
        row.score = 1000 - 10 * i;
        row.rank = i + 1;
        page.players->push_back(row);
    }
    // Held only in currentUser and not among the hundred rows. No score is set, so a score shown
    // for the player must come from the profile.
    Row me;
    me.userID = "me";
    me.rank = myRank;
    page.currentUser = me;
    return page;
}

// Sets up a home whose player has 505 Amateur and 3 Professional points, and a backend with one
// board per mode, each ranking the player 150th. The home is built in the initialiser list and the
// backend is installed in the body, so the fake takes part only after the home has opened.
class BattleRanking : public ::testing::Test {
protected:
    BattleRanking()
        : home([](UserDataModel& user) {
              user.StarCollected = 5;
              user.BattleScoreAmateur = 505;
              user.BattleScoreProfessional = 3;
          }) {
        for (BattleMode mode : MODES)
            backend->boards[UI_PopUp_BattleRanking::LeaderboardId(mode)] = TopHundred(150, std::string(BattleModeName(mode)));
        Port<IBackendClient>::Set(backend);
    }
    // The body runs before the members are destroyed, so the port lets go of the backend while it
    // still exists.
    ~BattleRanking() override { Port<IBackendClient>::Reset(); }

    UI_PopUp_BattleRanking* Open() {
        auto* popup = UIPopUpManager::Instance()->CreatePopUp<UI_PopUp_BattleRanking>(
            std::string(GameDataFilePath::UI_POPUP_BATTLE_RANKING));
        home.app.harness.Step(2);
        return popup;
    }
    static int64_t Now() { return engine::DateTime::Now().ToUnixTimeUtc(); }
    // A cached page of `mode` dated `fetched`.
    static void Cache(BattleMode mode, int64_t fetched) {
        Page page = TopHundred(150, "cached");
        page.fetchedTime = fetched;
        // A fatal assertion needs a void function and leaves only this helper; the test that
        // called it goes on.
        ASSERT_TRUE(LeaderboardCache::Write(UI_PopUp_BattleRanking::CacheFile(mode), LeaderboardCache::ToText(page)));
    }
    // Empty when the file holds no readable page, so tests use it both to ask whether a page was
    // cached and to look into it.
    static std::optional<Page> Cached(BattleMode mode) {
        return LeaderboardCache::Parse(LeaderboardCache::Load(UI_PopUp_BattleRanking::CacheFile(mode)));
    }

    BattleHome home;
    std::shared_ptr<FakeBoards> backend = std::make_shared<FakeBoards>();
};

}  // namespace

// Ranked 150 with 505 Amateur points: the player enters the shown top 100
// at place 51 and the last row drops out; on the Professional board the 3
// points there leave the player where the backend put them.
TEST_F(BattleRanking, ThePlayersPointsOfEachModeAreMergedIntoItsBoard) {
    UI_PopUp_BattleRanking* ranking = Open();
    ASSERT_NE(ranking, nullptr);
    ASSERT_TRUE(ranking->m_isInited);
    // Opening reads the boards of all three modes in this order, although only the Amateur board
    // is shown at first.
    EXPECT_EQ(backend->reads, (std::vector<std::string>{"leaderboard_ranking_Amateur", "leaderboard_ranking_Professional",
                                                        "leaderboard_ranking_SuperStar"}));
    const Page* shown = ranking->m_leaderboardData;
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->players->size(), 100u);
    // Index 50 is place 51: the 50 rows from 1000 down to 510 stay ahead of 505. The rows behind
    // move down by one, so Amateur99 drops out and Amateur98 becomes the last.
    EXPECT_EQ((*shown->players)[50].userID, "me");
    EXPECT_EQ((*shown->players)[50].score, 505);
    EXPECT_EQ(shown->players->back().userID, "Amateur98");
    EXPECT_EQ(shown->currentUser->rank, 51);
    EXPECT_EQ(ranking->m_slotMine->m_textRank->text, "51");
    EXPECT_EQ(ranking->GetNumberOfCells(*ranking->m_scrollView.Get()), 100);
    EXPECT_TRUE(Shown(ranking->m_content));
    EXPECT_FALSE(Shown(ranking->m_loading));

    ranking->OnSelectTab(BattleMode::Professional);
    // Taken again because m_leaderboardData points to the page of the selected tab.
    shown = ranking->m_leaderboardData;
    EXPECT_EQ(shown->currentUser->rank, 150);
    EXPECT_EQ(shown->players->back().userID, "Professional99");
    // A rank beyond the shown hundred is written as "100+", while the score beside it is still the
    // player's own 3.
    EXPECT_EQ(ranking->m_slotMine->m_textRank->text, "100+");
    EXPECT_EQ(ranking->m_slotMine->m_textScore->text, "3");
    EXPECT_EQ(ranking->m_iconBattleMode->sprite, ranking->m_sprBattleModes[1]);
    EXPECT_EQ(ranking->m_txtTabs[1]->color, ranking->m_colorOn);
    EXPECT_EQ(ranking->m_txtTabs[0]->color, ranking->m_colorOff);

    // Every mode's merged page was cached.
    for (BattleMode mode : MODES) EXPECT_TRUE(Cached(mode)) << BattleModeName(mode);
    // The backend said 150, so 51 in the file shows that the page is saved after the merge.
    EXPECT_EQ(Cached(BattleMode::Amateur)->currentUser->rank, 51);
}

TEST_F(BattleRanking, TheCacheIsShownWhenWholeAndFreshAndEveryModeIsReadAgainOtherwise) {
    // What a case expects of its two showings: the cache and no read at all, the cache with a read
    // behind it, or nothing until a read has brought the boards.
    enum class Shows { CacheNoRead, CacheThenRefresh, AfterRead };
    struct Case {
        const char* what;
        std::function<void()> setUp;
        Shows shows;
    };
    const int64_t now = Now();
    // Only the age of the Amateur page varies; the other two are always 10 old. A single stale
    // page is therefore enough to have every mode read again.
    const auto whole = [now](int64_t amateur) {
        Cache(BattleMode::Amateur, amateur);
        Cache(BattleMode::Professional, now - 10);
        Cache(BattleMode::SuperStar, now - 10);
    };
    // The ages mark the borders of the rule: 60 is fresh, exactly 3600 is already stale, and a
    // date ahead of the clock is treated as stale too. Stale pages are still shown, but one absent
    // or unreadable page keeps the whole cache from being used.
    const Case cases[] = {
        {"no cache", [] {}, Shows::AfterRead},
        {"whole and fresh", [&] { whole(now - 60); }, Shows::CacheNoRead},
        {"as old as the refresh rate", [&] { whole(now - 3600); }, Shows::CacheThenRefresh},
        {"dated in the future", [&] { whole(now + 600); }, Shows::CacheThenRefresh},
        {"only Professional missing",
         [&] {
             // All three pages are written fresh and then one is spoiled, so the other two alone
             // are shown not to be enough.
             whole(now - 60);
             LeaderboardCache::Write(UI_PopUp_BattleRanking::CacheFile(BattleMode::Professional), "");
         },
         Shows::AfterRead},
        {"Professional unreadable",
         [&] {
             whole(now - 60);
             LeaderboardCache::Write(UI_PopUp_BattleRanking::CacheFile(BattleMode::Professional), "{not a page");
         },
         Shows::AfterRead},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Done before setUp writes its pages, so that what an earlier case cached does not decide
        // this one.
        engine::SaveStore::UseMemory();
        backend->reads.clear();
        c.setUp();
        // The backend answers only from the second showing on, so the
        // first one shows what the cache alone gives.
        backend->ready = false;
        auto* ranking = Open();
        const bool fromCache = c.shows != Shows::AfterRead;
        // Without a usable cache and with the backend not ready, the popup stays uninitialised and
        // keeps its loading sign.
        EXPECT_EQ(ranking->m_isInited, fromCache);
        EXPECT_EQ(Shown(ranking->m_loading), !fromCache);
        if (fromCache) {
            EXPECT_EQ(ranking->m_leaderboardData->players->front().userID, "cached0");
        }

        backend->ready = true;
        // Stands for the second showing, now with the backend answering. Reads come for all modes
        // or for none, hence 3 or 0.
        ranking->UpdateView();
        EXPECT_EQ(backend->reads.size(), c.shows == Shows::CacheNoRead ? 0u : 3u);
        EXPECT_TRUE(ranking->m_isInited);
        // A background refresh only saves: the board shows the cache until the next showing.
        if (c.shows == Shows::CacheThenRefresh) {
            EXPECT_EQ(ranking->m_leaderboardData->players->front().userID, "cached0");
            EXPECT_EQ(Cached(BattleMode::Professional)->players->front().userID, "Professional0");
        }
        if (c.shows == Shows::AfterRead) {
            EXPECT_EQ(ranking->m_leaderboardData->players->front().userID, "Amateur0");
        }
        // Closed and given two frames, so the next case opens the ranking anew and not on top of
        // this one.
        ranking->ClosePopUp(false, false);
        home.app.harness.Step(2);
    }
}
