/*
 * Exercises the song list from the rule that inserts the daily song up to what a click on a row
 * does. Tests that need real rows build a list on a canvas, hand it songs through SetUp, step the
 * harness and then read the rows back by data index. Remote JSON switches decide whether the daily
 * row and the favourite button show, so they are set before the SetUp they should affect. Play and
 * ad clicks are judged by profile ownership, recorded scene loads and tracking counts. The cover
 * picker, the insertion rule and the countdown text are called directly with small tables of
 * cases.
 */
#include "FlowFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/widgets/RecyclingListView.h"
#include "framework/scenes/SceneID.h"
#include "gameplay/songlist/SongArt.h"
#include "gameplay/songlist/SongListViews.h"
#include "gameplay/songlist/UISongTextureStore.h"
#include "gameplay/songlist/UIStarDisplay.h"
#include "gameplay/songlist/ZD_UISongList.h"
#include "gameplay/songlist/ZD_UISongListItem.h"

namespace flow_test {

using Quofen::SongDataModel;
using Quofen::Tessiro::UI::SongListRows;
using Quofen::Tessiro::UI::SongListViews;
using Quofen::Tessiro::UI::UISongListItemDailyFree;
using Quofen::Tessiro::UI::UISongTextureStore;
using Quofen::Tessiro::UI::ZD_UISongList;
using Quofen::Tessiro::UI::ZD_UISongListItem;

class SongListTest : public FlowTest {
protected:
    // The base fixture comes first because the calls after it use the game it prepares. The fixed
    // seed keeps the game's random choices the same from run to run. Profile() is called for its
    // effect alone; the result is dropped.
    void SetUp() override {
        FlowTest::SetUp();
        Game().LoadListSongServers();
        Game().SetRandomSeed(5);
        Profile();
    }
    // The step after building gives the new objects a frame before a test calls SetUp on the list.
    ZD_UISongList* Build() {
        engine::ui::Canvas* canvas = engine::ui::UiFactory::CreateCanvas("Canvas", 0, 0);
        ZD_UISongList* list = SongListViews::BuildList(canvas->rectTransform(), true);
        harness->Step();
        return list;
    }
    // Null when the view at that index is not a song row. The daily row passes this cast too, and
    // tests narrow it further to UISongListItemDailyFree. Tests call this again after a SetUp and
    // a step instead of keeping an older pointer.
    ZD_UISongListItem* Row(ZD_UISongList* list, int index) {
        return dynamic_cast<ZD_UISongListItem*>(list->m_scroller->GetCellViewAtDataIndex(index));
    }
    // First song of the list that the profile does not own. ADD_FAILURE marks the test failed
    // without leaving it, since the fatal ASSERT macros cannot be used in a function that returns
    // a value; the caller then goes on with a default song.
    SongDataModel Locked() {
        for (const SongDataModel& song : Game().Music_GetListSong(Quofen::SongListType::CatSong))
            if (!Profile().IsOwnedSongPremium(song)) return song;
        ADD_FAILURE() << "no locked song";
        return {};
    }
};

TEST_F(SongListTest, ResultListLeavesOutThePlayedSongAndNumbersTheDailyRowOne) {
    SetRemote(R"({"MenuHome_SongDailyFree": true})");
    const auto songs = Game().Music_GetListSong(Quofen::SongListType::CatSong);
    Game().CurrentSong = songs[1];
    // Both the current song and the result scene's index must be in place before SetUp, because
    // the played song is left out only on that screen.
    engine::SceneManager::GetActiveScene()->buildIndex = Quofen::SceneID::GameResult;
    ZD_UISongList* list = Build();
    list->SetUp(songs, true);
    const auto daily = Game().GetSongData(Game().Music_GetRandomDailySong());
    ASSERT_TRUE(daily);
    ASSERT_EQ(list->m_dailySongIndex, 0);
    EXPECT_EQ(list->Songs().front().ID, daily->ID);
    // One song is taken out and the daily one put in, so n songs give n - 1 + 1 = n rows.
    EXPECT_EQ(static_cast<int>(list->Songs().size()), static_cast<int>(songs.size()));
    // Starts at 1 because row 0 is the daily row, already checked above.
    for (std::size_t i = 1; i < list->Songs().size(); ++i) EXPECT_NE(list->Songs()[i].ID, songs[1].ID);
    harness->Step();
    ASSERT_TRUE(Row(list, 0));
    EXPECT_TRUE(dynamic_cast<UISongListItemDailyFree*>(Row(list, 0)));
    EXPECT_EQ(Row(list, 0)->m_txtIndex->text, "1");
    EXPECT_FALSE(dynamic_cast<UISongListItemDailyFree*>(Row(list, 1)));
    // The label is the data index plus one, counted across daily and normal rows alike.
    EXPECT_EQ(Row(list, 1)->m_txtIndex->text, "2");

    // Outside the result screen nothing is taken out; with the switch off there is no daily row.
    engine::SceneManager::GetActiveScene()->buildIndex = Quofen::SceneID::MenuHome;
    SetRemote(R"({"MenuHome_SongDailyFree": false})");
    list->SetUp(songs, true);
    EXPECT_EQ(list->m_dailySongIndex, -1);
    EXPECT_EQ(list->Songs().size(), songs.size());
}

TEST_F(SongListTest, DailyRowGoesAtItsPlaceOrAtTheEndOfAShortList) {
    SetRemote(R"({"MenuHome_SongDailyFree": true})");
    const auto songs = Game().Music_GetListSong(Quofen::SongListType::CatSong);
    // The expected place is the smaller of the wanted position and the list's length: position 2
    // in a list of one song gives 1, and in an empty list 0.
    struct Case {
        std::size_t count;
        int position, expect;
    } cases[] = {{songs.size(), 2, 2}, {2, 2, 2}, {1, 2, 1}, {0, 2, 0}};
    for (const Case& c : cases) {
        // Each case works on its own copy of the first songs, because InsertDailySong changes the
        // list it is given.
        std::vector<SongDataModel> list(songs.begin(), songs.begin() + static_cast<long>(c.count));
        EXPECT_EQ(SongListRows::InsertDailySong(list, c.position, false), c.expect) << c.count;
        EXPECT_EQ(list.size(), c.count + 1);
    }
    // Every song owned: no daily song, no row.
    for (const SongDataModel& song : Game().Music_GetListSong(Quofen::SongListType::CatSong))
        Profile().UnlockSongPremium(song);
    // The cases above have already asked for a daily song. Dropping the stored check lets the next
    // call choose afresh, now that no locked song remains.
    engine::Prefs::DeleteKey("daily_song_date_check");
    std::vector<SongDataModel> list = songs;
    EXPECT_EQ(SongListRows::InsertDailySong(list, 2, false), -1);
    EXPECT_EQ(list.size(), songs.size());
}

TEST_F(SongListTest, RowShowsPlayOrAdButtonAndFavouriteOnlyWithTheSearchTab) {
    const SongDataModel locked = Locked();
    const SongDataModel owned = Game().Music_GetListSong(Quofen::SongListType::CatSong).front();
    ASSERT_TRUE(Profile().IsOwnedSongPremium(owned));
    ZD_UISongList* list = Build();
    // The favourite needs both the search tab and an owned song, so one of the four combinations
    // shows it. The play and ad buttons depend on ownership alone and are each other's opposite.
    struct Case {
        bool tab;
        bool ownedSong;
        bool expectFavorite;
    } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
    for (const Case& c : cases) {
        SetRemote(c.tab ? R"({"MenuHome_TabSearchEnable": true})" : R"({"MenuHome_TabSearchEnable": false})");
        list->SetUp({c.ownedSong ? owned : locked}, false);
        harness->Step();
        ZD_UISongListItem* row = Row(list, 0);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->m_btnPlay->activeSelf(), c.ownedSong);
        EXPECT_EQ(row->m_btnPlayAds->activeSelf(), !c.ownedSong);
        EXPECT_EQ(row->m_btnFavorite->gameObject()->activeSelf(), c.expectFavorite) << c.tab << c.ownedSong;
    }
    // The favourite toggles the saved mark and its sprite.
    SetRemote(R"({"MenuHome_TabSearchEnable": true})");
    list->SetUp({owned}, false);
    harness->Step();
    ZD_UISongListItem* row = Row(list, 0);
    // Two calls on the same row bring it back to its starting state. Sprite 1 stands for marked,
    // sprite 0 for not marked.
    row->OnButtonFavorite();
    EXPECT_TRUE(Profile().IsFavoritedSong(owned.ID));
    EXPECT_EQ(row->m_btnFavorite->sprite, row->m_sprFavorite[1]);
    row->OnButtonFavorite();
    EXPECT_FALSE(Profile().IsFavoritedSong(owned.ID));
    EXPECT_EQ(row->m_btnFavorite->sprite, row->m_sprFavorite[0]);
}

