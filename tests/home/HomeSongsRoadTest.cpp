// The home screen's song list and search page in the shipped game: from the
// start-up to the home screen, a locked row unlocked by a rewarded ad and
// played; a song found by name on the search page played, and the search
// page shown again when the player comes back.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/RecyclingListView.h"
#include "framework/config/QFPlayerPrefsDefine.h"
#include "framework/ui/popup/UIPopUpManager.h"
#include "gamedata/game/GameManager.h"
#include "gamedata/profile/ProfileManager.h"
#include "gameplay/songlist/ZD_UISongList.h"
#include "gameplay/songlist/ZD_UISongListItem.h"
#include "home/HomeTestApp.h"
#include "home/navigation/UIHomeNavigationBar.h"
#include "home/navigation/UIHomeNavigationBarItem.h"
#include "home/search/UIBoardSearch.h"
#include "home/search/UISongListSearchName.h"
#include "home/songs/UIHomeSongList.h"
#include "home/tabs/UIHomeTabController.h"

using namespace Quofen;
using namespace Quofen::Tessiro::UI;
using hometest::ActiveScene;
using hometest::Find;

namespace {

// Turns any component into the rect of its own object, for taps and for comparing with the page
// shown.
engine::ui::RectTransform* RectOf(engine::Component* c) { return c->gameObject()->GetComponent<engine::ui::RectTransform>(); }

// The scene is reached through the real start-up and operated by taps at screen positions, so
// whatever lies on top of a button matters here as it does for a player.
class HomeSongsRoad : public ::testing::Test {
protected:
    // A returning player's start-up, up to the home screen.
    void StartAtHome(const std::string& remote) {
        // The song list keeps static state for the run, which would otherwise pass from one test
        // to the next in the same process.
        UIHomeSongList::ResetRunState();
        engine::Prefs::SetInt(QFPlayerPrefsDefine::FIRST_TIME_JOIN_GAME, 1);
        app.Remote(remote);
        app.Load("SplashScreen");
        // The helper returns void because a fatal assertion of GoogleTest cannot be used in a
        // function that returns a value.
        ASSERT_TRUE(app.harness.RunUntil([] { return ActiveScene() == "MenuHome"; }, 20));
        app.harness.RunFor(0.5);
        // The arrival popups are closed, as the player would.
        auto* popups = UIPopUpManager::Instance();
        // Closed one at a time, with half a second for each to go, since an open popup could take
        // the taps meant for the list. The bound of eight keeps a popup that will not close from
        // hanging the test.
        for (int i = 0; popups && popups->IsAnyPopupActive() && i < 8; ++i) {
            popups->CloseNewestPopUp();
            app.harness.RunFor(0.5);
        }
    }
    bool RunToGame() {
        return app.harness.RunUntil([] { return ActiveScene() == "MainGame"; }, 10);
    }
    // The row's visible play button (plain or by ad), tapped where the player sees it.
    void TapPlay(ZD_UISongListItem* row) {
        // A row has two buttons in the same role. The plain one is used if it is visible and the
        // one by ad otherwise, so the same helper serves owned and locked songs.
        engine::ui::Button* button = row->m_btnPlay && row->m_btnPlay->activeInHierarchy() ? row->m_buttonPlay.Get()
                                                                                            : row->m_buttonPlayAds.Get();
        // With neither button visible the failure names the song instead of tapping at nothing.
        ASSERT_TRUE(button && button->gameObject()->activeInHierarchy()) << row->m_songData.Name;
        app.harness.Tap(button->rectTransform()->GetScreenRect().center());
    }
    // Collected anew at each call, because the rows present depend on what the list is showing.
    static std::vector<ZD_UISongListItem*> Rows(engine::Component* under) {
        std::vector<ZD_UISongListItem*> rows;
        under->gameObject()->GetComponentsInChildren(rows, false);
        return rows;
    }

    hometest::HomeTestApp app;
};

}  // namespace