TEST_F(SongListTest, DailyRowPlaysALockedSongWithoutUnlockingIt) {
    SetRemote(R"({"MenuHome_SongDailyFree": true, "MenuHome_TabSearchEnable": true})");
    ZD_UISongList* list = Build();
    list->SetUp(Game().Music_GetListSong(Quofen::SongListType::CatSong), true);
    harness->Step();
    auto* daily = dynamic_cast<UISongListItemDailyFree*>(Row(list, 0));
    ASSERT_TRUE(daily);
    // Copied, so the checks after the click do not depend on what the row holds by then. The
    // assertion below matters: with an owned song the final ownership check would prove nothing.
    const SongDataModel song = daily->m_songData;
    ASSERT_FALSE(Profile().IsOwnedSongPremium(song));
    // Favourite shows on the daily row even for a locked song.
    EXPECT_TRUE(daily->m_btnFavorite->gameObject()->activeSelf());
    EXPECT_NE(daily->m_txtTime->text.find("Refresh in: "), std::string::npos);
    daily->OnButtonPlay();
    EXPECT_EQ(router->loads.size(), 1u);
    EXPECT_EQ(Game().CurrentSong.ID, song.ID);
    // The free play starts the song but grants nothing; it is still locked afterwards.
    EXPECT_FALSE(Profile().IsOwnedSongPremium(song));
    EXPECT_EQ(tracking->Count("song_start_daily_free"), 1);
}

TEST_F(SongListTest, LockedRowUnlocksThroughARewardedAdAndPlays) {
    const SongDataModel locked = Locked();
    ZD_UISongList* list = Build();
    list->SetUp({locked}, false);
    harness->Step();
    ZD_UISongListItem* row = Row(list, 0);

    // First attempt: the ad ends without a reward, so the song stays locked and no scene is
    // loaded.
    StartAds();
    RewardAds(false);
    row->OnButtonPlayAds();
    WatchAd();
    EXPECT_FALSE(Profile().IsOwnedSongPremium(locked));
    EXPECT_TRUE(router->loads.empty());

    // Second attempt on the same row, this time rewarded. The request list holds both attempts,
    // hence two entries, while the scene load and the tracking event are counted once.
    RewardAds(true);
    row->OnButtonPlayAds();
    WatchAd();
    ASSERT_EQ(ads->rewardRequests.size(), 2u);
    EXPECT_EQ(ads->rewardRequests.back().placement, "unlock_song");
    EXPECT_TRUE(ads->rewardRequests.back().showPopupUnavailable);
    EXPECT_TRUE(Profile().IsOwnedSongPremium(locked));
    EXPECT_EQ(router->loads.size(), 1u);
    EXPECT_EQ(Game().CurrentSong.ID, locked.ID);
    EXPECT_EQ(tracking->Count("view_ads_to_zindle_song"), 1);
}

TEST_F(SongListTest, CoverPickerTable) {
    auto* host = engine::GameObject::Create("Covers");
    auto* store = host->AddComponent<UISongTextureStore>();
    // The two cover lists differ in length, so wrapping by the wrong one would give a different
    // sprite.
    for (int i = 0; i < 3; ++i) store->m_listSprite.push_back(std::make_shared<engine::Sprite>());
    for (int i = 0; i < 4; ++i) store->m_listSpriteCustom.push_back(std::make_shared<engine::Sprite>());
    harness->Step();
    SongDataModel song;
    // By position means index modulo the three list covers: 7 gives 1, 5 gives 2 and 3 gives 0. A
    // background id of 0 means no custom cover, and id 4 is past the last custom index, 3, so both
    // fall back to the position.
    struct Case {
        int background, index;
        bool custom;
        std::shared_ptr<engine::Sprite> expect;
    } cases[] = {
        {2, 7, true, store->m_listSpriteCustom[2]},  // custom cover
        {0, 7, true, store->m_listSprite[1]},        // no custom id: by position
        {4, 5, true, store->m_listSprite[2]},        // id past the custom covers
        {2, 3, false, store->m_listSprite[0]},       // custom covers off
    };
    for (const Case& c : cases) {
        song.BackgroundID = c.background;
        EXPECT_EQ(store->GetSprite(song, c.index, c.custom), c.expect) << c.background << " " << c.index;
    }
    // No list sprites: a placeholder, never a division by zero.
    auto* empty = host->AddComponent<UISongTextureStore>();
    EXPECT_TRUE(empty->GetSprite(song, 3, false));
    // The game's own art has a disk per slot and a cover per background.
    auto* art = host->AddComponent<UISongTextureStore>();
    art->UseSongArt();
    EXPECT_EQ(art->m_listSprite.size(), static_cast<std::size_t>(Quofen::Tessiro::UI::SongArt::DISK_COUNT));
    for (const auto& sprite : art->m_listSprite) EXPECT_TRUE(sprite && sprite->texture);
}

TEST_F(SongListTest, StarsAndCountdown) {
    ZD_UISongList* list = Build();
    const SongDataModel owned = Game().Music_GetListSong(Quofen::SongListType::CatSong).front();
    // Only the two ends are tried: no stars leaves every image grey, three turns every image to
    // the lit sprite.
    for (int stars : {0, 3}) {
        Profile().Music_TakeStar(owned.ID, stars);
        list->SetUp({owned}, false);
        harness->Step();
        auto& display = *Row(list, 0)->m_uiStar;
        for (const auto& img : display.imgStar)
            EXPECT_EQ(img->sprite, stars == 3 ? display.spriteStar : display.spriteStarGray) << stars;
    }
    using std::chrono::seconds;
    // 3661 seconds is 3600 + 60 + 1, so each field reads 01. 86399 is one second short of a day,
    // and a negative time is held at zero.
    EXPECT_EQ(UISongListItemDailyFree::FormatCountdown(seconds(3661)), "Refresh in: 01:01:01");
    EXPECT_EQ(UISongListItemDailyFree::FormatCountdown(seconds(86399)), "Refresh in: 23:59:59");
    EXPECT_EQ(UISongListItemDailyFree::FormatCountdown(seconds(-5)), "Refresh in: 00:00:00");
}

} // namespace flow_test