// One tap has to do everything: ask for the rewarded ad, record the song as owned and start it.
TEST_F(HomeSongsRoad, ALockedSongOnTheHomeListIsUnlockedByARewardedAdAndPlayed) {
    StartAtHome(R"({"MenuHome_TabEnable": true, "MenuHome_SongDailyFree": true})");
    auto* list = Find<UIHomeSongList>();
    ASSERT_NE(list, nullptr) << "the home page shows the song list";
    // A row can exist outside the visible part of the list. Only one whose button centre lies
    // inside this rect can be hit, because the tap goes to that centre.
    const engine::Rect view = RectOf(list->m_scroller.Get())->GetScreenRect();
    ZD_UISongListItem* locked = nullptr;
    for (auto* row : Rows(list))
        if (row->m_btnPlayAds && row->m_btnPlayAds->activeInHierarchy() &&
            view.Contains(row->m_buttonPlayAds->rectTransform()->GetScreenRect().center())) {
            locked = row;
            break;
        }
    ASSERT_NE(locked, nullptr) << "a locked song in sight on the home list";
    // A copy, because the row belongs to the home scene and the song is still needed after the
    // game scene has replaced it.
    const SongDataModel song = locked->m_songData;
    auto* profile = ProfileManager::Instance();
    // Has to be false beforehand, or the same check after the ad would prove nothing.
    ASSERT_FALSE(profile->IsOwnedSongPremium(song));
    // Compared as a difference, so requests made during the start-up do not count.
    const auto asked = app.ads->rewardRequests.size();

    TapPlay(locked);
    ASSERT_TRUE(RunToGame());
    EXPECT_EQ(app.ads->rewardRequests.size(), asked + 1);
    EXPECT_TRUE(profile->IsOwnedSongPremium(song));
    EXPECT_EQ(GameManager::Instance()->CurrentSong.ID, song.ID);
}

TEST_F(HomeSongsRoad, ASongFoundByNameOnTheSearchPageIsPlayedAndTheSearchPageReopensOnReturn) {
    StartAtHome(R"({"MenuHome_TabEnable": true, "MenuHome_TabSearchEnable": true})");
    auto* bar = Find<UIHomeNavigationBar>();
    auto* tabs = Find<UIHomeTabController>();
    ASSERT_TRUE(bar && tabs);
    // Asked from the controller, because the position depends on which tabs are switched on. The
    // check that follows guards the index into the bar's items.
    const int searchItem = tabs->TabIndex(HomeTab::Search);
    ASSERT_GE(searchItem, 0);
    app.harness.Tap(bar->m_uiNavs[searchItem]->m_rectButton->GetScreenRect().center());
    app.harness.RunFor(0.5);
    ASSERT_EQ(tabs->CurrentTab(), HomeTab::Search);
    auto* board = Find<UIBoardSearch>();
    ASSERT_NE(board, nullptr) << "the search page is the search board";
    EXPECT_EQ(tabs->CurrentRect(), RectOf(board));

    // Typed into the field, the name panel slides in with what it found.
    app.harness.Tap(RectOf(board->m_inputTextSearch.Get())->GetScreenRect().center());
    // The tap needs a frame to give the field the focus before text is fed in.
    app.harness.Step();
    // The lower-case text has to find "Ode to Joy", so the search ignores case.
    engine::Input::FeedText("ode");
    // Tied to the board's own slide time, so that a change of that constant does not break the
    // test. The extra 0.2 s leaves room for the frames around it.
    app.harness.RunFor(UIBoardSearch::SLIDE_TIME + 0.2);
    ASSERT_EQ(board->CurrentStage(), UIBoardSearch::BoardSearchStage::SearchName);
    ZD_UISongListItem* found = nullptr;
    // The search may find other songs as well, so the row is picked by its full name.
    for (auto* row : Rows(board->m_boardListSongSearched.Get()))
        if (row->m_songData.Name == "Ode to Joy") found = row;
    ASSERT_NE(found, nullptr);
    // Kept as a number, since the row goes away with the home scene.
    const int songId = found->m_songData.ID;

    TapPlay(found);
    ASSERT_TRUE(RunToGame());
    EXPECT_EQ(GameManager::Instance()->CurrentSong.ID, songId);
    // Still set while the game runs. Being static it outlives the home scene, which is how the
    // next home screen knows to open on the search page.
    EXPECT_TRUE(UIMenuHomeController::IsTabSearchOpening);

    // Back home: the search page is the page shown, a new board at its menu.
    app.Load("MenuHome");
    ASSERT_TRUE(app.harness.RunUntil([] { return ActiveScene() == "MenuHome"; }, 10));
    app.harness.RunFor(0.5);
    // Looked up again, because the earlier pointers belonged to the home scene that was left.
    tabs = Find<UIHomeTabController>();
    board = Find<UIBoardSearch>();
    ASSERT_TRUE(tabs && board);
    EXPECT_EQ(tabs->CurrentTab(), HomeTab::Search);
    EXPECT_EQ(tabs->CurrentRect(), RectOf(board));
    // The page stands at its resting place and is not left part way through a slide.
    EXPECT_NEAR(RectOf(board)->anchoredPosition().x, 0, 0.01f);
    EXPECT_TRUE(Find<UIHomeNavigationBar>()->m_uiNavs[searchItem]->IsActiveLook());
    EXPECT_EQ(board->CurrentStage(), UIBoardSearch::BoardSearchStage::Normal);
    // The single entry is the board's menu: neither the name panel nor the typed search is carried
    // over to the new board.
    EXPECT_EQ(board->m_stackTab.size(), 1u);
}
